#pragma once
// The match list: one row per match-room daemon the data store holds, with
// title, icon, fee, players signed up, start date and hour (or the stage) and
// a sign button whose picture tells the user's state. A tap on a row starts
// the sign-up through that row's daemon. A full-screen plain layer, not a
// dialog or a scene.
//
// Reached from a match category of the game tree: the hall scene and the
// fishing lobby create it by the name "MatchScene" with the category node.
#include <cstdint>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"
#include "runtime/GameTreeNode.h"

namespace hall {

class MatchScene : public engine::Layer {
public:
    static constexpr const char* kName = "MatchScene";
    static constexpr const char* kLayout = "ui/ui_3/match_layer";

    static core::RefPtr<MatchScene> create();
    void setTreeNodeInfo(runtime::GameTreeNode* node);

    void onEnter() override;
    void onExit() override;

    // A row's sign-up, by the room id the row is bound to.
    void signUp(int64_t roomId);
    void onBack();

private:
    void build();
    void loadList();
    engine::ui::Widget* rowOf(int64_t roomId) const;
    void fillRow(engine::ui::Widget* row, MatchRoomDaemon& daemon);
    void showCount(engine::ui::Widget* row, int64_t count);
    void showFee(engine::ui::Widget* row, runtime::RoomInfo& room);
    void showDate(engine::ui::Widget* row, runtime::RoomInfo& room);
    void showSign(engine::ui::Widget* row, runtime::RoomInfo& room);
    void setSignImage(int64_t roomId, const char* image);
    void showWealth();
    void registerEvents();

    engine::Node* _root = nullptr;
    engine::ui::ListView* _list = nullptr;
    core::RefPtr<engine::ui::Widget> _rowModel;
    engine::Node* _wanImg = nullptr;
    engine::Node* _yiImg = nullptr;
    engine::ui::Widget* _backBtn = nullptr;
    core::RefPtr<runtime::GameTreeNode> _node;
    core::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

}  // namespace hall
