#pragma once
// Drives an amount display that a layout already has: `numAmount` shows a
// whole number shortened with the units 万 (`imgWan`) and 亿 (`imgYi`), the
// unit that does not apply hidden. The lobby's wealth and V币 use one each,
// the friends layer two more.
#include <cstdint>

namespace engine {
class Node;
}

namespace marlinor {

class NodeAmount {
public:
    // Wraps the node that holds the three children.
    explicit NodeAmount(engine::Node* node);
    void setAmount(int64_t amount);
    int64_t getAmount() const { return _amount; }

private:
    engine::Node* _numAmount;
    engine::Node* _imgWan;
    engine::Node* _imgYi;
    int64_t _amount = 0;
};

}  // namespace marlinor
