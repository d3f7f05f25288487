#pragma once
// The items the lobby's bag lists. Each row of `ItemConfig` names its `kind`
// ("skill", "normal", "present", "cannon", "headFrame"); the build step makes
// the rest from the kind's template (a fresh copy per row): item type, amount,
// image, slot, listing default and the button of each state with its action.
//
// Actions are data: {"action": name, "args": [...]}. "equip" and "unequip"
// go to the runtime with the row's slot (a cannon's equip passes the VIP
// gate first); every other name is a lobby operation (runLobbyAction).
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"

namespace marlinor {

class BagConfig {
public:
    static constexpr int64_t kCannonSlot = 41601;
    static constexpr int64_t kHeadFrameSlot = 41602;
    static constexpr const char* kVipGateText = "您的贵族等级不足或被冻结，是否前往贵族页面查看详情?";

    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);

    // An ordinary counted item built from the template; an onGet that is no
    // action keeps the shop on page 3, a null divisor sets none.
    static core::Json normalItemTemplate();
    static core::Json generateNormalItem(int64_t id, const std::string& name, const std::string& info,
                                         const core::Json& onUse, const core::Json& onGet,
                                         const core::Json& timeToHide, const core::Json& divisor);

    // The key of the row's state in its `totalStatus`.
    static std::string funcCalcuStatus(const core::Json& row);
    // Whether the bag lists the row: always, never, or only when held.
    static bool isListed(const core::Json& row, bool held);
    // The amount as shown: the count divided by the row's divisor with one
    // decimal, else the count.
    static std::string shownAmount(const core::Json& row);
    // The row of an item id; null when the table has none.
    static const core::Json* findRow(const core::Json& table, int64_t itemId);
    // Runs the action of the row's button in that state.
    static void runAction(const core::Json& row, const std::string& statusKey);

private:
    static void expand(core::Json& row);
};

}  // namespace marlinor
