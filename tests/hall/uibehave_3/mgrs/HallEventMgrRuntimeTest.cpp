// The hub's runtime handlers as the runtime calls them: every forwarded event
// reaches the screens with its values, the silent ones send nothing, and the
// acting ones keep what arrived, ask the plaza, and send in their order.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/PlazaSysMsg.h"
#include "runtime/Runtime.h"
#include "support/engine/ScratchWritable.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::test::HallHarness;
using PE = runtime::PlazaSessionEventType;
using CE = runtime::PlazaControllerEventType;
using RE = runtime::RoomControllerEventType;
using AE = runtime::GameAppRuntimeEventType;
using Signal = runtime::AppDelegateBase::Signal;
namespace E = hall::HallEventType;

// Hears every screen event and keeps "NAME(v1, v2)" in order.
struct Listener : core::Ref {
    // Grows for as long as the listener lives and is not cleared between sends, so a test that
    // raises twice compares against everything heard so far.
    std::vector<std::string> heard;
    Listener() {
        for (const auto& [name, id] : E::entries()) {
            std::string n(name);
            // The name is copied into the handler because the loop's binding is gone by the time
            // an event arrives.
            hall::theHallEventMgr->registerUiHandler(id, this, [this, n](const core::Args& v) {
                std::string text = n + "(";
                // Values are joined by a comma and a space: 7 and "x" give "NAME(7, x)", and an
                // event without values gives "NAME()". The expected strings in the tests below
                // rely on this exact form.
                for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + v[i].toText();
                heard.push_back(text + ")");
            });
        }
    }
};

// Member order matters: the listener registers with theHallEventMgr in its constructor, so it is
// made after the harness and released before it.
struct Hub {
    // The audio switches are saved; keep them out of the working folder.
    engine::test::ScratchWritable writable;
    HallHarness h;
    core::RefPtr<Listener> l = core::make<Listener>();
    runtime::Runtime& rt() { return h.runtime().rt(); }
    std::vector<std::string> heard() { return l->heard; }
    std::vector<std::string> requests() { return h.runtime().backend().requestTexts(); }
    // The tests tick after raising and before checking, so their expectations hold whether an
    // event is handled at once or during the tick.
    void frame() { h.tick(); }
};

