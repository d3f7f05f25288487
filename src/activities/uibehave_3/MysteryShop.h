#pragma once
// The mystery shop: wealth packs bought with V币 at a bonus. The server picks
// the offers; the price table gives each pack its name, its credit and picture.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace hall::mystery_shop {

struct PackRow {
    std::string name;
    int64_t price = 0;  // the 金蛋 one purchase credits
    std::string image;
};

inline constexpr int64_t kFirstId = 79, kLastId = 134;
inline constexpr int64_t kWealthPerGold = 1000;  // the page counts one V币 as this much 金蛋
inline constexpr int kShownOffers = 6;

// The price table's row of a mall item id; none outside the table.
std::optional<PackRow> mysteryShopCfg(int64_t mallItemId);

struct OfferTexts {
    std::string count;    // the bonus in 万
    std::string percent;  // the bonus percentage followed by "."
    int64_t bonus = 0;
};
OfferTexts offerTexts(const PackRow& row, int64_t goldPrice);

// The confirmation question of a purchase.
std::string question(int64_t goldPrice, const std::string& name);

// The page of the activity centre.
core::RefPtr<engine::Node> createPage();

}  // namespace hall::mystery_shop
