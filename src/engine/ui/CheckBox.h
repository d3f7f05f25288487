/*
 * Declares a two-state box that keeps its tick, one listener and five picture paths. Taps come in
 * through onTouchEnded and are reported, while setSelected changes the same flag in silence.
 * Cloning takes two steps: createCloneInstance makes an empty box, then copySpecialProperties
 * fills it from the source.
 */
#pragma once
// A box that a tap ticks or unticks; its listener hears which.
#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
public:
    // Names the state after the tap, not the one before it.
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using ccCheckBoxCallback = std::function<void(core::Ref* sender, EventType type)>;

    static core::RefPtr<CheckBox> create();
    static core::RefPtr<CheckBox> create(const std::string& background, const std::string& cross,
                                         TextureResType type = TextureResType::LOCAL);
    CheckBox();
    std::string getDescription() const override { return "CheckBox"; }

    // Sets the state without telling the listener.
    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // Keeps a single listener: a second call replaces the first, and an empty function turns
    // reporting off.
    void addEventListener(ccCheckBoxCallback callback) { _callback = std::move(callback); }
    // Replaces all five paths at once, so a path left at its default is cleared rather than kept.
    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled = "", const std::string& crossDisabled = "",
                      TextureResType type = TextureResType::LOCAL);
    const std::string& getBackgroundFile() const { return _background; }
    const std::string& getCrossFile() const { return _cross; }
    const std::string& getBackgroundSelectedFile() const { return _backgroundSelected; }
    const std::string& getBackgroundDisabledFile() const { return _backgroundDisabled; }
    const std::string& getCrossDisabledFile() const { return _crossDisabled; }

protected:
    // Must make a CheckBox, because copySpecialProperties casts on that assumption.
    core::RefPtr<Node> createCloneInstance() const override { return core::make<CheckBox>(); }
    void copySpecialProperties(const Widget& from) override;
    void onTouchEnded(Touch* touch, Event* event) override;

    bool _selected = false;
    ccCheckBoxCallback _callback;
    std::string _background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled;
};

}  // namespace engine::ui
