#pragma once
// A nine-slice picture: stretched to any size, its corners kept at their own
// size and its edges stretched along one axis. It takes the picture's size
// until it is given one of its own (setContentSize / setPreferredSize).
#include "engine/scene/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
public:
    static core::RefPtr<Scale9Sprite> create();
    static core::RefPtr<Scale9Sprite> create(const std::string& file);
    static core::RefPtr<Scale9Sprite> create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static core::RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName);
    static core::RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size (the corners and edges are cut from it).
    const Size& getOriginalSize() const { return _originalSize; }
    // The stretchable middle, in the picture's points; empty: the middle third.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    // Off: the picture is scaled as a whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Scale9Sprite>(); }
    void afterClone(const Node& from) override;
    void adoptPictureSize(const Size& size) override;

private:
    Size _originalSize;
    Rect _capInsets;
    bool _scale9Enabled = true;
    bool _sized = false;  // given a size of its own
};

}  // namespace engine
