// The fishing app's fixed tables: server definitions shared with the hall,
// analytics ids, and the skeleton factory's mix times.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/skeleton/SkeletonCache.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "marlinor/Common/AnalyticsMgr.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SpineMgr.h"
#include "runtime/AnalyticsMgr.h"

namespace N = marlinor::NeritServiceString;
namespace H = hall::ServiceString;

// Some values are pinned as plain numbers and others are compared with the hall's own constants. A
// changed number on either side would make the app read a different meaning into the same server
// value.
TEST(NeritServiceString, NamesSharedWithTheHallHaveTheHallsValues) {
    EXPECT_EQ(N::UserDefine::UT_GUEST, -100);
    EXPECT_EQ(N::UserDefine::WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT, 15);
    EXPECT_EQ(N::UserDefine::MODIFY_PWD_ERR_INCORRECT, 4);
    EXPECT_EQ(N::UpdateDefine::USER_FIELD_DIAMOND, 37);
    // The end marker is one past the diamond field, 37, so adding a field before it moves this
    // number too.
    EXPECT_EQ(N::UpdateDefine::USER_END, 38);
    EXPECT_EQ(N::UpdateDefine::USER_GAME_FIELD_GAME_EXT_DATA_UPDATE, 63);
    EXPECT_EQ(N::GameDefine::GTI_ROOM, H::GameDefine::GTI_ROOM);
    EXPECT_EQ(N::GlobalDef::LOGIN_T_THIRD_PLATFORM, H::GlobalDef::LOGIN_T_THIRD_PLATFORM);
    EXPECT_EQ(N::MallBuyResult::MALL_BUY_ERR_WEALTH_LOCKED, H::MallBuyResult::MALL_BUY_ERR_WEALTH_LOCKED);
    // A set drops duplicates, so its size equals the number of names listed only if no two results
    // share a value. A new result has to be added both here and to the expected count.
    const std::set<int> mall = {N::MallBuyResult::MALL_BUY_ERR_SUCCESS,
                                N::MallBuyResult::MALL_BUY_ERR_FAILURE,
                                N::MallBuyResult::MALL_BUY_ERR_GOLD_NOT_ENOUGH,
                                N::MallBuyResult::MALL_BUY_ERR_WEALTH_NOT_ENOUGH,
                                N::MallBuyResult::MALL_BUY_ERR_WEALTH_LOCKED,
                                N::MallBuyResult::MALL_BUY_ERR_REACH_LIMIT_TIMES,
                                N::MallBuyResult::MALL_BUY_ERR_MALL_ITEM_GIVE_LIMIT,
                                N::MallBuyResult::MALL_BUY_ERR_MALL_ITEM_ACCEPT_LIMIT,
                                N::MallBuyResult::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT,
                                N::MallBuyResult::MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN};
    EXPECT_EQ(mall.size(), 10u) << "every purchase result is told apart";
    // The same duplicate check for the six results of giving an item.
    const std::set<int> present = {N::PresentItemResult::SUCCESS,    N::PresentItemResult::FAILED,
                                   N::PresentItemResult::NOT_ENOUGH, N::PresentItemResult::NO_RIGHT,
                                   N::PresentItemResult::REACH_LIMIT, N::PresentItemResult::DENIED};
    EXPECT_EQ(present.size(), 6u);
}

TEST(AnalyticsMgr, TheHallsIdsAndThePaymentResultOnAnExistingObject) {
    const auto& entries = marlinor::AnalyticsMgr::entries();
    // The count and the last entry are fixed together, so a new id placed after the payment result
    // fails here.
    EXPECT_EQ(entries.size(), 87u);
    EXPECT_EQ(entries.back().first, "ANALYTICS_EVENT_ID_PAY_RESULT");
    EXPECT_EQ(marlinor::ANALYTICS_EVENT_ID_PAY_RESULT, "PayResult");
    EXPECT_EQ(marlinor::ANALYTICS_EVENT_ID_DEPOSITE, "deposite_btn_clicked");
    // Two names for one id: both buttons report under the same event.
    EXPECT_EQ(marlinor::ANALYTICS_EVENT_ID_QUICK_START, marlinor::ANALYTICS_EVENT_ID_QUICK_START_BTN_CLICKED);

    // The runtime's analytics object is a global pointer, so it is saved here and put back at the
    // end. Otherwise later tests would find a pointer to an object that this test has released.
    auto* saved = runtime::theAnalyticsMgr;
    auto existing = core::make<runtime::AnalyticsMgr>();
    runtime::theAnalyticsMgr = existing.get();
    marlinor::AnalyticsMgr::load();
    EXPECT_EQ(runtime::theAnalyticsMgr, existing.get()) << "an existing object is kept";
    // With no object in place, load has to create one itself; the call before showed that it
    // leaves an existing one alone.
    runtime::theAnalyticsMgr = nullptr;
    marlinor::AnalyticsMgr::load();
    ASSERT_NE(runtime::theAnalyticsMgr, nullptr) << "an empty one is made when the runtime gives none";
    // Nothing is compared here: the call only shows that the newly made object accepts an event.
    runtime::theAnalyticsMgr->LogEvent(std::string(marlinor::ANALYTICS_EVENT_ID_PAY_RESULT), "shop", 0);
    runtime::theAnalyticsMgr = saved;
}

TEST(SpineMgr, SkeletonsStandInALoopWithTheSharedMixTimes) {
    // The cache is shared by the whole process. Emptying it first makes the lookup near the end
    // prove that this call filled it, and emptying it last leaves nothing for other tests.
    engine::SkeletonCache::getInstance()->clear();
    auto hero = marlinor::SpineMgr::getNodeSkeleton("heroSummon", 1.2);
    ASSERT_NE(hero, nullptr);
    EXPECT_DOUBLE_EQ(hero->getScale(), 1.2);
    ASSERT_NE(hero->getCurrent(0), nullptr);
    // Track 0 is already playing when the skeleton is returned, so a caller need not start the
    // standing animation.
    EXPECT_EQ(hero->getCurrent(0)->animation, "stand");
    EXPECT_TRUE(hero->getCurrent(0)->loop);
    // Mix times have a direction: attack to skill takes 0.3, while skill to attack is not in the
    // table and reads as 0.
    EXPECT_DOUBLE_EQ(hero->getMix("attack", "skill"), 0.3);
    EXPECT_DOUBLE_EQ(hero->getMix("stand", "combskill"), 0.2);
    EXPECT_DOUBLE_EQ(hero->getMix("skill", "attack"), 0) << "a pair not in the table has no mix";
    EXPECT_EQ(marlinor::SpineMgr::mixTimes().size(), 11u);
    // The name is used twice, for the folder and for the file in it.
    EXPECT_EQ(marlinor::SpineMgr::jsonPath("kun"), "marlinor/game/images/skeleton/kun/kun.json");
    // The cache key is the bare skeleton name, not the path of its json file.
    EXPECT_TRUE(engine::SkeletonCache::getInstance()->has("heroSummon"));
    engine::SkeletonCache::getInstance()->clear();
}
