/*
 * Keeps each user's mail as a JSON array in the account and serves the routes that list, read,
 * collect and delete it. The constructor turns the settings into seed mails with relative times,
 * and seedFor gives them ids and real times when a user's mailbox is first needed. Changes run
 * through withMailbox, which hands the account and its mails to one callback inside one account
 * update, so that payment and mark go together. A callback returns false to refuse.
 */
#include "runtime/local/LocalMail.h"

#include <algorithm>
#include <ctime>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalMall.h"
#include "runtime/RewardKind.h"

namespace runtime::local {

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kPresentMailDays = 30;
constexpr int64_t kWealth = rewardCode(RewardKind::Wealth), kItem = rewardCode(RewardKind::Item),
                  kDiamond = rewardCode(RewardKind::Diamond);

core::Json refused(const char* message) { return LocalWebService::refused(message); }
core::Json done() { return {{"IsSuccess", true}, {"Message", ""}}; }

bool knownKind(int64_t kind) { return kind == kWealth || kind == kItem || kind == kDiamond; }

// A seed attachment in the client's form, or null when it is not in the format.
core::Json seedAttachment(const core::Json& a) {
    // "item" is looked at first, so an attachment with both keys becomes a single item and its
    // package is ignored. Ids and counts below 1 are refused.
    if (a.contains("item")) {
        const core::Json& item = a["item"];
        const auto id = core::jsonWhole(core::member(item, "id"), 1);
        const auto count = core::jsonWhole(core::member(item, "count"), 1);
        if (!id || !count) return nullptr;
        return {{"Type", 1}, {"Acquired", false}, {"Item", {{"Id", *id}, {"Count", *count}}}};
    }
    const core::Json& package = core::member(a, "package");
    if (!package.is_array() || package.empty()) return nullptr;
    core::Json items = core::Json::array();
    for (const core::Json& e : package) {
        const auto kind = core::jsonWhole(core::member(e, "kind"));
        const auto count = core::jsonWhole(core::member(e, "count"), 1);
        const int64_t itemId = core::jsonInt(core::member(e, "itemId"));
        // One bad entry rejects the whole attachment, and with it the seed mail: wealth 500 beside
        // an item without itemId gives null. For wealth and diamonds itemId has no use and may be
        // 0.
        if (!kind || !knownKind(*kind) || !count || (*kind == kItem && itemId <= 0)) return nullptr;
        items.push_back({{"GiveItemType", *kind},
                         {"GiveItemParam1", itemId},
                         {"GiveItemName", core::jsonText(core::member(e, "name"))},
                         {"GiveItemCount", *count}});
    }
    return {{"Type", 2}, {"Acquired", false}, {"Package", {{"Items", items}}}};
}

// Pays one reward into the account; false for a kind it cannot pay.
bool pay(LocalAccount& a, int64_t kind, int64_t id, int64_t count) {
    // Refused before any balance changes. Further down, items[id] starts at 0 for an item the
    // account does not hold yet.
    if (count <= 0) return false;
    if (kind == kWealth) a.wealth += count;
    else if (kind == kDiamond) a.diamond += count;
    else if (kind == kItem && id > 0) a.items[id] += count;
    else return false;
    return true;
}

// The one test shared by collect, collectAll and deleteAll: an attachment that is not yet acquired
// on a mail that has not expired. ExpireTime must lie after now; a mail expiring at this very
// second is too late.
bool collectable(const core::Json& mail, int64_t now) {
    const core::Json& attachment = core::member(mail, "Attachment");
    return attachment.is_object() && !core::jsonTruthy(core::member(attachment, "Acquired")) &&
           core::jsonInt(core::member(mail, "ExpireTime")) > now;
}

// Pays the mail's attachment and marks it collected and read; the rewards are
// added to the collect-all lists when given.
bool payAttachment(LocalAccount& a, core::Json& mail, core::Json* packages, core::Json* items) {
    core::Json& attachment = mail["Attachment"];
    if (core::jsonInt(core::member(attachment, "Type")) == 1) {
        const core::Json& item = attachment["Item"];
        const int64_t id = core::jsonInt(core::member(item, "Id")), count = core::jsonInt(core::member(item, "Count"));
        if (!pay(a, kItem, id, count)) return false;
        if (items) items->push_back({{"Id", id}, {"Count", count}});
    } else {
        for (const core::Json& e : core::member(core::member(attachment, "Package"), "Items")) {
            // An entry that cannot be paid ends the payment before the mail is marked, possibly
            // after earlier entries were added. Callers must therefore pass the false on to the
            // account update and not go on with the account.
            if (!pay(a, core::jsonInt(core::member(e, "GiveItemType")), core::jsonInt(core::member(e, "GiveItemParam1")),
                     core::jsonInt(core::member(e, "GiveItemCount"))))
                return false;
            if (packages) packages->push_back(e);
        }
    }
    // From here on collectable is false for this mail, which is what keeps a repeated request from
    // paying again.
    attachment["Acquired"] = true;
    mail["Readed"] = true;
    return true;
}

// Friend mail is listed, collected and deleted on its own (mail type 2), never with the rest.
bool isFriendMail(const core::Json& mail) {
    return core::jsonInt(core::member(mail, "MailType")) == LocalMailbox::kFriendMail;
}

// The pointer leads into the array itself, so it must not be used after a mail is added or
// removed. Null when no mail has the id.
core::Json* findMail(core::Json& mails, int64_t id) {
    for (core::Json& m : mails)
        if (core::jsonInt(core::member(m, "Id")) == id) return &m;
    return nullptr;
}

}  // namespace

