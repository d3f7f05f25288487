#pragma once
// A texture as the engine layer knows it: the image file it came from, its
// pixel size, the pixel format it was made in and how it is sampled. Pixels
// are the drawing backend's business; headless, a texture is this record.
#include <string>

#include "core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { ClampToEdge, Repeat, MirroredRepeat };

struct TexParams {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    bool operator==(const TexParams&) const = default;
};

class Texture2D : public core::Ref {
public:
    // The format that textures made from now on take. The battle's loading
    // switches it to RGB565 for its opaque backgrounds and back.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    Texture2D(std::string path, int pixelsWide, int pixelsHigh);

    const std::string& getPath() const { return _path; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSize() const { return {static_cast<double>(_pixelsWide), static_cast<double>(_pixelsHigh)}; }
    PixelFormat getPixelFormat() const { return _format; }

    void setTexParameters(const TexParams& params) { _params = params; }
    const TexParams& getTexParameters() const { return _params; }
    // Linear filtering (smooth when scaled), keeping the wrap modes.
    void setAntiAliasTexParameters();
    // Nearest filtering (hard pixels), keeping the wrap modes.
    void setAliasTexParameters();
    bool isAntiAlias() const { return _params.minFilter == TextureFilter::Linear; }

private:
    std::string _path;
    int _pixelsWide, _pixelsHigh;
    PixelFormat _format;
    TexParams _params;
};

}  // namespace engine
