#pragma once
// The base of the skill-rune buttons: the rune id and button type, the
// layout "btnRune_<type>" with the rune's icon, and a tap that also sees the
// end of a touch begun elsewhere. A touch that begins inside the tap area
// (the icon's size centred on the button's origin) is swallowed; one that
// ends inside it bounces the button and runs onBtnQuickClick.
//
// Derived buttons are made by their create(), which runs the hooks in
// order: initData, layout and icon, initUI, touch and node events, registEvents.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace marlinor {

class BtnRuneBase : public engine::Node {
public:
    static constexpr int TYPE_CD = 1;
    static constexpr int TYPE_TOGGLE = 2;
    static constexpr int TYPE_CD_COUNT = 3;
    static constexpr const char* kLayoutPrefix = "marlinor/game/ui/sunvale/skillrunes/btnRune_";
    static constexpr const char* kIconPrefix = "marlinor/game/images/rune_panel/rune_";
    static constexpr const char* kClickSound = "sunvaleSound/click.mp3";
    static constexpr int kBounceTag = 0xB11;

    BtnRuneBase(int64_t runeId, int type);

    int64_t getRuneId() const { return _runeId; }
    int getType() const { return _type; }
    engine::Node* getRoot() const { return _root.get(); }
    // The tap area in the button's own space.
    engine::Rect getTapRect() const;

    static std::string layoutPath(int type);
    static std::string iconPath(int64_t runeId);

protected:
    // The construction steps, run once by the derived create().
    void build();

    virtual void initData(int64_t runeId, int type) { (void)runeId, (void)type; }
    virtual void initUI(int64_t runeId, int type) { (void)runeId, (void)type; }
    virtual void registEvents() {}
    virtual void onBtnQuickClick() {}

    // A widget of the button's layout (strict harnesses report a missing one).
    engine::Node* seek(std::string_view name) const;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    int64_t _runeId;
    int _type;
    core::RefPtr<engine::Node> _root;
    engine::Node* _icon = nullptr;
    core::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace marlinor
