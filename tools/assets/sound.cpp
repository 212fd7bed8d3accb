#include "sound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "source_text.h"

namespace assets {

namespace {

enum class Wave { square, triangle, sine, saw, noise };

struct Tone {
    Wave wave = Wave::square;
    double start = 0, duration = 0.1;
    double from = 440, to = 440;
    bool exponential = true;
    double volume = 0.5, attack = 0.002, decay = 0, release = 0.01, duty = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;
    double pan = 0, soft = 1;
};

Wave parseWave(const SourceLine& line, const std::string& word) {
    if (word == "square") return Wave::square;
    if (word == "triangle") return Wave::triangle;
    if (word == "sine") return Wave::sine;
    if (word == "saw") return Wave::saw;
    if (word == "noise") return Wave::noise;
    failAt(line, "unknown wave: " + word);
}

bool isNoteName(const std::string& word) {
    return !word.empty() && word[0] >= 'a' && word[0] <= 'g' && std::isdigit(static_cast<unsigned char>(word.back()));
}

double parseFrequency(const SourceLine& line, const std::string& word) {
    if (!isNoteName(word)) return parseNumber(line, word);
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int note = semitone[word[0] - 'a'];
    std::size_t k = 1;
    if (k < word.size() && (word[k] == '#' || word[k] == 'b') && k + 1 < word.size() &&
        (std::isdigit(static_cast<unsigned char>(word[k + 1])) || word[k + 1] == '-')) {
        note += word[k] == '#' ? 1 : -1;
        ++k;
    }
    const int octave = parseInt(line, word.substr(k));
    const int midi = 12 * (octave + 1) + note;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool isOptionName(const std::string& word) {
    static const char* names[] = {"from", "to", "curve", "vol", "attack", "decay", "release",
                                  "duty", "vib", "pan", "soft"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return word == n; });
}

void parseOptions(const SourceLine& line, std::size_t k, Tone& tone) {
    const auto& w = line.words;
    auto value = [&](std::size_t at) -> const std::string& {
        if (at >= w.size()) failAt(line, "option " + w[at - 1] + " needs a value");
        return w[at];
    };
    bool toGiven = false;
    for (; k < w.size(); k += 2) {
        const std::string& name = w[k];
        if (name == "from") tone.from = parseFrequency(line, value(k + 1));
        else if (name == "to") { tone.to = parseFrequency(line, value(k + 1)); toGiven = true; }
        else if (name == "curve") tone.exponential = value(k + 1) != "lin";
        else if (name == "vol") tone.volume = parseNumber(line, value(k + 1));
        else if (name == "attack") tone.attack = parseNumber(line, value(k + 1));
        else if (name == "decay") tone.decay = parseNumber(line, value(k + 1));
        else if (name == "release") tone.release = parseNumber(line, value(k + 1));
        else if (name == "duty") tone.duty = parseNumber(line, value(k + 1));
        else if (name == "pan") tone.pan = parseNumber(line, value(k + 1));
        else if (name == "soft") tone.soft = parseNumber(line, value(k + 1));
        else if (name == "vib") {
            tone.vibratoRate = parseNumber(line, value(k + 1));
            tone.vibratoDepth = parseNumber(line, value(k + 2));
            ++k;
        } else failAt(line, "unknown option: " + name);
    }
    if (!toGiven) tone.to = tone.from;
    if (tone.duration <= 0 || tone.from <= 0 || tone.to <= 0) failAt(line, "a tone needs a length and frequencies");
    if (tone.soft <= 0 || tone.soft > 1) failAt(line, "soft lies between 0 and 1");
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffff) / 32767.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

void mixTone(const Tone& tone, Noise& noise, std::vector<double>& left, std::vector<double>& right) {
    const std::size_t first = std::size_t(std::lround(tone.start * kSampleRate));
    const std::size_t count = std::size_t(std::lround(tone.duration * kSampleRate));
    if (left.size() < first + count) {
        left.resize(first + count);
        right.resize(first + count);
    }
    const double leftGain = std::min(1.0, 1.0 - tone.pan), rightGain = std::min(1.0, 1.0 + tone.pan);
    double phase = 0, held = noise.next(), filtered = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = double(n) / kSampleRate;
        const double progress = t / tone.duration;
        double frequency = tone.exponential ? tone.from * std::pow(tone.to / tone.from, progress)
                                            : tone.from + (tone.to - tone.from) * progress;
        if (tone.vibratoDepth != 0)
            frequency *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2 * std::numbers::pi * tone.vibratoRate * t));
        const double previousPhase = phase;
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);
        double sample = 0;
        switch (tone.wave) {
            case Wave::square: sample = phase < tone.duty ? 1.0 : -1.0; break;
            case Wave::triangle: sample = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case Wave::sine: sample = std::sin(2 * std::numbers::pi * phase); break;
            case Wave::saw: sample = 2 * phase - 1; break;
            case Wave::noise:
                if (phase < previousPhase) held = noise.next();  // a new random level every period
                sample = held;
                break;
        }
        filtered += tone.soft * (sample - filtered);
        double envelope = tone.attack > 0 && t < tone.attack ? t / tone.attack : 1.0;
        if (tone.decay > 0 && t >= tone.attack) envelope *= std::exp(-(t - tone.attack) / tone.decay);
        const double remaining = tone.duration - t;
        if (tone.release > 0 && remaining < tone.release) envelope *= remaining / tone.release;
        const double value = filtered * envelope * tone.volume;
        left[first + n] += value * leftGain;
        right[first + n] += value * rightGain;
    }
}

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string toWav(const std::vector<double>& left, const std::vector<double>& right) {
    const std::uint32_t frames = std::uint32_t(left.size());
    const std::uint32_t dataBytes = frames * 4;
    std::string out = "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);                     // PCM
    putLe(out, 2, 2);                     // stereo
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * 4, 4);       // bytes per second
    putLe(out, 4, 2);                     // block size
    putLe(out, 16, 2);                    // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (std::uint32_t n = 0; n < frames; ++n) {
        for (double v : {left[n], right[n]}) {
            const double clipped = std::clamp(v, -1.0, 1.0);
            putLe(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(clipped * 32767)))), 2);
        }
    }
    return out;
}

}  // namespace

