// Reading and writing map files: widths, terminators, letter case, end lines and the limits of a layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "grid_view.h"
#include "gridpen_test_documents.h"
#include "map_file.h"
#include "not_shift_jis.h"
#include "sjis.h"
#include "utf8.h"

namespace gridpen {
namespace {

using test::layerLines;
using test::makeDoc;
using test::sjisBytes;

using Lines = std::vector<std::string>;

// The Shift-JIS bytes of lines padded to `width` columns, each followed by "E" and CR LF.
std::string fileOf(int width, const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::u32string padded = utf8::toU32(line);
        padded.resize(static_cast<std::size_t>(width), U' ');
        text += utf8::fromU32(padded) + "E\r\n";
    }
    return sjisBytes(text);
}

// Reads UTF-8 text written as a Shift-JIS file.
MapData readText(const TempFolder& dir, const std::string& text, ReadReport* report = nullptr) {
    const std::string path = dir.file("map.txt");
    writeBytes(path, sjisBytes(text));
    MapData doc;
    ReadReport r = MapRead(doc, path);
    EXPECT_TRUE(r.ok) << r.error;
    if (report) *report = r;
    return doc;
}

// The document keeps how far each line is filled: every way of changing a cell must keep trimming, the width
// and clearing exact.
TEST(MapDocument, TrimmingWidthAndClearingFollowEveryEdit) {
    MapData doc;
    doc.put(kBackground, 999, 1000, U'Z');
    EXPECT_EQ(UsedWidth(doc), 1000);
    doc.put(kBackground, 999, 1000, U' ');  // blanked again: the line is empty
    EXPECT_EQ(doc.trimmedLine(kBackground, 999).size(), 0u);
    EXPECT_EQ(UsedWidth(doc), 0);

    doc.setLine(kTerrain, 5, U"ABCDEFGH");
    doc.put(kTerrain, 5, 20, U'X');
    EXPECT_EQ(utf8::fromU32(doc.trimmedLine(kTerrain, 5)), "ABCDEFGH           X");
    doc.setLine(kTerrain, 5, U"AB   ");  // shorter text over a longer line: the rest becomes blank
    EXPECT_EQ(utf8::fromU32(doc.trimmedLine(kTerrain, 5)), "AB");
    EXPECT_EQ(doc.at(kTerrain, 5, 20), U' ');
    doc.put(kForeground, 0, 7, U'Q');  // line 0 is cleared with the rest too
    doc.put(kForeground, 3, 1, U'R');

    doc.clear();
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 0; line <= kLineCount; ++line)
            ASSERT_EQ(doc.line(layer, line), std::u32string(kColumnCount, U' ')) << layer << " " << line;
    EXPECT_EQ(UsedWidth(doc), 0);
}

TEST(MapFile, WrittenFileReadsBackPaddedToOneWidth) {
    TempFolder dir;
    const MapData doc = makeDoc({"   草原の丘", " A     AB", " E AAAAAAAAAA"},  //
                                {"   ひと休み", "   A", " E CCCCCCCC"},       //
                                {"   雪", " E  FFF"});
    const std::string path = dir.file("stage.txt");
    ASSERT_TRUE(MapWrite(doc, path).ok);

    // W = 13 (the longest line); every line is 13 columns and "E", CR LF, in Shift-JIS.
    const std::string expected = fileOf(13, {"   草原の丘", " A     AB", " E AAAAAAAAAA", "   ひと休み", "   A",
                                              " E CCCCCCCC", "   雪", " E  FFF"});
    EXPECT_EQ(readBytes(path), expected);

    MapData back;
    back.put(kTerrain, 500, 10, U'Z');  // whatever was there before is replaced
    ASSERT_TRUE(MapRead(back, path).ok);
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 0; line <= kLineCount; ++line)
            ASSERT_EQ(back.line(layer, line), doc.line(layer, line)) << "layer " << layer << " line " << line;
}

