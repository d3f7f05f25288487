// The local mailbox and horns: the seed mailbox each user starts with, what
// reading, collecting and deleting do to the account, and a broadcast paid
// with a horn.
#include <httplib.h>

#include "core/JsonUtil.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalHorn.h"
#include "runtime/local/LocalMail.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalHorn;
using runtime::local::LocalMailbox;

// A fixed present, so that the times worked out from the seed's hours can be compared exactly.
constexpr int64_t kNow = 1'800'000'000;

// Eight entries, of which the first five are well formed and the last three are not: an attachment
// kind that is not accepted, an empty title, and a plain string. The first mail splits its wealth
// into 3000 and 2000 around the horns, so a correct payment has to add up both rows.
core::Json seed() {
    return core::Json::parse(R"({"mailbox": [
      {"title": "wealth and horns", "sentHoursAgo": 1, "expiresInHours": 48, "read": false,
       "attachment": {"package": [{"kind": 0, "count": 3000}, {"kind": 2, "itemId": 2, "name": "喇叭", "count": 2},
                                  {"kind": 0, "count": 2000}]}},
      {"title": "one item", "sentHoursAgo": 2, "expiresInHours": 48, "read": true, "attachment": {"item": {"id": 7, "count": 1}}},
      {"title": "diamonds", "sentHoursAgo": 3, "expiresInHours": 48, "attachment": {"package": [{"kind": 11, "count": 5}]}},
      {"title": "plain", "sentHoursAgo": 4, "expiresInHours": 48, "read": true},
      {"title": "expired", "sentHoursAgo": 9, "expiresInHours": -1, "attachment": {"item": {"id": 7, "count": 9}}},
      {"title": "bad kind", "sentHoursAgo": 1, "expiresInHours": 1, "attachment": {"package": [{"kind": 5, "count": 1}]}},
      {"title": "", "sentHoursAgo": 1, "expiresInHours": 1},
      "not a mail"]})");
}

// Holds a mailbox on top of the accounts fixture. The tests look mails up by title, which works
// because no title occurs twice in a seed.
class LocalMailTest : public LocalAccountsFixture {
protected:
    std::unique_ptr<LocalMailbox> box;
    // A second call in the same test stands for a restart: accounts and mailbox are built anew, so
    // what is still known afterwards was kept with the account.
    void open() {
        openAccounts();
        box = std::make_unique<LocalMailbox>(accounts, seed(), [] { return kNow; });
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& m : box->list(user)) out.push_back(m["Title"]);
        return out;
    }
    // Searches the default list only, so friend mail is not found here. A title that is not listed
    // gives null.
    core::Json mail(const std::string& title) {
        for (const auto& m : box->list(user))
            if (m["Title"] == title) return m;
        return nullptr;
    }
    static bool ok(const core::Json& reply) { return core::jsonTruthy(core::member(reply, "IsSuccess")); }
};

TEST_F(LocalMailTest, FriendMailIsListedCollectedAndDeletedOnItsOwn) {
    openAccounts();
    // A seed of its own instead of open(): one mail of type 2 and one without a type, which counts
    // as system mail. Each carries an item, so each would be something to collect.
    box = std::make_unique<LocalMailbox>(accounts, core::Json::parse(R"({"mailbox": [
      {"title": "gift", "sentHoursAgo": 1, "expiresInHours": 48, "mailType": 2, "attachment": {"item": {"id": 2, "count": 1}}},
      {"title": "system", "sentHoursAgo": 2, "expiresInHours": 48, "attachment": {"item": {"id": 7, "count": 1}}}]})"),
                                         [] { return kNow; });
    // The list without a second argument leaves friend mail out.
    EXPECT_EQ(titles(), std::vector<std::string>{"system"});
    const core::Json friendMail = box->list(user, LocalMailbox::kFriendMail);
    ASSERT_EQ(friendMail.size(), 1u);
    EXPECT_EQ(friendMail[0]["Title"], "gift");
    ASSERT_TRUE(ok(box->collectAll(user)));
    box->deleteAll(user);
    EXPECT_EQ(accounts->find(user)->items.count(2), 0u) << "collect-all left the friend mail";
    EXPECT_EQ(box->list(user, LocalMailbox::kFriendMail).size(), 1u) << "delete-all left the friend mail";
}

