/*
 * Adapts the inherited purchase dialog to buying a single item for wealth. onCreate lets
 * DetailsLayer build the dialog and then replaces the parts that differ, and unitPrice supplies
 * the plain price. A buy click passes through checkBeforeSending and, if nothing refuses it,
 * raises the waiting state and sends the packet. The answer comes to handleBuyItemResult, which
 * lowers the waiting state before it decides whether the dialog stays, waits for a message box or
 * closes.
 */
#include "hall/uibehave_3/ui/shop/PropDetailsLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/shop/RechargeLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/RuntimeDefines.h"

namespace hall {

namespace S = ClientString;

// The second argument, "tool", is the kind that DetailsLayer::onCreate receives along with the
// item.
core::RefPtr<PropDetailsLayer> PropDetailsLayer::create(runtime::ItemPrototype* item) {
    return DialogBase::create<PropDetailsLayer>(std::nullopt, {core::Value(item), core::Value("tool")});
}

void PropDetailsLayer::onCreate(const core::Args& args) {
    // Must run first: the lines below drop _special, change the touch rule and overwrite both
    // texts, and an inherited setup that ran later could undo them.
    DetailsLayer::onCreate(args);
    _special.reset();
    closeOnTouchOutside(nullptr);  // a touch beside it does not close it
    // The item's intro only, at its own price.
    _text->setString(core::jsonText(core::member(_record, "intro")));
    _price->setString(std::to_string(unitPrice()) + std::string(S::STRING_SCORE_TYPE_WEALTH));
}

// Reads "price" and not "activityPrice", so code of the base class that calls this override also
// works with the normal price.
int64_t PropDetailsLayer::unitPrice() const { return core::jsonInt(core::member(_record, "price")); }

// Depends on its arguments alone, with the platform and login facts worked out by onBuyBtnClick.
// The horn test is strict, so wealth equal to the minimum passes.
std::string PropDetailsLayer::checkBeforeSending(int64_t itemId, int64_t wealth, bool android, bool weChatThirdLogin) {
    if (itemId == HallConstants::ITEM_BIG_HORN && wealth < HallConstants::BUY_BIG_HORN_MIN_WEALITH)
        return std::string(S::STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN);
    // All three conditions are needed: the same login on another platform, or another login on
    // Android, may buy the card.
    if (itemId == HallConstants::ITEM_RENAME_CARD && android && weChatThirdLogin)
        return std::string(S::STRING_WECHAT_USER_BUY_RENAME_CARD);
    return {};
}

void PropDetailsLayer::onBuyBtnClick() {
    theAudioMgr->playClick();
    if (_waiting) return;  // one purchase at a time
    const bool android =
        engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_ANDROID;
    auto* user = runtime::theAgentManager->getUserPlugin();
    // The plug-in pointer is tested first, as it may be null; then weChat is false and
    // getPluginName is not called.
    const bool weChat = user && runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM &&
                        user->getPluginName() == "Weixin";
    const std::string refusal = checkBeforeSending(itemId(), runtime::theMyself->GetWealth(), android, weChat);
    if (!refusal.empty()) {
        ToastLayer::show(refusal);
        return;
    }
    // Raised after the refusal check, so a refused purchase leaves the dialog ready for another
    // click.
    showWaiting(true);
    buyItemPacket(itemId(), _count.value(), false,
                  askerReply<int64_t>(this, [this](int64_t result) { handleBuyItemResult(result); }));
}

// Ends in one of three ways: success returns with the dialog open, short wealth returns and leaves
// closing to the box's callback, and the other codes reach onClose at the bottom.
void PropDetailsLayer::handleBuyItemResult(int64_t result) {
    // Comes before the switch so that it holds for every result; after a success the open dialog
    // could otherwise not buy again, because onBuyBtnClick returns while _waiting is set.
    showWaiting(false);
    const std::string name = core::jsonText(core::member(_record, "name"));
    switch (result) {
        case runtime::BUY_ITEM_ERR_SUCCESS: {
            ToastLayer::show(std::string(S::STRING_ITEM_BUY_PROPS_SUCCESS));
            runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT),
                                               {{"ItemId", std::to_string(itemId())}, {"ItemName", name},
                                                {"result", std::to_string(result)},
                                                {"msg", std::string(S::STRING_ITEM_BUY_PROPS_SUCCESS)}},
                                               "pro_details_layer", 0);
            // The reward's picture is named by the item id; the dialog stays for another purchase.
            RewardList list;
            // itemPicture pads to three digits by default, so item id 7 asks for
            // "items/img/007.png".
            theGameClientLibUtil->rewardConfig(list, core::Value(_count.value()),
                                               pictureOrDefault(purchase::itemPicture(itemId())), name);
            showRewards(list);
            return;
        }
        case runtime::BUY_ITEM_ERR_NOT_ENOUGH_MONEY: {
            // The dialog closes once the player has answered the box, either way.
            core::WeakRef<engine::Node> parent(getParent());
            // The box may be answered after this dialog or its parent has gone, so both are held
            // weakly. The parent is taken now, while the dialog can still be asked for it.
            core::WeakRef<PropDetailsLayer> self(this);
            runtime::MessageBoxLayer::show(std::string(S::STRING_GOLD_NOT_ENOUGH_RECHARGE), runtime::MSGBOX_TYPE_OK_CANCEL,
                                           [parent, self](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK) {
                                                   auto* scene = engine::Director::getInstance()->getRunningScene();
                                                   auto holder = parent.lock();
                                                   // The cast gives null both for a parent that is gone
                                                   // and for one of another type. In either case a new
                                                   // recharge dialog goes on the running scene, if
                                                   // there is one; otherwise the open one just switches
                                                   // its tab.
                                                   if (auto* recharge = dynamic_cast<RechargeLayer*>(holder.get()))
                                                       recharge->showWithRecharge();
                                                   else if (scene)
                                                       scene->addChild(RechargeLayer::create());
                                               }
                                               // Stands outside the OK branch, so Cancel closes the
                                               // dialog too.
                                               if (auto dialog = self.lock()) dialog->onClose();
                                           });
            return;
        }
        case runtime::BUY_ITEM_ERR_CANT_FIND: ToastLayer::show(std::string(S::STRING_ITEM_NO_FIND)); break;
        case runtime::BUY_ITEM_ERR_WEALTH_LOCKED: ToastLayer::show(std::string(S::STRING_DEPOSIT_WEALTH_ERR_LOCKED)); break;
        case runtime::BUY_ITEM_ERR_DENYED: ToastLayer::show(std::string(S::STRING_ITEM_BUY_PROPS_FAIL)); break;
        // A code without a case closes the dialog with no toast.
        default: break;
    }
    onClose();
}

}  // namespace hall
