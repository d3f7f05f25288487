#include "hall/uibehave_3/mgrs/HallDataMgr.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace hall {

HallDataMgr* theHallDataMgr = nullptr;

namespace {
JsonPtr freshObject() { return std::make_shared<core::Json>(core::Json::object()); }
JsonPtr freshArray() { return std::make_shared<core::Json>(core::Json::array()); }
}  // namespace

HallDataMgr::HallDataMgr()
    : signInInfo(freshObject()),
      awards(freshArray()),
      gameBoxRecordList(freshArray()),
      rankActiveList(freshObject()),
      plazaMessageLog(freshArray()),
      plazaMessage(freshArray()),
      plazaSysMessage(freshArray()),
      reliefWealthInfo(freshObject()),
      myLabels(freshObject()),
      verifyContacts(freshArray()),
      expVerifyContacts(freshArray()),
      contactRepeatApply(freshArray()),
      contactMessage(freshArray()),
      contactMsgForOther(freshObject()),
      contactMsgForSelf(freshArray()),
      recommendUsers(freshArray()),
      recommendUsersLabel(freshArray()),
      headEquip(freshHeadEquip()),
      batteryEquip(freshBatteryEquip()) {}

std::vector<HeadEquipEntry> HallDataMgr::freshHeadEquip() {
    std::vector<HeadEquipEntry> list;
    for (int64_t id = 2205; id <= 2212; ++id) list.push_back(HeadEquipEntry{id, std::nullopt, std::nullopt});
    return list;
}

std::vector<BatteryEquipEntry> HallDataMgr::freshBatteryEquip() {
    return {BatteryEquipEntry{41094, "合金装备", {}, {}, {}, {}}, BatteryEquipEntry{41095, "街头霸王", {}, {}, {}, {}}};
}

core::Json* HallDataMgr::mysteryShopOffers() const {
    if (!mysteryShopItems) return nullptr;
    core::Json* items = mysteryShopItems.get();
    if (items->is_object()) {
        auto it = items->find("items");
        items = it == items->end() ? nullptr : &*it;
    }
    return items && items->is_array() && !items->empty() ? items : nullptr;
}

void HallDataMgr::clean() {
    resetLoginFields();
    cleanTree();
}

void HallDataMgr::cleanTree() {
    hallMainGame.clear();
    hallSubGame.clear();
    currentScene = 1;
}

void HallDataMgr::resetLoginFields() {
    quickGameId.reset();
    CustomScene.reset();
    lastRoom.clear();

    signInInfo = freshObject();
    tomorrowGiftInfo.reset();
    tomorrowGiftReceived = false;
    awards = freshArray();
    gameBoxRecordList = freshArray();
    lastRoundLog = core::Value();
    rankActiveList = freshObject();
    plazaMessageLog = freshArray();
    plazaMessage = freshArray();
    plazaSysMessage = freshArray();
    toastMsg.reset();
    mobilePhone.reset();
    inviteCodeInfo.reset();
    bindedInviteCode.reset();
    accountList.reset();
    reliefWealthInfo = freshObject();
    BankWealth = 0;
    lotteryId = core::Value();
    collectionLotteryId = core::Value();
    lotteryCount = 0;
    mysteryShopItems.reset();
    CustomReward = core::Value();
    RewardCount = 0;
    questRewardCount = 0;
    MailCount = 0;
    gameData.reset();
    originalWealth.reset();
    isNeedRealNameQuery.reset();
    verifyRealAuthName = false;
    isGetGameInfo = false;
    showVipFrozenTip = true;

    // What the next user of the process must not see of the previous one:
    // leave-messages written to him, his labels and his reward badge count.
    contactMsgForSelf = freshArray();
    myLabels = freshObject();
    QuestCount.reset();

    verifyContacts = freshArray();
    expVerifyContacts = freshArray();
    contactRepeatApply = freshArray();
    contactMessage = freshArray();
    contactMsgForOther = freshObject();
    recommendUsers = freshArray();
    recommendUsersLabel = freshArray();

    matchRoomDaemonList.clear();
    matchRoomDaemonMap.clear();
    matchRoomsSigned.clear();

    headEquip = freshHeadEquip();
    batteryEquip = freshBatteryEquip();
    win32WebLayers.clear();
}

void HallDataMgr::addMatchRoomDaemon(const core::RefPtr<runtime::RoomInfo>& room,
                                     const core::RefPtr<runtime::GameTreeNode>& treeNode) {
    if (!room || room->GetScoreType() != runtime::ScoreType::MATCH) return;
    if (matchRoomDaemonMap.count(room->GetId())) return;
    if (!_daemonFactory) {
        GC_WARN("HallDataMgr: no match-room watcher class bound, room {} not watched", room->GetId());
        return;
    }
    core::RefPtr<MatchRoomDaemonBase> daemon = _daemonFactory(room);
    if (!daemon) return;
    matchRoomDaemonList.push_back(daemon);
    matchRoomDaemonMap[room->GetId()] = daemon;
    if (treeNode) {
        daemon->setMatchName(treeNode->GetName());
        daemon->setSort(treeNode->GetSort());
    } else {
        daemon->setSort(-1);
    }
}

void HallDataMgr::loadMatchRoomSigned() {
    // Taken out first: a watcher that connects may report signed rooms again.
    std::vector<int64_t> signedRooms;
    signedRooms.swap(matchRoomsSigned);
    auto daemons = matchRoomDaemonList;
    for (int64_t roomId : signedRooms) {
        for (const auto& daemon : daemons) {
            if (daemon->roomId() != roomId) continue;
            daemon->setReConnect(true);
            daemon->setRestartApp(true);
            daemon->connect();
        }
    }
}

void HallDataMgr::checkMatchRoomTimerLayer() {
    auto daemons = matchRoomDaemonList;
    for (const auto& daemon : daemons)
        if (daemon->hasMatchTimer()) daemon->addMatchTimer();
}

}  // namespace hall
