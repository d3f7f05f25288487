#pragma once
// The modal pop-up of received rewards: entries (an amount, a picture and a
// name) three to a page, each popping in one after another; a page turns
// after 3 seconds, on the back key or on a touch outside the panel, and the
// last page's close tells the screens (EVENT_RECEIVE_REWARD_BTN_CLICK) and
// then the opener's own onClosed, when it gave one.
#include <functional>
#include <optional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class ReceiveRewardsLayer : public DialogBase {
public:
    // The entries as a creation value: new(nothing, entries).
    struct Entries : core::Ref {
        RewardList list;
    };

    static constexpr const char* kLayout = "ui/ui_3/receive_rewards_layer.csb";
    static constexpr const char* kEntryAnimation = "animation/receive_rewards_animation_2.csb";
    static constexpr int kPerPage = 3;
    static constexpr double kPageSeconds = 3;
    static constexpr double kGap = 50;

    // new(nothing, entries): a missing list counts as empty. onClosed runs
    // after the last page closed (bind it to the opener with askerReply).
    static core::RefPtr<ReceiveRewardsLayer> create(const std::optional<RewardList>& entries,
                                                    std::function<void()> onClosed = {});

    void onEnter() override;

    // The page timer's end, the back key and a touch outside the panel.
    void closePage();

    // Position (from 1) of the next entry to show.
    int _showCount = 1;
    engine::ui::ScrollView* row() const { return _row; }
    engine::Node* panel() const { return _panel; }
    const RewardList& entries() const { return _entries; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override { closePage(); }

private:
    void showPage();
    core::RefPtr<engine::Node> makeEntry(const RewardEntry& entry, int k);
    void layOut(const std::vector<core::RefPtr<engine::Node>>& items);

    RewardList _entries;
    engine::Node* _panel = nullptr;
    engine::ui::ScrollView* _row = nullptr;
    core::RefPtr<engine::ui::Widget> _template;

private:
    std::function<void()> _onClosed;
};

}  // namespace hall
