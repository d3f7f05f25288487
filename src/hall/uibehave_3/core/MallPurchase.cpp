#include "hall/uibehave_3/core/MallPurchase.h"

#include <utility>

#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "runtime/PlazaSession.h"

namespace hall {

namespace {

// Each plaza buy has its own hub owner, held by its handler until the answer came.
struct Answer : core::Ref {};

void takeFirstAnswer(int event, std::function<void(int64_t)> answered) {
    auto owner = core::make<Answer>();
    theHallEventMgr->registerUiHandler(event, owner.get(), [owner, answered = std::move(answered)](const core::Args& v) {
        auto held = owner;  // the removal below frees this handler
        auto call = answered;
        theHallEventMgr->removeUiHandler(held.get());
        if (call) call(core::arg(v, 0).toInt(-1));
    });
}

}  // namespace

void buyMallItem(int64_t buyId, int64_t count, int64_t flag, std::function<void(int64_t result)> answered,
                 runtime::RoomSession* room) {
    using RoomEvent = runtime::RoomSessionEventType;
    if (room) {
        core::WeakRef<runtime::RoomSession> weak(room);
        room->RegisterScriptHandler(RoomEvent::EVENT_BUY_MALL, [weak, answered = std::move(answered)](const core::Args& v) {
            auto call = answered;  // the removal below frees this handler
            if (auto held = weak.lock()) held->UnregisterScriptHandler(RoomEvent::EVENT_BUY_MALL);
            if (call) call(core::arg(v, 0).toInt(-1));
        });
        room->SendBuyMallItem(buyId, count, flag);
        return;
    }
    takeFirstAnswer(HallEventType::EVENT_BUY_MALL, std::move(answered));
    runtime::thePlazaSession->SendBuyMallItem(buyId, count, flag);
}

void buyItemPacket(int64_t itemId, int64_t count, bool flag, std::function<void(int64_t result)> answered) {
    takeFirstAnswer(HallEventType::EVENT_BUY_ITEM, std::move(answered));
    runtime::thePlazaSession->SendBuyItemPacket(itemId, count, flag);
}

}  // namespace hall
