#pragma once
// Matches on the local backend. A room node of the game tree with a "match"
// object is a match room (its stage, mode, sign-up rule, fee, names, reward
// and description texts, and its start as seconds after the login). Its
// room sessions connect and log in here; the room holds one instance in the
// sign-up stage whose remaining seconds run down on the client clock; a
// sign-up puts the user in it, and a set time after it the room sends the
// notice that the start is near.
#include "core/Json.h"
#include "runtime/RoomInfo.h"

namespace runtime::local {

struct LocalBackend;

void installLocalMatch(LocalBackend& backend);

// The match fields of a room node's "match" object; the room becomes a match room.
void readMatchRoom(RoomInfo& room, const core::Json& match);

}  // namespace runtime::local
