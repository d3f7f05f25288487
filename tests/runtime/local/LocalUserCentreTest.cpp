// The local user centre and prizes: the nickname's result codes and the
// rename card, mobile binding with the deployment's code, equipment and
// expiries kept across a restart, and a prize exchanged and paid out once.
#include "runtime/local/LocalUserCentre.h"

#include "core/JsonUtil.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/local/LocalPrizes.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalUserCentre;

// Adds the userCentre and prizes sections to testSettings(). That JSON has no "features", so the
// first s["features"] access creates the object. Item 27 is a starter without an expiry and item
// 2207 one with 30 days, so a single login covers both kinds.
core::Json centreSettings() {
    core::Json s = testSettings();
    s["features"]["userCentre"] = core::Json::parse(R"({
      "items": [{"itemId": 27, "type": 2, "onBag": true, "name": "改名卡"},
                {"itemId": 2207, "type": 6, "countType": 1, "equipSlotId": 41002, "name": "黄金头像框"}],
      "starterItems": [{"itemId": 27, "count": 1}, {"itemId": 2207, "count": 1, "days": 30}]})");
    // The tests rely on the order here: the first prize is the one that needs a bound phone, the
    // second the one whose Wealth of 10000 is paid out.
    s["features"]["prizes"] = core::Json::parse(R"({"starter": [
      {"PrizeTemplateId": 1, "PrizeName": "10元话费", "PrizeNum": 1, "PrizeType": 5, "PrizeDetail": "话费"},
      {"PrizeTemplateId": 2, "PrizeName": "红包", "PrizeNum": 1, "PrizeType": 7, "Wealth": 10000}]})");
    return s;
}

bool ok(const core::Json& reply) { return core::jsonTruthy(core::member(reply, "IsSuccess")); }

class LocalUserCentreTest : public LocalFixture {
protected:
    // Every call builds a separate store over the file that a deployment on dir uses. A test that
    // works on one store keeps the returned pointer. The defaults are empty ones, not the
    // newAccount values of testSettings().
    std::shared_ptr<runtime::local::LocalAccounts> accounts() {
        return std::make_shared<runtime::local::LocalAccounts>(runtime::local::LocalDeployment::accountFile(dir.string()),
                                                               runtime::local::AccountDefaults{});
    }
};

TEST_F(LocalUserCentreTest, TheStarterItemsComeOnceAndEquipmentAndExpiriesOutliveARestart) {
    int64_t user = 0;
    {
        // The inner scope ends this client, with its runtime and deployment, before the account
        // file is edited through another store and opened again.
        Client c(dir, centreSettings());
        c.loginPlayer1();
        user = c.rt->myself().GetId();
        auto* frame = c.rt->myself().GetItemByID(2207);
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->timeExpired, 0) << "a timed starter item runs from the first login";
        ASSERT_NE(c.rt->objectMgr().FindItemPrototype(2207), nullptr);
        EXPECT_EQ(c.rt->objectMgr().FindItemPrototype(2207)->equipSlotId, 41002);
        c.rt->plaza().SendEquipSlotEquip(41002, 2207);
        c.deliverAll();
        EXPECT_TRUE(c.rt->appDelegate().isItemEquiped(2207, 41002));
    }
    // The skin the fish table keeps as worn is the fishing cannon slot's at the next login.
    accounts()->update(user, [](runtime::local::LocalAccount& a) {
        // Written straight into the account, with no equip request for 41651, so the later check
        // on slot 41601 can pass only if login fills that slot from this record.
        a.features["skins"] = {{"equipped", 41651}};
        return true;
    });
    // This constructor makes a new, empty credential store, so what carries over from the first
    // client is what the account file holds.
    Client again(dir, centreSettings());
    again.loginPlayer1();
    EXPECT_EQ(again.rt->myself().GetId(), user);
    EXPECT_TRUE(again.rt->appDelegate().isItemEquiped(2207, 41002));
    EXPECT_TRUE(again.rt->appDelegate().isItemEquiped(41651, 41601));
    // The settings offer the starter items again at this start; a second grant would make the
    // count 2.
    EXPECT_EQ(again.rt->myself().GetItemByID(27)->count, 1) << "not given twice";
}

