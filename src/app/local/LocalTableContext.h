#pragma once
// What a feature of the local fishing table (hit rate, runes, the lotteries,
// the simulated players) may do: answer on the table's connection, charge and
// pay a seat through the ledger, read the table's clock and fish, and reach
// the user's account (items such as gems and runes, and the feature's own
// saved state).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/local/LocalTableLedger.h"
#include "core/Json.h"
#include "core/Ref.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ClientPacket.h"

namespace app {

// The user's account as the table sees it. The app binds it to the account
// file and the runtime's user record; the default keeps everything in memory.
struct LocalTableAccount {
    // How many of an item the user holds.
    std::function<int64_t(int64_t item)> count;
    // Adds delta (negative: takes) of an item; false, with nothing changed,
    // when the user holds too few or the account could not be written.
    std::function<bool(int64_t item, int64_t delta)> change;
    // A feature's saved state (a JSON object, empty when none) and its saving.
    std::function<core::Json(const std::string& feature)> feature;
    std::function<bool(const std::string& feature, const core::Json& state)> setFeature;
    // Wealth the account gained (or lost) away from the table since last
    // asked: a pack paid in the battle gives wealth the seat must hold, or
    // the seat's wealth written back at the end would undo it. Unset: none.
    std::function<int64_t()> takeOutsideWealth;

    // An account that lives only in memory, starting with the given items.
    static LocalTableAccount inMemory(std::map<int64_t, int64_t> items = {});
};

class LocalTableContext {
public:
    virtual ~LocalTableContext() = default;

    // Raises a server message on the table's connection (delivered at the next frame).
    virtual void send(core::RefPtr<runtime::ClientPacket> packet) = 0;
    // Pays a seat through the ledger and tells the client its wealth.
    virtual void pay(uint16_t chair, int64_t amount, LocalTableLedger::Payout kind) = 0;
    // The table's clock, in seconds.
    virtual double now() const = 0;
    // The user's own chair, and whether a chair has somebody on it.
    virtual uint16_t ownChair() const = 0;
    virtual bool taken(uint16_t chair) const = 0;
    virtual std::string nickName(uint16_t chair) const = 0;
    // A seat plays one lottery at a time: none starts by itself while this holds.
    virtual bool inLottery(uint16_t chair) const = 0;
    // The room kind of the scene message.
    virtual int32_t sessionId() const = 0;
    // Indexes of the fish alive now.
    virtual std::vector<uint32_t> liveFish() const = 0;
    // Adds one ordinary fish to the field for a summon; writes its record
    // into the archive of the answer. False when no fish can swim.
    virtual bool summonFish(runtime::ByteArchive& record) = 0;
    virtual LocalTableAccount& account() = 0;
};

}  // namespace app
