// Reads arbitrary bytes through ByteArchive in an order the input itself
// chooses: the first byte gives how many of the next bytes are a read script
// (one field type each, repeated until the body is used up or the archive
// fails); the rest is the body. Checks the bounded-read promises: no read
// outside the buffer (the sanitizers), zero values once failed, and every text
// that was read writes back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ClientPacket.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Writes the text and checks that the archive gives back exactly the bytes
// it was read from.
void checkTextWritesBack(const std::string& text, std::span<const uint8_t> source) {
    runtime::ClientPacket packet(0, 0, 0);
    runtime::ByteArchive out(packet);
    out.WriteString(text);
    check(!out.failed());
    check(packet.body().size() == source.size());
    check(std::equal(source.begin(), source.end(), packet.body().begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    if (size == 0) return 0;
    size_t scriptLength = std::min<size_t>(data[0] % 32 + 1, size - 1);
    std::span<const uint8_t> script(data + 1, scriptLength);
    std::span<const uint8_t> body(data + 1 + scriptLength, size - 1 - scriptLength);

    runtime::ByteArchive in(body);
    if (script.empty()) {
        (void)in.ReadString();
        return 0;
    }
    // Bounded by the body size: each successful read moves at least one byte,
    // so the loop ends after the first failure's round.
    for (size_t step = 0; step <= body.size() + script.size(); ++step) {
        bool failedBefore = in.failed();
        size_t start = in.position();
        switch (script[step % script.size()] % 8) {
            case 0: check(!in.ReadBoolean() || !failedBefore); break;
            case 1: check(in.ReadUInt8() == 0 || !failedBefore); break;
            case 2: check(in.ReadInt16() == 0 || !failedBefore); break;
            case 3: check(in.ReadUInt16() == 0 || !failedBefore); break;
            case 4: check(in.ReadInt32() == 0 || !failedBefore); break;
            case 5: check(in.ReadUInt32() == 0 || !failedBefore); break;
            case 6: {
                float value = in.ReadSingle();
                check(!failedBefore || value == 0.0f);
                break;
            }
            default: {
                std::string text = in.ReadString();
                check(!failedBefore || text.empty());
                if (!in.failed()) checkTextWritesBack(text, body.subspan(start, in.position() - start));
                break;
            }
        }
        check(in.position() <= body.size());
        check(in.remaining() <= body.size() - in.position());
        if (in.failed()) {
            check(in.remaining() == 0);
            if (failedBefore) break;
        }
        if (in.remaining() == 0 && !in.failed() && step >= script.size()) break;
    }
    return 0;
}
