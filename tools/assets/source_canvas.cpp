#include "source_canvas.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace assets {

bool becomesBlackAt16Bits(Rgb colour) { return (colour.r >> 3) == 0 && (colour.g >> 2) == 0 && (colour.b >> 3) == 0; }

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = colour;
}

Rgb Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[std::size_t(y) * width_ + x];
}

namespace {
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

std::string Canvas::toBmp() const {
    const std::uint32_t rowBytes = (std::uint32_t(width_) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(height_);
    std::string out;
    out += "BM";
    putLe(out, 14 + 40 + imageBytes, 4);
    putLe(out, 0, 4);
    putLe(out, 14 + 40, 4);
    putLe(out, 40, 4);  // BITMAPINFOHEADER
    putLe(out, std::uint32_t(width_), 4);
    putLe(out, std::uint32_t(height_), 4);
    putLe(out, 1, 2);   // planes
    putLe(out, 24, 2);  // bits per pixel
    putLe(out, 0, 4);   // no compression
    putLe(out, imageBytes, 4);
    putLe(out, 2835, 4);  // 72 dpi
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    for (int y = height_ - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < width_; ++x) {
            Rgb c = get(x, y);
            out.push_back(static_cast<char>(c.b));
            out.push_back(static_cast<char>(c.g));
            out.push_back(static_cast<char>(c.r));
            written += 3;
        }
        for (; written < rowBytes; ++written) out.push_back('\0');
    }
    return out;
}

std::string Canvas::toXpm(const std::string& name) const {
    // One or two symbol characters per colour, from a fixed alphabet; black becomes "None".
    static const std::string symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::map<std::uint32_t, std::string> codes;
    auto key = [](Rgb c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; };
    for (const Rgb& c : pixels_) codes.emplace(key(c), "");
    const int width = codes.size() <= symbols.size() ? 1 : 2;
    if (codes.size() > symbols.size() * symbols.size()) throw std::runtime_error("too many colours for an icon");
    std::size_t n = 0;
    for (auto& [colour, code] : codes) {
        code = width == 1 ? std::string(1, symbols[n])
                          : std::string{symbols[n / symbols.size()], symbols[n % symbols.size()]};
        ++n;
    }
    std::string out = "/* XPM */\nstatic char *" + name + "[] = {\n";
    out += "\"" + std::to_string(width_) + " " + std::to_string(height_) + " " + std::to_string(codes.size()) + " " +
           std::to_string(width) + "\",\n";
    for (const auto& [colour, code] : codes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", unsigned(colour));
        out += "\"" + code + " c " + (colour == 0 ? std::string("None") : std::string(hex)) + "\",\n";
    }
    for (int y = 0; y < height_; ++y) {
        out += "\"";
        for (int x = 0; x < width_; ++x) out += codes[key(get(x, y))];
        out += y + 1 < height_ ? "\",\n" : "\"\n";
    }
    return out + "};\n";
}

}  // namespace assets
