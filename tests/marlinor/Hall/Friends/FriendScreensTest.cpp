// The friends screens as a player drives them: the friends layer's first page
// and first-open greeting, its list, finder and applications, the clear and
// delete confirmations, the user card over each record shape, the message
// board's cooldown, the gift card's checks and the friend tasks' chains.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Friends/LayerFirstRecFriends.h"
#include "marlinor/Hall/Friends/LayerFriend.h"
#include "marlinor/Hall/Friends/LayerFriendInfo.h"
#include "marlinor/Hall/Friends/LayerFriendTask.h"
#include "marlinor/Hall/Friends/LayerMessageDetail.h"
#include "marlinor/Hall/Friends/LayerMsgBoard.h"
#include "marlinor/Hall/Friends/LayerUserInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Quest.h"
#include "../LobbyFixture.h"
#include "support/hall/WebApiOn.h"

namespace marlinor {
namespace {

namespace CS = hall::ClientString;

// Builds user state through me() and plaza events, opens a layer on the stage, taps buttons by
// node name, then checks the requests the backend recorded, the toasts still on the scene and the
// texts in the nodes. Time passes through stage.advance, and plaza events are followed by a tick
// before the screen is read. Requests pile up over a test, so a refused action shows as an
// unchanged count. Several tests send the same event a layer's own request would bring, to prove
// that the layer reacts only to its own answer.
class FriendScreensTest : public test::LobbyFixture {
protected:
    // Id 10001 is part of the "Contact10001" key and, like the nickname, is one of the searches
    // refused as oneself. The server time is pinned to now, so a logout time written as now minus
    // some seconds has an exact age.
    FriendScreensTest() {
        me().setId(10001);
        me().setNickname("我自己");
        me().setSignature("我的签名");
        rt().rt().plaza().setServerTime(now);
    }
    // Returns the same contact object that was stored in me(), so a test can hand it to a card or
    // board as that layer's user. The signature is a fixed "hello world", which lets tests tell a
    // friend's motto from the user's own.
    core::RefPtr<runtime::Contact> addFriend(int64_t id, const std::string& name, bool online = true, int64_t logout = 0) {
        auto c = core::make<runtime::Contact>();
        c->id = id;
        c->nickname = name;
        c->online = online;
        c->logoutTime = logout;
        c->signature = "hello world";
        me().setContact(c);
        return c;
    }
    // The friends layer as the friend button opens it (not for the first time unless asked).
    LayerFriend* openFriends(bool firstOpen = false) {
        // A stored 1 marks the layer as already opened by user 10001 and holds back the greeting.
        // With firstOpen the key is left untouched, so the layer has to write it.
        if (!firstOpen) engine::UserDefault::getInstance()->setIntegerForKey("Contact10001", 1);
        auto layer = LayerBase::create<LayerFriend>({core::Value(core::make<LobbyCallback>([this] { ++callbacks; }))});
        stage.scene()->addChild(layer.get());
        layer->show();
        stage.advance(0.1);
        return layer.get();
    }
    // Gives null both when no child has the name and when the child is of another type, so a check
    // against nullptr covers either case.
    template <class T>
    T* find(const char* name) {
        return dynamic_cast<T*>(stage.scene()->getChildByName(name));
    }
    // Looks only at direct children of the running scene. A toast from an earlier step still
    // counts while it is there, so steps that expect the same text need time between them.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(t->text());
        return out;
    }
    bool toasted(std::string_view text) {
        for (const auto& t : toasts())
            if (t == text) return true;
        return false;
    }
    // Expects a Text of that name below root; the name has to exist there.
    std::string text(engine::Node* root, const char* name) {
        return dynamic_cast<engine::ui::Text*>(Utility::seekChildByName(root, name))->getString();
    }
    // The list covers the whole test so far, not just the last tap, so expected sizes are running
    // totals.
    std::vector<runtime::Request> sent(const char* name) { return rt().backend().requestsNamed(name); }

