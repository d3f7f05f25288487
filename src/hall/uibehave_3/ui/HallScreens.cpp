#include "hall/uibehave_3/ui/HallScreens.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "runtime/ItemPrototype.h"

#include "engine/ui/ImageView.h"
#include "hall/boot/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/wealth/BankLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindTipLayer.h"
#include "hall/uibehave_3/ui/prizes/ExchangeLayer.h"
#include "hall/uibehave_3/ui/prizes/PrizeDetailLayer.h"
#include "hall/uibehave_3/ui/prizes/RedPacketLayer.h"
#include "hall/uibehave_3/ui/shop/WechatLayers.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/DetailsLayer.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/shop/FirstRechargeLayer.h"
#include "hall/uibehave_3/ui/wealth/FortuneCatLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxMiniHallLayer.h"
#include "hall/uibehave_3/ui/prompts/GuideLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/account/InviteCodeLayer.h"
#include "hall/uibehave_3/ui/login/LoginScene.h"
#include "hall/uibehave_3/ui/wealth/LotteryLayer.h"
#include "hall/uibehave_3/ui/gamebox/MatchLayers.h"
#include "hall/uibehave_3/ui/gamebox/MatchScene.h"
#include "hall/uibehave_3/ui/social/MessageLayer.h"
#include "hall/uibehave_3/ui/wealth/MoneyBoxLayer.h"
#include "hall/uibehave_3/ui/account/RankEditProclaimLayer.h"
#include "hall/uibehave_3/ui/account/RankListLayer.h"
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/social/PlazaMessageLayer.h"
#include "hall/uibehave_3/ui/shop/PresentItemLayer.h"
#include "hall/uibehave_3/ui/shop/PropDetailsLayer.h"
#include "hall/uibehave_3/ui/shop/RechargeLayer.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"
#include "hall/uibehave_3/ui/social/SettingLayer.h"
#include "hall/uibehave_3/ui/social/ShareLayers.h"
#include "hall/uibehave_3/ui/account/SignInLayer.h"
#include "hall/uibehave_3/ui/account/TaskLayer.h"
#include "hall/uibehave_3/ui/usercentre/UpgradeAccountLayers.h"
#include "hall/uibehave_3/ui/usercentre/UserInfoLayer.h"
#include "hall/uibehave_3/ui/login/VerifyLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/social/TrumpetLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"

namespace hall {

namespace {

class HallScreenServices : public ScreenServices {
public:
    using ScreenServices::toast;
    void toast(const std::string& text, double seconds) override { ToastLayer::show(text, seconds); }

    void openWebView(engine::Node& parent, const std::string& url) override {
        auto web = WebViewLayer::create();
        parent.addChild(web);
        web->loadURL(url);
    }

