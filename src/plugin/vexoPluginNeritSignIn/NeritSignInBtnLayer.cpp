/*
 * Asks for the sign-in record each time the button enters the scene, and uses the answer to set
 * the red dot and to open the dialog on an unsigned day. The dot goes out on such an answer or on
 * the GetSignInAward event, whichever comes first. A tap opens the dialog without waiting for any
 * answer.
 */
#include "plugin/vexoPluginNeritSignIn/NeritSignInBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "plugin/vexoPluginNeritSignIn/LayerSignIn.h"
#include "hall/uibehave_3/core/SignInCalendar.h"

namespace hall::nerit_signin {

using namespace hall::calendar;

core::RefPtr<NeritSignInBtnLayer> NeritSignInBtnLayer::create() {
    auto button = core::make<NeritSignInBtnLayer>();
    // The red dot stands as the layout has it until the first answer.
    button->build("NeritSignInBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onBtnClick(); }, {}, true);
    // Shown at its picture's own size, not stretched.
    button->btn()->setScale9Enabled(false);
    button->btn()->ignoreContentAdaptWithSize(true);
    GameEvents::addEvent(GameEvents::GetSignInAward, button.get(), [raw = button.get()] { raw->setTipVisible(false); });
    return button;
}

void NeritSignInBtnLayer::onEnter() {
    PluginButton::onEnter();
    ApiEventMgr& api = ApiEventMgr::getInstance();
    // Registered before the request is sent, so the answer finds a handler. The lambda holds a
    // bare this, which is why onExit() takes the registration back.
    api.registEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this,
                           [this](bool ok, const core::Value& reply) { onInfo(ok, reply); });
    api.requstSignInInfo();
}

void NeritSignInBtnLayer::onExit() {
    ApiEventMgr::getInstance().removeEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this);
    PluginButton::onExit();
}

void NeritSignInBtnLayer::onInfo(bool ok, const core::Value& reply) {
    // A failed or refused answer leaves the dot as it was and opens nothing.
    if (!ok || !core::jsonTruthy(core::member(reply.json(), "IsSuccess"))) return;
    const SignInRecord record = SignInRecord::from(reply.json());
    setTipVisible(!record.signedToday);
    if (!record.signedToday) LayerSignIn::open();
}

void NeritSignInBtnLayer::onBtnClick() {
    theAudioMgr->playClick();
    LayerSignIn::open();
}

}  // namespace hall::nerit_signin