std::string renderSound(const std::filesystem::path& sfxFile) {
    std::vector<Tone> tones;
    double length = -1, gain = 1, echoDelay = 0, echoFeedback = 0;
    std::uint32_t seed = 1;
    for (const SourceLine& line : readSourceLines(sfxFile)) {
        if (isCommentOrBlank(line)) continue;
        const auto& w = line.words;
        if (w[0] == "length" && w.size() == 2) length = parseNumber(line, w[1]);
        else if (w[0] == "gain" && w.size() == 2) gain = parseNumber(line, w[1]);
        else if (w[0] == "seed" && w.size() == 2) seed = std::uint32_t(parseInt(line, w[1]));
        else if (w[0] == "echo" && w.size() == 3) {
            echoDelay = parseNumber(line, w[1]);
            echoFeedback = parseNumber(line, w[2]);
        } else if (w[0] == "tone" && w.size() >= 4) {
            Tone tone;
            tone.wave = parseWave(line, w[1]);
            tone.start = parseNumber(line, w[2]);
            tone.duration = parseNumber(line, w[3]);
            parseOptions(line, 4, tone);
            tones.push_back(tone);
        } else if (w[0] == "arp" && w.size() >= 6) {
            Tone pattern;
            pattern.wave = parseWave(line, w[1]);
            const double start = parseNumber(line, w[2]), step = parseNumber(line, w[3]);
            pattern.duration = parseNumber(line, w[4]);
            std::size_t k = 5;
            std::vector<double> notes;
            for (; k < w.size() && !isOptionName(w[k]); ++k) notes.push_back(parseFrequency(line, w[k]));
            if (notes.empty()) failAt(line, "arp needs notes");
            parseOptions(line, k, pattern);
            for (std::size_t n = 0; n < notes.size(); ++n) {
                Tone tone = pattern;
                tone.start = start + step * double(n);
                tone.from = tone.to = notes[n];
                tones.push_back(tone);
            }
        } else {
            failAt(line, "unknown statement or wrong number of values: " + w[0]);
        }
    }
    if (tones.empty()) throw SourceError(sfxFile.string() + ": no tones");

    Noise noise(seed);
    std::vector<double> left, right;
    for (const Tone& tone : tones) mixTone(tone, noise, left, right);

    const std::size_t delay = std::size_t(std::lround(echoDelay * kSampleRate));
    std::size_t total = left.size();
    if (length > 0) total = std::size_t(std::lround(length * kSampleRate));
    else if (delay > 0 && echoFeedback > 0) total += delay * 6;
    left.resize(total);
    right.resize(total);
    if (delay > 0) {
        for (std::size_t n = delay; n < total; ++n) {
            left[n] += echoFeedback * right[n - delay];
            right[n] += echoFeedback * left[n - delay];
        }
    }
    const std::size_t fade = std::min<std::size_t>(total, kSampleRate / 200);  // 5 ms: no click at the end
    for (std::size_t n = 0; n < total; ++n) {
        double g = gain;
        if (n + fade >= total) g *= double(total - n) / double(fade);
        left[n] *= g;
        right[n] *= g;
    }
    // A mix louder than the peak limit is scaled down as a whole rather than clipped.
    double peak = 0;
    for (std::size_t n = 0; n < total; ++n) peak = std::max({peak, std::abs(left[n]), std::abs(right[n])});
    constexpr double kPeakLimit = 0.9;
    if (peak > kPeakLimit) {
        for (std::size_t n = 0; n < total; ++n) {
            left[n] *= kPeakLimit / peak;
            right[n] *= kPeakLimit / peak;
        }
    }
    return toWav(left, right);
}

}  // namespace assets
