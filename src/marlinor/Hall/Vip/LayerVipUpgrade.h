#pragma once
// The VIP level-up show: over a dimmed screen, one gained level after another
// with the reward cards of what that level brings. A tap away from the cards
// moves to the next level; a tap after the last level removes the show. It
// takes every touch while it is up.
//
//   auto show = LayerVipUpgrade::create(oldLevel + 1, newLevel);
//   runningScene->addChild(show.get());
#include <cstdint>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"

namespace marlinor {

class NodeRewardItem;

class LayerVipUpgrade : public engine::LayerColor {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/layerVipUpgrade.csb";
    static constexpr uint8_t kOpacity = 190;
    static constexpr const char* kSound = "sound/rewards.mp3";
    static constexpr double kCardGap = 260;
    static constexpr double kCardDrop = 50;
    static constexpr double kCardDelay = 0.1;
    static constexpr double kTwoDigitShift = 15;

    static core::RefPtr<LayerVipUpgrade> create(int64_t firstLevel, int64_t lastLevel);
    LayerVipUpgrade(int64_t firstLevel, int64_t lastLevel);

    int64_t getCurLevel() const { return _curLevel; }
    int64_t getLastLevel() const { return _lastLevel; }
    const std::vector<NodeRewardItem*>& getRewardItems() const { return _items; }

    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void init();
    void showLevel(int64_t level);
    bool isOnCard(const engine::Vec2& location) const;

    int64_t _curLevel;
    int64_t _lastLevel;
    // The level-up entries of each level shown, first to last.
    std::vector<core::Json> _levelEntries;
    std::vector<NodeRewardItem*> _items;
    core::RefPtr<engine::Node> _root;
    engine::Node* _listviewVipLevel = nullptr;
    engine::Node* _numVipLevel = nullptr;
    double _listviewX = 0;
    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

}  // namespace marlinor
