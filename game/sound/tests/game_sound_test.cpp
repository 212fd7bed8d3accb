// The game window's sound procedures on the headless platform, with a device that records what it renders.
#include <gtest/gtest.h>

#include "audio_output.h"
#include "game.h"
#include "harness.h"
#include "sound_effects.h"
#include "sound_fixtures.h"
#include "temp_folder.h"

using namespace hop4;  // the sound code

namespace {

using fixtures::peak;

struct SoundingGame {
    TempFolder dir;
    hop4::HeadlessPlatform platform;
    hop4::Game form{platform, dir.path(), dir.file("hop4.ini")};

    // The audio device records what it renders; the test moves it on by hand.
    SoundingGame() {
        platform.setRecordAudio(true);
        std::filesystem::create_directories(dir.dir() / "data");
        // Effect n: 20 ms (882 frames at the output rate) at level 1000 * (n + 1), so the mix tells which
        // effects sound.
        for (std::size_t n = 0; n < kEffectFiles.size(); ++n)
            fixtures::writeFile(
                dir.file(kEffectFiles[n]),
                fixtures::wavBytes(22050, 1, 16, std::vector<int>(441, 1000 * static_cast<int>(n + 1))));
    }
    ManualAudioDevice& device() const { return *platform.audioDevice(); }
    std::size_t frames() const { return device().recorded().size() / 2; }
    int level(std::size_t from, std::size_t to) const { return peak(device().recorded(), from, to); }
};

TEST(GameSound, WsPlayPlaysTheEffectsOfTheTableAndMixesThem) {
    SoundingGame game;
    game.form.サウンド初期設定();
    ASSERT_NE(game.platform.audioDevice(), nullptr);
    for (int32_t n = 0; n < 6; ++n) {
        game.form.WsPlay(n);
        const std::size_t from = game.frames();
        game.device().advance(1000);
        EXPECT_NEAR(game.level(from + 50, from + 800), 1000 * (n + 1), 30) << "effect " << n;
    }
    // A coin while the jump sounds: both are heard together.
    game.form.WsPlay(0);
    game.form.WsPlay(1);
    const std::size_t from = game.frames();
    game.device().advance(1000);
    EXPECT_NEAR(game.level(from + 50, from + 800), 3000, 60);
    // Numbers outside the table do nothing.
    game.form.WsPlay(6);
    game.form.WsPlay(-1);
    const std::size_t after = game.frames();
    game.device().advance(1000);
    EXPECT_EQ(game.level(after, after + 1000), 0);
}

TEST(GameSound, AMissingEffectFileOrNoDeviceEndsTheGameWithAMessage) {
    {
        SoundingGame game;
        std::filesystem::remove(game.dir.file("data/se5.wav"));
        try {
            game.form.サウンド初期設定();
            ADD_FAILURE() << "a missing effect file was accepted";
        } catch (const hop4::GameError& e) {
            EXPECT_NE(std::string(e.what()).find("se5.wav"), std::string::npos) << e.what();
        }
        // Nothing half-made is left: sound calls still do nothing.
        game.form.WsPlay(0);
        game.form.MidiInit();
        game.form.MidiPlay(game.dir.file("none.mid"));
    }
    {
        SoundingGame game;
        game.platform.setAudioMissing(true);
        EXPECT_THROW(game.form.サウンド初期設定(), hop4::GameError);
    }
}

TEST(GameSound, SoundCallsBeforeTheOutputExistsDoNothing) {
    SoundingGame game;
    game.form.WsPlay(0);
    game.form.MidiInit();
    game.form.MidiLoop(game.dir.file("x.mid"));
    game.form.MidiStop();
    game.form.MidiClose();
    EXPECT_EQ(game.platform.audioDevice(), nullptr);
}

TEST(GameSound, MusicPlaysOnTheSameOutputAndAFailedPieceSilencesTheRestOfTheRun) {
    SoundingGame game;
    const std::string piece = game.dir.file("piece.mid");
    fixtures::writeFile(piece, fixtures::midiBytes({fixtures::organNoteTrack(96, 192)}));
    game.form.サウンド初期設定();
    game.form.MidiPortNo = -1;
    game.form.MidiInit();
    game.form.MidiPlay(piece);
    game.device().advance(kAudioRate / 2);
    EXPECT_GT(game.level(2000, game.frames()), 300);
    game.form.MidiStop();
    game.device().advance(kAudioRate * 3);

    // A stage folder without music: the loop fails, and the next pieces stay silent while effects play.
    game.form.MidiLoop(game.dir.path() + "/");
    game.form.MidiStop();
    game.form.MidiPlay(piece);
    game.form.WsPlay(2);
    const std::size_t from = game.frames();
    game.device().advance(kAudioRate / 2);
    EXPECT_NEAR(game.level(from + 50, from + 800), 3000, 30);
    EXPECT_EQ(game.level(from + 900, game.frames()), 0);
    game.form.MidiClose();
}

// 音楽音量 and 効果音量 from the settings: music at 0 is switched off (nothing loaded, nothing heard) while the
// effects play on; effects at 0 are silent under music that plays on; between, each sounds at its share.
TEST(GameSound, VolumeSettingsTurnMusicAndEffectsDownApart) {
    struct Case {
        int32_t music, effects;
        bool musicHeard;
        int effectLevel;  // effect 2 (level 3000) alone, after the music has stopped
    };
    const Case cases[] = {{0, 100, false, 3000}, {100, 0, true, 0}, {100, 50, true, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.music << "/" << c.effects);
        SoundingGame game;
        const std::string piece = game.dir.file("piece.mid");
        fixtures::writeFile(piece, fixtures::midiBytes({fixtures::organNoteTrack(96, 192)}));
        game.form.MusicVolume = c.music;
        game.form.EffectsVolume = c.effects;
        game.form.サウンド初期設定();
        game.form.MidiPortNo = -1;
        game.form.MidiInit();
        game.form.MidiPlay(piece);
        game.device().advance(kAudioRate / 2);
        EXPECT_EQ(game.level(2000, game.frames()) > 300, c.musicHeard);
        game.form.MidiStop();
        game.device().advance(kAudioRate * 3);
        game.form.WsPlay(2);
        const std::size_t from = game.frames();
        game.device().advance(1000);
        EXPECT_NEAR(game.level(from + 50, from + 800), c.effectLevel, 30);
        game.form.MidiClose();
    }
}

}  // namespace
