#pragma once
// One node's way of drawing: a shader program and the uniform values it is
// drawn with. It hangs on the node as a component, so it lives and dies with
// the node and the drawing backend finds it there (GLProgramState::of).
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/Ref.h"
#include "engine/cache/Texture2D.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;

struct UniformValue {
    using Vec4 = std::array<double, 4>;
    // A sampler holds its texture, so the texture outlives a cache purge.
    std::variant<int, double, Vec2, Vec4, core::RefPtr<Texture2D>> value;

    const int* asInt() const { return std::get_if<int>(&value); }
    const double* asFloat() const { return std::get_if<double>(&value); }
    const Vec2* asVec2() const { return std::get_if<Vec2>(&value); }
    const Vec4* asVec4() const { return std::get_if<Vec4>(&value); }
    Texture2D* asTexture() const {
        auto* t = std::get_if<core::RefPtr<Texture2D>>(&value);
        return t ? t->get() : nullptr;
    }
};

class GLProgramState : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "GLProgramState";

    // Null when the program is null.
    static core::RefPtr<GLProgramState> create(GLProgram* program);
    explicit GLProgramState(GLProgram* program);

    // Hangs this state on the node, replacing the node's earlier one.
    void applyTo(Node* node);
    // The state a node draws with, or null (it draws the default way).
    static GLProgramState* of(const Node* node);

    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformInt(std::string_view name, int value) { set(name, {value}); }
    void setUniformFloat(std::string_view name, double value) { set(name, {value}); }
    void setUniformVec2(std::string_view name, const Vec2& value) { set(name, {value}); }
    void setUniformVec4(std::string_view name, const UniformValue::Vec4& value) { set(name, {value}); }
    // A null texture removes the sampler's value.
    void setUniformTexture(std::string_view name, Texture2D* texture);

    // The value set under the name, or null.
    const UniformValue* getUniform(std::string_view name) const;
    const std::map<std::string, UniformValue, std::less<>>& getUniforms() const { return _uniforms; }

private:
    void set(std::string_view name, UniformValue value);

    core::RefPtr<GLProgram> _program;
    std::map<std::string, UniformValue, std::less<>> _uniforms;
};

}  // namespace engine
