/*
 * Turns one table row into a working button and carries out its tap. The registered factories pass
 * a row to create, which keeps the row's address and hands its look, show rule and tap to the
 * shared build step. On a tap, onBtnClick reads the same row again to decide on the sound, the
 * analytics event, the screen and the step that follows it. The table therefore has to stay in
 * place for as long as a button or factory refers to it.
 */
#include "plugin/PlainBtnLayer.h"

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

namespace {
using After = PlainButtonRow::After;
namespace B = ConfigBoolValues;

// A field left out of a row takes its default from the struct. PackageBtnLayer, for example, names
// no show rule and no event, so it is shown always and logs no analytics event, and its click =
// false also makes the tap silent. Initialisers must follow the order in which the struct declares
// its fields.
const std::vector<PlainButtonRow> kRows = {
    {.className = "ExchangeBtnLayer", .layout = "plugin/ui/bottom_normal_ui.csb",
     .picture = "plugin/vexoPluginExchange/res/exchange_btn.png", .show = ShowRule::switchUnset(HallConstants::SWITCH_OPT_EXCHANGE_HIDE),
     .eventId = ANALYTICS_EVENT_ID_EXCHANGE, .label = "hall_scene", .screen = "ExchangeLayer", .after = After::AwardPage},
    {.className = "MonthCardBtnLayer", .layout = "plugin/ui/top_ani2_ui",
     .show = ShowRule::switchSet(HallConstants::SWITCH_OPT_MONTHCARD_BTN_SHOW), .screen = "MonthCardLayer", .animated = true},
    {.className = "NewShopBtnLayer", .layout = "plugin/ui/bottom_normal_ui.csb",
     .picture = "plugin/vexoPluginNewShop/res/new_shop_btn.png", .show = ShowRule::boolConfig(B::CONFIG_BOOL_SHOW_SHOP),
     .eventId = ANALYTICS_EVENT_ID_SHOP, .label = "hall_scene", .screen = "NewShopLayer", .width = 109, .height = 112},
    {.className = "OneKeyJoinGroupBtnLayer", .layout = "plugin/ui/bottom_tip_ui",
     .picture = "plugin/vexoPluginOneKeyJoinGroup/res/onkey_join_group_btn.png",
     .show = ShowRule::switchSet(HallConstants::SWITCH_OPT_ONE_KEY_JOIN_GROUP_SHOW), .screen = "OneKeyJoinGroupLayer", .keepTip = true,
     .nodeName = "OnkeyJoinGroupBtnLayer"},  // the class's name as the hub's log lines spell it
    {.className = "PackageBtnLayer", .layout = "plugin/ui/bottom_normal_ui.csb",
     .picture = "plugin/vexoPluginPackage/res/package_btn.png", .click = false, .screen = "UserInfoLayer",
     .after = After::PackagePage},
    {.className = "RankBtnLayer", .layout = "plugin/ui/bottom_normal_ui.csb",
     .picture = "plugin/vexoPluginRank/res/rank_btn.png", .show = ShowRule::boolConfig(B::CONFIG_BOOL_SHOW_RANK),
     .eventId = ANALYTICS_EVENT_ID_RANK, .label = "hall_scene", .screen = "RankListLayer",
     .after = After::CloseMorePopUp},
    {.className = "SettingBtnLayer", .layout = "plugin/ui/top_normal_ui",
     .picture = "plugin/vexoPluginSetting/res/setting_btn.png", .eventId = ANALYTICS_EVENT_ID_SETTING,
     .label = "hall_scene", .screen = "SettingLayer"},
    // The picture's folder is written with a small i.
    {.className = "SignInBtnLayer", .layout = "plugin/ui/bottom_normal_ui.csb",
     .picture = "plugin/vexoPluginSignin/res/signin_btn.png", .eventId = ANALYTICS_EVENT_ID_SIGNIN,
     .label = "hall_scene", .screen = "plugin/uibehave_3/ui/SignInLayer"},
};
}  // namespace

// Returns the table itself, not a copy, because callers keep pointers to its rows.
const std::vector<PlainButtonRow>& plainButtonRows() { return kRows; }

core::RefPtr<PlainBtnLayer> PlainBtnLayer::create(const PlainButtonRow& row) {
    auto button = core::make<PlainBtnLayer>();
    button->_row = &row;
    // The node name and the registry name can differ: the join-group row is registered as
    // OneKeyJoinGroupBtnLayer while its node is called OnkeyJoinGroupBtnLayer. The tap captures a
    // raw pointer, so the button's own widget holds no counted reference back to the button.
    button->build(row.nodeName ? row.nodeName : row.className, row.layout, row.picture, [raw = button.get()] { raw->onBtnClick(); }, row.show,
                  row.keepTip);
    // Width alone decides whether to resize, so a row that gives a height must give a width too.
    // This has to follow build, which sets the node's size from the layout. For the shop row the
    // root, btn and the node all become 109 by 112.
    if (row.width > 0) {
        button->root()->setContentSize({row.width, row.height});
        button->btn()->setContentSize({row.width, row.height});
        button->setContentSize({row.width, row.height});
    }
    // Only a layout that contains btn_ani suits an animated row. The month-card row has no picture
    // either, so build leaves the normal image of btn alone.
    if (row.animated) playOwnTimeline(engine::layout::seekWidget<engine::Node>(button->root(), "btn_ani"), true);
    return button;
}

void PlainBtnLayer::onBtnClick() {
    const PlainButtonRow& row = *_row;
    if (row.click) theAudioMgr->playClick();
    // The label matters only together with an event id; a row with a label but no id would log
    // nothing.
    if (!row.eventId.empty()) logPluginTap(row.eventId, row.label);
    // This branch makes the screen itself instead of using openPluginScreen, because that function
    // adds the screen to the scene before returning it, too late for a step that must come first.
    if (row.after == After::AwardPage) {
        // The award page is chosen before the exchange is added.
        auto screen = HallScene::createScreen(row.screen);
        if (!screen) {
            GC_WARN("plug-in button: no screen {} to open", row.screen);
            return;
        }
        // The screen is opened either way; one that does not implement AwardPageScreen just
        // appears on its usual page.
        if (auto* award = dynamic_cast<AwardPageScreen*>(screen.get()))
            award->showWithAward();
        else
            GC_LOG("{} opens {} without its award page", row.className, row.screen);
        showOnRunningScene(screen);
        return;
    }
    // The result may be null, and openPluginScreen has then already logged a warning, so the
    // package step below is merely skipped.
    auto screen = openPluginScreen(row.screen);
    if (row.after == After::PackagePage && screen) {
        if (auto* user = dynamic_cast<PackagePageScreen*>(screen.get()))
            user->showPackagePage();
        else
            GC_LOG("{} opens {} without its backpack page", row.className, row.screen);
    }
    // Sent whether or not the screen could be opened, so the event goes out even when the rank
    // list is missing.
    if (row.after == After::CloseMorePopUp) theHallEventMgr->sendUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
}

}  // namespace hall
