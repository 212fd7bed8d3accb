#include "map_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "atomic_file.h"
#include "checked_read.h"
#include "file_errors.h"
#include "map_text_codec.h"
#include "map_text_layers.h"
#include "map_text_line.h"
#include "map_text_writer.h"
#include "sjis.h"
#include "sjis_notice.h"

namespace gridpen {
namespace {

constexpr std::uint64_t kLargestMapFile = 64 * 1024 * 1024;

std::string reasonFor(int err) { return reasonForError(err); }

// The reason a file cannot be read, found after the read failed.
std::string readFailureReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return reasonFor(errno);
    if (S_ISDIR(st.st_mode)) return reasonFor(EISDIR);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return reasonFor(errno);
    ::close(fd);
    return "読み込み中にエラーが起きました";
}

}  // namespace

char32_t upperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c >= U'\uFF41' && c <= U'\uFF5A') return c - U'\uFF41' + U'\uFF21';  // full-width a..z
    return c;
}

namespace {

void noteLoss(ReadReport& report, ReadReport::Loss loss, int fileLine) {
    if (report.loss != ReadReport::Loss::None && report.lossLine <= fileLine) return;  // the first line counts
    report.loss = loss;
    report.lossLine = fileLine;
}

bool blankText(std::u32string_view text) { return text.find_first_not_of(U" \r\n") == std::u32string_view::npos; }

}  // namespace

ReadReport readMapText(MapData& doc, std::u32string_view text) {
    ReadReport report;
    report.ok = true;
    doc.clear();
    const maptext::MapTextLayers map = maptext::splitLayers(text, kLineCount);
    int overflowLine = 0;  // the line after the first layer closed at 999 lines without an end line
    std::u32string line;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        const maptext::MapTextLayer& read = map.layers[layer - 1];
        for (std::size_t index = 0; index < read.lines.size(); ++index) {
            const int fileLine = read.firstFileLine + static_cast<int>(index);
            // The terminator: the editor writes "E"; any other last character is a cell reading drops.
            if (maptext::lacksTerminator(read.lines[index]))
                noteLoss(report, ReadReport::Loss::MissingTerminator, fileLine);
            std::u32string_view content = maptext::lineContent(read.lines[index]);
            if (content.size() > static_cast<std::size_t>(kColumnCount)) {
                ++report.cutLines;
                noteLoss(report, ReadReport::Loss::LongLine, fileLine);
                content = content.substr(0, kColumnCount);
            }
            line.assign(content);
            report.unreadable += static_cast<int>(std::count_if(line.begin(), line.end(), sjis::isRawByte));
            std::transform(line.begin(), line.end(), line.begin(), upperCase);
            sjis::keepCaseBesideKeptBytes(content, line);
            // A lower-case "e" in column 2 is no end mark, to the game as to this reader. Upper-cased it would
            // become one in the document, and the next save would end the layer here and drop its later lines.
            if (maptext::rowMark(content) == U'e') line[1] = U'e';
            doc.setLine(layer, static_cast<int>(index) + 1, line);
        }
        if (read.ended) ++report.endLines;
        if (read.full && overflowLine == 0) overflowLine = read.firstFileLine + kLineCount;
    }
    // The editor writes a layer without an end line as 999 lines followed by the complete next layers. A layer
    // closed at 999 lines that pushed the rest of the file past the third layer, or left the layers after it
    // unfinished, was longer than the document holds; the first line concerned is its 1000th.
    if (overflowLine > 0 && (!map.complete() || !blankText(map.rest)))
        noteLoss(report, ReadReport::Loss::LongLayer, overflowLine);
    return report;
}

ReadReport MapRead(MapData& doc, const std::string& path) {
    // The largest map the editor writes is about 12 MB; anything far beyond is not a map file and
    // is refused before it fills the memory.
    // Devices and pipes are refused too, without waiting on them: reading one may never end.
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, kLargestMapFile, bytes);
    if (!read.ok()) {
        ReadReport refused;
        struct stat st {};
        if (read.outcome == checked_read::Outcome::TooLarge)
            refused.error = "大きすぎて地図ファイルではありません";
        else if (read.outcome != checked_read::Outcome::NotRegular)
            refused.error = readFailureReason(path);
        else if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            refused.error = reasonFor(EISDIR);
        else
            refused.error = "通常のファイルではありません";
        return refused;
    }
    ReadReport report = readMapText(doc, maptext::decodeShiftJis(bytes));
    if (report.unreadable > 0) {
        const sjis::Unreadable where = sjis::findUnreadable(bytes);
        report.firstUnreadableLine = where.line;
        report.looksUtf8 = where.looksUtf8;
        report.byteOrderMark = where.byteOrderMark;
    }
    return report;
}

