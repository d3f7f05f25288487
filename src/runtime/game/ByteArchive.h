#pragma once
// Reader and writer over a game message body (or any byte block, such as the
// fish-path file). Little-endian integers, Boolean as one byte, Single as an
// IEEE 754 float, String as a UInt16 byte count followed by GB2312 bytes.
//
// Every read is bounded: reading past the end, a string longer than what is
// left, or bytes that are not valid GB2312 mark the archive failed; from then
// on every read yields a zero value (false, 0, "") and failed() tells the
// caller. Nothing is ever read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

    bool ReadBoolean();
    uint8_t ReadUInt8();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadSingle();
    // The text as UTF-8.
    std::string ReadString();

    bool failed() const { return _failed; }
    // Bytes not yet read (0 once failed).
    size_t remaining() const;
    size_t position() const { return _pos; }

private:
    std::span<const uint8_t> bytes() const;
    // The next n bytes, or nothing (and the archive failed) when fewer are left.
    const uint8_t* take(size_t n);
    template <class T>
    T readLittle();
    template <class T>
    void writeLittle(T value);

    ClientPacket* _packet = nullptr;
    std::span<const uint8_t> _input;
    size_t _pos = 0;
    bool _failed = false;
};

}  // namespace runtime
