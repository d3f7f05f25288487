#pragma once
// The lobby's quest panel: a list of the runtime's quests given to it, the
// claimable ones first, then those in progress, then the finished ones (in
// each group the quests of type 5 after the others). A claimable row's button
// claims the reward on the web API; any other row's button runs the quest's
// app command. The quest dialog and the red-packet task page each make one.
//
// A claim's answer (which names no quest) reaches the panel that claimed
// through its request, so a second panel never shows a pop-up or drops a row
// for a claim it did not send.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "runtime/Quest.h"

namespace marlinor::task {

class PanelQuest : public engine::Node {
public:
    // The quest list's one layout, which the battle's quest panel reads too.
    static constexpr const char* kLayout = "marlinor/hall/ui/task/panelTask.csb";
    static constexpr const char* kClaimButton = "marlinor/hall/images/SunvaleCommon/imgBtn_5.png";
    static constexpr const char* kClaimCaption = "marlinor/hall/images/SunvaleCommon/chineseLq.png";
    static constexpr const char* kWealthImage = "marlinor/hall/images/items/wealth.png";
    static constexpr const char* kRedPacketImage = "marlinor/hall/images/items/41030.png";
    static constexpr int kLastType = 5;

    using Quests = std::vector<core::RefPtr<runtime::Quest>>;

    static core::RefPtr<PanelQuest> create(Quests quests, const std::string& layout = kLayout);

    // Adds a row for a quest not listed yet below the others; a listed
    // quest's row is filled again in its place.
    void updateTaskItem(const core::RefPtr<runtime::Quest>& quest);
    // The answer to this panel's claim of row (null once the row is gone).
    void handleTaskReward(bool ok, const core::Json& reply, engine::Node* row);

    // The reward figure of a package: the first item of type 2 (tenths, one
    // decimal) or 0 (param1); nothing when it has neither.
    static std::optional<std::string> rewardFigure(const runtime::QuestGivePkg* pkg);
    // The order rows are made in: claimable, in progress, done; type 5 last in each.
    static Quests ordered(const Quests& quests);

    engine::ui::ScrollView* list() const { return _list; }
    // The row of a quest, or null.
    engine::Node* rowOf(int64_t questId) const;

    void onEnter() override;

private:
    void init(Quests quests, const std::string& layout);
    void addRow(const core::RefPtr<runtime::Quest>& quest);
    void fill(engine::Node* row, const core::RefPtr<runtime::Quest>& quest);
    void layOut();
    void claim(int64_t questId, engine::Node* row);

    Quests _quests;
    engine::ui::ScrollView* _list = nullptr;
    core::RefPtr<engine::Node> _template;
    bool _built = false;
};

}  // namespace marlinor::task
