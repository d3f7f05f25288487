#pragma once
// The base of every widget: enabled and bright states, touch handling with
// the widget's own hit test, touch and click listeners, and clone(). A
// touch-enabled widget claims and (by default) swallows a touch that begins
// on it; a click is a touch that ends on the widget it began on.
#include <functional>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::ui {

enum class TextureResType { LOCAL = 0, PLIST = 1 };

struct Margin {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using ccWidgetTouchCallback = std::function<void(core::Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(core::Ref* sender)>;

    static core::RefPtr<Widget> create();
    Widget();
    ~Widget() override;

    // The kind's name as layouts write it ("Button", "Text", ...).
    virtual std::string getDescription() const { return "Widget"; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Touches on this widget are also shown to scrolling ancestors (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { _touchEventCallback = std::move(callback); }
    void addClickEventListener(ccWidgetClickCallback callback) { _clickEventCallback = std::move(callback); }

    // The world point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // No clipping ancestor cuts the point off (rows scrolled out of a list).
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // true: the widget takes its content's own size (a picture's, a text's);
    // false: it keeps the size it was given.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // The size given by layout or code (what content adaption falls back to).
    const Size& getCustomSize() const { return _customSize; }
    void setContentSize(const Size& size) override;

    // Margins for the linear arrangement of list and box panels.
    void setLayoutMargin(const Margin& m) { _layoutMargin = m; }
    const Margin& getLayoutMargin() const { return _layoutMargin; }

    Widget* getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

    core::RefPtr<Widget> clone() const;

    // The touch path, called by the widget's listener (public for containers).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A scrolling ancestor sees its children's touches here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void onEnter() override;
    void cleanup() override;

protected:
    core::RefPtr<Node> createCloneInstance() const override;
    void afterClone(const Node& from) override;
    // The widget kind's own properties, for clone().
    virtual void copySpecialProperties(const Widget& from) { (void)from; }
    virtual void copyWidgetProperties(const Widget& from);
    // The content's own size when it is adapted (0 when unknown).
    virtual Size getVirtualRendererSize() const { return _customSize; }
    void updateContentSizeFromRenderer();
    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    bool ancestorsEnabledAndVisible() const;

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    bool _hitted = false;
    Size _customSize;
    Margin _layoutMargin;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    core::RefPtr<EventListenerTouchOneByOne> _touchListener;

private:
    void registerTouchListener();
};

}  // namespace engine::ui
