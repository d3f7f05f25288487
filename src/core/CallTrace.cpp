/*
 * Captures the calling thread's stack and formats it as text, one demangled function name a line
 * where the symbol line allows it.
 */
#include "core/CallTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace core {

namespace {

// Deeper stacks lose their outermost callers.
constexpr int kMostFrames = 48;

// "prog(_ZN4core3fooEv+0x12) [0x...]" with the mangled name read back.
std::string readable(std::string_view line) {
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open == std::string_view::npos ? 0 : open);
    // A frame without a symbol, such as "prog(+0x12)", has the plus right after the bracket and is
    // returned whole.
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) return std::string(line);
    const std::string mangled(line.substr(open + 1, plus - open - 1));
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    // A plain C name such as "main" does not demangle and is given as it stands.
    return status == 0 && name ? std::string(name.get()) : mangled;
}

}  // namespace

std::string callTrace() {
    void* frames[kMostFrames];
    const int count = backtrace(frames, kMostFrames);
    // The strings share the array's one allocation, so a single free releases them.
    std::unique_ptr<char*, void (*)(void*)> lines(backtrace_symbols(frames, count), std::free);
    std::string out = "call trace:";
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        out += "\n  ";
        out += lines ? readable(lines.get()[i]) : "?";
    }
    return out;
}

}  // namespace core
