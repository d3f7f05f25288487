#pragma once
// The friend quests: one row per chain of the new-contact task file (the
// last quest the player has reached of it), with its progress and wealth
// reward; a finished quest claims its reward, an unfinished one closes the
// dialog and sends the player to the finder (the opener's callback).
// Opened by the friends layer's friend-task button.
#include <vector>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

namespace runtime {
class Quest;
}

namespace marlinor {

class LobbyCallback;

class LayerFriendTask : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerFriendTask.csb";
    static constexpr const char* kImages = "marlinor/hall/images/Friends/LayerFriendTask/";
    LayerFriendTask() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerFriendTask"); }
    static void registerLayer();
    void onEnter() override;
    // The quests listed, in row order.
    const std::vector<int64_t>& shownQuests() const { return _shown; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void buildList();
    void onClaim(const runtime::Quest& quest);
    void onRewardAnswer(bool ok, const core::Json& reply);

    core::RefPtr<LobbyCallback> _callback;
    core::RefPtr<engine::ui::Widget> _rowModel;
    engine::ui::ListView* _list = nullptr;
    std::vector<int64_t> _shown;
};

}  // namespace marlinor
