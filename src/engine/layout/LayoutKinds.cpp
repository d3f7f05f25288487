/*
 * Translates between layout JSON and live nodes: for each kind name it registers one function that
 * builds a node from an object and one that writes the node's settings back. Readers go through
 * the typed reads (number, flag, text, pair and so on), which return an empty optional for a
 * missing or unusable value, so the node keeps its default. Unusable values are also counted in
 * one shared counter. Kinds that extend others call the shared helpers first, such as readLayout
 * inside readScroll. A key added to a reader needs its partner in the writer to survive a save and
 * reload.
 */
#include "engine/layout/LayoutKinds.h"

#include <climits>

#include <map>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleLayoutKind.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine::layout::detail {

using core::Json;

namespace {
// Counts values that were there but had the wrong type or an unknown name; missing keys do not
// count. It is a plain global that grows over all loads until resetBadValues, so a caller who
// wants the figure for one load resets it first.
int g_badValues = 0;

// An explicit null is treated like a missing key, so it leaves the default in place and is not
// counted as bad.
const Json* present(const Json& obj, std::string_view key) {
    const Json& v = core::member(obj, key);
    return v.is_null() ? nullptr : &v;
}

// The clamp comes before the cast because a double outside the range of uint8_t has no defined
// conversion. Fractions are cut off: 300 gives 255, -5 gives 0 and 127.9 gives 127. The value must
// already be known to be a number, since get<double> throws on a string.
uint8_t byte(const Json& v) { return static_cast<uint8_t>(std::clamp(v.get<double>(), 0.0, 255.0)); }

// Names of enumerations as files write them, in the enumeration's order.
template <class E, size_t N>
std::optional<E> named(const Json& obj, std::string_view key, const char* const (&names)[N]) {
    // A value that is no string was already counted by text, so only an unknown word is counted
    // below. The match is exact, including case.
    auto t = text(obj, key);
    if (!t) return std::nullopt;
    // The position in the table is the enumerator's value: "vertical" is entry 1 of kLayoutTypes
    // and becomes the enumerator with value 1.
    for (size_t i = 0; i < N; ++i)
        if (*t == names[i]) return static_cast<E>(i);
    ++g_badValues;
    return std::nullopt;
}

// These tables serve both directions: readers turn a position into an enumerator, writers index
// them with the enumerator. Order and length must therefore follow the enumerations; an enumerator
// without an entry would make a writer read past the end of its table.
constexpr const char* kLayoutTypes[] = {"absolute", "vertical", "horizontal", "relative"};
constexpr const char* kBgTypes[] = {"none", "solid", "gradient"};
constexpr const char* kDirections[] = {"none", "vertical", "horizontal", "both"};
constexpr const char* kGravities[] = {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"};
// Shared by Label and Text, whose alignment enumerations must both keep this order.
constexpr const char* kHAlign[] = {"left", "center", "right"};
constexpr const char* kVAlign[] = {"top", "center", "bottom"};
constexpr const char* kBarDirections[] = {"left", "right"};
constexpr const char* kResTypes[] = {"local", "plist"};

// Turns a reference to a concrete kind into the Node reference the loader expects. The parameter
// is taken by value, so the object stays held until the new reference exists.
template <class T>
core::RefPtr<Node> made(core::RefPtr<T> n) { return core::RefPtr<Node>(n.get()); }

// ---- panels ----

void readLayout(ui::Layout& l, const Json& o) {
    // Only keys found in the file are applied. The tests here ask whether the optional holds a
    // value, not what it is, so a clipping of false or a type with enumerator value 0 still
    // reaches its setter.
    if (auto t = named<ui::Layout::Type>(o, "layoutType", kLayoutTypes)) l.setLayoutType(*t);
    if (auto b = flag(o, "clipping")) l.setClippingEnabled(*b);
    if (auto t = named<ui::Layout::BackGroundColorType>(o, "backGroundColorType", kBgTypes)) l.setBackGroundColorType(*t);
    if (auto c = color3(o, "backGroundColor")) l.setBackGroundColor(*c);
    if (auto x = number(o, "backGroundColorOpacity")) l.setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(*x, 0.0, 255.0)));
    if (auto s = text(o, "backGroundImage")) l.setBackGroundImage(*s);
}

