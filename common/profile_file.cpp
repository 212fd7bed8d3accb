#include "profile_file.h"

#include <vector>

#include "atomic_file.h"
#include "profile_text.h"
#include "sjis.h"

namespace profile {

namespace {

using namespace profile::text;

// One line of the file as stored: its text and its line end ("\r\n", "\n" or "" at the end of the file).
struct Line {
    std::string text;
    std::string end;
};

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
        if (index != std::string::npos && !endsWithLineFeed(lines[index].end)) lines[index].end = "\r\n";
        lines.insert(lines.begin() + static_cast<long>(index + 1), Line{std::move(text), "\r\n"});
    };
    if (p.key != std::string::npos) {
        lines[p.key].text = keyLine;
    } else if (p.section != std::string::npos) {
        insertAfter(p.lastOfSection, keyLine);
    } else {
        if (!lines.empty() && !endsWithLineFeed(lines.back().end)) lines.back().end = "\r\n";
        lines.push_back(Line{"[" + sectionBytes + "]", "\r\n"});
        lines.push_back(Line{keyLine, "\r\n"});
    }

    std::string out;
    out.reserve(bytes.size() + keyLine.size() + 8);
    for (const Line& line : lines) out += line.text + line.end;
    return atomic_file::writeAll(file, out);
}

}  // namespace profile
