/*
 * Connects a captcha dialog's widgets to callbacks and manages the picture and waiting indicator
 * in its panel. bindFrame, or bind on its own, has to run first, because showReply and showWaiting
 * use the panel and placeholder without checking them. The callbacks stay with the dialog, which
 * does the requests and hands each picture reply to showReply.
 */
#include "hall/uibehave_3/ui/login/CaptchaPicture.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/image/ImageSprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;

CaptchaPicture::Frame CaptchaPicture::bindFrame(engine::Node* root, int maxLength, std::function<void()> close,
                                                std::function<void()> submit, std::function<void()> refresh) {
    Frame frame;
    frame.bg = seekWidget<engine::Node>(root, "bg_img");
    seekWidget<engine::ui::Button>(frame.bg, "close_btn")->addClickEventListener([close](core::Ref*) { close(); });
    seekWidget<engine::ui::Button>(frame.bg, "submit_btn")->addClickEventListener([submit](core::Ref*) { submit(); });
    seekWidget<engine::ui::Button>(frame.bg, "refresh_btn")->addClickEventListener([refresh](core::Ref*) { refresh(); });
    bind(seekWidget<engine::Node>(frame.bg, "bg_panel"), seekWidget<engine::Node>(frame.bg, "verify_code_img"));
    auto* editBg = seekWidget<engine::Node>(frame.bg, "verify_code_edit_bg");
    // The text field is sought inside its background, and the edit box then takes its place there.
    // frame.answer gives the caller the box to read the answer from.
    frame.answer = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(editBg, "verify_code_textfield"), editBg);
    frame.answer->setMaxLength(maxLength);
    frame.answer->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    frame.answer->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    return frame;
}

bool CaptchaPicture::showReply(bool ok, const core::Json& reply) {
    const std::string picture = core::jsonText(core::member(reply, "Base64Str"));
    if (!account::replySucceeded(ok, reply) || picture.empty()) return false;
    auto sprite = engine::ImageSprite::createWithBase64(picture);
    // The new picture is decoded before the old one is touched, so a reply that cannot be decoded
    // leaves the shown picture in place.
    if (!sprite) return false;
    // Anchor and position are both copied, since the same position with another anchor point would
    // shift the picture off the placeholder.
    sprite->setAnchorPoint(_placeholder->getAnchorPoint());
    sprite->setPosition(_placeholder->getPosition());
    if (_sprite) _sprite->removeFromParent();
    _sprite = sprite;
    _panel->addChild(sprite);
    return true;
}

void CaptchaPicture::showWaiting(bool show) {
    if (show) {
        // A repeated show keeps the indicator already there, so a single hide is enough however
        // often it was shown.
        if (_waiting) return;
        auto layer = runtime::WaitingLayer::create();
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0, 0});
        // The layer should start at the visible area's origin, but it is a child of the panel, so
        // that point is converted to panel coordinates. The zero anchor set above makes the
        // position mean the layer's lower left corner.
        layer->setPosition(_panel->convertToNodeSpace(engine::Director::getInstance()->getVisibleOrigin()));
        // The z-order of 10 puts the indicator over the picture, which is added with the default
        // order.
        _panel->addChild(layer, 10);
        _waiting = layer;
        return;
    }
    if (_waiting) _waiting->removeFromParent();
    _waiting = nullptr;
}

}  // namespace hall
