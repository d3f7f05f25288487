#pragma once
// The five in-battle discount packs: price, what each gives and the reward
// entries shown after a successful payment, in display order.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace marlinor {

class PkgConfig {
public:
    static constexpr int64_t GOLD_ITEM_ID = 41000;

    struct RewardEntry {
        int64_t amount = 0;
        std::string image;
        std::string name;
    };
    struct Pkg {
        int64_t id = 0;
        std::string name;
        int64_t price = 0;  // yuan
        int64_t gold = 0;   // the `Gold` entry of the items
        std::map<int64_t, int64_t> items;  // item id -> count, gold excluded
        std::vector<RewardEntry> rechargeSuccessMsg;
    };

    static int64_t getQuestId();
    static const std::vector<int64_t>& getPkgIDs();
    // Null for an id without a row.
    static const Pkg* getPkg(int64_t id);

    static void reload();
};

}  // namespace marlinor
