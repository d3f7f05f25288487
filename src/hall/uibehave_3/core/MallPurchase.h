#pragma once
// A mall or item purchase whose answer goes to the buyer only, once. The plaza's
// answers name no purchase: the session hands the n-th answer of a kind to the
// n-th purchase of that kind, after the hub's event has reached every listener.
// Bought in a room (room given), the room's session answers, and its handler
// for the answer is this purchase's until the answer came.
// Bind answered to the buying screen with askerReply.
#include <cstdint>
#include <functional>

#include "runtime/RoomSession.h"

namespace hall {

void buyMallItem(int64_t buyId, int64_t count, int64_t flag, std::function<void(int64_t result)> answered,
                 runtime::RoomSession* room = nullptr);
// An item bought for wealth, answered the same way by the plaza's item answer.
void buyItemPacket(int64_t itemId, int64_t count, bool flag, std::function<void(int64_t result)> answered);

}  // namespace hall