    void showDownloadProgress(engine::Node& parent, int64_t gameId) override {
        // Callers of the progress give black at alpha 0.
        parent.addChild(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
    }

    core::RefPtr<engine::Node> openClosePrompt(engine::Node& parent, int zOrder) override {
        auto layer = CloseLayer::create();
        parent.addChild(layer, zOrder);
        return layer;
    }
};

template <class Dialog>
void provideDialogStep(const char* name) {
    HallInit::provide(
        name, [name] { screenRegistry().add(name, [] { return core::RefPtr<engine::Node>(Dialog::create()); }); },
        [name] { screenRegistry().remove(name); });
}

// The wealth dialogs the hub and the pop-up queue open by name.
void registerWealthScreens() {
    screenRegistry().add("GetReliefLayer", [] { return core::RefPtr<engine::Node>(GetReliefLayer::create()); });
    screenRegistry().add("MoneyBoxLayer", [] { return core::RefPtr<engine::Node>(MoneyBoxLayer::create()); });
    screenRegistry().add("FortuneCatLayer", [] { return core::RefPtr<engine::Node>(FortuneCatLayer::create()); });
    // The daily pop-up queue's "lottery" entry and the lottery button: the lucky-bag wheel.
    screenRegistry().add("LotteryLayer", [] { return core::RefPtr<engine::Node>(LotteryLayer::create(0)); });
    screenRegistry().add("BankLoginLayer", [] { return core::RefPtr<engine::Node>(BankLoginLayer::create()); });
    // The hub stores the login answer's balance just before it opens the bank.
    screenRegistry().add("BankLayer", [] {
        auto bank = BankLayer::create();
        bank->setBankWealth(theHallDataMgr->BankWealth);
        return core::RefPtr<engine::Node>(bank);
    });
}

// The user centre, the account dialogs, the sign-in, invite and rank dialogs that the
// queue, the plug-in buttons and other screens open by name.
void registerAccountScreens() {
    screenRegistry().add("UserInfoLayer", [] { return core::RefPtr<engine::Node>(UserInfoLayer::create()); });
    screenRegistry().add("BindMobileLayer", [] { return core::RefPtr<engine::Node>(BindMobileLayer::create()); });
    screenRegistry().add("GuestGuideLayer", [] { return core::RefPtr<engine::Node>(GuestGuideLayer::create()); });
    screenRegistry().add("VerifyLayer", [] { return core::RefPtr<engine::Node>(DialogBase::create<VerifyLayer>()); });
    screenRegistry().add("SignInLayer", [] { return core::RefPtr<engine::Node>(SignInLayer::create()); });
    screenRegistry().add("InviteCodeLayer", [] { return core::RefPtr<engine::Node>(InviteCodeLayer::create()); });
    screenRegistry().add("RankListLayer", [] { return core::RefPtr<engine::Node>(RankListLayer::create()); });
    screenRegistry().add("RankEditProclaimLayer",
                         [] { return core::RefPtr<engine::Node>(RankEditProclaimLayer::create()); });
}

// The mail, the horns and their marquee, the settings, sharing and the group:
// the plug-in buttons, the scenes' trumpet panels and the pop-up queue open
// them by name.
void registerSocialScreens() {
    auto& registry = screenRegistry();
    registry.add("MessageLayer", [] { return core::RefPtr<engine::Node>(MessageLayer::create()); });
    registry.add("TrumpetLayer", [] { return core::RefPtr<engine::Node>(TrumpetLayer::create()); });
    registry.add("PlazaMessageLayer", [] { return core::RefPtr<engine::Node>(PlazaMessageLayer::create()); });
    registry.add("SettingLayer", [] { return core::RefPtr<engine::Node>(SettingLayer::create()); });
    registry.add("ShareSelectLayer", [] { return core::RefPtr<engine::Node>(ShareSelectLayer::create()); });
    registry.add("OneKeyJoinGroupLayer", [] { return core::RefPtr<engine::Node>(OneKeyJoinGroupLayer::create()); });
}

// The shop and its pay dialogs: PayEventMgr, the hall and room scenes, the
// plug-ins and data open them by name, some with creation values (nothing, ...).
void registerShopScreens() {
    using Node = core::RefPtr<engine::Node>;
    auto& plain = screenRegistry();
    auto& withArgs = VexoClientLogic::startupLayers();
    plain.add("NewShopLayer", [] { return Node(NewShopLayer::create()); });
    withArgs.add("NewShopLayer", [](const core::Args& a) {
        return Node(NewShopLayer::create(core::arg(a, 1).isNil() ? NewShopLayer::kWealth : core::arg(a, 1).toInt()));
    });
    withArgs.add("DetailsLayer", [](const core::Args& a) {
        return Node(DetailsLayer::create(core::arg(a, 1), core::arg(a, 2).toText()));
    });
    withArgs.add("PropDetailsLayer", [](const core::Args& a) {
        auto* item = core::arg(a, 1).as<runtime::ItemPrototype>();
        return item ? Node(PropDetailsLayer::create(item)) : Node();
    });
    withArgs.add("PresentItemLayer", [](const core::Args& a) {
        auto* item = core::arg(a, 1).as<runtime::ItemPrototype>();
        return item ? Node(PresentItemLayer::create(item, core::arg(a, 2).toInt())) : Node();
    });
    plain.add("RechargeLayer", [] { return Node(RechargeLayer::create()); });
    plain.add("FirstRechargeLayer", [] { return Node(FirstRechargeLayer::create()); });
    // The V币 top-up hands its flag over with the offered pack, a copy: the
    // shop's own pack record never carries it.
    auto picker = [](const core::Json& product) {
        core::Json pack = product;
        // Only the top-up's offer carries the flag, so it also tells the top-up's picker.
        const bool topUp = pack.is_object() && pack.contains("registerBuyMallRelust");
        const bool buyAfter = core::member(product, "registerBuyMallRelust") == true;
        if (pack.is_object()) pack.erase("registerBuyMallRelust");
        return Node(RechargePayLayer::create(pack, buyAfter, topUp));
    };
    PayEventMgr::payDialogs().add("RechargePayLayer", picker);
    PayEventMgr::topUpPaid() = finishTopUp;
    PayEventMgr::payDialogs().add("RechargePayLayer2", [](const core::Json& p) { return Node(RechargePayLayer2::create(p)); });
    withArgs.add("RechargePayLayer", [picker](const core::Args& a) { return picker(core::arg(a, 1).json()); });
    withArgs.add("RechargePayLayer2", [](const core::Args& a) { return Node(RechargePayLayer2::create(core::arg(a, 1).json())); });
}

// The prize hall, the red packets and their dialogs: the plug-in buttons, app
// links and the user centre open them by name, some with creation values
// (nothing, ...).
void registerPrizeScreens() {
    using Node = core::RefPtr<engine::Node>;
    auto& plain = screenRegistry();
    auto& withArgs = VexoClientLogic::startupLayers();
    plain.add("ExchangeLayer", [] { return Node(ExchangeLayer::create()); });
    plain.add("RedPacketLayer", [] { return Node(RedPacketLayer::create()); });
    withArgs.add("RedPacketLayer", [](const core::Args& a) {
        const core::Value& tab = core::arg(a, 1);
        return Node(RedPacketLayer::create(tab.isNil() ? std::nullopt : std::optional<int64_t>(tab.toInt())));
    });
    withArgs.add("PrizeDetailLayer", [](const core::Args& a) { return Node(PrizeDetailLayer::create(core::arg(a, 1), core::arg(a, 2))); });
    withArgs.add("BindTipLayer", [](const core::Args& a) {
        auto tip = BindTipLayer::create(core::arg(a, 1).json(), core::arg(a, 2), core::arg(a, 4).toText());
        const std::string panel = core::arg(a, 3).toText();
        if (panel == "confirm") tip->showConfirmPanel();
        else if (panel == "success") tip->showSuccessPanel();
        else if (panel == "tip") tip->showTipPanel();
        return Node(tip);
    });
    withArgs.add(WechatQRCodeLayer::kClassName, [](const core::Args& a) { return Node(WechatQRCodeLayer::create(core::arg(a, 1).json())); });
}

// The private rooms and matches: the two screens the hall scene, the room
// list and the fishing lobby open with values, and the match layers the
// match-room daemon opens.
void registerGameBoxScreens() {
    auto& layers = VexoClientLogic::startupLayers();
    layers.add(GameBoxMiniHallLayer::kName, [](const core::Args& args) {
        return core::RefPtr<engine::Node>(GameBoxMiniHallLayer::createWithData(core::arg(args, 0).toInt()));
    });
    layers.add(MatchScene::kName, [](const core::Args& args) {
        auto list = MatchScene::create();
        list->setTreeNodeInfo(core::arg(args, 0).as<runtime::GameTreeNode>());
        return core::RefPtr<engine::Node>(list);
    });
    registerMatchLayers();
}

}  // namespace

void registerHallCoreScreens() {
    setScreenServices(std::make_unique<HallScreenServices>());
    provideDialogStep<ReliefLayer>("ReliefLayer");
    provideDialogStep<TaskLayer>("TaskLayer");
    screenRegistry().add("GuideLayer", [] { return core::RefPtr<engine::Node>(GuideLayer::create()); });
    registerWealthScreens();
    registerAccountScreens();
    registerSocialScreens();
    registerShopScreens();
    registerPrizeScreens();
    registerGameBoxScreens();
}

void registerHallScreens() {
    registerHallCoreScreens();
    LoginScene::registerScreens();
    HallScene::registerScreens();
}

}  // namespace hall
