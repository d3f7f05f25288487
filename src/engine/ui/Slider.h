/*
 * Keeps a whole-number value within its maximum and lets it change in two ways: silently from
 * code, or by touch with an event. Both the value and the maximum are held in range by their
 * setters, and slideTo keeps the same range by clamping the touch to the bar.
 */
#pragma once
// A bar with a handle; dragging sets the percent (0..max) and tells the listener.
#include "engine/ui/Widget.h"

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED = 0, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(core::Ref* sender, EventType type)>;

    static core::RefPtr<Slider> create();
    Slider();
    std::string getDescription() const override { return "Slider"; }

    // Sets the value without telling the listener.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // Raises anything below 1 to 1. Lowering the maximum pulls the value down with it, without an
    // event: 80 becomes 50 when the maximum is set to 50.
    void setMaxPercent(int max);
    int getMaxPercent() const { return _maxPercent; }
    // Holds one listener; a new one replaces the last, and an empty one ends the events.
    void addEventListener(ccSliderCallback callback) { _callback = std::move(callback); }
    void loadBarTexture(const std::string& f, TextureResType = TextureResType::LOCAL) { _bar = f; }
    void loadProgressBarTexture(const std::string& f, TextureResType = TextureResType::LOCAL) { _progress = f; }
    void loadSlidBallTextures(const std::string& normal, const std::string& = "", const std::string& = "",
                              TextureResType = TextureResType::LOCAL) { _ball = normal; }
    const std::string& getBarFile() const { return _bar; }
    const std::string& getProgressBarFile() const { return _progress; }
    const std::string& getSlidBallFile() const { return _ball; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Slider>(); }
    void copySpecialProperties(const Widget& from) override;
    // Does nothing while the bar has no width, and sends no event when the point falls on the
    // current value.
    void slideTo(const Vec2& worldPoint);
    void notify(EventType type);

    int _percent = 0;
    int _maxPercent = 100;
    ccSliderCallback _callback;
    std::string _bar, _progress, _ball;
};

}  // namespace engine::ui
