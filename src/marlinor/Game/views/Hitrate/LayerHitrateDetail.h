#pragma once
// The hit-rate unlock layer: the next level and up to three after it (rate,
// VIP level and gems needed, the tip of what it costs and gives), the gems
// held and needed, and the unlock button, which checks the room, the VIP
// record and the gems, and offers to buy missing gems for V币 before it asks
// the server to unlock.
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class ScrollView;
}

namespace marlinor {

class LayerHitrateDetail : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hitrate/layerHitrateDetail.csb";
    // Where the entry list rests (horizontal percentage): the two spacers
    // put the next level in the middle.
    static constexpr double kListPercent = 25.5;
    // Entries after the next level.
    static constexpr int kLaterShown = 3;

    static core::RefPtr<LayerHitrateDetail> create();
    LayerHitrateDetail();

    // Reads the gems held again and shows them.
    void updateCurStone();
    // Shows the given count as the gems held.
    void updateCurStone(int64_t stones);
    int64_t getCurStone() const { return _stone; }
    void setLimitLevel(int level) { _limitLevel = level; }
    int getLimitLevel() const { return _limitLevel; }
    // Rebuilds the entries from the next level on; at the last level the layer hides.
    void setMaxLevel(int level);
    int getMaxLevel() const { return _maxLevel; }

    // The unlock button's checks and request.
    void onBtnUnlock();
    // The result of the layer's own gem purchase of price V币, while the layer
    // is open: the gems bought unlock the next level.
    void onBuyMallResult(int result, int64_t price);

    // The levels listed (spacers excluded), in order.
    const std::vector<int>& getListedLevels() const { return _levels; }

protected:
    void initUI(const core::Args& args) override;
    void onHideEnd() override;

private:
    void jumpToRest();
    // s - g: the gems to buy for the next level.
    int64_t missingStones() const;

    int64_t _stone = 0;
    bool _buying = false;  // one purchase at a time: another tap buys nothing until its answer
    int _maxLevel = 0;
    int _limitLevel = 10;
    std::vector<int> _levels;
    core::RefPtr<engine::Node> _itemTemplate;
    engine::ui::ScrollView* _scrollView = nullptr;
    engine::Node* _numStone = nullptr;
    engine::Node* _numNeedStone = nullptr;
};

}  // namespace marlinor
