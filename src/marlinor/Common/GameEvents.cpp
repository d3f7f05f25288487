/*
 * Turns typed trigger calls into named custom events on the engine's dispatcher, and wraps
 * listeners so that they stop with their node. Each trigger ends in postEvent by one of three
 * paths: directly, with a bare value or nothing; through postNew, with a fresh JSON record; or
 * through postShared, which rewrites the one record kept under the event's name. Records are
 * posted as pointers to const Json, for listeners to read and not to change. The kept records live
 * in a process-wide map that nothing here empties.
 */
#include "marlinor/Common/GameEvents.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace marlinor {

using core::Json;

namespace {

std::map<std::string, std::shared_ptr<Json>>& sharedRecords() {
    static std::map<std::string, std::shared_ptr<Json>> records;
    return records;
}

// Fills the module's one record of the event and posts it.
template <class Fill>
void postShared(const EventDescriptor& e, Fill fill) {
    // The same object comes back for each post of this event, and fill overwrites just the keys it
    // names. A listener that triggers the same event again therefore changes the record that the
    // outer post's later listeners read.
    auto record = GameEvents::sharedData(e.id);
    fill(*record);
    GameEvents::postEvent(e.id, core::Value(std::shared_ptr<const Json>(record)));
}

void postNew(const EventDescriptor& e, Json record) {
    GameEvents::postEvent(e.id, core::Value(std::make_shared<const Json>(std::move(record))));
}

Json point(const engine::Vec2& p) { return Json{{"x", p.x}, {"y", p.y}}; }

}  // namespace

core::RefPtr<engine::EventListenerCustom> GameEvents::addEvent(const std::string& name, engine::Node* target,
                                                               Method method) {
    // The closure holds the node weakly: a strong reference would keep the node alive for as long
    // as the listener exists.
    core::WeakRef<engine::Node> weak(target);
    auto listener = engine::EventListenerCustom::create(name, [weak, method](engine::EventCustom* event) {
        // The locked reference is held through the call, so method may detach the node without
        // destroying it midway. Once the node is gone, the event is skipped.
        if (auto node = weak.lock()) method(node.get(), event);
    });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    return listener;
}

void GameEvents::postEvent(const std::string& name, core::Value data) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, std::move(data));
}

std::shared_ptr<Json> GameEvents::sharedData(const std::string& name) {
    // A new name first gets a null pointer, replaced below by an empty object, so callers receive
    // a usable record even before the first post.
    auto& slot = sharedRecords()[name];
    if (!slot) slot = std::make_shared<Json>(Json::object());
    return slot;
}

