/*
 * Turns mail replies and notice XML into values ready to show. listMails and listLobbyMails differ
 * in which replies they accept and how short the body gets; both then go through rowsOf, which
 * filters by expiry and asks timeLeft and hasUncollectedAttachment about each mail it keeps.
 * Rewards and attachment cells get their icons through iconOf, so a caller's lookup can replace
 * the hall's. Nothing is cached between calls, and the current time is passed in.
 */
#include "hall/uibehave_3/core/MailList.h"

#include <pugixml.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/RewardKind.h"

namespace hall::mail {

namespace {

// Keeps an absent element (nullopt) apart from an empty one (""). Notice::title depends on it: an
// empty ItemName still wins over Name.
std::optional<std::string> childText(const pugi::xml_node& node, const char* name) {
    pugi::xml_node child = node.child(name);
    if (!child) return std::nullopt;
    return std::string(child.text().get());
}

RewardIcon iconOf(const RewardIconLookup& icons, int64_t kind, int64_t id,
                  const std::optional<std::string>& name = std::nullopt) {
    if (icons) return icons(kind, id, name);
    return theGameClientLibUtil->getRewardIconPathAndName(kind, id, name);
}

std::string shortName(const core::Json& mail, const char* key, int limit, int cut) {
    return theGameClientLibUtil->getShortName(core::jsonText(core::member(mail, key)), limit, cut).value_or("");
}

}  // namespace

std::vector<Notice> readNotices(const pugi::xml_document& doc) {
    std::vector<Notice> notices;
    for (const pugi::xml_node& activity : doc.child("ActivityList").children()) {
        // children() can yield nodes that are no elements, which would become blank notices. The
        // element's name is not checked.
        if (activity.type() != pugi::node_element) continue;
        Notice n;
        // A missing Id or one that is no whole number becomes 0, so an id of 0 need not be unique.
        n.id = core::parseWhole(childText(activity, "Id").value_or("")).value_or(0);
        n.name = childText(activity, "Name").value_or("");
        n.itemName = childText(activity, "ItemName");
        n.info = childText(activity, "Info").value_or("");
        n.timeText = childText(activity, "TimeText").value_or("");
        n.url = childText(activity, "Url");
        notices.push_back(std::move(n));
    }
    return notices;
}

TimeLeft timeLeft(int64_t secondsLeft) {
    // Exactly 86400 seconds still counts as hours: (86400 + 3599) / 3600 = 24. One second more
    // gives (86401 + 86399) / 86400 = 2 days.
    if (secondsLeft > kDaySeconds) {
        return {core::replaceAll(std::string(ClientString::STRING_MAIL_DEL_TIME1), "$d$",
                           std::to_string((secondsLeft + kDaySeconds - 1) / kDaySeconds)),
                false};
    }
    return {core::replaceAll(std::string(ClientString::STRING_MAIL_DEL_TIME2), "$h$", std::to_string((secondsLeft + 3599) / 3600)),
            true};
}

bool hasUncollectedAttachment(const core::Json& mail) {
    const core::Json& attachment = core::member(mail, "Attachment");
    return attachment.is_object() && !core::jsonTruthy(core::member(attachment, "Acquired"));
}

namespace {

// The rows of the mail array; cut: the body's limit and cut.
std::vector<MailRow> rowsOf(const core::Json& mails, int64_t now, int bodyLimit, int bodyCut) {
    std::vector<MailRow> rows;
    if (!mails.is_array()) return rows;
    for (const core::Json& mail : mails) {
        if (!mail.is_object()) continue;
        const std::optional<int64_t> expire = core::jsonWhole(core::member(mail, "ExpireTime"));
        // Mail expiring exactly now is dropped too, so the difference given to timeLeft is at
        // least 1 second and shows as 1 hour or more.
        if (!expire || *expire <= now) continue;
        MailRow row;
        row.mail = mail;
        row.title = shortName(mail, "Title", 22, 20);
        row.time = core::Clock::localText(core::jsonInt(core::member(mail, "CreateTime")), "%m/%d  %H:%M");
        row.content = shortName(mail, "Body", bodyLimit, bodyCut);
        row.left = timeLeft(*expire - now);
        const bool read = core::jsonTruthy(core::member(mail, "Readed"));
        // readLook and unread are not opposites: a read mail with an uncollected attachment has
        // both false, so it keeps the unread look without counting as unread.
        row.readLook = read && !hasUncollectedAttachment(mail);
        row.unread = !read;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::optional<std::vector<MailRow>> listMails(const core::Json& reply, int64_t now) {
    // An empty array gives nullopt as well, so callers see no difference between an empty mailbox
    // and a failed reply.
    if (!reply.is_array() || reply.empty()) return std::nullopt;
    return rowsOf(reply, now, 42, 40);
}

std::optional<std::vector<MailRow>> listLobbyMails(const core::Json& reply, int64_t now) {
    const core::Json& success = core::member(reply, "IsSuccess");
    // Only a boolean false rejects the reply. An object whose IsSuccess is true gets past this
    // line, and rowsOf makes an empty list of it because it is no array.
    if (reply.is_null() || (success.is_boolean() && !success.get<bool>())) return std::nullopt;
    return rowsOf(reply, now, 36, 33);
}

// Expired mail has already been left out of the rows, so it doesn't count here even if it was
// never read.
int64_t unreadCount(const std::vector<MailRow>& rows) {
    int64_t n = 0;
    for (const MailRow& r : rows) n += r.unread ? 1 : 0;
    return n;
}

int64_t lowerMailCount(int64_t mailCount, int64_t stored, int64_t unread) {
    // From 5, with 4 stored and 1 unread, the number falls by 3 to 2; from 2 it would reach -1 and
    // is held at 0.
    if (unread >= stored || mailCount <= 0) return mailCount;
    return std::max<int64_t>(0, mailCount - (stored - unread));
}

// Both groups feed the same list, packages first, so mailRewardConfig can merge a reward across
// them.
RewardList collectAllRewards(const core::Json& attachment, const RewardIconLookup& icons) {
    RewardList list;
    const core::Json& packages = core::member(attachment, "PackageItemsGroup");
    if (packages.is_array())
        for (const core::Json& e : packages) {
            const int64_t kind = core::jsonInt(core::member(e, "GiveItemType"));
            const int64_t id = core::jsonInt(core::member(e, "GiveItemParam1"));
            RewardIcon icon = iconOf(icons, kind, id, core::jsonText(core::member(e, "GiveItemName")));
            theGameClientLibUtil->mailRewardConfig(list, core::jsonInt(core::member(e, "GiveItemCount")), icon.icon,
                                                   icon.name, false, kind, id);
        }
    const core::Json& items = core::member(attachment, "ItemsGroup");
    if (items.is_array())
        for (const core::Json& e : items) {
            const int64_t id = core::jsonInt(core::member(e, "Id"));
            // These entries are read for Id and Count only, so the kind is fixed at 2 and the
            // lookup gets no name, unlike the package entries above.
            RewardIcon icon = iconOf(icons, 2, id);
            theGameClientLibUtil->mailRewardConfig(list, core::jsonInt(core::member(e, "Count")), icon.icon, icon.name,
                                                   false, 2, id);
        }
    return list;
}

std::vector<AttachmentCell> attachmentCells(const core::Json& attachment, const RewardIconLookup& icons) {
    std::vector<AttachmentCell> cells;
    if (!attachment.is_object()) return cells;
    const int64_t type = core::jsonInt(core::member(attachment, "Type"));
    if (type == 1) {
        const core::Json& item = core::member(attachment, "Item");
        AttachmentCell c;
        c.kind = 2;
        c.itemId = core::jsonInt(core::member(item, "Id"));
        c.amount = core::jsonInt(core::member(item, "Count"));
        c.icon = iconOf(icons, 2, c.itemId);
        c.opensInfo = true;
        cells.push_back(std::move(c));
    } else if (type == 2) {
        const core::Json& items = core::member(core::member(attachment, "Package"), "Items");
        // Without an Items array the mail has no cells, the same result as an unknown type.
        if (!items.is_array()) return cells;
        for (const core::Json& e : items) {
            AttachmentCell c;
            c.kind = core::jsonInt(core::member(e, "GiveItemType"));
            c.itemId = core::jsonInt(core::member(e, "GiveItemParam1"));
            c.amount = core::jsonInt(core::member(e, "GiveItemCount"));
            c.icon = iconOf(icons, c.kind, c.itemId, core::jsonText(core::member(e, "GiveItemName")));
            // A package can mix kinds, so each cell decides this for itself; the single item of
            // type 1 sets it outright.
            c.opensInfo = runtime::isRewardKind(c.kind, runtime::RewardKind::Item);
            cells.push_back(std::move(c));
        }
    }
    return cells;
}

std::string fillNoticeLink(const std::string& url) {
    if (engine::ui::WebView::isAllowedUrl(url)) return runtime::theAppDelegateBase->replaceUrl(url);
    // The placeholder has to be emptied before replaceUrl runs, since afterwards the key could
    // already stand in the address. Other placeholders still go through replaceUrl.
    return runtime::theAppDelegateBase->replaceUrl(core::replaceAll(url, "$SessionKey$", ""));
}

}  // namespace hall::mail
