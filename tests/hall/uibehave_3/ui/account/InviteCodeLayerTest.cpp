// The invite-code dialog: when a save sends, what reaches the server, what a
// bind changes, and the touch after the keyboard's return.
#include <gtest/gtest.h>

#include <string>

#include "../AccountWebApi.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/InviteCodeLayer.h"

namespace {

using namespace hall::test;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;

// The members are built in the order they are declared, so the app stage and its web API stand
// before the dialog is created. The 0.3 s pass with the dialog in the scene, before a test touches
// it.
struct InviteStage {
    HallAppStage s;
    WebApiOn web{s};
    core::RefPtr<hall::InviteCodeLayer> dialog;
    InviteStage() {
        dialog = hall::InviteCodeLayer::create();
        s.scene()->addChild(dialog);
        s.advance(0.3);
    }
    // Counts all binding requests sent on this stage so far, not just those since the last call.
    // Each comparison adds 0 or 1.
    size_t binds() {
        size_t n = 0;
        for (const auto& r : s.hall().http().sent()) n += r.url.find("/v2/User/BindingInviteCode") != std::string::npos;
        return n;
    }
};

TEST(InviteCodeLayer, ASaveSendsOnlyATypedCodeTheStoredCheckAllows) {
    struct Case {
        const char* what;
        const char* check;  // the stored binding check, or none
        const char* typed;
        std::string_view toast;
        bool sent;
    } cases[] = {
        {"empty", nullptr, "", S::STRING_INVITE_CODE_NULL, false},
        {"check refused with a message", R"({"IsSuccess": false, "Message": "已绑定"})", "ABC", "已绑定", false},
        {"check refused without one", R"({"IsSuccess": false, "Message": ""})", "ABC", S::STRING_BINDED_INVITE_CODE, false},
        {"check allows", R"({"IsSuccess": true})", "ABC", "", true},
        {"no check", nullptr, "ABC", "", true},
    };
    for (const auto& c : cases) {
        // A fresh stage for each row, so binds() counts that row's requests alone.
        InviteStage t;
        // A null pointer stands for no stored check, and that blocks nothing: the last row sends
        // just as the allowing one does.
        hall::theHallDataMgr->inviteCodeInfo = c.check ? std::make_shared<core::Json>(core::Json::parse(c.check)) : nullptr;
        t.dialog->editBox()->setText(c.typed);
        ASSERT_TRUE(t.s.tap("save_btn"));
        // A missing toast and an empty one both read as "" here, which is what the two sending
        // rows expect.
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), c.toast) << c.what;
        EXPECT_EQ(t.binds(), c.sent ? 1u : 0u) << c.what;
    }
}

TEST(InviteCodeLayer, ACodeReachesTheServerAsOneValueAndABindMarksItBoundAndTellsTheButton) {
    InviteStage t;
    hall::theHallDataMgr->inviteCodeInfo = std::make_shared<core::Json>(core::Json{{"IsSuccess", true}, {"Message", ""}});
    int told = 0;
    auto listener = core::make<engine::Node>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_INVITE_CODE_BOUND, listener.get(), [&](const core::Args&) { ++told; });
    // The typed text holds the marks that divide a form body. Sent raw, it would bring in a second
    // Uid field; escaped, & becomes %26 and = becomes %3D, and the whole text stays one value.
    t.dialog->editBox()->setText("A&Uid=9=");
    ASSERT_TRUE(t.s.tap("save_btn"));
    const auto* sent = lastSent(t.s, "/v2/User/BindingInviteCode");
    ASSERT_TRUE(sent && sent->body);
    EXPECT_NE(sent->body->find("&InviteCode=A%26Uid%3D9%3D&AppId="), std::string::npos) << *sent->body;

    // The refusal carries an empty message, so the client's own text is shown. The dialog keeps
    // the code, which lets the second save below go out without typing again.
    ASSERT_TRUE(webAnswer(t.s, "/v2/User/BindingInviteCode", R"({"IsSuccess": false, "Message": ""})"));
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_BIND_INVITE_CODE_FAILD);
    EXPECT_NE(dialogOf<hall::InviteCodeLayer>(t.s.scene()), nullptr) << "stays with the typed code";

    ASSERT_TRUE(t.s.tap("save_btn"));
    ASSERT_TRUE(webAnswer(t.s, "/v2/User/BindingInviteCode", R"({"IsSuccess": true})"));
    // No time passes between the answer and this check, so a closing animation would fail it.
    EXPECT_EQ(dialogOf<hall::InviteCodeLayer>(t.s.scene()), nullptr) << "gone at once";
    EXPECT_EQ(hall::theHallDataMgr->bindedInviteCode, true);
    // The bind turns the stored check from true to false, the same field that makes a later save
    // be refused.
    EXPECT_EQ((*hall::theHallDataMgr->inviteCodeInfo)["IsSuccess"], false);
    EXPECT_EQ(told, 1);
    // The handler holds a reference to the local counter, so it has to go before the test returns.
    hall::theHallEventMgr->removeUiHandler(listener.get());
}

TEST(InviteCodeLayer, TheTouchAfterTheKeyboardsReturnOnlyRearmsClosing) {
    InviteStage t;
    t.dialog->editBox()->openKeyboard();
    t.dialog->editBox()->pressReturn();
    // The half second after each tap gives a close time to finish. Without it, the first check
    // could pass while the dialog was already on its way out.
    t.s.hall().tap({5, 5});
    t.s.advance(0.5);
    EXPECT_NE(dialogOf<hall::InviteCodeLayer>(t.s.scene()), nullptr);
    t.s.hall().tap({5, 5});
    t.s.advance(0.5);
    EXPECT_EQ(dialogOf<hall::InviteCodeLayer>(t.s.scene()), nullptr);
}

}  // namespace