std::string unreadableNotice(const std::string& path, const ReadReport& report) {
    if (report.unreadable == 0) return {};
    std::string text = "「" + path + "」には Shift-JIS として読めないバイトが " + std::to_string(report.unreadable) +
                       " 個あります（最初は " + std::to_string(report.firstUnreadableLine) +
                       " 行目）。\n「\uFFFD」と表示し、「上書」してもそのバイトのまま保存します。";
    if (report.looksUtf8) {
        text += "\nこのファイルは UTF-8 で保存されているようです。Shift-JIS に変換してから開いてください:\n" +
                sjis::conversionCommand(path, "new.txt", report.byteOrderMark);
    }
    return text;
}

std::string lostContentNotice(const std::string& path, const ReadReport& report) {
    const char* what = "";
    switch (report.loss) {
        case ReadReport::Loss::None: return {};
        case ReadReport::Loss::MissingTerminator: what = "行の終わりの「E」がなく、読むと最後の文字が消えます"; break;
        case ReadReport::Loss::LongLine: what = "1000 文字を超える行で、読むと切り詰められます"; break;
        case ReadReport::Loss::LongLayer:
            what = "999 行を超える層の 1000 行目で、それ以降が次の層へずれ、最後の層の後ろが読めません";
            break;
    }
    return "「" + path + "」は gridpen が全部は保てない地図です（最初は " + std::to_string(report.lossLine) +
           " 行目: " + what + "）。\nファイルを壊さないよう、書き込まずに開いています。";
}

namespace {

// The width of the written lines (maptext::writtenWidth): one blank column more where a line's last column holds
// a kept lead byte that the terminator "E" would join into a character, but never wider than the document, so
// that every written line reads back whole.
int writtenWidth(const MapData& doc) {
    const int width = UsedWidth(doc);
    bool joins = false;
    for (int layer = 1; layer <= kLayerCount && width >= 2 && !joins; ++layer) {
        for (int line = 1; line <= kLineCount; ++line) {
            const char32_t last = doc.line(layer, line)[static_cast<std::size_t>(width - 1)];
            if (sjis::isRawByte(last) && sjis::joinsInto(static_cast<unsigned char>(last - sjis::kRawByteBase), 'E')) {
                joins = true;
                break;
            }
            if (isEndLine(doc, layer, line)) break;
        }
    }
    return std::min(maptext::writtenWidth(width, joins), kColumnCount);
}

// How many lines of a layer the writer writes: down to the first that ends the layer as written, at most 999.
int writtenLines(const MapData& doc, int layer, int width) {
    for (int line = 1; line <= kLineCount; ++line)
        if (maptext::endsLayer(doc.line(layer, line).substr(0, static_cast<std::size_t>(width)))) return line;
    return kLineCount;
}

}  // namespace

std::u32string mapText(const MapData& doc) {
    const int width = writtenWidth(doc);
    int lines[kLayerCount + 1] = {};
    std::size_t total = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) total += lines[layer] = writtenLines(doc, layer, width);
    std::u32string out;
    // One allocation of the whole text: a document without end lines writes 3 x 999 lines.
    out.reserve(total * static_cast<std::size_t>(width + 3));
    for (int layer = 1; layer <= kLayerCount; ++layer)
        for (int line = 1; line <= lines[layer]; ++line) maptext::appendLine(out, doc.line(layer, line), width);
    return out;
}

WriteReport MapWrite(const MapData& doc, const std::string& path) {
    WriteReport report;
    // The writer replaces only a regular file (or writes a new name): a folder, device or pipe is refused.
    const std::string bytes = maptext::encodeShiftJis(mapText(doc), report.replacedCharacters);
    std::string error;
    report.ok = atomic_file::writeAll(path, bytes, &error);
    if (!report.ok) report.error = writeFailureReason(path, error);
    return report;
}

}  // namespace gridpen
