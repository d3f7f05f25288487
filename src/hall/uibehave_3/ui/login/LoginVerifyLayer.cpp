#include "hall/uibehave_3/ui/login/LoginVerifyLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/image/ImageSprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/login/LoginLayer.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
bool succeeded(bool ok, const core::Json& data) { return ok && core::jsonTruthy(core::member(data, "IsSuccess")); }
}  // namespace

void LoginVerifyLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Button>(_bg, "submit_btn")->addClickEventListener([this](core::Ref*) { onSubmitBtnClickEvent(); });
    seekWidget<engine::ui::Button>(_bg, "refresh_btn")->addClickEventListener([this](core::Ref*) { onRefreshVerifyCodeEvent(); });
    _panel = seekWidget<engine::Node>(_bg, "bg_panel");
    _imgMark = seekWidget<engine::Node>(_bg, "verify_code_img");
    auto* editBg = seekWidget<engine::Node>(_bg, "verify_code_edit_bg");
    _answer = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(editBg, "verify_code_textfield"), editBg);
    _answer->setMaxLength(kAnswerLength);
    _answer->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _answer->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
}

void LoginVerifyLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, this,
                                       [this](const core::Args& v) {
                                           onFirstRequestVerifyImgCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
                                       });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, this,
                                       [this](const core::Args& v) {
                                           onCheckVerifyCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
                                       });
    showWaitingLayer(true);
    theVexoApiRequest->requestArithmeticValidateCode(_telNum);
}

void LoginVerifyLayer::onFirstRequestVerifyImgCallback(bool ok, const core::Value& reply) {
    showWaitingLayer(false);
    const core::Json& data = reply.json();
    const std::string picture = core::jsonText(core::member(data, "Base64Str"));
    if (succeeded(ok, data) && !picture.empty()) {
        if (auto sprite = engine::ImageSprite::createWithBase64(picture)) {
            sprite->setAnchorPoint(_imgMark->getAnchorPoint());
            sprite->setPosition(_imgMark->getPosition());
            sprite->setScaleX(2);
            sprite->setScaleY(2.4);
            if (_verifySprite) _verifySprite->removeFromParent();
            _verifySprite = sprite;
            _panel->addChild(sprite);
        }
        return;
    }
    const std::string message = core::jsonText(core::member(data, "Message"));
    if (!message.empty()) {
        LoginServices::get().showToast(message);
        onClose();
    }
}

void LoginVerifyLayer::onSubmitBtnClickEvent() {
    LoginServices::get().playClick();
    showWaitingLayer(true);
    theVexoApiRequest->requestCheckArithmeticValidateCode(_telNum, _answer->getText());
}

void LoginVerifyLayer::onCheckVerifyCallback(bool ok, const core::Value& reply) {
    showWaitingLayer(false);
    const core::Json& data = reply.json();
    const std::string message = core::jsonText(core::member(data, "Message"));
    auto& services = LoginServices::get();
    if (succeeded(ok, data)) {
        if (!message.empty()) services.showToast(message);
        // The dialog below is held: closing may drop this layer's last reference.
        core::RefPtr<engine::Node> parent(getParent());
        onClose();
        if (auto* dialog = dynamic_cast<LoginLayer*>(parent.get())) dialog->startTimer();
        return;
    }
    services.showToast(message.empty() ? std::string(ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED) : message);
    onRefreshVerifyCodeEvent();
}

void LoginVerifyLayer::onRefreshVerifyCodeEvent() {
    LoginServices::get().playClick();
    showWaitingLayer(true);
    _answer->setText("");
    theVexoApiRequest->requestArithmeticValidateCode(_telNum);
}

void LoginVerifyLayer::showWaitingLayer(bool show) {
    if (show) {
        if (_waitingLayer) return;
        auto layer = runtime::WaitingLayer::create();
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0, 0});
        layer->setPosition(_panel->convertToNodeSpace(engine::Director::getInstance()->getVisibleOrigin()));
        _panel->addChild(layer, 10);
        _waitingLayer = layer;
        return;
    }
    if (_waitingLayer) _waitingLayer->removeFromParent();
    _waitingLayer = nullptr;
}

void LoginVerifyLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
