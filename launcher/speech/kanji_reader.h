// Kanji turned into kana for the speech service: MeCab with its IPA dictionary finds the words of a text and
// their readings. MeCab is loaded when a program first needs it (dlopen), so the launcher runs, and speaks
// texts as they are written, on a system without it.
#pragma once
#include <memory>
#include <string>

#include "outcome.h"

// Where MeCab and its dictionary are (Debian's packages libmecab2 and mecab-ipadic-utf8).
struct MecabPlace {
    std::string library = "libmecab.so.2";
    std::string dictionary = "/var/lib/mecab/dic/ipadic-utf8";
};

class KanjiReader {
public:
    // MeCab from `place` into `reader`; not done (and `reader` left empty) when the library or the dictionary is
    // missing or cannot be read.
    static Outcome open(const MecabPlace& place, std::unique_ptr<KanjiReader>& reader);
    ~KanjiReader();
    KanjiReader(const KanjiReader&) = delete;
    KanjiReader& operator=(const KanjiReader&) = delete;

    // `text` (UTF-8) with each word that holds a kanji replaced by its reading in hiragana, and everything else
    // as written (kana, Latin letters, blanks, words the dictionary does not know). One thread at a time.
    std::string read(const std::string& text);

private:
    struct Library;
    explicit KanjiReader(std::unique_ptr<Library> library);
    std::unique_ptr<Library> library_;
};