TEST_F(LocalUserCentreTest, ANicknameChangeAnswersItsCodeAndTakesACardAfterTheFreeFirstOne) {
    Client c(dir, centreSettings());
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    // The centre works on the deployment's own store, so the plaza's accounts and the centre see
    // the same names and items.
    auto store = c.deployment->accounts();
    // A second account, needed so that one valid nickname already belongs to somebody else.
    const int64_t other = store->registerGuest("serial-x").created->userId;
    const std::string taken = store->find(other)->nickname;
    LocalUserCentre centre(store, core::member(centreSettings()["features"], "userCentre"), "246810");
    // The rows run in order on one account and build on each other, so they can't be reordered.
    // The four refusals come first and must cost nothing: "Fisher" is still free after them, and
    // the card is still there for the change that follows.
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {"", LocalUserCentre::kNickInvalid},
        {"深海 猎手", LocalUserCentre::kNickInvalid},
        {"深海猎手快乐鱼儿", LocalUserCentre::kNickTooLong},
        {taken, LocalUserCentre::kNickExist},
        {"Fisher", LocalUserCentre::kNickOk},  // the first change is free
        {"深海猎手", LocalUserCentre::kNickOk},  // takes the one card
        {"海底小明", LocalUserCentre::kNickNoItem},
    };
    for (const auto& k : cases) EXPECT_EQ(centre.modifyNickname(*c.rt, user, k.name), k.code) << k.name;
    // The last name was refused, so the one before it must still stand, both in the store and in
    // the running client's copy.
    EXPECT_EQ(store->find(user)->nickname, "深海猎手");
    EXPECT_EQ(c.rt->myself().GetNickname(), "深海猎手");
    // at() needs the entry to exist: a used-up card stays in the items with a count of 0.
    EXPECT_EQ(store->find(user)->items.at(27), 0);
}

// The daily cannon trial: once a calendar day, each claim a day more of the
// timed cannon (from now, or on from the time still left).
TEST_F(LocalUserCentreTest, TheDailyGunIsTakenOnceADayAndAddsADayOfTheCannon) {
    Client c(dir);
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    auto store = c.deployment->accounts();
    // Built by hand because this client's settings have no userCentre section. The methods take
    // the time as an argument, so the test can move through days without waiting.
    LocalUserCentre centre(store, core::Json::parse(R"({"items": [{"itemId": 41094, "type": 4, "countType": 1,
        "name": "合金装备"}], "dailyGun": {"itemId": 41094, "days": 1}})"), "246810");
    const int64_t noon = 1800000000;  // a day's middle on this machine is far from both midnights
    EXPECT_EQ(centre.dailyGun(user, noon)["Claimed"], false);
    EXPECT_EQ(centre.dailyGun(user, noon)["ItemName"], "合金装备");
    // expiry is the value expected in the account after the step, for a refused claim too, which
    // must leave it unchanged.
    struct Step { int64_t at; bool ok; int64_t expiry; };
    // The third claim comes at the very second the first day runs out, so counting from now and
    // adding to the old expiry both give noon + 172800. The longer trial set further down tells
    // the two rules apart.
    const Step steps[] = {
        {noon, true, noon + 86400},
        {noon + 60, false, noon + 86400},               // the same day again
        {noon + 86400, true, noon + 2 * 86400},         // the next day: from now
    };
    for (const Step& k : steps) {
        const core::Json reply = centre.claimDailyGun(user, k.at);
        EXPECT_EQ(reply["IsSuccess"], k.ok) << k.at << reply.dump();
        const auto a = store->find(user);
        EXPECT_EQ(core::jsonInt(a->features["userCentre"]["expiry"]["41094"]), k.expiry) << k.at;
        // Another claim lengthens the expiry and adds no second cannon, so the count stays 1.
        EXPECT_EQ(a->items.at(41094), 1);
    }
    EXPECT_EQ(centre.dailyGun(user, noon + 86400)["Claimed"], true);
    // Time still left (a longer trial held): the day is added on from it.
    store->update(user, [&](runtime::local::LocalAccount& a) {
        // With the expiry at noon + 5 days and a claim at noon + 2 days, adding to the time left
        // gives noon + 6 days; counting from the claim would give noon + 3.
        a.features["userCentre"]["expiry"]["41094"] = noon + 5 * 86400;
        return true;
    });
    EXPECT_EQ(centre.claimDailyGun(user, noon + 2 * 86400)["IsSuccess"], true);
    EXPECT_EQ(core::jsonInt(store->find(user)->features["userCentre"]["expiry"]["41094"]), noon + 6 * 86400);
    // A null configuration has no dailyGun entry, and the claim must then answer with a refusal.
    LocalUserCentre none(store, core::Json(), "246810");
    EXPECT_EQ(none.claimDailyGun(user, noon)["IsSuccess"], false) << "nothing offered";
}

