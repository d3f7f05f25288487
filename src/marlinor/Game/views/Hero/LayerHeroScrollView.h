#pragma once
// The gallery's vertical hero list: a hidden placeholder, the listed heroes,
// six hidden placeholders, laid out on a pitch of 0.8 item heights. The item
// nearest the focus line grows and is drawn on top; the items above it fade.
// A tap on an item, or the end of a drag, snaps the list to an item and
// reports its listed position (1 = the first listed hero).
#include <functional>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class ScrollView;
}

namespace marlinor {

class NodeHeroItem;

class LayerHeroScrollView : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/layerHeroScrollView.csb";
    static constexpr double kFocusY = 460;
    static constexpr int kClosingPlaceholders = 6;
    static constexpr double kDesignWidth = 1364;

    static core::RefPtr<LayerHeroScrollView> create();

    void clear();
    void addHeroItem(NodeHeroItem* item);
    void reset();
    void setEventChangeHero(std::function<void(int listedPosition)> fn) { _onChangeHero = std::move(fn); }

    // The focused position (2 = the first listed hero) and the listed count.
    int getFocusPosition() const { return _focus; }
    int getListedCount() const { return static_cast<int>(_items.size()) - 1 - kClosingPlaceholders; }
    bool isMoving() const { return _moving; }
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    // Snaps the list to position k (2 .. listed + 1).
    void snapTo(int k);

private:
    void build();
    void addPlaceholder();
    double pitch() const { return 0.8 * _itemHeight; }
    double distanceToFocus(int k) const;
    void onScrolled();

    engine::ui::ScrollView* _scrollView = nullptr;
    std::vector<core::RefPtr<engine::Node>> _items;  // position k at index k - 1
    int _focus = 2;
    bool _moving = false, _firstLayout = true;
    double _itemHeight = 120, _itemWidth = 240;
    double _touchStartY = 0;
    std::function<void(int)> _onChangeHero;
};

}  // namespace marlinor