TEST(MapFile, ReadingRules) {
    struct Case {
        const char* name;
        std::string file;
        Lines terrain;  // lines 1.. of layer 1 after the read
        Lines background;
    };
    const std::vector<Case> cases = {
        {"CR LF, CR alone and LF alone all end lines", "   TE\r E AE\n   XE\r\n E BE\r\n", {"   T", " E A"},
         {"   X", " E B"}},
        {"a line without its terminator loses its last character", "   TITLE\r\n E ABC\r\n", {"   TITL", " E AB"},
         {}},
        {"trailing blanks go before the terminator is removed", "   T  E   \r\n E A E  \r\n", {"   T", " E A"}, {}},
        {"letters are upper-cased, header and rows, full-width too", "   title ｂE\r\n x abE\r\n E cE\r\n",
         {"   TITLE Ｂ", " X AB", " E C"}, {}},
        {"a lower-case e in column 2 neither ends the layer nor becomes an end mark",
         "   TE\r\n e aE\r\n E BE\r\n   XE\r\n E CE\r\n", {"   T", " e A", " E B"}, {"   X", " E C"}},
        {"an empty or all-blank line is a blank line of its layer", "   TE\r\n\r\n     \r\n E AE\r\n",
         {"   T", "", "", " E A"}, {}},
        {"a header with E in column 2 is the whole layer", " E HE\r\n   XE\r\n E AE\r\n", {" E H"},
         {"   X", " E A"}},
        {"the last line may lack its line end", "   TE\r\n E AE", {"   T", " E A"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const MapData doc = readText(dir, c.file);
        EXPECT_EQ(layerLines(doc, kTerrain, static_cast<int>(c.terrain.size()) + 1),
                  [&] { Lines l = c.terrain; l.push_back(""); return l; }());
        EXPECT_EQ(layerLines(doc, kBackground, static_cast<int>(c.background.size()) + 1),
                  [&] { Lines l = c.background; l.push_back(""); return l; }());
    }
}

TEST(MapFile, LowerCaseEInColumnTwoKeepsTheLayerWholeAtTheNextWrite) {
    // The game plays all four terrain lines; were the "e" stored as "E", saving would end the layer at line 2 and
    // drop lines 3 and 4.
    const std::string file = "   TE\r\n e AE\r\n   BE\r\n E CE\r\n   XE\r\n E YE\r\n   FE\r\n E GE\r\n";
    TempFolder dir;
    ReadReport report;
    MapData doc = readText(dir, file, &report);
    EXPECT_EQ(report.loss, ReadReport::Loss::None);
    EXPECT_FALSE(isEndLine(doc, kTerrain, 2));
    const std::string path = dir.file("out.txt");
    ASSERT_TRUE(MapWrite(doc, path).ok);
    EXPECT_EQ(readBytes(path), file);
}

TEST(MapFile, TextAfterTheThirdEndLineIsIgnoredAndLostAtTheNextWrite) {
    TempFolder dir;
    ReadReport report;
    MapData doc = readText(dir, " E TE\r\n E BE\r\n E FE\r\n   MOREE\r\n E MOREE\r\n", &report);
    EXPECT_EQ(report.endLines, 3);
    EXPECT_EQ(layerLines(doc, kForeground, 2), (Lines{" E F", ""}));
    const std::string path = dir.file("out.txt");
    ASSERT_TRUE(MapWrite(doc, path).ok);
    EXPECT_EQ(readBytes(path), " E TE\r\n E BE\r\n E FE\r\n");
}

TEST(MapFile, LayerWithoutEndMarkIsWrittenWith999LinesAndReadsBack) {
    TempFolder dir;
    MapData doc = makeDoc({"   T", "   A"}, {"   X", " E B"}, {" E F"});
    const std::string path = dir.file("out.txt");
    ASSERT_TRUE(MapWrite(doc, path).ok);
    const std::string bytes = readBytes(path);
    std::string expected = "   TE\r\n   AE\r\n";
    for (int line = 3; line <= 999; ++line) expected += "    E\r\n";
    expected += "   XE\r\n E BE\r\n E FE\r\n";
    EXPECT_EQ(bytes, expected);

    // The 999th line closes the layer, so the next layer starts right after it.
    MapData back;
    ASSERT_TRUE(MapRead(back, path).ok);
    EXPECT_EQ(layerLines(back, kBackground, 3), (Lines{"   X", " E B", ""}));
    EXPECT_EQ(layerLines(back, kForeground, 2), (Lines{" E F", ""}));
}

TEST(MapFile, LayerLongerThan999LinesEndsAtLine999) {
    TempFolder dir;
    std::string text = "   TE\r\n";
    for (int line = 2; line <= 1001; ++line) text += "   " + std::to_string(line) + "E\r\n";
    text += " E ENDE\r\n";
    const MapData doc = readText(dir, text);
    EXPECT_EQ(utf8::fromU32(doc.trimmedLine(kTerrain, 999)), "   999");
    EXPECT_EQ(layerLines(doc, kBackground, 4), (Lines{"   1000", "   1001", " E END", ""}));
}

// Whether reading kept everything, and otherwise the first file line concerned.
TEST(MapFile, ReadsThatLoseContentNameTheFirstLineConcerned) {
    const auto rows = [](int from, int to, const std::string& mark = "   ") {
        std::string text;
        for (int r = from; r <= to; ++r) text += mark + std::to_string(r) + "E\r\n";
        return text;
    };
    std::string editorBlank;
    for (int i = 0; i < 3 * 999; ++i) editorBlank += "E\r\n";
    using Loss = ReadReport::Loss;
    struct Case {
        const char* name;
        std::string file;
        Loss loss;
        int line;
    };
    const std::vector<Case> cases = {
        {"a file as the editor writes it", "   TE\r\n E AE\r\n   XE\r\n E BE\r\n E FE\r\n", Loss::None, 0},
        {"blank lines, a lower-case terminator, text after the third end line",
         "   Te\r\n\r\n   \r\n E Ae\r\n E BE\r\n E FE\r\n   NOTEZ\r\n", Loss::None, 0},
        {"a 999-line layer without an end line followed by complete layers",
         "   TE\r\n" + rows(2, 999) + " E BE\r\n E FE\r\n", Loss::None, 0},
        {"the all-blank document, 3 x 999 lines", editorBlank, Loss::None, 0},
        {"a line without its closing E", "   TE\r\n   AE\r\n E ABC\r\n E BE\r\n", Loss::MissingTerminator, 3},
        {"the first of several lines without it", "   TE\r\n   A\r\n E B\r\n", Loss::MissingTerminator, 2},
        {"a line over 1000 characters", "   TE\r\n E " + std::string(1200, 'A') + "E\r\n", Loss::LongLine, 2},
        {"a 1200-line terrain layer before the other two",
         "   TE\r\n" + rows(2, 1199) + " E ENDE\r\n E BE\r\n E FE\r\n", Loss::LongLayer, 1000},
        {"a 1002-line terrain layer alone", "   TE\r\n" + rows(2, 1001) + " E ENDE\r\n", Loss::LongLayer, 1000},
        {"a foreground layer over 999 lines", " E TE\r\n E BE\r\n   FE\r\n" + rows(2, 1005) + " E ENDE\r\n",
         Loss::LongLayer, 1002},
        {"the earlier of a long layer and a missing terminator",
         "   TE\r\n" + rows(2, 1100) + " E ENDE\r\n E B\r\n E FE\r\n", Loss::LongLayer, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ReadReport report;
        readText(dir, c.file, &report);
        EXPECT_EQ(report.loss, c.loss);
        EXPECT_EQ(report.lossLine, c.line);
        const std::string notice = lostContentNotice(dir.file("map.txt"), report);
        if (c.loss == Loss::None) {
            EXPECT_EQ(notice, "");
        } else {
            EXPECT_NE(notice.find(dir.file("map.txt")), std::string::npos) << notice;
            EXPECT_NE(notice.find(" " + std::to_string(c.line) + " 行目"), std::string::npos) << notice;
        }
    }
}

TEST(MapFile, LinesLongerThan1000CharactersAreCutAndCounted) {
    TempFolder dir;
    const std::string longRow = " E " + std::string(1200, 'A') + "E";
    ReadReport report;
    const MapData doc = readText(dir, "   TE\r\n" + longRow + "\r\n", &report);
    EXPECT_EQ(report.cutLines, 1);
    EXPECT_EQ(doc.trimmedLine(kTerrain, 2).size(), 1000u);
    EXPECT_EQ(doc.at(kTerrain, 2, 1000), U'A');
}

TEST(MapFile, DegenerateWidths) {
    TempFolder dir;
    const std::string path = dir.file("out.txt");
    // W = 1 is written two wide: with the terminator second, every line would end its layer when written but not
    // when read, losing "Y" and reading "Z" into the terrain layer.
    MapData narrow = makeDoc({"X", "Y"}, {"Z"});
    ASSERT_TRUE(MapWrite(narrow, path).ok);
    const std::string written = readBytes(path);
    EXPECT_EQ(written.substr(0, 10), "X E\r\nY E\r\n");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3 * 999);
    ReadReport report;
    const MapData back = readText(dir, written, &report);
    EXPECT_EQ(report.loss, ReadReport::Loss::None);
    EXPECT_EQ(layerLines(back, kTerrain, 3), (Lines{"X", "Y", ""}));
    EXPECT_EQ(layerLines(back, kBackground, 2), (Lines{"Z", ""}));
    // W = 0: every line is "E" alone, no line ends a layer, 3 x 999 lines.
    MapData blank;
    ASSERT_TRUE(MapWrite(blank, path).ok);
    std::string expected;
    for (int i = 0; i < 3 * 999; ++i) expected += "E\r\n";
    EXPECT_EQ(readBytes(path), expected);
}

TEST(MapFile, LinesAfterTheEndLineWidenButAreNotWritten) {
    TempFolder dir;
    MapData doc = makeDoc({"   T", " E A", "   PAINTED FAR OUT"}, {" E B"}, {" E F"});
    const std::string path = dir.file("out.txt");
    ASSERT_TRUE(MapWrite(doc, path).ok);
    EXPECT_EQ(readBytes(path), fileOf(18, {"   T", " E A", " E B", " E F"}));
}

TEST(MapFile, FileThatCannotBeReadLeavesTheDocument) {
    TempFolder dir;
    MapData doc = makeDoc({"   KEEP", " E A"});
    for (const std::string& path : {dir.file("missing.txt"), dir.path(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const ReadReport report = MapRead(doc, path);
        EXPECT_FALSE(report.ok);
        EXPECT_FALSE(report.error.empty());
        EXPECT_EQ(layerLines(doc, kTerrain, 2), (Lines{"   KEEP", " E A"}));
    }
}

TEST(MapFile, BytesThatAreNotShiftJisAreCounted) {
    TempFolder dir;
    writeBytes(dir.file("map.txt"), "   \x85\x40TE\r\n E AE\r\n");
    MapData doc;
    const ReadReport report = MapRead(doc, dir.file("map.txt"));
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.unreadable, 1);
    EXPECT_EQ(layerLines(doc, kTerrain, 1), (Lines{"   \uF785@T"}));  // the byte 85 kept in one cell
}

TEST(MapFile, HugeFileIsRefusedBeforeItIsRead) {
    TempFolder dir;
    const std::string path = dir.file("huge.txt");
    writeBytes(path, "");
    std::filesystem::resize_file(path, 65 * 1024 * 1024);  // sparse: takes no room on disk
    MapData doc = makeDoc({"   KEEP"});
    const ReadReport report = MapRead(doc, path);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(layerLines(doc, kTerrain, 1), (Lines{"   KEEP"}));
}

TEST(MapFile, CharactersShiftJisCannotHoldAreCountedWhenWritten) {
    TempFolder dir;
    MapData doc = makeDoc({"   ?OK", " E 😀A"}, {" E B"}, {" E C"});
    const WriteReport report = MapWrite(doc, dir.file("out.txt"));
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.replacedCharacters, 1);
}

// A map in the editor's own form whose header texts and cells hold bytes that are not Shift-JIS: read and
// written back, the file is byte for byte the same; each such byte is one cell and shows as U+FFFD.
TEST(MapFile, BytesThatAreNotShiftJisSurviveAReadAndAWrite) {
    TempFolder dir;
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        for (char& b : bytes)
            if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');  // the reader upper-cases letters
        const std::string cells = sjis::decodeKeepingBytes(bytes);
        // The widest line has a blank after the cells, so a kept lead byte there is not followed by the "E".
        const int width = 3 + static_cast<int>(utf8::toU32(cells).size()) + 2;
        const std::string file =
            fileOf(width, {"   " + cells, " A " + cells + " B", " E " + cells, "   HEAD", " E", "   " + cells, " E"});
        writeBytes(dir.file("map.txt"), file);
        MapData doc;
        const ReadReport read = MapRead(doc, dir.file("map.txt"));
        ASSERT_TRUE(read.ok);
        const WriteReport written = MapWrite(doc, dir.file("out.txt"));
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(written.replacedCharacters, 0);
        EXPECT_EQ(readBytes(dir.file("out.txt")), file);

        const std::u32string row = utf8::toU32(cells);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::u32string caption = cellCaption(doc, kTerrain, 2, 4 + static_cast<int>(i));
            EXPECT_EQ(caption, std::u32string(1, sjis::isRawByte(row[i]) ? U'\uFFFD' : row[i]));
        }
    }
}

