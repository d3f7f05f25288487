#include "support/engine/ScratchWritable.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace engine::test {

namespace {
std::filesystem::path freshFolder() {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::temp_directory_path() /
           ("gc_writable_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
}
}  // namespace

ScratchWritable::ScratchWritable() : _path(freshFolder()) {
    std::filesystem::create_directories(_path);
    _saved = FileUtils::getInstance()->getWritablePath();
    UserDefault::destroyInstance();  // the store binds to its folder on first use
    FileUtils::getInstance()->setWritablePath(_path.string());
}

ScratchWritable::~ScratchWritable() {
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath(_saved);
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace engine::test
