/*
 * Works on raw bytes without decoding UTF-8: a byte of the form 10xxxxxx continues a character,
 * and other bytes start one.
 */
#include "core/Text.h"

namespace core {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop would never end.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

size_t characterCount(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (char c : text) {
        // A leading continuation byte needs an entry too, as back() requires one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += c;
    }
    return out;
}

double lengthUnits(std::string_view text) { return static_cast<double>(text.size() + characterCount(text)) / 2; }

}  // namespace core
