// Server texts and time ranges come from outside: GBKToUTF8 over any bytes
// gives valid UTF-8 that converts back within GBK, and TimeRange::Parse over
// any text either fails or gives a range whose start is not after its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/TextCodec.h"
#include "runtime/TimeRange.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string utf8 = runtime::GBKToUTF8(input);
    check(runtime::convertText(utf8, "UTF-8", "UTF-8").has_value());
    check(runtime::convertText(utf8, "UTF-8", "GBK").has_value());

    runtime::TimeRange range;
    for (bool utc : {false, true}) {
        if (range.Parse(input, utc)) {
            check(range.begin() <= range.end());
            check(range.IsInRange(range.begin()) && range.IsInRange(range.end()));
        } else {
            check(!range.IsValid() && !range.IsInRange(0));
        }
    }
    return 0;
}
