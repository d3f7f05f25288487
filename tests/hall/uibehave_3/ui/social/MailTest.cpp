// The message dialog and the mail detail: the notice file, which mails are
// listed and how, the unread count and the message button's number, the
// rewards of collect-all, and the detail's read, collect and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "../../HallAppStage.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/webview/WebView.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/social/MailDetailLayer.h"
#include "hall/uibehave_3/core/MailList.h"
#include "hall/uibehave_3/ui/social/MessageLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"

namespace {

using namespace hall::test;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;
namespace mail = hall::mail;

// Epoch seconds, not milliseconds. The stages below set the clock to kNow * 1000 and mailJson
// places its times around the same value, so the time left in a row doesn't depend on the day the
// tests run.
constexpr int64_t kNow = 1'800'000'000;

std::string str(std::string_view v) { return std::string(v); }

// Turns each sent request into "METHOD /path", in sending order. The host is cut off by length
// alone, without checking that the address starts with it, and the query is dropped. With no '?'
// find gives npos, and substr then keeps the whole path.
std::vector<std::string> sentPaths(HallAppStage& s) {
    std::vector<std::string> out;
    for (const auto& r : s.hall().http().sent()) {
        std::string path = r.url.substr(std::string("https://api.vexo.local").size());
        out.push_back(r.method + " " + path.substr(0, path.find('?')));
    }
    return out;
}

// expireIn is in seconds from kNow: 7200 is two hours left, 0 expires at this moment and -5 has
// already expired. The creation time is fixed at one hour before kNow.
core::Json mailJson(int64_t id, int64_t expireIn, bool read, const char* attachment = nullptr) {
    core::Json m = {{"Id", id},          {"Title", "邮件" + std::to_string(id)}, {"Body", "正文"},
                    {"CreateTime", kNow - 3600}, {"ExpireTime", kNow + expireIn},  {"Readed", read}};
    // The key is added only when text is given, so a mail without an attachment lacks the key
    // instead of holding null. The parse result is dereferenced unchecked, so the text must be
    // valid JSON.
    if (attachment) m["Attachment"] = *core::parseJson(attachment);
    return m;
}

// ---- the notice file ----

TEST(Notices, EveryActivityIsANoticeWithItsListTitleAndOptionalLink) {
    // titles and links run in parallel, one entry per expected notice in file order.
    struct Case {
        const char* xml;
        std::vector<std::string> titles;
        std::vector<bool> links;
    };
    // ItemName wins over Name when both exist, so the first of the three notices is titled
    // "Short". The others have no ItemName and fall back to Name. A link exists only where the Url
    // element does.
    const Case cases[] = {
        {"", {}, {}},
        {"<ActivityList/>", {}, {}},
        {"<ActivityList><Activity><Id>4</Id><Name>A</Name><Info>i</Info><TimeText>t</TimeText></Activity>"
         "</ActivityList>",
         {"A"},
         {false}},
        {"<ActivityList>"
         "<Activity><Id>1</Id><Name>Long &amp; name</Name><ItemName>Short</ItemName><Info>x</Info></Activity>"
         "<Activity><Id>2</Id><Name>Plain</Name><Url>https://m.vexo.com/a</Url></Activity>"
         "<Activity><Id>3</Id><Name>Third</Name></Activity></ActivityList>",
         {"Short", "Plain", "Third"},
         {false, true, false}},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        // The parse result is ignored on purpose of the first case: an empty text leaves the
        // document without nodes, and readNotices must then give an empty list just as it does for
        // an empty ActivityList.
        doc.load_string(c.xml);
        const auto notices = mail::readNotices(doc);
        std::vector<std::string> titles;
        std::vector<bool> links;
        for (const auto& n : notices) {
            titles.push_back(n.title());
            links.push_back(n.url.has_value());
        }
        EXPECT_EQ(titles, c.titles) << c.xml;
        EXPECT_EQ(links, c.links) << c.xml;
    }
    pugi::xml_document doc;
    doc.load_string("<ActivityList><Activity><Id>1</Id><Name>Long &amp; name</Name></Activity></ActivityList>");
    // Checked through name and not title(), because the case above that has the same entity also
    // has an ItemName, which hides the long name from the title.
    EXPECT_EQ(mail::readNotices(doc).at(0).name, "Long & name") << "entities decoded";
}

TEST(Notices, TheNoticePageShowsTheChosenNoticeAndItsGoButtonOnlyWithALink) {
    HallAppStage s;
    WebApiOn web(s);
    auto dialog = hall::MessageLayer::create();
    s.scene()->addChild(dialog);
    s.advance(0.3);
    ASSERT_EQ(dialog->notices().size(), 3u) << "the shipped notice file";
    // The mail page's load is under way at first; its waiting indicator takes the taps.
    hall::test::replyEvent(E::EVENT_MAIL_LIST_DETAIL, true, "[]");
    ASSERT_TRUE(s.tap("system_msg_label"));
    EXPECT_TRUE(s.isShown("system_message_panel"));
    EXPECT_FALSE(s.isShown("game_message_panel"));
    EXPECT_EQ(s.text("name_text"), dialog->notices()[0].name);
    EXPECT_EQ(dialog->selectedNotice(), dialog->notices()[0].id);
    EXPECT_FALSE(s.isShown("btn_ok")) << "the first notice has no link";
    // The entries are in the order of notices(), so entry 2 must bring up the info of notice 2.
    // The count is asserted first because the entries are indexed below.
    auto entries = s.stage().find<engine::ui::ListView>("msg_list")->getItems();
    ASSERT_EQ(entries.size(), 3u);
    s.stage().tap(engine::test::Stage::centreOf(*entries[2]));
    EXPECT_EQ(s.text("info_text"), dialog->notices()[2].info);
    EXPECT_TRUE(s.isShown("btn_ok"));
    // Selection shows as a disabled entry. Entry 0 was the chosen one until this tap, so it has to
    // be enabled again, or it could not be picked a second time.
    EXPECT_FALSE(entries[2]->isEnabled()) << "the chosen entry takes its selected look";
    EXPECT_TRUE(entries[0]->isEnabled());
}

TEST(Notices, TheLinkCarriesTheSessionKeyOnlyToAnAllowedHttpsHost) {
    HallAppStage s;
    runtime::theMyself->setSessionKey("k3y");
    // The allowed hosts are set through a static call and not on the stage, which is why the test
    // puts back an empty list at its end.
    engine::ui::WebView::setAllowedHosts({"m.vexo.com"});
    const std::string url = "/n.html?uid=$UserId$&key=$SessionKey$";
    // Both conditions are needed for the key: the first link meets them, the second has a host
    // that isn't on the list, and the third has the right host but plain http. The last two must
    // come back without the key's value.
    EXPECT_NE(mail::fillNoticeLink("https://m.vexo.com" + url).find("key=k3y"), std::string::npos);
    EXPECT_EQ(mail::fillNoticeLink("https://evil.example" + url).find("k3y"), std::string::npos);
    EXPECT_EQ(mail::fillNoticeLink("http://m.vexo.com" + url).find("k3y"), std::string::npos);
    EXPECT_EQ(mail::fillNoticeLink(""), "");
    engine::ui::WebView::setAllowedHosts({});
}

// ---- the mail rows ----

TEST(MailRows, TimeLeftIsDaysAboveOneDayElseRedHoursRoundedUp) {
    // left is the number of seconds until expiry, and red is the flag expected along with the
    // text.
    struct Case {
        int64_t left;
        std::string text;
        bool red;
    };
    // Both units round up. 86401 seconds is just over one day and reads as 2 days, while exactly
    // 86400 still belongs to the hours and gives 24 in red. Likewise 3601 seconds gives 2 hours
    // and a single second gives 1, so a listed mail doesn't show 0.
    const Case cases[] = {
        {86401, "2天后删除", false}, {90000, "2天后删除", false}, {86400 * 3, "3天后删除", false},
        {86400, "24小时后删除", true}, {3601, "2小时后删除", true},  {1, "1小时后删除", true},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::timeLeft(c.left), (mail::TimeLeft{c.text, c.red})) << c.left;
}

TEST(MailRows, OnlyMailNotYetExpiredIsListedAndReadLookAndUnreadFollowTheAttachment) {
    // A mail without ExpireTime counts as expired, not as one that lasts forever, so id 5 must be
    // missing from the rows.
    core::Json noExpiry = mailJson(5, 100, false);
    noExpiry.erase("ExpireTime");
    const core::Json reply = core::Json::array({
        mailJson(1, 7200, false),
        mailJson(2, 0, false),  // expires now
        noExpiry,
        mailJson(3, 86400 * 5, true, R"({"Acquired": false, "Type": 1, "Item": {"Id": 2, "Count": 1}})"),
        mailJson(4, 86400 * 5, true, R"({"Acquired": true, "Type": 1, "Item": {"Id": 2, "Count": 1}})"),
        mailJson(6, 300, true),
    });
    // The result may hold no value, so it is asserted before the rows are read through it.
    const auto rows = mail::listMails(reply, kNow);
    ASSERT_TRUE(rows);
    std::vector<int64_t> ids;
    for (const auto& r : *rows) ids.push_back(core::jsonInt(r.mail["Id"]));
    // Ids 2 and 5 drop out and the rest keep the order of the reply. Expiry exactly at kNow is
    // already too late.
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 4, 6}));
    // Only mail 1 has Readed false. Mail 3 has been read, so it adds nothing to the count although
    // its attachment is still waiting.
    EXPECT_EQ(mail::unreadCount(*rows), 1) << "a read mail with an uncollected attachment is not unread";
    std::vector<bool> readLook;
    for (const auto& r : *rows) readLook.push_back(r.readLook);
    // The look needs both: the mail is read and nothing is left to collect. Mail 1 is unread, mail
    // 3 is read with Acquired false, mail 4 is read and acquired, and mail 6 is read with no
    // attachment, which gives false, false, true, true.
    EXPECT_EQ(readLook, (std::vector<bool>{false, false, true, true})) << "uncollected keeps the unread look";
    // The row's time comes from CreateTime, not from the expiry, and is compared through the same
    // clock helper so that the local time zone doesn't matter.
    EXPECT_EQ((*rows)[0].time, core::Clock::localText(kNow - 3600, "%m/%d  %H:%M"));

    // No value differs from a list with no rows: an empty array and an object in place of the
    // array both give no value.
    EXPECT_FALSE(mail::listMails(core::Json::array(), kNow)) << "an empty array does not count";
    EXPECT_FALSE(mail::listMails(*core::parseJson(R"({"IsSuccess": false})"), kNow));
}

