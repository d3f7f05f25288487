#pragma once
// Tree-wide widget utilities: depth-first lookup and laying a tree out again.
#include <string_view>

#include "engine/scene/Node.h"

namespace engine::ui {

class Widget;

class Helper {
public:
    // Depth-first, the root first, first hit; null when absent.
    static Node* seekNodeByName(Node* root, std::string_view name);
    static Widget* seekWidgetByName(Node* root, std::string_view name);
    static Node* seekNodeByTag(Node* root, int tag);
    // Refreshes every layout component below root (after the root was resized).
    static void doLayout(Node* root);
};

}  // namespace engine::ui
