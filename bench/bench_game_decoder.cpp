// Decoding one scene message with 200 fish records (three path entries each,
// four seats, a few cool-downs) into its game events, beside the baseline of
// copying the same bytes into a new packet: the ratio is what is tracked.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Log.h"
#include "marlinor/Game/models/GameClient.h"
#include "runtime/game/ClientPacket.h"

namespace {

// Builds one scene message in memory and times the client decoding it again and again, next to a
// plain copy of the same bytes. A small byte writer lays the fields down in the order they are to
// be read, and a fixture puts the result in a packet and counts what the client's event handlers
// receive. The decode run checks that count against its iterations, so a run that loses fish ends
// in an error, not a figure.
constexpr int kFish = 200;

class Body {
public:
    Body& b(bool v) { return put(v ? 1 : 0, 1); }
    Body& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
    Body& u16(uint16_t v) { return put(v, 2); }
    Body& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
    Body& u32(uint32_t v) { return put(v, 4); }
    std::vector<uint8_t> bytes;

private:
    // Writes the low n bytes, lowest first: 41688 (0xA2D8) as four bytes gives D8 A2 00 00, and
    // -20 as two gives EC FF.
    Body& put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

std::vector<uint8_t> sceneMessage() {
    Body m;
    m.u32(1).i32(2).i32(0).u16(kFish);
    for (int i = 0; i < kFish; ++i) {
        int16_t type = static_cast<int16_t>(i % 40 == 39 ? 200 + i % 3 : i % 150);  // a boss now and then
        m.u32(static_cast<uint32_t>(1000 + i)).i16(type);
        // Types from 200 up end after id and type, 6 bytes instead of 44. That happens at i = 39,
        // 79, 119, 159 and 199, which makes the whole message 8,697 bytes.
        if (type >= 200) continue;
        m.u16(3);
        for (int k = 0; k < 3; ++k) m.i32(i * 3 + k).i16(static_cast<int16_t>(k)).i16(10).i16(-20);
        m.u32(static_cast<uint32_t>(i * 50)).i16(static_cast<int16_t>(i % 5 - 1));
    }
    m.u16(1000).u16(1);
    for (int chair = 0; chair < 4; ++chair) m.i16(static_cast<int16_t>(chair * 3)).u32(41688).b(chair == 1);
    m.u16(3);
    for (uint32_t item : {41003u, 41004u, 41010u}) m.u32(item).u32(30000).u32(5000);
    return m.u16(4).b(true).bytes;
}

struct Decoder {
    Decoder() {
        marlinor::GameClient::setAppVersionSource([] { return std::string("100"); });
        // The handlers keep this object's address, so a Decoder must stay where it was built while
        // its client can still raise events.
        client->registerGameEventHandler(marlinor::GameClient::EVENT_ADD_FISH,
                                         [this](const core::Args& args) { fish += args.size(); });
        client->registerGameEventHandler(marlinor::GameClient::EVENT_GAME_SCENE,
                                         [this](const core::Args& args) { scenes += args.size(); });
        packet.body() = sceneMessage();
    }
    core::RefPtr<marlinor::GameClient> client = core::make<marlinor::GameClient>(nullptr);
    runtime::ClientPacket packet{0, 0, 0};
    size_t fish = 0;
    size_t scenes = 0;
};

void BM_SceneMessage_CopyBytes(benchmark::State& s) {
    Decoder d;
    for (auto _ : s) {
        // Made anew in every pass so that the copy pays for its allocation too; a reused packet
        // could keep its buffer.
        runtime::ClientPacket copy(0, 0, 0);
        copy.body() = d.packet.body();
        benchmark::DoNotOptimize(copy.body().data());
    }
    s.counters["bytes"] = static_cast<double>(d.packet.body().size());
}
BENCHMARK(BM_SceneMessage_CopyBytes);

void BM_SceneMessage_Decode200Fish(benchmark::State& s) {
    Decoder d;
    for (auto _ : s) {
        d.client->handleSceneMessage(d.packet);
        benchmark::ClobberMemory();
    }
    // The count adds up over all passes, so 10 iterations must give 2,000 fish; a later pass that
    // delivers fewer fails here as well.
    if (d.fish != static_cast<size_t>(kFish) * s.iterations()) s.SkipWithError("not every fish was decoded");
    s.counters["bytes"] = static_cast<double>(d.packet.body().size());
}
BENCHMARK(BM_SceneMessage_Decode200Fish);

}  // namespace
