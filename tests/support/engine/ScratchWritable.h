#pragma once
// A writable folder of the test's own for as long as this object lives: the
// key-value store and every per-user file land there instead of the working
// directory, which the suite's parallel test processes share.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::test {

// A new empty folder under the temporary one, its name the prefix, the process and a count.
std::filesystem::path freshFolder(std::string_view prefix);

class ScratchWritable {
public:
    ScratchWritable();
    ~ScratchWritable();
    ScratchWritable(const ScratchWritable&) = delete;
    ScratchWritable& operator=(const ScratchWritable&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::string _saved;
};

}  // namespace engine::test
