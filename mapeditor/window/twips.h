// Window layouts are measured in twips: 15 twips are one pixel at 96 dpi, scaled with the screen's dpi.
#pragma once
#include <QtMath>

namespace gridpen {

class Twips {
public:
    explicit Twips(double logicalDpi = 96.0) : pixelsPerTwip_(logicalDpi / 96.0 / 15.0) {}
    int px(double twips) const { return qRound(twips * pixelsPerTwip_); }
    double twips(int pixels) const { return pixels / pixelsPerTwip_; }

private:
    double pixelsPerTwip_;
};

}  // namespace gridpen
