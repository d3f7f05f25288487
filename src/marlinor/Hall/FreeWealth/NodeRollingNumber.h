#pragma once
// One digit wheel of the fortune cat, worked on a node of the cat's layout:
// a strip (`panelRunning`) with the digit in view (`num2`) and the one above
// it (`num1`), and a shine (`aniShiningBg`). A roll counts the digit down
// through five full turns and then to the digit asked for, slow at both ends
// and fast in the middle, the last step overshooting a little.
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Node;
}

namespace marlinor {

class NodeRollingNumber : public core::Ref {
public:
    static constexpr const char* kEndSound = "sunvaleSound/catLotteryEnd.mp3";
    static constexpr int kFullTurns = 5;

    static core::RefPtr<NodeRollingNumber> create(engine::Node* node);

    void rollingToNum(int digit, double seconds);
    void showAniShiningBg();
    // The digit in view.
    int getDigit() const { return _digit; }

    // Steps from digit c to d: 50 + ((c - d) mod 10).
    static int stepCount(int from, int to);

private:
    void showDigit(int digit);
    void step();

    engine::Node* _node = nullptr;
    engine::Node* _strip = nullptr;
    engine::Node* _num1 = nullptr;
    engine::Node* _num2 = nullptr;
    engine::Vec2 _start;
    double _spacing = 0;
    int _digit = 0;
};

}  // namespace marlinor
