#pragma once
// The engine half of the test harness: a fresh director with a running scene
// on the manual clock, the player's inputs and what the player would see.
//
//   engine::test::Stage stage;                  // strict: a missing widget fails the test
//                                               // (an optional one is only noted)
//   stage.useResources(GC_SOURCE_ROOT "/tests/engine/layout/fixtures");
//   Node* root = stage.show("ui/close_layer.csb");   // loaded onto the running scene
//   stage.tap("btn_ok");                         // press and release on its centre
//   stage.advance(0.5);                          // frames of at most 1/60 s
//   EXPECT_EQ(stage.text("title"), "OK");
//
// Input goes straight to the event dispatcher, as the desktop backend's
// queued input would at the start of the next frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::test {

class Stage {
public:
    explicit Stage(bool strict = true);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Layout files are found under this folder (and the loader forgets what it read).
    void useResources(const std::string& folder);

    // The running scene, made empty first when there is none.
    Scene* scene();
    // The layout loaded and added to the running scene at z; its root.
    Node* show(std::string_view layoutPath, int z = 0);
    void tick(double dt = 1.0 / 60);
    void advance(double seconds);

    // Depth-first from the running scene; null when absent.
    Node* find(std::string_view name);
    template <class T>
    T* find(std::string_view name) { return dynamic_cast<T*>(find(name)); }

    // A press and release at the centre of the named node's on-screen box;
    // false (and a test failure) when the node is absent or not shown.
    bool tap(std::string_view name);
    void tap(const Vec2& point);
    // Press at from, steps moves to to, release there.
    void drag(const Vec2& from, const Vec2& to, int steps = 6);
    // The device back key (Escape on the desktop), pressed and released.
    void pressBack();

    // What the named widget shows as text (Text, TextAtlas, TextBMFont,
    // TextField, a button's title); "" and a test failure when absent.
    std::string text(std::string_view name);
    // In the running scene and visible through all its ancestors.
    bool isShown(std::string_view name);
    // The centre of the node's box in world space.
    static Vec2 centreOf(const Node& node);

    // Strict: each widget a layout lacked fails the test where it was asked for.
    void setStrict(bool strict) { _strict = strict; }
    bool isStrict() const { return _strict; }
    const std::vector<layout::LayoutLoader::MissingWidget>& missingWidgets() const { return _missing; }
    // The optional lookups that found nothing: noted, never a failure.
    const std::vector<layout::LayoutLoader::MissingWidget>& absentOptionalWidgets() const { return _absentOptional; }

private:
    bool _strict;
    int _nextTouch = 1;
    std::vector<layout::LayoutLoader::MissingWidget> _missing;
    std::vector<layout::LayoutLoader::MissingWidget> _absentOptional;
};

}  // namespace engine::test
