/*
 * Drives the relief dialog, where a player claims free wealth or is led to other ways of getting
 * it, and registers the dialogs of this folder with the lobby. initUI copies the relief table into
 * _table and builds the link buttons from it; showReliefInfo later combines that table with the
 * server's answer to choose tips and buttons. A claim runs from onBtnGet to the server and back to
 * onClaimAnswer, which announces the new status, shows the reward and closes the dialog.
 */
#include "marlinor/Hall/FreeWealth/LayerRelief.h"

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ReliefConfig.h"
#include "marlinor/Hall/FreeWealth/LayerFortuneCat.h"
#include "marlinor/Hall/FreeWealth/LayerMoneyBox.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

namespace ui = engine::ui;
using core::jsonInt;
using core::member;

namespace {
// Passed to the kShowShopPage action as the page to open.
constexpr int64_t kShopWealthPage = 2;
// The last level nextVipLevel tries; a table with higher levels needs a higher bound here.
constexpr int64_t kTopVipLevel = 10;

// The class name at the end of a module name ("marlinor.Hall.FreeWealth.LayerFortuneCat").
std::string classOf(const std::string& moduleName) {
    // Both "." and "/" separate parts, and a name with neither is returned whole.
    const size_t dot = moduleName.find_last_of("./");
    return dot == std::string::npos ? moduleName : moduleName.substr(dot + 1);
}
}  // namespace

// Finds the lowest level that grants more claims than the player's own. If levels 0 to 2 give 1
// and level 3 gives 2, a level 1 player gets 3. The result is empty when no level gives more, or
// when the VIP is frozen.
std::optional<int64_t> LayerRelief::nextVipLevel(const core::Json& table, int64_t level, bool frozen) {
    if (frozen) return std::nullopt;
    const int64_t own = ReliefConfig::getCount(table, level);
    for (int64_t l = 1; l <= kTopVipLevel; ++l)
        if (ReliefConfig::getCount(table, l) > own) return l;
    return std::nullopt;
}

void LayerRelief::initUI(const core::Args&) {
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->ReliefConfig() : nullptr;
    // Without a config an empty object stands in, so later lookups find nothing instead of needing
    // a null check.
    _table = table ? *table : core::Json::object();
    Node* root = getRootNode();
    const core::Json& links = member(_table, "Links");
    // Button names count from 1, links from 0: btnArea1 shows links[0]. Links beyond the buttons
    // in the layout are skipped.
    for (size_t k = 1; k <= links.size(); ++k) {
        auto* area = Utility::seekOptionalChildByName<ui::Button>(root, "btnArea" + std::to_string(k));
        if (!area) continue;
        const core::Json& link = links[k - 1];
        area->loadTextureNormal(core::jsonText(member(link, "image")));
        const std::string name = classOf(core::jsonText(member(link, "moduleName")));
        // The name is captured by value because the listener runs long after this loop has ended.
        area->addClickEventListener([this, name](core::Ref*) {
            openLobbyLayer(name);
            hide();
        });
    }
    Utility::addClickEventForChild(root, "btnGet", [this] { onBtnGet(); });
    Utility::addClickEventForChild(root, "btnShop", [] { runLobbyAction(kShowShopPage, {kShopWealthPage}); });
    // Remembers the layout's height before anything moves the tip. showReliefInfo sets the
    // position from this value, so repeated answers do not push the tip further down.
    _tip3Y = Utility::seekChildByName(root, "imgChineseTip3")->getPositionY();
}

void LayerRelief::showReliefInfo(const core::Json& info) {
    Node* root = getRootNode();
    // An answer without a status is treated as 2, here and in the status events sent below.
    int64_t status = jsonInt(member(info, "Status"), 2);
    // The table's switch overrides the server: with isShowRelief off, whatever status came is
    // replaced.
    if (!core::jsonTruthy(member(_table, "isShowRelief"))) status = kSwitchedOff;
    const int64_t left = jsonInt(member(info, "CurrentCount"));
    Utility::setLabelText(Utility::seekChildByName(root, "numWealth"), std::to_string(jsonInt(member(info, "Wealth"))));
    Utility::setLabelText(Utility::seekChildByName(root, "numLeftTimes"), std::to_string(left));

    auto* tip1 = Utility::seekChildByName(root, "imgChineseTip1");
    auto* tip2 = Utility::seekChildByName<ui::ImageView>(root, "imgChineseTip2");
    tip1->setVisible(status == 0);
    tip2->setVisible(status == 2 || status == 3);
    // Status 2 loads kTip2 but status 3 loads kTip1; the numbers do not match the names.
    if (status == 2) tip2->loadTexture(kTip2);
    if (status == 3) tip2->loadTexture(kTip1);
    // Reads the visibility just set above, so it must come after both tips.
    Utility::seekChildByName(root, "imgBack")->setVisible(tip1->isVisible() || tip2->isVisible());
    auto* get = Utility::seekChildByName<ui::Button>(root, "btnGet");
    auto* shop = Utility::seekChildByName<ui::Button>(root, "btnShop");
    get->setVisible(status == 0);
    get->setEnabled(status == 0);
    // The shop button takes the place of the claim button for any status other than 0, so exactly
    // one of the two can be pressed.
    shop->setVisible(status != 0);
    shop->setEnabled(status != 0);
    Utility::seekChildByName(root, "panelChineseTips")->setVisible(status == 1);

    const auto vip = Utility::getSelfVipInfo();
    const auto next = nextVipLevel(_table, vip.level, vip.isFrozen);
    auto* tip5 = Utility::seekChildByName(root, "imgChineseTip5");
    auto* tip3 = Utility::seekChildByName(root, "imgChineseTip3");
    // The hint about a higher level needs both status 1 and a level that gives more claims.
    tip5->setVisible(status == 1 && next.has_value());
    if (next) {
        Utility::setLabelText(Utility::seekChildByName(tip5, "numLevel"), std::to_string(*next));
        Utility::setLabelText(Utility::seekChildByName(tip5, "numCount"),
                              std::to_string(ReliefConfig::getCount(_table, *next)));
    }
    Utility::setLabelText(Utility::seekChildByName(tip3, "numCount"), std::to_string(left));
    // With the level hint shown, the tip keeps its layout height; otherwise it moves down by
    // kTipMoveDown. This relies on tip5's visibility being settled first.
    tip3->setPositionY(tip5->isVisible() ? _tip3Y : _tip3Y - kTipMoveDown);
}

