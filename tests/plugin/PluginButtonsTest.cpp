// The bank, relief and lottery buttons: what a tap opens, and the bank's
// login through a remembered password without its dialog.
#include <gtest/gtest.h>

#include "../hall/uibehave_3/HallAppStage.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "hall/uibehave_3/ui/wealth/LotteryLayer.h"
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "plugin/PluginButtons.h"

namespace {

using hall::test::HallAppStage;

// Finds the first direct child of the scene that is a T, or null. The scene keeps ownership, so
// the pointer is good only while the dialog stays there.
template <class T>
T* dialogOf(engine::Scene* scene) {
    for (const auto& child : scene->getChildren())
        if (auto* d = dynamic_cast<T*>(child.get())) return d;
    return nullptr;
}

// Starts each test with the buttons registered and the plaza login answered. The login's own
// requests are cleared last, so the last request seen later comes from the tap.
struct Buttons {
    HallAppStage s;
    Buttons() {
        hall::registerPluginButtons();
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        s.runtime().backend().clearRequests();
    }
    // A failed ASSERT here leaves only this helper and the caller goes on, so the callers still
    // check for the dialog themselves.
    void tapButton(const char* className) {
        auto button = hall::PluginBtnLayer::registry().create(className);
        ASSERT_TRUE(button) << className;
        s.scene()->addChild(button);
        s.tick();
        ASSERT_TRUE(s.tap("btn"));
        s.advance(0.3);
    }
};

TEST(BankBtnLayer, ARememberedPasswordLogsInWithoutTheDialogOtherwiseTheDialogOpens) {
    struct Case {
        bool remember;
        const char* stored;
        bool dialog;
    };
    // The dialog is skipped only when remembering is on and a password is stored; each of the
    // other rows lacks one of the two.
    const Case cases[] = {{true, "kept_pwd", false}, {true, "", true}, {false, "kept_pwd", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.remember ? " remembered" : ""));
        Buttons b;
        hall::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, c.remember);
        b.s.runtime().rt().myself().SetBankPasswd(c.stored);
        b.tapButton("BankBtnLayer");
        EXPECT_EQ(dialogOf<hall::BankLoginLayer>(b.s.scene()) != nullptr, c.dialog);
        if (!c.dialog) {
            // The stored password must reach the request unchanged, and the session must then be
            // waiting for the reply behind the waiting layer.
            EXPECT_EQ(b.s.runtime().lastRequest(), "SendLoginBank(\"kept_pwd\", 0)");
            EXPECT_TRUE(hall::BankSession::get().loginAwaited());
            EXPECT_NE(b.s.runtime().waitingLayer(), nullptr);
        }
        // The session is reached through a shared accessor, so a login still awaited is ended
        // before the next row starts.
        hall::BankSession::get().loginCancelled();
    }
}

TEST(PluginButtons, TheReliefAndLotteryButtonsOpenTheirDialogs) {
    {
        // The inner block ends this stage before the next one is built, so two stages never exist
        // together.
        Buttons b;
        b.tapButton("ReliefBtnLayer");
        EXPECT_NE(dialogOf<hall::ReliefLayer>(b.s.scene()), nullptr);
    }
    Buttons b;
    b.tapButton("LotteryBtnLayer");
    auto* wheel = dialogOf<hall::LotteryLayer>(b.s.scene());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->kind(), 0);
}

}  // namespace
