#include "hall/uibehave_3/mgrs/HallDataMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

namespace hall {
namespace {

using core::Json;

core::RefPtr<runtime::GameTreeNode> node(const char* name, int64_t sort = 0) {
    auto n = core::make<runtime::GameTreeNode>(runtime::GTI_ROOM, 1, name);
    n->sort = sort;
    return n;
}

struct Field {
    const char* name;
    std::function<void(HallDataMgr&)> dirty;
    // True when the field is back at its reset value.
    std::function<bool(const HallDataMgr&)> isReset;
};

// Every field that clean resets: dirtied, then expected at its reset value.
const std::vector<Field>& resetFields() {
    static const std::vector<Field> fields = {
        {"hallMainGame", [](auto& d) { d.hallMainGame.push_back(node("a")); }, [](auto& d) { return d.hallMainGame.empty(); }},
        {"hallSubGame", [](auto& d) { d.hallSubGame.push_back(node("a")); }, [](auto& d) { return d.hallSubGame.empty(); }},
        {"currentScene", [](auto& d) { d.currentScene = 3; }, [](auto& d) { return d.currentScene == 1; }},
        {"quickGameId", [](auto& d) { d.quickGameId = 410; }, [](auto& d) { return !d.quickGameId; }},
        {"CustomScene", [](auto& d) { d.CustomScene = "MatchScene"; }, [](auto& d) { return !d.CustomScene; }},
        {"lastRoom", [](auto& d) { d.lastRoom.gameId = 410; }, [](auto& d) { return d.lastRoom.empty(); }},
        {"signInInfo", [](auto& d) { (*d.signInInfo)["Today"] = 1; }, [](auto& d) { return *d.signInInfo == Json::object(); }},
        {"tomorrowGiftInfo", [](auto& d) { d.tomorrowGiftInfo = std::make_shared<Json>(Json{{"a", 1}}); }, [](auto& d) { return !d.tomorrowGiftInfo; }},
        {"tomorrowGiftReceived", [](auto& d) { d.tomorrowGiftReceived = true; }, [](auto& d) { return d.tomorrowGiftReceived == false; }},
        {"awards", [](auto& d) { d.awards->push_back(1); }, [](auto& d) { return *d.awards == Json::array(); }},
        {"gameBoxRecordList", [](auto& d) { d.gameBoxRecordList->push_back(1); }, [](auto& d) { return *d.gameBoxRecordList == Json::array(); }},
        {"lastRoundLog", [](auto& d) { d.lastRoundLog = 99; }, [](auto& d) { return d.lastRoundLog.isNil(); }},
        {"rankActiveList", [](auto& d) { (*d.rankActiveList)["Records"] = 1; }, [](auto& d) { return *d.rankActiveList == Json::object(); }},
        {"plazaMessageLog", [](auto& d) { d.plazaMessageLog->push_back(1); }, [](auto& d) { return *d.plazaMessageLog == Json::array(); }},
        {"plazaMessage", [](auto& d) { d.plazaMessage->push_back(1); }, [](auto& d) { return *d.plazaMessage == Json::array(); }},
        {"plazaSysMessage", [](auto& d) { d.plazaSysMessage->push_back(1); }, [](auto& d) { return *d.plazaSysMessage == Json::array(); }},
        {"toastMsg", [](auto& d) { d.toastMsg = "x"; }, [](auto& d) { return !d.toastMsg; }},
        {"mobilePhone", [](auto& d) { d.mobilePhone = "138"; }, [](auto& d) { return !d.mobilePhone; }},
        {"inviteCodeInfo", [](auto& d) { d.inviteCodeInfo = std::make_shared<Json>(Json::object()); }, [](auto& d) { return !d.inviteCodeInfo; }},
        {"bindedInviteCode", [](auto& d) { d.bindedInviteCode = true; }, [](auto& d) { return !d.bindedInviteCode; }},
        {"accountList", [](auto& d) { d.accountList = std::make_shared<Json>(Json::array()); }, [](auto& d) { return !d.accountList; }},
        {"reliefWealthInfo", [](auto& d) { (*d.reliefWealthInfo)["Status"] = 1; }, [](auto& d) { return *d.reliefWealthInfo == Json::object(); }},
        {"BankWealth", [](auto& d) { d.BankWealth = 5; }, [](auto& d) { return d.BankWealth == 0; }},
        {"lotteryId", [](auto& d) { d.lotteryId = 3; }, [](auto& d) { return d.lotteryId.isNil(); }},
        {"collectionLotteryId", [](auto& d) { d.collectionLotteryId = 3; }, [](auto& d) { return d.collectionLotteryId.isNil(); }},
        {"lotteryCount", [](auto& d) { d.lotteryCount = 2; }, [](auto& d) { return d.lotteryCount == 0; }},
        {"mysteryShopItems", [](auto& d) { d.mysteryShopItems = std::make_shared<Json>(Json::array()); }, [](auto& d) { return !d.mysteryShopItems; }},
        {"CustomReward", [](auto& d) { d.CustomReward = 7; }, [](auto& d) { return d.CustomReward.isNil(); }},
        {"RewardCount", [](auto& d) { d.RewardCount = 7; }, [](auto& d) { return d.RewardCount == 0; }},
        {"questRewardCount", [](auto& d) { d.questRewardCount = 7; }, [](auto& d) { return d.questRewardCount == 0; }},
        {"MailCount", [](auto& d) { d.MailCount = 7; }, [](auto& d) { return d.MailCount == 0; }},
        {"gameData", [](auto& d) { d.gameData = std::make_shared<Json>(Json::object()); }, [](auto& d) { return !d.gameData; }},
        {"originalWealth", [](auto& d) { d.originalWealth = 100; }, [](auto& d) { return !d.originalWealth; }},
        {"isNeedRealNameQuery", [](auto& d) { d.isNeedRealNameQuery = true; }, [](auto& d) { return !d.isNeedRealNameQuery; }},
        {"verifyRealAuthName", [](auto& d) { d.verifyRealAuthName = true; }, [](auto& d) { return !d.verifyRealAuthName; }},
        {"isGetGameInfo", [](auto& d) { d.isGetGameInfo = true; }, [](auto& d) { return !d.isGetGameInfo; }},
        {"showVipFrozenTip", [](auto& d) { d.showVipFrozenTip = false; }, [](auto& d) { return d.showVipFrozenTip; }},
        {"verifyContacts", [](auto& d) { d.verifyContacts->push_back(1); }, [](auto& d) { return *d.verifyContacts == Json::array(); }},
        {"expVerifyContacts", [](auto& d) { d.expVerifyContacts->push_back(1); }, [](auto& d) { return *d.expVerifyContacts == Json::array(); }},
        {"contactRepeatApply", [](auto& d) { d.contactRepeatApply->push_back(1); }, [](auto& d) { return *d.contactRepeatApply == Json::array(); }},
        {"contactMessage", [](auto& d) { d.contactMessage->push_back(1); }, [](auto& d) { return *d.contactMessage == Json::array(); }},
        {"contactMsgForOther", [](auto& d) { (*d.contactMsgForOther)["7"] = Json::array(); }, [](auto& d) { return *d.contactMsgForOther == Json::object(); }},
        {"recommendUsers", [](auto& d) { d.recommendUsers->push_back(1); }, [](auto& d) { return *d.recommendUsers == Json::array(); }},
        {"recommendUsersLabel", [](auto& d) { d.recommendUsersLabel->push_back(1); }, [](auto& d) { return *d.recommendUsersLabel == Json::array(); }},
        {"matchRoomsSigned", [](auto& d) { d.matchRoomsSigned.push_back(9); }, [](auto& d) { return d.matchRoomsSigned.empty(); }},
        {"headEquip", [](auto& d) { d.headEquip[0].unEquip = true; d.headEquip[1].imageId = 2206; d.headEquip.pop_back(); },
         [](auto& d) { return d.headEquip.size() == 8 && d.headEquip[7].id == 2212 && !d.headEquip[0].unEquip && !d.headEquip[1].imageId; }},
        {"batteryEquip", [](auto& d) { d.batteryEquip[0].isExpire = true; d.batteryEquip[1].name = "x"; },
         [](auto& d) { return d.batteryEquip.size() == 2 && d.batteryEquip[0].displayName == "合金装备" && !d.batteryEquip[0].isExpire && !d.batteryEquip[1].name; }},
        // Bound to the user: reset here so that an account switch does not
        // show the next user the previous one's messages, labels and badge.
        {"contactMsgForSelf", [](auto& d) { d.contactMsgForSelf->push_back("hi"); }, [](auto& d) { return *d.contactMsgForSelf == Json::array(); }},
        {"myLabels", [](auto& d) { (*d.myLabels)["finished"] = true; }, [](auto& d) { return *d.myLabels == Json::object(); }},
        {"QuestCount", [](auto& d) { d.QuestCount = 4; }, [](auto& d) { return !d.QuestCount; }},
    };
    return fields;
}

// Every field that clean keeps.
const std::vector<Field>& keptFields() {
    static const std::vector<Field> fields = {
        {"previousTreeNode", [](auto& d) { d.previousTreeNode.push_back(node("a")); }, [](auto& d) { return d.previousTreeNode.size() == 1; }},
        {"lastMainTreeNode", [](auto& d) { d.lastMainTreeNode = TreeNodeList{}; }, [](auto& d) { return d.lastMainTreeNode.has_value(); }},
        {"lastSubTreeNode", [](auto& d) { d.lastSubTreeNode = TreeNodeList{}; }, [](auto& d) { return d.lastSubTreeNode.has_value(); }},
        {"isBackToMain", [](auto& d) { d.isBackToMain = true; }, [](auto& d) { return d.isBackToMain; }},
        {"autoEnterGameBox", [](auto& d) { d.autoEnterGameBox = true; }, [](auto& d) { return d.autoEnterGameBox; }},
        {"runningScene", [](auto& d) { d.runningScene = "hallScene"; }, [](auto& d) { return d.runningScene == "hallScene"; }},
        {"isKickByNerit", [](auto& d) { d.isKickByNerit = true; }, [](auto& d) { return d.isKickByNerit == true; }},
        {"noShowPopout", [](auto& d) { d.noShowPopout = true; }, [](auto& d) { return d.noShowPopout == true; }},
        {"updateJson", [](auto& d) { d.updateJson = std::make_shared<Json>(Json{{"version", 2}}); }, [](auto& d) { return d.updateJson != nullptr; }},
        {"shareTeskId", [](auto& d) { d.shareTeskId = 12; }, [](auto& d) { return d.shareTeskId.toInt() == 12; }},
        {"TotalPageIndex", [](auto& d) { d.TotalPageIndex = 3; }, [](auto& d) { return d.TotalPageIndex == 3; }},
        {"CurPageIndex", [](auto& d) { d.CurPageIndex = 2; }, [](auto& d) { return d.CurPageIndex == 2; }},
        {"BefPageIndex", [](auto& d) { d.BefPageIndex = 1; }, [](auto& d) { return d.BefPageIndex == 1; }},
        {"PrizeId", [](auto& d) { d.PrizeId = 5; }, [](auto& d) { return d.PrizeId.toInt() == 5; }},
        {"PrizeTempId", [](auto& d) { d.PrizeTempId = 6; }, [](auto& d) { return d.PrizeTempId.toInt() == 6; }},
        {"PrizeDetail", [](auto& d) { d.PrizeDetail = std::make_shared<Json>(Json::object()); }, [](auto& d) { return d.PrizeDetail != nullptr; }},
        {"replaceOrder", [](auto& d) { d.replaceOrder = true; }, [](auto& d) { return d.replaceOrder == true; }},
        {"isRealNameWaiting", [](auto& d) { d.isRealNameWaiting = true; }, [](auto& d) { return d.isRealNameWaiting == true; }},
        {"isNeedRealAuthName", [](auto& d) { d.isNeedRealAuthName = true; }, [](auto& d) { return d.isNeedRealAuthName == true; }},
    };
    return fields;
}

TEST(HallDataMgr, CleanResetsTheLoginAndKeepsTheNavigation) {
    // Start values equal the reset values, except the tomorrow-gift flag,
    // which nothing sets before the first clean.
    HallDataMgr fresh;
    for (const auto& f : resetFields()) {
        if (std::string_view(f.name) == "tomorrowGiftReceived") continue;
        EXPECT_TRUE(f.isReset(fresh)) << "start value of " << f.name;
    }
    EXPECT_FALSE(fresh.tomorrowGiftReceived.has_value());

    HallDataMgr d;
    for (const auto& f : resetFields()) f.dirty(d);
    for (const auto& f : keptFields()) f.dirty(d);
    d.clean();
    for (const auto& f : resetFields()) EXPECT_TRUE(f.isReset(d)) << f.name << " not reset";
    for (const auto& f : keptFields()) EXPECT_TRUE(f.isReset(d)) << f.name << " not kept";
}

TEST(HallDataMgr, CleanTreeTouchesOnlyTheListing) {
    HallDataMgr d;
    d.hallMainGame.push_back(node("a"));
    d.currentScene = 4;
    d.lastRoom.gameId = 410;
    d.cleanTree();
    EXPECT_TRUE(d.hallMainGame.empty());
    EXPECT_EQ(d.currentScene, 1);
    EXPECT_FALSE(d.lastRoom.empty());
}

TEST(HallDataMgr, LastRoomOfEitherShapeIsNotEmpty) {
    LastRoom hall;
    hall.gameId = 410;
    hall.gameTree = node("fish");
    LastRoom lobby;
    lobby.isFastStart = true;
    lobby.isRoom = false;
    EXPECT_FALSE(hall.empty());
    EXPECT_FALSE(lobby.empty());
    lobby.clear();
    EXPECT_TRUE(lobby.empty());
}

class FakeDaemon : public MatchRoomDaemonBase {
public:
    explicit FakeDaemon(int64_t id) : id(id) {}
    int64_t roomId() const override { return id; }
    void setMatchName(const std::string& n) override { matchName = n; }
    void setSort(int64_t s) override { sort = s; }
    int64_t getSort() const override { return sort; }
    void setReConnect(bool r) override { reconnect = r; }
    void setRestartApp(bool r) override { restart = r; }
    void connect() override { ++connects; }
    bool hasMatchTimer() const override { return timer; }
    void addMatchTimer() override { ++timersAdded; }

