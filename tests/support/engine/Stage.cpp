/*
 * Wraps the shared director, frame inbox and layout loader, resetting all three at both ends of a
 * Stage's life. Layouts shown go onto the running scene, and lookups by name search that same
 * scene. Taps, drags and the back key go to the event dispatcher at once, while time moves only
 * through tick and advance. Lookups the loader reports as missing are gathered in two lists, one
 * for optional widgets.
 */
#include "support/engine/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/FrameInbox.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "support/engine/Frames.h"

namespace engine::test {

namespace {
Director* director() { return Director::getInstance(); }
}  // namespace

Stage::Stage(bool strict) : _strict(strict) {
    director()->reset();
    core::theFrameInbox().clear();
    layout::LayoutLoader::reset();
    // The handler captures this, so it must not be called once the Stage is gone.
    layout::LayoutLoader::setMissingWidgetHandler([this](const layout::LayoutLoader::MissingWidget& m) {
        if (m.optional) {
            _absentOptional.push_back(m);
            return;
        }
        _missing.push_back(m);
        // Read at each report, so setStrict affects later lookups only; the miss is recorded in
        // either mode.
        if (_strict)
            ADD_FAILURE() << "layout \"" << m.layout << "\" " << (m.wrongKind ? "holds another kind of node named \"" : "lacks \"")
                          << m.name << "\" as a " << m.kind;
    });
}

Stage::~Stage() {
    director()->reset();
    core::theFrameInbox().clear();
    layout::LayoutLoader::reset();
}

void Stage::useResources(const std::string& folder) {
    FileUtils::getInstance()->setDefaultResourceRootPath(folder);
    layout::LayoutLoader::purgeCache();
}

Scene* Stage::scene() { return runningScene(); }

Node* Stage::show(std::string_view layoutPath, int z) {
    auto root = layout::LayoutLoader::createNode(layoutPath);
    scene()->addChild(root.get(), z);
    // The returned pointer does not own the node; it is good only while the scene or another
    // holder keeps it.
    return root.get();
}

void Stage::tick(double dt) { director()->tick(dt); }

void Stage::advance(double seconds) { advanceFrames(seconds); }

Node* Stage::find(std::string_view name) { return ui::Helper::seekNodeByName(scene(), name); }

Vec2 Stage::centreOf(const Node& node) {
    Rect box = node.getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

bool Stage::tap(std::string_view name) {
    Node* node = find(name);
    if (!node) {
        ADD_FAILURE() << "tap: no node named \"" << name << "\" in the running scene";
        return false;
    }
    if (!node->isVisibleInTree()) {
        ADD_FAILURE() << "tap: \"" << name << "\" is not shown";
        return false;
    }
    // Only the point is passed on, so true means the tap was sent, not that this node received it.
    tap(centreOf(*node));
    return true;
}

void Stage::tap(const Vec2& point) {
    auto* d = director()->getEventDispatcher();
    // Each tap or drag takes the next touch id, so no two gestures of one Stage share one.
    int id = _nextTouch++;
    d->touchBegan(id, point);
    d->touchEnded(id, point);
}

void Stage::drag(const Vec2& from, const Vec2& to, int steps) {
    auto* d = director()->getEventDispatcher();
    int id = _nextTouch++;
    d->touchBegan(id, from);
    steps = std::max(1, steps);
    // A drag from x = 0 to 60 in 6 steps moves to 10, 20 and so on up to 60, so the last move is
    // already at the release point. The cast avoids integer division, which would give 0 until the
    // last step.
    for (int i = 1; i <= steps; ++i) d->touchMoved(id, from + (to - from) * (static_cast<double>(i) / steps));
    d->touchEnded(id, to);
}

void Stage::pressBack() {
    auto* d = director()->getEventDispatcher();
    d->keyPressed(KeyCode::KEY_BACK);
    d->keyReleased(KeyCode::KEY_BACK);
}

std::string Stage::text(std::string_view name) {
    Node* node = find(name);
    // A cast of a null node gives null, so an absent name falls through to the same failure as a
    // node of another kind.
    if (auto* t = dynamic_cast<ui::Text*>(node)) return t->getString();
    if (auto* t = dynamic_cast<ui::TextAtlas*>(node)) return t->getString();
    if (auto* t = dynamic_cast<ui::TextBMFont*>(node)) return t->getString();
    if (auto* t = dynamic_cast<ui::TextField*>(node)) return t->getString();
    if (auto* b = dynamic_cast<ui::Button*>(node)) return b->getTitleText();
    ADD_FAILURE() << "text: no text widget named \"" << name << "\" in the running scene";
    return {};
}

bool Stage::isShown(std::string_view name) {
    Node* node = find(name);
    // An absent node is simply not shown: unlike tap and text, this raises no test failure.
    return node && node->isRunning() && node->isVisibleInTree();
}

}  // namespace engine::test
