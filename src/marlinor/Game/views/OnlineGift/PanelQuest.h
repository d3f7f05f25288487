#pragma once
// The battle's daily-quest list on the online-gift dialog: the room user's
// common quests in range, completed first, then open, then rewarded; a
// completed quest's button collects its reward, an open quest's button goes
// where the quest is done (in a battle: the room its link names).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace runtime {
class Quest;
}

namespace marlinor {

class PanelQuest : public engine::Node {
public:
    // The quest list's one layout, shared with the lobby's quest panel.
    static constexpr const char* kLayout = "marlinor/hall/ui/task/panelTask.csb";
    // Where the list stands in the online-gift dialog's quest page.
    static constexpr engine::Rect kFrame{40, 30, 780, 400};
    static constexpr const char* kSameRoomTip = "您已在当前房间中,无需跳转";
    static constexpr const char* kInRoomTip = "您已在游戏房间中,无需跳转";

    static core::RefPtr<PanelQuest> create();

    void onEnter() override;
    void scrollToTop();
    // The quests listed, top first, by title.
    std::vector<std::string> listedTitles() const;
    // The room a quest link leads to: the digits after the first "roomid=",
    // as a bounded whole number; nothing when absent or when the link is
    // nothing else.
    static std::optional<int64_t> targetRoom(std::string_view url);
    void goToQuest(const runtime::Quest& quest);
    void onTaskReward(bool ok, const core::Json& reply);
    void onQuestProgress(runtime::Quest* quest);

private:
    void build();
    void rebuild();
    // Fills the row; a reward of nothing leaves the figure the row shows.
    void stateLook(engine::Node* item, runtime::Quest& quest, std::optional<int64_t> reward);

    engine::ui::ScrollView* _list = nullptr;
    core::RefPtr<engine::ui::Widget> _template;
};

}  // namespace marlinor
