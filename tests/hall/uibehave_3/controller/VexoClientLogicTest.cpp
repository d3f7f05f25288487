// The hall's client logic: app URLs, whether a game can start now, the quick
// start's room, the scrolling system messages on the manual clock, plug-in
// module names, the guest login, the hand-over to the fishing lobby and quest
// chains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../HallAppStage.h"
#include "core/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/RecordingPlugins.h"

namespace {

using hall::theVexoClientLogic;
using hall::test::HallAppStage;
using runtime::ScoreType;

// The game's id is kept apart from its tree node's id, 4100, so an expected request shows which of
// the two was passed on: setSelectGameId(410) takes the first, FastStartGame(4100) the second.
constexpr int64_t kGame = 410;

// A stage whose runtime knows game 410 with its tree node of rooms 11.. and its package.
struct Games {
    HallAppStage s;
    // Borrowed: the node is owned through the game's treeNode, so this pointer is good for as long
    // as the game lives.
    runtime::GameTreeNode* gameNode = nullptr;
    core::RefPtr<runtime::GameAppInfo> app = core::make<runtime::GameAppInfo>();

    explicit Games(HallAppStage::Platform platform = HallAppStage::Platform::OS_LINUX) : s(platform) {
        auto& rt = s.runtime().rt();
        auto game = core::make<runtime::Game>();
        game->id = kGame;
        game->treeNode = core::make<runtime::GameTreeNode>(runtime::GTI_GAME, 4100);
        gameNode = game->treeNode.get();
        rt.objectMgr().addGame(game);
        s.runtime().addRoom(gameNode, 11, ScoreType::WEALTH, 0, 1000000);
        // The room has to name its game. The goto_room URL carries nothing but roomid=11, and its
        // case still expects setSelectGameId(410) ahead of EnterRoom(11).
        rt.objectMgr().GetRoom(11)->gameId = kGame;
        app->gameId = kGame;
        rt.plazaController().setGameAppInfo(app);
        // Cleared last, so that a test sees the requests of its own calls and none left by this
        // set-up.
        s.runtime().backend().clearRequests();
    }
    std::vector<std::string> requests() { return s.runtime().backend().requestTexts(); }
};

// A screen an app URL may open, recording the values it was made with.
struct UrlLayer : hall::DialogBase {
    core::Args made;
    void onCreate(const core::Args& args) override { made = args; }
};

TEST(VexoClientLogic, ProcessAppUrl) {
    struct Case {
        const char* name;
        std::optional<std::string> url;
        // The answer has two readings here: false for a URL that is missing or has the wrong form,
        // no value for one whose action part was reached, even when the action, room or game is
        // unknown.
        std::optional<bool> answer;
        std::vector<std::string> requests;
        const char* openedLayer = nullptr;  // a registered screen added to the running scene
        bool shares = false;
    };
    // The escaped cases check that a value is decoded and then judged as a whole.
    // "12%26gameid%3D7" decodes to "12&gameid=7", which is neither box 12 nor a second parameter,
    // so no request goes out. "..%2F..%2Fetc." decodes to a path that climbs directories, and the
    // name passwd opens nothing because it was not registered.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, false, {}},
        {"empty", "", false, {}},
        {"no scheme", "goto_game?gameid=410", false, {}},
        {"no question mark", "rorevira://goto_game&gameid=410", false, {}},
        {"enter a game box", "rorevira://entergamebox?boxid=123456", std::nullopt, {"tryEnterGameBox(123456)"}},
        {"a box number that is not a number", "rorevira://entergamebox?boxid=12x", std::nullopt, {}},
        {"a box number with more after it", "rorevira://entergamebox?boxid=12%26gameid%3D7", std::nullopt, {}},
        {"a room", "rorevira://goto_room?roomid=11", std::nullopt, {"setSelectGameId(410)", "EnterRoom(11)"}},
        {"an unknown room", "rorevira://goto_room?roomid=99", std::nullopt, {}},
        {"a game, query starting with &", "rorevira://goto_game?&gameid=410", std::nullopt,
         {"setSelectGameId(410)", "FastStartGame(4100)"}},
        {"an unknown game", "rorevira://goto_game?gameid=77", std::nullopt, {}},
        {"a layer by its registered name", "rorevira://open_layer?path=hall.uibehave_3.ui.&name=UrlLayer&id=7",
         std::nullopt, {}, "UrlLayer"},
        {"a layer without a path", "rorevira://open_layer?name=UrlLayer", std::nullopt, {}},
        {"a name outside the registry", "rorevira://open_layer?path=..%2F..%2Fetc.&name=passwd", std::nullopt, {}},
        {"share", "rorevira://share?platform=wechatmoments", std::nullopt, {}, nullptr, true},
        {"an unknown action", "rorevira://delete_everything?id=1", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, so requests and scene children of one case can't be counted
        // in the next.
        Games g;
        // The registry is reached through a free function and not through the stage, so the entry
        // is added and taken out again within each round.
        hall::screenRegistry().add("UrlLayer", [] { return core::RefPtr<engine::Node>(hall::DialogBase::create<UrlLayer>()); });
        auto plugin = core::make<runtime::RecordingSharePlugin>();
        g.s.runtime().rt().agentManager().setSharePlugin(plugin);
        // Counted before the call because the scene may already have children; the check is on the
        // difference, one more for an opened layer and none for the rest.
        const size_t before = g.s.scene()->getChildrenCount();
        EXPECT_EQ(theVexoClientLogic->processAppUrl(c.url), c.answer);
        EXPECT_EQ(g.requests(), c.requests);
        EXPECT_EQ(plugin->shared.size(), c.shares ? 1u : 0u);
        EXPECT_EQ(g.s.scene()->getChildrenCount(), before + (c.openedLayer ? 1 : 0));
        hall::screenRegistry().remove("UrlLayer");
    }
}

TEST(VexoClientLogic, OpenLayerPassesTheIdToALayerMadeWithValues) {
    Games g;
    core::Args made;
    // Makers in layers() are handed the values themselves, unlike the screen registry's, which
    // take no arguments. This one notes them and returns a plain UrlLayer, as the values are all
    // that is checked.
    theVexoClientLogic->layers().add("RedPacketLayer", [&](const core::Args& args) {
        made = args;
        return core::RefPtr<engine::Node>(hall::DialogBase::create<UrlLayer>());
    });
    theVexoClientLogic->processAppUrl("rorevira://open_layer?path=hall.uibehave_3.ui.&name=RedPacketLayer&id=7");
    // The id comes second, behind an empty value, and as a number although the URL holds text.
    // Without an id the list is empty, not a list of two blanks.
    EXPECT_EQ(made, (core::Args{core::Value(), core::Value(int64_t{7})}));
    theVexoClientLogic->processAppUrl("rorevira://open_layer?path=hall.uibehave_3.ui.&name=RedPacketLayer");
    EXPECT_TRUE(made.empty());
}

TEST(VexoClientLogic, AGameHandlerTakesEveryUrlAndTheAnswerIsFalse) {
    Games g;
    std::vector<std::string> handled;
    // While a handler is set it gets the URL text whole and the hall acts on nothing itself:
    // goto_game for a known game sends no request. The false it leads to is the same answer a
    // malformed URL gets, so a caller can't tell the two apart by it.
    theVexoClientLogic->setGameProcessAppUrlCallFunc([&](const std::string& url) { handled.push_back(url); });
    EXPECT_EQ(theVexoClientLogic->processAppUrl("rorevira://goto_game?gameid=410"), false);
    EXPECT_EQ(handled, (std::vector<std::string>{"rorevira://goto_game?gameid=410"}));
    EXPECT_TRUE(g.requests().empty());
    // An empty function takes the handler away, and the same URL is then answered by the hall
    // again. It must go before the test ends, since it refers to the local list.
    theVexoClientLogic->setGameProcessAppUrlCallFunc({});
    EXPECT_EQ(theVexoClientLogic->processAppUrl("rorevira://goto_game?gameid=410"), std::nullopt);
}

TEST(VexoClientLogic, ShareActionMapsThePlatformAndReportsTheQuestOnlyOnSuccess) {
    struct Case {
        const char* url;
        const char* platform;
        // The code the plug-in is made to answer with: 0 is success, and 1, 2 and 3 each have a
        // toast of their own.
        int result;
        const char* toast;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"rorevira://share?platform=wechatmoments&questId=7", "2", 0, "STRING_SHARE_SUCCESS", {"SendQuestShareWechat(7)"}},
        {"rorevira://share?questId=7", "1", 1, "STRING_SHARE_FILD", {}},
        {"rorevira://share?platform=qq", "1", 2, "STRING_SHARE_CANCEL", {}},
        {"rorevira://share?platform=wechat", "1", 3, "STRING_SHARE_ERROR", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Games g(HallAppStage::Platform::OS_ANDROID);
        auto plugin = core::make<runtime::RecordingSharePlugin>();
        g.s.runtime().rt().agentManager().setSharePlugin(plugin);
        theVexoClientLogic->processAppUrl(std::string(c.url));
        ASSERT_EQ(plugin->shared.size(), 1u);
        // wechatmoments becomes "2"; no platform, qq and wechat all become "1", so an unknown name
        // falls back and does not stop the share.
        EXPECT_EQ(plugin->shared[0].at("platform"), c.platform);
        EXPECT_EQ(plugin->shared[0].at("type"), "2");
        EXPECT_EQ(plugin->shared[0].at("title"), "Vexo游戏中心");
        EXPECT_EQ(plugin->shared[0].at("text"), "");
        plugin->answer(c.result);
        // The plug-in's answer is followed by one tick before the toast and the requests are
        // looked at.
        g.s.tick();
        EXPECT_EQ(hall::theHallDataMgr->toastMsg, std::string(hall::ClientString::text(c.toast)));
        // The quest report needs both a quest id and result 0. The second case has questId=7 but
        // result 1, so it expects the failure toast and no request.
        EXPECT_EQ(g.requests(), c.requests);
    }
}

TEST(VexoClientLogic, SharingOnWindowsDoesNothingAndNeverCallsBack) {
    Games g(HallAppStage::Platform::OS_WINDOWS);
    auto plugin = core::make<runtime::RecordingSharePlugin>();
    g.s.runtime().rt().agentManager().setSharePlugin(plugin);
    theVexoClientLogic->processAppUrl("rorevira://share?questId=7");
    EXPECT_TRUE(plugin->shared.empty());
    // The URL has a quest id, which on Android leads to a report after success. Here not even the
    // callback is stored, so no toast or report can follow later.
    EXPECT_FALSE(plugin->callback);
}

TEST(VexoClientLogic, CheckUpdateGame) {
    struct Case {
        const char* name;
        std::function<void(runtime::GameAppInfo&)> state;  // nullptr: the game has no app information
        // 1 stands for wifi and 2 for mobile data, as the case names tell. The difference matters
        // once a download is due.
        int network;
        bool answer;
        std::vector<std::string> requests;
        bool asksAboutMobileData = false;
    };
    // Each change starts from an installed, checked and current game, as the case that changes
    // nothing shows. The order of the tests inside counts too: a built-in game may start although
    // its update check is not done, while the same missing check holds back a downloaded one. A
    // running update answers false without a second download request.
    const std::vector<Case> cases = {
        {"no app information", nullptr, 1, false, {}},
        {"built into the app", [](auto& a) { a.builtIn = true; a.updateChecked = false; }, 1, true, {}},
        {"update check not done", [](auto& a) { a.updateChecked = false; }, 1, false, {}},
        {"an update running", [](auto& a) { a.updateStatus = 1; }, 1, false, {}},
        {"installed and current", [](auto&) {}, 1, true, {}},
        {"not installed, wifi", [](auto& a) { a.installed = false; }, 1, false, {"updateGameApp(410)"}},
        {"has an update, wifi", [](auto& a) { a.hasUpdate = true; }, 1, false, {"updateGameApp(410)"}},
        {"has an update, mobile data", [](auto& a) { a.hasUpdate = true; }, 2, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Games g;
        g.s.runtime().rt().appDelegate().setNetWorkStatus(c.network);
        int64_t gameId = kGame;
        // The stage registers app information for 410 in every case, so the case without any has
        // to ask for another id, 999.
        if (c.state) c.state(*g.app);
        else gameId = 999;
        EXPECT_EQ(theVexoClientLogic->checkUpdateGame(gameId), c.answer);
        EXPECT_EQ(g.requests(), c.requests);
        auto* box = g.s.runtime().topMessageBox();
        // On mobile data the download waits for the player: the box is up, the answer is false and
        // no request has been sent yet.
        EXPECT_EQ(box != nullptr, c.asksAboutMobileData);
        if (box) { EXPECT_EQ(box->getText(), hall::ClientString::STRING_DOWNLOAD_WITH_LTE); }
    }
}

TEST(VexoClientLogic, OnMobileDataOkDownloadsAndCancelTellsTheScreens) {
    Games g;
    g.app->hasUpdate = true;
    g.s.runtime().rt().appDelegate().setNetWorkStatus(2);
    // The handler is registered under this object, which has to stay alive until the cancel has
    // been counted.
    core::RefPtr<core::Ref> owner = core::make<core::Ref>();
    int cancels = 0;
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, owner.get(),
                                            [&](const core::Args&) { ++cancels; });
    theVexoClientLogic->checkUpdateGame(kGame);
    g.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(g.requests(), (std::vector<std::string>{"updateGameApp(410)"}));
    EXPECT_EQ(cancels, 0);
    // The download request is only recorded and hasUpdate stays set, so the same call puts the
    // question a second time.
    theVexoClientLogic->checkUpdateGame(kGame);
    g.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
    // Still the one request from the OK: cancelling adds none and sends the event instead.
    EXPECT_EQ(g.requests().size(), 1u);
    EXPECT_EQ(cancels, 1);
}

TEST(VexoClientLogic, FastStartGameChoosesAsTheRoomControllerDoes) {
    struct Case {
        const char* name;
        // Each room is its kind, lowest and highest score. The rooms are numbered from 11 in this
        // order, so a chosen 12 means the second.
        std::vector<std::tuple<ScoreType, int64_t, int64_t>> rooms;
        int64_t wealth;
        std::optional<int64_t> chosen;
    };
    // The choice goes in steps: a wealth room whose range holds the player's wealth, then a normal
    // room, then the first room. With wealth 1000 the ranges 0 to 1000 and 1000 to 50000 meet, and
    // room 12, which starts there, is expected. With 5000 the range 0 to 10 fails and the normal
    // room 12 is taken. With 20000 the range from 10000 with highest score 0 holds it, so room 12
    // goes ahead of the normal room 13.
    const Case cases[] = {
        {"the wealth room holding the wealth beats the practice room met first",
         {{ScoreType::WEALTH, 0, 1000}, {ScoreType::WEALTH, 1000, 50000}, {ScoreType::PRACTICE, 0, 0}}, 1000, 12},
        {"only wealth rooms, none holding it: the lowest index",
         {{ScoreType::WEALTH, 0, 10}, {ScoreType::WEALTH, 20, 30}}, 5000, 11},
        {"a normal room beats the lowest index", {{ScoreType::WEALTH, 0, 10}, {ScoreType::NORMAL, 0, 0}}, 5000, 12},
        {"a highest score of 0 is no upper limit",
         {{ScoreType::WEALTH, 0, 1000}, {ScoreType::WEALTH, 10000, 0}, {ScoreType::NORMAL, 0, 0}}, 20000, 12},
        {"no room child", {}, 5000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallAppStage s;
        s.runtime().rt().myself().setWealth(c.wealth);
        runtime::GameTreeNode* station = s.runtime().addStation(1);
        int64_t id = 11;
        for (const auto& [kind, lo, hi] : c.rooms) s.runtime().addRoom(station, id++, kind, lo, hi);
        // A child that is not a room, present in every case. In the last one it is the only child,
        // and the answer must be null and not this node.
        station->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_CATEGORY, 90));
        runtime::RoomInfo* room = theVexoClientLogic->fastStartGame(station);
        EXPECT_EQ(room ? std::optional<int64_t>(room->GetId()) : std::nullopt, c.chosen);
    }
    HallAppStage s;
    EXPECT_EQ(theVexoClientLogic->fastStartGame(nullptr), nullptr);
}

