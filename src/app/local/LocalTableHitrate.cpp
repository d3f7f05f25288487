/*
 * Keeps an active level per seat in memory and one unlocked level for the user in the account. A
 * request to activate a level is cut down to what the user has unlocked and the room allows, while
 * an unlock request is either met in full or refused. What is granted is announced with the chair
 * and the level.
 */
#include "app/local/LocalTableHitrate.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;

LocalTableHitrate::LocalTableHitrate(LocalTableContext& table, const LocalTableRules::Hitrate& rules)
    : _table(table), _rules(rules) {}

int LocalTableHitrate::unlocked() const {
    const core::Json state = _table.account().feature(kFeature);
    if (!state.is_object() || !state.contains("unlocked") || !state["unlocked"].is_number_integer()) return 0;
    const int64_t level = state["unlocked"].get<int64_t>();
    // The last key of the price table is the top level, and the saved value is held to it: a saved
    // 12 with a top of 10 reads as 10.
    const int top = _rules.stones.empty() ? 0 : _rules.stones.rbegin()->first;
    return static_cast<int>(std::clamp<int64_t>(level, 0, top));
}

int LocalTableHitrate::limit() const {
    auto it = _rules.roomLimits.find(_table.sessionId());
    return it == _rules.roomLimits.end() ? _rules.defaultLimit : it->second;
}

void LocalTableHitrate::announce(uint16_t opcode, uint16_t chair, int level) {
    _table.send(table::makePacket(opcode, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt16(static_cast<uint16_t>(level));
    }));
}

void LocalTableHitrate::onSetBonus(uint16_t chair, const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const int asked = r.u16();
    r.end();
    // The lowest of the three wins: asking for 5 with 3 unlocked in a room limited to 4 gives 3.
    const int level = std::min({asked, unlocked(), limit()});
    if (level != asked) GC_LOG("local fish table: hit-rate level {} asked, {} given", asked, level);
    setLevel(chair, level);
}

void LocalTableHitrate::setLevel(uint16_t chair, int level) {
    if (chair >= _levels.size()) return;
    // Neither the unlocked level nor the room limit is checked here; onSetBonus applies both
    // before it calls.
    _levels[chair] = std::max(0, level);
    announce(GameOpcode::SUB_S_SET_BONUS, chair, _levels[chair]);
}

void LocalTableHitrate::onUnlockBonus(uint16_t chair, const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const int asked = r.u16();
    r.end();
    const int next = unlocked() + 1;
    auto row = _rules.stones.find(next);
    // Levels are bought one at a time: with 2 unlocked, only 3 is accepted, and only if it has a
    // price and the room limit is at least 3.
    if (asked != next || row == _rules.stones.end() || unlocked() >= limit()) {
        GC_WARN("local fish table: hit-rate unlock of level {} refused (unlocked {}, room limit {})", asked, unlocked(),
                limit());
        return;
    }
    LocalTableAccount& account = _table.account();
    if (!account.change(kStoneItem, -row->second)) {
        GC_WARN("local fish table: hit-rate level {} needs {} gems, the user holds {}", next, row->second,
                account.count(kStoneItem));
        return;
    }
    // Starts from the saved object, so its other keys survive the write.
    core::Json state = account.feature(kFeature);
    if (!state.is_object()) state = core::Json::object();
    state["unlocked"] = next;
    if (!account.setFeature(kFeature, state)) {
        account.change(kStoneItem, row->second);  // nothing unlocked: the gems go back
        GC_WARN("local fish table: hit-rate level {} could not be saved", next);
        return;
    }
    announce(GameOpcode::SUB_S_UNLOCK_BONUS, chair, next);
}

void LocalTableHitrate::seatLeft(uint16_t chair) {
    // The unlocked level stays in the account; the seat itself goes back to level 0.
    if (chair < _levels.size()) _levels[chair] = 0;
}

}  // namespace app
