#pragma once
// Message bodies spelled out field by field for tests, written without the
// archive under test: little-endian, one-byte booleans, UInt16-counted strings.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "runtime/game/ClientPacket.h"

namespace wire {

class Bytes {
public:
    Bytes& b(bool v) { return put(v ? 1 : 0, 1); }
    Bytes& u8(uint8_t v) { return put(v, 1); }
    Bytes& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
    Bytes& u16(uint16_t v) { return put(v, 2); }
    Bytes& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
    Bytes& u32(uint32_t v) { return put(v, 4); }
    Bytes& f32(float v) { return put(std::bit_cast<uint32_t>(v), 4); }
    // Bytes as given (ASCII, or GB2312 spelled in escapes).
    Bytes& str(const std::string& s) {
        u16(static_cast<uint16_t>(s.size()));
        for (char c : s) _v.push_back(static_cast<uint8_t>(c));
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& more) {
        _v.insert(_v.end(), more.begin(), more.end());
        return *this;
    }
    // All but the last n bytes.
    Bytes cut(size_t n) const {
        Bytes out = *this;
        out._v.resize(n < _v.size() ? _v.size() - n : 0);
        return out;
    }
    const std::vector<uint8_t>& v() const { return _v; }
    core::RefPtr<runtime::ClientPacket> packet(uint16_t opcode) const {
        auto p = core::make<runtime::ClientPacket>(0, 0, opcode);
        p->body() = _v;
        return p;
    }

private:
    Bytes& put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) _v.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> _v;
};

}  // namespace wire
