#include "app/InputPlayer.h"

#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {

// The visible nodes named name below node (node itself included), in drawing order.
void collectVisible(engine::Node* node, const std::string& name, std::vector<engine::Node*>& found) {
    if (!node->isVisible()) return;
    if (node->getName() == name) found.push_back(node);
    for (const auto& child : node->getChildren())
        if (child) collectVisible(child.get(), name, found);
}

}  // namespace

engine::Node* InputPlayer::findVisibleNode(engine::Node* root, const std::string& path, int index) {
    if (!root) return nullptr;
    engine::Node* below = root;
    size_t from = 0;
    while (true) {
        const size_t slash = path.find('/', from);
        const bool last = slash == std::string::npos;
        std::vector<engine::Node*> found;
        collectVisible(below, path.substr(from, last ? std::string::npos : slash - from), found);
        if (found.empty()) return nullptr;
        if (last) {
            if (index == 0) return found.back();  // later in drawing order is drawn above
            return index <= static_cast<int>(found.size()) ? found[index - 1] : nullptr;
        }
        // An inner name is taken as the one on top, as a single name is.
        below = found.back();
        from = slash + 1;
    }
}

bool InputPlayer::typeInto(engine::Node& node, const std::string& text) {
    if (auto* box = dynamic_cast<engine::ui::EditBox*>(&node)) {
        // As a player types: the keyboard opens on the box, the text goes in
        // under the box's own rules (mode, maximum length), the return key ends it.
        box->openKeyboard();
        box->insertText(text);
        box->pressReturn();
        return true;
    }
    if (auto* field = dynamic_cast<engine::ui::TextField*>(&node)) {
        field->setString(text);
        return true;
    }
    return false;
}

bool InputPlayer::finished() const {
    return _next >= _script.steps().size() && !_holding && core::theClock().now() + 1e-9 >= _waitUntil;
}

bool InputPlayer::beforeFrame(engine::Director& director) {
    if (failed()) return false;
    const double now = core::theClock().now();
    if (_holding && now + 1e-9 >= _waitUntil) {
        // The release is this frame's one action.
        _holding = false;
        auto* dispatcher = director.getEventDispatcher();
        const engine::Vec2 point = _holdPoint;
        director.queueInput([dispatcher, point] { dispatcher->touchEnded(0, point); });
        return true;
    }
    while (_next < _script.steps().size() && now + 1e-9 >= _waitUntil) {
        const InputStep& step = _script.steps()[_next++];
        if (step.kind == InputStep::Kind::Wait) {
            _waitUntil = now + step.seconds;
            continue;
        }
        if (!run(step, director)) return false;
        break;  // one action a frame
    }
    return true;
}

bool InputPlayer::run(const InputStep& step, engine::Director& director) {
    engine::Scene* scene = director.getRunningScene();
    auto fail = [&](const std::string& why) {
        _error = step.describe() + " failed: " + why;
        return false;
    };
    if (step.kind == InputStep::Kind::Back) {
        auto* dispatcher = director.getEventDispatcher();
        director.queueInput([dispatcher] {
            dispatcher->keyPressed(engine::KeyCode::KEY_BACK);
            dispatcher->keyReleased(engine::KeyCode::KEY_BACK);
        });
        GC_LOGD("input: {}", step.describe());
        return true;
    }
    if (step.kind == InputStep::Kind::Hold) {
        // The same finger the desktop's mouse is, pressed where the player
        // would put it; the following steps wait for its release.
        const engine::Vec2 point{step.x, step.y};
        auto* dispatcher = director.getEventDispatcher();
        director.queueInput([dispatcher, point] { dispatcher->touchBegan(0, point); });
        _holding = true;
        _holdPoint = point;
        _waitUntil = core::theClock().now() + step.seconds;
        GC_LOGD("input: {}", step.describe());
        return true;
    }
    if (step.kind == InputStep::Kind::Open) {
        if (!_opener || !_opener(step.widget)) return fail("no screen registered as \"" + step.widget + "\"");
        GC_LOGD("input: {}", step.describe());
        return true;
    }
    engine::Node* node = findVisibleNode(scene, step.widget, step.index);
    if (!node) {
        const std::string which = step.index ? " #" + std::to_string(step.index) : "";
        return fail("no visible widget named \"" + step.widget + "\"" + which + " in the running scene");
    }
    if (step.kind == InputStep::Kind::Type) {
        if (!typeInto(*node, step.text)) return fail("\"" + step.widget + "\" takes no text");
        GC_LOGD("input: {}", step.describe());
        return true;
    }
    // A tap at the middle of the widget, through the dispatcher, so that a
    // dialog above it swallows the touch as it would a finger's.
    const auto& size = node->getContentSize();
    engine::Vec2 point = node->convertToWorldSpace({size.width / 2, size.height / 2});
    auto* dispatcher = director.getEventDispatcher();
    director.queueInput([dispatcher, point] {
        dispatcher->touchBegan(0, point);
        dispatcher->touchEnded(0, point);
    });
    GC_LOGD("input: {} at ({:.0f}, {:.0f})", step.describe(), point.x, point.y);
    return true;
}

}  // namespace app
