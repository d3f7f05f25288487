/*
 * Checks what the config manager keeps in the per-user ini file, the tuning file and the stored
 * order list, and what it falls back to when they are missing or damaged. One table pairs user
 * keys with their index and member, and small helpers switch on the kind, so the same loops can
 * assign, write and verify texts, numbers and flags. Where a value must be shown to come from
 * disk, the harness restarts between the write and the load. The edition test at the end depends
 * only on the app type.
 */
#include "hall/uibehave_3/config/HallConfigMgr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <variant>

#include "hall/uibehave_3/config/HallConstants.h"
#include "support/hall/ConfigHarness.h"

namespace hall {
namespace {

using core::Json;
using test::ConfigHarness;

// One per-user key: its index, its field and the value a test writes.
struct UserKeyCase {
    // The kind has to agree with the alternative held in field, in the same order: Text is 0, Int
    // is 1 and Bool is 2. With a mismatch std::get throws.
    enum Kind { Text, Int, Bool } kind;
    int index;
    const char* key;
    std::variant<std::string HallConfigMgr::*, int64_t HallConfigMgr::*, bool HallConfigMgr::*> field;
};

namespace S = ConfigStringValues;
namespace U = ConfigUInt32Values;
namespace B = ConfigBoolValues;

// A new per-user key needs a row here to be covered by the default and round-trip tests. The index
// must come from the enum of its own kind, because each kind has its own write method.
const UserKeyCase kUserKeys[] = {
    {UserKeyCase::Int, U::CONFIG_UINT32_LAST_HALL_SCENE, "Hall.LastHallScene", &HallConfigMgr::_lastHallScene},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_TASK_CLICK_DATE, "Hall.LastTaskClickDate", &HallConfigMgr::_lastTaskClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE, "Hall.LastActiveClickDate", &HallConfigMgr::_lastActiveClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE, "Hall.LastMessageClickDate", &HallConfigMgr::_lastMessageClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_RECOMMEND_CLICK_DATE, "Hall.LastRecommendClickDate", &HallConfigMgr::_lastRecommendClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_LOTTERY_CLICK_DATE, "Hall.LastLotteryClickDate", &HallConfigMgr::_lastLotteryClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_LOGIN_DATE, "Hall.LastLoginDate", &HallConfigMgr::_lastLoginDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_ACTIVITY_DATE, "Hall.LastActivityDate", &HallConfigMgr::_lastActivityDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_TASK_DATE, "Hall.LastTaskDate", &HallConfigMgr::_lastTaskDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_LOTTERY_DATE, "Hall.LastLotteryDate", &HallConfigMgr::_lastLotteryDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LOTTERY_TIME, "Hall.LotteryTimeDate", &HallConfigMgr::_lotteryTime},
    {UserKeyCase::Int, U::CONFIG_UINT32_LOTTERY_COUNT, "Hall.LotteryTodayCount", &HallConfigMgr::_lotteryCount},
    {UserKeyCase::Text, S::CONFIG_STRING_FIRST_LOGIN_DATE, "Hall.FirstLoginDate", &HallConfigMgr::_firstLoginDate},
    {UserKeyCase::Text, S::CONFIG_STRING_GUEST_LOGIN_DATE, "Hall.GuestLoginDate", &HallConfigMgr::_guestLoginDate},
    {UserKeyCase::Int, U::CONFIG_UINT32_GUEST_LOGIN_COUNT, "Hall.GuestLoginCount", &HallConfigMgr::_guestLoginCount},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_POPUP_FINISH_DATE, "Hall.LastPopupFinishDate", &HallConfigMgr::_lastPopupFinishDate},
    {UserKeyCase::Int, U::CONFIG_UINT32_UNREADLETTER_COUNT, "Hall.UnreadLetterCount", &HallConfigMgr::_unreadLetterCount},
    {UserKeyCase::Int, U::CONFIG_UINT32_RED_PACKET_TASK_COUNT, "Hall.RedPacketTaskCount", &HallConfigMgr::_redPacketTaskCount},
    {UserKeyCase::Bool, B::CONFIG_BOOL_SHOW_METAlSLUG, "Hall.isShowMetalSlug", &HallConfigMgr::_isShowMetalSlug},
    {UserKeyCase::Bool, B::CONFIG_BOOL_SHOW_STREETFIGHTER, "Hall.isShowStreetFighter", &HallConfigMgr::_isShowStreetFighter},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_RANK_CLICK_DATE, "Hall.LastRankClickDate", &HallConfigMgr::_lastRankClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_FRIEND_CLICK_DATE, "Hall.LastFriendClickDate", &HallConfigMgr::_lastFriendClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_FORTUNE_CAT_CLICK_DATE, "Hall.LastFortuneCatClickDate", &HallConfigMgr::_lastFortuneCatClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_DISCOUNT_PACKAGE_CLICK_DATE, "Hall.LastDiscountPackageClickDate", &HallConfigMgr::_lastDiscountPackageClickDate},
    {UserKeyCase::Text, S::CONFIG_STRING_LAST_MOBILE_APP_CLICK_DATE, "Hall.LastMobileAppClickDate", &HallConfigMgr::_lastMobileAppClickDate},
    // Our own key: without it the addressee details were lost at restart.
    {UserKeyCase::Text, S::CONFIG_STRING_ADDRESSEE_DETAIL, "Hall.AddresseeDetail", &HallConfigMgr::_addresseeDetail},
};

