#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "core/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(std::string soname, std::string what) : _soname(std::move(soname)), _what(std::move(what)) {}

SharedLibrary::~SharedLibrary() = default;

bool SharedLibrary::open() {
    if (_tried) return _handle != nullptr;
    _tried = true;
    // Its own symbols stay its own (RTLD_LOCAL): nothing loaded later binds to them by chance.
    _handle = dlopen(_soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        GC_WARN("{} unavailable: {} did not load ({})", _what, _soname, why ? why : "?");
    }
    return _handle != nullptr;
}

void* SharedLibrary::symbol(const char* name) {
    if (!open()) return nullptr;
    void* found = dlsym(_handle, name);
    if (!found) GC_WARN("{} unavailable: {} has no {}", _what, _soname, name);
    return found;
}

}  // namespace engine