TEST(MailRows, TheButtonNumberFallsByTheDifferenceNeverBelowZeroAndNeverRises) {
    // stored is the unread count kept from the previous load, unread the count from the new one,
    // and after the expected button number.
    struct Case {
        int64_t mailCount, stored, unread, after;
    };
    // The drop is stored minus unread. In the first row 4 - 1 = 3 and 5 - 3 = 2; in the second 2 -
    // 3 would be -1 and is held at 0. In the third row unread has grown from 1 to 4, so the number
    // stays at 3.
    const Case cases[] = {
        {5, 4, 1, 2},  // three fewer unread
        {2, 4, 1, 0},  // the difference exceeds the number
        {3, 1, 4, 3},  // more unread: not raised
        {0, 4, 1, 0},  // already 0
        {3, 2, 2, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mail::lowerMailCount(c.mailCount, c.stored, c.unread), c.after)
            << c.mailCount << " " << c.stored << " " << c.unread;
}

TEST(MailRows, CollectAllMergesKindsAndKeepsDifferentItemsApart) {
    HallAppStage s;
    // The two lists describe items with different keys: GiveItemParam1 and GiveItemCount in the
    // first, Id and Count in the second. Both have to end up in one merged list, with an item
    // found in both counted once.
    const auto rewards = mail::collectAllRewards(*core::parseJson(R"({
        "PackageItemsGroup": [
          {"GiveItemType": 0, "GiveItemParam1": 0, "GiveItemName": "金蛋", "GiveItemCount": 3000},
          {"GiveItemType": 2, "GiveItemParam1": 2, "GiveItemName": "喇叭", "GiveItemCount": 1},
          {"GiveItemType": 0, "GiveItemParam1": 0, "GiveItemName": "金蛋", "GiveItemCount": 2000}],
        "ItemsGroup": [{"Id": 2, "Count": 4}, {"Id": 7, "Count": 1}]})"));
    // Type 0 gives 3000 + 2000 = 5000. Item 2 gets 1 from the package list and 4 from the item
    // list, which makes 5. Item 7 stays by itself, and the order is that of first appearance.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].type, 0);
    EXPECT_EQ(rewards[0].wealth.toInt(), 5000);
    EXPECT_EQ(rewards[1].id, 2);
    EXPECT_EQ(rewards[1].wealth.toInt(), 5);
    EXPECT_EQ(rewards[2].id, 7);
    EXPECT_TRUE(mail::collectAllRewards(core::Json::object()).empty()) << "missing lists count as empty";
}

// ---- the message dialog ----

struct MessageStage {
    // The order of the members matters: web is built from s, and on destruction the dialog
    // reference goes first and the stage last.
    HallAppStage s;
    WebApiOn web{s};
    core::RefPtr<hall::MessageLayer> dialog;
    MessageStage() {
        // The clock is set before the dialog is created, because opening it already records the
        // date of the click.
        core::theClock().setEpochMillis(kNow * 1000);
        dialog = hall::MessageLayer::create();
        s.scene()->addChild(dialog);
        s.advance(0.3);
    }
    // Only delivers the answer to a list load and sends no request itself, so it can be called
    // repeatedly without changing what sentPaths gives by its own doing.
    void list(const core::Json& mails) { hall::test::replyEvent(E::EVENT_MAIL_LIST_DETAIL, true, core::dumpJson(mails)); }
    size_t rows() { return s.stage().find<engine::ui::ScrollView>("mail_list")->getChildrenCount(); }
    // With no toast set this gives an empty text, which the cases below use for "no toast
    // expected".
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
};

TEST(MessageLayer, OpensOnTheMailPageAndAListLowersTheButtonNumberAndStoresTheUnreadCount) {
    MessageStage m;
    // Creating the dialog is enough to start the load; no answer has been given yet.
    EXPECT_EQ(sentPaths(m.s), (std::vector<std::string>{"GET /v2/mails"}));
    EXPECT_TRUE(m.s.isShown("game_message_panel"));
    EXPECT_FALSE(m.s.isShown("system_message_panel"));
    EXPECT_EQ(hall::theConfigMgr->_lastMessageClickDate, core::theClock().localDateX());
    // Both numbers are set after opening and before the answer, so that the answer works from a
    // known start of 3 stored and 3 on the button.
    hall::theConfigMgr->_unreadLetterCount = 3;
    hall::theHallDataMgr->MailCount = 3;
    int badge = 0;
    // The handler is registered under this object's raw pointer, so the reference has to outlive
    // the events the test counts.
    core::RefPtr<core::Ref> owner = core::make<core::Ref>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_UNREAD_LETTER_COUNT, owner.get(),
                                             [&](const core::Args&) { ++badge; });
    // Mail 3 is unread but expired, so it is neither listed nor counted. That leaves two rows and
    // one unread mail, and the button number becomes 3 - (3 - 1) = 1.
    m.list(core::Json::array({mailJson(1, 7200, false), mailJson(2, 86400 * 2, true), mailJson(3, -5, false)}));
    EXPECT_EQ(m.rows(), 2u);
    EXPECT_EQ(hall::theHallDataMgr->MailCount, 1);
    EXPECT_EQ(badge, 1);
    EXPECT_EQ(hall::theConfigMgr->_unreadLetterCount, 1);
    EXPECT_TRUE(m.s.isShown("mail_btn_panel"));
    EXPECT_FALSE(m.s.isShown("mail_no_tips"));
    EXPECT_EQ(m.s.text("mail_deltime_text"), "2小时后删除");

    // A failed load shows the empty note and leaves the stored count.
    hall::test::replyEvent(E::EVENT_MAIL_LIST_DETAIL, false, "null");
    EXPECT_TRUE(m.s.isShown("mail_no_tips"));
    EXPECT_FALSE(m.s.isShown("mail_btn_panel"));
    // A failed load says nothing about how many mails are unread. Storing 0 here would spoil the
    // difference that the next good load works out.
    EXPECT_EQ(hall::theConfigMgr->_unreadLetterCount, 1);
    // A later load with mail shows the list again.
    m.list(core::Json::array({mailJson(1, 7200, false)}));
    // The failed load put the empty note in place, so a good load has to undo that as well as fill
    // the rows. One row shows that the two from the first load were replaced, not added to.
    EXPECT_TRUE(m.s.isShown("mail_list"));
    EXPECT_EQ(m.rows(), 1u);
}

