#pragma once
// Draws a node tree into an SDL renderer, every frame: pictures from their
// files (a missing file is a neutral frame of the node's size, labelled with
// the file's base name when GC_LABEL_PLACEHOLDERS is set), colour layers and panel backgrounds, texts in
// the CJK font with their colour and size, buttons in their state, and
// clipping, opacity and z-order as the tree has them. It reads the nodes only
// through their public headers.
//
// While it lives it also answers the engine's two questions that need real
// files and fonts: an image's pixel size and a text's laid-out size.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/desktop/FrameRecord.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Director;
class Image;
class Node;
class ParticleSystem;
class PngPixels;

class SdlRenderer {
public:
    // The CJK font every text is drawn in.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Set (not "0"): a missing picture's frame carries the file's name, for developers.
    static constexpr const char* kLabelPlaceholdersVariable = "GC_LABEL_PLACEHOLDERS";

    SdlRenderer(SDL_Renderer* renderer, Director& director);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target and draws the tree (not presented).
    void draw(Node* root);

    // Design-unit size of a text in the font at fontSize (maxWidth 0: no wrapping).
    Size measureText(const std::string& text, double fontSize, double maxWidth);
    // Pixel size of an image file found through the search paths, or nothing.
    std::optional<Size> imageSize(const std::string& path);

