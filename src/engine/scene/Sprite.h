#pragma once
// A picture: a file (or a part of one), or a frame of a sprite-frame atlas by
// name. Headless it is data for the renderer: the file or frame name, the
// rectangle, flips, blending. Its content size is the picture's own size as
// far as ImageSizes / SpriteFrames know it, else zero (a missing picture is
// drawn as a neutral frame, never a crash). An empty sprite is a
// plain holder (a physics body's anchor).
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrames.h"

namespace engine {

class Sprite : public Node {
public:
    static core::RefPtr<Sprite> create();
    static core::RefPtr<Sprite> create(const std::string& file);
    static core::RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static core::RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    Sprite();

    // Shows the whole picture of a file (or the given part of it).
    void setTexture(const std::string& file);
    void setTexture(const std::string& file, const Rect& rect);
    // Shows a frame of the sprite-frame atlas; an unknown name is logged and
    // the sprite keeps the name with a zero size.
    void setSpriteFrame(const std::string& frameName);
    // Shows a frame already looked up (a frame animation's); name may be empty.
    void setSpriteFrame(const SpriteFrameInfo& frame, const std::string& frameName = {});
    bool isFrameDisplayed(const std::string& frameName) const { return _frameName == frameName; }

    // The picture file drawn (the atlas file for a known frame).
    const std::string& getTextureFile() const { return _file; }
    // The frame name, empty when the sprite shows a file.
    const std::string& getSpriteFrameName() const { return _frameName; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Sprite>(); }
    void afterClone(const Node& from) override { copySpriteProperties(static_cast<const Sprite&>(from)); }
    // Kinds that keep a size of their own (nine-slice) take the picture's
    // size only when they have none yet.
    virtual void adoptPictureSize(const Size& size) { setContentSize(size); }
    void copySpriteProperties(const Sprite& from);

    std::string _file;
    std::string _frameName;
    Rect _rect;
    bool _rotated = false;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blend;
};

}  // namespace engine
