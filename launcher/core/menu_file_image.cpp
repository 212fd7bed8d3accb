#include "menu_file_image.h"

#include "atomic_file.h"
#include "settings_file.h"
#include "sjis.h"

namespace {

// Lines are split at LF only: a last line ended by nothing or by a lone CR needs a proper end before
// anything can follow it, or the new text would join that line.
template <class Line>
bool endsWithLineFeed(const Line& line) {
    return !line.end.empty() && line.end.back() == '\n';
}

constexpr size_t kValueBytes = 254;  // what a read returns at most: a 255-byte buffer less its NUL
constexpr int kPaddedLength = 255;   // every written value is padded with blanks to this many characters

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Names match without regard to the case of single-byte letters (never a trail byte's).
std::string foldCase(std::string_view cp932) {
    std::string out(cp932);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (isLeadByte(b)) {
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 32);
    }
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The first n bytes at most, never ending inside a double-byte character.
std::string_view cutBytes(std::string_view s, size_t n) {
    if (s.size() <= n) return s;
    size_t i = 0;
    while (i < n) {
        size_t step = isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    return s.substr(0, i);
}

bool sectionName(std::string_view text, std::string& folded) {
    std::string_view t = trimBlanks(text);
    if (t.empty() || t.front() != '[') return false;
    size_t close = t.find(']');
    std::string_view name = t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    folded = foldCase(trimBlanks(name));
    return true;
}

bool keyOf(std::string_view text, std::string& folded, size_t& valueStart) {
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    folded = foldCase(trimBlanks(text.substr(0, eq)));
    valueStart = eq + 1;
    return true;
}

std::string padded(const std::string& word) {
    std::string cut = vb::Left(word, kPaddedLength);
    int missing = kPaddedLength - vb::Len(cut);
    return cut + std::string(static_cast<size_t>(missing > 0 ? missing : 0), ' ');
}

}  // namespace

// Where a key sits: its section's header, the key's line, the last non-blank line of the section.
struct MenuFileImage::Place {
    size_t section = std::string::npos;
    size_t key = std::string::npos;
    size_t lastOfSection = std::string::npos;
    size_t valueStart = 0;
};

MenuFileImage::MenuFileImage(std::string path) : path_(std::move(path)) {
    existed_ = atomic_file::readAll(path_, original_);
    if (!existed_) original_.clear();
    size_t pos = 0;
    while (pos < original_.size()) {
        size_t nl = original_.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = original_.substr(pos);
            pos = original_.size();
        } else {
            line.text = original_.substr(pos, nl - pos);
            line.end = "\n";
            pos = nl + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.end = "\r" + line.end;
        }
        classify(line);
        lines_.push_back(std::move(line));
    }
}

void MenuFileImage::classify(Line& line) {
    line.blank = trimBlanks(line.text).empty();
    if (sectionName(line.text, line.folded)) {
        line.kind = Line::Kind::Section;
    } else if (keyOf(line.text, line.folded, line.valueStart)) {
        line.kind = Line::Kind::Key;
    } else {
        line.kind = Line::Kind::Other;
        line.folded.clear();
    }
}

MenuFileImage::Place MenuFileImage::locate(const std::string& foldedSection, const std::string& foldedKey) const {
    Place p;
    bool inside = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            if (inside) break;  // the first matching section is the one that counts
            inside = line.folded == foldedSection;
            if (inside) p.section = p.lastOfSection = i;
            continue;
        }
        if (!inside) continue;
        if (!line.blank) p.lastOfSection = i;
        if (p.key == std::string::npos && line.kind == Line::Kind::Key && line.folded == foldedKey) {
            p.key = i;
            p.valueStart = line.valueStart;
        }
    }
    return p;
}

std::string MenuFileImage::read(const std::string& key, const std::string& fallback) const {
    Place p = locate(foldCase(sjis::encode(Pr_IniLabel)), foldCase(sjis::encode(key)));
    std::string value = p.key != std::string::npos
                            ? std::string(trimBlanks(std::string_view(lines_[p.key].text).substr(p.valueStart)))
                            : sjis::encode(fallback);
    return sjis::decode(cutBytes(value, kValueBytes));
}

void MenuFileImage::write(const std::string& key, const std::string& value) {
    const std::string sectionBytes = sjis::encode(Pr_IniLabel);
    const std::string keyBytes = sjis::encode(key);
    const std::string keyLine = keyBytes + "=" + sjis::encode(value);
    Place p = locate(foldCase(sectionBytes), foldCase(keyBytes));
    auto made = [](std::string text) {
        Line line;
        line.text = std::move(text);
        line.end = "\r\n";
        classify(line);
        return line;
    };
    if (p.key != std::string::npos) {
        lines_[p.key].text = keyLine;
        classify(lines_[p.key]);
    } else if (p.section != std::string::npos) {
        if (!endsWithLineFeed(lines_[p.lastOfSection])) lines_[p.lastOfSection].end = "\r\n";
        lines_.insert(lines_.begin() + static_cast<long>(p.lastOfSection + 1), made(keyLine));
    } else {
        if (!lines_.empty() && !endsWithLineFeed(lines_.back())) lines_.back().end = "\r\n";
        lines_.push_back(made("[" + sectionBytes + "]"));
        lines_.push_back(made(keyLine));
    }
}

std::string MenuFileImage::Get_iniSTR(const std::string& g_key, const std::string& g_miss) const {
    return read(g_key, g_miss);
}

int32_t MenuFileImage::Get_iniLONG(const std::string& g_key, int32_t g_miss) const {
    std::string text = read(g_key, vb::Str(static_cast<int64_t>(g_miss)));
    try {
        return vb::CLng(vb::Val(text));
    } catch (const vb::OverflowError&) {
        throw SettingsValueError(path_, Pr_IniLabel, g_key, text, "is not a 32-bit whole number");
    }
}

void MenuFileImage::Set_iniSTR(const std::string& s_key, const std::string& s_word) { write(s_key, padded(s_word)); }

void MenuFileImage::Set_iniLONG(const std::string& s_key, int32_t s_l) { Set_iniSTR(s_key, std::to_string(s_l)); }

void MenuFileImage::Set_iniBOOL(const std::string& s_key, vb::Flag s_l) { Set_iniSTR(s_key, s_l ? "True" : "False"); }

std::string MenuFileImage::bytes() const {
    std::string out;
    out.reserve(original_.size() + 4096);
    for (const Line& line : lines_) out += line.text + line.end;
    return out;
}

bool MenuFileImage::save(std::string* error) const {
    std::string now = bytes();
    if (existed_ && now == original_) return true;
    return atomic_file::writeAll(path_, now, error);
}
