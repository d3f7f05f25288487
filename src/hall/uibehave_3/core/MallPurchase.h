#pragma once
// A mall or item purchase whose answer goes to the buyer only, once. The plaza's mall
// answer names no purchase: the first one after the buy was sent is its
// answer (one purchase at a time: the waiting layer or the asking screen keeps
// another from starting meanwhile); the hub's event still reaches every
// listener. Bought in a room (room given), the room's session answers, and its
// handler for the answer is this purchase's until the answer came.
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
