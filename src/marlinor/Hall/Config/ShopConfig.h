#pragma once
// The lobby shop's goods and pages. The data holds the rows' own values; the
// build step makes the shown names, payment names, images and goods, and
// picks the V币 pack set of the app channel (`goldSetByChannel`, exact names;
// `defaultGoldSet` otherwise) as `GoldConfig`.
//
// Rows of `WealthConfig`, `ItemConfig` and `CannonConfig` carry `rowKind`
// ("wealth", "item", "cannon"), which picks their name, info and goods rule.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class ShopConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);

    // The first V币 pack whose price x 10 covers the shortfall, else the last.
    static const core::Json* getFixedGoldBuyInfo(const core::Json& table, int64_t shortfall);
    // The page of that number (1-based); null outside the pages.
    static const core::Json* page(const core::Json& table, int64_t pageId);
    // The goods list a page shows.
    static const core::Json& pageItems(const core::Json& table, const core::Json& page);
    static const core::Json& pageItems(const core::Json&& table, const core::Json& page) = delete;

    // A row bought n times.
    static std::string funcGetName(const core::Json& row, int64_t n);
    static std::string funcGetInfo(const core::Json& row, int64_t n);
    static core::Json funcGetGoods(const core::Json& row, int64_t n);
};

}  // namespace marlinor
