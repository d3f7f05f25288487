#pragma once
// A friend request with a greeting the player may edit ("你好啊，我是" and the
// player's nickname). Opened by a tap on a recommended row's face in the
// friends layer's finder.
#include <cstdint>

#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
}

namespace marlinor {

class LayerAddFriend : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerAddFriend.csb";
    LayerAddFriend() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerAddFriend"); }
    int64_t playerId() const { return _playerId; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    int64_t _playerId = 0;
    engine::ui::EditBox* _box = nullptr;
};

}  // namespace marlinor