TEST_F(LocalMailTest, EachUserStartsWithTheSeedMailboxInTheClientsFormNewestFirst) {
    open();
    EXPECT_EQ(titles(), (std::vector<std::string>{"wealth and horns", "one item", "diamonds", "plain", "expired"}))
        << "entries not in the format are left out";
    const core::Json first = mail("wealth and horns");
    // Hours become seconds around the fixed present: sent one hour ago is kNow - 3600, and 48
    // hours left is kNow + 172800.
    EXPECT_EQ(first["CreateTime"], kNow - 3600);
    EXPECT_EQ(first["ExpireTime"], kNow + 48 * 3600);
    EXPECT_EQ(first["Readed"], false);
    EXPECT_EQ(first["Attachment"]["Type"], 2);
    EXPECT_EQ(first["Attachment"]["Acquired"], false);
    // Index 1 is the horn row, since the package keeps the order of the seed; its itemId 2 arrives
    // as GiveItemParam1.
    EXPECT_EQ(first["Attachment"]["Package"]["Items"][1]["GiveItemParam1"], 2);
    EXPECT_EQ(mail("one item")["Attachment"]["Item"], (core::Json{{"Id", 7}, {"Count", 1}}));
    EXPECT_FALSE(mail("plain").contains("Attachment"));
    // A mail whose time ran out an hour ago is still listed; it is only barred from being
    // collected.
    EXPECT_EQ(mail("expired")["ExpireTime"], kNow - 3600);
    EXPECT_TRUE(mail("plain")["Id"].is_number());
}

TEST_F(LocalMailTest, APresentsNoticeJoinsTheMailboxAsItsNewestMail) {
    open();
    ASSERT_TRUE(box->send(user, "玩家邮件", "玩家小鱼为你送来了3个幸运宝石"));
    const core::Json notice = mail("玩家邮件");
    EXPECT_EQ(titles().front(), "玩家邮件") << "newest first, and beside the seed";
    EXPECT_EQ(notice["Body"], "玩家小鱼为你送来了3个幸运宝石");
    EXPECT_EQ(notice["Readed"], false);
    EXPECT_FALSE(notice.contains("Attachment"));
    EXPECT_GT(notice["Id"].get<int64_t>(), mail("plain")["Id"].get<int64_t>()) << "a new id";
    // A user id without an account is answered with false.
    EXPECT_FALSE(box->send(user + 99, "x", "y")) << "no such user";
}

TEST_F(LocalMailTest, CollectingPaysOnceAndIsKeptWithTheAccount) {
    open();
    // The id is kept across the restart below, so it must still name the same mail there.
    // Otherwise the refusal would only mean that no such mail exists.
    const int64_t id = mail("wealth and horns")["Id"];
    ASSERT_TRUE(ok(box->collect(user, id)));
    auto a = accounts->find(user);
    // The account starts with 1000, and the two wealth rows add 3000 and 2000.
    EXPECT_EQ(a->wealth, 1000 + 5000);
    EXPECT_EQ(a->items.at(2), 2);
    EXPECT_EQ(mail("wealth and horns")["Attachment"]["Acquired"], true);
    // This mail was seeded as unread; collecting marks it read without a separate call.
    EXPECT_EQ(mail("wealth and horns")["Readed"], true);
    // The reply was lost: asking again pays nothing more, now or after a restart.
    EXPECT_FALSE(ok(box->collect(user, id)));
    open();
    EXPECT_FALSE(ok(box->collect(user, id)));
    EXPECT_EQ(accounts->find(user)->wealth, 6000);
    // Three more refusals, each for its own reason, and each must leave a reply without success
    // instead of paying.
    EXPECT_FALSE(ok(box->collect(user, mail("expired")["Id"]))) << "expired";
    EXPECT_FALSE(ok(box->collect(user, mail("plain")["Id"]))) << "nothing to collect";
    EXPECT_FALSE(ok(box->collect(user, 999))) << "no such mail";
}