LocalMailbox::LocalMailbox(std::shared_ptr<LocalAccounts> accounts, const core::Json& seed, Clock now)
    : _accounts(std::move(accounts)), _now(std::move(now)) {
    // The default clock counts whole seconds; the stored times use the same unit.
    if (!_now) _now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    const core::Json& mailbox = core::member(seed, "mailbox");
    if (!mailbox.is_array()) return;
    for (const core::Json& m : mailbox) {
        if (!m.is_object()) {
            GC_WARN("local plaza: a seed mail of the mailbox is not an object and is left out");
            continue;
        }
        // The sending time may not lie in the future, while the expiry has no lower bound, so -1
        // makes a mail that ran out an hour ago. Either one missing drops the mail.
        const auto sent = core::jsonWhole(core::member(m, "sentHoursAgo"), 0);
        const auto expires = core::jsonWhole(core::member(m, "expiresInHours"));
        const std::string title = core::jsonText(core::member(m, "title"));
        core::Json attachment = nullptr;
        if (m.contains("attachment")) attachment = seedAttachment(m["attachment"]);
        // A null attachment alone is not an error, as a mail may have none; it is one only when
        // the seed has the key and seedAttachment turned it down.
        if (!sent || !expires || title.empty() || (m.contains("attachment") && attachment.is_null())) {
            GC_WARN("local plaza: a seed mail of the mailbox is not in the format and is left out");
            continue;
        }
        // Times are kept as spans in seconds, 2 hours as 7200, because the moment they count from
        // differs for each user.
        core::Json mail = {{"Title", title},
                           {"Body", core::jsonText(core::member(m, "body"))},
                           {"SentAgo", *sent * kHour},
                           {"ExpiresIn", *expires * kHour},
                           {"Readed", core::jsonTruthy(core::member(m, "read"))}};
        if (!attachment.is_null()) mail["Attachment"] = attachment;
        if (core::jsonInt(core::member(m, "mailType")) == kFriendMail) mail["MailType"] = kFriendMail;
        _seed.push_back(std::move(mail));
    }
}

// Ids run from 1 in seed order. At now = 1,000,000 a mail sent 2 hours ago that expires in 24 gets
// CreateTime 992,800 and ExpireTime 1,086,400. The two spans are erased and do not reach the
// account.
core::Json LocalMailbox::seedFor(int64_t now) const {
    core::Json mails = core::Json::array();
    int64_t id = 1;
    for (const core::Json& s : _seed) {
        core::Json mail = s;
        mail.erase("SentAgo");
        mail.erase("ExpiresIn");
        mail["Id"] = id++;
        mail["CreateTime"] = now - core::jsonInt(s["SentAgo"]);
        mail["ExpireTime"] = now + core::jsonInt(s["ExpiresIn"]);
        mails.push_back(std::move(mail));
    }
    return mails;
}

