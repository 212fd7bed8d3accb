#include "menu_file_image.h"

#include "atomic_file.h"
#include "profile_text.h"
#include "settings_file.h"
#include "sjis.h"

namespace {

using namespace profile::text;

constexpr int kPaddedLength = 255;   // every written value is padded with blanks to this many characters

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
        if (!endsWithLineFeed(lines_[p.lastOfSection].end)) lines_[p.lastOfSection].end = "\r\n";
        lines_.insert(lines_.begin() + static_cast<long>(p.lastOfSection + 1), made(keyLine));
    } else {
        if (!lines_.empty() && !endsWithLineFeed(lines_.back().end)) lines_.back().end = "\r\n";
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
