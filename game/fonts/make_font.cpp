// Build step: makes the game's compact font file from GNU Unifont's unifont_jp.hex.
// It keeps the characters a Shift-JIS text can hold (code page 932, plus the JIS forms of the few
// characters that code page maps differently) and the replacement character, each with its screen
// advance: 8 pixels for a one-byte character, 16 for a two-byte one.
//
//   hop4_make_font <unifont_jp.hex> <output font file>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "font.h"
#include "font_hex.h"

namespace {

// Decodes one character of `encoding` to its code point; nothing when the bytes are not one character.
class Decoder {
public:
    explicit Decoder(const char* encoding) : cd_(iconv_open("UTF-32LE", encoding)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot read ") + encoding);
    }
    ~Decoder() { iconv_close(cd_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::optional<char32_t> decode(const std::string& bytes) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string in = bytes;
        char out[16];
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            sizeof out - outLeft != 4) {
            return std::nullopt;
        }
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        return static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<char32_t>(u[3]) << 24));
    }

private:
    iconv_t cd_;
};

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hop4_make_font <unifont_jp.hex> <output font file>\n";
        return 2;
    }
    try {
        std::ifstream hex(argv[1]);
        if (!hex) {
            std::cerr << "hop4_make_font: cannot read " << argv[1] << "\n";
            return 1;
        }
        std::map<char32_t, hop4::Glyph> unifont;
        for (const auto& entry : hop4::ReadUnifontHex(hex)) unifont.emplace(entry.code, entry.glyph);
        if (unifont.empty()) {
            std::cerr << "hop4_make_font: no glyphs in " << argv[1] << "\n";
            return 1;
        }

        // Code point -> screen advance.
        std::map<char32_t, int> advance;
        for (const char* encoding : {"CP932", "SHIFT_JIS"}) {
            Decoder decoder(encoding);
            for (int b = 0x20; b <= 0xFF; ++b) {
                if (b == 0x7F || IsLeadByte(b)) continue;
                if (auto c = decoder.decode(std::string(1, static_cast<char>(b))); c && *c >= 0x20) advance.emplace(*c, 8);
            }
            for (int lead = 0x81; lead <= 0xFC; ++lead) {
                if (!IsLeadByte(lead)) continue;
                for (int trail = 0x40; trail <= 0xFC; ++trail) {
                    if (trail == 0x7F) continue;
                    const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                    if (auto c = decoder.decode(bytes)) advance.emplace(*c, 16);
                }
            }
        }
        advance.emplace(0xFFFD, 16);

        std::vector<std::pair<char32_t, hop4::Glyph>> glyphs;
        int missing = 0;
        int wider = 0;
        for (const auto& [code, adv] : advance) {
            hop4::Glyph glyph;
            if (auto it = unifont.find(code); it != unifont.end()) {
                glyph = it->second;
                if (glyph.width > adv) ++wider;
            } else {
                glyph.width = static_cast<std::uint8_t>(adv);  // blank cell (for example user-defined characters)
                ++missing;
            }
            glyph.advance = static_cast<std::uint8_t>(adv);
            glyphs.emplace_back(code, glyph);
        }
        hop4::GlyphFont(std::move(glyphs)).Save(argv[2]);
        std::cout << "hop4_make_font: " << advance.size() << " characters, " << missing << " without a glyph, " << wider
                  << " wider than their cell -> " << argv[2] << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "hop4_make_font: " << e.what() << "\n";
        return 1;
    }
}
