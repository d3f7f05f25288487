/*
 * Fills the player's card from three sources: user events give the nickname, a one-second timer
 * the network meter, and the game profile the level, its bar and the notice about expired cannons.
 * build finds the nodes and notes the level list's width, and onEnter relies on both when it
 * registers, requests the profile and draws the first values. The head picture comes a little
 * later and looks after itself.
 */
#include "marlinor/Hall/Head/PanelHead.h"

#include <cstdio>
#include <string>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Head/NodeHead.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;

namespace {

constexpr int kMobileData = 2;

// The two crossover cannons of the shop, each with its once-only notice flag.
struct Crossover {
    int64_t itemId;
    const char* name;
    // Points at the config member that is true while the notice may still be shown; configIndex
    // names the same flag when it is written out.
    bool hall::HallConfigMgr::*flag;
    int configIndex;
};
const Crossover kCrossovers[] = {
    {41094, "合金弹头", &hall::HallConfigMgr::_isShowMetalSlug, hall::ConfigBoolValues::CONFIG_BOOL_SHOW_METAlSLUG},
    {41095, "街头霸王", &hall::HallConfigMgr::_isShowStreetFighter,
     hall::ConfigBoolValues::CONFIG_BOOL_SHOW_STREETFIGHTER},
};

// Reads text made of digits alone: "120" gives 120, while an empty text, a sign, a space or a
// colon gives no value. Callers can thus tell an unusable time from zero.
std::optional<int64_t> wholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        out = out * 10 + (c - '0');
    }
    return out;
}

// The shop's cannon row made for the item.
core::Json cannonRow(int64_t itemId) {
    // A missing shop table, or one without a cannon array, ends as a null row. The row is returned
    // as a copy because the list walked here is a temporary.
    auto shop = theSunvaleConfig->ShopConfig();
    const core::Json& rows = shop ? core::member(*shop, "CannonConfig") : core::Json();
    for (const auto& row : rows.is_array() ? rows : core::Json::array())
        if (core::jsonInt(core::member(row, "itemId")) == itemId) return row;
    return core::Json();
}

}  // namespace

const HeadInfoLayer::LagRow& HeadInfoLayer::lagRow(int64_t lag) {
    // The table is sorted by rising limit, so the first match is the narrowest. A lag of 0 takes
    // the grey row, 150 the row up to 200, 201 the row up to 300, and 12000 matches none and takes
    // the last.
    for (const auto& row : kLagTable)
        if (row.limit >= lag) return row;
    return kLagTable.back();
}

double HeadInfoLayer::barWidth(int64_t points, int64_t needed) {
    // Also keeps the division below from meeting a zero.
    if (needed <= 0) return kBarWidth;
    double width = kBarWidth * static_cast<double>(points) / static_cast<double>(needed);
    // Very small scores get 7 extra units so the bar can be seen: 3 of 100 gives 5.01 + 7 = 12.01,
    // while 50 of 100 gives a plain 83.5.
    if (points >= 1 && points <= 7) width += kSmallBarWidth;
    return width;
}

core::RefPtr<HeadInfoLayer> HeadInfoLayer::create() {
    auto panel = core::make<HeadInfoLayer>();
    panel->setName("HeadInfoLayer");
    panel->build();
    return panel;
}

void HeadInfoLayer::build() {
    _root = layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    auto* bg = Utility::seekChildByName<ui::Widget>(_root.get(), "imgBg");
    bg->setTouchEnabled(true);
    bg->addClickEventListener([](core::Ref*) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        openLobbyLayer("LayerUserCenter", {true});
    });
    _imgWifi = Utility::seekChildByName(_root.get(), "imgWifi");
    _textNetworkLag = Utility::seekChildByName(_root.get(), "textNetworkLag");
    _textName = Utility::seekChildByName(_root.get(), "textName");
    _imgSlider = Utility::seekChildByName(_root.get(), "imgSlider");
    _listviewLevel = Utility::seekChildByName(_root.get(), "listviewLevel");
    _numLevel = Utility::seekChildByName(_listviewLevel, "numLevel");
    // The width for a one-digit level. onGameData starts from this value each time, so repeated
    // profiles do not widen the list further.
    _levelListWidth = _listviewLevel->getContentSize().width;
    schedule([this](double) { updateNetwork(); }, 1.0, "networkMeter");
}

void HeadInfoLayer::onEnter() {
    Node::onEnter();
    // The head is placed kHeadDelay seconds after entering; until then head() returns null.
    scheduleOnce(
        [this](double) {
            auto head = Utility::replaceNodeByName(_root.get(), "nodeHead", 0,
                                                   [] { return core::RefPtr<Node>(NodeHead::create()); });
            _head = static_cast<NodeHead*>(head.get());
        },
        kHeadDelay, "placeHead");
    namespace U = NeritServiceString::UpdateDefine;
    Utility::registerHallEvent(E::EVENT_USER_UPDATE, this, [this](const core::Args&) {
        if (runtime::theMyself->IsFieldUpdate(U::USER_FIELD_NICKNAME)) updateUserInfo();
    });
    // Registered before the request below, so that its answer finds a listener.
    Utility::registerHallEvent(E::EVENT_GET_GAME_EXTEND_DATA, this, [this](const core::Args&) { onGameData(); });
    runtime::thePlazaController->updateGameData(kProfileGameId);
    updateUserInfo();
    updateNetwork();
}

