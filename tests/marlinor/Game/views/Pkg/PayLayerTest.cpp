// The discount pack's payment chooser: the methods it reads on phones and on
// the desktop build, paying at once with a single method, the buttons of
// several, the purchase-count check before an in-app payment, and the desktop
// web order.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/input/Event.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/Pkg/PayLayer.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/Runtime.h"
#include "runtime/WaitingLayer.h"
#include "support/marlinor/FishStage.h"

namespace {

using engine::Application;
using marlinor::PayLayer;
using marlinor::PkgConfig;
using marlinor::test::FishStage;
using Strings = std::vector<std::string>;

// sentTo compares whole addresses, so kCheck and kOrder have to be kApi followed by the exact
// request path. A changed path would make the counts 0 rather than fail to build.
constexpr const char* kApi = "https://api.vexo.local";
constexpr const char* kCheck = "https://api.vexo.local/v2/Recharge/UserPurchaseCountCheck";
constexpr const char* kOrder = "https://api.vexo.local/v2/Recharge/Order";
constexpr const char* kRecharge = "https://pay.vexo.local/recharge";

// A stage with one payment setup on it. It changes state that outlives the object (allowed hosts,
// target platform, the bound web client), so the old values are read by the member initialisers,
// before the constructor body overwrites them, and put back by the destructor.
struct Chooser {
    // Declared first, so it is built before the other members and destroyed after them. The
    // plug-ins, the web client and the listener node all go while the stage still exists.
    FishStage s;
    Application::Platform savedPlatform = Application::getInstance()->getTargetPlatform();
    std::unique_ptr<hall::VexoApiRequest> api;
    // The client bound before this chooser. The destructor's body rebinds it before the members
    // are destroyed, so the global pointer does not go on pointing at the freed `api`.
    hall::VexoApiRequest* boundApi = hall::theVexoApiRequest;
    std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>> plugins;
    core::RefPtr<engine::Node> ear = engine::Node::create();
    Strings tips;
    std::vector<std::string> savedHosts = engine::ui::WebView::getAllowedHosts();

