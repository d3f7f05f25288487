#pragma once
// What every fuzz target shares: a log that says nothing (a target that logs
// each bad input spends its time writing, not testing), a scratch folder of
// the process's own for readers that take a file, and the check that stops
// the run on a broken promise.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace fuzz {

// The broken promise names where it was made (the log says nothing here).
inline void check(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: check failed at %s:%d\n", file, line);
    std::abort();
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void silenceLog() {
    static const bool silenced = [] {
        core::setLogSink([](core::LogLevel, const std::string&) {});
        core::setLogLevel(core::LogLevel::Error);
        return true;
    }();
    (void)silenced;
}

// A folder under the system's temporary folder, the FileUtils' resource root
// and writable folder, made once per process; silences the log as well.
inline const std::string& scratch() {
    static const std::string folder = [] {
        silenceLog();
        std::string pattern = (std::filesystem::temp_directory_path() / "gc-fuzz-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string("./");
        auto& files = engine::theFileUtils();
        files.setDefaultResourceRootPath(made);
        files.setWritablePath(made);
        files.setPopupNotify(false);
        return made;
    }();
    return folder;
}

// Writes bytes to name under the scratch folder (its folders made) and gives the full path.
inline std::string put(const std::string& name, std::string_view bytes) {
    const std::string path = scratch() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The first byte picks one of n readers; the rest is the input.
inline size_t pick(std::string_view& input, size_t n) {
    if (input.empty()) return 0;
    const size_t which = static_cast<uint8_t>(input.front()) % n;
    input.remove_prefix(1);
    return which;
}

}  // namespace fuzz
