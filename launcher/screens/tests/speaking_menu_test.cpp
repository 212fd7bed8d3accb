// Menus that speak ("Speak=1"), against a stand-in speech service on a private socket: the texts heard
// over timer ticks, joystick and mouse presses, each cutting off the one before; and scanning and choosing
// exactly as in a silent menu when there is no service, or one that hangs, babbles, floods or closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fake_speech_service.h"
#include "picture_screen.h"
#include "screen_fixture.h"
#include "speech_dispatcher_speaker.h"
#include "text_menu.h"
#include "voice_sound.h"
#include "wait_for.h"

namespace {

using Record = std::vector<std::string>;

class SpeakingMenuTest : public ScreenTest {
protected:
    std::unique_ptr<MenuDefinition> speakingMenu(const std::string& gtype, int interval,
                                                 const std::vector<TestItem>& items, bool speak = true) {
        const std::vector<std::string> lines = menuLines(gtype, interval, 2, 2, items);
        return loadMenu(speak ? withKeys(lines, {"Speak=1"}) : lines);
    }
    std::string socket() const { return dir.file("speech.sock"); }
};

TEST_F(SpeakingMenuTest, TimerTicksAndButtonsSpeakEachItemAndTheChoiceCuttingOffThePrevious) {
    ASSERT_TRUE(joystick.attached());
    FakeSpeechService service(socket());
    useSpeechServiceAt(service.address());
    SpeechDispatcherSpeaker speaker;
    services.speaker = &speaker;
    auto menu = speakingMenu("Gx", 300,
                             {{"ゲームであそぶ", "*game", "", ""},
                              {"", "*blank", "", ""},  // nothing to say
                              {"終了", "stop", "", ""},
                              {"ステージをつくる", "*edit", "", ""}});
    TextGridScreen m(services);
    std::vector<int> seen;
    QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
    // Each step waits until the service has heard the step before, so that no text is superseded
    // before it is handed on.
    int step = 0, passes = 0;
    m.beforePass = [&] {
        if (++passes > 5000) {
            ADD_FAILURE() << "still waiting at step " << step;
            m.close();
            return;
        }
        const int32_t h = m.scan()->highlighted();
        if (step == 0 && h == 2) {  // the first timer tick
            EXPECT_TRUE(service.waitForRecord(3));
            joystick.hold({2});  // moves on at once
            step = 1;
        } else if (step == 1 && h == 3) {
            joystick.hold({});
            EXPECT_TRUE(service.waitForRecord(5));
            step = 2;
        } else if (step == 2 && h == 4) {  // the next timer tick
            EXPECT_TRUE(service.waitForRecord(7));
            joystick.hold({1});  // chooses
            step = 3;
        }
    };
    m.同期(*menu);
    joystick.hold({});
    speaker.waitUntilIdle();
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(menu->DL_Index, 4);
    EXPECT_EQ(sound.plays, 4);  // the feedback sound as ever: three moves and the choice
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK ゲームであそぶ",       // the menu comes up on item 1
                                        "CANCEL",                               // timer: item 2 has no text
                                        "CANCEL", "SPEAK しゅうりょう",         // button 2 (終了, read)
                                        "CANCEL", "SPEAK ステージをつくる",     // timer
                                        "CANCEL", "SPEAK ステージをつくる"}));  // button 1 chooses
}

// A menu written as Japanese is written: the service hears the language first, then each text in its reading, in
// the order the highlight reaches the items; with MeCab hidden, the texts as written.
TEST_F(SpeakingMenuTest, KanjiAreSpokenInTheirReadingInScanningOrder) {
    ASSERT_TRUE(joystick.attached());
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "MeCab hidden" : "MeCab installed");
        FakeSpeechService service(socket());
        useSpeechServiceAt(service.address());
        std::ostringstream log;
        SpeechDispatcherSpeaker speaker(log, hidden ? MecabPlace{"libmecab-hidden.so.2"} : MecabPlace{});
        services.speaker = &speaker;
        auto menu = speakingMenu("Gx", 0, {{"草原", "*grass", "", ""}, {"音楽を聞く", "*music", "", ""}});
        TextGridScreen m(services);
        auto press = [this, &service](std::vector<int> held, size_t heard) {
            return [this, &service, held, heard] {
                EXPECT_TRUE(service.waitForRecord(heard));
                joystick.hold(held);
            };
        };
        // Button 2 to item 2, button 1 chooses it.
        runScreen(m, *menu, {press({2}, 2), press({}, 4), press({1}, 4)});
        joystick.hold({});
        speaker.waitUntilIdle();
        services.speaker = nullptr;
        EXPECT_EQ(menu->DL_Index, 2);
        const std::string grass = hidden ? "SPEAK 草原" : "SPEAK そうげん";
        const std::string music = hidden ? "SPEAK 音楽を聞く" : "SPEAK おんがくをきく";
        EXPECT_EQ(service.record(), (Record{"CANCEL", grass, "CANCEL", music, "CANCEL", music}));
        const std::vector<std::string> commands = service.commands();
        const auto language = std::find(commands.begin(), commands.end(), "SET self LANGUAGE ja");
        EXPECT_LT(language - commands.begin(), std::find(commands.begin(), commands.end(), "SPEAK") - commands.begin());
    }
}

