#include "kanji_reader.h"

#include <dlfcn.h>
#include <mecab.h>

#include <string_view>
#include <vector>

#include "japanese_text.h"

namespace {

// The dictionary's features, comma separated: part of speech (4 fields), conjugation (2), base form, reading in
// katakana, pronunciation.
constexpr int kReadingField = 7;

std::string_view field(std::string_view features, int index) {
    for (int i = 0; i < index; ++i) {
        const size_t comma = features.find(',');
        if (comma == std::string_view::npos) return {};
        features.remove_prefix(comma + 1);
    }
    return features.substr(0, features.find(','));
}

}  // namespace

// The library's handle and the few calls used, looked up by name; the tagger made with the dictionary.
struct KanjiReader::Library {
    void* handle = nullptr;
    decltype(&mecab_new) newTagger = nullptr;
    decltype(&mecab_destroy) destroy = nullptr;
    decltype(&mecab_strerror) strerror = nullptr;
    decltype(&mecab_sparse_tonode2) parse = nullptr;
    mecab_t* tagger = nullptr;

    ~Library() {
        if (tagger) destroy(tagger);
        if (handle) dlclose(handle);
    }
};

KanjiReader::KanjiReader(std::unique_ptr<Library> library) : library_(std::move(library)) {}

KanjiReader::~KanjiReader() = default;

Outcome KanjiReader::open(const MecabPlace& place, std::unique_ptr<KanjiReader>& reader) {
    reader.reset();
    auto library = std::make_unique<Library>();
    library->handle = dlopen(place.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
        const char* why = dlerror();
        return Outcome::failed("MeCab (" + place.library + ") cannot be loaded: " + (why ? why : "unknown error"));
    }
    auto symbol = [&library](const char* name) { return dlsym(library->handle, name); };
    library->newTagger = reinterpret_cast<decltype(&mecab_new)>(symbol("mecab_new"));
    library->destroy = reinterpret_cast<decltype(&mecab_destroy)>(symbol("mecab_destroy"));
    library->strerror = reinterpret_cast<decltype(&mecab_strerror)>(symbol("mecab_strerror"));
    library->parse = reinterpret_cast<decltype(&mecab_sparse_tonode2)>(symbol("mecab_sparse_tonode2"));
    if (!library->newTagger || !library->destroy || !library->strerror || !library->parse) {
        return Outcome::failed(place.library + " is not the MeCab library this program knows");
    }
    // The dictionary is named, never taken from the system's choice (another dictionary has other fields), and
    // no settings file is read.
    std::vector<std::string> args = {"kel6", "--rcfile=/dev/null", "--dicdir=" + place.dictionary};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    library->tagger = library->newTagger(static_cast<int>(argv.size()), argv.data());
    if (!library->tagger) {
        const char* why = library->strerror(nullptr);
        return Outcome::failed("MeCab's dictionary " + place.dictionary + " cannot be read" +
                               (why && *why ? std::string(": ") + why : std::string()));
    }
    reader.reset(new KanjiReader(std::move(library)));
    return Outcome::done();
}

std::string KanjiReader::read(const std::string& text) {
    if (!japanese_text::hasKanji(text)) return text;
    const mecab_node_t* node = library_->parse(library_->tagger, text.data(), text.size());
    if (!node) return text;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::string spoken;
    const char* done = begin;  // the text up to here has been taken
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        // A word lies in the text itself, after the blanks MeCab skipped; anything else is not understood.
        if (node->surface < done || node->surface + node->length > end) return text;
        spoken.append(done, node->surface);
        const std::string_view word(node->surface, node->length);
        const std::string_view reading = field(node->feature ? node->feature : "", kReadingField);
        if (japanese_text::hasKanji(word) && !reading.empty() && reading != "*") {
            spoken += japanese_text::toHiragana(reading);
        } else {
            spoken += word;
        }
        done = node->surface + node->length;
    }
    spoken.append(done, end);
    return spoken;
}
