#pragma once
// The running scene as text, for testers and scripts: one node a line,
// indented two spaces per level, in drawing order:
//   Button "btn_ok" visible title="确定"
// The class is the node's own C++ class without its namespace; the texts are
// what the player would read on the node (label strings, button titles,
// field texts and placeholders), JSON-quoted so a line stays one line.
#include <string>

namespace engine {
class Node;
}

namespace app {

std::string dumpSceneTree(const engine::Node* root);
// "Button", "LayerColor", "LoginScene": the dynamic class of the node.
std::string nodeClassName(const engine::Node& node);

}  // namespace app
