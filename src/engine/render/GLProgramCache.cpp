/*
 * Keeps one process-wide map from name to shader program, built on first use.
 */
#include "engine/render/GLProgramCache.h"

namespace engine {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

void GLProgramCache::addGLProgram(core::RefPtr<GLProgram> program, std::string_view name) {
    // An empty name is ignored just as a null program is.
    if (program && !name.empty()) _programs[std::string(name)] = std::move(program);
}

// The pointer is borrowed: it holds only while the cache or another owner keeps a reference.
GLProgram* GLProgramCache::getGLProgram(std::string_view name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : it->second.get();
}

}  // namespace engine
