// What the local fishing table reads from the client, over any bytes: a
// fresh table seats the user, then each record of the input is one client
// message, delivered a moment after the last. Input: records of
// [opcode: 1 byte][tenths of a second to wait: 1 byte][body length: 2 bytes,
// little-endian][body]. Every message is acted on whole or dropped whole:
// nothing escapes the table, the user's wealth never goes below 0, and it is
// always the starting wealth less what was spent plus what was paid.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/local/LocalFishTable.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Random.h"
#include "runtime/game/ClientPacket.h"

namespace {

constexpr int64_t kStartWealth = 100000;
constexpr int64_t kIronBomb = 41626;

// A small table of the shipped shape: a few fish, three cannon levels, one bomb.
app::LocalFishTable::Settings settings() {
    app::LocalFishTable::Settings s;
    s.sessionId = 4;
    s.fishTimes = {{1, 2}, {9, 10}, {151, 100}, {201, 500}};
    s.cannonTimes = {1, 10, 20};
    s.bombValues = {{kIronBomb, 500}};
    s.pathIndexes = {11, 12, 13};
    s.spawnSeconds = 0.5;
    s.sceneSeconds = 30;
    return s;
}

void frame(double dt) {
    core::theClock().tick(dt);
    core::theFrameInbox().deliver();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    core::theFrameInbox().clear();
    core::theRandom().seed(416);
    std::string_view input = fuzz::text(data, size);
    {
        auto table = core::make<app::LocalFishTable>(settings(), 7, "player", kStartWealth);
        table->sendFrameInit(false, nullptr);
        frame(0);
        while (input.size() >= 4) {
            const auto byte = [&](size_t i) { return static_cast<uint8_t>(input[i]); };
            const uint16_t opcode = byte(0);
            const double wait = byte(1) / 10.0;
            const size_t length = std::min<size_t>(byte(2) | (size_t{byte(3)} << 8), input.size() - 4);
            runtime::ClientPacket packet(0, 0, opcode);
            packet.body().assign(input.begin() + 4, input.begin() + 4 + static_cast<std::ptrdiff_t>(length));
            input.remove_prefix(4 + length);
            table->sendGamePacket(packet);
            frame(wait);
            fuzz::check(table->wealth() >= 0);
            fuzz::check(table->wealth() == kStartWealth - table->spent() + table->paid());
        }
    }
    core::theFrameInbox().clear();
    return 0;
}
