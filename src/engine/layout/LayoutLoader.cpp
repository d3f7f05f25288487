/*
 * Turns JSON layout documents into node trees and timelines, and writes live trees back as JSON. A
 * path goes through loadDocument, which resolves, parses and caches it, then through buildRoot
 * into build, which recurses over children and embedded files. writeNode and writeTimeline go the
 * other way, so a key changed on one side needs the same change on the other. Input that can't be
 * used gives an empty node or timeline instead of null. Kinds, cached documents, the
 * missing-widget handler and the tag counter share one process-wide State used without locks, so
 * calls belong on one thread.
 */
#include "engine/layout/LayoutLoader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace engine::layout {

using core::Json;
using namespace detail;

namespace {

// Bounds on what one file may ask of the loader.
constexpr int kMaxDepth = 64;
// Counted over the whole build, embedded files included. A node that embeds a file counts twice,
// once for itself and once for the embedded root.
constexpr int kMaxNodes = 20000;
// Compared with the length of the embedding chain, in which a root loaded from a file is the first
// entry. Such a root can therefore nest 7 files below itself, while a document passed in as JSON
// can nest 8.
constexpr int kMaxEmbedding = 8;
// Tags the loader gives to nodes that run a timeline of their own but have
// no tag in the file, far from the small tags screens use.
constexpr int kFirstLoaderTag = 0x40000000;

// What the loader keeps on a root it built: where it came from and the
// placeholders it handed out for names the layout lacked.
class LayoutInfo : public Component {
public:
    // The key infoOf looks the component up by. It looks before it adds, so a root gets one at
    // most.
    static constexpr const char* kName = "__layout_info";
    LayoutInfo() : Component(kName) {}
    std::string source;
    // Owns the placeholders. They are not children of the root, so this list is what keeps the raw
    // pointers from reportMissing valid.
    std::vector<core::RefPtr<Node>> placeholders;
};

// The loader's shared state. reset() clears only the cache, the handler and the rootless
// placeholders; registered kinds, writers and the tag counter live on.
struct State {
    LayoutLoader::KindRegistry kinds;
    // Keyed by the exact class of a node. The pair holds the kind name to write and a writer for
    // the extra keys of that kind, which may be empty.
    std::map<std::type_index, std::pair<std::string, LayoutLoader::KindWriter>> writers;
    bool engineKinds = false;
    // Keyed by the resolved file path, so two layout names that resolve to one file share one
    // parsed document.
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> cache;
    LayoutLoader::MissingWidgetHandler missing;
    // Placeholders reported without a root to hang them on, held until reset().
    std::vector<core::RefPtr<Node>> rootless;
    int nextTag = kFirstLoaderTag;
};

// A function-local static is built on first use, so kinds registered from static initialisers
// elsewhere find it ready.
State& state() {
    static State s;
    return s;
}

// The flag is set before the registration starts, so a call that comes back here through kinds()
// or registerKindFor() returns at once instead of recursing without end.
void ensureKinds() {
    State& s = state();
    if (s.engineKinds) return;
    s.engineKinds = true;
    registerEngineKinds();
}

// Gives the bare class name for messages: "engine::ui::Button" becomes "Button". __cxa_demangle
// hands back a malloc'ed buffer, so it is released with free, which also accepts the null of a
// failed call; the mangled name is used in that case.
std::string demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

// Answers null after a warning when the name is refused, no file is found or the content is not a
// JSON object. Failures are not cached, so a later call tries the file again. The caller's shared
// pointer keeps the document alive even if purgeCache() runs while it is being read.
std::shared_ptr<const Json> loadDocument(std::string_view path) {
    State& s = state();
    // Layout names are often built from data (an effect's name from a table):
    // one that climbs out of the resource folders is refused.
    if (!FileUtils::isSafeRelative(path)) {
        GC_WARN("layout \"{}\" refused: not a plain relative name", path);
        return nullptr;
    }
    const std::string full = LayoutLoader::resolve(path);
    if (full.empty()) {
        GC_WARN("layout \"{}\": no file {}.json in the search paths", path, path);
        return nullptr;
    }
    if (auto it = s.cache.find(full); it != s.cache.end()) return it->second;
    auto parsed = core::parseJson(FileUtils::getInstance()->getStringFromFile(full));
    if (!parsed || !parsed->is_object()) {
        GC_WARN("layout \"{}\": {} is not a layout document", path, full);
        return nullptr;
    }
    auto doc = std::make_shared<const Json>(std::move(*parsed));
    s.cache.emplace(full, doc);
    return doc;
}

// Finds the info component, or adds one if make is set; null comes back for a null root, or when
// there is none and make is false. The raw pointer returned depends on the root holding the
// component.
LayoutInfo* infoOf(Node* root, bool make) {
    if (!root) return nullptr;
    if (auto* info = dynamic_cast<LayoutInfo*>(root->getComponent(LayoutInfo::kName))) return info;
    if (!make) return nullptr;
    auto info = core::make<LayoutInfo>();
    root->addComponent(info);
    return info.get();
}

// Builds a timeline without running it. Anything but an object gives an empty timeline, so callers
// need no null check.
core::RefPtr<ActionTimeline> timelineFrom(const Json& t, std::string_view source) {
    auto timeline = ActionTimeline::create();
    if (!t.is_object()) return timeline;
    int duration = integer(t, "duration").value_or(0);
    if (const Json& anims = core::member(t, "animations"); anims.is_array())
        for (const auto& a : anims) {
            if (!a.is_object()) continue;
            AnimationInfo info{text(a, "name").value_or(""), integer(a, "start").value_or(0),
                               integer(a, "end").value_or(0)};
            // The length grows to cover the last animation end and keyframe, whatever the file
            // declares: a duration of 30 with an animation ending at 45 and a keyframe at 60 gives
            // 60. Event frames don't extend it.
            duration = std::max(duration, info.endIndex);
            timeline->addAnimationInfo(info);
        }
    if (const Json& events = core::member(t, "events"); events.is_array())
        for (const auto& e : events) {
            if (!e.is_object()) continue;
            timeline->addEventFrame(integer(e, "frame").value_or(0), text(e, "name").value_or(""),
                                    text(e, "node").value_or(""));
        }
    static const std::map<std::string, ActionTimeline::Property, std::less<>> props = {
        {"position", ActionTimeline::Property::Position}, {"scale", ActionTimeline::Property::Scale},
        {"rotation", ActionTimeline::Property::Rotation}, {"opacity", ActionTimeline::Property::Opacity},
        {"visible", ActionTimeline::Property::Visible},   {"color", ActionTimeline::Property::Color}};
    if (const Json& tracks = core::member(t, "tracks"); tracks.is_array())
        for (const auto& tr : tracks) {
            auto prop = props.find(text(tr, "property").value_or(""));
            if (!tr.is_object() || prop == props.end()) {
                GC_WARN("layout \"{}\": a timeline track with no known property is skipped", source);
                continue;
            }
            std::vector<ActionTimeline::Keyframe> frames;
            if (const Json& kf = core::member(tr, "frames"); kf.is_array())
                for (const auto& f : kf) {
                    if (!f.is_object()) continue;
                    ActionTimeline::Keyframe k;
                    k.frame = integer(f, "frame").value_or(0);
                    duration = std::max(duration, k.frame);
                    const Json& v = core::member(f, "value");
                    // A boolean becomes 1 or 0 in the first slot, and a single number fills the
                    // first two, so a scale of 2 applies to both axes. An array fills up to three
                    // slots, and entries that are not numbers leave their slot at its default.
                    // writeTimeline writes the array form for every property.
                    if (v.is_boolean()) k.v[0] = v.get<bool>() ? 1 : 0;
                    else if (v.is_number()) k.v[0] = k.v[1] = v.get<double>();
                    else if (v.is_array())
                        for (size_t i = 0; i < 3 && i < v.size(); ++i)
                            if (v[i].is_number()) k.v[i] = v[i].get<double>();
                    frames.push_back(k);
                }
            timeline->addTrack(text(tr, "node").value_or(""), prop->second, std::move(frames));
        }
    timeline->setDuration(duration);
    if (auto speed = number(t, "speed")) timeline->setTimeSpeed(*speed);
    return timeline;
}

// Runs a timeline on its node under the node's own tag, as code looks it up.
void runOwnTimeline(Node* node, core::RefPtr<ActionTimeline> timeline, const Json& obj) {
    // A timeline is found through its node's tag, so a node without one gets the next loader tag.
    // writeNode leaves out tags from kFirstLoaderTag up, so these numbers don't end up in saved
    // files.
    if (node->getTag() == Node::INVALID_TAG) node->setTag(state().nextTag++);
    timeline->setTag(node->getTag());
    node->runAction(timeline);
    // The caller chooses where autoPlay and loop are read: from the embedding node for an embedded
    // file, which lets each use of the file differ, and from the timeline object itself for an
    // inline timeline.
    if (flag(obj, "autoPlay").value_or(false)) timeline->gotoFrameAndPlay(0, flag(obj, "loop").value_or(false));
}

// Passed by reference through one whole build, so the node count and the embedding chain carry
// over into embedded files.
struct Context {
    std::string source;
    int nodes = 0;
    std::vector<std::string> files;  // the embedding chain, against cycles
};

void applyLayoutComponent(Node* node, const Json& l) {
    using ui::LayoutComponent;
    auto* c = LayoutComponent::bindLayoutComponent(node);
    static const std::map<std::string, LayoutComponent::HorizontalEdge, std::less<>> h = {
        {"none", LayoutComponent::HorizontalEdge::None}, {"left", LayoutComponent::HorizontalEdge::Left},
        {"right", LayoutComponent::HorizontalEdge::Right}, {"center", LayoutComponent::HorizontalEdge::Center}};
    static const std::map<std::string, LayoutComponent::VerticalEdge, std::less<>> v = {
        {"none", LayoutComponent::VerticalEdge::None}, {"bottom", LayoutComponent::VerticalEdge::Bottom},
        {"top", LayoutComponent::VerticalEdge::Top}, {"center", LayoutComponent::VerticalEdge::Center}};
    if (auto e = text(l, "hEdge"); e && h.count(*e)) c->setHorizontalEdge(h.find(*e)->second);
    if (auto e = text(l, "vEdge"); e && v.count(*e)) c->setVerticalEdge(v.find(*e)->second);
    if (auto x = number(l, "left")) c->setLeftMargin(*x);
    if (auto x = number(l, "right")) c->setRightMargin(*x);
    if (auto x = number(l, "top")) c->setTopMargin(*x);
    if (auto x = number(l, "bottom")) c->setBottomMargin(*x);
    // Giving a percentage also switches percentage mode on. The usePercent flags must stay below
    // these four lines, since they have the last word: percentX 0.5 with usePercentX false stores
    // 0.5 but leaves the mode off. writeNode writes both keys and relies on this.
    if (auto x = number(l, "percentX")) { c->setPositionPercentX(*x); c->setPositionPercentXEnabled(true); }
    if (auto x = number(l, "percentY")) { c->setPositionPercentY(*x); c->setPositionPercentYEnabled(true); }
    if (auto x = number(l, "percentWidth")) { c->setPercentWidth(*x); c->setPercentWidthEnabled(true); }
    if (auto x = number(l, "percentHeight")) { c->setPercentHeight(*x); c->setPercentHeightEnabled(true); }
    if (auto b = flag(l, "usePercentX")) c->setPositionPercentXEnabled(*b);
    if (auto b = flag(l, "usePercentY")) c->setPositionPercentYEnabled(*b);
    if (auto b = flag(l, "usePercentWidth")) c->setPercentWidthEnabled(*b);
    if (auto b = flag(l, "usePercentHeight")) c->setPercentHeightEnabled(*b);
    if (auto b = flag(l, "stretchWidth")) c->setStretchWidthEnabled(*b);
    if (auto b = flag(l, "stretchHeight")) c->setStretchHeightEnabled(*b);
}

// Sets only what the object names, so absent keys keep what the kind's factory or, for an embedded
// file, its own root already set. Tags must be in place before runOwnTimeline is called, as it
// reuses them.
void applyCommon(Node* node, const Json& obj) {
    if (auto s = text(obj, "name")) node->setName(*s);
    if (auto x = integer(obj, "tag")) node->setTag(*x);
    if (auto p = pair(obj, "anchor")) node->setAnchorPoint(*p);
    if (auto p = pair(obj, "size")) node->setContentSize({p->x, p->y});
    if (auto p = pair(obj, "position")) node->setPosition(*p);
    if (auto p = pair(obj, "scale")) node->setScale(p->x, p->y);
    if (auto x = number(obj, "rotation")) node->setRotation(*x);
    // Comes after "rotation", so the per-axis values win when a file has both. writeNode writes
    // only this form.
    if (auto p = pair(obj, "rotationSkew")) { node->setRotationSkewX(p->x); node->setRotationSkewY(p->y); }
    if (auto p = pair(obj, "skew")) { node->setSkewX(p->x); node->setSkewY(p->y); }
    if (auto b = flag(obj, "visible")) node->setVisible(*b);
    // Clamped before the cast, as a double outside the range of uint8_t has no defined conversion:
    // 300 gives 255 and -5 gives 0. Fractions are cut off, so 127.9 gives 127.
    if (auto x = number(obj, "opacity")) node->setOpacity(static_cast<uint8_t>(std::clamp(*x, 0.0, 255.0)));
    if (auto c = color3(obj, "color")) node->setColor(*c);
    if (auto x = integer(obj, "z")) node->setLocalZOrder(*x);
    if (auto x = number(obj, "globalZ")) node->setGlobalZOrder(*x);
    if (auto b = flag(obj, "cascadeOpacity")) node->setCascadeOpacityEnabled(*b);
    if (auto b = flag(obj, "cascadeColor")) node->setCascadeColorEnabled(*b);
    if (auto b = flag(obj, "ignoreAnchor")) node->setIgnoreAnchorPointForPosition(*b);
    if (auto* w = dynamic_cast<ui::Widget*>(node)) {
        if (auto b = flag(obj, "ignoreContentSize")) w->ignoreContentAdaptWithSize(*b);
        if (auto b = flag(obj, "touchEnabled")) w->setTouchEnabled(*b);
        if (auto b = flag(obj, "enabled")) w->setEnabled(*b);
        if (auto b = flag(obj, "bright")) w->setBright(*b);
        if (auto b = flag(obj, "swallowTouches")) w->setSwallowTouches(*b);
        if (auto b = flag(obj, "propagateTouches")) w->setPropagateTouchEvents(*b);
        if (const Json& m = core::member(obj, "margin"); m.is_array() && m.size() == 4) {
            ui::Margin margin;
            // The order in the file is left, top, right, bottom, the same as in writeNode. An
            // entry that is not a number leaves its side at the default of ui::Margin.
            double* f[4] = {&margin.left, &margin.top, &margin.right, &margin.bottom};
            for (size_t i = 0; i < 4; ++i)
                if (m[i].is_number()) *f[i] = m[i].get<double>();
            w->setLayoutMargin(margin);
        }
    }
    if (const Json& l = core::member(obj, "layout"); l.is_object()) applyLayoutComponent(node, l);
}

core::RefPtr<Node> build(const Json& obj, Context& ctx, int depth);

// Builds the root of another file in place of obj, then lays obj's own common keys over it, so the
// embedding node can move, rename or hide it. The "kind" and "children" of obj are not read.
core::RefPtr<Node> buildEmbedded(const std::string& file, const Json& obj, Context& ctx, int depth) {
    const bool cycle = std::find(ctx.files.begin(), ctx.files.end(), file) != ctx.files.end();
    if (!FileUtils::isSafeRelative(file) || cycle || static_cast<int>(ctx.files.size()) >= kMaxEmbedding) {
        GC_WARN("layout \"{}\": embedded file \"{}\" refused ({})", ctx.source, file,
                cycle ? "it embeds itself" : "not a plain relative path or nested too deep");
        return Node::create();
    }
    auto doc = loadDocument(file);
    if (!doc) return Node::create();
    // The file is on the chain only while its own tree is built. Two siblings may therefore embed
    // the same file, while a file that reaches itself again further down is refused.
    ctx.files.push_back(file);
    auto node = build(core::member(*doc, "root"), ctx, depth + 1);
    ctx.files.pop_back();
    applyCommon(node.get(), obj);
    if (const Json& t = core::member(*doc, "timeline"); t.is_object())
        runOwnTimeline(node.get(), timelineFrom(t, file), obj);
    return node;
}

// Builds one node with everything below it. A refused or malformed node still comes back as an
// empty one, so the parent can add the result without a check. The root of a build has depth 0.
core::RefPtr<Node> build(const Json& obj, Context& ctx, int depth) {
    if (++ctx.nodes > kMaxNodes || depth > kMaxDepth) {
        // The node count passes kMaxNodes + 1 just once, so hitting that limit is logged a single
        // time however many nodes follow.
        if (ctx.nodes == kMaxNodes + 1 || depth == kMaxDepth + 1)
            GC_WARN("layout \"{}\": too many or too deeply nested nodes; the rest is dropped", ctx.source);
        return Node::create();
    }
    if (!obj.is_object()) {
        GC_WARN("layout \"{}\": a node that is not an object is built empty", ctx.source);
        return Node::create();
    }
    if (auto file = text(obj, "file")) return buildEmbedded(*file, obj, ctx, depth);

    const std::string kind = text(obj, "kind").value_or("Node");
    ensureKinds();
    core::RefPtr<Node> node = state().kinds.create(kind, obj);
    if (!node) {
        GC_WARN("layout \"{}\": unknown kind \"{}\" of \"{}\" built as a plain node", ctx.source, kind,
                text(obj, "name").value_or(""));
        node = Node::create();
    }
    applyCommon(node.get(), obj);
    if (const Json& children = core::member(obj, "children"); children.is_array())
        for (const auto& c : children) {
            auto child = build(c, ctx, depth + 1);
            // applyCommon has already set the child's z inside build, so it is passed on
            // explicitly to keep the order the file asks for.
            node->addChild(child.get(), child->getLocalZOrder());
        }
    // A timeline inside the top root is not run here. The root of an embedded file is built at
    // depth 1 or more, so its inline timeline does run.
    if (depth > 0)
        if (const Json& t = core::member(obj, "timeline"); t.is_object())
            runOwnTimeline(node.get(), timelineFrom(t, ctx.source), t);
    return node;
}

// The common path for files and in-memory documents; an empty file name means there is no file to
// put on the embedding chain. The document's top-level "timeline" is left to createTimeline and
// createEffect.
core::RefPtr<Node> buildRoot(const Json& doc, std::string_view source, const std::string& file) {
    Context ctx;
    ctx.source = std::string(source);
    if (!file.empty()) ctx.files.push_back(file);
    // The count of bad values is shared by all builds, so it is cleared first to make the warning
    // below cover this document alone.
    resetBadValues();
    auto root = build(core::member(doc, "root"), ctx, 0);
    if (badValues() > 0) GC_WARN("layout \"{}\": {} values of the wrong shape were ignored", source, badValues());
    infoOf(root.get(), true)->source = std::string(source);
    // Positions follow the layout components from the start.
    ui::Helper::doLayout(root.get());
    return root;
}

// ---- writing ----

Json writeTimeline(const ActionTimeline& t);

// Writes a node and its subtree in the form build() reads. The kind is looked up by exact class,
// so an object of an unregistered subclass is written as "Node", even if its base class is
// registered.
Json writeNode(const Node& node) {
    ensureKinds();
    const State& s = state();
    Json obj = Json::object();
    auto w = s.writers.find(std::type_index(typeid(node)));
    obj["kind"] = w == s.writers.end() ? "Node" : w->second.first;
    obj["name"] = node.getName();
    // A tag from kFirstLoaderTag up counts as handed out by the loader and is not saved. Loading
    // gives a fresh one if the node has a timeline.
    if (node.getTag() != Node::INVALID_TAG && node.getTag() < kFirstLoaderTag) obj["tag"] = node.getTag();
    obj["position"] = toArray(node.getPosition());
    obj["anchor"] = toArray(node.getAnchorPoint());
    const auto* widget = dynamic_cast<const ui::Widget*>(&node);
    const Size size = widget ? widget->getCustomSize() : node.getContentSize();
    obj["size"] = toArray(Vec2{size.width, size.height});
    obj["scale"] = toArray(Vec2{node.getScaleX(), node.getScaleY()});
    obj["rotationSkew"] = toArray(Vec2{node.getRotationSkewX(), node.getRotationSkewY()});
    if (node.getSkewX() != 0 || node.getSkewY() != 0) obj["skew"] = toArray(Vec2{node.getSkewX(), node.getSkewY()});
    obj["visible"] = node.isVisible();
    obj["opacity"] = node.getOpacity();
    obj["color"] = toArray(node.getColor());
    obj["z"] = node.getLocalZOrder();
    if (node.getGlobalZOrder() != 0) obj["globalZ"] = node.getGlobalZOrder();
    obj["cascadeOpacity"] = node.isCascadeOpacityEnabled();
    obj["cascadeColor"] = node.isCascadeColorEnabled();
    if (node.isIgnoreAnchorPointForPosition()) obj["ignoreAnchor"] = true;
    if (widget) {
        obj["ignoreContentSize"] = widget->isIgnoreContentAdaptWithSize();
        obj["touchEnabled"] = widget->isTouchEnabled();
        obj["enabled"] = widget->isEnabled();
        obj["bright"] = widget->isBright();
        obj["swallowTouches"] = widget->isSwallowTouches();
        obj["propagateTouches"] = widget->isPropagateTouchEvents();
        const auto& m = widget->getLayoutMargin();
        if (m.left != 0 || m.top != 0 || m.right != 0 || m.bottom != 0) obj["margin"] = {m.left, m.top, m.right, m.bottom};
    }
    if (auto* c = dynamic_cast<ui::LayoutComponent*>(node.getComponent(ui::LayoutComponent::kName))) {
        using ui::LayoutComponent;
        // Both tables are indexed by the enum's value, so their order must follow the enums, and
        // their words must match the maps in applyLayoutComponent. A new edge needs an entry in
        // both places.
        static const char* h[] = {"none", "left", "right", "center"};
        static const char* v[] = {"none", "bottom", "top", "center"};
        Json l = Json::object();
        l["hEdge"] = h[static_cast<int>(c->getHorizontalEdge())];
        l["vEdge"] = v[static_cast<int>(c->getVerticalEdge())];
        l["left"] = c->getLeftMargin();
        l["right"] = c->getRightMargin();
        l["top"] = c->getTopMargin();
        l["bottom"] = c->getBottomMargin();
        l["percentX"] = c->getPositionPercentX();
        l["percentY"] = c->getPositionPercentY();
        l["percentWidth"] = c->getPercentWidth();
        l["percentHeight"] = c->getPercentHeight();
        l["usePercentX"] = c->isPositionPercentXEnabled();
        l["usePercentY"] = c->isPositionPercentYEnabled();
        l["usePercentWidth"] = c->isPercentWidthEnabled();
        l["usePercentHeight"] = c->isPercentHeightEnabled();
        l["stretchWidth"] = c->isStretchWidthEnabled();
        l["stretchHeight"] = c->isStretchHeightEnabled();
        obj["layout"] = std::move(l);
    }
    // Runs after the common keys are filled in, so a kind's writer can add to them or replace
    // them.
    if (w != s.writers.end() && w->second.second) w->second.second(node, obj);

    Json children = Json::array();
    // A list is saved from its items instead of its raw children, so the file holds just the
    // widgets that were put into it.
    if (const auto* list = dynamic_cast<const ui::ListView*>(&node)) {
        for (const ui::Widget* item : list->getItems()) children.push_back(writeNode(*item));
    } else {
        for (const auto& c : node.getChildren()) children.push_back(writeNode(*c));
    }
    if (!children.empty()) obj["children"] = std::move(children);
    // A node's own timeline (run under its tag) goes with it.
    if (node.getTag() != Node::INVALID_TAG)
        if (auto* t = dynamic_cast<ActionTimeline*>(node.getActionByTag(node.getTag()))) obj["timeline"] = writeTimeline(*t);
    return obj;
}

Json writeTimeline(const ActionTimeline& t) {
    Json out = Json::object();
    out["duration"] = t.getDuration();
    if (t.getTimeSpeed() != 1) out["speed"] = t.getTimeSpeed();
    Json anims = Json::array();
    for (const auto& a : t.getAnimationInfos()) anims.push_back({{"name", a.name}, {"start", a.startIndex}, {"end", a.endIndex}});
    out["animations"] = std::move(anims);
    Json events = Json::array();
    for (const auto& e : t.getEventFrames()) events.push_back({{"frame", e.frame}, {"name", e.event}, {"node", e.nodeName}});
    if (!events.empty()) out["events"] = std::move(events);
    // Indexed by the value of Property, so the order must follow that enum, and the names must
    // match the map in timelineFrom.
    static const char* props[] = {"position", "scale", "rotation", "opacity", "visible", "color"};
    Json tracks = Json::array();
    for (const auto& tr : t.getTracks()) {
        Json frames = Json::array();
        for (const auto& k : tr.frames) frames.push_back({{"frame", k.frame}, {"value", {k.v[0], k.v[1], k.v[2]}}});
        tracks.push_back({{"node", tr.nodeName}, {"property", props[static_cast<int>(tr.property)]}, {"frames", std::move(frames)}});
    }
    if (!tracks.empty()) out["tracks"] = std::move(tracks);
    return out;
}

}  // namespace