bool holdsDefault(HallConfigMgr& m, const UserKeyCase& k) {
    switch (k.kind) {
        case UserKeyCase::Text: return m.*std::get<0>(k.field) == "";
        case UserKeyCase::Int: return m.*std::get<1>(k.field) == 0;
        // Flags default to true, unlike texts and numbers, so a missing key leaves the entry
        // shown.
        case UserKeyCase::Bool: return m.*std::get<2>(k.field) == true;
    }
    return false;
}

// A value unlike the default, distinct per key.
void assignNonDefault(HallConfigMgr& m, const UserKeyCase& k) {
    // The key name or index goes into the value, so a write that lands on a neighbour's key is
    // noticed. A flag has only one value besides its default, so flags cannot be told apart this
    // way.
    switch (k.kind) {
        case UserKeyCase::Text: m.*std::get<0>(k.field) = std::string("12/31/26 ") + k.key; break;
        case UserKeyCase::Int: m.*std::get<1>(k.field) = 7 + k.index; break;
        case UserKeyCase::Bool: m.*std::get<2>(k.field) = false; break;
    }
}

// Must build the same values as assignNonDefault; a change to one needs the same change in the
// other.
bool holdsNonDefault(HallConfigMgr& m, const UserKeyCase& k) {
    switch (k.kind) {
        case UserKeyCase::Text: return m.*std::get<0>(k.field) == std::string("12/31/26 ") + k.key;
        case UserKeyCase::Int: return m.*std::get<1>(k.field) == 7 + k.index;
        case UserKeyCase::Bool: return m.*std::get<2>(k.field) == false;
    }
    return false;
}

void write(HallConfigMgr& m, const UserKeyCase& k) {
    switch (k.kind) {
        case UserKeyCase::Text: m.writeStringUserConfig(k.index); break;
        case UserKeyCase::Int: m.writeIntUserConfig(k.index); break;
        case UserKeyCase::Bool: m.writeBoolUserConfig(k.index); break;
    }
}

// A damaged file must neither stop the load nor leave stale values behind, and it must not block
// later writes.
TEST(ConfigMgrUserFile, MissingOrDamagedFileGivesTheDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> content;
    };
    // The garbage text is given an explicit length because it starts with a zero byte, which would
    // otherwise end it at once. In the last case the keys exist but cannot be converted, and they
    // too must give the defaults.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"binary garbage", std::string("\x00\xff\xfe[Hall\x01=", 9)},
        {"cut in half", "[Hall]\nLastHallSc"},
        {"values of the wrong type", "[Hall]\nLastHallScene=abc\nisShowMetalSlug=maybe\n"},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        if (c.content) h.writeUserFile("config.ini", *c.content);
        // The members are filled with other values first. Otherwise a load that did nothing would
        // pass, since a new manager could already hold the defaults.
        for (const auto& k : kUserKeys) assignNonDefault(h.mgr(), k);
        h.mgr().loadUserConfigValue();
        for (const auto& k : kUserKeys) EXPECT_TRUE(holdsDefault(h.mgr(), k)) << c.name << ": " << k.key;
        // The app goes on: the next write works and reads back.
        h.mgr()._guestLoginCount = 2;
        // Writing over the damaged content must leave a file that the restarted manager can read.
        h.mgr().writeIntUserConfig(U::CONFIG_UINT32_GUEST_LOGIN_COUNT);
        h.restart();
        h.mgr().loadUserConfigValue();
        EXPECT_EQ(h.mgr()._guestLoginCount, 2) << c.name;
    }
}

