// Two promises of the INI Config, over arbitrary bytes:
// - read as a file (a per-user file may be cut short or damaged), whatever was
//   read writes out to a text that reads back whole to the same content;
// - split at 0x01 bytes into keys and values and set, every key that was
//   accepted reads back from the written text with exactly its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/Config.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    std::string_view input(reinterpret_cast<const char*>(data), size);

    auto first = core::make<runtime::Config>();
    first->LoadFromString(input);
    const std::string written = first->toText();
    auto second = core::make<runtime::Config>();
    check(second->LoadFromString(written));  // what the Config writes always reads whole
    check(second->toText() == written);

    // Two keys may name one entry ("a" and ".a"); the object itself says what it holds.
    auto set = core::make<runtime::Config>();
    auto parts = split(input, '\x01');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) set->SetString(parts[i], parts[i + 1]);
    auto reread = core::make<runtime::Config>();
    reread->LoadFromString(set->toText());
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        check(reread->HasKey(parts[i]) == set->HasKey(parts[i]));
        check(reread->GetStringDefault(parts[i]) == set->GetStringDefault(parts[i]));
    }
    return 0;
}
