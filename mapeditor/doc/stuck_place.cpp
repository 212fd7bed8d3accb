#include "stuck_place.h"

#include <charconv>
#include <map>
#include <utility>

namespace gridpen {

std::optional<TraceFrame> parseTraceLine(std::string_view line) {
    // frame, HeroX, HeroY, HeroVX, HeroVY, Motion, HeroDir, ... separated by tabs
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    if (fields.size() < 7) return std::nullopt;
    TraceFrame f;
    auto number = [](std::string_view text, int& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    };
    if (!number(fields[0], f.frame) || !number(fields[1], f.heroX) || !number(fields[2], f.heroY) ||
        !number(fields[6], f.heroDir))
        return std::nullopt;
    return f;
}

std::optional<StuckPlace> findStuckPlace(const std::vector<TraceFrame>& frames, int fromFrame) {
    std::map<std::pair<int, int>, int> visits;
    int atLeftEdgeFacingLeft = 0, atTop = 0, counted = 0;
    for (const TraceFrame& f : frames) {
        if (f.frame < fromFrame) continue;
        ++counted;
        ++visits[{f.heroX / 32, f.heroY / 32}];
        if (f.heroX <= kLeftmostHeroX && f.heroDir < 0) ++atLeftEdgeFacingLeft;
        if (f.heroY <= kTopmostHeroY) ++atTop;
    }
    if (counted == 0) return std::nullopt;
    StuckPlace place;
    int most = 0;
    for (const auto& [cell, n] : visits) {
        if (n > most) {
            most = n;
            place.col = cell.first;
            place.row = cell.second;
        }
    }
    // Held at an edge when it is there again and again, not only once in passing.
    if (atLeftEdgeFacingLeft * 4 >= counted)
        place.hold = StuckPlace::Hold::LeftEdge;
    else if (atTop * 10 >= counted)
        place.hold = StuckPlace::Hold::TopEdge;
    return place;
}

std::string stuckPlaceText(const StuckPlace& place) {
    const std::string cell = "マス " + std::to_string(place.col) + "," + std::to_string(place.row);
    switch (place.hold) {
        case StuckPlace::Hold::LeftEdge:
            return "主人公は " + cell +
                   " で、左を向いたまま画面の左端（地図の左の端）に押しつけられて戻れなくなります。"
                   "その手前に R（右方向転換）を縦一列に置くと、右へ向き直って抜けられます。";
        case StuckPlace::Hold::TopEdge:
            return "主人公は " + cell +
                   " のあたりで地図の上端に当たって跳ね返り続けます。上向きの矢印やバネの上、4段以内に天井を置いて"
                   "ください。";
        case StuckPlace::Hold::Loop: break;
    }
    return "主人公は " + cell +
           " のあたりを行き来し続け、どう押してもそこから出られません。矢印、バネ、エレベーター、方向転換がそこへ"
           "戻していないか見てください。";
}

}  // namespace gridpen
