#pragma once
// The battle's broadcast bar: the server's system messages shown one at a
// time in the order they came, each rolling in, staying a second, and a long
// one scrolling left until its end is visible and staying a second more.
//
// The message is shown as text in the bar's white font: markup characters in
// it are written as entities, so a player's horn message cannot bring its own
// pictures, links or colours into every player's bar.
#include <deque>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace marlinor {

class BroadcastMsgLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/layer/BroadcastMsg/BroadcastMsgLayer.csb";
    static constexpr const char* kItemLayout = "marlinor/game/ui/layer/BroadcastMsg/BroadcastMsgItem.csb";
    static constexpr double kSpeed = 50;  // points a second
    static constexpr double kStay = 1;

    static core::RefPtr<BroadcastMsgLayer> create();
    BroadcastMsgLayer();

    void addBroadcastMsg(const std::string& text);
    void update(double dt) override;

    bool isMsgShowing() const { return _isMsgShowing; }
    size_t queued() const { return _MsgList.size(); }
    engine::Node* getContainer() const { return _msgContainer; }

private:
    // The item of one message, or null when its text cannot be shown.
    core::RefPtr<engine::Node> createItem(const std::string& text);
    void showItem(const core::RefPtr<engine::Node>& item);

    std::deque<std::string> _MsgList;
    core::RefPtr<engine::Node> _rootNode;
    engine::Node* _msgContainer = nullptr;
    bool _isMsgShowing = false;
};

}  // namespace marlinor
