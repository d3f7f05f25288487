#pragma once
// The random generator of the program, seedable so tests repeat.
#include <cstdint>
#include <random>
#include <string>

namespace core {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : _engine(seed) {}
    void seed(uint64_t s) { _engine.seed(s); }
    // A whole number in [lo, hi], both included (the script's math.random(lo, hi)).
    int64_t between(int64_t lo, int64_t hi);
    // A real in [0, 1).
    double unit();
    // count hexadecimal digits, lower or upper case.
    std::string hex(size_t count, bool upper = false);

private:
    std::mt19937_64 _engine;
};

Random& theRandom();

}  // namespace core
