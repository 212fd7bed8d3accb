#include "profile_file.h"

#include <vector>

#include "atomic_file.h"
#include "sjis.h"

namespace profile {

namespace {

constexpr size_t kValueBytes = 254;  // the reader's 255-byte buffer less its terminating NUL

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Upper case of the single-byte ASCII letters only: the trail byte of a double-byte character is left alone.
std::string foldCase(std::string_view cp932) {
    std::string out(cp932);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(out[i]);
        if (isLeadByte(b)) { ++i; continue; }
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

// One line of the file as stored: its text and its line end ("\r\n", "\n" or "" at the end of the file).
struct Line {
    std::string text;
    std::string end;
};

// Lines are split at LF only: a last line ended by nothing or by a lone CR needs a proper end before
// anything can follow it, or the new text would join that line.
bool endsWithLineFeed(const Line& line) { return !line.end.empty() && line.end.back() == '\n'; }

std::vector<Line> splitLines(const std::string& bytes) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line.text = bytes.substr(pos, nl - pos);
            line.end.push_back('\n');
            pos = nl + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.end.insert(0, 1, '\r');
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The section name of a "[name]" line (folded), or false when the line is no section header.
bool sectionName(std::string_view text, std::string& folded) {
    std::string_view t = trimBlanks(text);
    if (t.empty() || t.front() != '[') return false;
    size_t close = t.find(']');
    std::string_view name = t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    folded = foldCase(trimBlanks(name));
    return true;
}

// The key of a "key=value" line (folded) and where its value starts, or false.
bool keyOf(std::string_view text, std::string& folded, size_t& valueStart) {
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    folded = foldCase(trimBlanks(text.substr(0, eq)));
    valueStart = eq + 1;
    return true;
}

// Where the key sits: the index of its section's header (npos when none), of the key's line (npos when
// none), and of the last non-blank line of the section.
struct Place {
    size_t section = std::string::npos;
    size_t key = std::string::npos;
    size_t lastOfSection = std::string::npos;
    size_t valueStart = 0;
};

Place locate(const std::vector<Line>& lines, const std::string& foldedSection, const std::string& foldedKey) {
    Place p;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (sectionName(lines[i].text, name)) {
            if (inside) break;  // the first matching section is the one that counts
            inside = name == foldedSection;
            if (inside) p.section = p.lastOfSection = i;
            continue;
        }
        if (!inside) continue;
        if (!trimBlanks(lines[i].text).empty()) p.lastOfSection = i;
        std::string key;
        size_t valueStart;
        if (p.key == std::string::npos && keyOf(lines[i].text, key, valueStart) && key == foldedKey) {
            p.key = i;
            p.valueStart = valueStart;
        }
    }
    return p;
}

}  // namespace

std::string read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& fallback) {
    std::string bytes;
    std::string value;
    bool found = false;
    if (atomic_file::readAll(file, bytes)) {
        std::vector<Line> lines = splitLines(bytes);
        Place p = locate(lines, foldCase(sjis::encode(section)), foldCase(sjis::encode(key)));
        if (p.key != std::string::npos) {
            value = std::string(trimBlanks(std::string_view(lines[p.key].text).substr(p.valueStart)));
            found = true;
        }
    }
    if (!found) value = sjis::encode(fallback);
    return sjis::decode(cutBytes(value, kValueBytes));
}

bool write(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    // A line break inside a name or value would turn into lines of its own and change other keys.
    for (const std::string* text : {&section, &key, &value}) {
        if (text->find_first_of("\r\n") != std::string::npos) return false;
    }
    std::string bytes;
    atomic_file::readAll(file, bytes);  // a missing file is an empty one
    std::vector<Line> lines = splitLines(bytes);
    const std::string sectionBytes = sjis::encode(section);
    const std::string keyBytes = sjis::encode(key);
    const std::string keyLine = keyBytes + "=" + sjis::encode(value);

    Place p = locate(lines, foldCase(sectionBytes), foldCase(keyBytes));
    auto insertAfter = [&lines](size_t index, std::string text) {
        if (index != std::string::npos && !endsWithLineFeed(lines[index])) lines[index].end = "\r\n";
        lines.insert(lines.begin() + static_cast<long>(index + 1), Line{std::move(text), "\r\n"});
    };
    if (p.key != std::string::npos) {
        lines[p.key].text = keyLine;
    } else if (p.section != std::string::npos) {
        insertAfter(p.lastOfSection, keyLine);
    } else {
        if (!lines.empty() && !endsWithLineFeed(lines.back())) lines.back().end = "\r\n";
        lines.push_back(Line{"[" + sectionBytes + "]", "\r\n"});
        lines.push_back(Line{keyLine, "\r\n"});
    }

    std::string out;
    out.reserve(bytes.size() + keyLine.size() + 8);
    for (const Line& line : lines) out += line.text + line.end;
    return atomic_file::writeAll(file, out);
}

}  // namespace profile
