#pragma once
// Shader programs registered by name ("shadow") for the nodes that draw
// with them; emptied by the resource clean-up between battles.
#include <map>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Empties the cache; holders of a program keep theirs.
    static void destroyInstance() { getInstance()->removeAllGLPrograms(); }

    // A later program under the same name replaces the earlier; null is ignored.
    void addGLProgram(core::RefPtr<GLProgram> program, std::string_view name);
    GLProgram* getGLProgram(std::string_view name) const;
    void removeAllGLPrograms() { _programs.clear(); }
    size_t programCount() const { return _programs.size(); }

private:
    std::map<std::string, core::RefPtr<GLProgram>, std::less<>> _programs;
};

}  // namespace engine