void writeLayout(const ui::Layout& l, Json& o) {
    o["layoutType"] = kLayoutTypes[static_cast<int>(l.getLayoutType())];
    o["clipping"] = l.isClippingEnabled();
    o["backGroundColorType"] = kBgTypes[static_cast<int>(l.getBackGroundColorType())];
    o["backGroundColor"] = toArray(l.getBackGroundColor());
    o["backGroundColorOpacity"] = l.getBackGroundColorOpacity();
    // Left out when there is no image, so reading the object back makes no call to
    // setBackGroundImage.
    if (!l.getBackGroundImage().empty()) o["backGroundImage"] = l.getBackGroundImage();
}

void readScroll(ui::ScrollView& s, const Json& o) {
    // The base settings go first; the scrolling keys are laid on top of an already configured
    // panel.
    readLayout(s, o);
    if (auto d = named<ui::ScrollView::Direction>(o, "direction", kDirections)) s.setDirection(*d);
    // pair also takes a single number, so an innerSize of 300 means 300 by 300.
    if (auto p = pair(o, "innerSize")) s.setInnerContainerSize({p->x, p->y});
    if (auto b = flag(o, "bounce")) s.setBounceEnabled(*b);
    if (auto b = flag(o, "scrollBar")) s.setScrollBarEnabled(*b);
    if (auto b = flag(o, "inertia")) s.setInertiaScrollEnabled(*b);
}

void writeScroll(const ui::ScrollView& s, Json& o) {
    writeLayout(s, o);
    o["direction"] = kDirections[static_cast<int>(s.getDirection())];
    o["bounce"] = s.isBounceEnabled();
    o["scrollBar"] = s.isScrollBarEnabled();
    o["inertia"] = s.isInertiaScrollEnabled();
}

void writeScrollInner(const ui::ScrollView& s, Json& o) {
    // innerSize is written only here, for the plain ScrollView kind. ListView and PageView save
    // through writeScroll, which leaves it out, although the shared reader accepts the key for all
    // three.
    writeScroll(s, o);
    const Size inner = s.getInnerContainerSize();
    o["innerSize"] = toArray(Vec2{inner.width, inner.height});
}

// ---- nodes of the scene ----

void readSprite(Sprite& sp, const Json& o) {
    // A frame name wins over a texture file. If frame is present but no string, it is counted as
    // bad and texture is tried instead.
    if (auto f = text(o, "frame")) sp.setSpriteFrame(*f);
    else if (auto t = text(o, "texture")) sp.setTexture(*t);
    if (auto b = flag(o, "flippedX")) sp.setFlippedX(*b);
    if (auto b = flag(o, "flippedY")) sp.setFlippedY(*b);
}

void writeSprite(const Sprite& sp, Json& o) {
    // One of the two keys is written, with the same preference as in readSprite, so the source
    // kind is kept on reload.
    if (!sp.getSpriteFrameName().empty()) o["frame"] = sp.getSpriteFrameName();
    else o["texture"] = sp.getTextureFile();
    o["flippedX"] = sp.isFlippedX();
    o["flippedY"] = sp.isFlippedY();
}

std::optional<Rect> rect(const Json& o, std::string_view key) {
    const Json* v = present(o, key);
    if (!v) return std::nullopt;
    // All or nothing: exactly four numbers in the order x, y, width, height. Three numbers, or one
    // string among the four, count as a single bad value and give no rectangle.
    if (v->is_array() && v->size() == 4 && std::all_of(v->begin(), v->end(), [](const Json& x) { return x.is_number(); }))
        return Rect{(*v)[0].get<double>(), (*v)[1].get<double>(), (*v)[2].get<double>(), (*v)[3].get<double>()};
    ++g_badValues;
    return std::nullopt;
}

