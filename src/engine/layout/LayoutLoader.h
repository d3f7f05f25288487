#pragma once
// Builds node trees from our JSON layout files (docs/layout-format.md).
//
// Code names a layout by the path it has always used ("ui/close_layer.csb",
// "ui/ui_3/bank_layer", "roleEffect/summon.ccbi"); the file read is that path
// with ".json" appended, found through the FileUtils search paths.
//
//   auto root = LayoutLoader::createNode("ui/close_layer.csb");
//   auto screen = LayoutLoader::addLayout(layer, "ui/close_layer.csb", size);  // sized, laid out, added
//   auto* ok = seekWidget<ui::Button>(root.get(), "btn_ok");   // never null
//   auto* tag = seekOptionalWidget<ui::ImageView>(root.get(), "vip_tag");  // null when absent
//   auto timeline = LayoutLoader::createTimeline("ui/close_layer.csb");
//   root->runAction(timeline);
//   timeline->play("ani", true);
//
// Node kinds are made by name through a factory registry: the engine's own
// kinds are registered on first use, other libraries add theirs with
// registerKind(). A name from a file only ever picks a factory.
//
// Nothing a file holds crashes the client: a missing, malformed or cut file
// is logged and answers an empty node (or an empty timeline); an unknown kind
// is logged and built as a plain node; a widget that code asks for and the
// layout lacks is logged, reported to the missing-widget handler (the test
// harness turns it into a failure) and answered by a detached placeholder of
// the asked kind. The optional lookup answers null instead and tells the
// handler too, marked optional (the test harness lists it, never fails on it).
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"

namespace engine::layout {

// An effect file: its node and the animation manager that runs its sequences.
struct EffectNode {
    core::RefPtr<Node> node;
    core::RefPtr<AnimationManager> animationManager;
};

class LayoutLoader {
public:
    // A factory makes a node of its kind and applies the kind's own
    // properties from the node's object; the loader applies the common ones.
    using KindRegistry = core::FactoryRegistry<core::RefPtr<Node>, const core::Json&>;
    // Writes the kind's own properties of node into its object (for saving).
    using KindWriter = std::function<void(const Node& node, core::Json& object)>;
    struct MissingWidget {
        std::string layout;  // the layout the root came from ("" for a tree built in code)
        std::string name;
        std::string kind;    // what the code asked for
        bool wrongKind;      // a node of that name exists but is of another kind
        bool optional = false;  // asked for with the optional lookup, which answered null
    };
    using MissingWidgetHandler = std::function<void(const MissingWidget&)>;

    static core::RefPtr<Node> createNode(std::string_view path);
    // A screen's usual start: the layout given size, laid out again for it
    // (the relative positions and sizes) and added to parent; its root.
    static core::RefPtr<Node> addLayout(Node* parent, std::string_view path, const Size& size);
    // A fresh timeline of the layout's own (empty when the layout has none).
    static core::RefPtr<ActionTimeline> createTimeline(std::string_view path);
    // An effect file (".ccbi"): its node with the manager attached and its timeline running, not playing.
    static EffectNode createEffect(std::string_view path);

    // The same from a decoded document; source names it in log lines.
    static core::RefPtr<Node> createNodeFromJson(const core::Json& document, std::string_view source = "");
    static core::RefPtr<ActionTimeline> createTimelineFromJson(const core::Json& document, std::string_view source = "");
    // A document for a tree (and optionally its timeline) that createNodeFromJson reads back.
    static core::Json toJson(const Node& root, const ActionTimeline* timeline = nullptr);

    // The file read for a layout path ("" when no search path holds it).
    static std::string resolve(std::string_view path);
    // Forget decoded files (after the search paths changed).
    static void purgeCache();

    static KindRegistry& kinds();
    // T is the class the factory makes; toJson names a node of exactly that class by kind.
    template <class T>
    static void registerKind(const std::string& kind, KindRegistry::Factory factory, KindWriter writer = nullptr) {
        registerKindFor(kind, std::move(factory), std::move(writer), typeid(T));
    }
    static void registerKindFor(const std::string& kind, KindRegistry::Factory factory, KindWriter writer,
                                const std::type_info& type);

    static void setMissingWidgetHandler(MissingWidgetHandler handler);
    // Logs, tells the handler and gives a placeholder made by make, held by root
    // (or until reset() when root is null).
    static Node* reportMissing(Node* root, std::string_view name, const std::type_info& kind, bool wrongKind,
                               const std::function<core::RefPtr<Node>()>& make);
    // Tells the handler of an optional widget the layout lacks (logged at debug level only).
    static void reportAbsent(Node* root, std::string_view name, const std::type_info& kind, bool wrongKind);
    // The layout path a loaded root came from ("" otherwise).
    static std::string sourceOf(const Node* root);
    // Drops the cache, the handler and rootless placeholders (tests).
    static void reset();

private:
    static void tellMissing(const MissingWidget& widget);
};

// Where a lookup looks first: the root itself and then each child's subtree
// in child order, or the direct children first and then each child's
// subtree (the root never matches). Both stop at the first hit.
enum class SeekOrder { DepthFirst, ChildrenFirst };

Node* seekNodeDepthFirst(Node* root, std::string_view name);
Node* seekNodeChildrenFirst(Node* root, std::string_view name);
Node* seekNode(Node* root, std::string_view name, SeekOrder order);

// Strict: the node named name below root if it is a T; otherwise the
// loader's missing-widget answer, a detached T. For widgets the screen needs.
template <class T>
T* seekWidget(Node* root, std::string_view name, SeekOrder order = SeekOrder::DepthFirst) {
    Node* found = seekNode(root, name, order);
    if (auto* hit = dynamic_cast<T*>(found)) return hit;
    Node* stand = LayoutLoader::reportMissing(root, name, typeid(T), found != nullptr,
                                              [] { return core::RefPtr<Node>(core::make<T>()); });
    return static_cast<T*>(stand);
}

// Optional: the same node, or null where the code copes with the widget's
// absence; the absence still reaches the missing-widget handler, marked optional.
template <class T>
T* seekOptionalWidget(Node* root, std::string_view name, SeekOrder order = SeekOrder::DepthFirst) {
    Node* found = seekNode(root, name, order);
    if (auto* hit = dynamic_cast<T*>(found)) return hit;
    LayoutLoader::reportAbsent(root, name, typeid(T), found != nullptr);
    return nullptr;
}

}  // namespace engine::layout
