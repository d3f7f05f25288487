/*
 * Keeps a running wealth per seat beside the totals charged and paid, and moves them together so
 * that balanced() can check one against the others. A seat must be opened first: charges to a
 * closed seat are refused and payouts to it are ignored.
 */
#include "app/local/LocalTableLedger.h"

namespace app {

namespace {
const LocalTableLedger::Account kNone{};
}

LocalTableLedger::Account* LocalTableLedger::find(uint16_t chair) {
    return chair < _seats.size() && _seats[chair].open ? &_seats[chair] : nullptr;
}

void LocalTableLedger::open(uint16_t chair, int64_t wealth) {
    if (chair >= _seats.size()) return;
    _seats[chair] = Account{true, wealth, 0, 0, wealth, {}};
}

bool LocalTableLedger::charge(uint16_t chair, int64_t amount) {
    Account* a = find(chair);
    // A seat may spend down to exactly 0, but a charge of 300 against 200 is refused whole.
    if (!a || amount < 0 || a->wealth < amount) return false;
    a->wealth -= amount;
    a->spent += amount;
    return true;
}

void LocalTableLedger::pay(uint16_t chair, int64_t amount, Payout kind) {
    Account* a = find(chair);
    if (!a || amount <= 0) return;
    a->wealth += amount;
    a->paid += amount;
    a->paidBy[kind] += amount;
}

int64_t LocalTableLedger::paidBy(uint16_t chair, Payout kind) const {
    const auto& by = account(chair).paidBy;
    auto it = by.find(kind);
    return it == by.end() ? 0 : it->second;
}

const LocalTableLedger::Account& LocalTableLedger::account(uint16_t chair) const {
    return chair < _seats.size() ? _seats[chair] : kNone;
}

bool LocalTableLedger::balanced() const {
    for (const auto& a : _seats)
        if (a.open) {
            int64_t byKind = 0;
            for (const auto& [kind, amount] : a.paidBy) byKind += amount;
            // A start of 1000 with 300 spent and 50 paid must leave 750, and the payout kinds must
            // add up to 50.
            if (a.wealth != a.start - a.spent + a.paid || byKind != a.paid) return false;
        }
    return true;
}

}  // namespace app
