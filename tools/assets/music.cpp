#include "music.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <map>
#include <vector>

#include "source_text.h"

namespace assets {

namespace {

constexpr int kTicksPerQuarter = 480;

struct Note {
    long start, length;  // ticks; the sounding length after the gate
    int key, velocity;
    long written;        // the written length before the gate (ties extend it)
    int gate;
};

struct MidiEvent {
    long tick;
    int order;           // note-offs before other events at one tick
    std::string bytes;
};

struct Track {
    std::string name;
    int channel = 0, program = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::string body;
    SourceLine header;
    std::vector<Note> notes;
    std::vector<MidiEvent> events;   // program changes in the body
    long end = 0;
};

class TrackParser {
public:
    TrackParser(Track& track, std::map<long, double>& tempos) : track_(track), tempos_(tempos) {}

    void parse() {
        text_ = expandRepeats(track_.body);
        pos_ = 0;
        while (skipBlanks(), pos_ < text_.size()) step();
        track_.end = tick_;
    }

private:
    Track& track_;
    std::map<long, double>& tempos_;
    std::string text_;
    std::size_t pos_ = 0;
    long tick_ = 0;
    int octave_ = 4, velocity_ = 96, gate_ = 7, transpose_ = 0;
    long defaultLength_ = kTicksPerQuarter;
    bool tie_ = false;
    std::vector<std::size_t> lastNotes_;

    [[noreturn]] void fail(const std::string& message) const {
        failAt(track_.header, "track " + track_.name + ": " + message + " near \"" +
                                  text_.substr(pos_ > 8 ? pos_ - 8 : 0, 24) + "\"");
    }

    std::string expandRepeats(const std::string& body) const {
        std::string out;
        std::size_t i = 0;
        while (i < body.size()) {
            if (body[i] == ']') failAt(track_.header, "track " + track_.name + ": ] without [");
            if (body[i] != '[') { out.push_back(body[i++]); continue; }
            int depth = 1;
            std::size_t j = i + 1;
            for (; j < body.size() && depth > 0; ++j) {
                if (body[j] == '[') ++depth;
                if (body[j] == ']') --depth;
            }
            if (depth != 0) failAt(track_.header, "track " + track_.name + ": [ without ]");
            const std::string inner = expandRepeats(body.substr(i + 1, j - i - 2));
            std::size_t k = j;
            int count = 0;
            while (k < body.size() && std::isdigit(static_cast<unsigned char>(body[k]))) count = count * 10 + (body[k++] - '0');
            if (k == j) count = 2;
            for (int n = 0; n < count; ++n) out += inner;
            i = k;
        }
        return out;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '|')) ++pos_;
    }

    bool peekDigit() const {
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }

    int number() {
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
        if (!peekDigit()) fail("a number is missing");
        int value = 0;
        while (peekDigit()) value = value * 10 + (text_[pos_++] - '0');
        return negative ? -value : value;
    }

    // A length: "4", "8.", "%120" (ticks) or nothing (the default length).
    long length() {
        long ticks = defaultLength_;
        if (pos_ < text_.size() && text_[pos_] == '%') {
            ++pos_;
            ticks = number();
        } else if (peekDigit()) {
            const int division = number();
            if (division <= 0 || (kTicksPerQuarter * 4) % division != 0) fail("length not a whole number of ticks");
            ticks = kTicksPerQuarter * 4 / division;
        }
        long dot = ticks / 2;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            ticks += dot;
            dot /= 2;
        }
        return ticks;
    }

    int pitch(char letter) {
        static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};
        int key = 12 * (octave_ + 1) + semitone[letter - 'a'] + transpose_;
        while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '#' || text_[pos_] == '-'))
            key += text_[pos_++] == '-' ? -1 : 1;
        if (key < 0 || key > 127) fail("note out of range");
        return key;
    }

    void sound(const std::vector<int>& keys, long ticks) {
        if (tie_) {
            tie_ = false;
            for (std::size_t index : lastNotes_) {
                Note& note = track_.notes[index];
                note.written += ticks;
                note.length = note.gate >= 8 ? note.written : note.written - ticks + ticks * note.gate / 8;
            }
            tick_ += ticks;
            return;
        }
        lastNotes_.clear();
        for (int key : keys) {
            lastNotes_.push_back(track_.notes.size());
            track_.notes.push_back({tick_, std::max(1L, ticks * gate_ / 8), key, velocity_, ticks, gate_});
        }
        tick_ += ticks;
    }

    void step() {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
        if (c >= 'a' && c <= 'g') {
            const int key = pitch(c);
            sound({key}, length());
        } else if (c == 'r') {
            tie_ = false;
            tick_ += length();
        } else if (c == 'n') {
            const int key = number();
            if (key < 0 || key > 127) fail("note number out of range");
            long ticks = defaultLength_;
            if (pos_ < text_.size() && text_[pos_] == ',') { ++pos_; ticks = length(); }
            sound({key}, ticks);
        } else if (c == '(') {
            std::vector<int> keys;
            const int savedOctave = octave_;
            for (skipBlanks(); pos_ < text_.size() && text_[pos_] != ')'; skipBlanks()) {
                const char inner = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
                if (inner >= 'a' && inner <= 'g') keys.push_back(pitch(inner));
                else if (inner == '<') --octave_;
                else if (inner == '>') ++octave_;
                else fail("only notes and < > inside a chord");
            }
            if (pos_ >= text_.size()) fail("chord without )");
            ++pos_;
            octave_ = savedOctave;
            if (keys.empty()) fail("empty chord");
            sound(keys, length());
        } else if (c == 'o') {
            octave_ = number();
        } else if (c == '<') {
            --octave_;
        } else if (c == '>') {
            ++octave_;
        } else if (c == 'l') {
            defaultLength_ = length();
        } else if (c == 'v') {
            velocity_ = std::clamp(number(), 1, 127);
        } else if (c == 'q') {
            gate_ = std::clamp(number(), 1, 8);
        } else if (c == 'k') {
            transpose_ = number();
        } else if (c == 't') {
            tempos_[tick_] = number();
        } else if (c == '&') {
            tie_ = true;
        } else if (c == '@') {
            const int program = std::clamp(number(), 0, 127);
            track_.events.push_back({tick_, 1, {char(0xC0 | track_.channel), char(program)}});
        } else {
            --pos_;
            fail(std::string("unknown letter ") + c);
        }
    }
};