// A system message of the data store's list.
nlohmann::ordered_json message(const std::string& content, int64_t repeat, std::optional<std::pair<int64_t, int64_t>> range = {}) {
    // A repeatTimes of 0 sets no limit, as a message with it is shown again on each round of the
    // list. With 1 the message is spent once playedTimes has reached 1.
    nlohmann::ordered_json m{{"content", content}, {"repeatTimes", repeat}, {"playedTimes", 0}};
    // Written only when given: a message without validTimeRange is not bound to any time. Both
    // ends are in epoch seconds, to match Scroller::now().
    if (range) m["validTimeRange"] = {{"begin", range->first}, {"end", range->second}};
    return m;
}

// Runs the hall on the manual clock and turns every scrolled system message into a text such as
// "A@1", so that one comparison checks contents, order and times together.
struct Scroller {
    HallAppStage s;
    core::RefPtr<core::Ref> owner = core::make<core::Ref>();
    std::vector<std::string> shown;  // content, at the time in whole seconds since the start
    double clock = 0;

    Scroller() {
        // The gap between two messages, in seconds. The times expected below, 1, 6 and 11, rest on
        // it.
        hall::theConfigMgr->_plazaSysMsgDiffTime = 5;
        // A fixed start on a whole second, 1,000,000,000 s, so ranges worked out from now() don't
        // depend on the real time.
        core::theClock().setEpochMillis(1'000'000'000'000);
        // The handler keeps this, so a Scroller must stay where it was made and not be copied or
        // moved.
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_PLAZA_MESSAGE, owner.get(),
                                                [this](const core::Args& v) {
                                                    EXPECT_EQ(v.at(0).toInt(), runtime::MSG_TYPE_SYSTEM);
                                                    EXPECT_EQ(v.at(1).toInt(), runtime::MSG_FLAG_SHOW_SCROLLER);
                                                    // Adding a half before the cast rounds to the
                                                    // nearest second, where the cast alone would cut
                                                    // off.
                                                    shown.push_back(v.at(2).toText() + "@" +
                                                                    std::to_string(static_cast<int>(clock + 0.5)));
                                                });
    }
    // Gives the store's own list and not a copy: what a test pushes is what the timer plays, and
    // the removals and playedTimes can be read back from it.
    nlohmann::ordered_json& list() { return *hall::theHallDataMgr->plazaSysMessage; }
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the clock is advanced, because the handler reads it during the
            // advance; the other way round each message would be stamped a second early. Steps of
            // one second keep the stamp right for each message within a longer wait.
            clock += 1;
            s.advance(1.0);
        }
    }
    int64_t now() const { return core::theClock().epochSeconds(); }
};

