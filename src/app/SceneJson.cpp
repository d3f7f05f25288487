/*
 * Converts a recorded frame into one JSON object holding the window size and an array of node
 * records in the frame's own order. sceneJson first maps each recorded node to its place in that
 * array, then uses those numbers to point at parents and clipping nodes. Helpers turn boxes and
 * colours into arrays and derive role, string and atlas details from a node's dynamic type. The
 * frame holds plain pointers that are followed here, so its nodes must still be alive.
 */
#include "app/SceneJson.h"

#include <map>
#include <string>

#include "app/SceneDump.h"
#include "engine/desktop/FrameRecord.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {

using nlohmann::json;

json box(const engine::FrameRecord::Box& b) { return json::array({b.x, b.y, b.w, b.h}); }

json colour(const engine::Color4B& c) { return json::array({c.r, c.g, c.b, c.a}); }

// What the node is to a player; the most specific kind first.
const char* roleOf(const engine::Node& n) {
    using namespace engine::ui;
    // If one tested type derives from another, it has to stand above its base, or it would get the
    // base's role.
    if (dynamic_cast<const Button*>(&n)) return "button";
    if (dynamic_cast<const CheckBox*>(&n)) return "check";
    if (dynamic_cast<const Slider*>(&n)) return "slider";
    if (dynamic_cast<const EditBox*>(&n) || dynamic_cast<const TextField*>(&n)) return "edit";
    if (dynamic_cast<const TextAtlas*>(&n)) return "atlas";
    // A Label counts as an atlas only when it draws from a character map; its other types are
    // text.
    if (auto* l = dynamic_cast<const engine::Label*>(&n))
        return l->getLabelType() == engine::Label::LabelType::CHARMAP ? "atlas" : "text";
    if (dynamic_cast<const Text*>(&n) || dynamic_cast<const RichText*>(&n) || dynamic_cast<const TextBMFont*>(&n))
        return "text";
    if (dynamic_cast<const ScrollView*>(&n)) return "list";
    if (dynamic_cast<const ImageView*>(&n)) return "image";
    if (dynamic_cast<const Layout*>(&n)) return "panel";
    if (dynamic_cast<const engine::LayerColor*>(&n)) return "colour";
    return "node";
}

// The string a text node holds (what it was given, drawn or not).
std::string stringOf(const engine::Node& n) {
    using namespace engine::ui;
    // Edit boxes and other kinds fall through to an empty string; sceneJson asks only for the
    // roles text, atlas and button.
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) return l->getString();
    if (auto* t = dynamic_cast<const Text*>(&n)) return t->getString();
    if (auto* r = dynamic_cast<const RichText*>(&n)) return r->getVisibleText();
    if (auto* a = dynamic_cast<const TextAtlas*>(&n)) return a->getString();
    if (auto* f = dynamic_cast<const TextBMFont*>(&n)) return f->getString();
    if (auto* b = dynamic_cast<const Button*>(&n)) return b->getTitleText();
    return {};
}

// A digit atlas: its picture, cell size, first character and how many cells the picture holds.
json atlasOf(const engine::Node& n) {
    std::string file;
    double w = 0, h = 0;
    char start = '0';
    if (auto* a = dynamic_cast<const engine::ui::TextAtlas*>(&n)) {
        file = a->getCharMapFile(), w = a->getItemWidth(), h = a->getItemHeight(), start = a->getStartChar();
    } else if (auto* l = dynamic_cast<const engine::Label*>(&n); l && l->getLabelType() == engine::Label::LabelType::CHARMAP) {
        file = l->getCharMapFile(), w = l->getItemWidth(), h = l->getItemHeight(), start = char(l->getStartCharMap());
    } else {
        // Neither kind of atlas. sceneJson does not meet this, as it calls here only for the role
        // atlas, which roleOf gives to the same two kinds.
        return nullptr;
    }
    json out{{"file", file}, {"itemWidth", w}, {"itemHeight", h}, {"start", std::string(1, start)}, {"cells", nullptr}};
    // Counts cells across the width only: a picture 200 wide with items 20 wide has 10. The small
    // addition keeps a quotient like 9.9999999 from being cut to 9. cells stays null when the
    // picture's size is unknown or the item width is 0, which would otherwise be a divisor.
    if (auto size = engine::ImageSizes::sizeOf(file); size && w > 0) out["cells"] = int(size->width / w + 1e-6);
    return out;
}

}  // namespace

json sceneJson(const engine::FrameRecord& frame) {
    // Filled completely before the records are built, so a reference may point forward as well as
    // back in the array.
    std::map<const engine::Node*, size_t> index;
    for (size_t i = 0; i < frame.nodes.size(); ++i) index[frame.nodes[i].node] = i;
    // The search starts at n itself and gives null when it passes the root. With a panel recorded
    // at 0, an unrecorded node in it and a button in that, the button's parent is 0.
    auto indexOf = [&](const engine::Node* n) -> json {
        // The nearest drawn ancestor (a node between may draw nothing of its own).
        for (; n; n = n->getParent())
            if (auto it = index.find(n); it != index.end()) return it->second;
        return nullptr;
    };
    json nodes = json::array();
    for (const auto& d : frame.nodes) {
        const engine::Node& n = *d.node;
        json node{{"class", nodeClassName(n)}, {"name", n.getName()}, {"role", roleOf(n)},
                  {"parent", indexOf(n.getParent())}, {"box", box(d.box)}, {"opacity", n.getDisplayedOpacity()},
                  {"painted", d.painted}};
        // clip and clipBy appear together or not at all. clipBy goes through indexOf too, so it
        // names an ancestor if the clipping node itself was not recorded.
        if (d.clip) node["clip"] = box(*d.clip), node["clipBy"] = indexOf(d.clipBy);
        // An action under way, or a list or page view scrolling on its own (a
        // carousel turning): what the frame shows there is between two looks.
        auto* scroll = dynamic_cast<const engine::ui::ScrollView*>(&n);
        // Written only when true; a missing key means neither condition held.
        if (n.getNumberOfRunningActions() > 0 || (scroll && scroll->isAutoScrolling())) node["moving"] = true;
        // Nodes that are not widgets lack both keys, which differs from having them as false.
        if (auto* w = dynamic_cast<const engine::ui::Widget*>(&n))
            node["touch"] = w->isTouchEnabled(), node["enabled"] = w->isEnabled();
        const std::string role = node["role"];
        if (role == "text" || role == "atlas" || role == "button")
            node["string"] = stringOf(n);
        if (role == "atlas") node["atlas"] = atlasOf(n);
        // The enum's number goes out, so reordering the directions would change the output.
        if (scroll) node["scroll"] = static_cast<int>(scroll->getDirection());
        if (!d.texts.empty()) {
            json texts = json::array();
            for (const auto& t : d.texts)
                texts.push_back({{"text", t.text}, {"box", box(t.box)}, {"colour", colour(t.colour)},
                                 {"pixels", t.pixels}, {"outline", colour(t.outline)}});
            node["texts"] = texts;
        }
        // An empty edit box draws its hint; what the player will read there is
        // the typed text, in the box's own colour.
        if (auto* e = dynamic_cast<const engine::ui::EditBox*>(&n); e && e->isShowingPlaceholder())
            node["typedColour"] = colour(e->getFontColor());
        if (!d.missing.empty()) node["missing"] = d.missing;
        nodes.push_back(std::move(node));
    }
    // nlohmann makes an object of nested braces when each inner pair starts with a string, as both
    // do here.
    return {{"window", json::array({frame.width, frame.height})}, {"nodes", nodes}};
}

}  // namespace app