void LayerRelief::onBtnGet() {
    // A frozen VIP must confirm before the claim is sent; others claim at once. Both ways end in
    // the same request.
    if (!Utility::getSelfVipInfo().isFrozen) {
        theSunvaleApiEventMgr->requestGetGameRelief();
        return;
    }
    runtime::MessageBoxLayer::show(kFrozenQuestion, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
        if (box->getResult() == runtime::MSGBOX_RESULT_OK) theSunvaleApiEventMgr->requestGetGameRelief();
    });
}

void LayerRelief::onClaimAnswer(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_object()) return;
    // The message is shown before success is checked, so a refusal reaches the player too. The
    // string test also guarantees that the key exists, which operator[] requires on a const JSON
    // object.
    if (member(reply, "Message").is_string() && !reply["Message"].get<std::string>().empty())
        hall::screenServices().toast(reply["Message"].get<std::string>(), kMessageSeconds);
    if (!core::jsonTruthy(member(reply, "IsSuccess"))) return;
    const int64_t wealth = jsonInt(member(reply, "Wealth"));
    GameEvents::triggerEventUpdateReliefStatus(jsonInt(member(reply, "Status"), 2));
    LayerShowReward::showRewards(std::vector<RewardEntry>{{kWealthImage, kWealthName, core::Value(wealth)}});
    GameEvents::triggerEventAddGameWealth(wealth);
    hide();
}

void LayerRelief::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerRelief> self(this);
    auto* api = theSunvaleApiEventMgr;
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, this, [self](bool ok, const core::Value& reply) {
        auto layer = self.lock();
        // A failed or malformed answer changes nothing on screen and sends no event.
        if (!layer || !ok || !reply.json().is_object()) return;
        layer->showReliefInfo(reply.json());
        // The event carries the server's status, not the one showReliefInfo may have replaced
        // because of the table's switch.
        GameEvents::triggerEventUpdateReliefStatus(jsonInt(member(reply.json(), "Status"), 2));
    });
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_GET_GAME_RELIEF, this, [self](bool ok, const core::Value& reply) {
        if (auto layer = self.lock()) layer->onClaimAnswer(ok, reply.json());
    });
    // Sent last, when both handlers are already listening.
    api->requestGameReliefInfo();
}

void LayerRelief::onExit() {
    // Handlers are removed by event and owner, so other listeners to the same events stay
    // registered.
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, this);
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_GET_GAME_RELIEF, this);
    LayerBase::onExit();
}

// These names must equal the last part of the module names in the relief table, since the link
// buttons pass that part to openLobbyLayer.
void registerFreeWealthLayers() {
    lobbyLayers().add("LayerRelief", [](const core::Args&) { return core::RefPtr<LayerBase>(LayerBase::create<LayerRelief>()); });
    lobbyLayers().add("LayerFortuneCat",
                      [](const core::Args&) { return core::RefPtr<LayerBase>(LayerBase::create<LayerFortuneCat>()); });
    lobbyLayers().add("LayerMoneyBox", [](const core::Args&) { return core::RefPtr<LayerBase>(LayerBase::create<LayerMoneyBox>()); });
    // The room choice, the battle's relief marker and the bag's fortune-cat frames open them by action.
    for (const char* name : {"LayerRelief", "LayerFortuneCat", "LayerMoneyBox"})
        lobbyActions().add(std::string(name) + ".show",
                           [name](const core::Args&) { return openLobbyLayer(name) != nullptr; });
}

}  // namespace marlinor
