// The hub's scene switches and the dialogs it opens for runtime events: back
// to the hall by the remembered kind, the login scene after a switch of
// account, one quit confirmation, the bank-login codes and the recharge prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "core/Clock.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/Runtime.h"
#include "runtime/UserItem.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::test::HallHarness;
using CE = runtime::PlazaControllerEventType;

// These strings are the registry keys and must match the names the hub asks for letter by letter,
// the "#switchAccount" ending included. The tests compare the same strings in made.
const char* const kNames[] = {"GameBoxHallScene", "CustomHall", "hall/uibehave_3/ui/LoginScene#switchAccount",
                              "hall/uibehave_3/ui/LoginLayer", "BankLayer", "BankLoginLayer", "LayerShop",
                              "NewShopLayer"};

// Records which screens the hub creates and in what order. The factories capture this, which is
// why the destructor has to take every name out of the registry again.
struct Switch {
    HallHarness h;
    std::vector<std::string> made;
    Switch() {
        h.scene();
        for (const char* name : kNames) {
            std::string n(name);
            // Whole scenes are told from layers by two exact names and by "LoginScene" within the
            // path. The LoginLayer path does not contain that word, so it yields a plain node.
            const bool scene = n == "GameBoxHallScene" || n == "CustomHall" || n.find("LoginScene") != std::string::npos;
            hall::screenRegistry().add(n, [this, n, scene]() -> core::RefPtr<engine::Node> {
                made.push_back(n);
                if (scene) return core::make<engine::Scene>();
                return core::make<engine::Node>();
            });
        }
        h.runtime().backend().clearRequests();
    }
    ~Switch() {
        for (const char* name : kNames) hall::screenRegistry().remove(name);
    }
    // The tick after the event lets work that the hub has put off run before the test looks.
    // Events of the plaza session or the room controller are raised by the tests themselves and
    // need the same tick.
    void raise(CE type) {
        h.runtime().rt().plazaController().raise(type);
        h.tick();
    }
};

TEST(SceneSwitch, BackToTheHallByTheRememberedKind) {
    struct Case {
        const char* name;
        std::optional<std::string> custom;
        int64_t lastHall;
        std::vector<std::string> made;
        bool handedOver;
    };
    // A custom scene wins over the remembered hall: its row has lastHall 1, like the game-box row,
    // and still opens only CustomHall. With 0 the hub creates no scene and sets isBackToMain,
    // leaving the switch to others.
    const Case cases[] = {
        {"a custom scene", std::string("CustomHall"), 1, {"CustomHall"}, false},
        {"the game-box hall", std::nullopt, 1, {"GameBoxHallScene"}, false},
        {"the fishing lobby", std::nullopt, 0, {}, true},
    };
    for (const auto& c : cases) {
        Switch s;
        hall::theHallDataMgr->CustomScene = c.custom;
        hall::theConfigMgr->_lastHallScene = c.lastHall;
        s.raise(CE::EVENT_SWITCH_HALL_SCENE);
        EXPECT_EQ(s.made, c.made) << c.name;
        // The custom scene is good for one return. If it stayed set, every later return would lead
        // there again.
        EXPECT_FALSE(hall::theHallDataMgr->CustomScene) << c.name;
        EXPECT_EQ(hall::theHallDataMgr->isBackToMain, c.handedOver) << c.name;
    }
}

TEST(SceneSwitch, TheLoginSceneGetsTheAccountDialogAfterAnAccountLogin) {
    for (int kind : {runtime::LOGIN_T_GUEST, runtime::LOGIN_T_USER_NAME}) {
        Switch s;
        s.h.runtime().rt().plazaController().setLoginType(kind);
        s.raise(CE::EVENT_SWITCH_LOGIN_SCENE);
        std::vector<std::string> want = {"hall/uibehave_3/ui/LoginScene#switchAccount"};
        // The login layer is created after the scene it belongs to, and only for a login by user
        // name; a guest gets the bare scene.
        if (kind == runtime::LOGIN_T_USER_NAME) want.push_back("hall/uibehave_3/ui/LoginLayer");
        EXPECT_EQ(s.made, want) << kind;
    }
}