void putBe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void putVarLen(std::string& out, std::uint32_t value) {
    std::string bytes(1, char(value & 0x7f));
    while (value >>= 7) bytes.insert(bytes.begin(), char(0x80 | (value & 0x7f)));
    out += bytes;
}

std::string meta(int type, const std::string& data) {
    std::string out{char(0xFF), char(type)};
    putVarLen(out, std::uint32_t(data.size()));
    return out + data;
}

std::string trackChunk(std::vector<MidiEvent> events, long endTick) {
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string data;
    long last = 0;
    for (const MidiEvent& e : events) {
        putVarLen(data, std::uint32_t(e.tick - last));
        data += e.bytes;
        last = e.tick;
    }
    putVarLen(data, std::uint32_t(std::max(0L, endTick - last)));
    data += meta(0x2F, "");
    std::string out = "MTrk";
    putBe(out, std::uint32_t(data.size()), 4);
    return out + data;
}

}  // namespace

std::string renderMusic(const std::filesystem::path& mmlFile) {
    std::string title;
    double tempo = 120;
    std::vector<Track> tracks;
    for (const SourceLine& line : readSourceLines(mmlFile)) {
        if (isCommentOrBlank(line)) continue;
        const auto& w = line.words;
        if (w[0] == "title") {
            title = line.text.substr(line.text.find("title") + 5);
            title.erase(0, title.find_first_not_of(' '));
        } else if (w[0] == "tempo" && w.size() == 2) {
            tempo = parseNumber(line, w[1]);
        } else if (w[0] == "track" && w.size() >= 2) {
            Track track;
            track.name = w[1];
            track.header = line;
            for (std::size_t k = 2; k + 1 < w.size(); k += 2) {
                const int value = parseInt(line, w[k + 1]);
                if (w[k] == "channel") track.channel = std::clamp(value, 1, 16) - 1;
                else if (w[k] == "program") track.program = std::clamp(value, 0, 127);
                else if (w[k] == "volume") track.volume = std::clamp(value, 0, 127);
                else if (w[k] == "pan") track.pan = std::clamp(value, 0, 127);
                else if (w[k] == "reverb") track.reverb = std::clamp(value, 0, 127);
                else if (w[k] == "chorus") track.chorus = std::clamp(value, 0, 127);
                else failAt(line, "unknown track setting: " + w[k]);
            }
            if ((w.size() - 2) % 2 != 0) failAt(line, "track settings come in pairs");
            tracks.push_back(track);
        } else if (!tracks.empty()) {
            tracks.back().body += line.text + "\n";
        } else {
            failAt(line, "notes before the first track line");
        }
    }
    if (tracks.empty()) throw SourceError(mmlFile.string() + ": no tracks");

    std::map<long, double> tempos{{0, tempo}};
    long end = 0;
    for (Track& track : tracks) {
        TrackParser(track, tempos).parse();
        end = std::max(end, track.end);
    }
    // Tracks of different lengths are allowed (a jingle's last chord may ring on), but usually mean a miscounted
    // bar, which would break the loop of a stage piece: say so while building.
    for (const Track& track : tracks) {
        if (track.end != end)
            std::fprintf(stderr, "%s: note: track %s ends at beat %.2f, the piece at beat %.2f\n",
                         mmlFile.string().c_str(), track.name.c_str(), double(track.end) / kTicksPerQuarter,
                         double(end) / kTicksPerQuarter);
    }

    std::string out = "MThd";
    putBe(out, 6, 4);
    putBe(out, 1, 2);
    putBe(out, std::uint32_t(tracks.size() + 1), 2);
    putBe(out, kTicksPerQuarter, 2);

    std::vector<MidiEvent> conductor;
    conductor.push_back({0, 0, meta(0x03, title)});
    conductor.push_back({0, 0, meta(0x58, std::string{4, 2, 24, 8})});
    for (const auto& [tick, bpm] : tempos) {
        std::string micro;
        putBe(micro, std::uint32_t(60000000.0 / bpm), 3);
        conductor.push_back({tick, 1, meta(0x51, micro)});
    }
    out += trackChunk(conductor, end);

    for (const Track& track : tracks) {
        const char ch = char(track.channel);
        std::vector<MidiEvent> events = track.events;
        events.push_back({0, 0, meta(0x03, track.name)});
        events.push_back({0, 0, {char(0xC0 | ch), char(track.program)}});
        events.push_back({0, 0, {char(0xB0 | ch), 7, char(track.volume)}});
        events.push_back({0, 0, {char(0xB0 | ch), 10, char(track.pan)}});
        events.push_back({0, 0, {char(0xB0 | ch), 91, char(track.reverb)}});
        events.push_back({0, 0, {char(0xB0 | ch), 93, char(track.chorus)}});
        for (const Note& note : track.notes) {
            const long off = std::min(note.start + note.length, end);
            events.push_back({note.start, 2, {char(0x90 | ch), char(note.key), char(note.velocity)}});
            events.push_back({off, 1, {char(0x80 | ch), char(note.key), 0}});
        }
        out += trackChunk(events, end);
    }
    return out;
}

}  // namespace assets
