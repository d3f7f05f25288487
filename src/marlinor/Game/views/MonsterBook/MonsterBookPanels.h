#pragma once
// The monster book's pieces: a figure that plays "attack" once per tap and
// returns to "stand"; the boss panel; the normal panel with its three pages
// of ten items and the detail card; the special panel with its four items.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Game/views/MonsterBook/MonsterBookConfig.h"

namespace engine {
class SkeletonNode;
}

namespace marlinor {

// A monster's figure standing in a node: a tap on the node (while allowed)
// plays "attack" once; whenever an animation completes the figure loops
// "stand" again.
class MonsterFigure {
public:
    static constexpr double kX = 150, kY = 50;

    void put(engine::Node* pos, const MonsterBookConfig::Entry& entry, engine::Vec2 at = {kX, kY});
    void clear();
    bool isAttacking() const { return _attacking; }
    engine::SkeletonNode* figure() const { return _figure.get(); }
    // The tap rule; mayAttack says whether the panel takes taps now.
    void bindTap(engine::Node* pos, std::function<bool()> mayAttack);

private:
    core::RefPtr<engine::SkeletonNode> _figure;
    bool _attacking = false;
};

class LayerMonsterDetail : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/layerMonsterDetail.csb";
    static core::RefPtr<LayerMonsterDetail> create();
    LayerMonsterDetail();
    void resetWithMonsterInfo(const MonsterBookConfig::Entry& entry);
    const MonsterFigure& getFigure() const { return _figure; }

protected:
    void initUI(const core::Args& args) override;

private:
    MonsterFigure _figure;
};

class PanelBossMonster : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/panelBoss.csb";
    static core::RefPtr<PanelBossMonster> create();
    void initWithSessionId(int64_t sessionId);
    const MonsterFigure& getFigure() const { return _figure; }

private:
    engine::Node* _root = nullptr;
    MonsterFigure _figure;
};

class NodeMonsterItem : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/nodeMonsterItem.csb";
    static constexpr int64_t kGoldFrameTimes = 60;
    static core::RefPtr<NodeMonsterItem> create();
    void resetWithMonsterInfo(const MonsterBookConfig::Entry* entry);
    void setClickEvent(std::function<void()> fn) { _onClick = std::move(fn); }
    const std::string& frame() const { return _frame; }

private:
    engine::Node* _root = nullptr;
    std::function<void()> _onClick;
    std::string _frame;
};

class PanelNormalMonster : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/panelNormal.csb";
    static constexpr int kPerPage = 10;
    static constexpr int kLastPage = 2;
    static core::RefPtr<PanelNormalMonster> create();
    void setSessionId(int64_t sessionId);
    void setLayerDetail(LayerMonsterDetail* detail) { _detail = detail; }
    void onClickAddPage();
    void onClickSubPage();
    int getPage() const { return _page; }
    NodeMonsterItem* item(int i) const { return _items[static_cast<size_t>(i - 1)]; }

private:
    void updateItemGroup();

    engine::Node* _root = nullptr;
    int64_t _sessionId = 0;
    int _page = 0;
    std::array<NodeMonsterItem*, kPerPage> _items{};
    core::WeakRef<LayerMonsterDetail> _detail;
};

class NodeSpecialItem : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/nodeSpecialItem.csb";
    static constexpr const char* kMirroredRes = "xuanyuanjian";
    static core::RefPtr<NodeSpecialItem> create();
    void resetWithMonsterInfo(const MonsterBookConfig::Entry* entry);
    engine::SkeletonNode* figure() const { return _figure.get(); }

private:
    engine::Node* _root = nullptr;
    core::RefPtr<engine::SkeletonNode> _figure;
};

class PanelSpecialMonster : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/book/panelSpecial.csb";
    static core::RefPtr<PanelSpecialMonster> create();
    NodeSpecialItem* item(int i) const { return _items[static_cast<size_t>(i - 1)]; }

private:
    std::array<NodeSpecialItem*, MonsterBookConfig::kSpecialCount> _items{};
};

}  // namespace marlinor