TEST(SceneSwitch, OneQuitConfirmationAtATime) {
    Switch s;
    s.raise(CE::EVENT_ADD_CLOSE_LAYER);
    s.raise(CE::EVENT_ADD_CLOSE_LAYER);
    int count = 0;
    for (const auto& child : s.h.scene()->getChildren())
        if (dynamic_cast<hall::CloseLayer*>(child.get())) {
            ++count;
            // The high z-order keeps the confirmation above siblings with a lower one.
            EXPECT_EQ(child->getLocalZOrder(), 10000);
        }
    EXPECT_EQ(count, 1);
}

TEST(SceneSwitch, BankLoginCodes) {
    struct Case {
        int code;
        std::vector<std::string> madeAfterBox;
        std::string box;
        bool passwordCleared;
        bool cancelled = false;  // the player cancelled the wait before the answer
    };
    // Success opens the bank unless the player gave up waiting. Code 3 shows the password error,
    // and its layer is the one seen after the box is answered. The remaining codes open nothing
    // and show nothing here.
    const Case cases[] = {
        {0, {"BankLayer"}, "", false},
        {0, {}, "", false, true},
        {3, {"BankLoginLayer"}, std::string(hall::ClientString::STRING_BANK_PWD_ERROR), true},
        {-1, {}, "", false},
        {2, {}, "", false},
        {5, {}, "", false},
    };
    for (const auto& c : cases) {
        Switch s;
        s.h.runtime().rt().myself().SetBankPasswd("bank-pass");
        // The sent login must be recorded before it can be cancelled. The typed password sits in
        // BankSession, apart from the one set on the player just above, and the two are checked
        // separately.
        hall::BankSession::get().loginSent("bank-pass");
        if (c.cancelled) hall::BankSession::get().loginCancelled();
        struct Heard : core::Ref {};
        auto heard = core::make<Heard>();
        std::vector<int64_t> forwarded;
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_LOGIN_BANK, heard.get(),
                                                 [&](const core::Args& v) { forwarded.push_back(v[1].toInt()); });
        s.h.runtime().rt().plaza().raise(runtime::PlazaSessionEventType::EVENT_LOGIN_BANK,
                                         {core::Value(c.code), core::Value(7700)});
        s.h.tick();
        auto* box = s.h.runtime().topMessageBox();
        EXPECT_EQ(box ? box->getText() : "", c.box) << c.code;
        if (box) s.h.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        EXPECT_EQ(s.made, c.madeAfterBox) << c.code;
        // The wealth from the answer is stored and passed on for every code, even for failures and
        // after a cancelled wait.
        EXPECT_EQ(hall::theHallDataMgr->BankWealth, 7700);
        EXPECT_EQ(s.h.runtime().rt().myself().GetBankPasswd().empty(), c.passwordCleared) << c.code;
        EXPECT_EQ(forwarded, std::vector<int64_t>{7700}) << c.code;
        // Only the first row keeps the password, with code 0 and no cancel. In the second row the
        // code is 0 as well, but the cancel makes the expected value true, so the password must be
        // gone.
        EXPECT_EQ(hall::BankSession::get().password().empty(), !(c.code == 0 && !c.cancelled))
            << "only an awaited successful login keeps the typed password";
    }
}

TEST(SceneSwitch, TheRechargePromptOpensTheShopOnOkOnly) {
    for (int answer : {runtime::MSGBOX_RESULT_CANCEL, runtime::MSGBOX_RESULT_OK}) {
        Switch s;
        s.h.runtime().rt().roomController().raise(runtime::RoomControllerEventType::EVENT_ADD_RECHARGE_MESSAGE_LAYER);
        s.h.tick();
        // The lines below use the box without checking it, so the test has to stop here if none
        // opened.
        ASSERT_NE(s.h.runtime().topMessageBox(), nullptr);
        EXPECT_EQ(s.h.runtime().topMessageBox()->getText(), hall::ClientString::STRING_GOTO_RECHARGE);
        s.h.runtime().answerMessageBox(answer);
        // Cancel must close the prompt without creating any screen.
        EXPECT_EQ(s.made, answer == runtime::MSGBOX_RESULT_OK ? std::vector<std::string>{"LayerShop"}
                                                                : std::vector<std::string>{});
    }
}

