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
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Grid.h"
#include "hall/common/RewardLook.h"

namespace pugi {
class xml_document;
}

namespace engine {
class Node;
namespace ui {
class LayoutComponent;
}  // namespace ui
}  // namespace engine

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

    // The node of that name under root (root included), depth first, first hit;
    // nothing when absent (the layout loader's optional lookup).
    engine::Node* seekChildByName(engine::Node* root, std::string_view name) const;

    // The hall's even grids (for engine::ui::alignGrid) of template-sized
    // cells, perLine a line; cells too large for the view overlap and the view
    // keeps its direction. Rows: a row's first cell a third of a share in, rows
    // spacing apart (an eleventh of the template's height by default) with half
    // of it above the first, the container's height grown by heightFactor.
    engine::ui::Grid averageRows(const engine::Node* itemTemplate, int perLine,
                                 std::optional<double> spacing = std::nullopt, double heightFactor = 1.05) const;
    // Columns: the first at the left edge, spacing apart (an eleventh of the
    // template's width by default), a column's first cell 0.7 of a share up.
    engine::ui::Grid averageColumns(const engine::Node* itemTemplate, int perLine,
                                    std::optional<double> spacing = std::nullopt) const;
    void setAllChildCascadeColorAndCascadeOpacityEnabled(engine::Node* node) const;
    // Edges, margins, percent positions and sizes with their switches, and the
    // stretch switches, from source to target; nothing when either is missing.
    void copyLayoutComponent(engine::ui::LayoutComponent* target, const engine::ui::LayoutComponent* source) const;

    // Shows or removes the one shared waiting layer, a runtime waiting-layer
    // node under the given parent.
    void showWaitingLayer(engine::Node* parent, bool show);
    // The shared waiting layer while it is up (attached to a parent), else null.
    engine::Node* waitingLayer() const;

    std::string getMonthCardTitleImage(std::string_view cardName) const;
    std::string getMonthCardContentImage(std::string_view cardName) const;
    // The reward table's look with the hall's items (RewardLook).
    RewardIcon getRewardIconPathAndName(int64_t kind, int64_t id,
                                        const std::optional<std::string>& name = std::nullopt) const;
    // As getRewardIconPathAndName, except that a kind the table does not know
    // keeps the row's own picture and name (the default picture and the
    // hall's word for a reward when they are empty).
    RewardIcon rewardOrOwnLook(int64_t kind, int64_t id, const std::string& ownIcon,
                               const std::string& ownName) const;
    // A gift row of the guest upgrade (`ItemType`, `itemId`, `iconPath`,
    // `ItemName`) by rewardOrOwnLook.
    RewardIcon upgradeGiftIcon(const core::Json& gift) const;

    // Leaves the running game for another room: the room of that id when the
    // plaza knows it, else a quick start of the current room's game when it
    // can start now (true), else that game's download progress (false).
    // False, changing nothing, without a room session, game room or game.
    bool ExchangeGameRoom(std::optional<int64_t> roomId = std::nullopt) const;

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

private:
    // Held weakly: a layer whose parent closed while it showed is gone, and the
    // next show makes a new one.
    core::WeakRef<engine::Node> _waitingLayer;
};

// Bound by the hall start-up for the life of the process.
extern GameClientLibUtil* theGameClientLibUtil;

}  // namespace hall
