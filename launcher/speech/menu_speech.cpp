#include "menu_speech.h"

#include "c_dvc.h"

MenuSpeech::MenuSpeech(Speaker& speaker, std::vector<std::string> texts)
    : speaker_(speaker), texts_(std::move(texts)) {}

std::unique_ptr<MenuSpeech> MenuSpeech::forMenu(const C_DVC& menu, Speaker* speaker) {
    if (menu.Kel_Speak == 0 || !speaker) return nullptr;
    // The texts are copied: the screen may outlive the menu object it was shown for.
    std::vector<std::string> texts;
    for (int32_t k = 1; k <= menu.DL_cnt; ++k) texts.push_back(menu.F_GetPar_Text(k));
    return std::make_unique<MenuSpeech>(*speaker, std::move(texts));
}

void MenuSpeech::highlighted(int32_t item) { sayItem(item); }

void MenuSpeech::chosen(int32_t item) { sayItem(item); }

void MenuSpeech::sayItem(int32_t item) {
    const bool listed = item >= 1 && item <= static_cast<int32_t>(texts_.size());
    const std::string& text = listed ? texts_[static_cast<size_t>(item - 1)] : std::string();
    if (text.empty()) {
        speaker_.silence();
    } else {
        speaker_.say(text);
    }
}
