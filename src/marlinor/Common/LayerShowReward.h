#pragma once
// The reward pop-up of the lobby and the battle: a skeleton title, a row of
// reward items coming in one after the other, the reward sound, and, three
// seconds later, the pop-up goes by itself (a touch outside its main panel
// sends it at once). Each call makes its own pop-up; a later one lies above.
#include <optional>

#include "core/Json.h"
#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/NodeReward.h"

namespace marlinor {

class LayerShowReward : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/showReward/layerShowReward.csb";
    static constexpr const char* kSound = "sound/rewards.mp3";
    static constexpr double kStay = 3.0;
    static constexpr double kItemSpacing = 260;
    static constexpr double kItemDelay = 0.1;
    static constexpr uint8_t kVeil = 190;

    // Nothing happens without a list; otherwise a new pop-up is added to the
    // running scene at z 100 and shown with it.
    static LayerShowReward* showRewards(const std::optional<std::vector<RewardEntry>>& list);
    // The entries of a goods list of the tables (image, name, amount); an
    // entry that is not an object is skipped.
    static std::vector<RewardEntry> entriesOf(const core::Json& goods);

    LayerShowReward();
    // Takes the place of the base's show: no pop-in, no open sound.
    void show(const std::vector<RewardEntry>& list);

    engine::SkeletonNode* getTitle() const { return _nodeTitle.get(); }

protected:
    void initUI(const core::Args& args) override;

private:
    core::RefPtr<engine::SkeletonNode> _nodeTitle;
};

}  // namespace marlinor