TEST_F(LocalMailTest, CollectAllPaysWhatIsLeftAndAnswersItsRewards) {
    open();
    // Collected on its own first, so that collect-all has to skip it and pay only the single item
    // and the diamonds.
    ASSERT_TRUE(ok(box->collect(user, mail("wealth and horns")["Id"])));
    const core::Json all = box->collectAll(user);
    ASSERT_TRUE(ok(all));
    // Single items and package rows are answered in separate groups. The expired mail holds nine
    // of the same item 7, so a count of 1 shows that it was passed over.
    EXPECT_EQ(all["Attachment"]["ItemsGroup"], core::Json::parse(R"([{"Id": 7, "Count": 1}])"));
    ASSERT_EQ(all["Attachment"]["PackageItemsGroup"].size(), 1u);
    EXPECT_EQ(all["Attachment"]["PackageItemsGroup"][0]["GiveItemType"], 11);
    auto a = accounts->find(user);
    EXPECT_EQ(a->diamond, 5);
    EXPECT_EQ(a->items.at(7), 1) << "the expired mail's items stay unpaid";
    // A second call may have nothing to pay, and then its reward group is empty.
    EXPECT_TRUE(box->collectAll(user)["Attachment"]["ItemsGroup"].empty()) << "nothing twice";
}

TEST_F(LocalMailTest, ReadingMarksOneMailAndDeletingKeepsOnlyWhatIsStillToCollect) {
    open();
    // The seed gives this mail no read value, so it starts unread. Once read it is still kept by
    // the deletion below, because its diamonds have not been collected.
    ASSERT_TRUE(ok(box->markRead(user, mail("diamonds")["Id"])));
    EXPECT_EQ(mail("diamonds")["Readed"], true);
    EXPECT_FALSE(ok(box->markRead(user, 999)));
    ASSERT_TRUE(ok(box->deleteAll(user)));
    // Gone are the plain mail, which has no attachment, and the expired one, whose item can no
    // longer be collected.
    EXPECT_EQ(titles(), (std::vector<std::string>{"wealth and horns", "one item", "diamonds"}));
    ASSERT_TRUE(ok(box->collectAll(user)));
    // With everything collected nothing holds a mail back, so the same call now empties the box.
    ASSERT_TRUE(ok(box->deleteAll(user)));
    EXPECT_TRUE(titles().empty());
    // An empty mailbox must be told apart from one never set up, or the restart would bring the
    // seed and its rewards back.
    open();
    EXPECT_TRUE(titles().empty()) << "an emptied mailbox is not seeded again";
}

