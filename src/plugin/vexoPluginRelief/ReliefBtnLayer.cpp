#include "plugin/vexoPluginRelief/ReliefBtnLayer.h"

#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/ReliefLayer.h"

namespace hall {

core::RefPtr<ReliefBtnLayer> ReliefBtnLayer::create() {
    auto button = core::make<ReliefBtnLayer>();
    // The layout's own look: no picture is set.
    button->build("ReliefBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onReliefBtnClick(); });
    return button;
}

void ReliefBtnLayer::onEnter() {
    PluginButton::onEnter();
    theVexoApiRequest->requestGetGameReliefWealthInfo(core::Value(ReliefLayer::kReliefGameId));
}

void ReliefBtnLayer::onReliefBtnClick() {
    theAudioMgr->playClick();
    showOnRunningScene(ReliefLayer::create());
}

}  // namespace hall
