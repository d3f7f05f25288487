#pragma once
// An off-screen picture that node trees are drawn into and that can be saved
// as a PNG file in the writable folder. Headless, drawing is simple: the
// clear colour, then each visible colour layer of the tree as its rectangle
// in its displayed colour and opacity, in drawing order, with the node's
// whole transform (turned and mirrored rectangles included). The picture
// covers world space from (0, 0) to its size.
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/cache/Texture2D.h"
#include "engine/image/Image.h"
#include "engine/scene/Color.h"

namespace engine {

class Node;

enum class DepthStencilFormat { None, Depth24Stencil8 };
enum class ImageFormat { PNG, JPEG };

class RenderTexture : public core::Ref {
public:
    // Null for a side <= 0 or above the largest picture the image layer makes.
    static core::RefPtr<RenderTexture> create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                              DepthStencilFormat depthStencil = DepthStencilFormat::None);
    RenderTexture(core::RefPtr<Image> image, PixelFormat format, DepthStencilFormat depthStencil);

    // Colour parts from 0 to 1, as the drawing layer takes them.
    void beginWithClear(double r, double g, double b, double a);
    void begin() { _drawing = true; }
    // Draws the node and its visible descendants. Only between begin and end.
    void draw(Node* node);
    void end() { _drawing = false; }
    void clear(double r, double g, double b, double a);

    // Writes the picture as a PNG file under the writable folder. A name
    // that would land outside it, an unknown format, or a failed write is
    // one log line and false. Without RGBA the picture is saved opaque.
    bool saveToFile(std::string_view fileName, ImageFormat format = ImageFormat::PNG, bool isRGBA = true) const;

    const Image& getImage() const { return *_image; }
    PixelFormat getPixelFormat() const { return _format; }
    DepthStencilFormat getDepthStencilFormat() const { return _depthStencil; }

private:
    void drawTree(Node* node);
    void fill(const Node& node, const Color4B& color);

    core::RefPtr<Image> _image;
    PixelFormat _format;
    DepthStencilFormat _depthStencil;
    bool _drawing = false;
};

}  // namespace engine