TEST(HallEventMgrRuntime, EveryForwardedEventReachesTheScreensWithItsValues) {
    // One row of the table: a label for the failure text, the call that raises the event, and the
    // name the screens should hear.
    struct Case {
        std::string raised;
        std::function<void(Hub&, const core::Args&)> raise;
        std::string screenEvent;
    };
    std::vector<Case> cases;
    // Two values of different types, so a lost, swapped or converted value shows. The "(7, x)" in
    // the final check is the text of exactly these two and has to change with them.
    const core::Args values{core::Value(7), core::Value("x")};
    // These plaza events keep their name on the way to the screens, so eventName serves both as
    // the label and as the expected name. The type is captured by value since the loop variable
    // ends before the row is run.
    for (PE type : {PE::EVENT_USER_UPDATE, PE::EVENT_UPDATE_GAMEBOXINFO, PE::EVENT_MODIFY_PASSWORD,
                    PE::EVENT_RECEIVE_GAME_TREE_BEFORE, PE::EVENT_RECEIVE_GAME_TREE, PE::EVENT_CHECK_BANK_PASS_INIT,
                    PE::EVENT_DEPOSIT_WEALTH, PE::EVENT_WITHDRAW_WEALTH, PE::EVENT_MODIFY_BANK_PASS,
                    PE::EVENT_QUERY_GAMEBOXINFO, PE::EVENT_EQUIP_SLOT_UPDATE_SLOTS, PE::EVENT_BUY_ITEM,
                    PE::EVENT_BUY_MALL, PE::EVENT_UPDATE_ARISTOCRAT_INFO, PE::EVENT_MALL_QUERY_MALL_ITEM_INFO,
                    PE::EVENT_USER_SEARCH_USER, PE::EVENT_USER_CONTACT_MESSAGE, PE::EVENT_CONTACT_USER_UPDATE,
                    PE::EVENT_CONTACT_USER_REMOVE, PE::EVENT_MODIFY_NICKNAME, PE::EVENT_ITEM_UPDATE,
                    PE::EVENT_ROOM_INFO_UPDATED, PE::EVENT_QUEST_UPDATE_PROGRESS, PE::EVENT_EQUIP_SLOT_EQUIP,
                    PE::EVENT_EQUIP_SLOT_UNWIELD, PE::EVENT_PRESENT_ITEM, PE::EVENT_QUERY_ROOMS_OPENED,
                    PE::EVENT_ITEM_COMPOSE})
        cases.push_back({runtime::eventName(type),
                         [type](Hub& hub, const core::Args& v) { hub.rt().plaza().raise(type, v); },
                         runtime::eventName(type)});
    // The screens know this event under another name, so the row is written out instead of joining
    // the loop above.
    cases.push_back({"EVENT_USER_MOBILE_LOGIN_TOKEN",
                     [](Hub& hub, const core::Args& v) { hub.rt().plaza().raise(PE::EVENT_USER_MOBILE_LOGIN_TOKEN, v); },
                     "EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK"});
    for (CE type : {CE::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, CE::EVENT_WEB_CLOSE_WINDOW, CE::EVENT_WEB_NAVIGATE_COMPLETE,
                    CE::EVENT_WEB_MESSAGE_BOX})
        cases.push_back({runtime::eventName(type),
                         [type](Hub& hub, const core::Args& v) { hub.rt().plazaController().raise(type, v); },
                         runtime::eventName(type)});
    cases.push_back({"room EVENT_ENTER_GAMEBOX_ERROR",
                     [](Hub& hub, const core::Args& v) { hub.rt().roomController().raise(RE::EVENT_ENTER_GAMEBOX_ERROR, v); },
                     "EVENT_ENTER_GAMEBOX_ERROR"});
    // The plaza raises an event of the same name, which goes out unchanged in the first loop. The
    // room's one must arrive under its own ROOM name, or screens could not tell the two apart.
    cases.push_back({"room EVENT_QUEST_UPDATE_PROGRESS",
                     [](Hub& hub, const core::Args& v) { hub.rt().roomController().raise(RE::EVENT_QUEST_UPDATE_PROGRESS, v); },
                     "EVENT_ROOM_QUEST_UPDATE_PROGRESS"});
    cases.push_back({"game EVENT_START_APP",
                     [](Hub& hub, const core::Args& v) { hub.rt().gameApp().raise(AE::EVENT_START_APP, v); },
                     "EVENT_START_APP"});
    cases.push_back({"custom face downloaded",
                     [](Hub& hub, const core::Args& v) { hub.rt().appDelegate().raise(Signal::CustomFaceDownloaded, v); },
                     "EVENT_CUSTOM_FACE_DOWNLOADED"});
    cases.push_back({"game replay downloaded",
                     [](Hub& hub, const core::Args& v) { hub.rt().appDelegate().raise(Signal::GameReplayDownloaded, v); },
                     "EVENT_GAME_REPLAY_DOWNLOADED"});

    for (const auto& c : cases) {
        // A new hub for each row keeps the heard list to that row alone, so comparing it with a
        // single entry also shows that no second event was sent.
        Hub hub;
        c.raise(hub, values);
        hub.frame();
        EXPECT_EQ(hub.heard(), std::vector<std::string>{c.screenEvent + "(7, x)"}) << c.raised;
    }
}

