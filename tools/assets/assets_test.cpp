// The asset tool's formats on small sources: pictures (BMP layout, mirroring, the 16-bit black check),
// sounds (the prepared WAV format, no clipping), music (standard MIDI file, one end for every track) and maps
// (padded as the map editor writes them, Shift-JIS, three layers).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "music.h"
#include "sound.h"
#include "source_sheet.h"
#include "source_text.h"
#include "temp_folder.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

class AssetSource : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) {
        writeBytes(folder_.file(name), text);
        return dir_ / name;
    }
    TempFolder folder_;
    const fs::path dir_ = folder_.dir();
};

uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}
uint32_t Be(const std::string& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

TEST_F(AssetSource, SheetDrawsGridsMirroredAndWritesBottomUpBmp) {
    const fs::path sheet = write("a.sheet",
                                 "size 4 2\nfill #102030\ncolor r #ff0000\ncolor g #00ff00\n"
                                 "sprite s\nrg\nend\nput s 0 0\nput s 2 0 flip\n");
    const assets::Canvas canvas = assets::renderSheet(sheet);
    EXPECT_EQ(canvas.get(0, 0), (assets::Rgb{255, 0, 0}));
    EXPECT_EQ(canvas.get(1, 0), (assets::Rgb{0, 255, 0}));
    EXPECT_EQ(canvas.get(2, 0), (assets::Rgb{0, 255, 0}));  // mirrored
    EXPECT_EQ(canvas.get(3, 0), (assets::Rgb{255, 0, 0}));
    EXPECT_EQ(canvas.get(0, 1), (assets::Rgb{0x10, 0x20, 0x30}));
    const std::string bmp = canvas.toBmp();
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le(bmp, 18, 4), 4u);
    EXPECT_EQ(Le(bmp, 22, 4), 2u);
    EXPECT_EQ(Le(bmp, 28, 2), 24u);
    // The first stored row is the bottom one: blue, green, red of #102030.
    EXPECT_EQ(uint8_t(bmp[54]), 0x30);
    EXPECT_EQ(uint8_t(bmp[56]), 0x10);
    // The top row's first pixel is red.
    const std::size_t top = 54 + 12;  // 4 pixels * 3 bytes, already a multiple of 4
    EXPECT_EQ(uint8_t(bmp[top + 2]), 0xff);
}

TEST_F(AssetSource, SheetErrorsNameFileAndLine) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"size 2 2\ncolor k #030103\n", "transparent black"},  // reduces to 0 at 5-6-5
        {"size 2 2\nput nothing 0 0\n", "unknown sprite"},
        {"size 2 2\ngrid 0 0\nab\nabc\nend\n", "differ in width"},
        {"fill #ffffff\n", "before size"},
    };
    for (const Case& c : cases) {
        const fs::path sheet = write("bad.sheet", c.source);
        try {
            assets::renderSheet(sheet);
            ADD_FAILURE() << c.source;
        } catch (const assets::SourceError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.sheet:"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(AssetSource, SoundIsPreparedFormatAndNeverClips) {
    const fs::path sfx = write("a.sfx",
                               "tone square 0 0.1 from a4 vol 1\ntone saw 0 0.1 from e5 vol 1\n"
                               "arp triangle 0.05 0.02 0.05 c5 e5 g5 vol 1\n");
    const std::string wav = assets::renderSound(sfx);
    ASSERT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 2u);      // stereo
    EXPECT_EQ(Le(wav, 24, 4), 22050u);  // samples per second
    EXPECT_EQ(Le(wav, 32, 2), 4u);      // block
    EXPECT_EQ(Le(wav, 34, 2), 16u);     // bits
    const uint32_t bytes = Le(wav, 40, 4);
    EXPECT_EQ(bytes, wav.size() - 44);
    EXPECT_NEAR(bytes / 4.0 / 22050, 0.14, 0.001);  // the arpeggio's last note starts at 0.09 s, lasts 0.05 s
    int peak = 0;
    for (std::size_t at = 44; at + 1 < wav.size(); at += 2)
        peak = std::max(peak, std::abs(int(int16_t(Le(wav, at, 2)))));
    EXPECT_GT(peak, 25000);
    EXPECT_LE(peak, 29491);  // scaled to 0.9 instead of clipped
}

