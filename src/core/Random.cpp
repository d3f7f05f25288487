/*
 * Draws whole numbers, reals and hex texts from one engine, so a repeated seed repeats the results
 * only when the calls come in the same order.
 */
#include "core/Random.h"

#include <utility>

namespace core {

int64_t Random::between(int64_t lo, int64_t hi) {
    // The distribution requires lo <= hi, so reversed bounds are swapped.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int64_t>(lo, hi)(_engine);
}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

std::string Random::hex(size_t count, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s(count, '0');
    for (auto& c : s) c = digits[between(0, 15)];
    return s;
}

Random& theRandom() {
    static Random r(std::random_device{}());
    return r;
}

}  // namespace core
