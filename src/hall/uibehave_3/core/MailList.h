#pragma once
// What the message dialog and the mail detail show, as plain functions: the
// notices of the shipped notice file, the mail rows of a list reply (expired
// mail left out, the time left as days or red hours), the unread count and
// how far the message button's number falls, the rewards of a collect-all
// reply and of one mail's attachment, and the notice link's placeholders.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "hall/common/GameClientLibUtil.h"

namespace pugi {
class xml_document;
}

namespace hall::mail {

// One notice of the notice file.
struct Notice {
    int64_t id = 0;
    std::string name;
    std::optional<std::string> itemName;
    std::string info;
    std::string timeText;
    std::optional<std::string> url;
    // The list entry's title: ItemName, else Name.
    const std::string& title() const { return itemName ? *itemName : name; }
};

// The Activity children of ActivityList, in file order; none for an empty document.
std::vector<Notice> readNotices(const pugi::xml_document& doc);

struct TimeLeft {
    std::string text;
    bool red = false;
    friend bool operator==(const TimeLeft&, const TimeLeft&) = default;
};
inline constexpr int64_t kDaySeconds = 86400;
// More than a day: whole days rounded up; else hours rounded up, in red.
TimeLeft timeLeft(int64_t secondsLeft);

// Whether the mail has an attachment that is not collected yet.
bool hasUncollectedAttachment(const core::Json& mail);

// One listed mail.
struct MailRow {
    core::Json mail;
    std::string title;    // cut at 22 units to 20
    std::string time;     // "%m/%d  %H:%M", local
    std::string content;  // cut at 42 units to 40 (the lobby: 36 to 33)
    TimeLeft left;
    bool readLook = false;  // read and nothing left to collect
    bool unread = false;    // counts towards the unread number
};

// The rows of a list reply: a non-empty array counts, else nothing (nullopt:
// a failed or an error reply). Mail whose ExpireTime is absent or not after
// now is left out.
std::optional<std::vector<MailRow>> listMails(const core::Json& reply, int64_t now);
// The fishing lobby's reading of the same reply: anything but a missing reply
// or an IsSuccess of false is a list (an empty one too), the body cut at 36
// units to 33.
std::optional<std::vector<MailRow>> listLobbyMails(const core::Json& reply, int64_t now);
int64_t unreadCount(const std::vector<MailRow>& rows);

// The message button's number after a load that found `unread` mails where
// `stored` were found before: it falls by the difference while it is above
// 0, never below 0, and never rises.
int64_t lowerMailCount(int64_t mailCount, int64_t stored, int64_t unread);

// Where a reward's icon and name come from: (kind, item id, the reply's name).
// The default is the hall's (getRewardIconPathAndName of theGameClientLibUtil).
using RewardIconLookup =
    std::function<RewardIcon(int64_t kind, int64_t itemId, const std::optional<std::string>& name)>;

// The reward entries of a collect-all reply's Attachment, kinds merged; a
// missing list counts as empty.
RewardList collectAllRewards(const core::Json& attachment, const RewardIconLookup& icons = {});

// One cell of a mail's attachment.
struct AttachmentCell {
    int64_t kind = 0;
    int64_t itemId = 0;
    int64_t amount = 0;
    RewardIcon icon;
    bool opensInfo = false;  // only items have an info panel
};
// The cells of Attachment: type 1 one item, type 2 one per package entry,
// anything else none.
std::vector<AttachmentCell> attachmentCells(const core::Json& attachment, const RewardIconLookup& icons = {});

// The notice link with its placeholders filled: the session key only for
// an https address on the web views' allowed hosts (elsewhere it is left
// empty, so a link named by data never carries the key to another site).
std::string fillNoticeLink(const std::string& url);

}  // namespace hall::mail