// An item with a recorded voice plays it (SDL's disk audio driver writes what the device plays to a file) and sends
// no text for it; a missing file gives way to the item's text and is named once.
TEST_F(SpeakingMenuTest, AVoicePlaysInsteadOfTheTextAndAMissingOneGivesWayToIt) {
    ASSERT_TRUE(joystick.attached());
    const std::string raw = dir.file("out.raw");
    const std::string savedDriver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // A quarter of a second of stereo samples that count up, in the device's own format: the output holds them as
    // they are.
    std::vector<int16_t> samples(44100 / 4 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i + 1);
    std::filesystem::create_directory(dir.dir() / "voices");
    writeWave(dir.file("voices/grass.wav"), 44100, 2, samples);
    const std::string start(reinterpret_cast<const char*>(samples.data()), 4096);
    auto played = [&raw, &start] {
        std::ifstream in(raw, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find(start) != std::string::npos;
    };

    FakeSpeechService service(socket());
    useSpeechServiceAt(service.address());
    SpeechDispatcherSpeaker speaker;
    std::ostringstream log;
    {
        SdlVoiceSound voices(log);
        services.speaker = &speaker;
        services.voicePlayer = &voices;
        std::vector<std::string> lines = withKeys(
            menuLines("Gx", 0, 2, 1, {{"くさはら", "*grass", "", ""}, {"おんがく", "*music", "", ""}}), {"Speak=1"});
        lines.insert(std::find(lines.begin(), lines.end(), "[HM1.4]") + 1,
                     {"1_Voice=voices/grass.wav", "2_Voice=none.wav"});
        auto menu = loadMenu(lines);
        TextGridScreen m(services);
        auto press = [this, &service](std::vector<int> held, size_t heard) {
            return [this, &service, held, heard] {
                EXPECT_TRUE(service.waitForRecord(heard));
                joystick.hold(held);
            };
        };
        // The menu comes up on item 1: its voice. Button 2 to item 2, button 1 chooses it.
        runScreen(m, *menu, {[&] { EXPECT_TRUE(WaitFor(played)); }, press({2}, 1), press({}, 3), press({1}, 3)});
        joystick.hold({});
        speaker.waitUntilIdle();
        services.speaker = nullptr;
        services.voicePlayer = nullptr;
        EXPECT_EQ(menu->DL_Index, 2);
    }
    ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    EXPECT_EQ(service.record(), (Record{"CANCEL",  // item 1: its voice, and only the speech cut off
                                        "CANCEL", "SPEAK おんがく", "CANCEL", "SPEAK おんがく"}));
    const std::string said = log.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("none.wav"), std::string::npos) << said;
}

TEST_F(SpeakingMenuTest, ThePictureMenuSpeaksOnMouseButtons) {
    FakeSpeechService service(socket());
    useSpeechServiceAt(service.address());
    SpeechDispatcherSpeaker speaker;
    services.speaker = &speaker;
    auto menu = speakingMenu("Fz", 0, {{"あ", "*a", "", ""}, {"い", "", "", ""}, {"う", "*u", "", ""}});
    PictureScreen f(services);
    auto down = [this, &service](std::set<int> keys, size_t heard) {
        return [this, &service, keys, heard] {
            EXPECT_TRUE(service.waitForRecord(heard));
            platform.keysDown = keys;
        };
    };
    // Right moves on (over item 2, which has no command word, and the empty cells 4 to 6), left chooses.
    runScreen(f, *menu, {down({}, 2), down({2}, 2), down({}, 4), down({2}, 4), down({}, 6), down({1}, 6)});
    speaker.waitUntilIdle();
    EXPECT_EQ(menu->DL_Index, 1);
    EXPECT_EQ(service.record(),
              (Record{"CANCEL", "SPEAK あ", "CANCEL", "SPEAK う", "CANCEL", "SPEAK あ", "CANCEL", "SPEAK あ"}));
}