TEST(MessageLayer, CollectAndDeleteAnswersToastOrShowTheRewardsAndAlwaysReload) {
    // event selects both the button to tap and the request expected from it; ok is whether the
    // call itself succeeded, apart from IsSuccess inside the reply.
    struct Case {
        int event;
        bool ok;
        const char* reply;
        std::string toast;
        bool rewards;
    };
    // An Attachment that is present but empty means there was nothing to collect, while a missing
    // one counts as a failure even with IsSuccess true. A refusal shows the server's Message, and
    // a failed call, which has none, shows the fixed text.
    const Case cases[] = {
        {E::EVENT_MAIL_LIST_RECEIVE, true,
         R"({"IsSuccess": true, "Attachment": {"PackageItemsGroup": [
             {"GiveItemType": 0, "GiveItemCount": 100}, {"GiveItemType": 0, "GiveItemCount": 50}]}})",
         "", true},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": true, "Attachment": {}})", str(S::STRING_MAIL_NO_RECEIVED),
         false},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": false, "Message": "稍后再试"})", "稍后再试", false},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": true})", str(S::STRING_GET_MAIL_ATTACH_FAILED), false},
        {E::EVENT_MAIL_LIST_RECEIVE, false, "null", str(S::STRING_GET_MAIL_ATTACH_FAILED), false},
        {E::EVENT_MAIL_LIST_DELETE, true, R"({"IsSuccess": true})", str(S::STRING_MAIL_DELETE_SUCCESS), false},
        {E::EVENT_MAIL_LIST_DELETE, true, R"({"IsSuccess": false, "Message": "不行"})", "不行", false},
        {E::EVENT_MAIL_LIST_DELETE, false, "null", str(S::STRING_MAIL_DELETE_FAIL), false},
    };
    for (const auto& c : cases) {
        MessageStage m;
        // The buttons sit in a panel that is shown only when mails are listed, so one mail must be
        // there before either can be tapped.
        m.list(core::Json::array({mailJson(1, 7200, false)}));
        auto loads = [&] {
            const auto sent = sentPaths(m.s);
            return std::count(sent.begin(), sent.end(), "GET /v2/mails");
        };
        ASSERT_TRUE(m.s.tap(c.event == E::EVENT_MAIL_LIST_RECEIVE ? "receive_btn" : "delete_btn"));
        const std::string path = c.event == E::EVENT_MAIL_LIST_RECEIVE ? "POST /v2/MailAttachments" : "DELETE /v2/mails";
        EXPECT_EQ(sentPaths(m.s).back(), path) << c.reply;
        // Counted after the tap and before the answer, so the one extra load can only come from
        // handling the answer.
        const auto before = loads();
        hall::test::replyEvent(c.event, c.ok, c.reply);
        m.s.tick();
        EXPECT_EQ(m.toast(), c.toast) << c.reply;
        auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(m.s.scene());
        EXPECT_EQ(rewards != nullptr, c.rewards) << c.reply;
        if (rewards) {
            EXPECT_GT(rewards->row()->getChildrenCount(), 0u);
        }
        // The reload is expected after refusals and failed calls too, not only after a success.
        EXPECT_EQ(loads(), before + 1) << "reloaded: " << c.reply;
    }
}

