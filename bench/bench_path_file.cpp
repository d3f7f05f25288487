// Parsing and scaling a representative path file (2,000 paths of 20 nodes,
// one in five with two child variants: about 1 MB), as each battle entry
// does once, beside the baseline of copying the same bytes into a new
// buffer: the ratio is what is tracked. A route copy (three mirrored paths,
// what each new fish costs) is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Log.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ClientPacket.h"

namespace {

// Writes a path file into memory with the game's own archive code, then times loading and scaling
// it, copying its raw bytes, and fetching single paths from a loaded manager. The bytes are built
// once and shared by all three benchmarks, each of which asks for them before its timed loop.
// Loading has to come before scaling or fetching, since both work on the manager's loaded paths.
constexpr int kPaths = 2000;
constexpr int kNodes = 20;

marlinor::FishPath makePath(int32_t index, int variant) {
    marlinor::FishPath p;
    p._index = index;
    p._name = "path_" + std::to_string(index);
    for (int i = 0; i < kNodes; ++i) {
        marlinor::PathNode n;
        // x runs from -180 to 1435, so a path starts and ends outside the 1364 wide scene; the
        // remainder keeps y between 100 and 564.
        n._pos = {-180.0 + i * 85.0, 100.0 + (index * 37 + i * 13 + variant * 40) % 465};
        n._speed = 60 + (i * 7) % 40;
        // Nodes 0, 4, 8, 12 and 16 carry one time each, 0 to 4000, so the parser meets both empty
        // and filled lists.
        if (i % 4 == 0) n._times = {i * 250};
        p._nodeList.push_back(n);
    }
    p._length = 1600;
    p._supportFishes = {1, 2, 3, 4, 5};
    p._type = index % 4;
    return p;
}

const std::vector<uint8_t>& fileBytes() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<uint8_t> bytes = [] {
        runtime::ClientPacket packet(0, 0, 0);
        runtime::ByteArchive archive(packet);
        archive.WriteInt32(1);
        // Counts the top-level paths only, and as a 16-bit field it limits kPaths to 65,535. The
        // 800 variants are attached to their parents instead.
        archive.WriteUInt16(kPaths);
        for (int i = 1; i <= kPaths; ++i) {
            marlinor::FishPath p = makePath(i, 0);
            if (i % 5 == 0) {
                // Path 5 gets children 100051 and 100052; the offset keeps child indexes clear of
                // the parents' 1 to 2000 and of each other.
                for (int k = 1; k <= 2; ++k) p._childPathList.push_back(makePath(100000 + i * 10 + k, k));
            }
            p.saveToBuffer(archive);
        }
        return packet.body();
    }();
    return bytes;
}

void BM_ParseAndScalePathFile(benchmark::State& state) {
    // Keeps log lines below Error out of the timing; the level is not put back afterwards.
    core::setLogLevel(core::LogLevel::Error);
    const auto& bytes = fileBytes();
    marlinor::FishPathManager manager;
    for (auto _ : state) {
        bool ok = manager.loadPathFromBytes(bytes, "bench");
        manager.setSceneSize({1364, 768});
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(manager.getPathList().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseAndScalePathFile)->Unit(benchmark::kMillisecond);

void BM_Baseline_CopyPathFileBytes(benchmark::State& state) {
    const auto& bytes = fileBytes();
    for (auto _ : state) {
        std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Baseline_CopyPathFileBytes)->Unit(benchmark::kMillisecond);

void BM_RouteCopyOfThreePaths(benchmark::State& state) {
    core::setLogLevel(core::LogLevel::Error);
    marlinor::FishPathManager manager;
    manager.loadPathFromBytes(fileBytes(), "bench");
    manager.setSceneSize({1364, 768});
    int32_t index = 1;
    for (auto _ : state) {
        // One iteration is three fetches, so the reported time is for a whole route.
        for (int k = 0; k < 3; ++k) {
            auto copy = manager.getPathByIndexAndDir(index, k);
            benchmark::DoNotOptimize(copy);
            // Steps inside the inner loop and wraps from 2000 to 1. As 2000 is not a multiple of
            // 3, path 1 comes with k = 0 first and k = 2 on the next round, so 6,000 fetches pair
            // every path with every k.
            index = index % kPaths + 1;
        }
    }
}
BENCHMARK(BM_RouteCopyOfThreePaths);

}  // namespace
