/*
 * Paints colour layers into an image on the CPU, pixel by pixel, and saves the result as PNG.
 * draw() walks a node tree, drawTree() settles the order, fill() finds the pixels a layer covers
 * and blend() mixes each one into the picture. Drawing adds to what the image already holds, so a
 * fresh picture needs beginWithClear() or clear() first. World y runs up while picture rows run
 * down, and fill() is where the two are matched.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Clamping before the cast keeps values such as 1.2 from wrapping round; 0.5 gives 127.5, which
// rounds to 128.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Straight-alpha "source over" of one pixel.
Image::Pixel blend(const Image::Pixel& dst, const Color4B& src) {
    if (src.a == 255) return {src.r, src.g, src.b, 255};
    // Red at alpha 128 over opaque blue: sa is about 0.502 and oa is 1, so the result is (128, 0,
    // 127, 255).
    const double sa = src.a / 255.0, da = dst.a / 255.0;
    const double oa = sa + da * (1 - sa);
    // Both pixels are fully transparent here; returning now avoids dividing by zero in mix.
    if (oa <= 0) return {0, 0, 0, 0};
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

}  // namespace

core::RefPtr<RenderTexture> RenderTexture::create(int width, int height, PixelFormat format,
                                                  DepthStencilFormat depthStencil) {
    auto image = Image::create(width, height);
    if (!image) {
        GC_WARN("render texture: cannot make a {} by {} picture", width, height);
        return nullptr;
    }
    return core::make<RenderTexture>(std::move(image), format, depthStencil);
}

RenderTexture::RenderTexture(core::RefPtr<Image> image, PixelFormat format, DepthStencilFormat depthStencil)
    : _image(std::move(image)), _format(format), _depthStencil(depthStencil) {}

// Overwrites each pixel, alpha included, instead of blending, and works outside begin and end too.
void RenderTexture::clear(double r, double g, double b, double a) {
    const Image::Pixel p{toByte(r), toByte(g), toByte(b), toByte(a)};
    for (int y = 0; y < _image->getHeight(); ++y)
        for (int x = 0; x < _image->getWidth(); ++x) _image->setPixel(x, y, p);
}

void RenderTexture::beginWithClear(double r, double g, double b, double a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::draw(Node* node) {
    if (!_drawing) {
        GC_WARN("render texture: draw outside begin and end is ignored");
        return;
    }
    if (node) drawTree(node);
}

void RenderTexture::drawTree(Node* node) {
    // A hidden node hides its whole subtree, since its children are not visited either.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();  // drawing order
    size_t i = 0;
    // Relies on the children being sorted by z order. With orders -1, 0 and 2 the first child is
    // painted, then the node itself, then the other two, because i carries on from where this loop
    // stopped.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawTree(children[i].get());
    // Other kinds of node paint nothing themselves, but their children are still walked.
    if (const auto* layer = dynamic_cast<const LayerColor*>(node))
        fill(*layer, Color4B(layer->getDisplayedColor(), layer->getDisplayedOpacity()));
    for (; i < children.size(); ++i) drawTree(children[i].get());
}

void RenderTexture::fill(const Node& node, const Color4B& color) {
    const Size size = node.getContentSize();
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    const AffineTransform toNode = toWorld.inverse();
    // The world box of the four corners bounds the pixels to test.
    const Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}), toWorld.apply({0, size.height}),
                             toWorld.apply({size.width, size.height})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A node scaled or placed out of all measure draws nothing.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    const int w = _image->getWidth(), h = _image->getHeight();
    // Clamped as reals first: a far-off node must not overflow the cast.
    const int x0 = static_cast<int>(std::clamp(std::floor(minX), 0.0, double(w)));
    // The limits cross when the box misses the picture, so the loops do not run. With w = 100, a
    // box from -50 to -10 gives x0 = 0 and x1 = -1; one from 150 to 180 gives x0 = 100 and x1 =
    // 99.
    const int x1 = static_cast<int>(std::clamp(std::ceil(maxX), -1.0, w - 1.0));
    const int y0 = static_cast<int>(std::clamp(std::floor(minY), 0.0, double(h)));
    const int y1 = static_cast<int>(std::clamp(std::ceil(maxY), -1.0, h - 1.0));
    for (int wy = y0; wy <= y1; ++wy) {
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres; picture rows run top down, world y runs up.
            const Vec2 p = toNode.apply({x + 0.5, wy + 0.5});
            // The box of a turned node is larger than the node, so each pixel centre is tested in
            // node space. The far edges are left out: a layer 10 wide at x = 0 paints columns 0 to
            // 9, and a neighbour starting at 10 does not blend over them.
            if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) continue;
            // With h = 100, world row 0 is picture row 99.
            const int row = h - 1 - wy;
            _image->setPixel(x, row, blend(_image->pixelAt(x, row), color));
        }
    }
}

bool RenderTexture::saveToFile(std::string_view fileName, ImageFormat format, bool isRGBA) const {
    if (format != ImageFormat::PNG) {
        GC_WARN("render texture: only PNG files are written, not {}", fileName);
        return false;
    }
    const std::string& folder = theFileUtils().getWritablePath();
    const std::string full = FileUtils::isAbsolutePath(fileName) ? std::string(fileName) : folder + std::string(fileName);
    // Checked on the joined path, so a relative name that climbs out with ".." is refused as well.
    if (folder.empty() || !FileUtils::isPathInside(folder, full)) {
        GC_WARN("render texture: {} is outside the writable folder", fileName);
        return false;
    }
    if (isRGBA) return _image->saveToFile(full);
    // The alpha is changed in a copy, so the picture itself stays as drawn.
    auto opaque = Image::create(_image->getWidth(), _image->getHeight());
    opaque->data() = _image->getData();
    // Alpha is every fourth byte (3, 7, 11 and so on); the colour bytes are kept as they are, not
    // blended onto a background.
    for (size_t i = 3; i < opaque->data().size(); i += 4) opaque->data()[i] = 255;
    return opaque->saveToFile(full);
}

}  // namespace engine