TEST(MessageLayer, OnlyTheQueueOpenedDialogMovesTheQueueOnWhenItCloses) {
    for (bool fromQueue : {true, false}) {
        HallAppStage s;
        WebApiOn web(s);
        runtime::theMyself->setId(1001);
        s.runtime().rt().configMgr().setSwitchOptions(hall::HallConstants::SWITCH_OPT_POPUP_HIDE);
        auto& queue = hall::theHallEventMgr->popUpQueue();
        // The message entry and one after it whose screen does not exist (it stays queued).
        hall::theConfigMgr->getPopupJson() = *core::parseJson(
            R"([{"event": "message", "src": "MessageLayer"}, {"event": "other", "src": "NoSuchLayer"}])");
        // The old handlers are cleared before registering again from the replaced entries, so the
        // queue holds exactly the two given here.
        hall::theHallEventMgr->cleanAllPopUpHandler();
        hall::theHallEventMgr->registerPopUpHandler();
        if (fromQueue) hall::theHallEventMgr->PopUpEvent();
        else hall::openOnRunningScene("MessageLayer");
        s.advance(0.3);
        ASSERT_NE(dialogOf<hall::MessageLayer>(s.scene()), nullptr);
        // The entry stays in the queue while its dialog is open, so both ways of opening show two
        // entries at this point.
        ASSERT_EQ(queue.popUpEvents().size(), 2u);
        hall::test::replyEvent(E::EVENT_MAIL_LIST_DETAIL, true, "[]");
        s.pressBack();
        s.advance(0.3);
        EXPECT_EQ(dialogOf<hall::MessageLayer>(s.scene()), nullptr);
        // Closing takes the message entry off the queue only if the queue opened the dialog,
        // leaving 1. Opened directly, the dialog has no claim on the queue and both entries
        // remain.
        EXPECT_EQ(queue.popUpEvents().size(), fromQueue ? 1u : 2u) << fromQueue;
    }
}

