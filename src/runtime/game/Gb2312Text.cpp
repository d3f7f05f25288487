#include "runtime/game/Gb2312Text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace runtime::gb2312 {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One conversion with iconv; the descriptor lives only for the call so that
// no state of a failed conversion leaks into the next one.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t done = 0;
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = out.data() + done;
        size_t dstLeft = out.size() - done;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: a byte or character the other side cannot hold
        break;
    }
    if (ok) {
        // Flush any shift state (none for these encodings, but iconv's contract asks for it).
        char* dst = out.data() + done;
        size_t dstLeft = out.size() - done;
        if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) ok = false;
        done = out.size() - dstLeft;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(done);
    return out;
}

}  // namespace

// ASCII is the same in both encodings; most wire texts (numbers, dates) are
// ASCII, so they skip iconv entirely.
std::optional<std::string> fromUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert("GB2312", "UTF-8", utf8);
}

std::optional<std::string> toUtf8(std::string_view gb) {
    if (isAscii(gb)) return std::string(gb);
    return convert("UTF-8", "GB2312", gb);
}

}  // namespace runtime::gb2312
