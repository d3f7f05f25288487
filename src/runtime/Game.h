#pragma once
// A game the plaza offers, with its node in the game tree.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "runtime/GameTreeNode.h"

namespace runtime {

class Game : public core::Ref {
public:
    int64_t GetId() const { return id; }
    const std::string& GetName() const { return name; }
    GameTreeNode* GetGameTreeNode() const { return treeNode.get(); }

    int64_t id = 0;
    std::string name;
    core::RefPtr<GameTreeNode> treeNode;
};

}  // namespace runtime
