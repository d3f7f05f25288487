#pragma once
// The hall's small shared routines: amounts with the units 万 and 亿, names
// shortened for display, form encoding, key=value texts, splitting, reward
// lists, JSON and XML files, and the widget helpers the screens share.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Value.h"

namespace pugi {
class xml_document;
}

namespace hall {

// One reward of the reward pop-up. `type` and `id` are set only for mail rewards.
struct RewardEntry {
    core::Value wealth;  // a whole number or a numeric text, as the caller gave it
    std::string img;
    std::string name;
    bool ignoreImg = false;
    std::optional<int64_t> type;
    std::optional<int64_t> id;
};
using RewardList = std::vector<RewardEntry>;

// An amount ready for display: the value text and its unit
// (-1 plain, 0 for 万, 1 for 亿).
struct WealthText {
    std::string value;
    int unit = -1;
    friend bool operator==(const WealthText&, const WealthText&) = default;
};

// The decimal digits of a whole number, least significant first.
struct DigitRecord {
    int count = 0;
    std::vector<int> digits;
    // 1-based, as callers count them.
    int digit(int i) const { return digits.at(static_cast<size_t>(i - 1)); }
};

using KeyValueTable = std::map<std::string, std::string>;

class GameClientLibUtil {
public:
    static constexpr int UNIT_PLAIN = -1;
    static constexpr int UNIT_WAN = 0;
    static constexpr int UNIT_YI = 1;

    // Whether the channels of an entry ("all", one name or a list of them)
    // admit the app's distribution channel.
    bool isVaileAppChannel(const core::Json& channels) const;
    static bool isVaileAppChannel(const core::Json& channels, std::string_view appChannel);

    WealthText wealthConvertion(int64_t amount) const;
    WealthText wealthConvertion2(int64_t amount) const;
    DigitRecord resolveNumber(double number) const;

    std::string encodeUrl(std::string_view text) const;
    std::string decodeUrl(std::string_view text) const;
    KeyValueTable parseKeyValueString(std::string_view text) const;

    // Nothing for no text; cut defaults to limit - 3.
    std::optional<std::string> getShortName(const std::optional<std::string>& text, int limit = 12,
                                            std::optional<int> cut = std::nullopt) const;
    std::vector<std::string> StringSplit(std::string_view text, std::string_view separator, bool keepEmpty = false,
                                         bool keepSeparator = false) const;

    void rewardConfig(RewardList& list, const core::Value& amount, std::string img, std::string name,
                      bool ignoreImg = false) const;
    void mailRewardConfig(RewardList& list, const core::Value& amount, std::string img, std::string name,
                          bool ignoreImg, int64_t type, int64_t id) const;

    // The decoded JSON of a file on the search paths; an empty object (and one
    // log line) when it is missing, empty or not JSON.
    static core::Json readJsonToTable(std::string_view path);
    // The parsed XML file; an empty document when it cannot be read or parsed.
    std::unique_ptr<pugi::xml_document> loadXml(std::string_view path) const;
};

// Bound by the hall start-up for the life of the process.
extern GameClientLibUtil* theGameClientLibUtil;

}  // namespace hall
