/*
 * Turns the text of a font file into a table of glyphs and lays out strings with it. load fetches
 * the text, has parse read it and keeps the outcome under the file name, failures included. parse
 * goes line by line, uses the common, page and char lines and passes over the rest. place then
 * looks up each character while moving a pen to the right, and advance takes the width from the
 * last glyph placed.
 */
#include "engine/cache/BitmapFont.h"

#include <charconv>
#include <map>
#include <memory>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A font file of ours is a few kilobytes; anything far larger is not one.
constexpr size_t kMaxFileBytes = 1 << 20;
// Checked before a glyph is stored: with 4096 in the table, one more char line fails the whole
// file.
constexpr size_t kMaxGlyphs = 4096;
// The bound itself is excluded on both sides: 16383 passes, 16384 does not.
constexpr int kMaxCoordinate = 1 << 14;

// The value of key in a line of `key=value` pairs ("" when it is absent);
// quoted values lose their quotes.
std::string_view field(std::string_view line, std::string_view key) {
    // A match counts only at the start of the line or after a space, and with '=' right behind it.
    // Looking for "x" thus passes over "xoffset=2", and "id" is not found inside "width=9".
    for (size_t at = 0; (at = line.find(key, at)) != std::string_view::npos; at += key.size()) {
        const bool starts = at == 0 || line[at - 1] == ' ';
        const size_t eq = at + key.size();
        if (!starts || eq >= line.size() || line[eq] != '=') continue;
        std::string_view value = line.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            value.remove_prefix(1);
            // Reading up to the quote keeps spaces in the value; without a closing quote the rest
            // of the line is taken.
            return value.substr(0, value.find('"'));
        }
        return value.substr(0, value.find(' '));
    }
    return {};
}

bool number(std::string_view line, std::string_view key, int& out) {
    const std::string_view v = field(line, key);
    const auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be one number, so "12px" fails, as does an absent key, whose value is
    // empty. out may have been written even when the answer is false.
    return err == std::errc() && end == v.data() + v.size() && out > -kMaxCoordinate && out < kMaxCoordinate;
}

// Joins the payload bits of one UTF-8 character: the bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. The
// bytes are not validated; any other length yields the first byte, or 0 when empty.
char32_t codePoint(std::string_view ch) {
    const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 2: return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3: return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
        default: return ch.empty() ? 0 : b(0);
    }
}

}  // namespace

const BitmapFont* BitmapFont::load(const std::string& file) {
    static std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>> fonts;
    // A failed file is found here as a stored null, which is why it is neither read nor logged
    // again. Entries are never removed, so a font handed out stays valid.
    if (auto it = fonts.find(file); it != fonts.end()) return it->second.get();
    auto font = std::make_unique<BitmapFont>();
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    const std::string text = theFileUtils().isFileExist(file) ? theFileUtils().getStringFromFile(file) : std::string();
    if (text.empty() || text.size() > kMaxFileBytes || !font->parse(text, folder)) {
        GC_WARN("bitmap font {}: missing or malformed, drawn in the system font", file);
        font.reset();
    }
    return (fonts[file] = std::move(font)).get();
}

bool BitmapFont::parse(std::string_view text, const std::string& folder) {
    *this = BitmapFont();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Left in place, the '\r' of a Windows line end would join the last value and make number
        // refuse it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The space that ends each prefix matters: it keeps a "chars count=95" line out of the
        // char branch.
        if (line.rfind("common ", 0) == 0) {
            if (!number(line, "lineHeight", _lineHeight) || _lineHeight <= 0) return false;
        } else if (line.rfind("page ", 0) == 0) {
            const std::string_view name = field(line, "file");
            // A page is a picture beside the font, never a path out of its folder.
            if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
                return false;
            _picture = folder + std::string(name);
        } else if (line.rfind("char ", 0) == 0) {
            int id = 0;
            Glyph g;
            // The rectangle lies in the picture and cannot be negative, but the offsets and the
            // advance may be.
            if (!number(line, "id", id) || id < 0 || !number(line, "x", g.x) || !number(line, "y", g.y) ||
                !number(line, "width", g.width) || !number(line, "height", g.height) || g.x < 0 || g.y < 0 ||
                g.width < 0 || g.height < 0 || !number(line, "xoffset", g.xOffset) ||
                !number(line, "yoffset", g.yOffset) || !number(line, "xadvance", g.xAdvance) ||
                _glyphs.size() >= kMaxGlyphs)
                return false;
            _glyphs[static_cast<char32_t>(id)] = g;
        }
    }
    // The three kinds of line may come in any order, so only here is it known whether one was
    // absent.
    if (_lineHeight <= 0 || _picture.empty() || _glyphs.empty()) {
        *this = BitmapFont();
        return false;
    }
    return true;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// With advances of 10 and 12, two glyphs get the pens 0 and 10, and advance gives 10 + 12 = 22.
// The entries point into _glyphs, so they are good only while this font lives and is not parsed
// again.
std::vector<BitmapFont::Placed> BitmapFont::place(std::string_view text) const {
    std::vector<Placed> out;
    int pen = 0;
    for (const std::string& ch : core::characters(text))
        if (const Glyph* g = glyph(codePoint(ch))) {
            out.push_back({g, pen});
            pen += g->xAdvance;
        }
    return out;
}

int BitmapFont::advance(const std::vector<Placed>& placed) {
    return placed.empty() ? 0 : placed.back().pen + placed.back().glyph->xAdvance;
}

}  // namespace engine