std::string LayoutLoader::resolve(std::string_view path) {
    return FileUtils::getInstance()->fullPathForFilename(std::string(path) + ".json");
}

// When the document can't be loaded, the empty node still records the path, so later reports about
// missing widgets can name the layout.
core::RefPtr<Node> LayoutLoader::createNode(std::string_view path) {
    auto doc = loadDocument(path);
    if (!doc) {
        auto empty = Node::create();
        infoOf(empty.get(), true)->source = std::string(path);
        return empty;
    }
    return buildRoot(*doc, path, std::string(path));
}

// The tree is laid out twice: createNode does it at the size in the file, and the second pass
// moves edge-bound and percentage children to the new size. A null parent is allowed and leaves
// the root unattached.
core::RefPtr<Node> LayoutLoader::addLayout(Node* parent, std::string_view path, const Size& size) {
    auto root = createNode(path);
    root->setContentSize(size);
    ui::Helper::doLayout(root.get());
    if (parent) parent->addChild(root.get());
    return root;
}

core::RefPtr<Node> LayoutLoader::createNodeFromJson(const core::Json& document, std::string_view source) {
    return buildRoot(document, source, "");
}

// Gives a new timeline on each call and attaches it to nothing; running it is up to the caller.
core::RefPtr<ActionTimeline> LayoutLoader::createTimeline(std::string_view path) {
    auto doc = loadDocument(path);
    if (!doc) return ActionTimeline::create();
    return timelineFrom(core::member(*doc, "timeline"), path);
}