// ---- the mail detail ----

struct DetailStage {
    HallAppStage s;
    WebApiOn web{s};
    core::RefPtr<hall::MailDetailLayer> detail;
    explicit DetailStage(const core::Json& mail) {
        // Unlike MessageStage, this constructor runs no frames, so a test can look at the detail
        // before its pop-in has ended.
        core::theClock().setEpochMillis(kNow * 1000);
        detail = hall::MailDetailLayer::create(mail);
        s.scene()->addChild(detail);
    }
    // The button's label is a picture, so the tests compare image file names, not texts.
    std::string label() { return s.stage().find<engine::ui::ImageView>("receive_img")->getRenderFile(); }
};

TEST(MailDetailLayer, AnUnreadMailSendsOneReadRequestAfterThePopInAndAReadMailNone) {
    for (bool read : {false, true}) {
        DetailStage d(mailJson(9, 7200, read));
        // One frame is too short for the pop-in, and the half second below is enough for it to
        // end. The read request must fall between the two.
        d.s.tick();
        EXPECT_TRUE(sentPaths(d.s).empty()) << "not before the pop-in has ended";
        d.s.advance(0.5);
        EXPECT_EQ(sentPaths(d.s),
                  read ? std::vector<std::string>{} : std::vector<std::string>{"POST /v2/MailReaded/9"});
    }
}