    const int64_t now = 1'800'000'000;
    int callbacks = 0;
};

TEST_F(FriendScreensTest, OpensOnTheFinderBelowTwoFriendsAndGreetsAFirstOpenOnce) {
    {
        addFriend(20, "甲");
        // One friend is below the limit of two, so the finder is chosen. The key is not preset
        // here, which means the 1 read below was written by the layer itself.
        auto* layer = openFriends(true);
        EXPECT_EQ(layer->selectedPage(), LayerFriend::kPageFind);
        EXPECT_NE(find<LayerFirstRecFriends>("LayerFirstRecFriends"), nullptr);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("Contact10001", 0), 1);
        layer->hide();
        // The greeting is a child of the scene, not of the layer, so hiding the layer does not
        // take it away. Left in place, it would be found by the null check after the second
        // opening.
        find<LayerFirstRecFriends>("LayerFirstRecFriends")->removeFromParent();
    }
    addFriend(21, "乙");
    auto* layer = openFriends();
    EXPECT_EQ(layer->selectedPage(), LayerFriend::kPageFriends);
    EXPECT_EQ(find<LayerFirstRecFriends>("LayerFirstRecFriends"), nullptr);
}

TEST_F(FriendScreensTest, ClosingCallsTheButtonBackOnlyWhileATipShows) {
    auto* layer = openFriends();
    layer->hide();
    EXPECT_EQ(callbacks, 0);
    layer = openFriends();
    // The unread-letter event is what makes a tip show. The first closing had none and left the
    // count at 0; this one brings it to 1.
    Utility::triggerHallEvent(hall::HallEventType::EVENT_UNREAD_LETTER_COUNT);
    layer->hide();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FriendScreensTest, FriendRowsShowPresenceAndTheDeleteConfirmationKeepsTheNickname) {
    // The nickname holds a format mark and a substitution mark, so a confirmation built by
    // formatting or replacing over the name would change it. The age of 31 minutes must already
    // read as one hour.
    addFriend(20, "百分之%s$UserName$", false, now - 31 * 60);
    addFriend(21, "在线", true);
    auto* layer = openFriends();
    engine::Node* row = Utility::seekChildByName(layer, "friendItem_20");
    EXPECT_EQ(text(row, "textOffline"), "1小时前");
    // The contact's signature is "hello world", yet the row shows the default motto in its place.
    EXPECT_EQ(text(row, "textMotto"), CS::STRING_CONTACT_DEFAULT_MOTTO);
    ASSERT_TRUE(stage.tap("btnDelete_20"));
    auto* box = rt().topMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "确定删除好友百分之%s$UserName$吗？");
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    ASSERT_EQ(sent("SendAddRemoveContactUser").size(), 1u);
    EXPECT_EQ(sent("SendAddRemoveContactUser")[0].args[0].toInt(), 20);
}

TEST_F(FriendScreensTest, ClearingByDaysSendsTheMatchesAndShowsTheRealCount) {
    // 86400 seconds is exactly one day and 86399 is one second short. Clearing by 1 day must
    // therefore take friend 20 and leave friend 21, which makes the limit inclusive.
    addFriend(20, "久别", false, now - 86400);
    addFriend(21, "昨日", false, now - 86399);
    auto* layer = openFriends();
    Utility::triggerHallEvent(hall::HallEventType::EVENT_GET_CLEAR_FRIENDS_DAYS, {int64_t{1}});
    ASSERT_EQ(sent("SendAddRemoveContactUser").size(), 1u);
    EXPECT_EQ(sent("SendAddRemoveContactUser")[0].args[0].toInt(), 20);
    // Until the plaza confirms, both are friends still.
    EXPECT_EQ(text(layer, "textFriendNum"), "2");
    // Neither friend has been away for seven days, so the result is a notice that nobody matches.
    Utility::triggerHallEvent(hall::HallEventType::EVENT_GET_CLEAR_FRIENDS_DAYS, {int64_t{7}});
    EXPECT_TRUE(toasted(CS::STRING_CONTACT_NO_MATCH_FRIENDS));
}

