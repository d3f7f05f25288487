/*
 * Builds a page with two reward panels and keeps their buttons in step with the server's answers.
 * Building the page sends one check request; its reply decides which of the bind, claim and
 * received widgets show. A claim sends the reward number, and a successful reply both updates that
 * panel and fills a reward pop-up. Binding a number reaches the page as a hall event, which swaps
 * the bind buttons for the claim buttons without asking the server again. Replies go through a
 * weak reference, so one that arrives after the page is gone does nothing.
 */
#include "activities/uibehave_3/BindMobileGift.h"

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"

namespace hall::bind_gift {

using engine::layout::seekWidget;

// Century years are leap years only when 400 divides them: 2000 gives 29 days for February, 1900
// gives 28. A month outside 1 to 12 is not rejected and falls into the 31-day default.
int getDaysThisMonth(int year, int month) {
    switch (month) {
        case 2: return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        case 4: case 6: case 9: case 11: return 30;
        default: return 31;
    }
}

// The + 1 counts today, so the result is at least 1 for a valid date: 31 January gives 1, and 1
// February 2024 gives 29.
int getRemainDay(int year, int month, int day) { return getDaysThisMonth(year, month) - day + 1; }

namespace {

constexpr const char* kLayout = "activities/uibehave_3/activity_rule_6";
constexpr const char* kFolder = "activities/uibehave_3/images/BindMobile/";

// Picks the pop-up picture by item id; an id without a case gets an empty path.
std::string imageOf(int64_t itemId) {
    switch (itemId) {
        case 0: return std::string(kFolder) + "imgItemGold.png";
        case 41026: return std::string(kFolder) + "imgItemShell.png";
        case kCannonItem: return std::string(kFolder) + "imgItemCannon.png";
        default: return "";
    }
}

// An item record alone is not enough: a record whose count is 0 reads as not owned.
bool checkBatteryIsOwned() {
    const runtime::UserItem* item = runtime::theMyself->GetItemByID(kCannonItem);
    return item && item->count > 0;
}

// Uses the local calendar date. The namespace qualifier is needed, because this overload without
// parameters hides the outer one with three, and an unqualified call would not find it.
int getRemainDay() {
    const std::tm now = core::theClock().localTime();
    // std::tm counts years from 1900 and months from 0, so December 2024 is stored as 124 and 11
    // and must be shifted before the calendar arithmetic.
    return bind_gift::getRemainDay(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

// Compares with JSON true itself, so the number 1 or the text "true" does not pass as success.
bool succeeded(bool ok, const core::Json& reply) { return ok && core::member(reply, "IsSuccess") == core::Json(true); }

// Shows the server's own message only. A failure whose reply is no object or has no message text
// stays silent and leaves the widgets as they were.
void toastMessage(const core::Json& reply) {
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (reply.is_object() && !message.empty()) ToastLayer::show(message);
}

class ActivityRuleLayer9 : public engine::Node {
public:
    void build() {
        auto root = engine::layout::LayoutLoader::createNode(kLayout);
        // Without the layout the page stays an empty node: no widget pointer is set and no request
        // goes out, so no reply handler can reach a null widget.
        if (!root) return;
        addChild(root);
        auto* left = seekWidget<engine::Node>(root.get(), "panelLeftItem");
        auto* right = seekWidget<engine::Node>(root.get(), "panelRightItem");
        // Both panels use the same names for their buttons, so each search starts at its own panel
        // and not at the root.
        _bindLeft = seekWidget<engine::ui::Widget>(left, "btnBindMobile");
        _bindRight = seekWidget<engine::ui::Widget>(right, "btnBindMobile");
        _receiveLeft = seekWidget<engine::ui::Widget>(left, "btnReceive");
        _receiveRight = seekWidget<engine::ui::Widget>(right, "btnReceive");
        _received = seekWidget<engine::ui::ImageView>(left, "imgReceived");
        _receiveTimeImage = seekWidget<engine::ui::ImageView>(right, "imgReceiveTime");
        _receiveTime = seekWidget<engine::Node>(right, "receiveTime");
        _daysLeft = seekWidget<engine::ui::Text>(_receiveTime, "numRamainDay");
        _receiveTime->setVisible(false);
        for (engine::ui::Widget* bind : {_bindLeft, _bindRight})
            bind->addClickEventListener([this](core::Ref*) { onBtnBindMobile(); });
        // The number passed is the reward type the server receives; it also selects the panel
        // updated when the reply comes.
        _receiveLeft->addClickEventListener([this](core::Ref*) { requestReceiveAward(1); });
        _receiveRight->addClickEventListener([this](core::Ref*) { requestReceiveAward(2); });
        requestBindAndPackageInfo();
    }
private:
    void requestBindAndPackageInfo() {
        VexoApiRequest& api = *theVexoApiRequest;
        // The request may outlive the page. The callback locks this reference first, which also
        // keeps the page alive while the handler runs.
        core::WeakRef<ActivityRuleLayer9> self(this);
        api.requestPluginApi("GET", "/v2/Activity/BindMobileAct/Check", {{"uid", api.uid()}, {"key", api.key()}},
                             [self](bool ok, const core::Value& data) {
                                 if (auto page = self.lock()) page->handleRequestBindAndPackageInfo(ok, data.json());
                             });
    }
    void requestReceiveAward(int type) {
        VexoApiRequest& api = *theVexoApiRequest;
        core::WeakRef<ActivityRuleLayer9> self(this);
        api.requestPluginApi("POST", "/v2/Activity/BindMobileAct/Reward",
                             {{"uid", api.uid()}, {"key", api.key()}, {"rewardtype", std::to_string(type)}, {"appid", api.appId()}},
                             [self, type](bool ok, const core::Value& data) {
                                 if (auto page = self.lock()) page->handleRequestReceiveAward(type, ok, data.json());
                             });
    }
    // Puts the "already owned" picture where the left claim button was, whether or not the gift
    // itself was ever claimed.
    void showOwnedCannon() {
        _receiveLeft->setVisible(false);
        _received->setVisible(true);
        _received->loadTexture(std::string(kFolder) + "imgAlreadyOwned.png");
    }
    void showMonthClaimed() {
        _receiveRight->setVisible(false);
        _receiveTime->setVisible(true);
        _daysLeft->setString(std::to_string(getRemainDay()));
        _receiveTimeImage->loadTexture(std::string(kFolder) + "imgReceiveNextMonth.png");
    }
    void handleRequestBindAndPackageInfo(bool ok, const core::Json& reply) {
        if (!succeeded(ok, reply)) return toastMessage(reply);
        const bool bound = core::member(reply, "BindMobile") == core::Json(true);
        const bool first = core::member(reply, "Reward1Received") == core::Json(true);
        const bool monthly = core::member(reply, "Reward2Received") == core::Json(true);
        // The bind and claim buttons share one spot: until a number is bound
        // only the bind button is offered there.
        _bindLeft->setVisible(!bound);
        // Binding is offered in both panels or in neither, since one bound number serves both
        // rewards.
        _bindRight->setVisible(!bound);
        _receiveLeft->setVisible(bound && !first);
        _received->setVisible(first);
        // Has to follow the normal left-panel settings, because it overrides them: with a bound
        // number, an unclaimed gift and an owned cannon, the claim button is switched on above and
        // off again here.
        if (checkBatteryIsOwned() && !first) showOwnedCannon();
        _receiveRight->setVisible(bound && !monthly);
        _receiveTime->setVisible(monthly);
        _daysLeft->setString(std::to_string(getRemainDay()));
        _receiveTimeImage->loadTexture(std::string(kFolder) + (monthly ? "imgReceiveNextMonth" : "imgReceiveThisMonth") + ".png");
    }
    void handleRequestReceiveAward(int type, bool ok, const core::Json& reply) {
        if (!succeeded(ok, reply)) return toastMessage(reply);
        RewardList rewards;
        const core::Json& rows = core::member(reply, "GiftPkgItems");
        // Anything but an array is replaced by an empty array, so the loop runs zero times and the
        // pop-up opens without rows.
        for (const core::Json& row : rows.is_array() ? rows : core::Json::array()) {
            const int64_t id = core::jsonInt(core::member(row, "ItemId"));
            // This item is left out of the pop-up although the reply lists it.
            if (id == kHiddenItem) continue;
            theGameClientLibUtil->rewardConfig(rewards, core::Value(core::jsonInt(core::member(row, "ItemCount"))), imageOf(id),
                                               core::jsonText(core::member(row, "ItemName")));
        }
        if (type == 1) {
            _receiveLeft->setVisible(false);
            _received->setVisible(true);
        } else {
            showMonthClaimed();
        }
        showOnRunningScene(ReceiveRewardsLayer::create(rewards));
    }
    // Opens the binding screen and waits for its success event. The handler removes itself when it
    // fires, so one registration answers one event.
    void onBtnBindMobile() {
        openOnRunningScene("BindMobileLayer");
        theHallEventMgr->registerUiHandler(HallEventType::EVENT_BINGD_MOBILE_SUCCESS, this, [this](const core::Args&) {
            theHallEventMgr->removeUiHandler(this, HallEventType::EVENT_BINGD_MOBILE_SUCCESS);
            _bindLeft->setVisible(false);
            _bindRight->setVisible(false);
            _receiveLeft->setVisible(true);
            _receiveRight->setVisible(true);
            // Runs after the claim buttons are shown, so a user who owns the cannon loses the left
            // one again.
            if (checkBatteryIsOwned()) showOwnedCannon();
        });
    }

    // Set once in build(); these pointers only refer to widgets that the page's node tree keeps
    // alive.
    engine::ui::Widget* _bindLeft = nullptr;
    engine::ui::Widget* _bindRight = nullptr;
    engine::ui::Widget* _receiveLeft = nullptr;
    engine::ui::Widget* _receiveRight = nullptr;
    engine::ui::ImageView* _received = nullptr;
    engine::ui::ImageView* _receiveTimeImage = nullptr;
    engine::Node* _receiveTime = nullptr;
    engine::ui::Text* _daysLeft = nullptr;
};

}  // namespace

core::RefPtr<engine::Node> createPage() {
    auto page = core::make<ActivityRuleLayer9>();
    page->build();
    return page;
}

}  // namespace hall::bind_gift