TEST(MailDetailLayer, CellsShowAmountsWithTheirUnitMarksAndTheLabelFollowsTheAttachment) {
    // amounts and marks run in parallel, one entry per cell; an empty mark means that neither unit
    // picture is visible.
    struct Case {
        const char* attachment;
        std::vector<std::string> amounts;
        std::vector<std::string> marks;
        const char* label;
        bool cellsShown;
    };
    // 25000 is shown as 2.50 with the ten-thousand mark, while 9999 stays below that unit and is
    // written out. Collect is offered only with an explicit Acquired false and at least one item:
    // a missing Acquired, an empty package and no attachment all give the OK label.
    const Case cases[] = {
        {R"({"Type": 2, "Acquired": false, "Package": {"Items": [
             {"GiveItemType": 0, "GiveItemCount": 25000}, {"GiveItemType": 2, "GiveItemParam1": 2, "GiveItemCount": 9999}]}})",
         {"2.50", "9999"}, {"wan", ""}, hall::MailDetailLayer::kCollectLabel, true},
        {R"({"Type": 1, "Acquired": true, "Item": {"Id": 2, "Count": 3}})", {"3"}, {""}, hall::MailDetailLayer::kOkLabel,
         true},
        {R"({"Type": 1, "Item": {"Id": 2, "Count": 3}})", {"3"}, {""}, hall::MailDetailLayer::kOkLabel, true},
        {R"({"Type": 2, "Acquired": false, "Package": {"Items": []}})", {}, {}, hall::MailDetailLayer::kOkLabel, false},
        {nullptr, {}, {}, hall::MailDetailLayer::kOkLabel, false},
    };
    for (const auto& c : cases) {
        DetailStage d(mailJson(9, 7200, true, c.attachment));
        d.s.advance(0.5);
        auto* list = d.s.stage().find<engine::ui::ScrollView>("attachment_list");
        std::vector<std::string> amounts, marks;
        for (const auto& cell : list->getChildren()) {
            // The widgets have the same names in each cell, so the search starts at the cell and
            // not at the stage.
            amounts.push_back(engine::layout::seekWidget<engine::ui::Text>(cell.get(), "attachment_number_txt")->getString());
            const bool wan = engine::layout::seekWidget<engine::Node>(cell.get(), "wan_img")->isVisible();
            const bool yi = engine::layout::seekWidget<engine::Node>(cell.get(), "yi_img")->isVisible();
            marks.push_back(wan ? "wan" : yi ? "yi" : "");
        }
        EXPECT_EQ(amounts, c.amounts) << (c.attachment ? c.attachment : "none");
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(d.label(), c.label);
        EXPECT_EQ(list->isVisible(), c.cellsShown);
        // Wrapping the label in a string makes this a comparison of contents; two plain character
        // pointers would compare addresses. collected() must agree with the label, even for a mail
        // that had nothing to collect.
        EXPECT_EQ(d.detail->collected(), std::string(c.label) == hall::MailDetailLayer::kOkLabel);
    }
}