void HeadInfoLayer::updateUserInfo() {
    const auto name = hall::theGameClientLibUtil->getShortName(runtime::theMyself->GetNickname(), 12, 12);
    Utility::setLabelText(_textName, name.value_or(""));
}

void HeadInfoLayer::updateNetwork() {
    const int64_t lag = runtime::thePlazaSession->GetNetworkLag();
    const LagRow& row = lagRow(lag);
    const char* kind = runtime::theAppDelegateBase->getNetWorkStatus() == kMobileData ? "mobile_" : "wifi_";
    if (auto* icon = dynamic_cast<ui::ImageView*>(_imgWifi))
        icon->loadTexture(kImageFolder + std::string(kind) + std::to_string(row.level) + ".png");
    Utility::setLabelText(_textNetworkLag, std::to_string(lag) + "ms");
    // A text node has its own text colour; another kind of node is tinted as a whole.
    if (auto* text = dynamic_cast<ui::Text*>(_textNetworkLag))
        text->setTextColor(Color4B(row.color.r, row.color.g, row.color.b, 255));
    else
        _textNetworkLag->setColor(row.color);
}

void HeadInfoLayer::onGameData() {
    const auto& data = hall::theHallDataMgr->gameData;
    const core::Json& profile = data ? *data : core::Json();
    // Runs on every profile event; the saved flag is what keeps a notice from coming back.
    checkExpiredCannons(profile);
    _level = core::jsonInt(core::member(profile, "user_cur_level"));
    _points = core::jsonInt(core::member(profile, "user_cur_exp"));
    const core::Json& required = core::member(profile, "level_up_required_exp");
    // A requirement given as zero is shown as a full bar: 100 of 100 makes barWidth return 167,
    // and the bar stays visible even if the profile's experience was 0.
    if (required.is_number() && core::jsonInt(required) == 0) {
        _needed = 100;
        _points = 100;
    } else {
        _needed = core::jsonInt(required);
    }
    // With no points the bar is hidden and keeps its old size.
    _imgSlider->setVisible(_points != 0);
    if (_points != 0) {
        const Size size = _imgSlider->getContentSize();
        _imgSlider->setContentSize(Size(barWidth(_points, _needed), size.height));
    }
    const std::string level = std::to_string(_level);
    Utility::setLabelText(_numLevel, level);
    const Size list = _listviewLevel->getContentSize();
    // Each digit after the first adds 16: level 7 keeps the base width, level 35 adds 16 and level
    // 120 adds 32.
    _listviewLevel->setContentSize(
        Size(_levelListWidth + kLevelDigitWidth * static_cast<double>(level.size() - 1), list.height));
}

void HeadInfoLayer::checkExpiredCannons(const core::Json& profile) {
    auto* me = runtime::theMyself;
    auto* config = hall::theConfigMgr;
    // Both times are compared as plain numbers, so they must be digit strings of the same layout.
    // If either cannot be read, the cannon is passed over.
    const auto serverTime = wholeNumber(hall::ServerTime);
    for (const auto& cannon : kCrossovers) {
        runtime::UserItem* item = me->GetItemByID(cannon.itemId);
        if (!item || !serverTime) continue;
        const auto expiry = wholeNumber(runtime::thePlazaController->formatTimeToString(item->timeExpired));
        const int64_t extra = core::jsonInt(core::member(profile, "extra_gold_amount" + std::to_string(cannon.itemId)));
        // The notice needs all of these: a readable expiry strictly before the server time, a flag
        // still set, and extra gold earned with the cannon. An expiry equal to the server time
        // does not count as expired.
        if (!expiry || *expiry >= *serverTime || !(config->*cannon.flag) || extra <= 0) continue;
        // Cleared and saved before the box opens, so the notice counts as given whichever button
        // the player presses.
        config->*cannon.flag = false;
        config->writeBoolUserConfig(cannon.configIndex);
        // An expired cannon still in the slot is taken off, whether or not the player then renews
        // it.
        if (runtime::theAppDelegateBase->isItemEquiped(cannon.itemId, hall::HallConstants::ITEM_NERIT_SLOT))
            runtime::thePlazaSession->SendEquipSlotUnwield(hall::HallConstants::ITEM_NERIT_SLOT);
        char text[256];
        std::snprintf(text, sizeof text, kExpiredText, cannon.name, static_cast<int>(extra));
        const core::Json row = cannonRow(cannon.itemId);
        // The row is captured by value because the box answers after this function has returned.
        runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [row](runtime::MessageBoxLayer* box) {
            if (box->getResult() == runtime::MSGBOX_RESULT_OK) runLobbyAction(kShowShopItemDetail, {core::Value(row)});
        });
    }
}

}  // namespace marlinor