// Scanning by rows says the first text of each row the highlight reaches, then, in the chosen row, each item.
TEST_F(SpeakingMenuTest, RowScanningSaysTheRowsFirstTextThenTheItems) {
    ASSERT_TRUE(joystick.attached());
    FakeSpeechService service(socket());
    useSpeechServiceAt(service.address());
    SpeechDispatcherSpeaker speaker;
    services.speaker = &speaker;
    auto menu = loadMenu(
        withKeys(menuLines("Gx", 0, 2, 2,
                           {{"あ", "*a", "", ""}, {"い", "*i", "", ""}, {"う", "*u", "", ""}, {"え", "*e", "", ""}}),
                 {"Speak=1", "Scan=row"}));
    TextGridScreen m(services);
    auto press = [this, &service](std::vector<int> held, size_t heard) {
        return [this, &service, held, heard] {
            EXPECT_TRUE(service.waitForRecord(heard));
            joystick.hold(held);
        };
    };
    // Button 2 to row 2, button 1 enters it, button 2 to its second item, button 1 chooses.
    runScreen(m, *menu,
              {press({2}, 2), press({}, 4), press({1}, 4), press({}, 6), press({2}, 6), press({}, 8), press({1}, 8)});
    joystick.hold({});
    speaker.waitUntilIdle();
    EXPECT_EQ(menu->DL_Index, 4);
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK あ", "CANCEL", "SPEAK う", "CANCEL", "SPEAK う", "CANCEL",
                                        "SPEAK え", "CANCEL", "SPEAK え"}));
}

TEST_F(SpeakingMenuTest, ScanningAndChoosingAreUnchangedWhateverTheServiceDoes) {
    ASSERT_TRUE(joystick.attached());
    enum class Service { Silent, Live, None, Hanging, Garbage, Flood, Closes };
    for (Service kind : {Service::Silent, Service::Live, Service::None, Service::Hanging, Service::Garbage,
                         Service::Flood, Service::Closes}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::unique_ptr<FakeSpeechService> service;
        if (kind != Service::None) service = std::make_unique<FakeSpeechService>(socket());
        useSpeechServiceAt("unix_socket:" + socket());
        std::ostringstream log;
        {
            SpeechDispatcherSpeaker speaker(log);
            services.speaker = &speaker;
            if (kind == Service::Hanging) {
                speaker.say("connect");
                speaker.waitUntilIdle();
                service->stall(true);  // takes every request, answers none
            }
            if (kind == Service::Garbage) service->behave(FakeSpeechService::Behaviour::AnswersGarbage);
            if (kind == Service::Flood) service->behave(FakeSpeechService::Behaviour::Floods);
            if (kind == Service::Closes) service->behave(FakeSpeechService::Behaviour::ClosesOnRequest);
            auto menu = speakingMenu("Gx", 0, {{"a", "*a", "", ""}, {"b", "*b", "", ""}, {"c", "*c", "", ""}},
                                     kind != Service::Silent);
            TextGridScreen m(services);
            std::vector<int> seen;
            QObject::connect(&m, &MenuForm::highlightChanged, [&](int k) { seen.push_back(k); });
            sound.plays = 0;
            auto hold = [this](std::vector<int> b) { return [this, b] { joystick.hold(b); }; };
            const int passes = runScreen(m, *menu, {hold({2}), hold({}), hold({3}), hold({}), hold({1})});
            joystick.hold({});
            EXPECT_EQ(passes, 5);
            EXPECT_EQ(seen, (std::vector<int>{2, 3}));
            EXPECT_EQ(menu->DL_Index, 3);
            EXPECT_EQ(sound.plays, 3);
            services.speaker = nullptr;
        }  // the speaker goes, as when the launcher ends
        const std::string said = log.str();
        switch (kind) {
            case Service::Silent: EXPECT_EQ(service->connections(), 0); break;
            case Service::Live: EXPECT_EQ(service->record().back(), "SPEAK c"); break;
            case Service::None:
            case Service::Garbage:
            case Service::Flood:
            case Service::Closes: EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said; break;
            case Service::Hanging: service->stall(false); break;
        }
    }
}

}  // namespace
