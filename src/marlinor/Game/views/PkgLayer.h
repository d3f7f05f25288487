#pragma once
// Stand-in of the discount-pack layer until the battle features are built:
// shown and hidden, its close action (which the battle may replace) and its
// buy hook, given a pack id.
#include <cstdint>
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class PkgLayer : public engine::Node {
public:
    static core::RefPtr<PkgLayer> create();
    PkgLayer() { setVisible(false); }

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // The close button: the replaced close action, else hide.
    void onBtnClose() {
        if (_closeAction)
            _closeAction();
        else
            hide();
    }
    void setCloseAction(std::function<void()> action) { _closeAction = std::move(action); }
    void setButtonCallback(std::function<void(int64_t pkgId)> hook) { _buy = std::move(hook); }
    // What the buy button of a pack does.
    void buy(int64_t pkgId) {
        if (_buy) _buy(pkgId);
    }
    void updatePkgState() { ++_stateUpdates; }
    int stateUpdates() const { return _stateUpdates; }

private:
    std::function<void()> _closeAction;
    std::function<void(int64_t)> _buy;
    int _stateUpdates = 0;
};

}  // namespace marlinor
