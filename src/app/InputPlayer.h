#pragma once
// Plays an input script against the running scene, one step at a time on the
// client clock: a wait holds the following steps back for its seconds; every
// other step runs before a frame, one per frame, so what a tap started (a
// dialog opening, a scene change) has happened before the next step looks for
// its widget. Taps, holds and the back key go through the director's input
// queue, exactly where the desktop's mouse and keyboard go. A hold keeps its
// touch down for its seconds; the release runs before the next step.
#include <functional>
#include <string>

#include "app/InputScript.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace app {

class InputPlayer {
public:
    explicit InputPlayer(InputScript script) : _script(std::move(script)) {}

    // Runs what is due before the next frame. False once a step has failed;
    // error() then says which step and why.
    bool beforeFrame(engine::Director& director);
    // Every step has run and the last wait, if any, is over.
    bool finished() const;
    bool failed() const { return !_error.empty(); }
    // Opens a screen by its registered name on the running scene (the "open"
    // step); false when no screen has that name.
    using Opener = std::function<bool(const std::string& name)>;
    void setOpener(Opener opener) { _opener = std::move(opener); }
    const std::string& error() const { return _error; }

    // The visible node a step names, or null: a path "a/b/c" names c below b
    // below a (each a visible descendant of the one before, not only a
    // child); index picks the index-th match in drawing order (1-based), and 0
    // the match drawn on top (dialogs share names such as "btn_close").
    static engine::Node* findVisibleNode(engine::Node* root, const std::string& path, int index = 0);
    // Types into an edit box as the keyboard would (a text field template
    // takes the text as it is); false when the node takes no text.
    static bool typeInto(engine::Node& node, const std::string& text);

private:
    bool run(const InputStep& step, engine::Director& director);

    InputScript _script;
    size_t _next = 0;
    double _waitUntil = -1;  // client time before which nothing runs
    bool _holding = false;   // a hold's touch is down until _waitUntil
    engine::Vec2 _holdPoint;
    std::string _error;
    Opener _opener;
};

}  // namespace app