bool LocalMailbox::withMailbox(int64_t user, const std::function<bool(LocalAccount&, core::Json&)>& change) {
    const int64_t now = _now();
    return _accounts->update(user, [&](LocalAccount& a) {
        core::Json& box = a.features[kFeature];
        // Only a mailbox without a "mails" array is seeded. An empty array counts as a mailbox, so
        // a user who deleted all mail does not get the seed back.
        if (!box.is_object() || !core::member(box, "mails").is_array()) box = {{"mails", seedFor(now)}};
        // The references are good only during the callback. Its result becomes that of the update,
        // so a change must return true to be kept.
        return change(a, box["mails"]);
    });
}

bool LocalMailbox::send(int64_t user, const std::string& title, const std::string& body) {
    const int64_t now = _now();
    const bool ok = withMailbox(user, [&](LocalAccount&, core::Json& mails) {
        int64_t id = 0;
        // One above the highest id in the box: 1, 2, 5 gives 6, and an empty box gives 1. The
        // array's size would not do, since deletions leave gaps.
        for (const auto& m : mails) id = std::max(id, core::jsonInt(core::member(m, "Id")));
        // Without "MailType" the mail is listed with the ordinary ones, and without "Attachment"
        // deleteAll removes it, read or not. It expires after 30 * 24 * 3600 = 2,592,000 seconds.
        mails.push_back({{"Id", id + 1}, {"Title", title}, {"Body", body}, {"Readed", false},
                         {"CreateTime", now}, {"ExpireTime", now + kPresentMailDays * 24 * kHour}});
        return true;
    });
    if (ok) GC_LOG("local plaza: user {} got mail \"{}\"", user, title);
    return ok;
}

core::Json LocalMailbox::list(int64_t user, int64_t mailType) {
    core::Json out = core::Json::array();
    const auto account = _accounts->find(user);
    if (!account) return refused("邮件读取失败");
    // A mailbox already kept is read as it is; only the first look writes (the seed).
    const core::Json& kept = core::member(core::member(account->features, kFeature), "mails");
    // The copy lets the sorting below move mails about without touching the account.
    if (kept.is_array()) {
        out = kept;
    } else if (!withMailbox(user, [&](LocalAccount&, core::Json& mails) {
                   out = mails;
                   return true;
               })) {
        return refused("邮件读取失败");
    }
    core::Json kind = core::Json::array();
    // Only type 2 selects friend mail; each other number gives the rest. Expired mails are listed
    // too.
    for (auto& m : out)
        if (isFriendMail(m) == (mailType == kFriendMail)) kind.push_back(std::move(m));
    // Newest first.
    std::stable_sort(kind.begin(), kind.end(), [](const core::Json& a, const core::Json& b) {
        // Mails of the same second keep their stored order, as the sort is stable.
        return core::jsonInt(core::member(a, "CreateTime")) > core::jsonInt(core::member(b, "CreateTime"));
    });
    return kind;
}

core::Json LocalMailbox::deleteAll(int64_t user) {
    const int64_t now = _now();
    const bool ok = withMailbox(user, [&](LocalAccount&, core::Json& mails) {
        core::Json kept = core::Json::array();
        // Friend mail stays whatever its state. Of the rest, unread mails without an attachment go
        // too, as do those whose attachment was collected or has expired.
        for (core::Json& m : mails)
            if (collectable(m, now) || isFriendMail(m)) kept.push_back(std::move(m));
        // The kept mails were moved out of the old array, so it has to be replaced as a whole.
        mails = std::move(kept);
        return true;
    });
    return ok ? done() : refused("删除邮件失败");
}