    // Plug-ins (phones) or payments of the payment file (desktop), by name;
    // the payment pages' host is an allowed one.
    Chooser(Application::Platform platform, const Strings& methods) {
        // This is the only allowed host while the chooser lives; the desktop cases with another
        // host rely on that.
        engine::ui::WebView::setAllowedHosts({"pay.vexo.local"});
        auto& rt = s.hall().runtime().rt();
        rt.configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, kApi);
        rt.configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_RECHARGE, kRecharge);
        // The app id here and the user id below are the ones the tests look for in the request
        // bodies.
        rt.configMgr().setAppId(41601);
        rt.configMgr().setAppVerified(true);
        rt.myself().setId(10001);
        rt.myself().setSessionKey("5e55107e5e55107e5e55107e5e55107e");
        // A web client made once the address is known, as the start-up's is.
        api = std::make_unique<hall::VexoApiRequest>();
        hall::theVexoApiRequest = api.get();
        // The platform has to be set before a test calls make(), because the layer reports a lack
        // of methods as soon as it is created. Both sources, plug-ins and payment table, are
        // filled whatever the platform is, so the layer itself picks the one to read.
        Application::getInstance()->setTargetPlatform(platform);
        core::Json payments = core::Json::array();
        for (const auto& name : methods) {
            auto p = core::make<runtime::RecordingPaymentPlugin>();
            p->name = name;
            p->platform = "android";
            plugins.push_back(p);
            // The plug-in was pushed just above, so the number in the key starts at 1: {"Weixin",
            // "Alipay"} registers "1Weixin" and "2Alipay". The number keeps the keys apart even if
            // a name came twice.
            rt.agentManager().addIAPPlugin(std::to_string(plugins.size()) + name, p);
            payments.push_back({{"name", name}});
        }
        // The whole table is replaced, not extended, so methods of an earlier chooser do not
        // linger. With no methods it becomes an empty array.
        hall::theConfigMgr->getPaymentJson() = payments;  // the shared table the file gave
        s.scene()->addChild(ear.get());
        marlinor::GameEvents::addEvent(
            marlinor::GameEvents::ShowTip.id, ear.get(), [this](engine::Node*, engine::EventCustom* e) {
                tips.push_back(core::member(e->getUserData().json(), "msg").get<std::string>());
            });
    }
    ~Chooser() {
        engine::ui::WebView::setAllowedHosts(savedHosts);
        Application::getInstance()->setTargetPlatform(savedPlatform);
        hall::theVexoApiRequest = boundApi;
    }

    // The pack id must have an entry in PkgConfig, since the result of getPkg is dereferenced
    // here. The layer joins the scene at once, so the stage lookups by widget name can find its
    // parts.
    core::RefPtr<PayLayer> make(int64_t pkg = 324) {
        auto layer = PayLayer::create(*PkgConfig::getPkg(pkg));
        s.scene()->addChild(layer.get(), 110);
        return layer;
    }
    runtime::WaitingLayer* waiting() { return s.hall().runtime().waitingLayer(); }
    size_t sentTo(const std::string& url) {
        size_t n = 0;
        for (const auto& sent : s.hall().http().sent())
            if (sent.url == url) ++n;
        return n;
    }
    // Gives an empty string both when nothing was sent to the address and when the request had no
    // body. A search for a field then fails as an ordinary expectation.
    std::string bodyTo(const std::string& url) {
        const auto* sent = s.hall().http().lastSent(url);
        return sent && sent->body ? *sent->body : "";
    }
    // Answers a request that is waiting at this address, then runs one tick before the caller
    // checks the outcome. The ASSERT leaves only this helper: with no such request the tick is
    // skipped and the test itself goes on.
    void reply(const std::string& url, int status, const std::string& body) {
        engine::HttpReply r;
        r.status = status;
        r.body = body;
        ASSERT_TRUE(s.hall().http().completeWith(url, r)) << url;
        s.tick();
    }
    // The recorded dialog requests in call form, for example openWebDlg("address", 2), so one
    // string comparison covers both arguments.
    Strings webDialogs() {
        Strings out;
        for (const auto& r : s.hall().runtime().backend().requestsNamed("openWebDlg")) out.push_back(r.text());
        return out;
    }
    // Looks at the scene's direct children only; a toast placed deeper in the tree would not be
    // counted.
    Strings toasts() {
        Strings out;
        for (const auto& child : s.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(t->text());
        return out;
    }
    // One entry per list item, in list order. An item whose default_btn is missing or is no Button
    // gives a null entry instead of being left out, so the indexes keep matching the methods.
    std::vector<engine::ui::Button*> buttons() {
        std::vector<engine::ui::Button*> out;
        auto* list = s.stage().find<engine::ui::ListView>("pay_listview");
        for (auto* item : list->getItems())
            out.push_back(dynamic_cast<engine::ui::Button*>(item->getChildByName("default_btn")));
        return out;
    }
};

// ---- phones ----

TEST(PayLayer, OnePlugInPaysAtOnceAfterThePurchaseCountAllowsIt) {
    // The purchase is a chain: startPay sends the count check, its answer releases the order, and
    // the order's answer releases the plug-in. The test answers one request at a time to show that
    // no step runs ahead.
    Chooser c(Application::Platform::OS_ANDROID, {"Weixin"});
    auto layer = c.make();
    ASSERT_EQ(layer->getPayMethods().size(), 1u) << "the manager's plug-ins are loaded once when it has none";
    EXPECT_EQ(c.s.stage().text("text_name"), "澜星6元特惠礼包");
    EXPECT_EQ(c.s.stage().text("tex_price"), "6");

    layer->startPay();
    // The same 0.3 s is used throughout to let the layer's show or hide animation finish before
    // its visibility is read.
    c.s.advance(0.3);
    EXPECT_FALSE(layer->isVisible()) << "one method needs no chooser";
    ASSERT_NE(c.waiting(), nullptr);
    EXPECT_TRUE(c.waiting()->isCancelable());
    EXPECT_EQ(c.waiting()->getTimeout(), 5);
    // The body is searched for single fields, so the test depends neither on their order nor on
    // the value of Key.
    const std::string check = c.bodyTo(kCheck);
    for (const char* field : {"AppId=41601", "Uid=10001", "RechargeId=324", "Key="})
        EXPECT_NE(check.find(field), std::string::npos) << field;
    // The check has been sent but not answered, so no order may exist yet.
    EXPECT_EQ(c.sentTo(kOrder), 0u);

    c.reply(kCheck, 200, R"({"IsSuccess":true})");
    ASSERT_NE(c.waiting(), nullptr) << "waiting again for the order";
    ASSERT_EQ(c.sentTo(kOrder), 1u);
    EXPECT_NE(c.bodyTo(kOrder).find("RechargeId=324"), std::string::npos);
    c.reply(kOrder, 200, R"({"IsSuccess":true,"OrderId":"D1"})");
    ASSERT_EQ(c.plugins[0]->paid.size(), 1u);
    // The plug-in gets the pack's name and price from the same pack the page shows, but the price
    // is written with two decimals: "6" on the page is "6.00" in the order.
    EXPECT_EQ(c.plugins[0]->paid[0].at("product_name"), "澜星6元特惠礼包");
    EXPECT_EQ(c.plugins[0]->paid[0].at("product_price"), "6.00");
    EXPECT_EQ(layer->getCurRechargeId(), 324);
}

