#include "surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hop4 {

Surface::Surface(int width, int height, Pixel565 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::fill(Pixel565 colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void CopyRect(Surface& target, int dx, int dy, const Surface& sheet, const Rect& source, bool keyed) {
    if (source.empty() || source.left < 0 || source.top < 0 || source.right > sheet.width() ||
        source.bottom > sheet.height()) {
        return;  // a rectangle leaving its sheet copies nothing
    }
    // Clip the destination; 64-bit so that far-away destinations cannot overflow.
    const long long left = std::max<long long>(dx, 0);
    const long long top = std::max<long long>(dy, 0);
    const long long right = std::min<long long>(static_cast<long long>(dx) + source.width(), target.width());
    const long long bottom = std::min<long long>(static_cast<long long>(dy) + source.height(), target.height());
    if (left >= right || top >= bottom) return;

    const int count = static_cast<int>(right - left);
    const int sx = source.left + static_cast<int>(left - dx);
    const bool skipBlack = keyed && sheet.transparentBlack();
    for (long long y = top; y < bottom; ++y) {
        const Pixel565* from = sheet.row(source.top + static_cast<int>(y - dy)) + sx;
        Pixel565* to = target.row(static_cast<int>(y)) + left;
        if (skipBlack) {
            for (int i = 0; i < count; ++i) to[i] = from[i] != 0 ? from[i] : to[i];  // branch-free: vectorises
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel565));
        }
    }
}

void FillRect(Surface& target, const Rect& area, Pixel565 colour) {
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.right, target.width());
    const int bottom = std::min(area.bottom, target.height());
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y) std::fill(target.row(y) + left, target.row(y) + right, colour);
}

void DrawLine(Surface& target, int x1, int y1, int x2, int y2, Pixel565 colour) {
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0) return;  // only the end point, which is never drawn

    // Walk the longer axis one pixel per step; the other coordinate is the exact value rounded (halves up).
    // The walk starts at the first step that reaches the surface, so far-away coordinates cost nothing.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long steps = std::llabs(major);
    const int majorDir = major > 0 ? 1 : -1;
    const long long majorStart = xMajor ? x1 : y1;
    const long long minorStart = xMajor ? y1 : x1;
    const long long majorLimit = xMajor ? target.width() : target.height();

    // Steps whose major coordinate lies inside the surface: 0 <= start + dir * i < limit, with 0 <= i < steps.
    long long first = 0;
    long long last = steps - 1;
    if (majorDir > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }
    if (first > last) return;

    // Minor offset at step i: floor((2 * i * minor + steps) / (2 * steps)), kept as quotient and remainder.
    const long long den = 2 * steps;
    const __int128 numerator = static_cast<__int128>(2) * first * minor + steps;
    long long q = static_cast<long long>(numerator / den);
    long long r = static_cast<long long>(numerator % den);
    if (r < 0) {
        r += den;
        --q;
    }
    const long long stepR = 2 * minor;
    for (long long i = first; i <= last; ++i) {
        const long long a = majorStart + majorDir * i;
        const long long b = minorStart + q;
        const long long x = xMajor ? a : b;
        const long long y = xMajor ? b : a;
        if (x >= 0 && y >= 0 && x < target.width() && y < target.height()) {
            target.row(static_cast<int>(y))[x] = colour;
        }
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        } else if (r < 0) {
            r += den;
            --q;
        }
    }
}

void DrawBox(Surface& target, int x1, int y1, int x2, int y2, Pixel565 outline, bool fillInterior, Pixel565 fill) {
    const long long left = std::min(x1, x2);
    const long long right = std::max(x1, x2);
    const long long top = std::min(y1, y2);
    const long long bottom = std::max(y1, y2);
    if (left >= right || top >= bottom) return;

    auto clampRect = [](long long l, long long t, long long r, long long b) {
        auto c = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1, 1 << 20)); };
        return Rect{c(l), c(t), c(r), c(b)};
    };
    if (fillInterior) FillRect(target, clampRect(left + 1, top + 1, right - 1, bottom - 1), fill);
    FillRect(target, clampRect(left, top, right, top + 1), outline);            // top edge
    FillRect(target, clampRect(left, bottom - 1, right, bottom), outline);      // bottom edge
    FillRect(target, clampRect(left, top, left + 1, bottom), outline);          // left edge
    FillRect(target, clampRect(right - 1, top, right, bottom), outline);        // right edge
}

}  // namespace hop4
