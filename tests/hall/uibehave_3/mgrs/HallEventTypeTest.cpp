/*
 * Checks the table that pairs screen event names with numbers, walking entries() for repeats and
 * asking find() for single names. A number is what handlers register under, so two names sharing
 * one would reach each other's screens. The sampled names are spread over the number ranges, and
 * the last test covers names the table lacks.
 */
#include <gtest/gtest.h>

#include <set>

#include "hall/uibehave_3/mgrs/HallEventType.h"

namespace {

using namespace hall;

TEST(HallEventType, EveryNameAndNumberIsItsOwn) {
    std::set<std::string_view> names;
    std::set<int> numbers;
    for (const auto& [name, number] : HallEventType::entries()) {
        // insert reports false in second when the value was already there, which is how a repeat
        // is caught.
        EXPECT_TRUE(names.insert(name).second) << "name twice: " << name;
        EXPECT_TRUE(numbers.insert(number).second) << "number twice: " << number << " " << name;
    }
    // The exact size makes an entry added or lost by accident show up; a deliberate change to the
    // table has to update it.
    EXPECT_EQ(HallEventType::entries().size(), 191u);
}

TEST(HallEventType, NamesResolveToTheirNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"EVENT_LOGIN_SUCCESS", 0},           {"EVENT_PLAZA_INIT_FINISHED", 1},
        {"EVENT_LOGIN_BANK", 8},              {"EVENT_IAP_PLUGIN_CALL_BACK", 16},
        {"EVNET_MATCHER_CHANGED", 36},        {"EVENT_EXCHANGE_AWARD_DETAIL", 55},
        {"EVENT_VERIFY_CODE_CALL_BACK", 57},  {"EVENT_BINGD_MOBILE_SUCCESS", 59},
        {"EVENT_SERVER_TIME", 68},            {"EVENT_ADD_RECHARGE_LAYER", 86},
        {"EVENT_RANDOM_NICK_NAME", 1001},     {"EVENT_LOTTERY_FEE_TYPE", 1023},
        {"EVENT_TOMORROW_GIFT_RECEIVED", 1065}, {"EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE", 2002},
        {"EVENT_ROOM_MSG", 3012},             {"EVENT_QUEST_AWARD_COUNT_CHANGED", 4003},
        {"EVENT_UPDATE_MONEY_BOX_VALUE", 5007}, {"EVENT_EQUIP_SLOT_UPDATE_SLOTS", 6001},
        {"EVENT_GET_GAME_EXTEND_DATA", 7001}, {"EVENT_CONTACT_USER_VERIFY_RESULT", 8010},
        {"EVENT_WEB_RECHARGE_SUCCESS", 9004}, {"EVENT_RECHARGED_SUCCESS", 9100},
        {"EVENT_REQUEST_CHECK_RANK_REWARD", 9123}, {"EVENT_REQUEST_RANK_HISTORY", 9124},
        {"EVENT_MONTH_CARD_RECHARGE_LIST", 41008},
    };
    // The first sample has the number 0, so a name that is found must stay distinct from one that
    // is missing, even where the number itself is zero.
    for (const auto& [name, number] : cases) EXPECT_EQ(HallEventType::find(name), number) << name;
    // Checks the constant that code uses directly, where the lines above go through the lookup by
    // name.
    EXPECT_EQ(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, 28);
}

TEST(HallEventType, NamesOutsideTheTableAreMissing) {
    // Used by peers but never defined: their users must see "no number".
    EXPECT_FALSE(HallEventType::find("EVENT_ACTIVITY_CHANGED"));
    EXPECT_FALSE(HallEventType::find("EVENT_ENTER_TO_ROOM"));
    EXPECT_FALSE(HallEventType::find("EVENT_MATCH_STATUS"));
}

}  // namespace