TEST_F(FriendScreensTest, SearchRefusesAnEmptyTextAndOneself) {
    openFriends();
    struct Case {
        std::string text;
        std::string_view toast;
    };
    // Oneself is recognised by the id typed as text as well as by the nickname.
    for (const Case& c : {Case{"", CS::STRING_INPUT_EMPTY}, Case{"10001", CS::STRING_SENDER_SELF}, Case{"我自己", CS::STRING_SENDER_SELF}}) {
        SCOPED_TRACE(c.text);
        stage.stage().find<engine::ui::EditBox>("editSearch")->setText(c.text);
        ASSERT_TRUE(stage.tap("btnSearch"));
        EXPECT_TRUE(toasted(c.toast));
        EXPECT_TRUE(sent("SendSearchUser").empty());
        // The second and third case expect the same toast. Without this pause the third could pass
        // on the toast left by the second.
        stage.advance(4);
    }
    stage.stage().find<engine::ui::EditBox>("editSearch")->setText("880001");
    stage.tap("btnSearch");
    ASSERT_EQ(sent("SendSearchUser").size(), 1u);
    EXPECT_EQ(sent("SendSearchUser")[0].args[1].toInt(), 1);
}

TEST_F(FriendScreensTest, AgreeAllCountsTheFriendsOfTheTap) {
    // With a limit of 3 and one friend there are two places when the page opens. The friend added
    // later leaves 3 - 2 = 1, so of the three applicants only 31 is accepted.
    hall::theConfigMgr->_contactMaxCount = 3;
    addFriend(20, "甲");
    auto* layer = openFriends();
    for (int64_t id : {31, 32, 33}) rt().plazaRaises(runtime::PlazaSessionEventType::EVENT_CONTACT_USER_VERIFY, core::Json{{"userId", id}, {"name", "申请"}});
    // Lets the raised applications arrive before the page that lists them is opened.
    stage.tick();
    stage.tap("btn_applyFriends");
    // A friend came after the page was chosen: one place is left, not two.
    addFriend(21, "乙");
    stage.tap("btn_1");
    const auto answers = sent("SendAddFriendAnswer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].args[0].toInt(), 31);  // the oldest first
    EXPECT_TRUE(toasted(CS::STRING_CONTACT_HAVE_MAX_FRIENDS_NUM));
    // An applicant for whom there was no place stays in the list and can be answered later.
    EXPECT_NE(Utility::seekOptionalChildByName(layer, "applyItem_33"), nullptr);
    // The config manager is shared beyond this test, so the lowered limit is taken back.
    hall::theConfigMgr->_contactMaxCount.reset();
}

TEST_F(FriendScreensTest, TheNobleButtonTurnsTheApplicationsRoundOnceThenAnAnswerShowsTheTablesOrder) {
    auto* layer = openFriends();
    // The noble levels are picked so that the orders differ: arrival is 31, 32, 33, newest first
    // is 33, 32, 31, and by level (5, 3, 1) it is 32, 33, 31.
    for (auto [id, noble] : {std::pair{31, 1}, std::pair{32, 5}, std::pair{33, 3}})
        rt().plazaRaises(runtime::PlazaSessionEventType::EVENT_CONTACT_USER_VERIFY,
                         core::Json{{"userId", id}, {"name", "申请"}, {"aristocratLevel", noble}});
    stage.tick();
    stage.tap("btn_applyFriends");
    auto rows = [&] {
        std::vector<std::string> out;
        for (auto* item : Utility::seekChildByName<engine::ui::ListView>(layer, "listApply")->getItems()) out.push_back(item->getName());
        return out;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{"applyItem_33", "applyItem_32", "applyItem_31"}));
    stage.tap("btnSortWay");
    stage.tap("btn_nobleSelect");
    EXPECT_EQ(rows(), (std::vector<std::string>{"applyItem_32", "applyItem_33", "applyItem_31"}));
    stage.tap("btnSortWay");  // the drop-down closed again
    stage.tap("btnRefuse_33");
    // After an answer the rows come back in arrival order without 33; neither the newest-first
    // order nor the noble order is applied again.
    EXPECT_EQ(rows(), (std::vector<std::string>{"applyItem_31", "applyItem_32"}));
}