core::RefPtr<ActionTimeline> LayoutLoader::createTimelineFromJson(const core::Json& document, std::string_view source) {
    return timelineFrom(core::member(document, "timeline"), source);
}

// Builds the tree and its timeline from one document, then shares the timeline between the
// animation manager and the root that runs it. No sequence is started here.
EffectNode LayoutLoader::createEffect(std::string_view path) {
    EffectNode out;
    auto doc = loadDocument(path);
    out.node = doc ? buildRoot(*doc, path, std::string(path)) : Node::create();
    if (!doc) infoOf(out.node.get(), true)->source = std::string(path);
    // The conditional gives a temporary copy, which the reference keeps alive to the end of the
    // function.
    const Json& t = doc ? core::member(*doc, "timeline") : Json();
    auto timeline = timelineFrom(t, path);
    out.animationManager = core::make<AnimationManager>();
    out.animationManager->setTimeline(timeline);
    int id = 0;
    for (const auto& a : timeline->getAnimationInfos()) {
        AnimationManager::Sequence s{id, a.name, false};
        // Ids and loops come from the file where it gives them.
        if (const Json& anims = core::member(t, "animations"); anims.is_array())
            for (const auto& j : anims)
                if (text(j, "name").value_or("") == a.name) {
                    // Without an id in the file, the position in the list is used. With "idle"
                    // given id 5 and "hit" given none, the ids are 5 and 1, because the counter
                    // moves on for each sequence.
                    s.id = integer(j, "id").value_or(id);
                    s.loop = flag(j, "loop").value_or(false);
                }
        out.animationManager->addSequence(s);
        ++id;
    }
    out.node->addComponent(out.animationManager);
    out.node->runAction(timeline);
    return out;
}

