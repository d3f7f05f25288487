/*
 * Drives the version dialog between three looks: not yet checked, update offered and up to date.
 * onCreate picks the first look from the update data kept in the data store. A check started by
 * the button is answered through EVENT_CHECK_UPDATE, and onCheckUpdateCallback then changes the
 * look and stores an offered update. The update button works from that stored data, so the store
 * is the link between a check and the download.
 */
#include "hall/uibehave_3/ui/login/CheckVerLayer.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AppUpdate.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/PlazaController.h"

namespace hall {

using engine::layout::seekWidget;

namespace {

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{63, 205, 119, 255};

}  // namespace

std::string CheckVerLayer::versionLine() { return AppUpdate::versionLine(); }

void CheckVerLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    _checkBtn = seekWidget<engine::ui::Button>(_bg, "checkver_btn");
    _updateBtn = seekWidget<engine::ui::Button>(_bg, "update_btn");
    _tip = seekWidget<engine::ui::Text>(_bg, "ver_tip");
    seekWidget<engine::ui::Text>(_bg, "ver_info")->setString(versionLine());
    _checkBtn->addClickEventListener([this](core::Ref*) { checkBtnClick(); });
    _updateBtn->addClickEventListener([this](core::Ref*) { updateBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "current_btn")->addClickEventListener([this](core::Ref*) { onClose(); });

    const core::Json* known = theHallDataMgr->updateJson.get();
    // No stored data means that no check has found an update yet, so there is no tip and only the
    // check is offered.
    if (!known || known->is_null() || known->empty()) {
        _tip->setVisible(false);
        _checkBtn->setVisible(true);
        _checkBtn->setEnabled(true);
        _updateBtn->setVisible(false);
    } else if (!AppUpdate::offeredVersion(known).empty()) {
        // An offer found earlier goes straight to the update button, with no new request.
        showUpdateKnown();
    } else {
        showUpToDate();
    }
}

// Swaps the check button for the update button, so the two are not shown together. updateBtnClick
// depends on updateJson, which must hold the offer by the time the player can tap.
void CheckVerLayer::showUpdateKnown() {
    _tip->setVisible(true);
    _tip->setTextColor(kRed);
    _tip->setString(std::string(ClientString::STRING_CHECK_VERISON_MAY_UPDATE));
    _checkBtn->setVisible(false);
    _updateBtn->setVisible(true);
}

void CheckVerLayer::showUpToDate() {
    _tip->setVisible(true);
    _tip->setTextColor(kGreen);
    _tip->setString(std::string(ClientString::STRING_CHECK_VERISON));
    _checkBtn->setVisible(true);
    // The check button stays visible but disabled, so this dialog sends no second check. Nothing
    // is stored for this result, and a dialog opened later with an empty store starts with the
    // check enabled.
    _checkBtn->setEnabled(false);
    _updateBtn->setVisible(false);
}

void CheckVerLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    // The event carries the success flag first and the reply second.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CHECK_UPDATE, this, [this](const core::Args& v) {
        onCheckUpdateCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
    });
}

void CheckVerLayer::checkBtnClick() {
    theVexoApiRequest->requestCheckAppUpdate();
}

void CheckVerLayer::onCheckUpdateCallback(bool ok, const core::Value& reply) {
    _tip->setVisible(true);
    const core::Json& data = reply.json();
    // The reply must be a non-empty object before the offered version is looked up in it; an empty
    // version means there is nothing to offer.
    if (ok && data.is_object() && !data.empty() && !AppUpdate::offeredVersion(&data).empty()) {
        showUpdateKnown();
        // A copy goes into the store because the reply belongs to the event, while the update
        // button and later dialogs need the data after the event is over.
        theHallDataMgr->updateJson = std::make_shared<core::Json>(data);
        return;
    }
    showUpToDate();
}

void CheckVerLayer::updateBtnClick() {
    const core::Json* known = theHallDataMgr->updateJson.get();
    // Without stored data there is nothing to start, and the tap has no effect.
    if (known) AppUpdate::start(*known);
}

void CheckVerLayer::onClose() { closeOnce(_bg); }

}  // namespace hall
