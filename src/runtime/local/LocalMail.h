#pragma once
// The local mailbox: each user's mail, kept in the account file under the
// feature "mail" and started from the deployment's seed mailbox the first time
// the user's mail is read. Reading marks a mail read; collecting pays its
// attachment (wealth, items, diamonds) into the account in the same write
// that marks it collected, so a reply lost on the way pays nothing twice.
// The fishing lobby's mail reads the same mailbox.
//
// Seed ("localPlaza" -> "features" -> "mail"): {"mailbox": [mail...]}, a mail
// {"title", "body", "sentHoursAgo", "expiresInHours" (negative: already
// expired), "read", "attachment"}; an attachment {"item": {"id", "count"}} or
// {"package": [{"kind" (0 wealth, 2 item, 11 diamond), "itemId", "name", "count"}]}.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalMailbox {
public:
    static constexpr const char* kFeature = "mail";
    using Clock = std::function<int64_t()>;

    // A seed entry that is not in the format is left out (one log line each).
    LocalMailbox(std::shared_ptr<LocalAccounts> accounts, const core::Json& seed, Clock now = {});

    // The list reply: the user's mail as a JSON array, newest first. Friend
    // mail (a seed with "mailType": 2) is listed only when mail type 2 is asked
    // for, and then alone.
    static constexpr int64_t kFriendMail = 2;
    core::Json list(int64_t user, int64_t mailType = 0);
    // Deletes every mail but those whose attachment is still to collect.
    core::Json deleteAll(int64_t user);
    core::Json markRead(int64_t user, int64_t mailId);
    // One mail's attachment; refused for a mail that is gone, expired or collected.
    core::Json collect(int64_t user, int64_t mailId);
    // Every attachment still to collect, as the reply's PackageItemsGroup
    // (package entries) and ItemsGroup (single items).
    core::Json collectAll(int64_t user);

    // The seed in the stored form, with times relative to now.
    core::Json seedFor(int64_t now) const;

private:
    // Runs change on the user's mailbox (seeded when the user has none) and
    // the account together; false when refused or not written.
    bool withMailbox(int64_t user, const std::function<bool(LocalAccount&, core::Json& mails)>& change);

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _seed = core::Json::array();
    Clock _now;
};

void installLocalMail(LocalBackend& backend);

}  // namespace runtime::local
