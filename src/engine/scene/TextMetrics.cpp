/*
 * Measures text with the installed function, or by a rough estimate from character widths when
 * there is none. The estimate ignores the font and may break a line between any two characters.
 */
#include "engine/scene/TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
TextMetrics::Measure& installed() {
    static TextMetrics::Measure m;
    return m;
}
}  // namespace

void TextMetrics::setMeasure(Measure m) { installed() = std::move(m); }

Size TextMetrics::measure(const std::string& text, const std::string& font, double fontSize, double maxWidth) {
    if (installed()) return installed()(text, font, fontSize, maxWidth);
    return estimate(text, fontSize, maxWidth);
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t TextMetrics::characterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// With size 20 and maxWidth 50, "abcdef" fits five characters of 10, wraps the sixth and gives
// 50x48. A maxWidth of zero or less means no wrapping.
Size TextMetrics::estimate(const std::string& text, double fontSize, double maxWidth) {
    const double lineHeight = fontSize * 1.2;
    double widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; a sequence cut off at the end just ends the
        // loop.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        i += len;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        double w = len == 1 ? fontSize / 2 : fontSize;
        // The line > 0 test keeps a character wider than maxWidth from leaving an empty line
        // before it.
        if (maxWidth > 0 && line + w > maxWidth && line > 0) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += w;
    }
    widest = std::max(widest, line);
    if (text.empty()) return {0, lineHeight};
    return {maxWidth > 0 ? std::min(widest, maxWidth) : widest, lines * lineHeight};
}

}  // namespace engine