TEST(HallEventMgrRuntime, SilentEventsSendNothingAndResetSendsNoValues) {
    Hub hub;
    hub.rt().plaza().raise(PE::EVENT_RED_PACKET_RECEIVE_NEW_PACKET, {core::Value(3), core::Value("友")});
    hub.rt().roomController().raise(RE::EVENT_ADD_UPDATA_ACCOUNT_LAYER);
    hub.rt().roomController().raise(RE::EVENT_SWITCH_TABLE_SCENE);
    // Silent towards the screens but not without effect: the amount has to end up in BankWealth,
    // as checked below.
    hub.rt().plaza().raise(PE::EVENT_USER_GET_BANK_WEALTH, {core::Value(880)});
    hub.rt().plaza().raise(PE::EVENT_REAL_AUTH_NAME);
    hub.frame();
    EXPECT_TRUE(hub.heard().empty());
    EXPECT_EQ(hall::theHallDataMgr->BankWealth, 880);
    EXPECT_TRUE(hall::theHallDataMgr->verifyRealAuthName);

    // The signal carries a value on purpose; the expected text with empty parentheses shows that
    // the handler drops it instead of forwarding it.
    hub.rt().appDelegate().raise(Signal::AppReset, {core::Value(1)});
    hub.frame();
    EXPECT_EQ(hub.heard(), std::vector<std::string>{"EVENT_APP_RESET()"});
}

TEST(HallEventMgrRuntime, LoginSuccessSendsItsEventThenAsksForTheBankBalance) {
    Hub hub;
    // The id is set first because the balance request carries it, which is where the 4242 in the
    // expected request comes from.
    hub.rt().myself().setId(4242);
    // Drops whatever was requested during setup, so that lastRequest can be explained by the login
    // event alone.
    hub.h.runtime().backend().clearRequests();
    hub.rt().plaza().raise(PE::EVENT_LOGIN_SUCCESS);
    hub.frame();
    EXPECT_EQ(hub.heard(), std::vector<std::string>{"EVENT_LOGIN_SUCCESS()"});
    EXPECT_EQ(hub.h.runtime().lastRequest(), "SendGetUserBankWealth(4242)");
}

TEST(HallEventMgrRuntime, PlazaInitResetsAndQueriesOnlyOutsideAGameRoom) {
    for (bool inRoom : {false, true}) {
        Hub hub;
        hub.rt().plazaController().setPlazaInitFinished(true);
        // A value other than zero makes the reset visible: it turns to 0 outside a room and must
        // still be 55 inside one.
        hall::theHallDataMgr->BankWealth = 55;
        // The game id of the last room is all that differs between the two rounds, so it alone
        // decides which branch the handler takes.
        if (inRoom) hall::theHallDataMgr->lastRoom.gameId = 416;
        hub.h.runtime().backend().clearRequests();
        hub.rt().plaza().raise(PE::EVENT_PLAZA_INIT_FINISHED);
        hub.frame();
        // The lists are compared in order. Outside a room the game data and the tree are asked for
        // before the contacts; inside one the contacts query is all that remains.
        std::vector<std::string> want = {"updateGameData(410)", "SendQueryDistrictGameTree()", "SendQueryContacts()"};
        if (inRoom) want = {"SendQueryContacts()"};
        EXPECT_EQ(hub.requests(), want) << inRoom;
        EXPECT_EQ(hall::theHallDataMgr->BankWealth, inRoom ? 55 : 0) << "the store is reset outside a room only";
        EXPECT_EQ(hub.heard(), std::vector<std::string>{"EVENT_PLAZA_INIT_FINISHED()"});
    }
}

TEST(HallEventMgrRuntime, AddNewSchemeAtMostOncePerProcessAndNeverInTheDefaultBehaviour) {
    // The default behaviour runs first, so the single request expected in the second round also
    // shows that the first round did not use it up.
    for (int64_t behave : {0, 1}) {
        Hub hub;
        hub.rt().configMgr().setUInt32Config(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, behave);
        hub.h.runtime().backend().clearRequests();
        hub.rt().plaza().raise(PE::EVENT_PLAZA_INIT_FINISHED);
        hub.frame();
        // The second event is the point of the test: with behaviour 1 the two together must still
        // give one request, not two.
        hub.rt().plaza().raise(PE::EVENT_PLAZA_INIT_FINISHED);
        hub.frame();
        EXPECT_EQ(hub.h.runtime().backend().requestsNamed("addNewScheme").size(), behave ? 1u : 0u) << behave;
    }
}

