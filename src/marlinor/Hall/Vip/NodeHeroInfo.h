#pragma once
// The hero card of the VIP dialog: a level's hero as a figure that attacks
// once and then stands, its battle number, its stars (shown up to the most it
// can have, lit up to what it has) and its name, one character a label.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"

namespace marlinor {

class NodeHeroInfo : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/nodeHeroInfo.csb";
    static constexpr const char* kBattleNumFile = "marlinor/game/ui/sunvale/hero/nodeBattleNum.csb";
    static constexpr const char* kBattleNumBack = "battleNumBack";
    static constexpr int kStars = 6;
    static constexpr size_t kNameLabels = 4;

    static core::RefPtr<NodeHeroInfo> create();
    void resetWithHeroId(int64_t skinId);

    int64_t heroId() const { return _heroId; }
    engine::SkeletonNode* figure() const { return _figure.get(); }
    // The name as the labels show it: the first characters, up to one a label.
    static std::vector<std::string> nameLabels(const std::string& name);

private:
    void build();

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::SkeletonNode> _figure;
    engine::Node* _panelHero = nullptr;
    engine::Node* _numBattle = nullptr;
    int64_t _heroId = -1;
};

}  // namespace marlinor
