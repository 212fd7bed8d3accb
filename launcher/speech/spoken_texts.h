// The form in which a menu's texts go to the speech service: a text with kanji as its reading in kana (a speech
// voice reads kana well, kanji hardly), any other text as written. The readings of a menu's texts are made once,
// when the menu comes up (prepare), so a highlight only looks its text up. MeCab is loaded at the first text with
// kanji; without it every text goes as written and the reason is told once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kanji_reader.h"

class SpokenTexts {
public:
    // `tell` receives the one line that says why kanji are not read (from the thread that asks).
    SpokenTexts(MecabPlace place, std::function<void(const std::string&)> tell);
    ~SpokenTexts();

    // The readings of a newly shown menu's texts; they replace those of the menu before.
    void prepare(const std::vector<std::string>& texts);
    // `text` as it is to be spoken: its prepared reading, or one made now for a text not prepared.
    std::string spoken(const std::string& text);

private:
    std::string read(const std::string& text);

    MecabPlace place_;
    std::function<void(const std::string&)> tell_;
    std::unique_ptr<KanjiReader> reader_;
    bool tried_ = false;  // MeCab was looked for (found or not)
    std::unordered_map<std::string, std::string> readings_;
};