constexpr const char* kProgressTypes[] = {"radial", "bar"};

// A stencil or a progress picture is a node object of its own.
core::RefPtr<Node> subNode(const Json& o, std::string_view key) {
    const Json& v = core::member(o, key);
    // Anything but an object, a missing key included, means no sub-node, and it is not counted as
    // a bad value.
    if (!v.is_object()) return nullptr;
    // The object is wrapped as the root of a small layout of its own, so it passes through the
    // same loader and may use any registered kind, nested stencils included.
    return LayoutLoader::createNodeFromJson(Json{{"root", v}}, "");
}

// The reverse of subNode: the wrapping root is taken off again, leaving the bare node object to be
// stored under its key.
Json subNodeJson(const Node& n) { return LayoutLoader::toJson(n)["root"]; }

// Registers a kind whose node can be made without arguments: the node is created with its
// defaults, then read fills in what the file gives. Both functions are copied into the stored
// lambdas, so locals of registerEngineKinds can be passed in.
template <class T, class Read, class Write>
void add(const std::string& kind, Read read, Write write) {
    LayoutLoader::registerKind<T>(
        kind,
        [read](const Json& o) {
            auto n = core::make<T>();
            read(*n, o);
            return made(n);
        },
        [write](const Node& n, Json& o) { write(static_cast<const T&>(n), o); });
}

}  // namespace

// ---- typed reads ----

std::optional<double> number(const Json& obj, std::string_view key) {
    // A missing key and a wrong type both come back as an empty optional; the counter is the only
    // place where they differ. The other typed reads follow the same pattern.
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    ++g_badValues;
    return std::nullopt;
}

std::optional<int> integer(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // A number that core::jsonWhole turns down for this range falls through to the counter, just
    // like a value of the wrong type.
    if (v->is_number())
        if (auto n = core::jsonWhole(*v, INT_MIN, INT_MAX)) return static_cast<int>(*n);
    ++g_badValues;
    return std::nullopt;
}

std::optional<bool> flag(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // Only a real JSON true or false passes; 1, 0 and "true" are counted as bad.
    if (v->is_boolean()) return v->get<bool>();
    ++g_badValues;
    return std::nullopt;
}

std::optional<std::string> text(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // An empty string is a value like any other here; readers that cannot use one check for it
    // themselves.
    if (v->is_string()) return v->get<std::string>();
    ++g_badValues;
    return std::nullopt;
}

std::optional<Vec2> pair(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // One number stands for both parts: 0.5 gives {0.5, 0.5}.
    if (v->is_number()) return Vec2{v->get<double>(), v->get<double>()};
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return Vec2{(*v)[0].get<double>(), (*v)[1].get<double>()};
    ++g_badValues;
    return std::nullopt;
}

std::optional<Color3B> color3(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // Further elements are ignored, so a colour with alpha can be read as a plain one. color4
    // relies on this.
    if (v->is_array() && v->size() >= 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number())
        return Color3B{byte((*v)[0]), byte((*v)[1]), byte((*v)[2])};
    ++g_badValues;
    return std::nullopt;
}

std::optional<Color4B> color4(const Json& obj, std::string_view key) {
    const Json* v = present(obj, key);
    if (!v) return std::nullopt;
    // color3 checks the first three elements and counts a bad value, so nothing is counted here,
    // or it would count twice. A missing or non-numeric fourth element means opaque: [10, 20, 300]
    // becomes 10, 20, 255 with alpha 255.
    if (auto c = color3(obj, key)) {
        uint8_t a = v->size() >= 4 && (*v)[3].is_number() ? byte((*v)[3]) : 255;
        return Color4B{*c, a};
    }
    return std::nullopt;
}

// The toArray forms write what pair, color3 and color4 read back.
Json toArray(const Vec2& v) { return Json::array({v.x, v.y}); }
Json toArray(const Color3B& c) { return Json::array({c.r, c.g, c.b}); }
Json toArray(const Color4B& c) { return Json::array({c.r, c.g, c.b, c.a}); }

