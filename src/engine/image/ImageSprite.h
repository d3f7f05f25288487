#pragma once
// A sprite that shows a picture held in memory rather than a file: a
// captcha decoded from a web reply's Base64 text, a QR code. Its content
// size and texture rectangle are the picture's pixel size.
#include <string_view>

#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ImageSprite : public Sprite {
public:
    // Nothing for a null image.
    static core::RefPtr<ImageSprite> createWithImage(const core::RefPtr<Image>& image);
    // The Base64 text of a PNG file. Nothing, with one log line, when the
    // text is not Base64 or the bytes are not a whole picture.
    static core::RefPtr<ImageSprite> createWithBase64(std::string_view text);

    const core::RefPtr<Image>& getImage() const { return _image; }
    void setImage(const core::RefPtr<Image>& image);

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ImageSprite>(); }
    void afterClone(const Node& from) override;

private:
    core::RefPtr<Image> _image;
};

}  // namespace engine