TEST_F(AssetSource, MusicIsFormatOneWithEveryTrackEndingTogether) {
    const fs::path mml = write("a.mml",
                               "title t\ntempo 120\n"
                               "track a channel 1 program 73\no4 l4 c d e f | [g]2 r2\n"
                               "track b channel 10\nl8 n36 n42\n");
    const std::string mid = assets::renderMusic(mml);
    ASSERT_EQ(mid.substr(0, 4), "MThd");
    EXPECT_EQ(Be(mid, 8, 2), 1u);   // format 1
    EXPECT_EQ(Be(mid, 10, 2), 3u);  // conductor + two tracks
    EXPECT_EQ(Be(mid, 12, 2), 480u);
    // Walk the tracks: each one's end-of-track meta event falls on the longest track's end, 2 bars.
    std::size_t at = 14;
    for (int track = 0; track < 3; ++track) {
        ASSERT_EQ(mid.substr(at, 4), "MTrk");
        const uint32_t length = Be(mid, at + 4, 4);
        std::size_t p = at + 8;
        const std::size_t end = p + length;
        uint32_t tick = 0;
        uint8_t running = 0;
        int noteOns = 0;
        while (p < end) {
            uint32_t delta = 0;
            for (uint8_t b = 0x80; b & 0x80; ++p) {
                b = uint8_t(mid[p]);
                delta = (delta << 7) | (b & 0x7f);
            }
            tick += delta;
            uint8_t status = uint8_t(mid[p]);
            if (status == 0xFF) {
                const uint8_t type = uint8_t(mid[p + 1]);
                const uint8_t size = uint8_t(mid[p + 2]);
                if (type == 0x2F) {
                    EXPECT_EQ(tick, 8u * 480) << "track " << track;
                }
                p += 3 + size;
                continue;
            }
            if (status & 0x80) {
                running = status;
                ++p;
            }
            if ((running & 0xF0) == 0x90 && mid[p + 1] != 0) ++noteOns;
            p += ((running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0) ? 1 : 2;
        }
        if (track == 1) {
            EXPECT_EQ(noteOns, 6);  // c d e f g g
        }
        if (track == 2) {
            EXPECT_EQ(noteOns, 2);
        }
        at = end;
    }
}

TEST_F(AssetSource, MapIsPaddedLikeTheEditorWritesItInShiftJis) {
    const fs::path map = write("map.txt", "   タイトル\n A CC\n E CC\n   \n   AB\n E AAAA\n   雪\n E \n");
    const std::string bytes = assets::renderMap(map);
    // Every line: padded to the longest line's 7 characters ("   タイトル" and " E AAAA"), then the terminator.
    EXPECT_EQ(bytes.substr(0, 3 + 8 + 3), std::string("   ") + "\x83\x5e\x83\x43\x83\x67\x83\x8b" + "E\r\n");
    EXPECT_NE(bytes.find("\n A CC  E\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n E AAAAE\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n   \x90\xe1   E\r\n"), std::string::npos);  // 雪 in Shift-JIS takes one column
    EXPECT_NE(bytes.find("\n       E\r\n"), std::string::npos);         // a blank header keeps the width

    const fs::path twoLayers = write("bad.txt", "   t\n E C\n   s\n E C\n");
    EXPECT_THROW(assets::renderMap(twoLayers), assets::SourceError);
}

// The layers are checked as the game and the editor read them: columns are characters, so a double-byte
// character in column 1 leaves the end mark in column 2; errors name the source line.
TEST_F(AssetSource, MapLayersAreCheckedAsTheGameReadsThem) {
    std::string rows;
    for (int row = 1; row <= 98; ++row) rows += "   C\n";
    const struct {
        const char* what;
        std::string source;
        std::string error;  // "" when the map is made
    } cases[] = {
        {"an end mark after a double-byte character", "   t\n雪E\n   s\n E C\n   f\n E F\n", ""},
        {"99 rows, the end row included", "   t\n" + rows + " E C\n   s\n E\n   f\n E\n", ""},
        {"100 rows, the end row included", "   t\n" + rows + "   C\n E C\n   s\n E\n   f\n E\n", ":101: a layer holds"},
        {"a line after the third layer", "   t\n E\n   s\n E\n   f\n E\n   more\n", ":7: nothing may follow"},
        {"a lower-case end mark", "   t\n e C\n   s\n E\n   f\n E\n", "three layers"},
    };
    for (const auto& c : cases) {
        const fs::path map = write("map.txt", c.source);
        std::string error;
        try {
            assets::renderMap(map);
        } catch (const assets::SourceError& e) {
            error = e.what();
        }
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.what;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
