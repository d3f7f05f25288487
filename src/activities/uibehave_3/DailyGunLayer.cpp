/*
 * Shows one offer fetched from the server and lets the user claim it. The claim button starts
 * disabled, and a good offer that is not yet taken enables it. A tap raises a flag that blocks
 * further taps until the reply, which either marks the offer taken and lists the rewards or shows
 * a toast and frees the button. Both requests use the same path, the first as a query and the
 * second as a form.
 */
#include "activities/uibehave_3/DailyGunLayer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
constexpr const char* kTakenTitle = "今日已领取";
}  // namespace

core::RefPtr<DailyGunLayer> DailyGunLayer::create() { return DialogBase::create<DailyGunLayer>(); }

void DailyGunLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    _gun = seekWidget<engine::ui::ImageView>(_bg, "gun_img");
    _offer = seekWidget<engine::ui::Text>(_bg, "offer_text");
    _claim = seekWidget<engine::ui::Button>(_bg, "claim_btn");
    // Stays off until showOffer() has a valid answer, so nothing can be claimed before the offer
    // is known.
    _claim->setEnabled(false);
    _claim->addClickEventListener([this](core::Ref*) { onClaim(); });
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    showEnterAnimation(_bg);
    VexoApiRequest& api = *theVexoApiRequest;
    // The dialog can be closed before the answer arrives; a failed lock then drops the reply.
    core::WeakRef<DailyGunLayer> self(this);
    api.requestPluginApi("GET", kPath, {{"Uid", api.uid()}, {"Key", api.key()}, {"AppId", api.appId()}},
                         [self](bool ok, const core::Value& data) {
                             if (auto dialog = self.lock()) dialog->showOffer(ok, data.json());
                         });
}

// On failure the error text takes the place of the offer text and the button keeps its disabled
// state, so this dialog sends no claim.
void DailyGunLayer::showOffer(bool ok, const core::Json& reply) {
    if (!ok || core::member(reply, "IsSuccess") != core::Json(true)) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        _offer->setString(message.empty() ? std::string(ClientString::STRING_FAILED_TO_GET_DATA) : message);
        return;
    }
    const RewardIcon look = theGameClientLibUtil->getRewardIconPathAndName(2, core::jsonInt(core::member(reply, "ItemId")),
                                                                          core::jsonText(core::member(reply, "ItemName")));
    _gun->loadTexture(look.icon);
    // The 1 is the fallback for the number of days, so an offer without "Days" reads as one day.
    _offer->setString(fmt::format("免费试用 {} {}天", look.name, core::jsonInt(core::member(reply, "Days"), 1)));
    setTaken(core::member(reply, "Claimed") == core::Json(true));
}

// Enables the button only when the offer is neither taken nor being claimed. The title changes in
// one direction: false does not restore the earlier text.
void DailyGunLayer::setTaken(bool taken) {
    _claim->setEnabled(!taken && !_claiming);
    if (taken) _claim->setTitleText(kTakenTitle);
}

void DailyGunLayer::onClaim() {
    if (_claiming) return;
    theAudioMgr->playClick();
    // Raised before the request is sent, so a second tap returns at the check above.
    _claiming = true;
    _claim->setEnabled(false);
    VexoApiRequest& api = *theVexoApiRequest;
    core::WeakRef<DailyGunLayer> self(this);
    api.requestPluginForm(kPath, {{"Uid", api.uid()}, {"Key", api.key()}, {"AppId", api.appId()}},
                          [self](bool ok, const core::Value& data) {
                              if (auto dialog = self.lock()) dialog->showClaim(ok, data.json());
                          });
}

void DailyGunLayer::showClaim(bool ok, const core::Json& reply) {
    // Lowered on every reply, before the result is looked at; otherwise a failed claim would block
    // all later taps.
    _claiming = false;
    if (!ok || core::member(reply, "IsSuccess") != core::Json(true)) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        ToastLayer::show(message.empty() ? std::string(ClientString::STRING_FAILED_TO_GET_DATA) : message);
        _claim->setEnabled(true);
        return;
    }
    setTaken(true);
    RewardList list;
    const core::Json& items = core::member(reply, "Items");
    for (const core::Json& item : items.is_array() ? items : core::Json::array()) {
        // A missing type becomes -1 and not 0, so it is not mistaken for a kind numbered 0.
        const RewardIcon look = theGameClientLibUtil->getRewardIconPathAndName(
            core::jsonInt(core::member(item, "ItemType"), -1), core::jsonInt(core::member(item, "ItemId")),
            core::jsonText(core::member(item, "ItemName")));
        theGameClientLibUtil->rewardConfig(list, core::Value(core::jsonInt(core::member(item, "ItemCount"))), look.icon,
                                           look.name);
    }
    // An empty list opens no pop-up, yet the button still shows the offer as taken. The pop-up is
    // a child of this dialog.
    if (!list.empty()) addChild(ReceiveRewardsLayer::create(list), 10);
}

void DailyGunLayer::onClose() { closeOnce(_bg); }

}  // namespace hall
