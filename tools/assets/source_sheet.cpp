#include "source_sheet.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>

#include "source_text.h"

namespace assets {

namespace {

struct Sprite {
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
};

struct PutOptions {
    bool flip = false;
    int scale = 1;
    std::map<char, char> swaps;
};

class SheetReader {
public:
    Canvas finish(const std::filesystem::path& file) {
        run(file, 0);
        if (!canvas_) throw SourceError(file.string() + ": no size statement");
        return std::move(*canvas_);
    }

private:
    std::optional<Canvas> canvas_;
    std::map<char, Rgb> colours_;
    std::map<std::string, Sprite> sprites_;

    Canvas& canvas(const SourceLine& line) {
        if (!canvas_) failAt(line, "draw statement before size");
        return *canvas_;
    }

    static Rgb parseHex(const SourceLine& line, const std::string& word) {
        if (word.size() != 7 || word[0] != '#') failAt(line, "colour must be #RRGGBB: " + word);
        unsigned long value = std::strtoul(word.c_str() + 1, nullptr, 16);
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
    }

    Rgb colour(const SourceLine& line, const std::string& word) const {
        if (!word.empty() && word[0] == '#') return parseHex(line, word);
        if (word.size() == 1) {
            auto found = colours_.find(word[0]);
            if (found != colours_.end()) return found->second;
        }
        failAt(line, "unknown colour: " + word);
    }

    void needWords(const SourceLine& line, std::size_t count) const {
        if (line.words.size() < count) failAt(line, "too few values for " + line.words[0]);
    }

    std::vector<std::string> readRows(const std::vector<SourceLine>& lines, std::size_t& i) {
        std::vector<std::string> rows;
        const SourceLine& opening = lines[i];
        for (++i; i < lines.size(); ++i) {
            const SourceLine& line = lines[i];
            if (line.words.size() == 1 && line.words[0] == "end") return rows;
            if (line.words.empty()) continue;
            if (line.words.size() != 1) failAt(line, "a grid row is one word of letters");
            if (!rows.empty() && line.words[0].size() != rows.front().size()) failAt(line, "grid rows differ in width");
            rows.push_back(line.words[0]);
        }
        failAt(opening, "grid without end");
    }

    PutOptions parseOptions(const SourceLine& line, std::size_t from) const {
        PutOptions options;
        for (std::size_t k = from; k < line.words.size(); ++k) {
            const std::string& word = line.words[k];
            if (word == "flip") {
                options.flip = true;
            } else if (word == "scale" && k + 1 < line.words.size()) {
                options.scale = parseInt(line, line.words[++k]);
                if (options.scale < 1) failAt(line, "scale must be at least 1");
            } else if (word == "swap" && k + 1 < line.words.size() && line.words[k + 1].size() == 2) {
                options.swaps[line.words[k + 1][0]] = line.words[k + 1][1];
                ++k;
            } else {
                failAt(line, "unknown option: " + word);
            }
        }
        return options;
    }

    void draw(const SourceLine& line, const Sprite& sprite, int x0, int y0, const PutOptions& options) {
        Canvas& target = canvas(line);
        const int width = sprite.width();
        for (int row = 0; row < int(sprite.rows.size()); ++row) {
            for (int col = 0; col < width; ++col) {
                char letter = sprite.rows[row][col];
                if (letter == '.') continue;
                auto swapped = options.swaps.find(letter);
                if (swapped != options.swaps.end()) letter = swapped->second;
                if (letter == '.') continue;
                auto found = colours_.find(letter);
                if (found == colours_.end()) failAt(line, std::string("unknown letter in grid: ") + letter);
                const int sx = options.flip ? width - 1 - col : col;
                for (int dy = 0; dy < options.scale; ++dy)
                    for (int dx = 0; dx < options.scale; ++dx)
                        target.set(x0 + sx * options.scale + dx, y0 + row * options.scale + dy, found->second);
            }
        }
    }

