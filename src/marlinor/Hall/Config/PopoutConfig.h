#pragma once
// The pop-ups queued after entering the lobby: `PopoutLayer` rows of dialog
// class (`layer`), `isShow` and an optional `pageId`, filtered like the
// buttons; `isShowPopout`, `isDayControl`; `isShowTady` made at build time.
#include <string>
#include <string_view>

#include "core/Json.h"

namespace marlinor {

class PopoutConfig {
public:
    static constexpr const char* kDateKey = "popoutDate";

    static bool check(const core::Json& table, std::string& why);
    // With the day control on, the first build of a day stores the day under
    // "popoutDate" and is the day's showing one.
    static void build(core::Json& table);
    // Sets isShow of the first row of that dialog class; nothing without one.
    static void setLayerShow(core::Json& table, std::string_view layer, bool show);
    static bool hasLayer(const core::Json& table, std::string_view layer);
    // Today's date as the locale writes it short.
    static std::string today();
};

}  // namespace marlinor
