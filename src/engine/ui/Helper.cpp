/*
 * Walks node trees to find nodes, to lay them out again or to set their draw order, and looks up
 * picture sizes. The walks are recursive and go from parent to child, which matters most for
 * layout, where a child is measured against its parent's new size.
 */
#include "engine/ui/Helper.h"

#include "engine/scene/ImageSizes.h"
#include "engine/scene/SpriteFrames.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Node* Helper::seekNodeByName(Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren())
        if (Node* hit = seekNodeByName(c.get(), name)) return hit;
    return nullptr;
}

// A node that has the name but is not a widget does not end the search; the walk goes on into its
// children.
Widget* Helper::seekWidgetByName(Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name)
        if (auto* w = dynamic_cast<Widget*>(root)) return w;
    for (const auto& c : root->getChildren())
        if (Widget* hit = seekWidgetByName(c.get(), name)) return hit;
    return nullptr;
}

Node* Helper::seekNodeByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (const auto& c : root->getChildren())
        if (Node* hit = seekNodeByTag(c.get(), tag)) return hit;
    return nullptr;
}

void Helper::doLayout(Node* root) {
    if (!root) return;
    if (auto* layout = dynamic_cast<Layout*>(root)) {
        // A panel refreshes its children's components itself and may then stack them, so the loop
        // below serves just the other nodes.
        layout->doLayout();
    } else {
        for (const auto& c : root->getChildren())
            if (auto* lc = dynamic_cast<LayoutComponent*>(c->getComponent(LayoutComponent::kName))) lc->refreshLayout();
    }
    // Comes after this level is done, because the children's components read the sizes just set.
    for (const auto& c : root->getChildren()) doLayout(c.get());
}

std::optional<Size> Helper::pictureSize(const std::string& file, TextureResType type) {
    if (file.empty()) return std::nullopt;
    if (type == TextureResType::PLIST) {
        auto frame = SpriteFrames::find(file);
        if (!frame) return std::nullopt;
        const Size own = frame->originalSize;
        // A frame with no original size recorded falls back to its rectangle.
        return own.width > 0 || own.height > 0 ? own : frame->rect.size;
    }
    return ImageSizes::sizeOf(file);
}

void Helper::setGlobalZOrderOfTree(Node& root, double z) {
    root.setGlobalZOrder(z);
    for (const auto& child : root.getChildren()) setGlobalZOrderOfTree(*child, z);
    // The inner container is reached through its own accessor, so it takes the draw order along
    // with its content.
    if (auto* scroll = dynamic_cast<ScrollView*>(&root); scroll && scroll->getInnerContainer())
        setGlobalZOrderOfTree(*scroll->getInnerContainer(), z);
}

}  // namespace engine::ui