// All keys are written before any is checked, so a write that wiped or overwrote an earlier key
// would show up at the end.
TEST(ConfigMgrUserFile, EachKeyWrittenByItsIndexIsReadBackAfterARestart) {
    ConfigHarness h;
    h.mgr().loadUserConfigValue();
    for (const auto& k : kUserKeys) {
        assignNonDefault(h.mgr(), k);
        write(h.mgr(), k);
    }
    h.restart();
    h.mgr().loadUserConfigValue();
    for (const auto& k : kUserKeys) EXPECT_TRUE(holdsNonDefault(h.mgr(), k)) << k.key;
    // The values could round-trip under any spelling, so the section and one key are also looked
    // for in the raw text.
    std::string text = h.readUserFile("config.ini");
    EXPECT_NE(text.find("[Hall]"), std::string::npos);
    EXPECT_NE(text.find("isShowMetalSlug"), std::string::npos);
}

// Assigning a member does not save it. The reload brings back the stored login date and resets the
// task date, which was never written.
TEST(ConfigMgrUserFile, AWriteSetsOnlyItsOwnKey) {
    ConfigHarness h;
    h.mgr().loadUserConfigValue();
    h.mgr()._lastLoginDate = "12/30/26";
    h.mgr()._lastTaskDate = "12/30/26";  // assigned, never written
    h.mgr().writeStringUserConfig(S::CONFIG_STRING_LAST_LOGIN_DATE);
    h.mgr().loadUserConfigValue();
    EXPECT_EQ(h.mgr()._lastLoginDate, "12/30/26");
    EXPECT_EQ(h.mgr()._lastTaskDate, "");  // back to the stored value
}

// Called without an index, the text write stores the lottery time. An index that has no per-user
// key must leave the file's content as it was.
TEST(ConfigMgrUserFile, IndexesOutsideTheTableWriteNothingButStillSave) {
    ConfigHarness h;
    h.mgr().loadUserConfigValue();
    h.mgr()._lotteryTime = "20261231";
    h.mgr().writeStringUserConfig();  // the daily lottery passes no index
    EXPECT_NE(h.readUserFile("config.ini").find("LotteryTimeDate=20261231"), std::string::npos);

    // Both members now differ from the file, so a write that fell through to either of them would
    // change the text compared below.
    h.mgr()._lotteryTime = "20270101";
    h.mgr()._lastLoginDate = "01/01/27";
    std::string before = h.readUserFile("config.ini");
    // These are real indexes without a key in the user file, followed by a number that is far
    // outside; each of the three write methods is tried.
    h.mgr().writeStringUserConfig(S::CONFIG_STRING_SPM);
    h.mgr().writeStringUserConfig(99);
    h.mgr().writeIntUserConfig(U::CONFIG_UINT32_UI_BEHAVE);
    h.mgr().writeBoolUserConfig(B::CONFIG_BOOL_SHOW_SHOP);
    EXPECT_EQ(h.readUserFile("config.ini"), before);
}

// The manager has not read the file yet when it writes. The write must therefore merge with what
// is on disk, or the login date stored there would be lost.
TEST(ConfigMgrUserFile, AWriteBeforeAnyLoadKeepsTheOtherKeys) {
    ConfigHarness h;
    h.writeUserFile("config.ini", "[Hall]\nLastLoginDate=12/01/26\n");
    h.mgr()._guestLoginCount = 1;
    h.mgr().writeIntUserConfig(U::CONFIG_UINT32_GUEST_LOGIN_COUNT);
    h.mgr().loadUserConfigValue();
    EXPECT_EQ(h.mgr()._lastLoginDate, "12/01/26");
    EXPECT_EQ(h.mgr()._guestLoginCount, 1);
}

// The second user must start from the defaults, not from the first user's date still in memory,
// and that user's write must not reach the first user's file.
TEST(ConfigMgrUserFile, EachLoginReadsItsOwnUsersFile) {
    ConfigHarness h;
    h.mgr().loadUserConfigValue();
    h.mgr()._firstLoginDate = "12/01/26";
    h.mgr().writeStringUserConfig(S::CONFIG_STRING_FIRST_LOGIN_DATE);
    h.switchUser("10002");
    h.mgr().loadUserConfigValue();
    EXPECT_EQ(h.mgr()._firstLoginDate, "");
    h.mgr()._firstLoginDate = "12/02/26";
    h.mgr().writeStringUserConfig(S::CONFIG_STRING_FIRST_LOGIN_DATE);
    // Back to the user the harness started with, whose own date must be read again.
    h.switchUser("10001");
    h.mgr().loadUserConfigValue();
    EXPECT_EQ(h.mgr()._firstLoginDate, "12/01/26");
}

