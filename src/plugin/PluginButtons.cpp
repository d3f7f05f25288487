/*
 * Fills the plug-in button registry and the screen registry with factories, so a button or screen
 * is made only when its name is asked for. Buttons with a class of their own come first, then one
 * factory for each row of the plain-button table, then two dialogs, and finally the placeholders
 * for names still free.
 */
#include "plugin/PluginButtons.h"

#include "plugin/PlaceholderLayer.h"
#include "plugin/PlainBtnLayer.h"
#include "plugin/vexoPluginActivity/ActivityBtnLayer.h"
#include "plugin/vexoPluginBank/BankBtnLayer.h"
#include "plugin/vexoPluginFirstRecharge/FirstRechargeBtnLayer.h"
#include "plugin/vexoPluginLottery/LotteryBtnLayer.h"
#include "plugin/vexoPluginMessage/MessageBtnLayer.h"
#include "plugin/vexoPluginMonthCard/MonthCardLayer.h"
#include "plugin/vexoPluginMysteryShop/MysteryShopBtnLayer.h"
#include "plugin/vexoPluginNeritSignIn/NeritSignInBtnLayer.h"
#include "plugin/vexoPluginNewContact/ContactLayer.h"
#include "plugin/vexoPluginNewContact/NewContactBtnLayer.h"
#include "plugin/vexoPluginRecommend/RecommendBtnLayer.h"
#include "plugin/vexoPluginRedPacket/RedPacketBtnLayer.h"
#include "plugin/vexoPluginRelief/ReliefBtnLayer.h"
#include "plugin/vexoPluginService/ServiceBtnLayer.h"
#include "plugin/vexoPluginShare/ShareBtnLayer.h"
#include "plugin/vexoPluginTask/TaskBtnLayer.h"
#include "plugin/vexoPluginWebActivity/WebActivityBtnLayer.h"

namespace hall {

// Button names and screen names live in separate registries. A new button needs an entry here or a
// row in the plain-button table, while a new screen has to be added before the placeholder call at
// the end.
void registerPluginButtons() {
    registerPluginButton<ActivityBtnLayer>("ActivityBtnLayer");
    registerPluginButton<BankBtnLayer>("BankBtnLayer");
    registerPluginButton<FirstRechargeBtnLayer>("FirstRechargeBtnLayer");
    registerPluginButton<LotteryBtnLayer>("LotteryBtnLayer");
    registerPluginButton<MessageBtnLayer>("MessageBtnLayer");
    registerPluginButton<MysteryShopBtnLayer>("MysteryShopBtnLayer");
    // The key is the bare class name, without the namespace the class lives in.
    registerPluginButton<nerit_signin::NeritSignInBtnLayer>("NeritSignInBtnLayer");
    registerPluginButton<NewContactBtnLayer>("NewContactBtnLayer");
    registerPluginButton<RecommendBtnLayer>("RecommendBtnLayer");
    registerPluginButton<RedPacketBtnLayer>("RedPacketBtnLayer");
    registerPluginButton<ReliefBtnLayer>("ReliefBtnLayer");
    registerPluginButton<ServiceBtnLayer>("ServiceBtnLayer");
    registerPluginButton<ShareBtnLayer>("ShareBtnLayer");
    registerPluginButton<TaskBtnLayer>("TaskBtnLayer");
    registerPluginButton<WebActivityBtnLayer>("WebActivityBtnLayer");
    // The loop variable must stay a reference. Each factory captures it by reference and so refers
    // to the table's element, which outlives the loop; with a copied row the factories would refer
    // to a variable that is gone by the time they run.
    for (const PlainButtonRow& row : plainButtonRows())
        PluginBtnLayer::registry().add(row.className,
                                       [&row] { return core::RefPtr<PluginBtnLayer>(PlainBtnLayer::create(row)); });
    // The month-card button's dialog, the plug-in's own.
    screenRegistry().add("MonthCardLayer", [] { return core::RefPtr<engine::Node>(MonthCardLayer::create()); });
    // The key comes from the class's own constant, so a change of the name there carries over to
    // this registration.
    screenRegistry().add(ContactLayer::kRegistryName, [] { return core::RefPtr<engine::Node>(ContactLayer::create()); });
    // Last, so that a screen already registered under a name keeps it.
    registerPlaceholderScreens();
}

}  // namespace hall
