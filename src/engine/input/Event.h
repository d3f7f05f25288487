#pragma once
// What listeners receive: touches, keys and custom events by name. Any
// listener may stop an event's propagation to the listeners below it.
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* n) { _currentTarget = n; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code), _touch(touch) {}
    EventCode getEventCode() const { return _code; }
    Touch* getTouch() const { return _touch; }

private:
    EventCode _code;
    Touch* _touch;
};

// Key codes the client reacts to. The desktop's Escape is the device back key.
enum class KeyCode {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = KEY_BACK,
    KEY_MENU = 15,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, core::Value data) : Event(Type::CUSTOM), _name(std::move(name)), _data(std::move(data)) {}
    const std::string& getEventName() const { return _name; }
    const core::Value& getUserData() const { return _data; }
    void setUserData(core::Value v) { _data = std::move(v); }

private:
    std::string _name;
    core::Value _data;
};

}  // namespace engine