// Turns a local wall-clock time into epoch seconds. mktime counts years from 1900 and months from
// 0, so January 2026 becomes 126 and 0; the -1 lets the library decide about daylight saving time.
// Working in local time keeps the expected day and hour the same in every time zone.
int64_t localEpoch(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

TEST(HallEventMgrRuntime, MysteryShopExpiryGivesDaysAndHourAcrossTheEndOfAMonth) {
    Hub hub;
    // The clock takes milliseconds while the event carries its expiry in seconds, hence the factor
    // here and none on the next line.
    core::theClock().setEpochMillis(localEpoch(2026, 1, 31, 22, 0) * 1000);
    const int64_t expire = localEpoch(2026, 2, 1, 0, 30);
    core::Json items = {{"list", core::Json::array({{{"id", 1}}})}};
    hub.rt().plaza().raise(PE::EVENT_MALL_QUERY_ITEM_LIST, {core::Value(0), core::Value(expire), core::Value(items)});
    hub.frame();
    auto stored = hall::theHallDataMgr->mysteryShopItems;
    ASSERT_TRUE(stored);
    // Days are counted by the calendar, not in blocks of 24 hours: from 22:00 on 31 January to
    // 00:30 on 1 February is two and a half hours, yet one day. Subtracting the days of the month
    // would give 1 - 31 = -30, which is why the test crosses a month's end.
    EXPECT_EQ((*stored)["day"], 1);
    // The hour of the expiry itself, 0 for 00:30; the minutes are not part of it.
    EXPECT_EQ((*stored)["updateHour"], 0);
    EXPECT_EQ((*stored)["expireTime"], expire);
    // The list that arrived stays in place beside the fields added to it.
    EXPECT_EQ((*stored)["list"][0]["id"], 1);
    EXPECT_EQ(hub.heard(), (std::vector<std::string>{"EVENT_MALL_QUERY_ITEM_LIST()", "EVENT_MALL_UPDATE_ITEM_LIST()"}));

    // A refused list keeps the stored one and sends nothing.
    hub.rt().plaza().raise(PE::EVENT_MALL_QUERY_ITEM_LIST, {core::Value(5), core::Value(0), core::Value()});
    hub.frame();
    EXPECT_EQ(hall::theHallDataMgr->mysteryShopItems, stored);
    // Still the two events of the accepted list, since the listener keeps everything it heard.
    EXPECT_EQ(hub.heard().size(), 2u);
    // The clock is shared by the whole process, so real time is restored for the tests that
    // follow.
    core::theClock().useRealTime();
}

TEST(HallEventMgrRuntime, VolumesAfterAGameExitFollowTheStoredSwitches) {
    for (bool on : {true, false}) {
        Hub hub;
        hall::theAudioMgr->setBGMSwitch(on);
        hall::theAudioMgr->setEffectSwitch(on);
        // 37 is neither of the expected results, so a volume of 1 or 0 afterwards must come from
        // the exit handler and not from this setup.
        hall::theAudioMgr->setBGMVolume(37);
        hall::theAudioMgr->setEffectVolume(37);
        hub.rt().gameApp().raise(AE::EVENT_EXIT_APP);
        hub.frame();
        auto* audio = engine::SimpleAudioEngine::getInstance();
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), on ? 1.0f : 0.0f) << on;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), on ? 1.0f : 0.0f) << on;
        EXPECT_EQ(hub.heard(), std::vector<std::string>{"EVENT_EXIT_APP()"});
    }
}

