#include "hall/uibehave_3/core/DialogBase.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace hall {

namespace {

// One sequence of linear scale steps on a node (each from the scale the node has
// when the step begins), then a call. A step of zero duration sets its scale at
// once. The call runs in the frame in which the last step ends.
class ScaleSteps : public engine::FiniteTimeAction {
public:
    static constexpr double kRounding = 1e-9;

    struct Key {
        double scale;
        double duration;
    };

    ScaleSteps(std::vector<Key> keys, std::function<void()> then) : _keys(std::move(keys)), _then(std::move(then)) {
        double total = 0;
        for (const auto& k : _keys) total += k.duration;
        setDuration(total);
    }

    void startWithTarget(engine::Node* target) override {
        engine::FiniteTimeAction::startWithTarget(target);
        _index = 0;
        _elapsed = 0;
        _from = target ? target->getScale() : 1;
        _done = false;
    }

    bool isDone() const override { return _done; }

    double step(double dt) override {
        if (_done) return dt;
        // The node may be removed by the final call; keep it for this step.
        core::RefPtr<engine::Node> node(_target);
        while (_index < _keys.size()) {
            const Key& key = _keys[_index];
            double left = key.duration - _elapsed;
            // Frames of 1/60 s do not sum to the durations exactly; a step that
            // is short by rounding alone ends in this frame.
            if (dt < left - kRounding) {
                _elapsed += dt;
                if (node) node->setScale(_from + (key.scale - _from) * (_elapsed / key.duration));
                return 0;
            }
            dt -= std::max(left, 0.0);
            if (node) node->setScale(key.scale);
            _from = key.scale;
            _elapsed = 0;
            ++_index;
        }
        _done = true;
        auto then = std::move(_then);
        _then = nullptr;
        if (then) then();
        return dt;
    }

private:
    std::vector<Key> _keys;
    std::function<void()> _then;
    size_t _index = 0;
    double _elapsed = 0;
    double _from = 1;
    bool _done = false;
};

}  // namespace

void DialogBase::initDialog(std::optional<engine::Color4B> color, const core::Args& args) {
    initWithColor(color.value_or(kDefaultColor));
    setName("DialogBase");

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    // Every touch anywhere is claimed and swallowed, so nodes below never see one.
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);

    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        GC_LOG("key back released");
        if (code == engine::KeyCode::KEY_BACK) onKeyBack(event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);

    onCreate(args);
}

void DialogBase::setTouchEnabled(bool on) {
    if (_touchListener) _touchListener->setEnabled(on);
}

bool DialogBase::isTouchEnabled() const { return _touchListener && _touchListener->isEnabled(); }

void DialogBase::setKeyboardEnabled(bool on) {
    if (_keyboardListener) _keyboardListener->setEnabled(on);
}

bool DialogBase::isKeyboardEnabled() const { return _keyboardListener && _keyboardListener->isEnabled(); }

void DialogBase::onKeyBack(engine::Event* event) {
    if (event) event->stopPropagation();
    // Closing may drop the parent's last reference; the dialog stays alive
    // until its own handling has returned.
    core::RefPtr<DialogBase> keep(this);
    onClose();
}

void DialogBase::onClose() { removeFromParent(); }

void DialogBase::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void DialogBase::showEnterAnimation(engine::Node* node, std::function<void()> callback) {
    if (!node) return;
    node->setAnchorPoint({0.5, 0.5});
    auto size = engine::Director::getInstance()->getWinSize();
    node->setPosition(size.width / 2, size.height / 2);
    node->runAction(core::make<ScaleSteps>(std::vector<ScaleSteps::Key>{{0, 0}, {1.04, 0.168}, {0.98, 0.048}, {1, 0.024}},
                                           std::move(callback)));
}

void DialogBase::runCloseAnimationAndRemove(engine::Node* node, std::function<void()> callback) {
    if (!node) return;
    core::WeakRef<DialogBase> self(this);
    auto finish = [self, callback = std::move(callback)] {
        // The dialog, not only the animated node, leaves its parent; it stays
        // alive until the callback has run.
        if (auto dialog = self.lock()) dialog->removeFromParent();
        if (callback) callback();
    };
    node->runAction(core::make<ScaleSteps>(std::vector<ScaleSteps::Key>{{0.98, 0.024}, {1.04, 0.048}, {0, 0.168}},
                                           std::move(finish)));
}

}  // namespace hall
