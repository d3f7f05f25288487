/*
 * Fills the version dialog and moves it between three states: not checked yet, offer found, and
 * nothing to offer. initUI picks the starting state from the data store's updateJson. A press on
 * the check button only sends a request; the answer arrives later as the EVENT_CHECK_UPDATE hall
 * event that onEnter registers. onCheckUpdate stores an accepted offer in updateJson before
 * showing it, because the update button reads the offer from there when pressed.
 */
#include "marlinor/Hall/Setting/LayerCheckVersion.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AppUpdate.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

void LayerCheckVersion::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    Utility::setLabelText(Utility::seekChildByName(root, "textVersionInfo"), hall::AppUpdate::versionLine());
    _tip = Utility::seekChildByName<ui::Text>(root, "textVersionTip");
    _check = Utility::seekChildByName<ui::Button>(root, "btnCheckVersion");
    _update = Utility::seekChildByName<ui::Button>(root, "btnUpdate");
    _update->setVisible(false);
    _check->addClickEventListener([](core::Ref*) { hall::theVexoApiRequest->requestCheckAppUpdate(); });
    _update->addClickEventListener([](core::Ref*) {
        if (const auto& offer = hall::theHallDataMgr->updateJson) hall::AppUpdate::start(*offer);
    });
    Utility::seekChildByName<ui::Widget>(root, "btnSure")->addClickEventListener([this](core::Ref*) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        hideDroppingHandlers();
    });
    // Null means no answer is stored, so the player may still check. A stored answer without an
    // offered version counts as already checked and disables the button.
    const core::Json* known = hall::theHallDataMgr->updateJson.get();
    if (!known) {
        _check->setEnabled(true);
        _tip->setVisible(false);
    } else if (!hall::AppUpdate::offeredVersion(known).empty()) {
        showOffer();
    } else {
        showNoOffer();
    }
}

void LayerCheckVersion::onEnter() {
    LayerBase::onEnter();
    Utility::registerHallEvent(hall::HallEventType::EVENT_CHECK_UPDATE, this, [this](const core::Args& v) {
        onCheckUpdate(core::arg(v, 0).toBool(), core::arg(v, 1));
    });
}

void LayerCheckVersion::showOffer() {
    _tip->setVisible(true);
    _tip->setString(std::string(hall::ClientString::STRING_CHECK_VERISON_MAY_UPDATE));
    _check->setVisible(false);
    _update->setVisible(true);
}

// No newer version, or the check failed: this dialog checks no more.
void LayerCheckVersion::showNoOffer() {
    _tip->setVisible(true);
    _tip->setString(std::string(hall::ClientString::STRING_CHECK_VERISON));
    _check->setEnabled(false);
}

void LayerCheckVersion::onCheckUpdate(bool ok, const core::Value& answer) {
    const core::Json& data = answer.json();
    // A failed check, an answer that is no object, an empty object and one that offers no version
    // all end in showNoOffer.
    if (ok && data.is_object() && !data.empty() && !hall::AppUpdate::offeredVersion(&data).empty()) {
        // The store gets its own copy, which outlives the event argument that `data` refers to.
        hall::theHallDataMgr->updateJson = std::make_shared<core::Json>(data);
        showOffer();
        return;
    }
    showNoOffer();
}

}  // namespace marlinor
