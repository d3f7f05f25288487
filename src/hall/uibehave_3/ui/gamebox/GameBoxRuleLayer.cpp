/*
 * Holds what the rule panels share: finding a panel by game id, loading its layout, turning
 * options text into pairs and back, and keeping a group of check boxes to a single choice. In a
 * group, a tap and a call of choose both end in chosen, which clears the other boxes before it
 * reports the value.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"

#include <charconv>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

namespace hall {

GameBoxRuleLayer::Registry& GameBoxRuleLayer::registry() {
    // Built on the first call, so code that registers panels during static initialisation finds it
    // ready.
    static Registry registry;
    return registry;
}

core::RefPtr<GameBoxRuleLayer> GameBoxRuleLayer::createFor(int64_t gameId) {
    return registry().create(moduleName(gameId));
}

engine::Node* GameBoxRuleLayer::loadRuleLayout(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    if (!engine::theFileUtils().isFileExist(file)) {
        GC_LOG("GameBoxRuleLayer: no layout {}", path);
        return nullptr;
    }
    auto root = engine::layout::LayoutLoader::addLayout(this, path, engine::Director::getInstance()->getVisibleSize());
    if (!root) return nullptr;
    // The tree belongs to the panel by now; the caller gets a plain pointer into it and must not
    // keep it longer than the panel.
    return engine::layout::seekWidget<engine::Node>(root.get(), "setting_bg");
}

// Order and repeated keys are kept. For example, "a=1,b=x,=3,c=4" gives (a,1) and (c,4).
std::vector<std::pair<std::string, int64_t>> parseBoxOptions(std::string_view text) {
    std::vector<std::pair<std::string, int64_t>> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        std::string_view value = piece.substr(eq + 1);
        int64_t number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value and fit 64 bits, so "5x", an empty value and an
        // overflowing one are skipped.
        if (ec != std::errc() || end != value.data() + value.size()) continue;
        out.emplace_back(std::string(piece.substr(0, eq)), number);
    }
    return out;
}

std::string joinBoxOptions(const std::vector<std::pair<std::string, int64_t>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        // A written pair has at least "=" and a digit, so an empty out can only mean the first
        // pair.
        if (!out.empty()) out += ',';
        out += key + "=" + std::to_string(value);
    }
    return out;
}

void CheckBoxGroup::add(engine::ui::CheckBox* box, int64_t value) {
    _boxes.emplace_back(box, value);
    // The listener keeps this, so the group must stay at the same address while its boxes can
    // still be tapped.
    box->addEventListener([this, box](core::Ref*, engine::ui::CheckBox::EventType type) {
        // The ticked box of a group cannot be cleared.
        if (type == engine::ui::CheckBox::EventType::UNSELECTED) {
            box->setSelected(true);
            return;
        }
        chosen(box);
    });
}

void CheckBoxGroup::choose(int64_t value) {
    for (auto& [box, v] : _boxes)
        if (v == value) {
            box->setSelected(true);
            chosen(box);
            // Stops at the first match: if two boxes share a value, the one added first is ticked.
            return;
        }
    for (auto& entry : _boxes) entry.first->setSelected(false);
}

void CheckBoxGroup::chosen(engine::ui::CheckBox* box) {
    int64_t value = 0;
    for (auto& [b, v] : _boxes) {
        if (b == box) value = v;
        else b->setSelected(false);
    }
    if (_onChoose) _onChoose(value);
}

}  // namespace hall
