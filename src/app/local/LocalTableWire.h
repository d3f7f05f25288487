#pragma once
// The local fishing table's side of the battle protocol: reading a client
// message strictly and writing the server's messages with the byte archive.
// Shared by the table and its features.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

#include "core/Ref.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ClientPacket.h"

namespace app::table {

// A client message that is not what it claims: dropped as a whole.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one client message; a short read, a count over its cap or bytes left
// over throw Malformed, so the table never acts on half a message.
class Reader {
public:
    explicit Reader(const runtime::ClientPacket& packet) : _a(std::span<const uint8_t>(packet.body())) {}

    bool boolean() { return check(_a.ReadBoolean()); }
    int16_t i16() { return check(_a.ReadInt16()); }
    uint16_t u16() { return check(_a.ReadUInt16()); }
    int32_t i32() { return check(_a.ReadInt32()); }
    uint32_t u32() { return check(_a.ReadUInt32()); }
    float single() { return check(_a.ReadSingle()); }
    size_t count(size_t cap, size_t entryBytes) {
        size_t n = u16();
        if (n > cap) throw Malformed{"count over its cap"};
        if (n * entryBytes > _a.remaining()) throw Malformed{"count larger than what is left"};
        return n;
    }
    void end() {
        if (_a.remaining() != 0) throw Malformed{"bytes after the message"};
    }

private:
    template <class T>
    T check(T value) {
        if (_a.failed()) throw Malformed{"cut short"};
        return value;
    }
    runtime::ByteArchive _a;
};

// A message without a body: anything in it is refused.
inline void expectEmpty(const runtime::ClientPacket& packet) {
    if (!packet.body().empty()) throw Malformed{"bytes after the message"};
}

template <class Body>
core::RefPtr<runtime::ClientPacket> makePacket(uint16_t opcode, Body body) {
    auto packet = core::make<runtime::ClientPacket>(0, 0, opcode);
    runtime::ByteArchive archive(*packet, runtime::ByteArchive::ENCODE_GB2312);
    body(archive);
    return packet;
}

inline uint32_t wireWealth(int64_t wealth) {
    return static_cast<uint32_t>(std::clamp<int64_t>(wealth, 0, std::numeric_limits<uint32_t>::max()));
}

inline int32_t wireInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace app::table
