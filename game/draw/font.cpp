#include "font.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "atomic_file.h"
#include "checked_read.h"
#include "little_endian.h"

namespace hop4 {

namespace {

constexpr char kMagic[8] = {'H', 'O', 'P', '4', 'F', 'N', 'T', '1'};
constexpr std::size_t kRecordSize = 4 + 1 + 1 + 2 + 2 * Glyph::kHeight;
constexpr char32_t kReplacement = 0xFFFD;

void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

GlyphFont::GlyphFont(std::vector<std::pair<char32_t, Glyph>> glyphs) : glyphs_(std::move(glyphs)) {
    std::stable_sort(glyphs_.begin(), glyphs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keep the first of duplicate codes.
    glyphs_.erase(std::unique(glyphs_.begin(), glyphs_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                  glyphs_.end());
    index();
}

void GlyphFont::index() {
    ascii_.fill(-1);
    replacement_ = -1;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const char32_t code = glyphs_[i].first;
        if (code < ascii_.size()) ascii_[code] = static_cast<int>(i);
        if (code == kReplacement) replacement_ = static_cast<int>(i);
    }
}

GlyphFont GlyphFont::Load(const std::string& path) {
    std::string bytes;
    // The font is a few hundred KB; 16 MB is far more than any font of the game's glyphs.
    constexpr std::uint64_t kLargestFontFile = 16 * 1024 * 1024;
    const checked_read::Result read = checked_read::readFile(path, kLargestFontFile, bytes);
    if (!read.ok())
        throw FontError("cannot read the font file " + path + " (" + checked_read::reason(read, kLargestFontFile) +
                        ")");
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        throw FontError("the font file " + path + " is not a hop4 font");
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t count = Le32(p + 8);
    if (bytes.size() != 12 + static_cast<std::size_t>(count) * kRecordSize) {
        throw FontError("the font file " + path + " is damaged (wrong length)");
    }
    std::vector<std::pair<char32_t, Glyph>> glyphs;
    glyphs.reserve(count);
    p += 12;
    for (std::uint32_t i = 0; i < count; ++i, p += kRecordSize) {
        Glyph g;
        g.advance = p[4];
        g.width = p[5];
        if ((g.advance != 8 && g.advance != 16) || (g.width != 8 && g.width != 16)) {
            throw FontError("the font file " + path + " is damaged (bad glyph size)");
        }
        for (int r = 0; r < Glyph::kHeight; ++r) g.rows[static_cast<std::size_t>(r)] = Le16(p + 8 + 2 * r);
        glyphs.emplace_back(static_cast<char32_t>(Le32(p)), g);
    }
    return GlyphFont(std::move(glyphs));
}

void GlyphFont::Save(const std::string& path) const {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, static_cast<std::uint32_t>(glyphs_.size()));
    for (const auto& [code, g] : glyphs_) {
        PutU32(out, static_cast<std::uint32_t>(code));
        out.push_back(static_cast<char>(g.advance));
        out.push_back(static_cast<char>(g.width));
        PutU16(out, 0);
        for (auto row : g.rows) PutU16(out, row);
    }
    std::string error;
    if (!atomic_file::writeAll(path, out, &error)) throw FontError("cannot write the font file " + path + ": " + error);
}

const Glyph* GlyphFont::find(char32_t code) const {
    if (code < ascii_.size()) return at(ascii_[code]);
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                               [](const auto& entry, char32_t c) { return entry.first < c; });
    return (it != glyphs_.end() && it->first == code) ? &it->second : nullptr;
}

const Glyph* GlyphFont::glyphFor(char32_t code) const {
    if (const Glyph* g = find(code)) return g;
    if (code < 0x20 || code == 0x7F) return nullptr;  // control characters show nothing
    return code < 0x80 ? nullptr : at(replacement_);
}

int GlyphFont::advanceOf(char32_t code) const {
    if (const Glyph* g = find(code)) return g->advance;
    return code < 0x80 ? 8 : 16;
}

int GlyphFont::textWidth(std::string_view utf8) const {
    int width = 0;
    for (std::size_t pos = 0; pos < utf8.size();) width += advanceOf(NextChar(utf8, pos));
    return width;
}

int GlyphFont::draw(Surface& target, int x, int y, std::string_view utf8, Pixel565 colour) const {
    long long pen = x;  // 64-bit: a long text far off screen must not overflow
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t code = NextChar(utf8, pos);
        const int advance = advanceOf(code);
        const Glyph* g = glyphFor(code);
        const int width = g != nullptr ? g->width : 0;
        const long long left = pen + (advance > width ? (advance - width) / 2 : 0);  // centred in its cell
        if (g != nullptr && left < target.width() && left + g->width > 0 && y < target.height() &&
            static_cast<long long>(y) + Glyph::kHeight > 0) {
            for (int r = 0; r < Glyph::kHeight; ++r) {
                const int py = y + r;
                if (py < 0 || py >= target.height()) continue;
                std::uint16_t bits = g->rows[static_cast<std::size_t>(r)];
                if (bits == 0) continue;
                Pixel565* line = target.row(py);
                while (bits != 0) {  // one pass per set pixel, leftmost first
                    const int c = std::countl_zero(bits);
                    bits = static_cast<std::uint16_t>(bits & ~(0x8000u >> c));
                    const long long px = left + c;
                    if (px >= 0 && px < target.width()) line[px] = colour;
                }
            }
        }
        pen += advance;
    }
    return static_cast<int>(std::clamp<long long>(pen, INT32_MIN, INT32_MAX));
}

char32_t NextChar(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t code = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        code = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        code = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        code = b0 & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
            pos += static_cast<std::size_t>(i);
            return kReplacement;
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
    return code;
}

}  // namespace hop4
