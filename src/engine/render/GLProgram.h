#pragma once
// A shader program as a record: the vertex and fragment sources and the files
// they came from. Headless nothing is compiled; the drawing backend compiles
// what it draws with.
#include <string>
#include <string_view>

#include "core/Ref.h"

namespace engine {

class GLProgram : public core::Ref {
public:
    // Reads both files through the search paths. Null, with one log line,
    // when either is missing or empty.
    static core::RefPtr<GLProgram> createWithFilenames(std::string_view vertexFile, std::string_view fragmentFile);
    // Null, with one log line, when either source is empty.
    static core::RefPtr<GLProgram> createWithByteArrays(std::string_view vertexSource, std::string_view fragmentSource);

    GLProgram(std::string vertexSource, std::string fragmentSource, std::string vertexFile, std::string fragmentFile);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    // "" for a program made from sources.
    const std::string& getVertexFile() const { return _vertexFile; }
    const std::string& getFragmentFile() const { return _fragmentFile; }

    // Bounds on a shader file's size.
    static constexpr size_t kMaxSourceBytes = 256 * 1024;

private:
    std::string _vertexSource, _fragmentSource;
    std::string _vertexFile, _fragmentFile;
};

}  // namespace engine
