#pragma once
// The rule panel of a private-room game: a plain layer in which the player
// picks the rules of the box to be created, and which turns the choices into
// the creation settings the box dialog hands to the runtime. Panels are found
// by game id in a registry that the rules library fills at start-up; a game
// without one has no panel. The list of box games sits beside them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/CheckBox.h"

namespace hall {

// What a panel gives for a creation.
struct CreateBoxInfo {
    int64_t boxRound = 0;
    int64_t baseScore = 0;
    int64_t duration = 0;
    int64_t payRule = 0;  // 0 the owner pays (Pay_Owner), 1 every player alike (Pay_AA)
    std::string options;  // key=number pairs joined by ","
    std::optional<int64_t> reqChairCount;
    std::optional<bool> reqCanStart;
};

// The games offered for private rooms: vaildGame in this order (the first is
// selected when the create page opens), invaildGame shown disabled after them.
namespace GameBoxGameList {
inline const std::vector<int64_t> vaildGame{296, 344, 225};
inline const std::vector<int64_t> invaildGame{};
}  // namespace GameBoxGameList

class GameBoxRuleLayer : public engine::Layer {
public:
    // A panel's registry name is this prefix followed by the game id.
    static constexpr const char* kModulePrefix = "rules/uibehave_3/GameBoxRuleLayer";
    using Registry = core::FactoryRegistry<core::RefPtr<GameBoxRuleLayer>>;
    static Registry& registry();
    static std::string moduleName(int64_t gameId) { return kModulePrefix + std::to_string(gameId); }
    // The panel of the game, or nothing when the game has none.
    static core::RefPtr<GameBoxRuleLayer> createFor(int64_t gameId);

    // The creation settings of the current choices (some panels store them then).
    virtual CreateBoxInfo getCreateBoxInfo() = 0;

protected:
    // The panel's layout (when its file exists) added to the panel; its
    // setting_bg, where the panel's boxes are, or nothing.
    engine::Node* loadRuleLayout(std::string_view path);
};

// The stored and sent options text: pieces split at ",", each a key, "=" and a
// whole number. A piece without "=" after at least one character, or whose
// value is not a number, is skipped.
std::vector<std::pair<std::string, int64_t>> parseBoxOptions(std::string_view text);
std::string joinBoxOptions(const std::vector<std::pair<std::string, int64_t>>& pairs);

// Boxes of which exactly one is ticked: a tap on an unticked box ticks it,
// clears the others and reports its value; a tap on the ticked box keeps it
// ticked and reports nothing.
class CheckBoxGroup {
public:
    using OnChoose = std::function<void(int64_t value)>;
    void add(engine::ui::CheckBox* box, int64_t value);
    void onChoose(OnChoose fn) { _onChoose = std::move(fn); }
    // Ticks the box of value (and clears the others), as a tap does; a value
    // of no box ticks none. Reports it like a tap.
    void choose(int64_t value);

private:
    void chosen(engine::ui::CheckBox* box);
    std::vector<std::pair<engine::ui::CheckBox*, int64_t>> _boxes;
    OnChoose _onChoose;
};

}  // namespace hall