    int64_t id;
    std::string matchName;
    int64_t sort = 0;
    bool reconnect = false, restart = false, timer = false;
    int connects = 0, timersAdded = 0;
};

core::RefPtr<runtime::RoomInfo> room(int64_t id, runtime::ScoreType type = runtime::ScoreType::MATCH) {
    auto r = core::make<runtime::RoomInfo>();
    r->id = id;
    r->scoreType = type;
    return r;
}

class MatchRooms : public ::testing::Test {
protected:
    void SetUp() override {
        d.setMatchRoomDaemonFactory([](core::RefPtr<runtime::RoomInfo> r) {
            return core::RefPtr<MatchRoomDaemonBase>(core::make<FakeDaemon>(r->GetId()));
        });
    }
    FakeDaemon& daemon(size_t i) { return static_cast<FakeDaemon&>(*d.matchRoomDaemonList.at(i)); }
    HallDataMgr d;
};

TEST_F(MatchRooms, OneWatcherPerMatchRoom) {
    d.addMatchRoomDaemon(room(7), node("Golden Cup", 3));
    d.addMatchRoomDaemon(room(7));
    d.addMatchRoomDaemon(room(8, runtime::ScoreType::WEALTH));
    d.addMatchRoomDaemon(nullptr);
    d.addMatchRoomDaemon(room(9));
    ASSERT_EQ(d.matchRoomDaemonList.size(), 2u);
    EXPECT_EQ(d.matchRoomDaemonMap.at(7), d.matchRoomDaemonList[0]);
    EXPECT_EQ(daemon(0).matchName, "Golden Cup");
    EXPECT_EQ(daemon(0).sort, 3);
    EXPECT_EQ(daemon(1).sort, -1);
    EXPECT_EQ(d.matchRoomDaemonMap.count(8), 0u);
}

TEST_F(MatchRooms, SignedRoomsReconnectTheirWatchersOnce) {
    d.addMatchRoomDaemon(room(7));
    d.addMatchRoomDaemon(room(9));
    d.matchRoomsSigned = {9, 42};  // 42 has no watcher and is dropped
    d.loadMatchRoomSigned();
    EXPECT_TRUE(d.matchRoomsSigned.empty());
    EXPECT_EQ(daemon(0).connects, 0);
    EXPECT_EQ(daemon(1).connects, 1);
    EXPECT_TRUE(daemon(1).reconnect && daemon(1).restart);
    d.loadMatchRoomSigned();
    EXPECT_EQ(daemon(1).connects, 1);
}

TEST_F(MatchRooms, TimerLayersComeBackOnlyWhereATimerRuns) {
    d.addMatchRoomDaemon(room(7));
    d.addMatchRoomDaemon(room(9));
    daemon(1).timer = true;
    d.checkMatchRoomTimerLayer();
    EXPECT_EQ(daemon(0).timersAdded, 0);
    EXPECT_EQ(daemon(1).timersAdded, 1);
}

TEST(HallDataMgr, NoWatcherClassMeansNoWatcher) {
    HallDataMgr d;
    d.addMatchRoomDaemon(room(7));
    EXPECT_TRUE(d.matchRoomDaemonList.empty());
}

TEST(HallDataMgr, ClosedQuitDialogNoLongerCounts) {
    HallDataMgr d;
    {
        auto dialog = core::make<core::Ref>();
        d.closeLayer = core::WeakRef<core::Ref>(dialog);
        EXPECT_FALSE(d.closeLayer.expired());
    }
    EXPECT_TRUE(d.closeLayer.expired());
}

}  // namespace
}  // namespace hall
