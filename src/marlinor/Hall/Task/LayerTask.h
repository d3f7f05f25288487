#pragma once
// The lobby's web task list: the user's tasks of the fishing game from the
// fishing web client, claimable first, then in progress, then done, each
// group by ascending Sort; tasks of categories 8 and 11 are never listed.
// Claimed rows are marked done and the list is asked for again. No lobby
// button opens it; the app command open_layer with
// "marlinor.Hall.Task.LayerTask" does (an advert and a quest's app command in
// the local data).
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "marlinor/Common/LayerBase.h"
#include "runtime/WaitingLayer.h"

namespace marlinor::task {

class LayerTask : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/task/layerTask.csb";
    static constexpr const char* kListFailed = "获取任务列表失败，请重新尝试";
    static constexpr const char* kClaimButton = "marlinor/hall/images/Common3/btnBg_1.png";
    static constexpr const char* kClaimCaption = "marlinor/hall/images/Common3/chineseLq.png";
    static constexpr const char* kClaimBarBg = "marlinor/hall/images/Common3/imgBarBgRed.png";
    static constexpr const char* kRewardImage = "marlinor/hall/images/items/41000.png";

    static core::RefPtr<LayerTask> create() { return LayerBase::create<LayerTask>(); }
    LayerTask() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerTask"); }

    // The tasks listed, in row order: claimable, in progress, done, each by
    // ascending Sort; categories 8 and 11 left out. claimable counts the first group.
    static std::vector<core::Json> arrange(const core::Json& tasks, size_t& claimable);

    void handleTaskInfo(bool ok, const core::Json& reply);
    // The answer to this list's claim of the row at position.
    void handleTaskReward(bool ok, const core::Json& reply, size_t position);

    engine::ui::ScrollView* list() const { return _list; }
    bool waiting() const { return _waiting != nullptr; }

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void addRow(const core::Json& task, std::optional<size_t> claimIndex, bool done);
    void claim(int64_t taskId, size_t position);
    void setWaiting(bool shown);

    engine::ui::ScrollView* _list = nullptr;
    core::RefPtr<engine::ui::Widget> _template;
    core::RefPtr<runtime::WaitingLayer> _waiting;
};

}  // namespace marlinor::task
