/*
 * Feeds lists of lottery records to the record layer and reads the rows back from its list view. A
 * list passed to showRecordList is kept by the layer, which shows the first six rows at once and
 * adds further ones each time the list arrives at its bottom, with a short pause between two
 * pages. The tests therefore alternate scrolling with letting time pass. They also cover a new
 * list replacing the old one and the shortened names and amounts in a row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerLotteryRecord;
using marlinor::test::FishStage;

namespace {

// The wealth is text, as the layer receives it, which lets a case pass something that is no
// number.
core::Json record(const std::string& nick, const std::string& wealth, int vip = 3) {
    return {{"time", "12-31 12:00"}, {"nickName", nick}, {"vipLevel", vip}, {"wealth", wealth}};
}

core::Json records(int n) {
    core::Json list = core::Json::array();
    for (int i = 0; i < n; ++i) list.push_back(record("p" + std::to_string(i), std::to_string(1000 + i)));
    return list;
}

struct LayerLotteryRecordTest : ::testing::Test {
    FishStage s;
    core::RefPtr<LayerLotteryRecord> layer;
    void SetUp() override {
        layer = LayerLotteryRecord::create();
        s.scene()->addChild(layer.get());
    }
    size_t rows() const { return layer->getListView()->getItemCount(); }
    // The player scrolls up and then down to the list's bottom.
    void scrollToBottom() {
        // Leaving the bottom first makes the second jump arrive there anew, even if the list
        // already stood at its end.
        layer->getListView()->jumpToTop();
        layer->getListView()->jumpToBottom();
    }
    template <class T>
    T* inRow(size_t row, const char* name) {
        // The search starts at the row's item, because the same widget names occur in each row.
        auto* item = layer->getListView()->getItem(static_cast<int>(row));
        return engine::layout::seekWidget<T>(item, name);
    }
};

}  // namespace

TEST_F(LayerLotteryRecordTest, FourteenRecordsComeSixAPageAsTheListReachesItsBottom) {
    // 14 records make pages of 6, 6 and 2, so the row count goes 6, 12, 14.
    layer->showRecordList(records(14));
    layer->show();
    s.advance(0.3);
    EXPECT_EQ(rows(), 6u);
    EXPECT_FALSE(layer->getListView()->isScrollBarEnabled());
    EXPECT_TRUE(layer->getListView()->isBounceEnabled());

    scrollToBottom();
    EXPECT_EQ(rows(), 12u);
    // No time has passed since the last page, so this arrival adds nothing. After 0.15 s the next
    // one does.
    scrollToBottom();
    EXPECT_EQ(rows(), 12u) << "no page while the last one is settling";
    s.advance(0.15);
    scrollToBottom();
    EXPECT_EQ(rows(), 14u);
    s.advance(0.15);
    scrollToBottom();
    EXPECT_EQ(rows(), 14u);
    EXPECT_EQ(layer->remainingRecords(), 0u);
    EXPECT_EQ(inRow<engine::ui::Text>(13, "textNickName")->getString(), "p13") << "in the server's order";
}

TEST_F(LayerLotteryRecordTest, EveryReplyReplacesTheRows) {
    layer->showRecordList(records(14));
    layer->showRecordList(records(3));
    EXPECT_EQ(rows(), 3u);
    EXPECT_EQ(inRow<engine::ui::Text>(0, "textNickName")->getString(), "p0");
    // The pause is over, so a record left from the first list of 14 would now appear as a fourth
    // row.
    s.advance(0.15);
    scrollToBottom();
    EXPECT_EQ(rows(), 3u);

    layer->showRecordList(core::Json::object());
    EXPECT_EQ(rows(), 0u) << "a reply that is no list shows no rows";
}

TEST_F(LayerLotteryRecordTest, ARowShowsTheShortNameVipLevelAndTheAmountWithItsUnit) {
    // Amounts are cut, not rounded: 123456 / 10000 = 12.3456 shows as 12.34. 100000000 still
    // counts in units of 10000, while 250000000 shows as 2.5 of the larger unit. Names have room
    // for 12 columns, a Chinese character taking two: 12 letters fit, and seven characters (14)
    // are cut to six plus "..".
    const struct {
        std::string nick, shortNick, wealth, amount;
        const char* tag;  // null: no unit tag
    } cases[] = {
        {"小明", "小明", "123456", "12.34", LayerLotteryRecord::kTagWan},
        {"abcdefghijkl", "abcdefghijkl", "9999", "9999", nullptr},
        {"abcdefghijklm", "abcdefghijkl..", "100000000", "10000", LayerLotteryRecord::kTagWan},
        {"一二三四五六七", "一二三四五六..", "250000000", "2.5", LayerLotteryRecord::kTagYi},
        {"x", "x", "not a number", "0", nullptr},
    };
    core::Json list = core::Json::array();
    for (const auto& c : cases) list.push_back(record(c.nick, c.wealth, 7));
    layer->showRecordList(list);
    ASSERT_EQ(rows(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.wealth);
        EXPECT_EQ(inRow<engine::ui::Text>(i, "textTime")->getString(), "12-31 12:00");
        EXPECT_EQ(inRow<engine::ui::Text>(i, "textNickName")->getString(), c.shortNick);
        EXPECT_EQ(inRow<engine::ui::Text>(i, "numVipLevel")->getString(), "7");
        EXPECT_EQ(inRow<engine::ui::Text>(i, "numReward")->getString(), c.amount);
        auto* tag = inRow<engine::ui::ImageView>(i, "imgTag");
        // A small or unreadable amount has no unit, so the tag must be hidden in that row.
        EXPECT_EQ(tag->isVisible(), c.tag != nullptr);
        if (c.tag) {
            EXPECT_EQ(tag->getRenderFile(), c.tag);
        }
    }
}
