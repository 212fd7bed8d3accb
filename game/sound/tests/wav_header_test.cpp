// WAV chunks are walked before SDL reads the file: a data chunk declared longer than the file is refused
// naming the file, before SDL reserves what it declares; whole files load as before. An effect of a very low
// rate, which the conversion to the output rate would blow up, is refused too.
#include "wav_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <cstdint>
#include <string>
#include <vector>

#include "audio_output.h"
#include "sound_fixtures.h"
#include "sound_wav.h"
#include "temp_folder.h"
#include "harness.h"

using namespace hop4;  // the sound code

namespace {

HeadlessPlatform headless;  // decodes the files as the game does

void SetLe32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// 16-bit stereo: a RIFF header, a 16-byte format chunk, then the data chunk's header at byte 36.
constexpr std::size_t kDataLength = 40;

TEST(WavHeader, ADataChunkDeclaredLongerThanTheFileIsRefused)
{
    const std::vector<uint8_t> whole = fixtures::wavBytes(22050, 2, 16, std::vector<int>(16, 7));  // 32 bytes of data
    std::vector<uint8_t> oneShort = whole;
    SetLe32(oneShort, kDataLength, 33);
    std::vector<uint8_t> twoGb = whole;
    SetLe32(twoGb, kDataLength, 0x8000'0000u);
    std::vector<uint8_t> largest = whole;
    SetLe32(largest, kDataLength, 0xFFFF'FFFFu);
    // A chunk of odd length (and its pad byte) before the data chunk.
    std::vector<uint8_t> withList(whole.begin(), whole.begin() + 36);
    const std::string list("LIST\x03\0\0\0abc\0", 12);
    withList.insert(withList.end(), list.begin(), list.end());
    withList.insert(withList.end(), whole.begin() + 36, whole.end());
    std::vector<uint8_t> listThenTwoGb = withList;
    SetLe32(listThenTwoGb, kDataLength + 12, 0x8000'0000u);
    // Without the RIFF header, as SDL also reads a file (found by fuzzing: 36 bytes declaring 4 GB).
    std::vector<uint8_t> noRiffHeader(whole.begin() + 8, whole.end());
    std::vector<uint8_t> noRiffHeaderFourGb = noRiffHeader;
    SetLe32(noRiffHeaderFourGb, kDataLength - 8, 0xFFF7'0000u);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* refusal;  // nullptr: loads
    } cases[] = {
        {"whole", whole, nullptr},
        {"a chunk before the data", withList, nullptr},
        {"data one byte longer than the file", oneShort, "declares 33 bytes, the file holds 32"},
        {"data of 2 GB in a short file", twoGb, "declares 2147483648 bytes"},
        {"data of 4 GB", largest, "declares 4294967295 bytes"},
        {"data of 2 GB after a chunk of odd length", listThenTwoGb, "declares 2147483648 bytes"},
        {"no RIFF header", noRiffHeader, nullptr},
        {"no RIFF header, data of 4 GB", noRiffHeaderFourGb, "declares 4294377472 bytes"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("se0.wav");
        fixtures::writeFile(path, c.bytes);
        if (c.refusal == nullptr) {
            EXPECT_EQ(loadEffectWav(headless, path, 22050).size(), 16u) << c.what;  // 8 stereo frames
            continue;
        }
        try {
            CheckWavChunks(path);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const SoundError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_THROW(loadEffectWav(headless, path), SoundError) << c.what;
    }
}

TEST(WavHeader, AnEffectOfMoreThanAMinuteIsRefusedBeforeItIsConverted)
{
    TempFolder dir;
    const std::string path = dir.file("se2.wav");
    // At 1 Hz, 61 samples last 61 s (50 KB of them would become 9 GB at the output rate).
    fixtures::writeFile(path, fixtures::wavBytes(1, 1, 8, std::vector<int>(61, 0)));
    try {
        loadEffectWav(headless, path);
        ADD_FAILURE() << "a 61-second effect was converted";
    } catch (const SoundError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("61 seconds"), std::string::npos) << e.what();
    }
    fixtures::writeFile(path, fixtures::wavBytes(8000, 2, 16, std::vector<int>(2 * 8000 * 60, 0)));  // exactly 60 s
    EXPECT_EQ(loadEffectWav(headless, path, 8000).size(), 2u * 8000 * 60);
}

// An effect file is read only when it is a regular file no larger than an effect can be: a pipe (which would
// hold the game for ever), a folder or a file over the limit is refused at once naming the file.
TEST(WavHeader, OnlyRegularFilesOfAnEffectsSizeAreRead) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.dir() / "folder.wav");
    fixtures::writeFile(dir.file("huge.wav"), fixtures::wavBytes(22050, 2, 16, std::vector<int>(16, 7)));
    std::filesystem::resize_file(dir.file("huge.wav"), kLargestEffectFile + 1);
    for (const char* name : {"pipe.wav", "folder.wav", "huge.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        try {
            loadEffectWav(headless, dir.file(name), 44100);
            ADD_FAILURE() << "loaded";
        } catch (const SoundError& e) {
            EXPECT_NE(std::string(e.what()).find(dir.file(name)), std::string::npos) << e.what();
        }
    }
}

TEST(WavHeader, WhatIsNoWaveIsLeftToSdlsOwnError)
{
    TempFolder dir;
    std::vector<uint8_t> noData = fixtures::wavBytes(22050, 2, 16, {});
    noData.resize(36);  // the format chunk, then nothing
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{'R', 'I', 'F', 'F'}, std::vector<uint8_t>{}, noData}) {
        const std::string path = dir.file("se1.wav");
        fixtures::writeFile(path, bytes);
        EXPECT_NO_THROW(CheckWavChunks(path));
        EXPECT_THROW(loadEffectWav(headless, path), SoundError);
    }
    EXPECT_NO_THROW(CheckWavChunks(dir.file("missing.wav")));
}

}  // namespace
