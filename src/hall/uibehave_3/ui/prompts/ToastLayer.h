#pragma once
// The hall's one-line (or wrapped) notice: it slides down from the top edge
// of the screen, stays a few seconds and slides back up. Failures and
// confirmations all over the system are shown this way.
#include <string>

#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "hall/common/ScreenServices.h"

namespace hall {

class ToastLayer : public engine::Node {
public:
    static constexpr double kFontSize = 28;
    static constexpr engine::Color4B kTextColor{184, 111, 33, 255};
    static constexpr const char* kBackground = "images/Common3/img_exit_hosting.png";
    static constexpr double kDefaultSeconds = ScreenServices::kToastSeconds;

    // Shows the toast on the running scene. A missing or empty text, or the
    // text of the toast now showing, is dropped.
    static void show(const std::string& text, double seconds = kDefaultSeconds);

    // The toast for a text, placed at its start above the top edge (not added).
    static core::RefPtr<ToastLayer> create(const std::string& text);

    const std::string& text() const { return _text; }
    // The measured text height (one line's height, or 30 a line when wrapped); the toast starts that far above the top edge.
    double textHeight() const { return _textHeight; }
    engine::Scale9Sprite* background() const { return _background.get(); }
    engine::Label* label() const { return _label.get(); }

private:
    void build(const std::string& text);

    std::string _text;
    double _textHeight = 0;
    core::RefPtr<engine::Scale9Sprite> _background;
    core::RefPtr<engine::Label> _label;
};

}  // namespace hall