TEST_F(LocalMailTest, AHornBroadcastSpendsOneHornAndReachesTheScroller) {
    Client c(dir);
    c.loginPlayer1();
    c.deliverAll();
    const int64_t user = c.rt->myself().GetId();
    // The horn is put straight into the account, past the client. The delivery that follows has to
    // bring it to the client's own item list before the broadcast is tried.
    ASSERT_TRUE(c.deployment->plaza().accounts().update(user, [](runtime::local::LocalAccount& a) {
        a.items[LocalHorn::kHornItem] = 1;
        return true;
    }));
    c.deliverAll();
    ASSERT_NE(c.rt->myself().GetItemByID(LocalHorn::kHornItem), nullptr) << "items paid outside reach the client";
    std::vector<std::string> heard;
    std::vector<int64_t> items;
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_PLAZA_MESSAGE, [&](const core::Args& v) {
        EXPECT_EQ(core::arg(v, 0).toInt(), runtime::MSG_TYPE_ITEM_USE);
        EXPECT_TRUE(core::arg(v, 1).toInt() & runtime::MSG_FLAG_SHOW_SCROLLER);
        heard.push_back(core::arg(v, 2).toText());
    });
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_ITEM_UPDATE,
                                        [&](const core::Args& v) { items.push_back(core::arg(v, 0).toInt()); });
    // 92 characters are over the limit for a broadcast.
    const std::string tooLong(92, 'a');
    // All three are sent before one delivery. The accepted text comes last, so the two refusals
    // must not have used up the only horn; its tags, ampersand and quotes have to come through
    // unescaped.
    for (const std::string& text : {std::string(), tooLong, std::string("<b>大家好</b> & \"你好\"")})
        c.rt->plaza().SendSpeakOverAll(text);
    c.deliverAll();
    ASSERT_EQ(heard.size(), 1u) << "empty and too long are refused";
    // Searched for instead of compared, so the message may hold more than the typed text.
    EXPECT_NE(heard[0].find("<b>大家好</b> & \"你好\""), std::string::npos) << "the text as typed";
    // One update for each of the three sends, two refused and one accepted.
    EXPECT_EQ(items, std::vector<int64_t>(3, LocalHorn::kHornItem)) << "a refusal tells the horn count too";
    EXPECT_EQ(c.rt->myself().GetItemByID(LocalHorn::kHornItem), nullptr);
    // When the last horn is spent the entry is removed from the account, not left there with a
    // count of zero.
    EXPECT_FALSE(c.deployment->plaza().accounts().find(user)->items.count(LocalHorn::kHornItem));
    c.rt->plaza().SendSpeakOverAll("again");
    c.deliverAll();
    EXPECT_EQ(heard.size(), 1u) << "no horn left";
    // The fourth send is refused for want of a horn, but it still brings a fourth item update.
    EXPECT_EQ(items.size(), 4u) << "the sender stops waiting";
}

TEST_F(LocalMailTest, TheWebServiceAnswersTheMailRoutesForTheSignedInUser) {
    core::Json settings = testSettings();
    // The nested braces make an object with the single key mail, and it replaces all features of
    // the test settings.
    settings["features"] = {{"mail", seed()}};
    Client c(dir, settings);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    WebClient http(c.deployment->webService());
    const std::string auth = "Uid=" + std::to_string(user) + "&Key=k-1&AppId=1";
    // Turns a missing answer into null and a body that does not parse into a discarded value, so
    // neither throws here.
    auto json = [](const httplib::Result& r) { return r ? core::Json::parse(r->body, nullptr, false) : core::Json(); };
    const core::Json list = json(http.Get("/v2/mails?" + auth));
    ASSERT_TRUE(list.is_array());
    // The same five of eight seed entries that the mailbox tests accept.
    ASSERT_EQ(list.size(), 5u);
    // The list is newest first, so the front is the mail sent one hour ago, with the wealth and
    // horns. That is why the payment below is 5000.
    const std::string id = std::to_string(core::jsonInt(list.front()["Id"]));
    const int64_t before = c.deployment->plaza().accounts().find(user)->wealth;
    EXPECT_EQ(json(http.Post("/v2/MailReaded/" + id, auth, "application/x-www-form-urlencoded"))["IsSuccess"], true);
    EXPECT_EQ(json(http.Post("/v2/MailAttachment/" + id, auth, "application/x-www-form-urlencoded"))["IsSuccess"], true);
    EXPECT_EQ(c.deployment->plaza().accounts().find(user)->wealth, before + 5000);
    EXPECT_EQ(json(http.Post("/v2/MailAttachments", auth, "application/x-www-form-urlencoded"))["IsSuccess"], true);
    // The deletion carries its credentials in the query, while the posts above send them as a form
    // body.
    EXPECT_EQ(json(http.Delete("/v2/mails?" + auth))["IsSuccess"], true);
    // A wrong key gets a reply object that says no success, not a mail list.
    EXPECT_EQ(json(http.Get("/v2/mails?Uid=" + std::to_string(user) + "&Key=wrong"))["IsSuccess"], false);
}

}  // namespace
}  // namespace localtest