    void run(const std::filesystem::path& file, int depth) {
        if (depth > 8) throw SourceError(file.string() + ": includes nested too deeply");
        const std::vector<SourceLine> lines = readSourceLines(file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SourceLine& line = lines[i];
            if (isCommentOrBlank(line)) continue;
            const std::string& command = line.words[0];
            const auto& w = line.words;
            if (command == "size") {
                needWords(line, 3);
                canvas_.emplace(parseInt(line, w[1]), parseInt(line, w[2]));
            } else if (command == "include") {
                needWords(line, 2);
                run(file.parent_path() / w[1], depth + 1);
            } else if (command == "color") {
                needWords(line, 3);
                if (w[1].size() != 1 || w[1][0] == '.') failAt(line, "a colour letter is one character, not '.'");
                Rgb value = parseHex(line, w[2]);
                if (value != Rgb{} && becomesBlackAt16Bits(value))
                    failAt(line, "colour " + w[2] + " turns into transparent black at 16 bits; make it lighter");
                colours_[w[1][0]] = value;
            } else if (command == "fill") {
                needWords(line, 2);
                Canvas& c = canvas(line);
                fillRect(c, 0, 0, c.width(), c.height(), colour(line, w[1]));
            } else if (command == "rect") {
                needWords(line, 6);
                fillRect(canvas(line), parseInt(line, w[1]), parseInt(line, w[2]), parseInt(line, w[3]),
                         parseInt(line, w[4]), colour(line, w[5]));
            } else if (command == "vgrad") {
                needWords(line, 7);
                verticalGradient(line);
            } else if (command == "ellipse") {
                needWords(line, 6);
                ellipse(canvas(line), parseNumber(line, w[1]), parseNumber(line, w[2]), parseNumber(line, w[3]),
                        parseNumber(line, w[4]), colour(line, w[5]));
            } else if (command == "hill") {
                needWords(line, 5);
                hill(line);
            } else if (command == "line") {
                needWords(line, 6);
                drawLine(canvas(line), parseInt(line, w[1]), parseInt(line, w[2]), parseInt(line, w[3]),
                         parseInt(line, w[4]), colour(line, w[5]));
            } else if (command == "scatter") {
                needWords(line, 8);
                scatter(line);
            } else if (command == "sprite") {
                needWords(line, 2);
                const std::string name = w[1];
                sprites_[name] = Sprite{readRows(lines, i)};
            } else if (command == "grid") {
                needWords(line, 3);
                PutOptions options = parseOptions(line, 3);
                const int x = parseInt(line, w[1]), y = parseInt(line, w[2]);
                Sprite sprite{readRows(lines, i)};
                draw(line, sprite, x, y, options);
            } else if (command == "put") {
                needWords(line, 4);
                draw(line, sprite(line, w[1]), parseInt(line, w[2]), parseInt(line, w[3]), parseOptions(line, 4));
            } else if (command == "tile") {
                needWords(line, 6);
                const Sprite& s = sprite(line, w[1]);
                const int x0 = parseInt(line, w[2]), y0 = parseInt(line, w[3]);
                const int x1 = x0 + parseInt(line, w[4]), y1 = y0 + parseInt(line, w[5]);
                if (s.width() == 0) failAt(line, "empty sprite");
                for (int y = y0; y < y1; y += int(s.rows.size()))
                    for (int x = x0; x < x1; x += s.width()) draw(line, s, x, y, {});
            } else {
                failAt(line, "unknown statement: " + command);
            }
        }
    }

    const Sprite& sprite(const SourceLine& line, const std::string& name) const {
        auto found = sprites_.find(name);
        if (found == sprites_.end()) failAt(line, "unknown sprite: " + name);
        return found->second;
    }

    static void fillRect(Canvas& c, int x, int y, int w, int h, Rgb colour) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) c.set(xx, yy, colour);
    }

    void verticalGradient(const SourceLine& line) {
        const auto& w = line.words;
        const int x = parseInt(line, w[1]), y = parseInt(line, w[2]);
        const int width = parseInt(line, w[3]), height = parseInt(line, w[4]);
        const Rgb top = colour(line, w[5]), bottom = colour(line, w[6]);
        const int bands = w.size() > 7 ? parseInt(line, w[7]) : 8;
        if (bands < 1 || height < 1) failAt(line, "gradient needs a height and at least one band");
        for (int yy = 0; yy < height; ++yy) {
            const int band = std::min(bands - 1, yy * bands / height);
            const double t = bands == 1 ? 0.0 : double(band) / (bands - 1);
            auto mix = [t](int a, int b) { return std::uint8_t(std::lround(a + (b - a) * t)); };
            Rgb c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
            fillRect(canvas(line), x, y + yy, width, 1, c);
        }
    }

    static void ellipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour) {
        for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
            for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) c.set(x, y, colour);
            }
    }

    void hill(const SourceLine& line) {
        const auto& w = line.words;
        const int x0 = parseInt(line, w[1]), x1 = parseInt(line, w[2]);
        const double base = parseNumber(line, w[3]);
        const Rgb fillColour = colour(line, w[4]);
        if ((w.size() - 5) % 3 != 0) failAt(line, "hill waves come in threes: amplitude period phase");
        Canvas& c = canvas(line);
        for (int x = x0; x < x1; ++x) {
            double ridge = base;
            for (std::size_t k = 5; k + 2 < w.size(); k += 3) {
                const double amplitude = parseNumber(line, w[k]), period = parseNumber(line, w[k + 1]);
                const double phase = parseNumber(line, w[k + 2]);
                ridge += amplitude * std::sin(2 * std::numbers::pi * (x / period + phase));
            }
            for (int y = int(std::lround(ridge)); y < c.height(); ++y) c.set(x, y, fillColour);
        }
    }

    static void drawLine(Canvas& c, int x1, int y1, int x2, int y2, Rgb colour) {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            c.set(x1, y1, colour);
            if (x1 == x2 && y1 == y2) return;
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y1 += sy;
            }
        }
    }

    void scatter(const SourceLine& line) {
        const auto& w = line.words;
        std::uint32_t state = std::uint32_t(parseInt(line, w[1])) * 2654435761u + 1u;
        auto next = [&state] {  // xorshift: the same dots on every build
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        };
        const int count = parseInt(line, w[2]);
        const int x = parseInt(line, w[3]), y = parseInt(line, w[4]);
        const int width = parseInt(line, w[5]), height = parseInt(line, w[6]);
        const Rgb dot = colour(line, w[7]);
        if (width < 1 || height < 1) failAt(line, "scatter needs an area");
        for (int k = 0; k < count; ++k) {
            const int px = x + int(next() % std::uint32_t(width));
            const int py = y + int(next() % std::uint32_t(height));
            canvas(line).set(px, py, dot);
        }
    }
};

}  // namespace

Canvas renderSheet(const std::filesystem::path& sheetFile) { return SheetReader().finish(sheetFile); }

}  // namespace assets