TEST_F(FriendScreensTest, TheUserCardFitsEachShapeAndItsRequestCarriesTheOwnMotto) {
    auto friendObject = addFriend(20, "好友");
    struct Case {
        const char* what;
        core::Value user;
        bool rename, add, remove;
        int64_t id;
    };
    // The id is read from a different place in each shape: the user object, the contact object,
    // "user_id" or "senderId". Users 30 and 40 are not among the contacts, so their cards offer
    // adding.
    const std::vector<Case> cases = {
        {"own record", core::Value(&me()), true, false, false, 10001},
        {"a friend", core::Value(friendObject), false, false, true, 20},
        {"recommended", core::Value(core::Json{{"user_id", 30}, {"nick_name", "推荐"}, {"face_id", 1}, {"signature", "hello world"}}), false, true, false, 30},
        {"message sender", core::Value(core::Json{{"senderId", 40}, {"name", "留言者"}, {"faceId", 2}}), false, true, false, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = LayerBase::create<LayerUserInfo>({c.user});
        stage.scene()->addChild(card.get());
        card->show();
        stage.advance(0.4);
        EXPECT_EQ(card->user().id, c.id);
        EXPECT_EQ(Utility::seekChildByName(card.get(), "btnRename")->isVisible(), c.rename);
        EXPECT_EQ(Utility::seekChildByName(card.get(), "btnAddFriend")->isVisible(), c.add);
        EXPECT_EQ(Utility::seekChildByName(card.get(), "btnDeleteFriend")->isVisible(), c.remove);
        if (c.add) {
            ASSERT_TRUE(stage.tap("btnAddFriend"));
            // The request must carry the sender's signature, not the "hello world" of the person
            // on the card. The last request is read because an earlier case has already sent one.
            EXPECT_EQ(sent("SendAddFriend").back().args[1].toText(), "我的签名");
        }
        // The next card has buttons of the same names, so this one must be gone before the next
        // tap by name.
        card->removeFromParent();
    }
}

TEST_F(FriendScreensTest, TheBoardRefusesAt1sAcceptsAt2sThenWaits6s) {
    auto friendObject = addFriend(20, "好友");
    auto board = LayerBase::create<LayerMsgBoard>({core::Value(friendObject)});
    stage.scene()->addChild(board.get());
    board->show();
    stage.advance(0.4);
    auto* box = stage.stage().find<engine::ui::EditBox>("editMsg");
    // Returns the running total of messages sent: a refused text leaves the number as it was, an
    // accepted one raises it by one.
    auto send = [&](const std::string& text) {
        box->setText(text);
        stage.tap("btnSend");
        return sent("SendContactMessage").size();
    };
    EXPECT_EQ(send("   "), 0u);
    EXPECT_TRUE(toasted(CS::STRING_CONTACT_MSG_CANNT_EMPTY));
    // The board's own hint text counts as no message. Neither refusal starts the cooldown, since
    // the first real message goes out directly afterwards.
    EXPECT_EQ(send(std::string(CS::STRING_CONTACT_DEFAULT_MSG_TIP)), 0u);
    EXPECT_EQ(send("第一条"), 1u);
    stage.advance(1.05);
    EXPECT_EQ(send("太快"), 1u);
    EXPECT_TRUE(toasted(CS::STRING_CONTACT_SEND_TOO_FAST));
    // This makes 1.05 + 1.0 = 2.05 seconds since the first message. It is only one second after
    // the refused try, so a refusal does not restart the wait. The same holds later: refused at
    // 5.05, accepted at 6.05.
    stage.advance(1.0);
    EXPECT_EQ(send("第二条"), 2u);
    stage.advance(5.05);
    EXPECT_EQ(send("六秒内"), 2u);
    stage.advance(1.0);
    EXPECT_EQ(send("第三条"), 3u);
    // What the plaza confirms is listed, newest first.
    rt().plazaRaises(runtime::PlazaSessionEventType::EVENT_USER_CONTACT_MESSAGE, int64_t{20}, "第一条");
    stage.tick();
    // Three messages were sent but only the confirmed one is stored, under the friend's id as a
    // string key.
    EXPECT_EQ((*hall::theHallDataMgr->contactMsgForOther)["20"], core::Json::array({"第一条"}));
}

// The own board's friend-mail button opens the newest friend mail; the
// list the mail's detail asks for again opens nothing more.
TEST_F(FriendScreensTest, TheFriendMailButtonOpensTheNewestMailAndOnlyItsOwnAnswer) {
    auto detailsOpen = [&] {
        size_t n = 0;
        for (const auto& child : stage.scene()->getChildren()) n += dynamic_cast<LayerMessageDetail*>(child.get()) != nullptr;
        return n;
    };
    const std::string mails =
        R"([{"Id": 5, "Title": "好友来信", "Content": "你好", "Readed": true, "SendTime": "2026-12-31 10:00:00"}])";
    auto board = LayerBase::create<LayerMsgBoard>({core::Value(&me())});
    stage.scene()->addChild(board.get());
    board->show();
    stage.advance(0.4);
    // The board is open but has not asked, so a list holding a mail must not open a detail.
    theSunvaleApiEventMgr->requestFriendMail();  // another screen's ask
    answerWeb(mails);
    EXPECT_EQ(detailsOpen(), 0u);

    ASSERT_TRUE(stage.tap("btnFriendMail"));
    answerWeb("[]");
    EXPECT_TRUE(toasted("暂无好友邮件"));
    // The empty list has used up the first tap's request, so a new tap is needed before a list may
    // open a mail.
    ASSERT_TRUE(stage.tap("btnFriendMail"));
    answerWeb(mails);
    EXPECT_EQ(detailsOpen(), 1u);
    theSunvaleApiEventMgr->requestFriendMail();
    answerWeb(mails);
    EXPECT_EQ(detailsOpen(), 1u) << "a list asked for again is not the board's";
}

// A friend mail's attachment is received by the detail's own request: another
// screen's receive answer leaves the detail open, its own shows the reward and closes it.
TEST_F(FriendScreensTest, AMailDetailTakesOnlyItsOwnReceiveAnswer) {
    hall::test::WebApiOn web(rt());
    const core::Json mail = core::Json::parse(R"({"Id": 5, "Title": "好友来信", "Body": "你好", "Readed": true,
        "CreateTime": 1767225600, "Attachment": {"Type": 1, "Acquired": false, "Item": {"Id": 2, "Count": 1}}})");
    // The reference held here keeps the detail alive after it leaves the scene, so its parent can
    // still be read at the end.
    auto detail = LayerBase::create<LayerMessageDetail>({core::Value(mail)});
    stage.scene()->addChild(detail.get());
    detail->show();
    stage.advance(0.4);
    ASSERT_TRUE(stage.tap("btnReceive"));
    const std::string received = R"({"IsSuccess": true})";
    // The payload equals that of the real reply, so the detail cannot tell them apart by content,
    // only by which request was answered.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MAIL_ID_RECEIVE,
                                         {core::Value(true), core::Value(core::Json::parse(received))});
    stage.advance(0.5);
    EXPECT_EQ(detail->getParent(), stage.scene()) << "another screen's receive";
    engine::HttpReply answer;
    answer.status = 200;
    answer.body = received;
    // Completes the request that the tap on receive sent; its path ends in the mail's Id, 5. If no
    // such request is waiting, the test stops here.
    ASSERT_TRUE(stage.hall().http().completeWith(std::string(kApi) + "/v2/MailAttachment/5", answer));
    stage.advance(0.5);
    EXPECT_NE(firstOnScene<LayerShowReward>(), nullptr);
    EXPECT_EQ(detail->getParent(), nullptr) << "its own answer closes it";
}

