#pragma once
// Greets a player who opens the friends screen for the first time with nine
// recommended players in a grid of three rows: add all of them, another nine,
// or a face's card. Opened by LayerFriend once per player.
#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerFirstRecFriends : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerFirstRecFriends.csb";
    static constexpr int kRows = 3, kCols = 3, kLimit = 9;
    LayerFirstRecFriends() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerFirstRecFriends"); }
    ~LayerFirstRecFriends() override;
    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void request();
    void getSysRecFriends(bool ok, const core::Json& answer);
    void setSysRecommendFriends();
    void onBtnAllAdd();
    void onBtnChangeBatch();

    core::Json _sysRecFriends = core::Json::array();
    size_t _friendIndex = 0;
    core::RefPtr<engine::Node> _rowModel;
};

}  // namespace marlinor
