#include "canvas.h"

namespace assets {

bool becomesBlackAt16Bits(Rgb colour) {
    return (colour.r >> 3) == 0 && (colour.g >> 2) == 0 && (colour.b >> 3) == 0;
}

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
    putLe(out, 40, 4);                 // BITMAPINFOHEADER
    putLe(out, std::uint32_t(width_), 4);
    putLe(out, std::uint32_t(height_), 4);
    putLe(out, 1, 2);                  // planes
    putLe(out, 24, 2);                 // bits per pixel
    putLe(out, 0, 4);                  // no compression
    putLe(out, imageBytes, 4);
    putLe(out, 2835, 4);               // 72 dpi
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

}  // namespace assets