TEST_F(LocalUserCentreTest, APasswordChangeNeedsTheOldPasswordAndTheNewOneLogsIn) {
    // player9 is not in the settings, so it has to be in the account file before the client below
    // opens that file. From then on the test uses the deployment's store, where the change is
    // made.
    auto store = accounts();
    ASSERT_TRUE(store->addNamedAccount("player9", runtime::MD5String("old-pass"), "九号"));
    const int64_t user = store->loginWithPassword("player9", runtime::MD5String("old-pass"))->userId;
    Client c(dir, centreSettings());
    LocalUserCentre centre(c.deployment->accounts(), core::Json(), "246810");
    // modifyPassword takes both passwords as plain text, while the store's login takes their MD5.
    // The failed attempt must leave the old password valid for the next line.
    EXPECT_EQ(centre.modifyPassword(*c.rt, user, "wrong", "new_pass"), LocalUserCentre::kPwdIncorrect);
    EXPECT_EQ(centre.modifyPassword(*c.rt, user, "old-pass", "new_pass"), LocalUserCentre::kPwdOk);
    EXPECT_TRUE(c.deployment->accounts()->loginWithPassword("player9", runtime::MD5String("new_pass")));
    EXPECT_FALSE(c.deployment->accounts()->loginWithPassword("player9", runtime::MD5String("old-pass")));
}

TEST_F(LocalUserCentreTest, BindingAndUpgradingTakeOnlyTheDeploymentsSmsCode) {
    runtime::local::AccountDefaults defaults;
    defaults.bankPassword = "888888";
    auto store = std::make_shared<runtime::local::LocalAccounts>(
        runtime::local::LocalDeployment::accountFile(dir.string()), defaults);
    const int64_t guest = store->registerGuest("serial-1").created->userId;
    // The two gift kinds land in different places: ItemType 0 is added to wealth, ItemType 2 to
    // the items under its itemId.
    LocalUserCentre centre(store, core::Json::parse(R"({"upgradeGifts": [{"ItemType": 0, "ItemCount": 5000},
        {"ItemType": 2, "itemId": 41030, "ItemCount": 50}]})"), "246810");
    ASSERT_TRUE(store->checkBankPassword(guest, "888888")) << "a new account's bank password";
    EXPECT_FALSE(ok(centre.bindMobile(guest, "000000", "13800138000")));
    // The code is right here, but the number has ten digits instead of eleven, so the number alone
    // causes the refusal.
    EXPECT_FALSE(ok(centre.bindMobile(guest, "246810", "1380013800")));
    EXPECT_TRUE(store->find(guest)->phone.empty());
    // The code comes last here but second in bindMobile. Both are strings, so swapped arguments
    // would still compile.
    EXPECT_FALSE(ok(centre.guestNormal(guest, "13900139000", runtime::MD5String("abc123"), "111111")));
    EXPECT_EQ(store->find(guest)->userType, runtime::UT_GUEST);
    const core::Json upgraded = centre.guestNormal(guest, "13900139000", runtime::MD5String("abc123"), "246810");
    ASSERT_TRUE(ok(upgraded));
    EXPECT_EQ(core::member(upgraded, "GiftPkgItems").size(), 2u);
    const auto account = store->find(guest);
    EXPECT_EQ(account->userType, runtime::UT_NORMAL);
    EXPECT_EQ(account->phone, "13900139000");
    // The guest starts with no wealth under these defaults, so the 5000 is the gift alone.
    EXPECT_EQ(account->wealth, 5000);
    EXPECT_EQ(account->items.at(41030), 50);
    // The bank opens with the deployment's default, the password the client records after an upgrade.
    EXPECT_TRUE(store->checkBankPassword(guest, "888888"));
    // After the upgrade the phone number serves as the login name.
    EXPECT_TRUE(store->loginWithPassword("13900139000", runtime::MD5String("abc123")));
    EXPECT_FALSE(ok(centre.guestNormal(guest, "13900139000", runtime::MD5String("abc123"), "246810"))) << "no longer a guest";
    // The account already has a phone from the upgrade; binding replaces it, as the next lines
    // check.
    EXPECT_TRUE(ok(centre.bindMobile(guest, "246810", "13800138000")));
    const core::Json bound = centre.boundMobile(guest);
    EXPECT_EQ(core::jsonText(core::member(bound, "MobileNum")), "13800138000");
}