// What the purchase-count answer lets through, tapping a method of two.
TEST(PayLayer, OnlyAnAnswerSayingNoOrAFailedCheckStopsThePurchase) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool paid;
    };
    // With status 200 the purchase goes on unless the body says IsSuccess false or cannot be
    // parsed. An empty body or a missing IsSuccess counts as permission; a failed status does not.
    const Case cases[] = {
        {"allowed", 200, R"({"IsSuccess":true})", true},
        {"an empty body", 200, "", true},
        {"no IsSuccess", 200, R"({"Message":"ok"})", true},
        {"refused", 200, R"({"IsSuccess":false,"Message":"限购"})", false},
        {"a server error", 500, "", false},
        {"a body that is no JSON", 200, "<html>", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Two methods keep startPay from paying at once, so the chooser stays open and the tap is
        // what begins the check. A new chooser for each case starts with no requests and no tips.
        Chooser c(Application::Platform::OS_ANDROID, {"Weixin", "Alipay"});
        auto layer = c.make(326);
        layer->startPay();
        c.s.advance(0.3);
        ASSERT_TRUE(layer->isVisible());
        ASSERT_TRUE(c.s.tap("default_btn"));
        c.reply(kCheck, k.status, k.body);
        EXPECT_EQ(c.sentTo(kOrder), k.paid ? 1u : 0u);
        // After permission the waiting layer is up for the order, which this test leaves
        // unanswered. After a refusal no order follows, so it must be gone.
        EXPECT_EQ(c.waiting() != nullptr, k.paid);
        c.s.advance(0.3);
        EXPECT_EQ(layer->isVisible(), k.paid) << "a refused check hides the chooser";
        // The three stopped cases give the same tip. The server's own Message, "限购" in the refused
        // case, is not what the player reads.
        EXPECT_EQ(c.tips, k.paid ? Strings{} : Strings{"请求购买失败"});
    }
}

TEST(PayLayer, SeveralMethodsGetAButtonEachAndOneOrTwoNarrowTheList) {
    struct Case {
        Strings methods;
        double width;  // items of 170 with a margin of 20; the layout's 560 otherwise
        std::vector<bool> shown;
    };
    // Two items need 170 * 2 + 20 = 360, so the list shrinks to that. Three would need 170 * 3 +
    // 20 * 2 = 550, yet the layout's 560 is kept, because only one or two methods narrow the list.
    // The hidden UnionPay button still counts as an item.
    const Case cases[] = {
        {{"Weixin", "Alipay"}, 170 * 2 + 20, {true, true}},
        {{"Weixin", "UnionPay", "Alipay"}, 560, {true, false, true}},
    };
    for (const auto& k : cases) {
        Chooser c(Application::Platform::OS_ANDROID, k.methods);
        auto layer = c.make();
        auto buttons = c.buttons();
        ASSERT_EQ(buttons.size(), k.methods.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_NE(buttons[i], nullptr);
            // The picture's path is built from the method's name and is set even when the file
            // does not exist; only the visibility tells the two apart.
            EXPECT_EQ(buttons[i]->getNormalFile(), "plugins/" + k.methods[i] + "/btn_img.png");
            EXPECT_EQ(buttons[i]->isVisible(), k.shown[i]) << "a method without its picture is hidden";
        }
        EXPECT_EQ(c.s.stage().find("pay_listview")->getContentSize().width, k.width);
    }
}

