// What a scanning menu says and when, without a speech service: a speaker that writes down its calls.
#include "menu_speech.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kel6_test_files.h"
#include "menu_definition.h"

namespace {

class WrittenDownSpeaker : public Speaker {
public:
    std::vector<std::string> calls;  // "say <text>" or "silence"
    std::vector<std::vector<std::string>> prepared;
    void say(const std::string& text) override { calls.push_back("say " + text); }
    void silence() override { calls.push_back("silence"); }
    void prepare(const std::vector<std::string>& texts) override { prepared.push_back(texts); }
};

// Writes its calls into the speaker's list, so the order of speech and voices shows; files named "bad.wav" do
// not play.
class WrittenDownVoices : public VoicePlayer {
public:
    explicit WrittenDownVoices(std::vector<std::string>& calls) : calls_(calls) {}
    Outcome play(const std::string& path) override {
        const std::string name = path.substr(path.rfind('/') + 1);
        calls_.push_back("play " + name);
        return name == "bad.wav" ? Outcome::failed("bad") : Outcome::done();
    }
    void stop() override { calls_.push_back("stop"); }

private:
    std::vector<std::string>& calls_;
};

MenuDefinition menuWith(const TempFolder& dir, const std::vector<std::string>& speakLines,
                        const std::vector<std::string>& voiceLines = {}) {
    std::vector<std::string> lines = {"[Kel6]", "Kel_Gc_Max=4"};
    lines.insert(lines.end(), speakLines.begin(), speakLines.end());
    lines.insert(lines.end(), {"[HM1.4]", "1_Text=ゲーム", "1_DVC=*game", "2_DVC=*blank", "3_Text=終了", "3_DVC=stop",
                               "4_Text=おわり"});
    lines.insert(lines.end(), voiceLines.begin(), voiceLines.end());
    lines.insert(lines.end(), {"[DVC]", "\\1=code_end"});
    writeSjisLines(dir.file("menu.ini"), lines);
    MenuDefinition menu;
    menu.P_File = dir.file("menu.ini");
    menu.INI_Load();
    return menu;
}

TEST(MenuSpeech, OnlyAMenuThatAsksForSpeechAndHasASpeakerSpeaks) {
    TempFolder dir;
    WrittenDownSpeaker speaker;
    struct Case {
        std::vector<std::string> speakLines;
        bool withSpeaker, speaks;
    };
    const std::vector<Case> cases = {
        {{}, true, false},  // absent: silent, as menus always were
        {{"Speak=0"}, true, false},  {{"Speak=1"}, true, true},
        {{"Speak=1"}, false, false},  // no speech service in this program
        {{"Speak=-1"}, true, true},   // any number but 0
        {{"Speak=on"}, true, false},  // not a number: 0
    };
    for (const Case& c : cases) {
        const MenuDefinition menu = menuWith(dir, c.speakLines);
        EXPECT_EQ(MenuSpeech::forMenu(menu, c.withSpeaker ? &speaker : nullptr) != nullptr, c.speaks)
            << (c.speakLines.empty() ? "(no Speak)" : c.speakLines[0]) << (c.withSpeaker ? "" : " without speaker");
    }
}

TEST(MenuSpeech, EachHighlightAndTheChoiceSayTheItemsTextAndATextlessItemOnlyCutsOff) {
    TempFolder dir;
    WrittenDownSpeaker speaker;
    const MenuDefinition menu = menuWith(dir, {"Speak=1"});
    auto speech = MenuSpeech::forMenu(menu, &speaker);
    ASSERT_TRUE(speech);
    struct Step {
        std::function<void()> event;
        std::string expected;
    };
    const std::vector<Step> steps = {
        {[&] { speech->highlighted(1); }, "say ゲーム"},  // the menu comes up on item 1
        {[&] { speech->highlighted(2); }, "silence"},     // no text: item 1's words are cut off all the same
        {[&] { speech->highlighted(3); }, "say 終了"},
        {[&] { speech->highlighted(3); }, "say 終了"},  // moving on to the same item says it again
        {[&] { speech->chosen(3); }, "say 終了"},
        {[&] { speech->highlighted(4); }, "say おわり"},  // an item without a command word still has its text
        {[&] { speech->highlighted(5); }, "silence"},     // beyond the items (an empty cell of the picture menu)
        {[&] { speech->highlighted(0); }, "silence"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        speaker.calls.clear();
        steps[i].event();
        EXPECT_EQ(speaker.calls, std::vector<std::string>{steps[i].expected}) << "step " << i + 1;
    }
}

// A voice plays in place of its item's text and the speech is cut off; the next item's text cuts the voice off; a
// voice that cannot be played gives way to the text.
TEST(MenuSpeech, VoicesPlayInsteadOfTheTextAndNeverOverlapTheSpeech) {
    TempFolder dir;
    WrittenDownSpeaker speaker;
    WrittenDownVoices voices(speaker.calls);
    const MenuDefinition menu =
        menuWith(dir, {"Speak=1"}, {"1_Voice=game.wav", "3_Voice=bad.wav", "4_Voice=sub/end.wav"});
    auto speech = MenuSpeech::forMenu(menu, &speaker, &voices);
    ASSERT_TRUE(speech);
    struct Step {
        std::function<void()> event;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {[&] { speech->highlighted(1); }, {"play game.wav", "silence"}},
        {[&] { speech->highlighted(2); }, {"stop", "silence"}},  // no text, no voice: both cut off
        {[&] { speech->highlighted(1); }, {"play game.wav", "silence"}},
        {[&] { speech->chosen(1); }, {"play game.wav", "silence"}},
        {[&] { speech->highlighted(3); }, {"play bad.wav", "say 終了"}},  // not playable: the text
        {[&] { speech->highlighted(4); }, {"play end.wav", "silence"}},
        {[&] { speech->highlighted(5); }, {"stop", "silence"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        speaker.calls.clear();
        steps[i].event();
        EXPECT_EQ(speaker.calls, steps[i].expected) << "step " << i + 1;
    }
}

TEST(MenuSpeech, VoiceFilesAreFoundBesideTheMenuAndTheTextsArePreparedOnce) {
    TempFolder dir;
    WrittenDownSpeaker speaker;
    struct PathVoices : VoicePlayer {
        std::string played;
        Outcome play(const std::string& path) override {
            played = path;
            return Outcome::done();
        }
        void stop() override {}
    } voices;
    const MenuDefinition menu = menuWith(dir, {"Speak=1"}, {"1_Voice=voices/game.wav", "4_Voice=/sounds/end.wav"});
    auto speech = MenuSpeech::forMenu(menu, &speaker, &voices);
    speech->highlighted(1);
    EXPECT_EQ(voices.played, dir.file("voices/game.wav"));
    speech->highlighted(4);
    EXPECT_EQ(voices.played, "/sounds/end.wav");
    speech->highlighted(2);
    EXPECT_EQ(speaker.prepared, (std::vector<std::vector<std::string>>{{"ゲーム", "", "終了", "おわり"}}));
}

TEST(MenuSpeech, TheTextsAreTakenWhenTheMenuComesUp) {
    TempFolder dir;
    WrittenDownSpeaker speaker;
    auto speech = [&] {
        const MenuDefinition menu = menuWith(dir, {"Speak=1"});
        return MenuSpeech::forMenu(menu, &speaker);
    }();  // the menu object is gone; the screen that spoke it may still be asked
    speech->chosen(1);
    EXPECT_EQ(speaker.calls, std::vector<std::string>{"say ゲーム"});
}

}  // namespace