int badValues() { return g_badValues; }
void resetBadValues() { g_badValues = 0; }

// ---- the engine's kinds ----

void registerEngineKinds() {
    // For kinds that add no keys of their own in this function: the node is created with its
    // defaults, and writing leaves the object as it is.
    auto none = [](auto&, const Json&) {};
    auto noWrite = [](const auto&, Json&) {};
    add<Node>("Node", none, noWrite);
    add<Layer>("Layer", none, noWrite);
    add<LayerColor>("LayerColor", none, noWrite);
    add<ui::Widget>("Widget", none, noWrite);

    add<Sprite>("Sprite", readSprite, writeSprite);
    add<Scale9Sprite>(
        "Scale9Sprite",
        [](Scale9Sprite& s9, const Json& o) {
            // A Scale9Sprite takes the keys of a Sprite as well, so the picture is set first and
            // the stretching options after it.
            readSprite(s9, o);
            if (auto r = rect(o, "capInsets")) s9.setCapInsets(*r);
            if (auto b = flag(o, "scale9")) s9.setScale9Enabled(*b);
        },
        [](const Scale9Sprite& s9, Json& o) {
            writeSprite(s9, o);
            const Rect r = s9.getCapInsets();
            o["capInsets"] = Json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
            o["scale9"] = s9.isScale9Enabled();
        });
    auto readLabel = [](Label& l, const Json& o) {
        // Exactly one font source is used, tried in the order ttf, fnt, charMap, system font. Only
        // the ttf branch has a size fallback, 20, because its setter needs a size along with the
        // file; the bitmap and system branches leave the size alone when the key is missing.
        if (auto f = text(o, "ttf")) l.setTTFFontFile(*f, number(o, "fontSize").value_or(20));
        else if (auto f = text(o, "fnt")) {
            l.setBMFontFilePath(*f);
            if (auto x = number(o, "fontSize")) l.setBMFontSize(*x);
        } else if (auto f = text(o, "charMap")) {
            std::string start = text(o, "startChar").value_or("0");
            // Only the first byte of startChar counts, and an empty string falls back to '0'. The
            // cast to unsigned char keeps bytes above 127 from turning negative.
            l.setCharMap(*f, number(o, "itemWidth").value_or(0), number(o, "itemHeight").value_or(0),
                         start.empty() ? '0' : static_cast<unsigned char>(start[0]));
        } else {
            if (auto f = text(o, "font")) l.setSystemFontName(*f);
            if (auto x = number(o, "fontSize")) l.setSystemFontSize(*x);
        }
        if (auto c = color4(o, "textColor")) l.setTextColor(*c);
        if (auto x = number(o, "maxLineWidth")) l.setMaxLineWidth(*x);
        if (auto p = pair(o, "dimensions")) l.setDimensions(p->x, p->y);
        if (auto a = named<TextHAlignment>(o, "hAlign", kHAlign)) l.setHorizontalAlignment(*a);
        if (auto a = named<TextVAlignment>(o, "vAlign", kVAlign)) l.setVerticalAlignment(*a);
        if (auto t = text(o, "text")) l.setString(*t);
        // The colour switches the outline on; outlineSize alone has no effect. The size defaults
        // to 1 and loses its fraction, so 2.7 becomes 2.
        if (auto c = color4(o, "outlineColor")) l.enableOutline(*c, int(number(o, "outlineSize").value_or(1)));
        if (auto c = color4(o, "shadowColor")) {
            // The offset is read only with a shadow colour and defaults to 2 right and 2 down, in
            // coordinates with y pointing up.
            const Vec2 at = pair(o, "shadowOffset").value_or(Vec2{2, -2});
            l.enableShadow(*c, {at.x, at.y});
        }
    };
    auto writeLabel = [](const Label& l, Json& o) {
        o["text"] = l.getString();
        // The label type decides which font key is written, and the key is the one readLabel tests
        // for, so a reload takes the same branch. Writing a second source could change the
        // outcome, since the first match wins there.
        switch (l.getLabelType()) {
            case Label::LabelType::TTF: o["ttf"] = l.getTTFFontFile(); o["fontSize"] = l.getTTFFontSize(); break;
            case Label::LabelType::BMFONT: o["fnt"] = l.getBMFontFilePath(); o["fontSize"] = l.getBMFontSize(); break;
            case Label::LabelType::CHARMAP:
                o["charMap"] = l.getCharMapFile();
                o["itemWidth"] = l.getItemWidth();
                o["itemHeight"] = l.getItemHeight();
                o["startChar"] = std::string(1, static_cast<char>(l.getStartCharMap()));
                break;
            // Labels of the remaining types are saved with a system font, matching the last branch
            // of readLabel.
            default: o["font"] = l.getSystemFontName(); o["fontSize"] = l.getSystemFontSize(); break;
        }
        o["textColor"] = toArray(l.getTextColor());
        if (l.getMaxLineWidth() > 0) o["maxLineWidth"] = l.getMaxLineWidth();
        const Size d = l.getDimensions();
        // One positive side is enough to keep the pair; the other is then stored as it is, for
        // example [200, 0].
        if (d.width > 0 || d.height > 0) o["dimensions"] = toArray(Vec2{d.width, d.height});
        o["hAlign"] = kHAlign[static_cast<int>(l.getHorizontalAlignment())];
        o["vAlign"] = kVAlign[static_cast<int>(l.getVerticalAlignment())];
        // Written only for a label that has an outline, because the mere presence of outlineColor
        // would enable one on reload. The shadow below follows the same rule, with alpha 0 meaning
        // none.
        if (l.getOutlineSize() > 0) {
            o["outlineColor"] = toArray(l.getOutlineColor());
            o["outlineSize"] = l.getOutlineSize();
        }
        if (l.getShadowColor().a > 0) {
            o["shadowColor"] = toArray(l.getShadowColor());
            o["shadowOffset"] = toArray(Vec2{l.getShadowOffset().width, l.getShadowOffset().height});
        }
    };
    // Both kinds share one reader and one writer; this works because a LabelAtlas is also a Label.
    add<Label>("Label", readLabel, writeLabel);
    add<LabelAtlas>("LabelAtlas", readLabel, writeLabel);
    add<ClippingNode>(
        "ClippingNode",
        [](ClippingNode& c, const Json& o) {
            // st holds the freshly built stencil until setStencil has been called. A missing
            // stencil leaves the clipping node without one.
            if (auto st = subNode(o, "stencil")) c.setStencil(st.get());
            if (auto x = number(o, "alphaThreshold")) c.setAlphaThreshold(*x);
            if (auto b = flag(o, "inverted")) c.setInverted(*b);
        },
        [](const ClippingNode& c, Json& o) {
            if (c.getStencil()) o["stencil"] = subNodeJson(*c.getStencil());
            o["alphaThreshold"] = c.getAlphaThreshold();
            o["inverted"] = c.isInverted();
        });
    add<DrawNode>("DrawNode", none, noWrite);
    // Registered directly instead of through add, because a ProgressTimer is created around its
    // sprite and so the sprite has to be read before the timer exists.
    LayoutLoader::registerKind<ProgressTimer>(
        "ProgressTimer",
        [](const Json& o) {
            auto sprite = core::dynamicRef<Sprite>(subNode(o, "sprite"));
            // dynamicRef gives null when the sub-node is missing or is no Sprite; a blank Sprite
            // then takes its place, so that the other settings still have a timer to go to.
            auto p = ProgressTimer::create(sprite ? sprite : Sprite::create());
            if (auto t = named<ProgressTimer::Type>(o, "type", kProgressTypes)) p->setType(*t);
            if (auto m = pair(o, "midpoint")) p->setMidpoint(*m);
            if (auto r = pair(o, "barChangeRate")) p->setBarChangeRate(*r);
            if (auto b = flag(o, "reverse")) p->setReverseDirection(*b);
            if (auto x = number(o, "percentage")) p->setPercentage(*x);
            return made(p);
        },
        [](const Node& n, Json& o) {
            const auto& p = static_cast<const ProgressTimer&>(n);
            if (p.getSprite()) o["sprite"] = subNodeJson(*p.getSprite());
            o["type"] = kProgressTypes[static_cast<int>(p.getType())];
            o["midpoint"] = toArray(p.getMidpoint());
            o["barChangeRate"] = toArray(p.getBarChangeRate());
            o["reverse"] = p.isReverseDirection();
            o["percentage"] = p.getPercentage();
        });

    add<ui::Layout>("Layout", readLayout, writeLayout);
    // A second name for the same type, with the same keys as Layout.
    add<ui::Layout>("Panel", readLayout, writeLayout);
    add<ui::ScrollView>("ScrollView", readScroll, writeScrollInner);
    add<ui::ListView>(
        "ListView",
        [](ui::ListView& l, const Json& o) {
            // The shared scroll keys are read first, then the two that only a list has.
            readScroll(l, o);
            if (auto x = number(o, "itemsMargin")) l.setItemsMargin(*x);
            if (auto g = named<ui::ListView::Gravity>(o, "gravity", kGravities)) l.setGravity(*g);
        },
        [](const ui::ListView& l, Json& o) {
            writeScroll(l, o);
            o["itemsMargin"] = l.getItemsMargin();
            o["gravity"] = kGravities[static_cast<int>(l.getGravity())];
        });
    add<ui::PageView>("PageView", readScroll, writeScroll);

    add<ui::Button>(
        "Button",
        [](ui::Button& b, const Json& o) {
            // One textureType covers all three pictures. Missing or unknown, it means LOCAL, and
            // an unknown name is also counted as bad.
            auto res = named<ui::TextureResType>(o, "textureType", kResTypes).value_or(ui::TextureResType::LOCAL);
            // Called even when the file names no picture; missing ones are passed as empty
            // strings.
            b.loadTextures(text(o, "normal").value_or(""), text(o, "pressed").value_or(""),
                           text(o, "disabled").value_or(""), res);
            if (auto s = text(o, "title")) b.setTitleText(*s);
            if (auto c = color3(o, "titleColor")) b.setTitleColor(*c);
            if (auto x = number(o, "titleFontSize")) b.setTitleFontSize(*x);
            if (auto s = text(o, "titleFont")) b.setTitleFontName(*s);
            if (auto f = flag(o, "scale9")) b.setScale9Enabled(*f);
            if (auto f = flag(o, "pressedAction")) b.setPressedActionEnabled(*f);
            if (auto x = number(o, "zoomScale")) b.setZoomScale(*x);
        },
        [](const ui::Button& b, Json& o) {
            o["normal"] = b.getNormalFile();
            // The type of the normal picture stands for all three, as the file has a single key
            // for them.
            o["textureType"] = kResTypes[static_cast<int>(b.getNormalTextureType())];
            o["pressed"] = b.getPressedFile();
            o["disabled"] = b.getDisabledFile();
            o["title"] = b.getTitleText();
            o["titleColor"] = toArray(b.getTitleColor());
            o["titleFontSize"] = b.getTitleFontSize();
            o["titleFont"] = b.getTitleFontName();
            o["scale9"] = b.isScale9Enabled();
            o["pressedAction"] = b.isPressedActionEnabled();
            o["zoomScale"] = b.getZoomScale();
        });
    add<ui::ImageView>(
        "ImageView",
        [](ui::ImageView& i, const Json& o) {
            auto res = named<ui::TextureResType>(o, "textureType", kResTypes).value_or(ui::TextureResType::LOCAL);
            // Without a texture key no picture is loaded, but textureType has been checked by
            // then, so a bad name there is counted all the same.
            if (auto s = text(o, "texture")) i.loadTexture(*s, res);
            if (auto f = flag(o, "scale9")) i.setScale9Enabled(*f);
        },
        [](const ui::ImageView& i, Json& o) {
            o["texture"] = i.getRenderFile();
            o["textureType"] = kResTypes[static_cast<int>(i.getRenderFileType())];
            o["scale9"] = i.isScale9Enabled();
        });
    add<ui::Text>(
        "Text",
        [](ui::Text& t, const Json& o) {
            if (auto s = text(o, "font")) t.setFontName(*s);
            if (auto x = number(o, "fontSize")) t.setFontSize(*x);
            if (auto c = color4(o, "textColor")) t.setTextColor(*c);
            if (auto p = pair(o, "area")) t.setTextAreaSize({p->x, p->y});
            if (auto a = named<ui::TextHAlignment>(o, "hAlign", kHAlign)) t.setTextHorizontalAlignment(*a);
            if (auto a = named<ui::TextVAlignment>(o, "vAlign", kVAlign)) t.setTextVerticalAlignment(*a);
            if (auto s = text(o, "text")) t.setString(*s);
            if (auto c = color4(o, "outlineColor")) t.enableOutline(*c, int(number(o, "outlineSize").value_or(1)));
            // Text reads a shadow colour only; unlike Label, it has no shadowOffset key, and the
            // writer stores none.
            if (auto c = color4(o, "shadowColor")) t.enableShadow(*c);
        },
        [](const ui::Text& t, Json& o) {
            o["text"] = t.getString();
            o["font"] = t.getFontName();
            o["fontSize"] = t.getFontSize();
            o["textColor"] = toArray(t.getTextColor());
            const Size a = t.getTextAreaSize();
            // As with Label's dimensions, an area of 0 by 0 is not written and a reload leaves the
            // default.
            if (a.width > 0 || a.height > 0) o["area"] = toArray(Vec2{a.width, a.height});
            o["hAlign"] = kHAlign[static_cast<int>(t.getTextHorizontalAlignment())];
            o["vAlign"] = kVAlign[static_cast<int>(t.getTextVerticalAlignment())];
            if (t.getOutlineSize() > 0) {
                o["outlineColor"] = toArray(t.getOutlineColor());
                o["outlineSize"] = t.getOutlineSize();
            }
            if (t.getShadowColor().a > 0) o["shadowColor"] = toArray(t.getShadowColor());
        });
    add<ui::TextAtlas>(
        "TextAtlas",
        [](ui::TextAtlas& t, const Json& o) {
            std::string start = text(o, "startChar").value_or("0");
            t.setProperty(text(o, "text").value_or(""), text(o, "charMap").value_or(""),
                          number(o, "itemWidth").value_or(0), number(o, "itemHeight").value_or(0),
                          start.empty() ? std::string("0") : start);
        },
        [](const ui::TextAtlas& t, Json& o) {
            o["text"] = t.getString();
            o["charMap"] = t.getCharMapFile();
            o["itemWidth"] = t.getItemWidth();
            o["itemHeight"] = t.getItemHeight();
            o["startChar"] = std::string(1, t.getStartChar());
        });
    add<ui::TextBMFont>(
        "TextBMFont",
        [](ui::TextBMFont& t, const Json& o) {
            if (auto s = text(o, "fnt")) t.setFntFile(*s);
            if (auto x = number(o, "fontSize")) t.setFontSize(*x);
            if (auto s = text(o, "text")) t.setString(*s);
        },
        [](const ui::TextBMFont& t, Json& o) {
            o["text"] = t.getString();
            o["fnt"] = t.getFntFile();
            o["fontSize"] = t.getFontSize();
        });
    add<ui::TextField>(
        "TextField",
        [](ui::TextField& t, const Json& o) {
            if (auto s = text(o, "placeholder")) t.setPlaceHolder(*s);
            if (auto c = color4(o, "placeholderColor")) t.setPlaceHolderColor(*c);
            if (auto s = text(o, "text")) t.setString(*s);
            if (auto s = text(o, "font")) t.setFontName(*s);
            if (auto x = number(o, "fontSize")) t.setFontSize(*x);
            if (auto c = color4(o, "textColor")) t.setTextColor(*c);
            // The key's presence switches the limit on, even with a value of 0.
            if (auto x = integer(o, "maxLength")) {
                t.setMaxLengthEnabled(true);
                t.setMaxLength(*x);
            }
            if (auto f = flag(o, "password")) t.setPasswordEnabled(*f);
        },
        [](const ui::TextField& t, Json& o) {
            o["placeholder"] = t.getPlaceHolder();
            o["placeholderColor"] = toArray(t.getPlaceHolderColor());
            o["text"] = t.getString();
            o["font"] = t.getFontName();
            o["fontSize"] = t.getFontSize();
            o["textColor"] = toArray(t.getTextColor());
            // Left out when the limit is off, since the reader would otherwise switch it on.
            if (t.isMaxLengthEnabled()) o["maxLength"] = t.getMaxLength();
            o["password"] = t.isPasswordEnabled();
        });
    add<ui::CheckBox>(
        "CheckBox",
        [](ui::CheckBox& c, const Json& o) {
            // The five pictures are loaded together, with an empty string for each one the file
            // leaves out.
            c.loadTextures(text(o, "background").value_or(""), text(o, "backgroundSelected").value_or(""),
                           text(o, "cross").value_or(""), text(o, "backgroundDisabled").value_or(""),
                           text(o, "crossDisabled").value_or(""));
            if (auto f = flag(o, "selected")) c.setSelected(*f);
        },
        [](const ui::CheckBox& c, Json& o) {
            o["background"] = c.getBackgroundFile();
            o["backgroundSelected"] = c.getBackgroundSelectedFile();
            o["cross"] = c.getCrossFile();
            o["backgroundDisabled"] = c.getBackgroundDisabledFile();
            o["crossDisabled"] = c.getCrossDisabledFile();
            o["selected"] = c.isSelected();
        });
    add<ui::Slider>(
        "Slider",
        [](ui::Slider& s, const Json& o) {
            if (auto t = text(o, "bar")) s.loadBarTexture(*t);
            if (auto t = text(o, "progress")) s.loadProgressBarTexture(*t);
            if (auto t = text(o, "ball")) s.loadSlidBallTextures(*t);
            // The maximum goes in before the percentage, so setPercent runs with the file's range
            // in place, for example 150 of 200.
            if (auto x = integer(o, "maxPercent")) s.setMaxPercent(*x);
            if (auto x = integer(o, "percent")) s.setPercent(*x);
        },
        [](const ui::Slider& s, Json& o) {
            o["bar"] = s.getBarFile();
            o["progress"] = s.getProgressBarFile();
            o["ball"] = s.getSlidBallFile();
            o["maxPercent"] = s.getMaxPercent();
            o["percent"] = s.getPercent();
        });
    add<ui::LoadingBar>(
        "LoadingBar",
        [](ui::LoadingBar& b, const Json& o) {
            if (auto t = text(o, "texture")) b.loadTexture(*t);
            if (auto d = named<ui::LoadingBar::Direction>(o, "direction", kBarDirections)) b.setDirection(*d);
            // Read with number, so fractions are kept here, whereas the slider's percent goes
            // through integer.
            if (auto x = number(o, "percent")) b.setPercent(*x);
        },
        [](const ui::LoadingBar& b, Json& o) {
            o["texture"] = b.getTextureFile();
            o["direction"] = kBarDirections[static_cast<int>(b.getDirection())];
            o["percent"] = b.getPercent();
        });

    // Particle kinds come from their own module but are registered here, so a single call makes
    // them available along with the rest.
    registerParticleLayoutKind();
}

}  // namespace engine::layout::detail