// A second load does not overwrite a value already set, so 45 stays although the file now says 5.
// An empty text counts as not set and is taken from the new file.
TEST(ConfigMgrTuning, FirstValuesStayAndEmptyTextsAreReadAgain) {
    ConfigHarness h;
    h.writeResource("config/config.ini",
                    "[Public]\nPlazaSysMsgDiffTime=45\nQQGroupNum=\nWechatPublicNum=vexo_official\nContactMaxCount=80\n");
    h.mgr().loadConfig();
    EXPECT_EQ(h.mgr()._plazaSysMsgDiffTime, 45);
    EXPECT_EQ(h.mgr()._contactMaxCount, 80);
    // These keys are absent from the file, so each gets its own default while the keys that are
    // present keep theirs.
    EXPECT_EQ(h.mgr()._contactMaxApplyCount, 100);
    EXPECT_EQ(h.mgr()._contactMaxShowMsgCount, 50);
    EXPECT_EQ(h.mgr()._loginDaytoStoreRating, 3);
    EXPECT_EQ(h.mgr()._QQGroupNum, "");

    h.writeResource("config/config.ini",
                    "[Public]\nPlazaSysMsgDiffTime=5\nQQGroupNum=123456\nWechatPublicNum=other\n");
    h.mgr().loadConfig();
    EXPECT_EQ(h.mgr()._plazaSysMsgDiffTime, 45);
    EXPECT_EQ(h.mgr()._wechatPublicNum, "vexo_official");
    EXPECT_EQ(h.mgr()._QQGroupNum, "123456");
}

// Without a file the numbers get usable defaults and not zero, and texts stay empty.
TEST(ConfigMgrTuning, MissingFileGivesTheDefaults) {
    ConfigHarness h;
    h.mgr().loadConfig();
    EXPECT_EQ(h.mgr()._plazaSysMsgDiffTime, 30);
    EXPECT_EQ(h.mgr()._loginDaytoStoreRating, 3);
    EXPECT_EQ(h.mgr()._contactMaxCount, 100);
    EXPECT_EQ(h.mgr()._androidQQGroupKey, "");
}

// By default an order is appended to the stored list; passing true replaces the whole list with
// the given value.
TEST(ConfigMgrOrders, AppendReplaceAndUnreadableStore) {
    ConfigHarness h;
    EXPECT_EQ(h.mgr().loadPayOrderInfoJson(), Json::array());
    h.mgr().writePayOrderInfo(Json{{"OrderId", "A"}});
    EXPECT_EQ(h.mgr().loadPayOrderInfoJson(), (Json::array({{{"OrderId", "A"}}})));
    // The explicit false behaves like the default. After the restart both orders must be there,
    // with the older one first.
    h.mgr().writePayOrderInfo(Json{{"OrderId", "B"}}, false);
    h.restart();
    Json list = h.mgr().loadPayOrderInfoJson();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["OrderId"], "B");

    // Storing an empty array with replacement is how the list is cleared.
    h.mgr().writePayOrderInfo(Json::array(), true);
    EXPECT_EQ(h.mgr().loadPayOrderInfoJson(), Json::array());

    // Broken JSON, an object, a number and an empty value all read as an empty list, so callers
    // can count on an array.
    for (const char* stored : {"OrderInfo={not json", "OrderInfo={}", "OrderInfo=42", "OrderInfo="}) {
        h.writeUserFile("orderJson.ini", std::string("[Hall]\n") + stored + "\n");
        EXPECT_EQ(h.mgr().loadPayOrderInfoJson(), Json::array()) << stored;
    }
    // The store still holds the last unusable value at this point. The append must start a new
    // list from it, which gives exactly one order.
    h.mgr().writePayOrderInfo(Json{{"OrderId", "C"}});
    EXPECT_EQ(h.mgr().loadPayOrderInfoJson().size(), 1u);
}

// At most one edition test holds for any type. A missing type and an unknown one such as 9 both
// count as none of the three.
TEST(ConfigMgrEdition, TestsFollowTheAppType) {
    struct Case {
        std::optional<int> appType;
        bool tarnel, lumbra, zeph;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false},
        {HallConstants::APP_CLIENT_NORMAL, false, false, false},
        {HallConstants::APP_CLIENT_TARNEL, true, false, false},
        {HallConstants::APP_CLIENT_LUMBRA, false, true, false},
        {HallConstants::APP_CLIENT_ZEPH, false, false, true},
        {9, false, false, false},
    };
    // One harness serves all the cases, so the app type has to be read at each call; a value
    // cached at the first would fail the later rows.
    ConfigHarness h;
    for (const auto& c : cases) {
        h.native().appType = c.appType;
        EXPECT_EQ(h.mgr().isTarnelClient(), c.tarnel) << c.appType.value_or(-1);
        EXPECT_EQ(h.mgr().isLumbraClient(), c.lumbra) << c.appType.value_or(-1);
        EXPECT_EQ(h.mgr().isZephClient(), c.zeph) << c.appType.value_or(-1);
    }
}

}  // namespace
}  // namespace hall
