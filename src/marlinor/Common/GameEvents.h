#pragma once
// The fishing app's named events over the engine's custom-event dispatcher.
// A listener is bound to a node: it hears events only while the node is in the
// running scene and ends with it, so screens never unregister by hand. A post
// reaches every live listener before postEvent returns, and a listener may
// post again (re-entrant).
//
// Data: records are JSON objects. Where an event's record is shared, its
// trigger fills the one record the module holds and posts it on every call,
// so a listener that kept it sees the next post's values; otherwise each post
// carries a fresh record. Some events carry the value itself, some nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace marlinor {

struct EventDescriptor {
    const char* id;
};

class GameEvents {
public:
    using Method = std::function<void(engine::Node* target, engine::EventCustom* event)>;

    // Descriptors (name of each event).
    static constexpr EventDescriptor LockFish{"Nerit_LockFish"};
    static constexpr EventDescriptor RecvRecharge{"Nerit_RecvRecharge"};
    static constexpr EventDescriptor ShowSkinLayer{"Nerit_ShowSkinLayer"};
    static constexpr EventDescriptor OpenDiscountPkgLayer{"Nerit_OpenDiscountPackage"};
    static constexpr EventDescriptor SetAutoUseSkill{"Nerit_SetAutoUseSkill"};
    static constexpr EventDescriptor SetAutoFire{"SetAutoFire"};
    static constexpr EventDescriptor ShowTip{"Nerit_ShowTipMsg"};
    static constexpr EventDescriptor ShowGuideLayer{"ShowGuideLayer"};
    static constexpr EventDescriptor UpdateSelfWealth{"UpdateSelfWealth"};
    static constexpr EventDescriptor UpdateBankWealth{"UpdateBankWealth"};
    static constexpr EventDescriptor ReliefShow{"ReliefShow"};
    static constexpr EventDescriptor GetSignInAward{"GetSignInAward"};
    static constexpr EventDescriptor SetDoubleSkill{"SunVale_SetDoubleSkill"};
    static constexpr EventDescriptor CheckFinalSkillRange{"CheckFinalSkillRange"};
    static constexpr EventDescriptor HideLayerUserCenter{"HideLayerBag"};
    static constexpr EventDescriptor SlotEquipmentChange{"SlotEquipmentChange"};
    static constexpr EventDescriptor StartFinalSkill{"StartFinalSkill"};
    static constexpr EventDescriptor AddGameWealth{"AddGameWealth"};
    static constexpr EventDescriptor ShowRedPkgTaskTip{"ShowRedPkgTaskTip"};
    static constexpr EventDescriptor ShowNormalTaskTip{"ShowNormalTaskTip"};
    static constexpr EventDescriptor ShowLotteryTip{"ShowLotteryTip"};
    static constexpr EventDescriptor PlayCloseupAni{"PlayCloseupAni"};
    static constexpr EventDescriptor UpdateRedPkgCount{"UpdateRedPkgCount"};
    static constexpr EventDescriptor FriendVerify{"FriendVerify"};
    static constexpr EventDescriptor NoFriendApply{"NoFriendApply"};
    static constexpr EventDescriptor NoUnReadMail{"NoUnReadMail"};
    static constexpr EventDescriptor UpdateReliefStatus{"UpdateReliefStatus"};
    static constexpr EventDescriptor UpdatePkgBtn{"UpdatePkgBtn"};
    static constexpr EventDescriptor UseRuneFrozen{"UseRuneFrozen"};
    static constexpr EventDescriptor UseRuneSummon{"UseRuneSummon"};
    static constexpr EventDescriptor UpdateRedPkgShopList{"UpdateRedPkgShopList"};
    static constexpr EventDescriptor UpdateUpgradePrize{"UpdateUpgradePrize"};
    static constexpr EventDescriptor UpdatePopoutInfo{"UpdatePopoutInfo"};
    static constexpr EventDescriptor TipRichAniFinished{"TipRichAniFinished"};
    static constexpr EventDescriptor ShowSignInTip{"ShowSignInTip"};
    static constexpr EventDescriptor SwitchPage{"SwitchPage"};
    static constexpr EventDescriptor HideLayer{"HideLayer"};

    // A listener for the named event, bound to target (scene-graph priority);
    // method gets the target and the event (data in getUserData()).
    static core::RefPtr<engine::EventListenerCustom> addEvent(const std::string& name, engine::Node* target, Method method);
    static void postEvent(const std::string& name, core::Value data = {});

    // The record a shared-data event posts (made empty on first use).
    static std::shared_ptr<core::Json> sharedData(const std::string& name);

    // Triggers.
    static void triggerEventSwitchLockFish(bool isLocking);
    static void triggerEventShowSkinLayer();
    static void triggerEventOpenDiscountPkgLayer(int64_t pkgId);
    static void triggerEventSetAutoUseSkill(bool flag);
    static void triggerEventSetAutoFire(bool flag);
    static void triggerEventShowTipEvent(const std::string& msg);
    static void triggerEventShowGuideLayer(const engine::Rect& rect, const std::string& tip);
    static void triggerEventUpdateSelfWealth(int64_t value);
    static void triggerEventUpdateBankWealth(int64_t value);
    static void triggerEventReliefShow(int viewId, bool show);
    static void triggerEventGetSignInAward();
    static void triggerEventSetDoubleSkill(bool isDouble);
    static void triggerEventCheckFinalSkillRange(const engine::Vec2& vec, double per);
    static void triggerEventHideLayerUserCenter();
    // equipmentId absent when the slot was emptied.
    static void triggerEventSlotEquipmentChange(int64_t slotId, std::optional<int64_t> equipmentId);
    static void triggerEventStartFinalSkill();
    static void triggerEventAddGameWealth(int64_t amount);
    static void triggerEventShowRedPkgTaskTip(int64_t count);
    static void triggerEventShowNormalTaskTip(int64_t count);
    static void triggerEventShowLotteryTip(int64_t count);
    static void triggerEventPlayCloseupAni(const engine::Vec2& targetPos, double time, double scale);
    static void triggerEventUpdateRedPkgCount();
    static void triggerEventFriendVerify();
    static void triggerEventNoFriendApply();
    static void triggerEventNoUnReadMail();
    static void triggerEventUpdateReliefStatus(int64_t status);
    static void triggerEventUpdatePkgBtn(bool flag);
    static void triggerEventUseRuneFrozen();
    static void triggerEventUseRuneSummon();
    static void triggerEventUpdateRedPkgShopList();
    static void triggerEventUpdateUpgradePrize(const core::Json& prizes);
    static void triggerEventTipRichAniFinished();
    static void triggerEventShowSignInTip();
    static void triggerEventSwitchPage(int64_t value);
    static void triggerEventHideLayer();
};

}  // namespace marlinor
