/*
 * Sends a purchase through the room's session or the plaza's and passes the result code to the
 * buyer's callback. In a room, the handler is registered before the request goes out and removes
 * itself at the first answer.
 */
#include "hall/uibehave_3/core/MallPurchase.h"

#include <utility>

#include "runtime/PlazaSession.h"

namespace hall {

namespace {

// The plaza's answer (its result code first) as the buyer hears it.
runtime::PlazaSession::Answer resultOf(std::function<void(int64_t)> answered) {
    // A missing callback becomes an empty Answer; wrapping it would call an empty std::function,
    // which throws.
    if (!answered) return {};
    return [answered = std::move(answered)](const core::Args& v) { answered(core::arg(v, 0).toInt(-1)); };
}

}  // namespace

void buyMallItem(int64_t buyId, int64_t count, int64_t flag, std::function<void(int64_t result)> answered,
                 runtime::RoomSession* room) {
    using RoomEvent = runtime::RoomSessionEventType;
    if (room) {
        // The session holds this handler, so a strong reference here would form a cycle.
        core::WeakRef<runtime::RoomSession> weak(room);
        room->RegisterScriptHandler(RoomEvent::EVENT_BUY_MALL, [weak, answered = std::move(answered)](const core::Args& v) {
            auto call = answered;  // the removal below frees this handler
            // Unregistering comes before the call: the callback may buy again, and a later removal
            // would take away the new purchase's handler.
            if (auto held = weak.lock()) held->UnregisterScriptHandler(RoomEvent::EVENT_BUY_MALL);
            if (call) call(core::arg(v, 0).toInt(-1));
        });
        room->SendBuyMallItem(buyId, count, flag);
        return;
    }
    runtime::thePlazaSession->SendBuyMallItem(buyId, count, flag, resultOf(std::move(answered)));
}

void buyItemPacket(int64_t itemId, int64_t count, bool flag, std::function<void(int64_t result)> answered) {
    runtime::thePlazaSession->SendBuyItemPacket(itemId, count, flag, resultOf(std::move(answered)));
}

}  // namespace hall
