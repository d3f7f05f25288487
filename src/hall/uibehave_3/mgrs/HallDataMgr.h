#pragma once
// The one in-memory store of the current login that every hall and fishing
// screen shares: web results several screens show, the position in the game
// trees, the last room, the match-room watchers, messages, contacts, wealth
// figures and equipment lists. Screens read and assign the fields directly.
// Nothing of it is written to disk.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemonBase.h"
#include "runtime/GameTreeNode.h"
#include "runtime/RoomInfo.h"

namespace hall {

using JsonPtr = std::shared_ptr<core::Json>;
using TreeNodeList = std::vector<core::RefPtr<runtime::GameTreeNode>>;

// The room to come back to. The hall's room list keeps the game id and node;
// the fishing lobby also keeps whether a room layer was shown and whether the
// entry was a fast start. Empty when none of them is set.
struct LastRoom {
    std::optional<int64_t> gameId;
    core::RefPtr<runtime::GameTreeNode> gameTree;
    std::optional<bool> isRoom;
    std::optional<bool> isFastStart;

    bool empty() const { return !gameId && !gameTree && !isRoom && !isFastStart; }
    void clear() { *this = LastRoom{}; }
};

// A head frame; the expiry checks add the two marks.
struct HeadEquipEntry {
    int64_t id = 0;
    std::optional<bool> unEquip;
    std::optional<int64_t> imageId;
};

// A cannon skin with its display name; the expiry checks add the rest.
struct BatteryEquipEntry {
    int64_t id = 0;
    std::string displayName;
    std::optional<int64_t> itemId;
    std::optional<std::string> name;
    std::optional<bool> unEquip;
    std::optional<bool> isExpire;
};

// Records and lists of web data are shared JSON: a screen that keeps one and a
// screen that edits it see the same object. The lists and records are never
// null; a field whose start value is "nothing" is null until it is set.
class HallDataMgr {
public:
    HallDataMgr();

    // Resets the fields of the current login, then the tree listing. The
    // navigation fields and the process-wide ones survive.
    void clean();
    void cleanTree();

    // A watcher for a match room not yet known; nothing for other rooms.
    void addMatchRoomDaemon(const core::RefPtr<runtime::RoomInfo>& room,
                            const core::RefPtr<runtime::GameTreeNode>& treeNode = nullptr);
    void loadMatchRoomSigned();
    void checkMatchRoomTimerLayer();

    // The match-room watcher class gives its factory here when it is bound.
    void setMatchRoomDaemonFactory(MatchRoomDaemonFactory factory) { _daemonFactory = std::move(factory); }

    static std::vector<HeadEquipEntry> freshHeadEquip();
    static std::vector<BatteryEquipEntry> freshBatteryEquip();

    // Navigation and scenes.
    TreeNodeList hallMainGame;
    TreeNodeList hallSubGame;
    int currentScene = 1;
    TreeNodeList previousTreeNode;
    std::optional<TreeNodeList> lastMainTreeNode;
    std::optional<TreeNodeList> lastSubTreeNode;
    std::optional<int64_t> quickGameId;
    bool isBackToMain = false;
    std::optional<std::string> CustomScene;  // a scene's registry name
    bool autoEnterGameBox = false;
    LastRoom lastRoom;
    std::optional<std::string> runningScene;
    std::optional<bool> isKickByNerit;
    std::optional<bool> noShowPopout;
    JsonPtr updateJson;  // null: nothing

    // Server data of the current login.
    JsonPtr signInInfo;
    JsonPtr tomorrowGiftInfo;  // null: nothing
    std::optional<bool> tomorrowGiftReceived;
    JsonPtr awards;
    JsonPtr gameBoxRecordList;
    core::Value lastRoundLog;
    JsonPtr rankActiveList;
    JsonPtr plazaMessageLog;
    JsonPtr plazaMessage;
    JsonPtr plazaSysMessage;
    std::optional<std::string> toastMsg;
    std::optional<std::string> mobilePhone;
    JsonPtr inviteCodeInfo;  // null: nothing
    std::optional<bool> bindedInviteCode;
    JsonPtr accountList;  // null: nothing
    JsonPtr reliefWealthInfo;
    int64_t BankWealth = 0;
    core::Value lotteryId;
    core::Value collectionLotteryId;
    int64_t lotteryCount = 0;
    // The last successful mall list: its offers under "items", beside its
    // day, updateHour and expireTime. Null: nothing yet.
    JsonPtr mysteryShopItems;
    // The offers of that list; null when it holds none (no list, or an empty one).
    core::Json* mysteryShopOffers() const;
    core::Value CustomReward;
    int64_t RewardCount = 0;
    int64_t questRewardCount = 0;
    std::optional<int64_t> QuestCount;
    int64_t MailCount = 0;
    JsonPtr gameData;  // null: nothing
    std::optional<int64_t> originalWealth;
    core::Value shareTeskId;
    std::optional<int64_t> TotalPageIndex;
    std::optional<int64_t> CurPageIndex;
    std::optional<int64_t> BefPageIndex;
    core::Value PrizeId;
    core::Value PrizeTempId;
    JsonPtr PrizeDetail;  // null: nothing
    JsonPtr myLabels;
    std::optional<bool> replaceOrder;
    std::optional<bool> isNeedRealNameQuery;
    std::optional<bool> isRealNameWaiting;
    bool verifyRealAuthName = false;
    std::optional<bool> isNeedRealAuthName;
    bool isGetGameInfo = false;
    bool showVipFrozenTip = true;
    // The quit dialog while it exists; held weakly so that a closed dialog no
    // longer blocks the next one.
    core::WeakRef<core::Ref> closeLayer;

    // Contacts.
    JsonPtr verifyContacts;
    JsonPtr expVerifyContacts;
    JsonPtr contactRepeatApply;
    JsonPtr contactMessage;
    JsonPtr contactMsgForOther;  // friend id (as text) to the messages left for that friend
    JsonPtr contactMsgForSelf;
    JsonPtr recommendUsers;
    JsonPtr recommendUsersLabel;

    // Matches.
    std::vector<core::RefPtr<MatchRoomDaemonBase>> matchRoomDaemonList;
    std::map<int64_t, core::RefPtr<MatchRoomDaemonBase>> matchRoomDaemonMap;
    std::vector<int64_t> matchRoomsSigned;

    // Equipment.
    std::vector<HeadEquipEntry> headEquip;
    std::vector<BatteryEquipEntry> batteryEquip;

    // The web layers now open on the desktop; held weakly, a closed one is skipped.
    std::vector<core::WeakRef<core::Ref>> win32WebLayers;

private:
    void resetLoginFields();

    MatchRoomDaemonFactory _daemonFactory;
};

// Bound by the hall start-up for the life of the process.
extern HallDataMgr* theHallDataMgr;

}  // namespace hall