TEST(PayLayer, NoMethodTellsTheTipPanelAndShowsAnEmptyChooser) {
    // The tip is raised while the layer is being created, before startPay. Starting the payment
    // then opens the chooser with an empty list and sends no request.
    Chooser c(Application::Platform::OS_ANDROID, {});
    auto layer = c.make();
    EXPECT_EQ(c.tips, Strings{"没有合适的支付方式"});
    layer->startPay();
    c.s.advance(0.3);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(c.buttons().empty());
    EXPECT_EQ(c.sentTo(kCheck), 0u);
}

// ---- the desktop build ----

TEST(PayLayer, TheDesktopPaysThroughTheWebOrderOfTheSinglePayment) {
    // On the desktop one request to the recharge address replaces both the count check and the
    // order of the phones, and the answer brings a page to open instead of a plug-in call.
    Chooser c(Application::Platform::OS_WINDOWS, {"Weixin"});
    auto layer = c.make(325);
    layer->startPay();
    EXPECT_EQ(c.sentTo(kCheck), 0u) << "no purchase-count check on the desktop";
    // The body is compared as a whole, so the order of the fields matters here. Platform carries
    // the name of the chosen method.
    EXPECT_EQ(c.bodyTo(kRecharge), "Uid=10001&RechargeId=325&AppId=41601&Channel=release&Platform=Weixin");
    c.reply(kRecharge, 200, R"({"IsSuccess":true,"Url":"https://pay.vexo.local/q?id=7"})");
    // The second argument goes with the method: 2 for Weixin here, 3 for Alipay in the next test.
    EXPECT_EQ(c.webDialogs(), Strings{"openWebDlg(\"https://pay.vexo.local/q?id=7\", 2)"});
    EXPECT_TRUE(c.toasts().empty());
    EXPECT_EQ(layer->getCurPayName(), "Weixin");
}

TEST(PayLayer, ADesktopOrderOpensOnlyAWeixinOrAlipayAddressElseTellsTheFailure) {
    // One method, the answer to its order and the dialog expected from it. Each case ends in
    // exactly one of two ways, a dialog or the failure toast.
    struct Case {
        const char* method;
        int status;
        const char* body;
        const char* dialog;  // null: the failure toast
    };
    // A dialog needs everything at once: status 200, IsSuccess true, a non-empty Url that is https
    // on the allowed host, and Weixin or Alipay as the method. Each null row breaks one of these;
    // the UnionPay row has a good answer and fails on the method alone, and the last row fails on
    // the user name in front of an allowed host.
    const Case cases[] = {
        {"Alipay", 200, R"({"IsSuccess":true,"Url":"https://pay.vexo.local/a"})",
         "openWebDlg(\"https://pay.vexo.local/a\", 3)"},
        {"Weixin", 200, R"({"IsSuccess":false,"Url":"https://pay.vexo.local/a"})", nullptr},
        {"Weixin", 200, R"({"IsSuccess":true,"Url":""})", nullptr},
        {"Weixin", 200, R"({"IsSuccess":true})", nullptr},
        {"UnionPay", 200, R"({"IsSuccess":true,"Url":"https://pay.vexo.local/a"})", nullptr},
        {"Weixin", 502, "", nullptr},
        // A page that is not https on an allowed host is never opened.
        {"Alipay", 200, R"({"IsSuccess":true,"Url":"http://pay.vexo.local/a"})", nullptr},
        {"Weixin", 200, R"({"IsSuccess":true,"Url":"https://elsewhere.example/a"})", nullptr},
        {"Weixin", 200, R"({"IsSuccess":true,"Url":"https://user@pay.vexo.local/a"})", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.method) + " " + k.body);
        Chooser c(Application::Platform::OS_WINDOWS, {"Weixin", "Alipay", "UnionPay"});
        auto layer = c.make();
        // The index is looked up by name, so the test does not assume that the layer keeps the
        // table's order. The ASSERT below stops the case if the method was not listed at all.
        const auto& methods = layer->getPayMethods();
        size_t index = 0;
        while (index < methods.size() && methods[index].name != k.method) ++index;
        ASSERT_LT(index, methods.size());
        // Called directly instead of through a tap, which lets the test choose UnionPay although
        // its button is hidden for want of a picture.
        layer->onPayMethod(index);
        c.reply(kRecharge, k.status, k.body);
        // Checking the dialogs and the toasts together also catches an order that does both or
        // neither.
        EXPECT_EQ(c.webDialogs(), k.dialog ? Strings{k.dialog} : Strings{});
        EXPECT_EQ(c.toasts(),
                  k.dialog ? Strings{} : Strings{std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA)});
    }
}

}  // namespace
