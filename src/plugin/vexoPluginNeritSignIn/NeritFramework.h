#pragma once
// The Nerit sign-in plug-in's own small framework: its pop-up base, custom
// events, sounds, widget helpers and web-API wrapper. They share no state with
// the fishing app's classes of the same names; each is this plug-in's own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Color.h"
#include "engine/scene/LayerColor.h"

namespace hall::nerit_signin {

// Where the plug-in's resources lie.
inline constexpr const char* kResDir = "plugin/vexoPluginNeritSignIn/res/";
inline constexpr const char* kOpenSound = "plugin/vexoPluginNeritSignIn/res/sound/open.mp3";
inline constexpr const char* kCloseSound = "plugin/vexoPluginNeritSignIn/res/sound/close.mp3";
inline constexpr const char* kClickSound = "plugin/vexoPluginNeritSignIn/res/sound/click.mp3";

// The plug-in's sounds. Effects play at the plug-in's effect volume and, as
// every sound of the hall, only while the hall's sound effects are on.
class GameSoundMgr {
public:
    // The id of the sound, or -1 when nothing plays.
    static int playEffect(const std::string& path, bool loop = false);
    static void stopEffect(int id);
    static void setEffectVolume(float volume);
    static float getEffectVolume();
};

// The plug-in's custom events, dispatched by name through the engine.
class GameEvents {
public:
    static constexpr const char* GetSignInAward = "GetSignInAward";
    // A listener of the name bound to target: it goes away with the target.
    static void addEvent(const std::string& name, engine::Node* target, std::function<void()> fn);
    // Every listener of the name in the app hears it.
    static void postEvent(const std::string& name);
    static void triggerEventGetSignInAward() { postEvent(GetSignInAward); }
};

// Widget helpers.
namespace Utility {
// The node of that name at any depth below root, or null.
engine::Node* seekChildByName(engine::Node* root, const std::string& name);
// The named node's tap plays the plug-in's click, then calls fn; the node, or null.
engine::Node* addClickEventForChild(engine::Node* root, const std::string& name, std::function<void()> fn);
}  // namespace Utility

// The plug-in's two web requests. A registration names its owner; the answer
// goes to the newest registration for the id whose owner is still there, and
// an owner removes only its own, so a button leaving the scene never takes a
// dialog's handler away.
class ApiEventMgr {
public:
    enum EventId { EVENT_REQUEST_SIGN_IN_INFO = 1, EVENT_GET_SIGN_IN_REWARD = 2 };
    // The plug-in's fixed sign-in class and app.
    static constexpr int64_t kSignInClassId = 20180720;
    static constexpr int64_t kAppId = 41001;
    using Handler = std::function<void(bool ok, const core::Value& reply)>;

    static ApiEventMgr& getInstance();
    void registEventHandler(int id, core::Ref* owner, Handler handler);
    void removeEventHandler(int id, const core::Ref* owner);

    void requstSignInInfo();
    void requstGetSignInReward();
    // An answer for the id: to its handler, or dropped when none is registered.
    void deliver(int id, bool ok, const core::Value& reply);

private:
    void send(const char* method, int id);
    struct Entry {
        int id;
        core::WeakRef<core::Ref> owner;
        const core::Ref* address;
        Handler handler;
    };
    std::vector<Entry> _entries;  // registration order
};

// The plug-in's pop-up base: hidden and untouchable when built, shown modal
// with a pop-in and a fade, hidden again with the reverse; with touch-to-hide
// a touch that begins and ends outside `panelMain` hides it.
class BaseLayer : public engine::LayerColor {
public:
    // The class fields, each the concrete class's own.
    struct ClassFields {
        std::string csbFile;
        std::optional<engine::Color4B> color;  // unset: black at opacity 0
        bool isTouchToHide = false;
    };
    static constexpr double kAnimationTime = 0.3;
    static constexpr uint8_t kShownOpacity = 191;

    template <class T>
    static core::RefPtr<T> create() {
        auto layer = core::make<T>();
        static_cast<BaseLayer*>(layer.get())->initLayer(T::classFields());
        return layer;
    }

    virtual void show();
    virtual void hide();
    void onBtnClose();
    bool isShown() const { return _shown; }

    bool onTouchBegin(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled() { _isBeingTouchToHide = false; }

protected:
    virtual void initData() {}
    virtual void initUI() {}
    virtual void registerEventListener() {}
    virtual void onShowEnd() {}
    virtual void onHideEnd() {}

    engine::Node* _rootNode = nullptr;
    engine::Node* _btnClose = nullptr;
    engine::Node* _panelMain = nullptr;

private:
    void initLayer(const ClassFields& fields);
    bool outsidePanel(const engine::Touch* touch) const;

    ClassFields _fields;
    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    bool _isBeingTouchToHide = false;
    bool _shown = false;
};

}  // namespace hall::nerit_signin
