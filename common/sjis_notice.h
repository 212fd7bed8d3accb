// Telling the user that a file holds bytes that are not Shift-JIS. The bytes are kept (sjis.h), but the file
// was most likely saved by an editor in another encoding, usually UTF-8, and its texts show as "�": the
// message names the file and the first such line, and for a UTF-8 file how to convert it.
#pragma once
#include <string>
#include <string_view>

namespace sjis {

struct Unreadable {
    int line = 0;            // the first line holding such bytes (lines end at CR LF, CR or LF); 0 when none
    bool looksUtf8 = false;  // the whole file is valid UTF-8
    bool byteOrderMark = false;  // the file begins with UTF-8's byte-order mark (EF BB BF)
};

// Whether `bytes` begin with UTF-8's byte-order mark, which a Shift-JIS reader takes for characters.
bool startsWithByteOrderMark(std::string_view bytes);

// The shell command that turns a UTF-8 `file` into Shift-JIS `output`: iconv refuses the byte-order mark, so
// where the file begins with one the command drops its three bytes first.
std::string conversionCommand(const std::string& file, const std::string& output, bool byteOrderMark);

Unreadable findUnreadable(std::string_view bytes);

// "<file>, line <n>: bytes that are not Shift-JIS ...", with the conversion command for a UTF-8 file.
std::string unreadableMessage(const std::string& file, const Unreadable& where);

// Says it on stderr as "<program>: <message>", once per file in a run of the program (a file read again
// and again, like the launcher's menu at every cycle, is named once). Nothing for a file of clean Shift-JIS.
void tellUnreadableOnce(const std::string& file, std::string_view bytes);

}  // namespace sjis
