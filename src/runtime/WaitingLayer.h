#pragma once
// The runtime's modal waiting indicator: a full-screen layer that takes every
// touch and the back key, so nothing below reacts while a request is out.
//
// show(true, ...) puts the one shared indicator on top of the running scene
// (a second show(true) replaces it); show(false) takes it away. create() makes
// a separate indicator node that its caller places and removes itself.
//
// Results, read by the handler through getResult(): OK when show(false) took
// it away, TIMEOUT when its time-out passed, CANCEL when the player cancelled a
// cancelable one (back key), CLOSE when it went for any other reason (a newer
// show(true), its scene left). The handler runs for OK, TIMEOUT and CANCEL;
// a layer that closes because its scene is being torn down calls nothing.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"

namespace runtime {

enum WaitingLayerResult : int {
    WAITINGLAYER_RESULT_NONE = 0,
    WAITINGLAYER_RESULT_OK = 1,
    WAITINGLAYER_RESULT_TIMEOUT = 2,
    WAITINGLAYER_RESULT_CANCEL = 3,
    WAITINGLAYER_RESULT_CLOSE = 4,
};

class WaitingLayer : public engine::LayerColor {
public:
    using Handler = std::function<void(WaitingLayer* layer)>;

    // Drawn above every dialog of the scene.
    static constexpr int kZOrder = 100000;

    // visible true: shows the shared indicator (timeoutSeconds 0 = none); false: hides it.
    static void show(bool visible, bool cancelable = false, double timeoutSeconds = 0, Handler handler = {},
                     const std::string& text = "");
    // An indicator node that the caller places; it has no time-out and no handler.
    static core::RefPtr<WaitingLayer> create();
    // The shared indicator while it is shown (tests, and the back key's owner).
    static WaitingLayer* shared();

    WaitingLayer();
    ~WaitingLayer() override;

    int getResult() const { return _result; }
    bool isCancelable() const { return _cancelable; }
    double getTimeout() const { return _timeout; }
    const std::string& getText() const { return _text; }

    // The player's cancel: does nothing unless cancelable.
    void cancel();

    void onExit() override;

private:
    void setUp(bool cancelable, double timeoutSeconds, Handler handler, const std::string& text);
    // Records the result, leaves the tree and, when asked, runs the handler once.
    void finish(int result, bool callHandler);

    Handler _handler;
    std::string _text;
    bool _cancelable = false;
    double _timeout = 0;
    int _result = WAITINGLAYER_RESULT_NONE;
};

}  // namespace runtime