TEST_F(LocalUserCentreTest, TheGuestSerialAloneGetsTheGuestsGeneratedAccountWhichLogsIn) {
    auto store = accounts();
    const int64_t guest = store->registerGuest("serial-1").created->userId;
    LocalUserCentre centre(store, core::Json(), "246810");
    EXPECT_FALSE(ok(centre.guestAccount("")));
    EXPECT_FALSE(ok(centre.guestAccount("serial-2")));
    const core::Json first = centre.guestAccount("serial-1");
    ASSERT_TRUE(ok(first));
    // The whole replies are compared, so asking again must not produce a new password, which would
    // shut out a client that noted the first one.
    EXPECT_EQ(centre.guestAccount("serial-1"), first) << "asked again, the same name and password";
    const std::string name = core::jsonText(first["UserName"]), password = core::jsonText(first["PassWord"]);
    EXPECT_FALSE(password.empty());
    // The reply carries the password in plain text and the login takes its MD5, so the test hashes
    // it first.
    auto login = store->loginWithPassword(name, runtime::MD5String(password));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userId, guest);
    EXPECT_EQ(store->find(guest)->features.dump().find(password), std::string::npos) << "the password is never kept";
}

TEST_F(LocalUserCentreTest, APrizeIsExchangedOnceAndARedPacketPaysOutOnce) {
    auto store = accounts();
    const int64_t user = store->registerGuest("serial-1").created->userId;
    runtime::local::LocalPrizes prizes(store, core::member(centreSettings()["features"], "prizes"));
    const core::Json list = prizes.list(user, 1, 20);
    ASSERT_EQ(core::jsonInt(core::member(list, "TotalNum")), 2);
    // The later calls take the PrizeId from the list, not the PrizeTemplateId of the settings.
    // Items are expected in the order of the starter list.
    const int64_t credit = core::jsonInt(list["Items"][0]["PrizeId"]);
    const int64_t packet = core::jsonInt(list["Items"][1]["PrizeId"]);
    const core::Json detail = prizes.detail(user, credit);
    EXPECT_EQ(core::jsonText(core::member(detail, "PrizeDetail")), "话费");
    EXPECT_FALSE(ok(prizes.exchange(user, credit))) << "phone credit needs a bound phone";
    EXPECT_FALSE(ok(prizes.payEnvelope(user, packet))) << "nothing to pay before the exchange";
    ASSERT_TRUE(ok(prizes.exchange(user, packet)));
    EXPECT_FALSE(ok(prizes.exchange(user, packet))) << "the only one is gone";
    // Read after the exchange, so the difference checked below is the payout's alone.
    const int64_t before = store->find(user)->wealth;
    ASSERT_TRUE(ok(prizes.payEnvelope(user, packet)));
    EXPECT_EQ(store->find(user)->wealth, before + 10000);
    EXPECT_FALSE(ok(prizes.payEnvelope(user, packet)));
    const core::Json page = prizes.list(user, 1, 20);
    // The paid packet has left the list; the phone credit remains because its exchange was
    // refused.
    EXPECT_EQ(core::jsonInt(core::member(page, "TotalNum")), 1);
}

}  // namespace
}  // namespace localtest