TEST(VexoClientLogic, TheScrollerSendsTheFirstMessageAfterASecondThenOneAGapApart) {
    Scroller sc;
    sc.list().push_back(message("A", 0));
    sc.list().push_back(message("B", 0));
    theVexoClientLogic->startPlazaSysMsgTimer();
    sc.seconds(12);
    // The first goes out at 1, the next at 1 + 5 = 6, and at 11 the list has come round to A
    // again, whose playedTimes is then 2.
    EXPECT_EQ(sc.shown, (std::vector<std::string>{"A@1", "B@6", "A@11"}));
    EXPECT_EQ(sc.list()[0]["playedTimes"], 2);
    theVexoClientLogic->stopPlazaSysMsgTimer();
    // A timer still running would show messages at 16 and 21, both within these ten seconds.
    sc.seconds(10);
    EXPECT_EQ(sc.shown.size(), 3u);
}

TEST(VexoClientLogic, TheScrollerDropsSpentAndExpiredMessagesKeepsFutureOnesAndStopsWhenEmpty) {
    Scroller sc;
    const int64_t now = sc.now();
    // The range covers the whole test, so it is the single repeat that removes the message and not
    // its end time.
    sc.list().push_back(message("once", 1, std::make_pair(now - 100, now + 1000)));
    theVexoClientLogic->startPlazaSysMsgTimer();
    sc.seconds(1);
    EXPECT_EQ(sc.shown, (std::vector<std::string>{"once@1"}));
    sc.seconds(5);  // its next turn: spent, removed, no message this tick
    EXPECT_TRUE(sc.list().empty());
    // The removal at second 6 leaves the timer on; it is the tick at second 7, finding the list
    // empty, that ends it.
    EXPECT_TRUE(theVexoClientLogic->isPlazaSysMsgTimerRunning());
    sc.seconds(1);
    EXPECT_FALSE(theVexoClientLogic->isPlazaSysMsgTimerRunning()) << "stops on the tick after";

    Scroller later;
    const int64_t t = later.now();
    later.list().push_back(message("expired", 0, std::make_pair(t - 100, t - 10)));
    // The range begins at t + 3, so the message must be kept in the list through the ticks at 1
    // and 2.
    later.list().push_back(message("future", 0, std::make_pair(t + 3, t + 1000)));
    theVexoClientLogic->startPlazaSysMsgTimer();
    later.seconds(2);  // the expired one is removed, the future one waits
    EXPECT_TRUE(later.shown.empty());
    EXPECT_EQ(later.list().size(), 1u);
    later.seconds(3);
    // A tick that shows nothing does not start the five second gap: the list is looked at again a
    // second later, and the message appears in the very second its range begins.
    EXPECT_EQ(later.shown, (std::vector<std::string>{"future@3"}));
}

