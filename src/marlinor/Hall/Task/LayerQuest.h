#pragma once
// The lobby's quest dialog: the user's common quests (those of the room's own
// user in a battle room) in a quest panel. Reached from the task button
// (BtnTask, with the game id in the battle) and the app command
// "rorevira://open_layer?&name=marlinor.Hall.Task.LayerQuest".
#include <cstdint>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Task/PanelQuest.h"

namespace marlinor::task {

class LayerQuest : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/task/layerTask.csb";
    static constexpr const char* kNoQuests = "任务数据获取失败，请稍后再试";

    // args: [game id]; 0 or none: the plaza's quests.
    static core::RefPtr<LayerQuest> create(const core::Args& args = {}) { return LayerBase::create<LayerQuest>(args); }
    LayerQuest() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerQuest"); }

    // The quests listed: no time range, an invalid one or one holding the
    // server time, of the common category.
    static PanelQuest::Quests commonQuests(const PanelQuest::Quests& quests, int64_t serverTime);

    PanelQuest* panel() const { return _panel; }
    int64_t gameId() const { return _gameId; }

    void onEnter() override;

protected:
    void initData(const core::Args& args) override;

private:
    void onProgress(const core::Args& args);

    int64_t _gameId = 0;
    PanelQuest* _panel = nullptr;
    bool _read = false;
};

// LayerQuest and LayerTask under their class names and module paths.
void registerTaskLayers();

}  // namespace marlinor::task