TEST(MapFile, AKeptLeadByteIsNeverJoinedToTheByteAfterIt) {
    TempFolder dir;
    // The widest line ends in a kept 81, which the terminator "E" (45) would join into one character: the
    // lines get one blank column more, which reads back as nothing.
    MapData doc = makeDoc({"   A\uF781", " E"}, {" E"}, {" E"});
    WriteReport report = MapWrite(doc, dir.file("out.txt"));
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.replacedCharacters, 0);
    EXPECT_EQ(readBytes(dir.file("out.txt")), "   A\x81 E\r\n E    E\r\n E    E\r\n E    E\r\n");
    MapData back;
    ASSERT_TRUE(MapRead(back, dir.file("out.txt")).ok);
    EXPECT_EQ(layerLines(back, kTerrain, 2), (Lines{"   A\uF781", " E"}));

    // A letter painted right after it cannot be written beside it: the kept byte becomes "?", and is counted.
    doc = makeDoc({"   \uF781A", " E"}, {" E"}, {" E"});
    report = MapWrite(doc, dir.file("out.txt"));
    EXPECT_EQ(report.replacedCharacters, 1);
    EXPECT_EQ(readBytes(dir.file("out.txt")), "   ?AE\r\n E   E\r\n E   E\r\n E   E\r\n");

    // Reading upper-cases letters, but not one whose upper case would join the kept byte before it
    // (84 61 is no character, 84 41 is one).
    writeBytes(dir.file("map.txt"), "   \x84" "abE\r\n E   E\r\n E   E\r\n E   E\r\n");
    ASSERT_TRUE(MapRead(back, dir.file("map.txt")).ok);
    EXPECT_EQ(layerLines(back, kTerrain, 1), (Lines{"   \uF784aB"}));
}