TEST(MailDetailLayer, CollectSendsOneRequestAtATimeAndSuccessShowsTheRewardsAndCloses) {
    // The mail is already read, so no read request mixes with the collect requests counted below.
    DetailStage d(mailJson(9, 7200, true, R"({"Type": 1, "Acquired": false, "Item": {"Id": 2, "Count": 3}})"));
    d.s.advance(0.5);
    ASSERT_TRUE(d.s.tap("receive_btn"));
    // The result of this second tap is not checked; what matters is that it adds no request while
    // the first is unanswered.
    d.s.tap("receive_btn");
    EXPECT_EQ(sentPaths(d.s), (std::vector<std::string>{"POST /v2/MailAttachment/9"})) << "no second request in flight";
    // The call succeeds but the reply refuses. That must clear the collecting state, or the button
    // would stay dead and the retry below would send nothing.
    hall::test::replyEvent(E::EVENT_MAIL_ID_RECEIVE, true, R"({"IsSuccess": false, "Message": "已领取过"})");
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), "已领取过");
    EXPECT_FALSE(d.detail->collecting());
    ASSERT_TRUE(d.s.tap("receive_btn")) << "a refused collect may be tried again";
    EXPECT_EQ(sentPaths(d.s).size(), 2u);
    int closedEvents = 0;
    core::RefPtr<core::Ref> owner = core::make<core::Ref>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_MAIL_DETAIL_CLOSED, owner.get(),
                                             [&](const core::Args&) { ++closedEvents; });
    // Only now may the detail close. The half second after it gives the closing time to finish,
    // and the closed event has to arrive exactly once.
    hall::test::replyEvent(E::EVENT_MAIL_ID_RECEIVE, true, R"({"IsSuccess": true})");
    d.s.advance(0.5);
    EXPECT_EQ(dialogOf<hall::MailDetailLayer>(d.s.scene()), nullptr);
    EXPECT_NE(dialogOf<hall::ReceiveRewardsLayer>(d.s.scene()), nullptr);
    EXPECT_EQ(closedEvents, 1);
}