core::Json LocalMailbox::markRead(int64_t user, int64_t mailId) {
    bool found = false;
    withMailbox(user, [&](LocalAccount&, core::Json& mails) {
        core::Json* mail = findMail(mails, mailId);
        if (!mail) return false;
        found = true;
        (*mail)["Readed"] = true;
        return true;
    });
    if (!found) return refused("邮件不存在");
    GC_LOG("local plaza: user {} read mail {}", user, mailId);
    return done();
}

core::Json LocalMailbox::collect(int64_t user, int64_t mailId) {
    const int64_t now = _now();
    // Names the reason when a test below refuses. Still null after a failure, it means that the
    // payment or the update itself did not succeed, and the general message is used.
    const char* why = nullptr;
    const bool ok = withMailbox(user, [&](LocalAccount& a, core::Json& mails) {
        core::Json* mail = findMail(mails, mailId);
        // The order matters: Attachment may be indexed only once it is known to be an object, and
        // when collectable fails last, expiry is the only cause left.
        if (!mail) why = "邮件不存在";
        else if (!core::member(*mail, "Attachment").is_object()) why = "该邮件没有附件";
        else if (core::jsonTruthy(core::member((*mail)["Attachment"], "Acquired"))) why = "附件已领取";
        else if (!collectable(*mail, now)) why = "邮件已过期";
        if (why) return false;
        return payAttachment(a, *mail, nullptr, nullptr);
    });
    if (ok) {
        GC_LOG("local plaza: user {} collected the attachment of mail {}", user, mailId);
        return done();
    }
    return refused(why ? why : "领取附件失败");
}

core::Json LocalMailbox::collectAll(int64_t user) {
    const int64_t now = _now();
    core::Json packages = core::Json::array(), items = core::Json::array();
    const bool ok = withMailbox(user, [&](LocalAccount& a, core::Json& mails) {
        // One mail that cannot be paid refuses the whole request, and the lists filled so far are
        // not sent. With nothing to collect the request succeeds with two empty lists.
        for (core::Json& m : mails)
            if (!isFriendMail(m) && collectable(m, now) && !payAttachment(a, m, &packages, &items)) return false;
        return true;
    });
    if (!ok) return refused("领取附件失败");
    // Counts rewards, not mails: a package of two entries and one single item make 3.
    GC_LOG("local plaza: user {} collected {} attachment rewards", user, packages.size() + items.size());
    return {{"IsSuccess", true},
            {"Message", ""},
            {"Attachment", {{"PackageItemsGroup", packages}, {"ItemsGroup", items}}}};
}

void installLocalMail(LocalBackend& backend) {
    // The routes and the mall share this one mailbox. The mall is looked up once, during
    // installation, so it must be in the backend before this runs for presents to be announced by
    // mail.
    auto mailbox = std::make_shared<LocalMailbox>(backend.accounts, backend.features(LocalMailbox::kFeature));
    using W = LocalWebService;
    W& web = backend.web;
    web.serve(W::Get, "/v2/mails", W::SignedIn, [mailbox](const W::Call& c) { return mailbox->list(c.user, c.number("MailType")); });
    // A present's receiver hears of it by mail.
    if (backend.mall)
        backend.mall->setPresentMail([mailbox](int64_t receiver, const std::string& title, const std::string& text) {
            mailbox->send(receiver, title, text);
        });
    web.serve(W::Delete, "/v2/mails", W::SignedIn, [mailbox](const W::Call& c) { return mailbox->deleteAll(c.user); });
    // At most 18 digits always fit an int64_t. The fallback 0 meets no mail made here, as ids
    // start at 1.
    web.serve(W::Post, R"(/v2/MailReaded/(\d{1,18}))", W::SignedIn, [mailbox](const W::Call& c) {
        return mailbox->markRead(c.user, core::parseWhole(c.captures.at(0)).value_or(0));
    });
    web.serve(W::Post, R"(/v2/MailAttachment/(\d{1,18}))", W::SignedIn, [mailbox](const W::Call& c) {
        return mailbox->collect(c.user, core::parseWhole(c.captures.at(0)).value_or(0));
    });
    web.serve(W::Post, "/v2/MailAttachments", W::SignedIn,
              [mailbox](const W::Call& c) { return mailbox->collectAll(c.user); });
}

}  // namespace runtime::local