TEST_F(FriendScreensTest, AGiftNeedsAChoiceAndTheWealthOfItsPrice) {
    auto friendObject = addFriend(20, "好友");
    // Exactly the price of the gift chosen below: wealth equal to the cost is enough.
    me().setWealth(200);
    auto card = LayerBase::create<LayerFriendInfo>({core::Value(friendObject)});
    stage.scene()->addChild(card.get());
    card->show();
    stage.advance(0.4);
    stage.tap("btnTabPresent");
    stage.advance(4);
    stage.tap("btnConfirm");
    EXPECT_TRUE(toasted("请选择一个礼物"));
    stage.tap("btnChoose_1");
    EXPECT_EQ(text(card.get(), "textCost"), "赠送花费200金蛋，好友获得100金蛋");
    stage.tap("btnConfirm");
    const auto presents = sent("SendMallPresent");
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0].args[0].toInt(), 150);
    EXPECT_EQ(presents[0].args[3].toInt(), 20);
    // The sender's nickname fills two places in the message, the opening and the default greeting,
    // and the gift's name a third.
    EXPECT_EQ(presents[0].args[4].toText(), "玩家“我自己”赠送给您礼物:玫瑰，并给您留言:我是我自己，一点心意请笑纳。");
}

TEST_F(FriendScreensTest, FriendTasksShowTheLastQuestReachedOfEachChain) {
    // Stores a quest in the user's data. A next id of 0 ends the chain, and status 2 stands for a
    // finished quest.
    auto quest = [&](int64_t id, int64_t next, int64_t status, bool rewarded) {
        auto q = core::make<runtime::Quest>();
        q->id = id;
        q->nextQuestId = next;
        q->status = status;
        q->rewarded = rewarded;
        q->categoryId = core::Value(int64_t{2});
        me().setQuest(q);
    };
    // These are the first quests of three chains. From 1 the walk passes the rewarded quest and
    // stops at 2; 10 is done; 99 is not held by the user and adds no row.
    hall::theConfigMgr->getNewContactJson() = core::Json{{"QuestId", {1, 10, 99}}};
    quest(1, 2, 2, true);
    quest(2, 3, 1, false);  // 3 is not held: 2 is the chain's current quest
    quest(10, 0, 2, true);  // finished and rewarded: not listed
    auto layer = LayerBase::create<LayerFriendTask>();
    stage.scene()->addChild(layer.get());
    EXPECT_EQ(layer->shownQuests(), std::vector<int64_t>{2});
}

