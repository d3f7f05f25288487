#pragma once
// The player's card at the top left of the lobby: head picture, nickname,
// level with its bar, and a network meter refreshed every second. A tap
// opens the user centre. When the game profile arrives it also offers, once
// per player and cannon, to renew an expired crossover cannon.
//
// Reached from the lobby scene, which puts it in place of its `panelHead`.
#include <array>
#include <cstdint>
#include <optional>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeHead;

class HeadInfoLayer : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/head/panelHead.csb";
    static constexpr const char* kImageFolder = "marlinor/hall/images/head/";
    static constexpr double kBarWidth = 167;
    static constexpr double kSmallBarWidth = 7;
    static constexpr double kLevelDigitWidth = 16;
    static constexpr double kHeadDelay = 0.3;
    static constexpr int64_t kProfileGameId = 410;

    struct LagRow {
        int64_t limit;
        int level;
        engine::Color3B color;
    };
    static constexpr std::array<LagRow, 4> kLagTable{{
        {0, 4, {127, 127, 127}},
        {200, 1, {87, 252, 42}},
        {300, 2, {255, 248, 36}},
        {10000, 3, {251, 3, 15}},
    }};
    // The row for a lag: the first whose limit is at least the lag, the last above 10000.
    static const LagRow& lagRow(int64_t lag);
    // The bar's width for the points and the points needed (a need of 0 or less is a full bar).
    static double barWidth(int64_t points, int64_t needed);

    static constexpr const char* kExpiredText = "%s已过期，在此期间该炮台共为您额外获得了%d金蛋，是否续费?";

    static core::RefPtr<HeadInfoLayer> create();
    void updateUserInfo();
    void updateNetwork();
    NodeHead* head() const { return _head; }

    void onEnter() override;

private:
    void build();
    void onGameData();
    void checkExpiredCannons(const core::Json& profile);

    core::RefPtr<engine::Node> _root;
    engine::Node* _imgWifi = nullptr;
    engine::Node* _textNetworkLag = nullptr;
    engine::Node* _textName = nullptr;
    engine::Node* _imgSlider = nullptr;
    engine::Node* _listviewLevel = nullptr;
    engine::Node* _numLevel = nullptr;
    NodeHead* _head = nullptr;
    double _levelListWidth = 0;
    int64_t _level = 0, _points = 0, _needed = 0;
};

}  // namespace marlinor