void GameEvents::triggerEventSwitchLockFish(bool isLocking) { postNew(LockFish, Json{{"isLocking", isLocking}}); }
void GameEvents::triggerEventShowSkinLayer() { postEvent(ShowSkinLayer.id); }
void GameEvents::triggerEventOpenDiscountPkgLayer(int64_t pkgId) { postNew(OpenDiscountPkgLayer, Json{{"pkgId", pkgId}}); }
void GameEvents::triggerEventSetAutoUseSkill(bool flag) {
    postShared(SetAutoUseSkill, [&](Json& r) { r["isAutoUseSkill"] = flag; });
}
void GameEvents::triggerEventSetAutoFire(bool flag) {
    postShared(SetAutoFire, [&](Json& r) { r["isAutoFire"] = flag; });
}
void GameEvents::triggerEventShowTipEvent(const std::string& msg) {
    postShared(ShowTip, [&](Json& r) { r["msg"] = msg; });
}
void GameEvents::triggerEventShowGuideLayer(const engine::Rect& rect, const std::string& tip) {
    postShared(ShowGuideLayer, [&](Json& r) {
        r["rect"] = Json{{"x", rect.origin.x}, {"y", rect.origin.y}, {"width", rect.size.width}, {"height", rect.size.height}};
        r["tip"] = tip;
    });
}
// The data is the number itself, not a record, so a listener finds no field to look up.
void GameEvents::triggerEventUpdateSelfWealth(int64_t value) { postEvent(UpdateSelfWealth.id, value); }
void GameEvents::triggerEventUpdateBankWealth(int64_t value) { postEvent(UpdateBankWealth.id, value); }
void GameEvents::triggerEventReliefShow(int viewId, bool show) {
    postShared(ReliefShow, [&](Json& r) {
        r["viewId"] = viewId;
        r["show"] = show;
    });
}
void GameEvents::triggerEventGetSignInAward() { postNew(GetSignInAward, Json::object()); }
void GameEvents::triggerEventSetDoubleSkill(bool isDouble) { postNew(SetDoubleSkill, Json{{"isDouble", isDouble}}); }
void GameEvents::triggerEventCheckFinalSkillRange(const engine::Vec2& vec, double per) {
    postNew(CheckFinalSkillRange, Json{{"vec", point(vec)}, {"per", per}});
}
// The dispatcher knows this event as "HideLayerBag", so listeners must register with the
// descriptor's id and not with the member's name.
void GameEvents::triggerEventHideLayerUserCenter() { postNew(HideLayerUserCenter, Json::object()); }
void GameEvents::triggerEventSlotEquipmentChange(int64_t slotId, std::optional<int64_t> equipmentId) {
    Json r{{"slotId", slotId}};
    // With no equipment the key is left out, not set to null: emptying slot 3 posts slotId 3
    // alone, while putting 12 in it posts slotId 3 and equipmentId 12.
    if (equipmentId) r["equipmentId"] = *equipmentId;
    postNew(SlotEquipmentChange, std::move(r));
}
void GameEvents::triggerEventStartFinalSkill() { postEvent(StartFinalSkill.id); }
void GameEvents::triggerEventAddGameWealth(int64_t amount) {
    postShared(AddGameWealth, [&](Json& r) { r["amount"] = amount; });
}
void GameEvents::triggerEventShowRedPkgTaskTip(int64_t count) {
    postShared(ShowRedPkgTaskTip, [&](Json& r) { r["tipCount"] = count; });
}
void GameEvents::triggerEventShowNormalTaskTip(int64_t count) {
    postShared(ShowNormalTaskTip, [&](Json& r) { r["tipCount"] = count; });
}
void GameEvents::triggerEventShowLotteryTip(int64_t count) {
    postShared(ShowLotteryTip, [&](Json& r) { r["tipCount"] = count; });
}
void GameEvents::triggerEventPlayCloseupAni(const engine::Vec2& targetPos, double time, double scale) {
    postNew(PlayCloseupAni, Json{{"targetPos", point(targetPos)}, {"time", time}, {"scale", scale}});
}
// The empty fill posts the record as it stands: an empty object, unless a caller has written to it
// through sharedData.
void GameEvents::triggerEventUpdateRedPkgCount() { postShared(UpdateRedPkgCount, [](Json&) {}); }
void GameEvents::triggerEventFriendVerify() { postEvent(FriendVerify.id); }
void GameEvents::triggerEventNoFriendApply() { postEvent(NoFriendApply.id); }
void GameEvents::triggerEventNoUnReadMail() { postEvent(NoUnReadMail.id); }
void GameEvents::triggerEventUpdateReliefStatus(int64_t status) { postEvent(UpdateReliefStatus.id, status); }
void GameEvents::triggerEventUpdatePkgBtn(bool flag) { postEvent(UpdatePkgBtn.id, flag); }
void GameEvents::triggerEventUseRuneFrozen() { postEvent(UseRuneFrozen.id); }
void GameEvents::triggerEventUseRuneSummon() { postEvent(UseRuneSummon.id); }
void GameEvents::triggerEventUpdateRedPkgShopList() { postEvent(UpdateRedPkgShopList.id); }
// prizes is copied into the record and replaces the previous value whole, so the caller's Json
// need not outlive the call.
void GameEvents::triggerEventUpdateUpgradePrize(const Json& prizes) {
    postShared(UpdateUpgradePrize, [&](Json& r) { r["prizes"] = prizes; });
}
void GameEvents::triggerEventTipRichAniFinished() { postEvent(TipRichAniFinished.id); }
void GameEvents::triggerEventShowSignInTip() { postNew(ShowSignInTip, Json::object()); }
void GameEvents::triggerEventSwitchPage(int64_t value) { postEvent(SwitchPage.id, value); }
void GameEvents::triggerEventHideLayer() { postNew(HideLayer, Json::object()); }

}  // namespace marlinor
