/*
 * Writes a node tree as indented text by walking it depth first. dumpSceneTree starts the walk,
 * dumpNode appends a node's line to one shared string before it visits the children, and textsOf
 * chooses the texts to show from the node's dynamic type. nodeClassName supplies the class and can
 * be called on its own.
 */
#include "app/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {

std::string quoted(const std::string& text) {
    // Replacing invalid UTF-8 keeps a line printable whatever a server sent.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The texts a player reads on the node, as (field, text) pairs.
std::vector<std::pair<const char*, std::string>> textsOf(const engine::Node& node) {
    using namespace engine::ui;
    std::vector<std::pair<const char*, std::string>> out;
    // The first type that matches wins. A node of none of these types gives an empty list, and its
    // line ends after the visibility.
    if (auto* l = dynamic_cast<const engine::Label*>(&node)) out.emplace_back("text", l->getString());
    else if (auto* t = dynamic_cast<const Text*>(&node)) out.emplace_back("text", t->getString());
    else if (auto* r = dynamic_cast<const RichText*>(&node)) out.emplace_back("text", r->getVisibleText());
    else if (auto* a = dynamic_cast<const TextAtlas*>(&node)) out.emplace_back("text", a->getString());
    else if (auto* f = dynamic_cast<const TextBMFont*>(&node)) out.emplace_back("text", f->getString());
    else if (auto* b = dynamic_cast<const Button*>(&node)) {
        // A button without a title gets no title field, while a label without text still prints
        // text="".
        if (!b->getTitleText().empty()) out.emplace_back("title", b->getTitleText());
    } else if (auto* field = dynamic_cast<const TextField*>(&node)) {
        // One star a byte, not a character: two letters of three UTF-8 bytes each show as six
        // stars.
        out.emplace_back("text", field->isPasswordEnabled() ? std::string(field->getString().size(), '*')
                                                            : field->getString());
        if (!field->getPlaceHolder().empty()) out.emplace_back("placeholder", field->getPlaceHolder());
    } else if (auto* box = dynamic_cast<const EditBox*>(&node)) {
        // What the box shows: a password as stars, never in the clear.
        out.emplace_back("text", box->isShowingPlaceholder() ? std::string() : box->getDisplayText());
        if (!box->getPlaceHolder().empty()) out.emplace_back("placeholder", box->getPlaceHolder());
    }
    return out;
}

void dumpNode(const engine::Node& node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += nodeClassName(node);
    out += ' ';
    out += quoted(node.getName());
    out += node.isVisible() ? " visible" : " hidden";
    for (const auto& [field, text] : textsOf(node)) {
        out += ' ';
        out += field;
        out += '=';
        out += quoted(text);
    }
    out += '\n';
    // Children of a hidden node are walked as well, so a hidden branch appears in full. Null
    // entries are skipped.
    for (const auto& child : node.getChildren())
        if (child) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string nodeClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so free has to release it, not delete. If it
    // fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts after the last "::", so engine::ui::Button becomes Button; a name without a namespace
    // stays whole.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string dumpSceneTree(const engine::Node* root) {
    if (!root) return "(no running scene)\n";
    std::string out;
    dumpNode(*root, 0, out);
    return out;
}

}  // namespace app
