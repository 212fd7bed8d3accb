// What a scanning menu says, and when: the text of each item the highlight reaches (when the menu comes
// up and at every move) and the text of the chosen item. An item without a text says nothing, but the
// previous item's words are still cut off, so what is heard always belongs to the highlighted item.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "speaker.h"

class C_DVC;

class MenuSpeech {
public:
    // texts[k - 1] is item k's text; items beyond the list have none.
    MenuSpeech(Speaker& speaker, std::vector<std::string> texts);

    // The speech for one showing of `menu`: none when its "Speak" is 0 or there is no speaker.
    static std::unique_ptr<MenuSpeech> forMenu(const C_DVC& menu, Speaker* speaker);

    // The highlight has reached `item`: the menu came up, the timer or a button moved it on.
    void highlighted(int32_t item);
    // `item` has been chosen.
    void chosen(int32_t item);

private:
    void sayItem(int32_t item);

    Speaker& speaker_;
    std::vector<std::string> texts_;
};
