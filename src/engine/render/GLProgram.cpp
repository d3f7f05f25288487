/*
 * Builds shader program records from two files or from two strings, and refuses a pair unless both
 * halves have text. The constructor only moves the strings in and tests nothing, so the checks are
 * made in the two factories before it is reached.
 */
#include "engine/render/GLProgram.h"

#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource, std::string vertexFile,
                     std::string fragmentFile)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)),
      _vertexFile(std::move(vertexFile)), _fragmentFile(std::move(fragmentFile)) {}

core::RefPtr<GLProgram> GLProgram::createWithFilenames(std::string_view vertexFile, std::string_view fragmentFile) {
    std::string sources[2];
    const std::string_view files[2] = {vertexFile, fragmentFile};
    for (int i = 0; i < 2; ++i) {
        // Tested apart from the read, so that a missing file is logged as not found rather than as
        // empty.
        if (!theFileUtils().isFileExist(files[i])) {
            GC_WARN("shader: {} not found", files[i]);
            return nullptr;
        }
        sources[i] = theFileUtils().getStringFromFile(files[i]);
        // A file of exactly 262144 bytes still passes, one byte more is refused. A file that
        // exists but cannot be read also ends here, as its read gives an empty string.
        if (sources[i].empty() || sources[i].size() > kMaxSourceBytes) {
            GC_WARN("shader: {} is empty or too large", files[i]);
            return nullptr;
        }
    }
    return core::make<GLProgram>(std::move(sources[0]), std::move(sources[1]), std::string(vertexFile),
                                 std::string(fragmentFile));
}

core::RefPtr<GLProgram> GLProgram::createWithByteArrays(std::string_view vertexSource, std::string_view fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        GC_WARN("shader: a program needs both a vertex and a fragment source");
        return nullptr;
    }
    return core::make<GLProgram>(std::string(vertexSource), std::string(fragmentSource), std::string(), std::string());
}

}  // namespace engine
