// One send on the hall's event hub with many owners registered, beside the
// baseline of calling the same handlers straight from a list. The hub's extra
// cost is the walk over every owner (each also holding handlers for other
// numbers), the weak-to-strong step per collected owner and its log line,
// which here goes to a sink that drops it.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/Log.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace {

struct Owner : core::Ref {};

constexpr int kOtherNumbers = 5;

void BM_HandlersCalledFromAList(benchmark::State& s) {
    const auto owners = static_cast<size_t>(s.range(0));
    int64_t sum = 0;
    std::vector<std::function<void(const core::Args&)>> handlers;
    for (size_t i = 0; i < owners; ++i) handlers.emplace_back([&sum](const core::Args& v) { sum += v[0].toInt(); });
    const core::Args values{core::Value(1)};
    for (auto _ : s) {
        for (const auto& h : handlers) h(values);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HandlersCalledFromAList)->Arg(10)->Arg(100)->Arg(1000);

void BM_HubSend(benchmark::State& s) {
    const auto owners = static_cast<size_t>(s.range(0));
    auto previous = core::setLogSink([](core::LogLevel, const std::string&) {});
    {
        hall::HallEventMgr hub;
        int64_t sum = 0;
        std::vector<core::RefPtr<Owner>> registered;
        for (size_t i = 0; i < owners; ++i) {
            auto owner = core::make<Owner>();
            hub.registerUiHandler(1, owner.get(), [&sum](const core::Args& v) { sum += v[0].toInt(); });
            for (int n = 2; n < 2 + kOtherNumbers; ++n) hub.registerUiHandler(n, owner.get(), [](const core::Args&) {});
            registered.push_back(owner);
        }
        const core::Args values{core::Value(1)};
        for (auto _ : s) {
            hub.sendUiHandler(1, values);
            benchmark::DoNotOptimize(sum);
        }
    }
    core::setLogSink(previous);
}
BENCHMARK(BM_HubSend)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
