// What a scanning menu says, and when: the text of each item the highlight reaches (when the menu comes
// up and at every move) and the text of the chosen item. An item without a text says nothing, but the
// previous item's words are still cut off, so what is heard always belongs to the highlighted item.
// An item with a recorded voice ("N_Voice") plays it instead of saying its text; a voice that cannot be played
// falls back to the text. Speech and voices never overlap: each cuts off the other.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "speaker.h"
#include "voice_player.h"

class MenuDefinition;

class MenuSpeech {
public:
    // texts[k - 1] is item k's text and voices[k - 1] its voice file (empty: none); items beyond the lists have
    // none. `voicePlayer` may be null (voices are then not played: the texts are said).
    MenuSpeech(Speaker& speaker, std::vector<std::string> texts, VoicePlayer* voicePlayer = nullptr,
               std::vector<std::string> voices = {});

    // The speech for one showing of `menu`: none when its "Speak" is 0 or there is no speaker.
    static std::unique_ptr<MenuSpeech> forMenu(const MenuDefinition& menu, Speaker* speaker,
                                               VoicePlayer* voicePlayer = nullptr);

    // The highlight has reached `item`: the menu came up, the timer or a button moved it on.
    void highlighted(int32_t item);
    // `item` has been chosen.
    void chosen(int32_t item);

private:
    void sayItem(int32_t item);

    Speaker& speaker_;
    std::vector<std::string> texts_;
    VoicePlayer* voicePlayer_;
    std::vector<std::string> voices_;
    bool voicePlaying_ = false;  // a voice was started and not cut off since
};