TEST(HallEventMgrRuntime, CountsOfTheCurrentUserOnly) {
    Hub hub;
    hub.rt().myself().setId(9);
    // The count of user 8 is to be ignored because the current user is 9. The two changes for user
    // 9 then add up, 2 + 3 = 5, and each sends its own event, which accounts for two of the three
    // heard.
    hub.rt().plaza().raise(PE::EVENT_QUERY_QUEST_REWARD_COUNT, {core::Value(8), core::Value(5)});
    hub.rt().plaza().raise(PE::EVENT_QUEST_REWARD_COUNT_CHANGE, {core::Value(9), core::Value(2)});
    hub.rt().plaza().raise(PE::EVENT_QUEST_REWARD_COUNT_CHANGE, {core::Value(9), core::Value(3)});
    hub.rt().plaza().raise(PE::EVENT_NEW_LETTER, {core::Value(1), core::Value(2), core::Value(3), core::Value(4)});
    // Two letter events are raised but one reaches the screens, and MailCount ends at 1 instead of
    // the 6 given here.
    hub.rt().plaza().raise(PE::EVENT_UNREAD_LETTER_COUNT, {core::Value(4), core::Value(6)});
    hub.frame();
    EXPECT_EQ(hall::theHallDataMgr->QuestCount, 5);
    EXPECT_EQ(hall::theHallDataMgr->MailCount, 1) << "messages are off: the plaza's count is ignored";
    EXPECT_EQ(hub.heard(), (std::vector<std::string>{"EVENT_QUEST_AWARD_COUNT_CHANGED()",
                                                     "EVENT_QUEST_AWARD_COUNT_CHANGED()",
                                                     "EVENT_UNREAD_LETTER_COUNT()"}));
}

TEST(HallEventMgrRuntime, SystemMessagesSkipThoseOverAndGoToTheScroller) {
    Hub hub;
    // Puts the present at second 1000. The ranges below are in seconds too: 100 to 900 is over,
    // while 900 to 2000 is running.
    core::theClock().setEpochMillis(int64_t{1000} * 1000);
    auto over = core::make<runtime::PlazaSysMsg>();
    over->content = "over";
    over->validTimeRange->set(100, 900);
    auto running = core::make<runtime::PlazaSysMsg>();
    running->content = "running";
    running->repeatTimes = 2;
    running->validTimeRange->set(900, 2000);
    // No range is set on this one. It counts as valid at any time, and its stored form has no
    // validTimeRange key at all.
    auto always = core::make<runtime::PlazaSysMsg>();
    always->content = "always";
    // The event itself carries no values, so the messages must be in the object manager before it
    // is raised.
    hub.rt().objectMgr().setPlazaSysMsgs({over, running, always});
    hub.rt().plaza().raise(PE::EVENT_PLAZA_SYS_MSGS);
    hub.frame();
    // The stored list keeps the order of the messages that remain, and each starts with
    // playedTimes at 0.
    const core::Json want = core::Json::array(
        {{{"content", "running"}, {"repeatTimes", 2}, {"playedTimes", 0}, {"validTimeRange", {{"begin", 900}, {"end", 2000}}}},
         {{"content", "always"}, {"repeatTimes", 0}, {"playedTimes", 0}}});
    EXPECT_EQ(*hall::theHallDataMgr->plazaSysMessage, want);
    core::theClock().useRealTime();
}

TEST(HallEventMgrRuntime, EmptyOrGarbledGameDataLeavesAnEmptyObjectAndBothEventsGo) {
    for (const char* text : {"", "{not json", "{\"box\":12}"}) {
        Hub hub;
        hub.rt().plaza().raise(PE::EVENT_USER_QUERY_GAME_PROFILE, {core::Value(text)});
        hub.frame();
        // The object must exist even when the text could not be parsed, so that readers find an
        // empty object and not a null one.
        ASSERT_TRUE(hall::theHallDataMgr->gameData);
        // The text is wrapped in a std::string because comparing two char pointers would compare
        // addresses, not characters.
        EXPECT_EQ(*hall::theHallDataMgr->gameData,
                  std::string(text) == "{\"box\":12}" ? core::Json({{"box", 12}}) : core::Json::object())
            << text;
        // Set for garbled text as well: the flag says that an answer came, not that it was usable.
        EXPECT_TRUE(hall::theHallDataMgr->isGetGameInfo);
        EXPECT_EQ(hub.heard(), (std::vector<std::string>{"EVENT_UPDATE_MONEY_BOX_VALUE()", "EVENT_GET_GAME_EXTEND_DATA()"}));
    }
}

}  // namespace
