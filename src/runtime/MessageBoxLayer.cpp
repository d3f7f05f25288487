/*
 * Builds a modal box and reports one answer from it. show prepares the whole box through setUp
 * before adding it to the scene; the buttons and the back key then all end in close, which records
 * the result, takes the box off the scene and runs the handler. The result doubles as the mark
 * that the box is finished.
 */
#include "runtime/MessageBoxLayer.h"

#include <utility>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "runtime/ModalInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace runtime {

namespace {

constexpr engine::Size kPanelSize{560, 320};
constexpr engine::Size kButtonSize{180, 64};

// The box's pictures; the buttons are framed, the panel opaque under its frame.
constexpr const char* kFramePicture = "images/msgbox/bg.png";
constexpr const char* kButtonPicture = "images/msgbox/btn.png";
constexpr const char* kButtonPressedPicture = "images/msgbox/btn_pressed.png";

core::RefPtr<engine::ui::Button> makeButton(const char* name, const char* title, double x, double y) {
    auto button = engine::ui::Button::create(kButtonPicture, kButtonPressedPicture);
    button->setName(name);
    button->setTitleText(title);
    button->setTitleFontSize(26);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(kButtonSize);
    button->setPosition(x, y);
    return button;
}

}  // namespace

core::RefPtr<MessageBoxLayer> MessageBoxLayer::show(const std::string& text, int type, Handler handler) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene no box is made and the handler is dropped uncalled, so a caller waiting for
    // an answer must check for null.
    if (!scene) {
        GC_WARN("MessageBoxLayer: no running scene to show on");
        return nullptr;
    }
    auto box = core::make<MessageBoxLayer>();
    box->setUp(text, type, std::move(handler));
    scene->addChild(box, kZOrder);
    return box;
}

void MessageBoxLayer::setUp(const std::string& text, int flags, Handler handler) {
    initWithColor((flags & MSGBOX_NO_LAYER_COLOR) ? engine::Color4B{0, 0, 0, 0} : engine::Color4B{0, 0, 0, 128});
    setName("MessageBoxLayer");
    _text = text;
    // Only the low four bits choose the type: 65538 (no layer colour plus 2) gives 2 and two
    // buttons, while 3 matches neither type and falls back to OK.
    _type = (flags & MSGBOX_TYPE_MASK) == MSGBOX_TYPE_OK_CANCEL ? MSGBOX_TYPE_OK_CANCEL : MSGBOX_TYPE_OK;
    _handler = std::move(handler);

    auto win = engine::Director::getInstance()->getWinSize();
    auto panel = engine::LayerColor::create({40, 32, 78, 255}, kPanelSize.width, kPanelSize.height);
    panel->setName("panel");
    panel->setPosition((win.width - kPanelSize.width) / 2, (win.height - kPanelSize.height) / 2);
    addChild(panel);
    auto frame = engine::ui::ImageView::create(kFramePicture);
    frame->setScale9Enabled(true);
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize(kPanelSize);
    frame->setPosition(kPanelSize.width / 2, kPanelSize.height / 2);
    panel->addChild(frame);

    auto label = engine::ui::Text::create(text, "", 26);
    label->setName("text");
    // With the panel at 560 by 320 this leaves 500 by 200 for the text, and the label sits 40
    // above the middle to make room for the buttons.
    label->setTextAreaSize({kPanelSize.width - 60, kPanelSize.height - 120});
    label->setTextHorizontalAlignment(engine::ui::TextHAlignment::CENTER);
    label->setTextVerticalAlignment(engine::ui::TextVAlignment::CENTER);
    label->setPosition(kPanelSize.width / 2, kPanelSize.height / 2 + 40);
    panel->addChild(label);

    const double buttonY = 60;
    if (_type == MSGBOX_TYPE_OK_CANCEL) {
        // The two x positions are 150 and 410, so buttons 180 wide leave a gap of 80.
        auto ok = makeButton("btn_ok", "确定", kPanelSize.width / 2 - 130, buttonY);
        auto cancel = makeButton("btn_cancel", "取消", kPanelSize.width / 2 + 130, buttonY);
        ok->addClickEventListener([this](core::Ref*) { onOk(); });
        cancel->addClickEventListener([this](core::Ref*) { onCancel(); });
        panel->addChild(ok);
        panel->addChild(cancel);
    } else {
        auto ok = makeButton("btn_ok", "确定", kPanelSize.width / 2, buttonY);
        ok->addClickEventListener([this](core::Ref*) { onOk(); });
        panel->addChild(ok);
    }

    // A box with a single OK button also reports cancel when the back key closes it.
    takeAllInput(this, [this] { onCancel(); });
}

void MessageBoxLayer::close(int result) {
    // The first answer wins; a second click or a back key after it must not run the handler again.
    if (_result != MSGBOX_RESULT_NONE) return;
    // Leaving the parent may release the last reference, and the members are still used below.
    core::RefPtr<MessageBoxLayer> keep(this);
    _result = result;
    removeFromParent();
    // Moved to a local so that whatever the handler captured is released when this call ends, even
    // if someone still holds the box.
    auto handler = std::move(_handler);
    _handler = nullptr;
    if (handler) handler(this);
}

}  // namespace runtime
