/*
 * Computes MD5 digests through OpenSSL and converts text between code pages through iconv. Both
 * kinds of conversion share iconvText, which returns what it managed to convert plus a flag for
 * whether that was everything. The GBK helpers go through lenient, which keeps the partial text
 * and logs, while convertText throws the partial text away.
 */
#include "runtime/TextCodec.h"

#include <iconv.h>
#include <openssl/evp.h>

#include <cerrno>
#include <memory>

#include "core/Log.h"

namespace runtime {

std::string MD5String(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The deleter frees the context on every return path, including a failed digest step.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) {
        GC_ERROR("MD5String: digest failed");
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned i = 0; i < size; ++i) {
        // The high half of the byte goes first: 0xAF gives 'a' (10) and then 'f' (15).
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

namespace {

// Converts as far as the input is valid; `complete` tells whether all of it was.
std::string iconvText(std::string_view text, const char* from, const char* to, bool& complete) {
    // Set before the first return, so a converter that cannot be opened counts as incomplete.
    complete = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        GC_ERROR("text conversion {} -> {} is not available", from, to);
        return {};
    }
    std::string out;
    out.resize(text.size() * 4 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                // iconv has already moved in and dst past what it converted, so the loop resumes
                // from there. The resize may move the buffer, which is why dst is rebuilt from the
                // count of bytes used.
                size_t used = static_cast<size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            ok = false;  // EILSEQ or EINVAL (cut in the middle of a character)
            break;
        }
    }
    // A call without input writes out any closing shift sequence; after bad input there is no
    // finished text to close.
    if (ok) iconv(cd, nullptr, nullptr, &dst, &outLeft);
    // Cuts the buffer to what was written; empty input skips the loop and ends as an empty,
    // complete result.
    out.resize(static_cast<size_t>(dst - out.data()));
    iconv_close(cd);
    complete = ok;
    return out;
}

std::string lenient(std::string_view text, const char* from, const char* to, const char* what) {
    bool complete = false;
    std::string out = iconvText(text, from, to, complete);
    if (!complete) GC_WARN("{}: input is not valid {}, kept the first {} bytes converted", what, from, out.size());
    return out;
}

}  // namespace

std::string GBKToUTF8(std::string_view text) { return lenient(text, "GBK", "UTF-8", "GBKToUTF8"); }
std::string UTF8ToGBK(std::string_view text) { return lenient(text, "UTF-8", "GBK", "UTF8ToGBK"); }

std::optional<std::string> convertText(std::string_view text, const char* from, const char* to) {
    bool complete = false;
    std::string out = iconvText(text, from, to, complete);
    if (!complete) return std::nullopt;
    return out;
}

}  // namespace runtime
