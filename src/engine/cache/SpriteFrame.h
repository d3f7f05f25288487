#pragma once
// A named piece of an atlas texture: where it lies in the texture (pixels,
// y down from the top edge, as atlas tools write it), whether it is stored
// turned a quarter clockwise, and the size and offset of the picture it was
// trimmed from, so a sprite keeps its full size and centre.
#include <string>

#include "core/Ref.h"
#include "engine/cache/Texture2D.h"
#include "engine/scene/Geometry.h"

namespace engine {

class SpriteFrame : public core::Ref {
public:
    // A frame of a texture file that may not be loaded (yet).
    static core::RefPtr<SpriteFrame> create(std::string_view textureFile, const Rect& rect);
    static core::RefPtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                                       const Vec2& offset = {}, const Size& originalSize = {});
    SpriteFrame(std::string textureFile, core::RefPtr<Texture2D> texture, const Rect& rect, bool rotated,
                const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    // The texture's file: the loaded texture's own, or the one named.
    const std::string& getTextureFilename() const { return _textureFile; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The untrimmed picture's size: what a sprite of this frame measures.
    const Size& getOriginalSize() const { return _originalSize; }

private:
    std::string _textureFile;
    core::RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
