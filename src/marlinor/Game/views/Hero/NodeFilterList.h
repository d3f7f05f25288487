#pragma once
// The gallery's type filter: a sliding list of "全部", "妖", "鬼", "仙",
// "佛" opened and closed by its click area, the current filter's label and
// the owned/listed count.
#include <functional>

#include "engine/scene/Node.h"

namespace marlinor {

class NodeFilterList : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/nodeFilterList.csb";
    static constexpr int kFilterCount = 5;
    static const char* label(int filter);

    static core::RefPtr<NodeFilterList> create();

    void setEventChangeFilter(std::function<void(int filter)> fn) { _onChange = std::move(fn); }
    void setCurFilter(int filter);
    int getCurFilter() const { return _filter; }
    void setFilterCount(const std::string& text);
    bool isOpen() const { return _open; }
    void toggle();
    void choose(int filter);

private:
    void build();

    int _filter = 0;
    bool _open = false;
    std::function<void(int)> _onChange;
    engine::Node* _panelMove = nullptr;
    engine::Node* _textCur = nullptr;
    engine::Node* _numCount = nullptr;
    engine::Vec2 _closedPos, _openPos;
};

}  // namespace marlinor
