// Feeds arbitrary bytes to the fish-path reader as the loading scene would:
// parse, scale to the screen, then ask for routes. A file the reader accepts
// must give a copy of the first record met for each index, without children; a refused one
// must leave no paths. The sanitizers catch any read outside the bytes, and
// the depth bound keeps the recursion short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/Log.h"
#include "marlinor/Game/views/field/FishPathManager.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        core::setLogSink([](core::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    auto* m = marlinor::FishPathManager::getInstance();
    const bool ok = m->loadPathFromBytes(std::span<const uint8_t>(data, size), "fuzz");
    if (!ok) {
        check(m->getPathList().empty());
        return 0;
    }
    m->setSceneSize({1364, 768});
    for (const auto& path : m->getPathList()) {
        // Indexes may repeat: the copy is of the first record met with it.
        const marlinor::FishPath* first = nullptr;
        for (const auto& p : m->getPathList()) {
            if ((first = marlinor::FishPathManager::findTargetPath(p, path._index))) break;
        }
        check(first != nullptr);
        for (int dir = 0; dir < 4; ++dir) {
            auto copy = m->getPathByIndexAndDir(path._index, dir);
            check(copy.has_value());
            check(copy->_childPathList.empty());
            check(copy->_nodeList.size() == first->_nodeList.size());
        }
    }
    return 0;
}
