#include "effects.h"

#include <cmath>

#include "canvas.h"
#include "vbtext.h"

namespace hop4 {

namespace {

void AdvanceDrift(EffectState::Drift& d) {
    d.p += 0.05;
    if (d.p >= 6.28) d.p = 0;
    d.q += 0.02;
    if (d.q >= 6.28) d.q = 0;
    d.f += 1;
    if (d.f >= 50) d.f = 0;
}

// One grid of squares: for x = x0 To 320 Step dx, for y = -50 To 240 Step dy.
template <typename Place>
void SquareGrid(Canvas& canvas, int x0, int dx, int dy, int size, Place place) {
    for (int x = x0; x <= 320; x += dx) {
        for (int y = -50; y <= 240; y += dy) {
            const auto [fx, fy] = place(static_cast<double>(x), static_cast<double>(y));
            const int32_t X = vb::CLng(fx);
            const int32_t Y = vb::CLng(fy);
            canvas.BoxFill(X, Y, X + size, Y + size);
        }
    }
}

void SolidColour(Canvas& canvas, int r, int g, int b) {
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.SetForeColor(r, g, b);
    canvas.SetFillColor(r, g, b);
}

}  // namespace

double UniformRandom(std::mt19937& random) { return static_cast<double>(random() >> 8) / 16777216.0; }

void エフェクト_雨(Canvas& canvas, double HeroVX, std::mt19937& random) {
    canvas.SetForeColor(200, 200, 255);
    canvas.SetFillColor(200, 200, 255);
    for (int x = 5; x <= 315; x += 10) {
        const double b = x + (UniformRandom(random) - 0.5) * 10;
        canvas.LineDraw(vb::CLng(b), 0, vb::CLng(b - 3 * HeroVX), 319);
    }
}

void エフェクト_桜(Canvas& canvas, EffectState& state, bool Rsetz) {
    auto& s = state.sakura;
    if (Rsetz) s = {};
    AdvanceDrift(s);
    SolidColour(canvas, 255, 200, 200);
    SquareGrid(canvas, 0, 40, 50, 2, [&](double x, double y) { return std::pair(x + 30 * std::sin(s.p), y + s.f); });
    SquareGrid(canvas, 0, 50, 100, 3, [&](double x, double y) { return std::pair(x + 20 * std::sin(s.p + 2), y + 2 * s.f); });
    SquareGrid(canvas, 0, 60, 75, 4, [&](double x, double y) { return std::pair(x + 40 * std::sin(s.q), y + 1.5 * s.f); });
}

void エフェクト_雪(Canvas& canvas, EffectState& state, bool Rsetz) {
    auto& s = state.snow;
    if (Rsetz) s = {};
    AdvanceDrift(s);
    SolidColour(canvas, 200, 200, 200);
    SquareGrid(canvas, 0, 50, 75, 2, [&](double x, double y) { return std::pair(x + 10 * std::sin(s.p), y + 1.5 * s.f); });
    SquareGrid(canvas, 0, 50, 50, 3, [&](double x, double y) { return std::pair(x + 10 * std::sin(s.p + 2), y + 2 * s.f); });
    SquareGrid(canvas, 25, 60, 50, 4, [&](double x, double y) { return std::pair(x + 10 * std::sin(s.q), y + s.f); });
}

void エフェクト_闇(Canvas& canvas, EffectState& state, bool Rsetz) {
    double& t = state.darkT;
    if (Rsetz) t = 0;
    t += 4;
    if (t >= 200) t = 0;
    SolidColour(canvas, 0, 0, 0);
    const double d = t > 100 ? 200 - t : t;
    canvas.BoxFill(0, 0, vb::CLng(d), 240);
    canvas.BoxFill(vb::CLng(320 - d), 0, 320, 240);
    canvas.BoxFill(0, 0, 320, vb::CLng(d));
    canvas.BoxFill(0, vb::CLng(240 - d), 320, 240);
}

void エフェクト_闇2(Canvas& canvas, EffectState& state, bool Rsetz) {
    double& t = state.dark2T;
    if (Rsetz) t = 0;
    t += 1;
    if (t >= 4) t = 0;
    canvas.SetForeColor(0, 0, 0);
    canvas.SetFillColor(0, 0, 0);
    if (t == 0 || t == 1) {
        for (int x = t == 0 ? 1 : 2; x <= (t == 0 ? 319 : 320); x += 2) canvas.LineDraw(x, 0, x, 239);
    } else {
        for (int y = t == 2 ? 1 : 2; y <= (t == 2 ? 229 : 230); y += 2) canvas.LineDraw(0, y, 320, y);
    }
}

}  // namespace hop4
