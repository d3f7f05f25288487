#pragma once
// The local deployment's activity answers: the three-prize exchange. Each
// exchange costs wealth and gives an item, once per user; what a user has
// exchanged is kept in the account file.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalExchange {
public:
    struct Row {
        int64_t type = 0;
        int64_t wealthCost = 0;
        int64_t itemId = 0;
        int64_t count = 1;
    };

    // Rows from the feature's "exchanges"; a malformed row is logged and left out.
    LocalExchange(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    // IsSuccess and one {Type, Check} per exchange: whether the user may make it now.
    core::Json check(int64_t userId) const;
    // Makes one exchange: IsSuccess with a Message.
    core::Json exchange(int64_t userId, int64_t type);

private:
    const Row* row(int64_t type) const;
    static bool done(const LocalAccount& a, int64_t type);

    std::shared_ptr<LocalAccounts> _accounts;
    std::vector<Row> _rows;
};

}  // namespace runtime::local