TEST(MailDetailLayer, AnotherDialogsRewardPopUpDoesNotMarkThisMailCollected) {
    DetailStage d(mailJson(9, 7200, true, R"({"Type": 1, "Acquired": false, "Item": {"Id": 2, "Count": 3}})"));
    d.s.advance(0.5);
    // This event isn't tied to a mail, so the detail must not take it as proof that its own
    // attachment was collected.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_RECEIVE_REWARD_BTN_CLICK);
    EXPECT_FALSE(d.detail->collected());
    EXPECT_EQ(d.label(), hall::MailDetailLayer::kCollectLabel);
}

TEST(MailDetailLayer, ItemCellsOpenTheInfoPanelAndTheNextOutsideTouchOnlyHidesIt) {
    DetailStage d(mailJson(9, 7200, true, R"({"Type": 2, "Acquired": false, "Package": {"Items": [
        {"GiveItemType": 0, "GiveItemCount": 100}, {"GiveItemType": 2, "GiveItemParam1": 2, "GiveItemCount": 1}]}})"));
    auto horn = core::make<runtime::ItemPrototype>();
    // The id matches GiveItemParam1 of the second cell, which is how the info panel finds the
    // intro text. The first cell is type 0 and has no such entry.
    horn->itemId = 2;
    horn->name = "喇叭";
    horn->intro = "全服广播";
    runtime::theObjectMgr->addItemPrototype(horn);
    d.s.advance(0.5);
    auto cells = d.s.stage().find<engine::ui::ScrollView>("attachment_list")->getChildren();
    ASSERT_EQ(cells.size(), 2u);
    d.s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(cells[0].get(), "attachment_image")));
    EXPECT_FALSE(d.s.isShown("attachment_info_panel")) << "wealth has no info";
    d.s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(cells[1].get(), "attachment_image")));
    EXPECT_TRUE(d.s.isShown("attachment_info_panel"));
    EXPECT_EQ(d.s.text("info_content_txt"), "全服广播");
    // The same point is touched twice. The first touch is used up by hiding the panel; the second,
    // with no panel open, closes the detail.
    d.s.stage().tap(engine::Vec2{5, 5});
    EXPECT_FALSE(d.s.isShown("attachment_info_panel"));
    EXPECT_NE(dialogOf<hall::MailDetailLayer>(d.s.scene()), nullptr) << "the touch only hid the panel";
    d.s.stage().tap(engine::Vec2{5, 5});
    d.s.advance(0.5);
    EXPECT_EQ(dialogOf<hall::MailDetailLayer>(d.s.scene()), nullptr);
}

TEST(MailDetailLayer, ClosingTheDetailReloadsTheMailList) {
    MessageStage m;
    m.list(core::Json::array({mailJson(1, 7200, false)}));
    // Used below as the index of the first request sent after this point, so the earlier list load
    // stays out of the comparison.
    const size_t before = sentPaths(m.s).size();
    auto* row = m.s.stage().find<engine::Node>("mail_bg_image");
    m.s.stage().tap(engine::test::Stage::centreOf(*row));
    m.s.advance(0.5);
    ASSERT_NE(dialogOf<hall::MailDetailLayer>(m.s.scene()), nullptr);
    m.s.pressBack();
    m.s.advance(0.5);
    const auto sent = sentPaths(m.s);
    // At least two more requests are needed: the read request for the unread mail once the pop-in
    // ends, and the reload on closing. The reload has to be the last, so that the list shows the
    // mail's new state.
    ASSERT_GE(sent.size(), before + 2);
    EXPECT_EQ(sent[before], "POST /v2/MailReaded/1");
    EXPECT_EQ(sent.back(), "GET /v2/mails");
}

}  // namespace
