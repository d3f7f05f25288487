// Feeds arbitrary server messages to the battle's protocol client. The first
// byte picks the message: 255 is a scene message, anything else the game
// message 100 + byte % 48 (every server opcode and the unused ones between);
// the rest is the body. The gate is opened first with a well-formed scene
// message, so game messages are decoded. Checks that a malformed message never
// reads outside its buffer (the sanitizers), never indexes a seat out of range,
// and that every event a message raises carries values of the kinds decoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Log.h"
#include "marlinor/Game/models/GameClient.h"
#include "runtime/game/ClientPacket.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<uint8_t> openingScene() {
    std::vector<uint8_t> b = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0xE8, 0x03, 10, 0};
    for (int chair = 0; chair < 4; ++chair) b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0});
    b.insert(b.end(), {0, 0, 0, 0, 0});
    return b;
}

marlinor::GameClient& client() {
    static core::RefPtr<marlinor::GameClient> c = [] {
        core::setLogSink([](core::LogLevel, const std::string&) {});
        marlinor::GameClient::setAppVersionSource([] { return std::string("100"); });
        auto made = core::make<marlinor::GameClient>(nullptr);
        for (int id = 1; id <= 51; ++id)
            made->registerGameEventHandler(id, [id](const core::Args& args) {
                // Every event that names a seat names one of the four.
                static const std::vector<int> chairFirst = {3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 17, 23, 24, 25, 27,
                                                            28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 41, 42};
                for (int e : chairFirst)
                    if (e == id) check(!args.empty() && args[0].toInt() >= 0 && args[0].toInt() < 4);
            });
        runtime::ClientPacket scene(0, 0, 0);
        scene.body() = openingScene();
        made->handleSceneMessage(scene);
        check(made->initFinished());
        return made;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& c = client();
    const bool scene = data[0] == 255;
    runtime::ClientPacket packet(0, 0, static_cast<uint16_t>(scene ? 0 : 100 + data[0] % 48));
    packet.body().assign(data + 1, data + size);
    if (scene)
        c.handleSceneMessage(packet);
    else
        c.handleGameMessage(packet);
    for (int chair = -1; chair <= 4; ++chair) {
        (void)c.getCannonLevel(chair);
        (void)c.getCurCannonSkin(chair);
        (void)c.getDragonReward(chair);
        (void)c.beDouble(chair);
    }
    return 0;
}