TEST(VexoClientLogic, PluginEntryNamesTheButtonModuleByBuild) {
    HallAppStage s;
    auto& plaza = s.runtime().rt().plazaController();
    plaza.set64bit(true);
    // The name stands in the module path twice, in the package and in the layer. The 64-bit build
    // puts one more part, 64bit, after src.
    EXPECT_EQ(theVexoClientLogic->getPluginEntryByJson({{"pluginName", "Rank"}}), "plugin.vexoPluginRank.src.64bit.RankBtnLayer");
    plaza.set64bit(false);
    EXPECT_EQ(theVexoClientLogic->getPluginEntryByJson({{"pluginName", "Rank"}}), "plugin.vexoPluginRank.src.RankBtnLayer");
    // An empty name and a missing one both give an empty text, so no path with a hole in it is
    // ever built.
    EXPECT_EQ(theVexoClientLogic->getPluginEntryByJson({{"pluginName", ""}}), "");
    EXPECT_EQ(theVexoClientLogic->getPluginEntryByJson(nlohmann::ordered_json::object()), "");
}

TEST(VexoClientLogic, GuestLoginKeepsTheSerialAsASecretUnlessToldNotTo) {
    HallAppStage s;
    auto* storage = engine::UserDefault::getInstance();
    // The call told not to keep the serial has to come first: once serial-2 is stored, an empty
    // store could no longer show that serial-1 was left out.
    theVexoClientLogic->guestLoginPlaza("serial-1", true);
    EXPECT_EQ(hall::LoginStore::guestSerial(), "");
    theVexoClientLogic->guestLoginPlaza("serial-2");
    EXPECT_EQ(hall::LoginStore::guestSerial(), "serial-2");
    EXPECT_FALSE(storage->hasKey("GuestSerial"));  // never in plain storage
    auto& plaza = s.runtime().rt().plazaController();
    EXPECT_EQ(plaza.getLoginType(), runtime::LOGIN_T_GUEST);
    // The connection uses the serial passed in, so the controller holds it besides the secret
    // store.
    EXPECT_EQ(plaza.getGuestSerial(), "serial-2");
    EXPECT_EQ(s.runtime().lastRequest(), "connectPlaza(0)");
}

