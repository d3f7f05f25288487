#pragma once
// The local horns: a player's broadcast to every player's scroller costs one
// horn (item 2) from the account. A broadcast without a horn, empty or
// longer than the client allows is refused without an answer, as the server
// does; a sent one comes back as the plaza's horn update and as a plaza
// message meant for the scroller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalHorn {
public:
    static constexpr int64_t kHornItem = 2;
    // In length units ((bytes + characters) / 2), as the client counts them.
    static constexpr double kMaxUnits = 91;

    explicit LocalHorn(std::shared_ptr<LocalAccounts> accounts) : _accounts(std::move(accounts)) {}

    // Takes one horn for the text; the horns left, or nothing when refused.
    std::optional<int64_t> spend(int64_t user, const std::string& text);

private:
    std::shared_ptr<LocalAccounts> _accounts;
};

void installLocalHorn(LocalBackend& backend);

}  // namespace runtime::local
