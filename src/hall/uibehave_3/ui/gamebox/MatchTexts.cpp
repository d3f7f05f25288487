/*
 * Turns room values into what the match screens show. The functions keep no state: callers pass in
 * what is needed, including today's date and the test for a file, while the local time comes from
 * core::Clock. signImage and signImagePath work as a pair, the first choosing a state and the
 * second its picture. An empty optional from dateText means the old text should stay, whereas an
 * empty string from conditionText is a text to show.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/gamebox/MatchTexts.h"

#include <algorithm>
#include <regex>
#include <tuple>

#include <fmt/format.h>

#include "core/Clock.h"
#include "core/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"

namespace hall::match {

namespace C = HallConstants;
namespace S = ClientString;

// The tuples compare from left to right, so a later field counts only when those before it are
// equal. With equal sort values and both rooms in the sign-up stage, starts 0 and 500 give (1, 0)
// and (0, 500) after the stage, so the room starting at 500 comes first.
bool rowBefore(const SortKey& a, const SortKey& b) {
    auto rank = [](const SortKey& k) {
        const bool signing = k.stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN;
        const bool timed = k.startTime > 0;
        // A start of 0 or less is flattened to 0, so that starts 0 and -5 rank alike and the room
        // id decides.
        return std::make_tuple(k.sort, signing ? 0 : 1, timed ? 0 : 1, timed ? k.startTime : 0, k.roomId);
    };
    return rank(a) < rank(b);
}

// For wealth and diamond feeValue is the amount; for an item it is the item's id and feeCount the
// amount. Three of an item named X read as 3, the unit word, then X. Value 0 in these types, or an
// unknown type, falls through to the free text.
std::string feeText(int64_t feeType, int64_t feeValue, int64_t feeCount, const std::optional<std::string>& itemName) {
    switch (feeType) {
        case C::MATCH_FEE_TYPE_WEALTH:
            if (feeValue != 0) return std::to_string(feeValue) + std::string(S::STRING_SCORE_TYPE_WEALTH);
            break;
        case C::MATCH_FEE_TYPE_ITEM:
            if (feeValue != 0) return std::to_string(feeCount) + std::string(S::STRING_CHN_GE) + itemName.value_or("");
            break;
        case C::MATCH_FEE_TYPE_UNACCEPT: return std::string(S::STRING_MATCH_FEE_TYPE_UNACCEPT);
        case C::MATCH_FEE_TYPE_CONTINUE: return std::string(S::STRING_MATCH_FEE_TYPE_CONTINUE);
        case C::MATCH_FEE_TYPE_DIAMOND:
            if (feeValue != 0) return std::to_string(feeValue) + std::string(S::STRING_SCORE_TYPE_DIAMOND);
            break;
        default: break;
    }
    return std::string(S::STRING_MATCH_FREE);
}

std::optional<std::string> dateText(std::optional<int64_t> start, std::optional<int64_t> end, int64_t stage,
                                    int64_t mode, const std::string& today) {
    // A set start decides alone; stage, mode and end are then not looked at.
    if (start) {
        std::string day = core::Clock::localText(*start, "%m月%d日");
        return day == today ? std::string("今天") : day;
    }
    // With neither start nor end, a room in its sign-up stage or a running loop match counts as
    // open all day. If an end is set, the stage text is used instead.
    if (!end && (stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN ||
                 (stage == C::MATCH_STATUS_STAGE_MATCHING && mode == C::MATCH_MODE_LOOP)))
        return std::string("全天");
    switch (stage) {
        case C::MATCH_STATUS_STAGE_NOTOPEN: return std::string(S::STRING_MATCH_NOT_OPEN);
        case C::MATCH_STATUS_STAGE_PREPARE: return std::string(S::STRING_MATCH_PREPARE);
        case C::MATCH_STATUS_STAGE_ACCEPTSIGN: return std::string(S::STRING_MATCH_ACCEPT_SIGN);
        case C::MATCH_STATUS_STAGE_MATCHING: return std::string(S::STRING_MATCH_MATCHING);
        case C::MATCH_STATUS_PAUSED: return std::string(S::STRING_MATCH_PAUSED);
        case C::MATCH_STATUS_STAGE_ENDING: return std::string(S::STRING_MATCH_ENDING);
        default: return std::nullopt;
    }
}

// A match waiting for players shows how many it requires: signValue 8 puts "8" in place of the
// marker. The other modes show the start's hour and minute, or an empty string without a start.
std::string conditionText(int64_t signMode, int64_t signValue, std::optional<int64_t> start) {
    if (signMode == C::MATCH_SIGN_MODE_MATCHERS)
        return core::replaceAll(std::string(S::STRING_MATCHERS_MATCH_INFO), "$requireCount$", std::to_string(signValue));
    if (start) return core::Clock::localText(*start, "%H:%M");
    return {};
}

// A running loop match is treated like the sign-up stage, so signedUp decides its picture. In any
// other mode a running match gives Running whether or not the user signed up, and the remaining
// stages give Sign.
SignImage signImage(int64_t stage, int64_t mode, bool signedUp) {
    if (stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN || (stage == C::MATCH_STATUS_STAGE_MATCHING && mode == C::MATCH_MODE_LOOP))
        return signedUp ? SignImage::Signed : SignImage::Sign;
    if (stage == C::MATCH_STATUS_STAGE_MATCHING) return SignImage::Running;
    return SignImage::Sign;
}

const char* signImagePath(SignImage image) {
    switch (image) {
        case SignImage::Signed: return "images/Match3/signed_btn.png";
        case SignImage::Running: return "images/Match3/matched_btn.png";
        default: return "images/Match3/sign_btn.png";
    }
}

// The first word of a line is the rank and the rest are rewards. "1 500<wealth> cup" gives rank
// "1", the text "500" with the wealth picture, and "cup" without one. Blank lines are dropped, and
// a rank alone gives a row without rewards.
std::vector<RewardRow> parseRewardDetail(const std::string& detail, const std::function<bool(const std::string&)>& fileExists) {
    static const std::regex kTag("<([A-Za-z]*[0-9]*)>");
    auto split = [](const std::string& text, char sep) {
        std::vector<std::string> parts;
        size_t from = 0;
        while (from <= text.size()) {
            size_t at = text.find(sep, from);
            if (at == std::string::npos) at = text.size();
            // Empty pieces are skipped, so doubled separators do not shift the words.
            if (at > from) parts.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        return parts;
    };
    std::vector<RewardRow> rows;
    for (const auto& line : split(detail, '\n')) {
        auto words = split(line, ' ');
        if (words.empty()) continue;
        RewardRow row{words[0], {}};
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            std::smatch m;
            if (!std::regex_search(word, m, kTag)) {
                row.rewards.push_back({word, ""});
                continue;
            }
            const std::string tag = m[1].str();
            // Only the first tag in a word picks the icon; its text is cut out wherever it occurs
            // in the word.
            Reward r{core::replaceAll(word, m[0].str(), ""), ""};
            if (tag == "wealth") r.icon = "images/Misc3/wealth_img.png";
            else if (tag == "ticket") r.icon = "images/Misc3/ticket_img.png";
            else if (tag == "diamond") r.icon = "images/Misc3/diamond_img.png";
            else if (!tag.empty()) {
                const std::string file = "images/addin/package/" + tag + ".png";
                // Without a picture for the tag, the general reward word is appended so the line
                // still says something.
                if (fileExists(file)) r.icon = file;
                else r.text += std::string(S::STRING_SCORE_TYPE_REWARD);
            }
            row.rewards.push_back(std::move(r));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string timerText(int64_t remain) {
    if (remain < 0) return "00.00";
    if (remain < 60) return fmt::format("00.{:02d}", remain);
    // 75 gives "01.15"; 6000 gives "100.00", as the width is only a minimum.
    return fmt::format("{:02d}.{:02d}", remain / 60, remain % 60);
}

engine::Vec2 snapToEdge(const engine::Vec2& p, const engine::Size& screen, const engine::Size& bubble) {
    const double W = screen.width, H = screen.height;
    // The greater share marks the axis on which the point lies relatively closest to an edge. On a
    // 1000 by 500 screen with a 100 by 100 bubble, point (900, 200) gives 0.9 against 0.6, so x
    // snaps to 1000 - 100 = 900 and y stays 200. Equal shares snap y, and a point midway goes to
    // 0.
    if (std::max(p.x, W - p.x) / W > std::max(p.y, H - p.y) / H)
        return {W - p.x < p.x ? W - bubble.width : 0, p.y};
    return {p.x, H - p.y < p.y ? H - bubble.height : 0};
}

}  // namespace hall::match
