#pragma once
// A fresh folder under the system's temporary folder, removed with the test,
// and a FileUtils pointed at it (resource root and writable folder inside it).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

namespace enginetest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gc-engine-XXXXXX").string();
        _root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(res());
        std::filesystem::create_directories(writable());
        auto& fu = engine::theFileUtils();
        fu.reset();
        fu.setDefaultResourceRootPath(res());
        fu.setWritablePath(writable());
    }
    ~ScratchFolder() {
        engine::theFileUtils().reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string root() const { return _root + "/"; }
    std::string res() const { return _root + "/res/"; }
    std::string writable() const { return _root + "/writable/"; }

    // Writes a file directly (not through FileUtils), making its folders.
    static void put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string _root;
};

}  // namespace enginetest
