/*
 * Runs a drop-down of filter choices that slides in and out from behind its click area. A tap
 * there calls toggle; a tap on a choice calls choose, which reports a changed filter, stores it
 * and toggles the list. _open is the state the slide is heading for, set before the slide ends.
 */
#include "marlinor/Game/views/Hero/NodeFilterList.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {
constexpr int kSlideTag = 0x4e46;
constexpr double kSlideTime = 0.75;
}  // namespace

const char* NodeFilterList::label(int filter) {
    static const char* const labels[kFilterCount] = {"全部", "妖", "鬼", "仙", "佛"};
    return filter >= 0 && filter < kFilterCount ? labels[filter] : "";
}

core::RefPtr<NodeFilterList> NodeFilterList::create() {
    auto node = core::make<NodeFilterList>();
    node->build();
    return node;
}

void NodeFilterList::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get());
    engine::Node* r = root.get();
    _panelMove = seekWidget<engine::Node>(r, "panelMove");
    // The list rests folded up behind the click area; open, it hangs below.
    _openPos = _panelMove->getPosition();
    _closedPos = {_openPos.x, _openPos.y + _panelMove->getContentSize().height};
    _panelMove->setPosition(_closedPos);
    _panelMove->setVisible(false);
    _textCur = seekWidget<engine::Node>(r, "textCur");
    _numCount = seekWidget<engine::Node>(r, "numCount");
    seekWidget<engine::Node>(r, "panelClick");
    Utility::addClickEventForChild(r, "panelClick", [this] { toggle(); });
    for (int f = 0; f < kFilterCount; ++f) {
        const std::string name = "panelFilter_" + std::to_string(f);
        seekWidget<engine::Node>(r, name);
        Utility::addClickEventForChild(r, name, [this, f] { choose(f); });
    }
    setCurFilter(0);
}

// Stores and labels the filter without calling _onChange, so setting it from outside reports
// nothing. A number outside 0 to 4 gets an empty label.
void NodeFilterList::setCurFilter(int filter) {
    _filter = filter;
    Utility::setLabelText(_textCur, label(filter));
}

void NodeFilterList::setFilterCount(const std::string& text) { Utility::setLabelText(_numCount, text); }

void NodeFilterList::toggle() {
    _open = !_open;
    // A closing slide still running would end in Hide and blank a list just reopened.
    _panelMove->stopActionByTag(kSlideTag);
    _panelMove->setVisible(true);
    // MoveTo aims at a fixed point, so a slide that starts from a half-open position still ends
    // exactly at rest.
    auto move = engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, _open ? _openPos : _closedPos));
    // Folded away, the choices take no taps.
    core::RefPtr<engine::Action> slide = move;
    if (!_open) slide = engine::Sequence::create(move, engine::Hide::create());
    slide->setTag(kSlideTag);
    _panelMove->runAction(slide);
    GameSoundMgr::playEffect(_open ? LayerBase::kOpenSound : LayerBase::kCloseSound);
}

void NodeFilterList::choose(int filter) {
    // Within the callback getCurFilter still gives the old filter. Picking the current one reports
    // nothing but still toggles.
    if (filter != _filter && _onChange) _onChange(filter);
    setCurFilter(filter);
    // This flips the state, so choose expects an open list; on a folded one it would open it.
    toggle();
}

}  // namespace marlinor
