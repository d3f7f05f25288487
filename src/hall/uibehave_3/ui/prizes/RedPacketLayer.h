#pragma once
// The hall's red-packet dialog: tasks that earn red packets (item 41030,
// counted in tenths), the red-packet shop that spends them, and the exchange
// records. The shop's offers and their stock come from the server, their
// pictures, names, prices and kinds from the red-packet table.
//
// A claim or an exchange answer acts here only while this dialog asked for
// it. Prices and the balance are compared in whole tenths. A task's play link
// runs only when it is one of the actions quests lead to, and a payout link is
// shared only when it is https on an allowed host.
//
// Reached from: the RedPacket plug-in button (tasks), the user centre (shop),
// the phone-credit dialog's record link and app links ("RedPacketLayer"; made
// without a tab it opens on the records).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include <nlohmann/json.hpp>
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/prizes/PrizeLists.h"

namespace hall {

namespace redpacket {
inline constexpr int64_t kItemId = 41030;
// The player's red packets, in tenths (0 when none are held).
int64_t balance();
// The red-packet table (its rows), read from the packaged file.
core::Json readTable();
// The table's entry of an id, or null.
const core::Json* entry(const core::Json& table, int64_t id);
// Kinds of what an offer yields.
inline constexpr int64_t kItem = 3, kGoods = 5, kWechat = 7;
}  // namespace redpacket

class RedPacketLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/hall/red_packet";
    static constexpr const char* kTableFile = "redpacket/redpacket.json";
    static constexpr const char* kTaskListFailed = "获取任务列表失败，请重新尝试";
    static constexpr const char* kGoodsExchanged = "兑换成功！请在背包或兑换记录中查看";
    static constexpr const char* kWechatExchanged = "兑换成功！请在远帆渔乐公众号中查收";
    static constexpr const char* kAnalyticsPage = "task_layer";
    enum Tab { kTasks = 0, kShop = 1, kRecords = 2 };

    // new(colour, tab): 0 tasks, 1 shop, any other value (or none) the records.
    static core::RefPtr<RedPacketLayer> create(std::optional<int64_t> tab = std::nullopt) {
        return DialogBase::create<RedPacketLayer>(std::nullopt, {tab ? core::Value(*tab) : core::Value()});
    }

    void onEnter() override;
    void onExit() override;

    void selectTab(Tab tab);
    void onListBottom(Tab tab);
    void handleTaskList(bool ok, const core::Json& reply);
    void handleTaskReward(bool ok, const core::Json& reply);
    // A page of the records or the shop (first: page 1, which empties the list).
    void handlePage(Tab tab, bool first, bool ok, const core::Json& reply);
    void onShopExchange(const core::Json& entry);
    void handleExchange(bool ok, const core::Json& reply);

    std::optional<Tab> selectedTab() const { return _selected; }
    // An exchange was sent and its answer has not come yet.
    bool exchanging() const { return _exchanging; }
    engine::ui::ScrollView* list(Tab tab) const { return _tabs[tab].list; }
    engine::Node* badge() const { return _badge; }
    engine::ui::Text* balanceText() const { return _balance; }
    const paging::ListPager& pager() const { return _pager; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    struct TabWidgets : paging::PagedTab {
        engine::ui::Widget* button = nullptr;
    };
    enum class Group { Claimable, Open, Done };

    void showWaiting(bool show, engine::Node* panel = nullptr);
    void addTaskRow(const core::Json& quest, Group group);
    void onClaim(size_t row, const core::Json& quest);
    void onGoPlay(int64_t questId);
    void addShopPage(const core::Json& reply);
    void addRecordPage(const core::Json& reply);
    void refreshBalance();
    void refreshBadge();
    void showReward(const core::Json* entry, const std::string& amount);
    void closeNow();

    std::optional<Tab> _requested;
    std::optional<Tab> _selected;
    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    engine::ui::Text* _balance = nullptr;
    engine::Node* _badge = nullptr;
    engine::ui::Text* _badgeText = nullptr;
    engine::Node* _recordTip = nullptr;
    std::array<TabWidgets, 3> _tabs;
    paging::ListPager _pager;
    core::Json _table = core::Json::array();   // the red-packet table, read when the dialog is made
    core::Json _quests = core::Json::array();  // the open ones, for their play links
    size_t _claimable = 0;
    std::optional<size_t> _claiming;   // the row of the claim on its way: one claim at a time
    bool _exchanging = false;
};

// One red-packet offer with its stock today; the exchange button hands the
// offer to the red-packet dialog.
class RedPacketDetailLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/hall/red_detail_layer";

    static core::RefPtr<RedPacketDetailLayer> create(const core::Json& entry) {
        return DialogBase::create<RedPacketDetailLayer>(std::nullopt, {core::Value(entry)});
    }
    void onEnter() override;
    engine::ui::Text* stockText() const { return _stock; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    core::Json _entry;
    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    engine::ui::Text* _stock = nullptr;
};

}  // namespace hall
