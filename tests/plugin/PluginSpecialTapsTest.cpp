// The plug-in taps that do more than open a screen: the customer service by
// platform, the share picker's two copies and its results, the web activity
// without a complete entry, and the activity button's showLayer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PluginStage.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "plugin/PluginButtons.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "plugin/vexoPluginActivity/ActivityBtnLayer.h"
#include "plugin/vexoPluginNewContact/ContactLayer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"
#include "plugin/vexoPluginShare/ShareBtnLayer.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/RecordingPlugins.h"

namespace {

using hall::test::HallAppStage;
using Platform = engine::Application::Platform;
namespace S = hall::ClientString;

// A logged-in stage to which single plug-in buttons are added by their registered name. The base
// constructor registers the buttons and clears the requests of the login, so a test starts with an
// empty request list.
struct Taps : hall::test::PluginStage {
    explicit Taps(Platform p = Platform::OS_LINUX) : PluginStage(p) {}
    // Creates the button, puts it into the scene and runs one tick before handing it out. The
    // returned raw pointer owns nothing; it relies on the scene holding the button for the rest of
    // the test.
    hall::PluginBtnLayer* add(const char* module) {
        auto button = hall::PluginBtnLayer::registry().create(module);
        s.scene()->addChild(button);
        s.tick();
        return button.get();
    }
    // An empty text stands for no toast, so a comparison with a message is simply false when none
    // was raised.
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
};

TEST(PluginSpecialTaps, TheCustomerServiceByPlatform) {
    struct Case {
        const char* name;
        Platform platform;
        bool servicePlugin, webDlg;
        int starts;
        bool webDialog, toast;
    };
    // Exactly one of the three ways is expected in a row. On Android the plug-in wins although the
    // web dialog is available too; on Windows it is the other way round, and the plug-in stays
    // unstarted even when it is set. The toast is left for the case with neither.
    const Case cases[] = {
        {"a phone with the service plug-in", Platform::OS_ANDROID, true, true, 1, false, false},
        {"a phone without one: the service page", Platform::OS_ANDROID, false, true, 0, true, false},
        {"the Linux desktop: the service page", Platform::OS_LINUX, false, true, 0, true, false},
        {"the desktop's web dialog", Platform::OS_WINDOWS, true, true, 0, true, false},
        {"a desktop without a web dialog", Platform::OS_WINDOWS, false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Taps t(c.platform);
        // Made in every row but handed to the agent manager only where the row has a plug-in, so
        // the starts can be read, and are 0, in the other rows too.
        auto service = core::make<runtime::RecordingCustomerServicePlugin>();
        if (c.servicePlugin) runtime::theAgentManager->setCustomerServicePlugin(service);
        runtime::theAppDelegateBase->setHasOpenWebDlg(c.webDlg);
        t.add("ServiceBtnLayer");
        ASSERT_TRUE(t.s.tap("btn"));
        t.s.tick();
        EXPECT_EQ(service->starts, c.starts);
        // Checks for exactly one web dialog request or none, so a second opening from the same tap
        // would fail as well.
        EXPECT_EQ(t.s.runtime().backend().requestsNamed("openWebDlg").size(), c.webDialog ? 1u : 0u);
        EXPECT_EQ(t.toast() == S::STRING_PLEASE_LOOK_FORWARD_TO, c.toast);
    }
}

// The contact button opens the contact dialog: friends, the requests waiting
// (agreed to with one tap, which answers the plaza and leaves the list) and
// the contact mail; the button's dot comes back at close while any is left.
TEST(PluginSpecialTaps, TheContactButtonOpensFriendsRequestsAndMail) {
    Taps t;
    auto& me = t.s.runtime().rt().myself();
    auto pal = core::make<runtime::Contact>();
    pal->id = 7;
    pal->nickname = "老王";
    pal->online = true;
    me.setContact(pal);
    // The waiting request is in place before the button is tapped; the dialog's request row is
    // built from this name and verify text.
    hall::theHallDataMgr->verifyContacts =
        std::make_shared<core::Json>(core::Json::parse(R"([{"userId": 9, "name": "小李", "verifyText": "一起玩"}])"));
    t.add("NewContactBtnLayer");
    // Adding the button may have sent requests of its own; after this, the single
    // SendQueryContacts below can only come from the tap and what follows it.
    t.s.runtime().backend().clearRequests();
    ASSERT_TRUE(t.s.tap("btn"));
    t.s.advance(0.3);
    hall::ContactLayer* dialog = nullptr;
    // The dialog is looked up among the scene's direct children by its type, so some other layer
    // opened in its place leaves the pointer null.
    for (const auto& child : t.s.scene()->getChildren())
        if (auto* c = dynamic_cast<hall::ContactLayer*>(child.get())) dialog = c;
    ASSERT_NE(dialog, nullptr) << "the contact dialog, no placeholder";
    EXPECT_EQ(t.s.runtime().backend().requestsNamed("SendQueryContacts").size(), 1u);
    // The mail list is handed in by hand as a success flag and the parsed reply. The mail names
    // its sender only by id 7, which is the friend's id, so the row must take the name 老王 from the
    // contacts.
    hall::theMicroServiceApi->sendEventHandler(hall::MicroServiceApi::EVENT_MAIL_LIST_DETAIL,
                                        {core::Value(true), core::Value(core::Json::parse(
                                             R"({"total_count": 1, "data": [{"sender_id": 7, "mail_body": "明天见"}]})"))});
    // The order is fixed: friends, then requests, then mail. The button lookups below depend on
    // it, with item 0 the friend and item 1 the request.
    EXPECT_EQ(dialog->rowTexts(), (std::vector<std::string>{"好友  老王  在线", "申请  小李：一起玩", "留言  老王：明天见"}));
    auto* list = engine::layout::seekWidget<engine::ui::ListView>(dialog, "contact_list");
    auto* agree = engine::layout::seekWidget<engine::ui::Widget>(list->getItem(1), "agree_btn");
    // The friend's row has the agree button as well, only hidden, so the test asks for its
    // visibility and not for its absence.
    EXPECT_FALSE(engine::layout::seekWidget<engine::ui::Widget>(list->getItem(0), "agree_btn")->isVisible());
    t.s.stage().tap(engine::test::Stage::centreOf(*agree));
    const auto answers = t.s.runtime().backend().requestsNamed("SendAddFriendAnswer");
    ASSERT_EQ(answers.size(), 1u);
    // The answer carries the asking user's id, 9 from the list above, followed by the agree code.
    EXPECT_EQ(answers[0].args.at(0).toInt(), 9);
    EXPECT_EQ(answers[0].args.at(1).toInt(), hall::ContactLayer::kAgree);
    // The request's row is gone although the test raises no answer from the plaza in between; the
    // other two rows keep their order.
    EXPECT_EQ(dialog->rowTexts(), (std::vector<std::string>{"好友  老王  在线", "留言  老王：明天见"}));
}

// A share picker that keeps what it is given.
class FakeSharePicker : public hall::DialogBase, public hall::ShareInfoScreen {
public:
    // Static because the picker is created by the registry's factory and the test gets no pointer
    // to it; what it was given stays readable after the tap.
    static inline core::Json friendInfo, momentsInfo;
    static inline ResultCallback friendCallback;
    void setWechatShareInfo(const core::Json& info, ResultCallback cb) override {
        friendInfo = info;
        friendCallback = std::move(cb);
    }
    // The callback for moments is dropped; the results below are played through the friend
    // callback alone.
    void setWCMomentsShareInfo(const core::Json& info, ResultCallback) override { momentsInfo = info; }
};

TEST(PluginSpecialTaps, TheShareGivesTwoSeparateCopiesAndCreditsTheTaskOnlyWithItsId) {
    Taps t;
    // Registered under the name the share button opens, so the tap brings up the fake and its two
    // setters receive the share info.
    hall::screenRegistry().add("ShareSelectLayer",
                               [] { return core::RefPtr<engine::Node>(hall::DialogBase::create<FakeSharePicker>()); });
    t.add("ShareBtnLayer");
    ASSERT_TRUE(t.s.tap("btn"));
    // Had both setters received one shared object, the two platform values could not differ; the
    // check on the config after them shows that the copies were made before the platform was
    // written.
    EXPECT_EQ(FakeSharePicker::friendInfo["platform"], "1");
    EXPECT_EQ(FakeSharePicker::momentsInfo["platform"], "2");
    EXPECT_FALSE(hall::theConfigMgr->getShareInfo().contains("platform")) << "the stored info is not changed";
    struct Case {
        int code;
        std::string_view toast;
    };
    for (const Case& c : {Case{hall::AppShare::kShareFail, S::STRING_SHARE_FILD},
                          Case{hall::AppShare::kShareCancel, S::STRING_SHARE_CANCEL},
                          Case{hall::AppShare::kShareTimeOut, S::STRING_SHARE_ERROR}}) {
        FakeSharePicker::friendCallback(c.code);
        EXPECT_EQ(t.toast(), c.toast);
        // Clears the message so that the next code has to raise its own toast; a leftover one
        // cannot satisfy the following check.
        hall::theHallDataMgr->toastMsg.reset();
    }
    // First without a task id: the toast appears, but no quest request goes out.
    FakeSharePicker::friendCallback(hall::AppShare::kShareSuccess);
    EXPECT_EQ(t.toast(), S::STRING_SHARE_SUCCESS);
    EXPECT_TRUE(t.s.runtime().backend().requestsNamed("SendQuestShareWechat").empty()) << "no share task id";
    // With an id of 12 the same success code also sends the quest request. The handler is static
    // and called directly here, without opening the picker again.
    hall::theHallDataMgr->shareTeskId = core::Value(int64_t{12});
    hall::ShareBtnLayer::onShareResult(hall::AppShare::kShareSuccess);
    EXPECT_EQ(t.s.runtime().lastRequest(), "SendQuestShareWechat(12)");
}

TEST(PluginSpecialTaps, WebActivityWithoutACompleteEntryIsNotShownAndTapsNothing) {
    Taps t;
    // The switch is turned on, so the button can only be hidden because of its missing entry, not
    // because of the setting.
    t.s.runtime().rt().configMgr().setBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_EXTRA_ACTIVITY, true);
    auto* button = t.add("WebActivityBtnLayer");
    EXPECT_FALSE(button->isShowBtn()) << "the shipped client has no extra activity";
    // The button's node name differs from the name it is registered and created under.
    EXPECT_EQ(button->getName(), "WebActivityLayer");
    // The number of children is compared across the tap, which would reveal a layer of whatever
    // type being opened.
    const size_t before = t.s.scene()->getChildrenCount();
    ASSERT_TRUE(t.s.tap("btn"));
    EXPECT_EQ(t.s.scene()->getChildrenCount(), before);
}

TEST(PluginSpecialTaps, ShowLayerOpensTheActivityWithoutTouchingTheDot) {
    Taps t;
    // With no stored date the dot is on, as at a first run; otherwise there would be nothing to
    // see left untouched.
    hall::theConfigMgr->_lastActiveClickDate.clear();
    auto* activity = dynamic_cast<hall::ActivityBtnLayer*>(t.add("ActivityBtnLayer"));
    ASSERT_NE(activity, nullptr);
    ASSERT_TRUE(activity->tipFlag()->isVisible());
    // Opens the activity directly instead of through the button: neither the dot nor the sounds
    // may change, as both belong to the tap.
    activity->showLayer(5);
    EXPECT_TRUE(activity->tipFlag()->isVisible());
    EXPECT_TRUE(t.s.sounds().empty());
    // The opened activity is closed again and a tick passes before the button beneath it is
    // tapped.
    t.s.pressBack();
    t.s.tick();
    ASSERT_TRUE(t.s.tap("btn"));
    EXPECT_FALSE(activity->tipFlag()->isVisible()) << "a tap marks today as seen";
    // The stored date has to be in the same form as localDateX gives, since the dot is decided by
    // comparing the two.
    EXPECT_EQ(hall::theConfigMgr->_lastActiveClickDate, core::theClock().localDateX());
}

TEST(PluginSpecialTaps, ARememberedBankPasswordNeverReachesALogOrAFile) {
    Taps t;
    // Collects the log lines through a sink of its own, installed before the password is set so
    // that the lines of setting it are caught too.
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    hall::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, true);
    t.s.runtime().rt().myself().SetBankPasswd("kept-9931");
    t.add("BankBtnLayer");
    ASSERT_TRUE(t.s.tap("btn"));
    t.s.tick();
    // The former sink goes back before the lines are examined, as the temporary one refers to a
    // local vector of this test.
    core::setLogSink(previous);
    // Shows that the remembered password was really used. Without this the searches below would
    // also pass if the login had not taken place at all.
    EXPECT_EQ(t.s.runtime().lastRequest(), "SendLoginBank(\"kept-9931\", 0)") << "logged in by itself";
    for (const auto& line : lines) EXPECT_EQ(line.find("kept-9931"), std::string::npos) << line;
    // Both folders are searched to their full depth, the hall's writable one and the runtime's
    // data folder.
    for (const auto& dir : {t.s.writable(), t.s.runtime().dataDir()})
        for (const auto& f : std::filesystem::recursive_directory_iterator(dir)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep the line from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text.find("kept-9931"), std::string::npos) << f.path();
        }
}

}  // namespace
