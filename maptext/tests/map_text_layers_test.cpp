// The rules of the map text: a line's content, its marks and header texts; layers split at end lines; the
// writer's widths and lines, and that what it writes splits back into the same layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_text_layers.h"
#include "map_text_line.h"
#include "map_text_writer.h"
#include "utf8.h"

namespace maptext {
namespace {

std::string shown(std::u32string_view text) { return utf8::fromU32(text); }

std::string trimmed(std::u32string_view text) {
    const std::size_t last = text.find_last_not_of(U' ');
    return last == std::u32string_view::npos ? "" : shown(text.substr(0, last + 1));
}

TEST(MapTextLine, ContentMarksAndHeaders) {
    struct Case {
        std::u32string line;
        std::u32string content;
        bool lacksTerminator;
        bool ends;
        std::u32string header;
        std::u32string effect;
    };
    const Case cases[] = {
        {U"   題名   E", U"   題名   ", false, false, U"題名", U"題名"},
        {U" E AAAE", U" E AAA", false, true, U"AAA", U"AAA"},
        {U" e AAAE", U" e AAA", false, false, U"AAA", U"AAA"},  // a lower-case e is no end mark
        {U" E AAAe", U" E AAA", false, true, U"AAA", U"AAA"},   // a lower-case terminator still is one
        {U"xE", U"x", false, false, U"", U""},                  // the terminator in column 2 is no end mark
        {U"xE   ", U"x", false, false, U"", U""},               // not with blanks after it either
        {U" E", U" ", false, false, U"", U""},
        {U" EE", U" E", false, true, U"", U""},
        {U"   雪が降るE", U"   雪が降る", false, false, U"雪が降る", U"雪が降"},
        {U"   雪 E  ", U"   雪 ", false, false, U"雪", U"雪"},  // blanks after the terminator
        {U"   \u3000雪\u3000E", U"   \u3000雪\u3000", false, false, U"\u3000雪\u3000", U"\u3000雪\u3000"},
        {U"   ABC", U"   AB", true, false, U"AB", U"AB"},  // no terminator: the last cell goes
        {U"", U"", false, false, U"", U""},
        {U"     ", U"", false, false, U"", U""},
    };
    for (const Case& c : cases) {
        const std::string name = shown(c.line);
        EXPECT_EQ(shown(lineContent(c.line)), shown(c.content)) << name;
        EXPECT_EQ(lacksTerminator(c.line), c.lacksTerminator) << name;
        EXPECT_EQ(endsLayer(lineContent(c.line)), c.ends) << name;
        EXPECT_EQ(shown(headerText(lineContent(c.line))), shown(c.header)) << name;
        EXPECT_EQ(shown(effectText(lineContent(c.line))), shown(c.effect)) << name;
    }
    // The game keeps a row from column 4 to the line's end, the terminator included.
    EXPECT_EQ(shown(rowCells(U" E AB E")), "AB E");
    EXPECT_EQ(shown(rowCells(U" E")), "");
}

// Each layer's lines, as strings, and how it was closed.
struct Layout {
    std::vector<std::vector<std::string>> lines;
    std::vector<bool> ended;
    std::string rest;
};

Layout layoutOf(std::u32string_view text, std::size_t linesPerLayer = kUnlimited) {
    const MapTextLayers map = splitLayers(text, linesPerLayer);
    Layout layout;
    for (const MapTextLayer& layer : map.layers) {
        std::vector<std::string> lines;
        for (std::u32string_view line : layer.lines) lines.push_back(shown(line));
        layout.lines.push_back(lines);
        layout.ended.push_back(layer.ended);
    }
    layout.rest = shown(map.rest);
    return layout;
}

TEST(MapTextLayers, EndLinesCloseLayersWhateverTheLineEnds) {
    const std::u32string crlf = U"  T1E\r\n   AE\r\n E BE\r\n EsubE\r\n  fxE\r\n e cE\r\n E dE\r\nafter\r\n";
    for (const std::u32string_view end : {U"\r\n", U"\n", U"\r"}) {
        std::u32string text;
        for (char32_t c : crlf) {
            if (c == U'\r')
                text += end;
            else if (c != U'\n')
                text += c;
        }
        const Layout layout = layoutOf(text);
        EXPECT_EQ(layout.lines[0], (std::vector<std::string>{"  T1E", "   AE", " E BE"}));
        EXPECT_EQ(layout.lines[1], (std::vector<std::string>{" EsubE"}));  // a header with the end mark
        EXPECT_EQ(layout.lines[2], (std::vector<std::string>{"  fxE", " e cE", " E dE"}));
        EXPECT_EQ(layout.ended, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(layout.rest.substr(layout.rest.find_first_not_of("\r\n")).substr(0, 5), "after");
    }
    const MapTextLayers map = splitLayers(crlf);
    EXPECT_TRUE(map.complete());
    EXPECT_EQ(map.layers[0].firstFileLine, 1);
    EXPECT_EQ(map.layers[1].firstFileLine, 4);
    EXPECT_EQ(map.layers[2].firstFileLine, 5);
}

TEST(MapTextLayers, AFileThatEndsInsideALayerLeavesItOpen) {
    // The last line without a line end counts; the terminator in column 2 ends nothing.
    const Layout layout = layoutOf(U"  aE\r\nxE\r\n E bE\r\n  cE\r\n E");
    EXPECT_EQ(layout.lines[0], (std::vector<std::string>{"  aE", "xE", " E bE"}));
    EXPECT_EQ(layout.lines[1], (std::vector<std::string>{"  cE", " E"}));
    EXPECT_TRUE(layout.lines[2].empty());
    EXPECT_EQ(layout.ended, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(splitLayers(U"  aE\r\n E bE\r\n").complete());
    EXPECT_EQ(splitLayers(U"").layers[0].firstFileLine, 0);
}

TEST(MapTextLayers, AFullLayerClosesAndTheNextLineStartsTheNext) {
    const MapTextLayers map = splitLayers(U"1E\n2E\n3E\n E 4E\n5E\n6E\n7E\n E 8E\n", 3);
    EXPECT_TRUE(map.layers[0].full);
    EXPECT_EQ(map.layers[1].lines.size(), 1u);  // " E 4E": an end line at once
    EXPECT_TRUE(map.layers[1].ended);
    EXPECT_TRUE(map.layers[2].full);
    EXPECT_TRUE(map.complete());
    EXPECT_EQ(shown(map.rest), " E 8E\n");
    EXPECT_EQ(splitLayers(U"1E\n2E\n3E\n").layers[0].lines.size(), 3u);  // no limit unless asked
}

TEST(MapTextLayers, TheStartRowIsTheLastRowMarkedA) {
    EXPECT_EQ(startRow(splitLayers(U"  tE\n A 1E\n   2E\n A 3E\n E 4E\n").layers[0]), 3);
    EXPECT_EQ(startRow(splitLayers(U"  tE\n a 1E\n   2E\n E 4E\n").layers[0]), 0);  // only the upper-case mark
    EXPECT_EQ(startRow(splitLayers(U" A tE\n   1E\n E 4E\n").layers[0]), 0);        // the header is no row
    EXPECT_EQ(startRow(splitLayers(U"  tE\nxA\n E 4E\n").layers[0]), 0);            // a terminator is no mark
}

TEST(MapTextWriter, WidthsAndLinesReadBackIntoTheSameLayers) {
    EXPECT_EQ(writtenWidth(0, false), 0);
    EXPECT_EQ(writtenWidth(1, false), 2);
    EXPECT_EQ(writtenWidth(1, true), 2);
    EXPECT_EQ(writtenWidth(7, false), 7);
    EXPECT_EQ(writtenWidth(7, true), 8);

    const std::vector<std::u32string> contents = {U"   題", U" E 1", U" E", U"  F", U" e", U" E ABCDEFG"};
    for (int widest : {0, 1, 2, 3, 10}) {
        std::vector<std::u32string> cut;
        for (const std::u32string& content : contents)
            cut.push_back(content.substr(0, static_cast<std::size_t>(widest)));
        const int width = writtenWidth(widest, false);
        std::u32string text;
        for (const std::u32string& content : cut) appendLine(text, content, width);
        const MapTextLayers map = splitLayers(text);
        std::size_t next = 0;
        for (const MapTextLayer& layer : map.layers) {
            for (std::u32string_view line : layer.lines) {
                ASSERT_LT(next, cut.size());
                EXPECT_EQ(line.size(), static_cast<std::size_t>(width) + 1) << widest;
                const std::u32string& wrote = cut[next++];
                EXPECT_EQ(trimmed(lineContent(line)), trimmed(wrote)) << widest;
                EXPECT_EQ(endsLayer(lineContent(line)), endsLayer(wrote)) << widest;
            }
        }
    }
    std::u32string one;
    appendLine(one, U"  X", 5);
    EXPECT_EQ(shown(one), "  X  E\r\n");
    appendLine(one, U"  Y too long", 4);
    EXPECT_EQ(shown(one), "  X  E\r\n  Y E\r\n");
}

}  // namespace
}  // namespace maptext
