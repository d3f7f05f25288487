#pragma once
// Reader and writer over a game message body (or any byte block, such as the
// fish-path file). Little-endian integers, Boolean as one byte, Single as an
// IEEE 754 float, String as a UInt16 byte count followed by GB2312 bytes.
//
// Every read is bounded: reading past the end, a string longer than what is
// left, or bytes that are not valid GB2312 mark the archive failed; from then
// on every read yields a zero value (false, 0, "") and failed() tells the
// caller. Nothing is ever read outside the buffer.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/game/ClientPacket.h"

namespace runtime {

class ByteArchive {
public:
    enum Encoding { ENCODE_GB2312 = 1 };

    // Writes append to the packet's body; reads start at the body's start.
    // The packet must outlive the archive.
    explicit ByteArchive(ClientPacket& packet, Encoding encoding = ENCODE_GB2312);
    // A read-only archive over bytes the caller keeps alive; a write fails it.
    explicit ByteArchive(std::span<const uint8_t> bytes, Encoding encoding = ENCODE_GB2312);

    void WriteBoolean(bool value);
    void WriteUInt8(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteSingle(float value);
    // UTF-8 text, written as GB2312. A text with a character GB2312 lacks, or
    // longer than 65535 bytes once encoded, writes nothing and fails the archive.
    void WriteString(std::string_view text);

    bool ReadBoolean() { return readLittle<uint8_t>() != 0; }
    uint8_t ReadUInt8() { return readLittle<uint8_t>(); }
    int16_t ReadInt16() { return readLittle<int16_t>(); }
    uint16_t ReadUInt16() { return readLittle<uint16_t>(); }
    int32_t ReadInt32() { return readLittle<int32_t>(); }
    uint32_t ReadUInt32() { return readLittle<uint32_t>(); }
    float ReadSingle() { return std::bit_cast<float>(readLittle<uint32_t>()); }
    // The text as UTF-8.
    std::string ReadString();
    // out.size() Int32s in a row, bounded once for the whole run; when fewer
    // are left the archive fails and out is zeroed. False once failed.
    bool ReadInt32Run(std::span<int32_t> out) {
        const uint8_t* p = take(out.size() * sizeof(int32_t));
        if (!p) {
            std::fill(out.begin(), out.end(), 0);
            return false;
        }
        if constexpr (std::endian::native == std::endian::little) {
            // A run of one (the usual counted list) copies without a call.
            if (out.size() == 1) std::memcpy(out.data(), p, sizeof(int32_t));
            else if (!out.empty()) std::memcpy(out.data(), p, out.size() * sizeof(int32_t));
        } else {
            for (size_t i = 0; i < out.size(); ++i) out[i] = LittleInt32(p + i * sizeof(int32_t));
        }
        return true;
    }

    // For a reader of many small records that walks them itself: the bytes
    // not yet read (none once failed); it then moves past what it used with
    // Skip (at most Unread().size()), and calls Fail when a record ran short.
    std::span<const uint8_t> Unread() const {
        if (_failed) return {};
        const auto all = bytes();
        return all.subspan(std::min(_pos, all.size()));
    }
    void Skip(size_t n) {
        if (!_failed) _pos += std::min(n, Unread().size());
    }
    void Fail() { _failed = true; }
    // The little-endian integer at p (a record's field, once the reader has
    // bounded the whole record).
    template <class T>
    static T LittleAt(const uint8_t* p) {
        using U = std::make_unsigned_t<T>;
        U value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, p, sizeof(T));
        } else {
            for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<U>(value | (static_cast<U>(p[i]) << (8 * i)));
        }
        return static_cast<T>(value);
    }
    static int32_t LittleInt32(const uint8_t* p) { return LittleAt<int32_t>(p); }

    bool failed() const { return _failed; }
    // Bytes not yet read (0 once failed).
    size_t remaining() const {
        if (_failed) return 0;
        const size_t size = bytes().size();
        return _pos < size ? size - _pos : 0;
    }
    size_t position() const { return _pos; }

private:
    // Defined here: every field read of every decoder passes through them.
    std::span<const uint8_t> bytes() const {
        if (_packet) return std::span<const uint8_t>(_packet->body());
        return _input;
    }
    // The next n bytes, or nothing (and the archive failed) when fewer are left.
    const uint8_t* take(size_t n) {
        if (_failed) return nullptr;
        auto all = bytes();
        if (n > all.size() - std::min(_pos, all.size())) {
            _failed = true;
            return nullptr;
        }
        const uint8_t* p = all.data() + _pos;
        _pos += n;
        return p;
    }
    template <class T>
    T readLittle() {
        const uint8_t* p = take(sizeof(T));
        return p ? LittleAt<T>(p) : T{};
    }
    template <class T>
    void writeLittle(T value);

    ClientPacket* _packet = nullptr;
    std::span<const uint8_t> _input;
    size_t _pos = 0;
    bool _failed = false;
};

}  // namespace runtime