// The editor's notice names the file and the first line with bytes that are not Shift-JIS, says they are
// kept, and for a file saved as UTF-8 how to convert it.
TEST(MapFile, TheNoticeNamesFileAndLineAndHowToConvertUtf8) {
    TempFolder dir;
    const std::string path = dir.file("map.txt");
    const std::string utf8Header = "   " + notShiftJisValues()[0].bytes + "E\r\n";  // ゲームであそぶ in UTF-8
    writeBytes(path, "   HEADE\r\n E  E\r\n" + utf8Header + " E  E\r\n E  E\r\n");
    MapData doc;
    ReadReport report = MapRead(doc, path);
    ASSERT_TRUE(report.ok);
    EXPECT_GT(report.unreadable, 0);
    EXPECT_EQ(report.firstUnreadableLine, 3);
    EXPECT_TRUE(report.looksUtf8);
    std::string notice = unreadableNotice(path, report);
    EXPECT_NE(notice.find("「" + path + "」"), std::string::npos) << notice;
    EXPECT_NE(notice.find("最初は 3 行目"), std::string::npos) << notice;
    EXPECT_NE(notice.find("iconv -f UTF-8 -t CP932"), std::string::npos) << notice;

    writeBytes(path, "   HEADE\r\n E \x81" "1E\r\n E  E\r\n E  E\r\n");
    report = MapRead(doc, path);
    EXPECT_EQ(report.firstUnreadableLine, 2);
    EXPECT_FALSE(report.looksUtf8);
    notice = unreadableNotice(path, report);
    EXPECT_NE(notice.find("最初は 2 行目"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("iconv"), std::string::npos) << notice;

    writeBytes(path, sjisBytes("   草原E\r\n E  E\r\n E  E\r\n E  E\r\n"));
    report = MapRead(doc, path);
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(unreadableNotice(path, report), "");
}

}  // namespace
}  // namespace gridpen
