#include "text_files.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "map_text_layers.h"
#include "map_text_writer.h"
#include "source_text.h"
#include "utf8.h"

namespace assets {

namespace {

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
    std::vector<std::u32string> contents;
    std::size_t widest = 0;
    for (const SourceLine& line : lines) {
        std::u32string content = utf8::toU32(line.text);
        content.erase(content.find_last_not_of(U' ') + 1);  // all blanks: npos + 1 is 0
        widest = std::max(widest, content.size());
        contents.push_back(std::move(content));
    }
    std::u32string text;
    const int width = maptext::writtenWidth(static_cast<int>(widest), false);
    for (const std::u32string& content : contents) maptext::appendLine(text, content, width);

    // The map as the game and the editor read it: three layers, each closed by its end row, at most 99 rows a
    // layer, and nothing after the third.
    const maptext::MapTextLayers map = maptext::splitLayers(text);
    for (const maptext::MapTextLayer& layer : map.layers) {
        if (layer.lines.size() > 100) failAt(lines[layer.firstFileLine - 1 + 100], "a layer holds at most 99 rows");
    }
    if (!map.rest.empty()) {
        const maptext::MapTextLayer& last = map.layers.back();
        failAt(lines[last.firstFileLine - 1 + last.lines.size()], "nothing may follow the third layer");
    }
    if (!map.complete()) throw SourceError(mapSource.string() + ": a map has three layers, each closed by an E row");
    return toShiftJisText(utf8::fromU32(text), mapSource.string());
}

}  // namespace assets
