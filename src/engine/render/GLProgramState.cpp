/*
 * Pairs a shader program with named uniform values and hangs them on a node as a component under
 * one fixed name, by which of() finds them again.
 */
#include "engine/render/GLProgramState.h"

#include "engine/scene/Node.h"

namespace engine {

GLProgramState::GLProgramState(GLProgram* program) : Component(COMPONENT_NAME), _program(program) {}

core::RefPtr<GLProgramState> GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    return core::make<GLProgramState>(program);
}

void GLProgramState::applyTo(Node* node) {
    if (!node) return;
    core::RefPtr<GLProgramState> self(this);  // the old state may be this one
    // Removal comes first, so that the node does not hold two states under the one name.
    node->removeComponent(COMPONENT_NAME);
    node->addComponent(self);
}

GLProgramState* GLProgramState::of(const Node* node) {
    // The cast gives null both when the name is not found and when a component of another type
    // bears it.
    return node ? dynamic_cast<GLProgramState*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

void GLProgramState::setUniformTexture(std::string_view name, Texture2D* texture) {
    if (!texture) {
        auto it = _uniforms.find(name);
        if (it != _uniforms.end()) _uniforms.erase(it);
        return;
    }
    set(name, {core::RefPtr<Texture2D>(texture)});
}

// The pointer leads into the map: setting the name again changes the value behind it, removing the
// name leaves it dangling.
const UniformValue* GLProgramState::getUniform(std::string_view name) const {
    auto it = _uniforms.find(name);
    return it == _uniforms.end() ? nullptr : &it->second;
}

void GLProgramState::set(std::string_view name, UniformValue value) {
    if (!name.empty()) _uniforms[std::string(name)] = std::move(value);
}

}  // namespace engine
