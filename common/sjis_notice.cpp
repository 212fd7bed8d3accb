#include "sjis_notice.h"

#include <functional>
#include <iostream>
#include <set>
#include <unordered_map>

#include "program_path.h"
#include "sjis.h"
#include "utf8.h"

namespace sjis {

bool startsWithByteOrderMark(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

std::string conversionCommand(const std::string& file, const std::string& output, bool byteOrderMark) {
    const std::string quoted = "\"" + file + "\"";
    if (byteOrderMark) return "tail -c +4 " + quoted + " | iconv -f UTF-8 -t CP932 > " + output;
    return "iconv -f UTF-8 -t CP932 " + quoted + " > " + output;
}

Unreadable findUnreadable(std::string_view bytes) {
    Unreadable where;
    where.byteOrderMark = startsWithByteOrderMark(bytes);
    const std::size_t at = firstUnreadableByte(bytes);
    if (at == std::string_view::npos) return where;
    where.line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++where.line;
    }
    where.looksUtf8 = utf8::isValid(bytes);
    return where;
}

std::string unreadableMessage(const std::string& file, const Unreadable& where) {
    std::string text = file + ", line " + std::to_string(where.line) +
                       ": bytes that are not Shift-JIS (they show as \"\xEF\xBF\xBD\" and are kept as they are)";
    if (where.looksUtf8) {
        text += "; the file looks like UTF-8: convert it with " +
                conversionCommand(file, "new.ini", where.byteOrderMark) + " and put new.ini in its place";
    }
    return text;
}

void tellUnreadableOnce(const std::string& file, std::string_view bytes) {
    // A file is checked again only when its bytes changed, and named once.
    static std::unordered_map<std::string, std::size_t> checked;
    static std::set<std::string> told;
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    auto it = checked.find(file);
    if (it != checked.end() && it->second == hash) return;
    checked[file] = hash;
    if (told.count(file)) return;
    const Unreadable where = findUnreadable(bytes);
    if (where.line == 0) return;
    told.insert(file);
    std::cerr << program::baseName() << ": " << unreadableMessage(file, where) << "\n";
}

}  // namespace sjis
