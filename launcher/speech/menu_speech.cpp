#include "menu_speech.h"

#include "menu_definition.h"
#include "voice_file.h"

MenuSpeech::MenuSpeech(Speaker& speaker, std::vector<std::string> texts, VoicePlayer* voicePlayer,
                       std::vector<std::string> voices)
    : speaker_(speaker), texts_(std::move(texts)), voicePlayer_(voicePlayer), voices_(std::move(voices)) {}

std::unique_ptr<MenuSpeech> MenuSpeech::forMenu(const MenuDefinition& menu, Speaker* speaker,
                                                VoicePlayer* voicePlayer) {
    if (menu.Kel_Speak == 0 || !speaker) return nullptr;
    // The texts are copied: the screen may outlive the menu object it was shown for.
    std::vector<std::string> texts, voices;
    for (int32_t k = 1; k <= menu.itemCount(); ++k) {
        texts.push_back(menu.F_GetPar_Text(k));
        const auto& items = menu.items();
        const bool held = static_cast<size_t>(k) <= items.size();
        voices.push_back(held ? voiceFilePath(items[static_cast<size_t>(k - 1)].Voice, menu.P_File) : "");
    }
    // Once per showing of the menu, before its first item is said.
    speaker->prepare(texts);
    return std::make_unique<MenuSpeech>(*speaker, std::move(texts), voicePlayer, std::move(voices));
}

void MenuSpeech::highlighted(int32_t item) { sayItem(item); }

void MenuSpeech::chosen(int32_t item) { sayItem(item); }

void MenuSpeech::sayItem(int32_t item) {
    const bool listed = item >= 1 && item <= static_cast<int32_t>(texts_.size());
    const size_t index = static_cast<size_t>(item - 1);
    const std::string& text = listed ? texts_[index] : std::string();
    const std::string& voice = listed && index < voices_.size() ? voices_[index] : std::string();
    if (voicePlayer_ && !voice.empty()) {
        voicePlaying_ = static_cast<bool>(voicePlayer_->play(voice));
        if (voicePlaying_) {
            speaker_.silence();
            return;
        }
        // Not playable (told once by the player): the text is said as if there were no voice.
    } else if (voicePlaying_) {
        voicePlayer_->stop();
        voicePlaying_ = false;
    }
    if (text.empty()) {
        speaker_.silence();
    } else {
        speaker_.say(text);
    }
}
