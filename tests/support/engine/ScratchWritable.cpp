/*
 * Points FileUtils at a fresh temporary folder for the object's lifetime, then puts the former
 * path back and deletes the folder.
 */
#include "support/engine/ScratchWritable.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace engine::test {

std::filesystem::path freshFolder(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids recur, so a folder left by an earlier run under the same name is cleared.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ScratchWritable::ScratchWritable() : _path(freshFolder("gc-writable")) {
    _saved = FileUtils::getInstance()->getWritablePath();
    UserDefault::destroyInstance();  // the store binds to its folder on first use
    FileUtils::getInstance()->setWritablePath(_path.string());
}

ScratchWritable::~ScratchWritable() {
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath(_saved);
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace engine::test
