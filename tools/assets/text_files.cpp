#include "text_files.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "source_text.h"

namespace assets {

namespace {

std::size_t countCharacters(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char byte : utf8)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

std::string convert(const std::string& utf8, const std::string& nameForErrors) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == iconv_t(-1)) throw SourceError("iconv has no CP932 converter");
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    iconv_close(converter);
    if (result == std::size_t(-1)) {
        throw SourceError(nameForErrors + ": character at byte " + std::to_string(utf8.size() - inLeft) +
                          (error == EILSEQ ? " has no Shift-JIS form" : " cannot be converted"));
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string toShiftJisText(const std::string& utf8, const std::string& nameForErrors) {
    std::string crlf;
    for (char c : utf8) {
        if (c == '\r') continue;
        if (c == '\n') crlf += "\r\n";
        else crlf.push_back(c);
    }
    return convert(crlf, nameForErrors);
}

std::string renderMap(const std::filesystem::path& mapSource) {
    const std::vector<SourceLine> lines = readSourceLines(mapSource);
    std::vector<std::string> texts;
    std::size_t width = 0;
    for (const SourceLine& line : lines) {
        std::string text = line.text;
        text.erase(text.find_last_not_of(' ') + 1);  // all blanks: npos + 1 is 0
        width = std::max(width, countCharacters(text));
        texts.push_back(text);
    }
    // Layers: a header line, then rows up to the first line whose second column is "E" (the header included).
    int layer = 0;
    int rows = 0;
    bool inLayer = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool endMarker = texts[i].size() >= 2 && texts[i][1] == 'E';
        if (!inLayer) {
            if (layer == 3) failAt(lines[i], "nothing may follow the third layer");
            ++layer;
            rows = 0;
            inLayer = !endMarker;
            continue;
        }
        ++rows;
        if (rows > 99) failAt(lines[i], "a layer holds at most 99 rows");
        if (endMarker) inLayer = false;
    }
    if (layer != 3 || inLayer) throw SourceError(mapSource.string() + ": a map has three layers, each closed by an E row");

    std::string utf8;
    for (std::string& text : texts) {
        text.append(width - countCharacters(text), ' ');
        utf8 += text + "E\n";
    }
    return toShiftJisText(utf8, mapSource.string());
}

}  // namespace assets
