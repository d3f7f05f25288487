/*
 * Shows one picture stack (face, frame, VIP badge) and keeps it in step with the player's
 * equipment. create loads the layout and finds the nodes; onEnter registers for changes and then
 * fills everything once, so a head that has not entered a scene shows the bare layout. After that,
 * user and download events redraw the face, and slot events change the frame.
 */
#include "marlinor/Hall/Head/NodeHead.h"

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/NeritServiceString.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;

core::RefPtr<NodeHead> NodeHead::create() {
    auto head = core::make<NodeHead>();
    head->setName("NodeHead");
    head->build();
    return head;
}

void NodeHead::build() {
    _root = layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    _imgFace = Utility::seekChildByName(_root.get(), "imgFace");
    // The face must not take taps itself; in the head panel, for example, the tap belongs to the
    // background.
    if (auto* face = dynamic_cast<ui::Widget*>(_imgFace)) face->setTouchEnabled(false);
    _imgHeadFrame = Utility::seekChildByName(_root.get(), "imgHeadFrame");
    _imgVipLogo = Utility::seekChildByName(_root.get(), "imgVipLogo");
    _numVipLevel = Utility::seekChildByName(_root.get(), "numVipLevel");
}

void NodeHead::onEnter() {
    Node::onEnter();
    namespace U = NeritServiceString::UpdateDefine;
    Utility::registerHallEvent(E::EVENT_USER_UPDATE, this, [this](const core::Args&) {
        auto* me = runtime::theMyself;
        if (me->IsFieldUpdate(U::USER_FIELD_CUSTOMFACE) || me->IsFieldUpdate(U::USER_FIELD_FACE_ID)) updateCustomFace();
    });
    Utility::registerHallEvent(E::EVENT_CUSTOM_FACE_DOWNLOADED, this, [this](const core::Args&) { updateCustomFace(); });
    GameEvents::addEvent(GameEvents::SlotEquipmentChange.id, this, [this](Node*, EventCustom* event) {
        const core::Json& data = event->getUserData().json();
        // The event reports changes of other slots too; only the frame slot matters here.
        if (core::jsonInt(core::member(data, "slotId")) != kFrameSlot) return;
        const core::Json& equipment = core::member(data, "equipmentId");
        // An equipment id that is not a number counts as an empty slot, which setHeadFrame turns
        // into frame 41601.
        setHeadFrame(equipment.is_number() ? std::optional<int64_t>(core::jsonInt(equipment)) : std::nullopt);
    });
    // The handlers report only later changes, so the present state is read here.
    updateCustomFace();
    updateHeadFrameSlotInfo();
    setVipInfo(Utility::getSelfVipInfo());
}

void NodeHead::updateCustomFace() {
    const CannonSkinConfig::Skin* skin = CannonSkinConfig::getSkin(Utility::getCurrentCannonSkinId());
    // An unknown skin falls back to skin 0; if that is missing too, the picture stays as it is.
    if (!skin) skin = CannonSkinConfig::getSkin(0);
    if (auto* face = dynamic_cast<ui::ImageView*>(_imgFace); face && skin)
        face->loadTexture(kFaceFolder + skin->SkinName + ".png");
}

void NodeHead::updateHeadFrameSlotInfo() {
    auto* app = runtime::theAppDelegateBase;
    int64_t frame = kDefaultFrame;
    // The lowest equipped id wins: with 41603 equipped the loop stops there, and with none the
    // default stays.
    for (int64_t id = kDefaultFrame; id <= kLastPlainFrame; ++id)
        if (app->isItemEquiped(id, kFrameSlot)) {
            frame = id;
            break;
        }
    // Asked after the loop so that 1818 overrides whatever plain frame was found.
    if (app->isItemEquiped(kSpecialFrame, kFrameSlot)) frame = kSpecialFrame;
    setHeadFrame(frame);
}

void NodeHead::setHeadFrame(std::optional<int64_t> frameId) {
    _frame = frameId.value_or(kDefaultFrame);
    if (auto* image = dynamic_cast<ui::ImageView*>(_imgHeadFrame))
        image->loadTexture(kFrameFolder + std::to_string(_frame) + ".png");
}

void NodeHead::setVipInfo(const Utility::VipInfo& info) {
    Utility::setLabelText(_numVipLevel, std::to_string(info.level));
    _imgVipLogo->setColor(info.isFrozen ? Color3B(100, 100, 100) : Color3B(255, 255, 255));
}

}  // namespace marlinor