// A room the player cannot afford offers the shop: the Zeph hall's own shop
// in the Zeph edition, the fishing app's elsewhere.
TEST(SceneSwitch, TheRoomsRechargeOpensTheEditionsShop) {
    for (auto [appType, shop] : {std::pair<int64_t, const char*>{hall::HallConstants::APP_CLIENT_ZEPH, "NewShopLayer"},
                                 {hall::HallConstants::APP_CLIENT_NORMAL, "LayerShop"}}) {
        Switch s;
        // The app type is set before the event, so it is in place whenever the hub chooses between
        // the two shops.
        s.h.runtime().rt().configMgr().setAppType(appType);
        s.h.runtime().rt().roomController().raise(runtime::RoomControllerEventType::EVENT_ADD_RECHARGE_MESSAGE_LAYER);
        s.h.tick();
        s.h.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        EXPECT_EQ(s.made, std::vector<std::string>{shop}) << appType;
    }
}

TEST(SceneSwitch, AWebViewClosingBeforeLoginWritesNoFinishedDay) {
    Switch s;
    // No login has filled the queue yet. An empty queue alone must not store a finish date,
    // otherwise the day's pop-ups would count as done before the player has seen them.
    hall::theHallEventMgr->removePopUpHandler("advert");
    EXPECT_EQ(hall::theConfigMgr->_lastPopupFinishDate, "");
}

}  // namespace

namespace {

TEST(EquipmentMarks, ExpiredEquippedItemsAreMarkedForUnwieldingAndLiveFramesShow) {
    HallHarness h;
    // Now is second 10'000, and the expiry times below are chosen just before, at and after it.
    core::theClock().setEpochMillis(int64_t{10'000} * 1000);
    auto& rt = h.runtime().rt();
    auto give = [&](int64_t id, int64_t expiry) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = 1;
        item->timeExpired = expiry;
        rt.myself().setItem(item);
    };
    give(2205, 9'000);   // expired, equipped
    give(2206, 20'000);  // live, equipped
    give(2207, 0);       // never expires
    give(41094, 9'000);  // expired, not equipped
    give(41095, 10'000); // expired at this second, equipped
    rt.appDelegate().setEquipped(hall::HallConstants::ITEM_NERIT_HEAD, 2205);
    hall::theHallEventMgr->checkHeadEquipInfo();
    rt.appDelegate().setEquipped(hall::HallConstants::ITEM_NERIT_HEAD, 2206);
    // A copy, because the next check writes to the same list. It keeps the marks made while 2205
    // was equipped, whereas now below refers to the live list after the switch to 2206.
    auto heads = hall::theHallDataMgr->headEquip;
    hall::theHallEventMgr->checkHeadEquipInfo();
    EXPECT_EQ(heads[0].unEquip, true);
    EXPECT_FALSE(heads[0].imageId);
    const auto& now = hall::theHallDataMgr->headEquip;
    EXPECT_FALSE(now[0].unEquip) << "marks are cleared at each check";
    // Only an equipped item that is still valid gets an image id. The third entry, 2207, has no
    // expiry but is not equipped, so it has neither mark.
    EXPECT_EQ(now[1].imageId, 2206);
    EXPECT_FALSE(now[2].unEquip);
    EXPECT_FALSE(now[2].imageId);

    rt.appDelegate().setEquipped(hall::HallConstants::ITEM_NERIT_SLOT, 41095);
    hall::theHallEventMgr->checkBatteryEquipInfo();
    const auto& skins = hall::theHallDataMgr->batteryEquip;
    // Expired but not equipped: the skin is marked as expired, yet there is nothing to take off.
    EXPECT_EQ(skins[0].isExpire, true);
    EXPECT_FALSE(skins[0].unEquip);
    // Its expiry equals the current second, which already counts as expired.
    EXPECT_EQ(skins[1].unEquip, true);
    EXPECT_EQ(skins[1].itemId, 41095);
    // The clock is shared by all tests. The checks above are EXPECTs, which do not leave the
    // function, so this line is reached even when one of them fails.
    core::theClock().useRealTime();
}

}  // namespace
