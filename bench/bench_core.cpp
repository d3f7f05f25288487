// Redaction runs on every log line; its cost beside a plain copy of the line.
#include <benchmark/benchmark.h>

#include "core/Log.h"

namespace {
const std::string kLine =
    "GET https://api.example.test/hall/GetUserInfo?UserID=1007&SessionKey=0123456789ABCDEF&Nick=player&t=1";

void BM_CopyLine(benchmark::State& s) {
    for (auto _ : s) {
        std::string copy = kLine;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyLine);

void BM_RedactLine(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(core::redactSecrets(kLine));
}
BENCHMARK(BM_RedactLine);
}  // namespace
