#include "plugin/vexoPluginShare/ShareBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "runtime/PlazaSession.h"

namespace hall {

core::RefPtr<ShareBtnLayer> ShareBtnLayer::create() {
    auto button = core::make<ShareBtnLayer>();
    button->build("ShareBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onShareBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE));
    return button;
}

void ShareBtnLayer::onShareBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_SOCIAL_SHARE, "game_box_hall_scene");
    auto picker = HallScene::createScreen("ShareSelectLayer");
    if (!picker) {
        GC_WARN("plug-in button: no screen ShareSelectLayer to open");
        return;
    }
    if (auto* share = dynamic_cast<ShareInfoScreen*>(picker.get())) {
        // Two copies, so the platform of one never shows in the other or in the stored info.
        core::Json friendInfo = theConfigMgr->getShareInfo();
        core::Json momentsInfo = friendInfo;
        friendInfo["platform"] = "1";
        momentsInfo["platform"] = "2";
        share->setWechatShareInfo(friendInfo, &ShareBtnLayer::onShareResult);
        share->setWCMomentsShareInfo(momentsInfo, &ShareBtnLayer::onShareResult);
    } else {
        GC_LOG("ShareSelectLayer takes no share info");
    }
    showOnRunningScene(picker);
}

void ShareBtnLayer::onShareResult(int code) {
    switch (code) {
        case AppShare::kShareSuccess: {
            ToastLayer::show(std::string(ClientString::STRING_SHARE_SUCCESS));
            const core::Value& task = theHallDataMgr->shareTeskId;
            if (!task.isNil()) runtime::thePlazaSession->SendQuestShareWechat(task.toInt());
            break;
        }
        case AppShare::kShareFail: ToastLayer::show(std::string(ClientString::STRING_SHARE_FILD)); break;
        case AppShare::kShareCancel: ToastLayer::show(std::string(ClientString::STRING_SHARE_CANCEL)); break;
        case AppShare::kShareTimeOut: ToastLayer::show(std::string(ClientString::STRING_SHARE_ERROR)); break;
        default: GC_LOG("share result {} ignored", code); break;
    }
}

}  // namespace hall
