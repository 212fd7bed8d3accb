#include "spoken_texts.h"

#include "japanese_text.h"

SpokenTexts::SpokenTexts(MecabPlace place, std::function<void(const std::string&)> tell)
    : place_(std::move(place)), tell_(std::move(tell)) {}

SpokenTexts::~SpokenTexts() = default;

void SpokenTexts::prepare(const std::vector<std::string>& texts) {
    readings_.clear();
    for (const std::string& text : texts) {
        if (japanese_text::hasKanji(text) && readings_.count(text) == 0) readings_.emplace(text, read(text));
    }
}

std::string SpokenTexts::spoken(const std::string& text) {
    if (!japanese_text::hasKanji(text)) return text;
    const auto found = readings_.find(text);
    if (found != readings_.end()) return found->second;
    return readings_.emplace(text, read(text)).first->second;
}

std::string SpokenTexts::read(const std::string& text) {
    if (!tried_) {
        tried_ = true;
        const Outcome opened = KanjiReader::open(place_, reader_);
        if (!opened && tell_) {
            tell_(
                "kanji are spoken as they are written, not read (install the packages mecab-ipadic-utf8 and "
                "libmecab2): " +
                opened.reason());
        }
    }
    return reader_ ? reader_->read(text) : text;
}
