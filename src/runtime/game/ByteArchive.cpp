/*
 * Writes fields to the end of a packet body and reads strings back, with text as UTF-8 outside and
 * GB2312 on the wire. Every integer write passes through writeLittle, and failures only set a flag
 * that the caller checks afterwards.
 */
#include "runtime/game/ByteArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>

#include "runtime/TextCodec.h"

namespace runtime {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII is the same in both encodings, and most wire texts (numbers, dates)
// are ASCII, so they skip iconv.
std::optional<std::string> toGb2312(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convertText(utf8, "UTF-8", "GB2312");
}

std::optional<std::string> fromGb2312(std::string_view gb) {
    if (isAscii(gb)) return std::string(gb);
    return convertText(gb, "GB2312", "UTF-8");
}

}  // namespace

ByteArchive::ByteArchive(ClientPacket& packet, Encoding) : _packet(&packet) {}

ByteArchive::ByteArchive(std::span<const uint8_t> bytes, Encoding) : _input(bytes) {}

// The template can be defined here because the code that uses it is in this file; an inline writer
// in the header would need the definition there.
template <class T>
void ByteArchive::writeLittle(T value) {
    if (!_packet) {
        _failed = true;
        return;
    }
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(value);
    auto& body = _packet->body();
    // Lowest byte first, whatever the host's byte order: the 16-bit value 0x0102 is appended as 02
    // 01.
    for (size_t i = 0; i < sizeof(T); ++i) body.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ByteArchive::WriteBoolean(bool value) { writeLittle<uint8_t>(value ? 1 : 0); }
void ByteArchive::WriteUInt8(uint8_t value) { writeLittle(value); }
void ByteArchive::WriteInt16(int16_t value) { writeLittle(value); }
void ByteArchive::WriteUInt16(uint16_t value) { writeLittle(value); }
void ByteArchive::WriteInt32(int32_t value) { writeLittle(value); }
void ByteArchive::WriteUInt32(uint32_t value) { writeLittle(value); }
// Sends the float's bit pattern, not a rounded number: 1.0 is 0x3F800000 and goes out as 00 00 80
// 3F.
void ByteArchive::WriteSingle(float value) { writeLittle(std::bit_cast<uint32_t>(value)); }

void ByteArchive::WriteString(std::string_view text) {
    auto encoded = toGb2312(text);
    // All checks come before the length is written, so a rejected text leaves no partial field in
    // the body.
    if (!_packet || !encoded || encoded->size() > 0xFFFF) {
        _failed = true;
        return;
    }
    writeLittle(static_cast<uint16_t>(encoded->size()));
    auto& body = _packet->body();
    body.insert(body.end(), encoded->begin(), encoded->end());
}

std::string ByteArchive::ReadString() {
    // On a failed archive this yields 0 and take then returns null, so the result is empty.
    uint16_t length = ReadUInt16();
    const uint8_t* p = take(length);
    if (!p) return {};
    auto text = fromGb2312(std::string_view(reinterpret_cast<const char*>(p), length));
    if (!text) {
        _failed = true;
        return {};
    }
    return std::move(*text);
}

}  // namespace runtime
