#pragma once
// The list of the rooms of one game, a layer over the hall scene: one button
// per playable room or quick-start station, three to a row, and a quick
// start. A tap checks that the game is current and the user can afford the
// room (or may claim relief), then asks the plaza which rooms are open, or
// lets the runtime try to enter at once on older servers.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Layer.h"
#include "runtime/GameTreeNode.h"

namespace engine {
class EventListenerKeyboard;
namespace ui {
class Button;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace hall {

class RoomScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "ui/ui_3/room_layer.csb";
    static constexpr size_t kStillButtons = 6;

    // new(): the list over the running hall scene.
    static core::RefPtr<RoomScene> create();

    void setGameTreeNodeInfo(int64_t gameId, runtime::GameTreeNode* gameNode);
    void onGameRoomBtnClickEvent(runtime::GameTreeNode* roomNode);
    void onGameBoxBtnClickEvent();
    void onQuickStartBtnClickEvent();
    void onBackBtnClickEvent();
    void handleReceiveGameTreeBefore() { onBackBtnClickEvent(); }
    void onQueryRoomsOpend();

    void onEnter() override;
    void onExit() override;

    int64_t _gameId = 0;
    core::RefPtr<runtime::GameTreeNode> _gameNode;
    bool _isBox = false;
    core::RefPtr<runtime::GameTreeNode> _roomNode;
    engine::ui::ScrollView* _roomScrollView = nullptr;
    engine::ui::Button* _quickStartBtn = nullptr;
    engine::ui::Button* _backBtn = nullptr;
    engine::Node* _panelContainer = nullptr;

private:
    void build();

    core::RefPtr<engine::ui::Widget> _roomBtnExample;
    core::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

}  // namespace hall
