#pragma once
// Tree-wide widget utilities: depth-first lookup and laying a tree out again.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Helper {
public:
    // Depth-first, the root first, first hit; null when absent.
    static Node* seekNodeByName(Node* root, std::string_view name);
    static Widget* seekWidgetByName(Node* root, std::string_view name);
    static Node* seekNodeByTag(Node* root, int tag);
    // Refreshes every layout component below root (after the root was resized).
    static void doLayout(Node* root);
    // Gives root and everything below it (a scroll view's content too) one
    // global draw order, so a panel drawn over the scene keeps its own
    // children above whatever it covers.
    static void setGlobalZOrderOfTree(Node& root, double z);
    // A picture's own size: a file's as the texture side knows it, a sprite
    // frame's original (untrimmed) size; nothing when unknown (headless).
    static std::optional<Size> pictureSize(const std::string& file, TextureResType type);
};

}  // namespace engine::ui