TEST(VexoClientLogic, QuestChainsEndAtTheLastKnownQuestAndALoopEndsBeforeItsRepeat) {
    HallAppStage s;
    hall::VexoClientLogic::QuestsById quests;
    auto quest = [&](int64_t id, int64_t next) {
        auto q = core::make<runtime::Quest>();
        q->id = id;
        q->nextQuestId = next;
        quests[id] = q;
    };
    quest(1, 2);
    quest(2, 3);
    quest(3, 0);
    quest(5, 99);  // the next quest is unknown
    quest(7, 8);
    quest(8, 9);
    quest(9, 7);  // back to the start
    // 1 leads to 2 and 2 to 3, whose next id 0 ends the chain.
    EXPECT_EQ(theVexoClientLogic->getCurQuestId(*quests[1], quests), 3);
    // 99 is not in the map, so the walk stays at 5 and does not answer with an id nobody can look
    // up.
    EXPECT_EQ(theVexoClientLogic->getCurQuestId(*quests[5], quests), 5);
    // 7, 8, 9 and then 7 again: the walk ends at 9, the last quest before the repeat. Without that
    // stop it would go round for ever.
    EXPECT_EQ(theVexoClientLogic->getCurQuestId(*quests[7], quests), 9);
    // Each id is replaced by the end of its chain, in the order given: 5 stays 5, 42 is unknown
    // and dropped, 1 becomes 3.
    EXPECT_EQ(theVexoClientLogic->getContactQuestIds(std::vector<int64_t>{5, 42, 1}, quests), (std::vector<int64_t>{5, 3}));
    // No list gives no list, which differs from an empty one.
    EXPECT_EQ(theVexoClientLogic->getContactQuestIds(std::nullopt, quests), std::nullopt);
}