// The timeline passed in goes beside the root, where createTimeline and createEffect look for it.
// Timelines that nodes run under their own tag are written inside those nodes.
core::Json LayoutLoader::toJson(const Node& root, const ActionTimeline* timeline) {
    Json doc = Json::object();
    doc["format"] = "gc-layout";
    doc["version"] = 1;
    doc["root"] = writeNode(root);
    if (timeline) doc["timeline"] = writeTimeline(*timeline);
    return doc;
}

// Later loads read the files again, while trees already built are unaffected.
void LayoutLoader::purgeCache() { state().cache.clear(); }

LayoutLoader::KindRegistry& LayoutLoader::kinds() {
    ensureKinds();
    return state().kinds;
}

void LayoutLoader::registerKindFor(const std::string& kind, KindRegistry::Factory factory, KindWriter writer,
                                   const std::type_info& type) {
    ensureKinds();  // so that a later registration under an engine name wins
    State& s = state();
    s.kinds.add(kind, std::move(factory));
    // The first name registered for a class is the one it is written under.
    s.writers.emplace(std::type_index(type), std::make_pair(kind, std::move(writer)));
}

void LayoutLoader::setMissingWidgetHandler(MissingWidgetHandler handler) { state().missing = std::move(handler); }

// An empty handler is skipped, so setting one is optional.
void LayoutLoader::tellMissing(const MissingWidget& widget) {
    // A copy: the handler may replace itself while it runs.
    if (auto handler = state().missing) handler(widget);
}