TEST_F(FriendScreensTest, FriendTasksTakeOnlyTheAnswerToTheirOwnClaim) {
    hall::test::WebApiOn web(stage.hall());
    me().setBindMobile("13900139000");
    auto q = core::make<runtime::Quest>();
    q->id = 5;
    // Finished but not yet rewarded, so the row's button can claim the reward.
    q->status = 2;
    q->categoryId = core::Value(int64_t{2});
    me().setQuest(q);
    hall::theConfigMgr->getNewContactJson() = core::Json{{"QuestId", {5}}};
    auto layer = LayerBase::create<LayerFriendTask>();
    stage.scene()->addChild(layer.get());
    layer->show();
    stage.advance(0.5);
    // Plays the answer to a claim made elsewhere: a successful event with the same content as the
    // reply to the layer's own claim.
    auto answer = [&] {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_TASK_REWARD,
                                             {core::Value(true), core::Value(*core::parseJson(R"({"IsSuccess": true, "WealthCount": 500})"))});
        stage.advance(0.1);
    };
    answer();
    EXPECT_EQ(firstOnScene<LayerShowReward>(), nullptr) << "the answer to another screen's claim";
    ASSERT_TRUE(stage.tap("btnTask_5"));
    // Now the layer's own claim is pending, the harder case: a flag that merely says "waiting"
    // would accept this event. Only the web reply below may show the reward.
    answer();
    EXPECT_EQ(firstOnScene<LayerShowReward>(), nullptr) << "another screen's claim, answered meanwhile";
    answerWeb(R"({"IsSuccess": true, "WealthCount": 500})");
    stage.advance(0.1);
    EXPECT_NE(firstOnScene<LayerShowReward>(), nullptr);
}

}  // namespace
}  // namespace marlinor