TEST(VexoClientLogic, EnterToHallChecksTheDownloadedPackageOnceAddsItsPathsFirstAndStartsTheLobbyEachTime) {
    HallAppStage s;
    namespace fs = std::filesystem;
    auto& files = engine::theFileUtils();
    const fs::path shippedRoot = s.writable() / "shipped";
    fs::create_directories(shippedRoot / "marlinor");
    files.setDefaultResourceRootPath(shippedRoot.string());
    auto writeConfig = [](const fs::path& file, int version) {
        // Makes the directory as well, which the second write below needs because the first
        // hand-over has removed it.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << nlohmann::json{{"init_cfg", {{"version", version}}}}.dump();
    };
    writeConfig(shippedRoot / "marlinor/config.json", 5);
    // Equal versions, 5 and 5, are enough for the downloaded package to go.
    writeConfig(s.writable() / "marlinor/config.json", 5);  // not newer: removed

    int starts = 0;
    // The maker is run anew at each hand-over and its object is not reused, so the counter reaches
    // 2 after two calls.
    theVexoClientLogic->modules().define(hall::VexoClientLogic::kLobbyStartModule, [&] {
        ++starts;
        return core::make<core::Ref>();
    });
    theVexoClientLogic->enterToHall();
    EXPECT_FALSE(fs::exists(s.writable() / "marlinor"));
    const auto& paths = files.getSearchPaths();
    auto at = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) - paths.begin(); };
    const std::string downloaded = (s.writable() / "marlinor/src/").string();
    // at() answers paths.size() for a path that is not in the list, so a smaller number proves it
    // was found. The path is there even though the downloaded directory has just been removed.
    ASSERT_LT(at(downloaded), static_cast<long>(paths.size()));
    EXPECT_LT(at(downloaded), at(shippedRoot.string() + "/marlinor/src/"));

    // A newer download is kept; the check runs once a run, the lobby starts every time.
    writeConfig(s.writable() / "marlinor/config.json", 4);
    // Version 4 is below the shipped 5, so a second check would remove this directory as the first
    // one did. That it stays shows the check did not run again.
    theVexoClientLogic->enterToHall();
    EXPECT_TRUE(fs::exists(s.writable() / "marlinor/config.json")) << "checked only at the first hand-over";
    EXPECT_EQ(starts, 2);
}

}  // namespace
