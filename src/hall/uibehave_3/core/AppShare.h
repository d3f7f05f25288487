#pragma once
// Sharing a link, a text and a picture through the channel SDK's share
// plug-in (friends or moments of a messaging app). The outcome comes back as
// one of four result codes with a message, on the main thread.
#include <optional>

#include "runtime/ChannelPlugins.h"
#include "runtime/StrStrMap.h"

namespace hall {

class AppShare {
public:
    enum ShareResult : int { kShareSuccess = 0, kShareFail = 1, kShareCancel = 2, kShareTimeOut = 3 };

    static constexpr const char* kDefaultTitle = "Vexo游戏中心";
    static constexpr const char* kDefaultImage = "images/addin/game/logo/icon.png";

    // Not on Windows, and nothing without a share plug-in (the callback is then
    // never called). No info: the default information; else the given texts
    // with imagePath turned into its full path. The callback, when given,
    // becomes the plug-in's callback after the share call.
    static void share(const std::optional<runtime::StrStrMap>& info = std::nullopt,
                      runtime::PluginCallback callback = {});
    // Not Windows, and the channel SDK has a share plug-in.
    static bool hasAppShare();

    // The default information: the client's name, the maker's home page (the
    // official-website address of the settings) and the app icon.
    static runtime::StrStrMap defaultShareInfo();
};

}  // namespace hall