// The cast is harmless because infoOf is told not to add a component. A null root, or one without
// the info, gives an empty string.
std::string LayoutLoader::sourceOf(const Node* root) {
    auto* info = infoOf(const_cast<Node*>(root), false);
    return info ? info->source : std::string();
}

Node* LayoutLoader::reportMissing(Node* root, std::string_view name, const std::type_info& kind, bool wrongKind,
                                  const std::function<core::RefPtr<Node>()>& make) {
    State& s = state();
    MissingWidget m{sourceOf(root), std::string(name), demangle(kind), wrongKind};
    GC_WARN("layout \"{}\" {} \"{}\" as a {}; a placeholder stands in", m.layout,
            wrongKind ? "holds another kind of node named" : "lacks", m.name, m.kind);
    tellMissing(m);
    auto stand = make();
    stand->setName(name);
    if (root) infoOf(root, true)->placeholders.push_back(stand);
    else s.rootless.push_back(stand);
    return stand.get();
}

// Drops the loader's hold on rootless placeholders, so raw pointers to them must not be used after
// this unless something else holds the node.
void LayoutLoader::reset() {
    State& s = state();
    s.cache.clear();
    s.missing = nullptr;
    s.rootless.clear();
}

// The counterpart of reportMissing for optional widgets: the last field marks the report as such,
// the log entry is only a debug one, and no placeholder is made.
void LayoutLoader::reportAbsent(Node* root, std::string_view name, const std::type_info& kind, bool wrongKind) {
    MissingWidget m{sourceOf(root), std::string(name), demangle(kind), wrongKind, true};
    GC_LOGD("layout \"{}\" has no optional \"{}\" as a {}", m.layout, m.name, m.kind);
    tellMissing(m);
}

Node* seekNodeDepthFirst(Node* root, std::string_view name) {
    // An empty name would match nodes that were never named, so it finds nothing.
    if (name.empty()) return nullptr;
    return ui::Helper::seekNodeByName(root, name);
}

// Checks all direct children before going deeper, and never matches the root itself. This is not a
// search level by level: if root holds A and C, a match at A/B/x is found before C/x, because the
// whole of A is searched first.
Node* seekNodeChildrenFirst(Node* root, std::string_view name) {
    if (!root || name.empty()) return nullptr;
    for (const auto& child : root->getChildren())
        if (child->getName() == name) return child.get();
    for (const auto& child : root->getChildren())
        if (Node* hit = seekNodeChildrenFirst(child.get(), name)) return hit;
    return nullptr;
}

Node* seekNode(Node* root, std::string_view name, SeekOrder order) {
    return order == SeekOrder::ChildrenFirst ? seekNodeChildrenFirst(root, name) : seekNodeDepthFirst(root, name);
}

}  // namespace engine::layout
