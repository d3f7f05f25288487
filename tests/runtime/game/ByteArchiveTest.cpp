/*
 * Checks the binary format of game messages by writing fields into a packet and reading them back,
 * and by comparing the raw bytes. Fields carry no type marks, so a reader must ask for them in the
 * order they were written. Failure sticks to the archive: after one bad read the later reads give
 * zero values, so a caller can read a whole message and check failed() once at the end. The
 * remaining tests cover refused writes and walking the unread bytes by hand.
 */
#include "runtime/game/ByteArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using runtime::ByteArchive;
using runtime::ClientPacket;

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

}  // namespace

TEST(ByteArchive, EveryFieldTypeRoundTripsIncludingChineseText) {
    ClientPacket packet(0, 0, 7);
    ByteArchive out(packet, ByteArchive::ENCODE_GB2312);
    out.WriteBoolean(true);
    out.WriteBoolean(false);
    out.WriteUInt8(255);
    // The extremes of each integer type would expose a field written too narrow or read back with
    // the wrong sign.
    out.WriteInt16(std::numeric_limits<int16_t>::min());
    out.WriteUInt16(65535);
    out.WriteInt32(std::numeric_limits<int32_t>::min());
    out.WriteUInt32(4294967295u);
    // This value has an exact binary form, so the float can be compared for equality after the
    // round trip.
    out.WriteSingle(-123.375f);
    out.WriteString("澜星猎妖 v2");
    out.WriteString("");
    ASSERT_FALSE(out.failed());

    ByteArchive in(packet);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadUInt8(), 255);
    EXPECT_EQ(in.ReadInt16(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(in.ReadUInt16(), 65535);
    EXPECT_EQ(in.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.ReadUInt32(), 4294967295u);
    EXPECT_EQ(in.ReadSingle(), -123.375f);
    EXPECT_EQ(in.ReadString(), "澜星猎妖 v2");
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_FALSE(in.failed());
    // Nothing is left over, so the reads used exactly as many bytes as the writes produced.
    EXPECT_EQ(in.remaining(), 0u);
}

// The layout other programs (the game server, the path-file generator) rely on.
TEST(ByteArchive, WritesLittleEndianOneByteBooleansAndCountedGb2312Strings) {
    ClientPacket packet(0, 0, 1);
    ByteArchive out(packet);
    out.WriteInt16(-2);
    out.WriteUInt32(0x01020304);
    out.WriteBoolean(true);
    out.WriteSingle(1.0f);
    out.WriteString("猎A");  // 猎 is C1 D4 in GB2312
    // -2 is FE FF, low byte first, and 1.0f is 3F800000 reversed. The string's 16-bit count is 3
    // because it counts encoded bytes, two for the Chinese character and one for A, not
    // characters.
    EXPECT_EQ(packet.body(), bytes({0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x80, 0x3F,
                                    0x03, 0x00, 0xC1, 0xD4, 'A'}));
}

struct BadRead {
    const char* name;
    std::vector<uint8_t> body;
    bool readsText;  // else one Int32
};

// Each body fails on its last read; after that every read is zero and nothing
// past the buffer is touched (the sanitizers watch).
TEST(ByteArchive, BadInputFailsTheArchiveAndYieldsZeroValues) {
    // The third body promises 5 bytes of text but holds 2, and the fourth has only half of the
    // two-byte count. The last two have a correct count but text that cannot be decoded.
    const BadRead cases[] = {
        {"empty body, one Int32", {}, false},
        {"three bytes for an Int32", bytes({1, 2, 3}), false},
        {"string longer than what is left", bytes({5, 0, 'a', 'b'}), true},
        {"string count cut in half", bytes({5}), true},
        {"lone GB2312 lead byte", bytes({1, 0, 0xC1}), true},
        {"byte outside GB2312", bytes({2, 0, 0xFF, 0xFF}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive reads through a span and does not own the bytes, so the body must outlive
        // it.
        ByteArchive in{std::span<const uint8_t>(c.body)};
        if (c.readsText) {
            EXPECT_EQ(in.ReadString(), "");
        } else {
            EXPECT_EQ(in.ReadInt32(), 0);
        }
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(in.ReadUInt32(), 0u);
        EXPECT_FALSE(in.ReadBoolean());
        EXPECT_EQ(in.ReadSingle(), 0.0f);
        EXPECT_EQ(in.ReadString(), "");
        // Reports 0 even where bytes were never used, as with the three that were too few for an
        // Int32, so a loop that runs while bytes remain ends after a failure.
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(ByteArchive, TextGb2312CannotHoldIsNotWritten) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"emoji", "\xF0\x9F\x98\x80"},
        {"invalid UTF-8", "\xC3"},
        {"longer than 65535 bytes", std::string(65536, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientPacket packet(0, 0, 1);
        ByteArchive out(packet);
        out.WriteString(c.text);
        EXPECT_TRUE(out.failed());
        // The text is checked before anything is written, so not even its count reaches the
        // packet. The last case is one byte more than a 16-bit count can express.
        EXPECT_TRUE(packet.body().empty());
    }
}

TEST(ByteArchive, AReadOnlyArchiveRefusesWrites) {
    const std::vector<uint8_t> body = bytes({1, 0, 0, 0});
    ByteArchive archive{std::span<const uint8_t>(body)};
    archive.WriteInt32(9);
    EXPECT_TRUE(archive.failed());
}

// A reader walking records itself sees only what is left, moves on by what
// it used (never past the end) and sees nothing once it failed the archive.
TEST(ByteArchive, UnreadBytesFollowSkipsAndFailure) {
    // Nine bytes: the first read takes four and leaves five. Looking at the next value through
    // Unread() does not move the position, so Skip(4) is needed to reach 8; one byte is then left
    // and Skip(10) stops at 9 without failing.
    const auto in = bytes({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 9});
    ByteArchive a(in);
    EXPECT_EQ(a.ReadInt32(), 1);
    ASSERT_EQ(a.Unread().size(), 5u);
    EXPECT_EQ(ByteArchive::LittleInt32(a.Unread().data()), -2);
    a.Skip(4);
    EXPECT_EQ(a.position(), 8u);
    a.Skip(10);
    EXPECT_EQ(a.position(), 9u) << "a skip stops at the end";
    EXPECT_FALSE(a.failed());
    a.Fail();
    EXPECT_TRUE(a.failed());
    EXPECT_TRUE(a.Unread().empty());
}