    bool hasFont() const { return _fontOk; }
    // Missing pictures drawn as frames in the last frame drawn.
    size_t placeholdersDrawn() const { return _placeholders; }
    // The next frame drawn is also recorded into `record` (null: none is).
    void recordNextFrame(FrameRecord* record) { _record = record; }

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{0, 0, 0, 0};
        const Node* by = nullptr;  // the node that clips
    };
    // What a node puts on screen, in the order the tree gives; sorted by global z before drawing.
    struct Command {
        double globalZ;
        size_t order;
        Clip clip;
        const Node* node;
        AffineTransform world;
        uint8_t opacity;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        int wrapPixels;
        bool operator<(const TextKey& o) const;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    void collect(const Node* node, const AffineTransform& parent, Clip clip, std::vector<Command>& out);
    // The window pixels a node-space rectangle covers, cut to the clip around it.
    Clip narrow(const Clip& outer, const AffineTransform& world, const Rect& r) const;
    // The window pixels around a node-space rectangle.
    FrameRecord::Box pixelBox(const AffineTransform& world, const Rect& r) const;
    void drawNode(const Command& c);

    // Primitives in node space, mapped through the node's world transform.
    void fillRect(const AffineTransform& world, const Rect& r, Color4B color);
    void outlineRect(const AffineTransform& world, const Rect& r, Color4B color);
    // A picture (or the part `source` of it, in its pixels; empty: all) in r.
    struct Picture {
        std::string file;
        Rect source;
        bool rotated = false;  // the part is stored turned a quarter clockwise
        bool flipX = false, flipY = false;
        bool additive = false;
        // Nine-slice: the stretchable middle in the picture's pixels (empty: the middle third).
        bool nineSlice = false;
        Rect capInsets;
    };
    void drawImage(const AffineTransform& world, const Rect& r, const std::string& file, Color3B tint, uint8_t opacity);
    // labelCorner: the placeholder's name goes in its top-left corner (a title is in the middle).
    void drawPicture(const AffineTransform& world, const Rect& r, const Picture& picture, Color3B tint,
                     uint8_t opacity, const std::string& label, bool labelCorner = false);
    // Digits from a character map: each character is the cell of the strip
    // at its distance from the start character, across the node's box; a
    // character with no cell leaves its place empty. False when the strip
    // cannot be read (the caller draws the text instead).
    bool drawCharMap(const AffineTransform& world, const Rect& box, const std::string& text, const std::string& file,
                     double itemWidth, double itemHeight, int startChar, Color3B tint, uint8_t opacity);
    // A text in its bitmap font; false when the font or its picture is not there.
    bool drawBitmapFont(const AffineTransform& world, const Rect& box, const std::string& text,
                        const std::string& file, Color3B tint, uint8_t opacity);
    // One textured quad: the node rectangle r shows the texture rectangle t (pixels).
    void quad(SDL_Texture* tex, const AffineTransform& world, const Rect& r, const Rect& t, int texW, int texH,
              const Picture& p, SDL_Color col);
    void drawShapes(const Node& node, const AffineTransform& world, uint8_t opacity);
    void drawProgress(const Node& node, const AffineTransform& world, const Rect& box, uint8_t opacity);
    // An outline (size 0: none) and a shadow (alpha 0: none) around a text.
    struct TextEffects {
        Color4B outline{0, 0, 0, 0};
        int outlineSize = 0;
        Color4B shadow{0, 0, 0, 0};
        Vec2 shadowOffset{2, -2};
    };
    // Text laid in the box by alignment (0 left/bottom, 0.5 centre, 1 right/top).
    void drawText(const AffineTransform& world, const Rect& box, const std::string& text, double fontSize,
                  Color4B color, uint8_t opacity, double alignX, double alignY, bool wrap, const TextEffects& effects);
    void drawText(const AffineTransform& world, const Rect& box, const std::string& text, double fontSize,
                  Color4B color, uint8_t opacity, double alignX, double alignY, bool wrap) {
        drawText(world, box, text, fontSize, color, opacity, alignX, alignY, wrap, TextEffects());
    }
    void drawParticles(const ParticleSystem& system, const AffineTransform& world, Color3B tint, uint8_t opacity);
    void placeholder(const AffineTransform& world, const Rect& r, const std::string& file, uint8_t opacity,
                     bool labelCorner = false);

    SDL_Texture* texture(const std::string& file);
    SDL_Texture* loadPicture(const std::string& fullPath);
    SDL_Texture* pictureTexture(PngPixels& png);
    // The blend of a picture drawn at alpha: none for an opaque one at full opacity.
    void setBlend(SDL_Texture* tex, bool additive, uint8_t alpha);
    // A decoded picture held in memory (QR codes, pictures sent as Base64).
    SDL_Texture* texture(const Image& image);
    TTF_Font* font(int pixelSize);
    TTF_Font* openFont(int pixelSize) const;
    const TextTexture* textTexture(const std::string& text, int pixelSize, int wrapPixels);
    SDL_FPoint toPixels(const AffineTransform& world, double x, double y) const;
    double pixelScale() const;

    SDL_Renderer* _renderer;
    Director& _director;
    bool _fontOk = false;
    // The font file, mapped once: every size opens over the mapping, so glyph
    // loads read memory instead of seeking and reading the file each time.
    void* _fontData = nullptr;
    size_t _fontBytes = 0;
    std::map<std::string, SDL_Texture*> _textures;  // null: the file is missing or unreadable
    // Sizes read from the headers of pictures not drawn yet (a layout asks for
    // one picture's size once per widget that shows it).
    std::map<std::string, std::optional<Size>> _headerSizes;
    std::map<int, TTF_Font*> _fonts;
    std::map<TextKey, TextTexture> _texts;
    // Held with the picture, so that its address is not reused while cached;
    // dropped once no node has drawn it for a while.
    struct ImageTexture {
        core::RefPtr<Image> image;
        SDL_Texture* texture = nullptr;
        unsigned long lastFrame = 0;
    };
    std::map<const Image*, ImageTexture> _images;
    unsigned long _frame = 0;
    size_t _order = 0;
    size_t _placeholders = 0;
    FrameRecord* _record = nullptr;            // the frame being recorded, if any
    FrameRecord::Drawn* _recording = nullptr;  // the node being drawn into it
    bool _inText = false;         // a text's stamps are no painting of the node's own
    bool _inPlaceholder = false;  // nor is a placeholder's name one of its texts
    bool _labelPlaceholders = false;
    // The software renderer's textures are its own pixels: a picture is read
    // straight into them through a lock.
    bool _lockedPictures = false;
    // The format of opaque pictures: the frame's own when it has no alpha.
    Uint32 _opaqueFormat = SDL_PIXELFORMAT_RGB888;
    std::set<std::string> _missing;  // logged once each
};

}  // namespace engine
