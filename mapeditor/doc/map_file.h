// Reading a map text file into the document and writing the document back.
// Files are Shift-JIS; every line the editor writes is the first W columns of a document line
// (W = UsedWidth) followed by the terminator "E" and CR LF, so that all rows share one width.
#pragma once
#include <string>
#include <string_view>

#include "map_data.h"

namespace gridpen {

struct ReadReport {
    bool ok = false;
    std::string error;   // why the file could not be read; the document is then left as it was
    int cutLines = 0;    // lines longer than 1000 characters (cut to 1000)
    int unreadable = 0;  // bytes that are not Shift-JIS, each kept as its reserved character (sjis.h), one cell
    int firstUnreadableLine = 0;  // the file's first line holding such bytes (0: none)
    bool looksUtf8 = false;       // the file holding them is valid UTF-8 (saved by a UTF-8 editor)
    bool byteOrderMark = false;   // and it begins with UTF-8's byte-order mark
    int endLines = 0;    // end lines met, 3 for a complete map

    // Content the document cannot hold, so that writing it back would damage the file. The editor then keeps
    // the file read-only and gridpen-cli refuses it. The first file line concerned (1 = the first line).
    enum class Loss { None, MissingTerminator, LongLine, LongLayer };
    Loss loss = Loss::None;
    int lossLine = 0;
};

struct WriteReport {
    bool ok = false;
    std::string error;         // why the file was not written; the old file is then untouched
    int replacedCharacters = 0;  // characters Shift-JIS cannot hold (or a kept lead byte the next byte would
                                 // complete into a character), written as "?"
};

// Replaces the document by the file's contents. A file that cannot be read (a folder, a device or pipe,
// or a file far too large to be a map, over 64 MB) leaves the document unchanged.
//  - lines end at CR LF, CR or LF; trailing blanks and then the terminator (the last character) are removed;
//  - an empty or all-blank line is stored as a blank line and counts as a line of its layer;
//  - letters are upper-cased, except a lower-case "e" in column 2, which is no end mark and stays as it is (as
//    "E" it would end the layer at the next write and drop the layer's later lines);
//  - a layer ends at the first line whose column 2 holds "E";
//  - a layer that reaches 999 lines without an end line ends there (the editor writes such a layer as
//    999 lines followed directly by the next layer), and the next line starts the next layer;
//  - lines longer than 1000 characters are cut to 1000; anything after the third end line is ignored.
// The report names the first line whose reading lost content (`loss`): a line whose last character, the
// terminator that reading removes, is not "E" (a real cell would be dropped), a line cut to 1000 characters, or
// a layer longer than 999 lines (a layer closed at 999 lines without an end line, after which the file does
// not end exactly with its third layer). A 999-line layer followed by complete layers, as the editor writes a
// layer without an end line, is no loss; nor is text after a third end line (ignored, as the format says).
ReadReport MapRead(MapData& doc, const std::string& path);

// What the editor tells the user about a file read with bytes that are not Shift-JIS: the file, the first
// such line, that the bytes are kept, and for a UTF-8 file how to convert it. Empty when there were none.
std::string unreadableNotice(const std::string& path, const ReadReport& report);

// What the editor and gridpen-cli say about a read that lost content: the file, the first line concerned and
// what was wrong with it. Empty when nothing was lost.
std::string lostContentNotice(const std::string& path, const ReadReport& report);

// The same on text already decoded (used by MapRead; handy for tools and benchmarks).
ReadReport readMapText(MapData& doc, std::u32string_view text);

// Writes the document, replacing the file atomically (temporary file beside it, renamed over it):
// a failed write leaves the old file byte for byte as it was. Only a regular file or a new name is
// written; a folder, device or pipe at the path is refused.
WriteReport MapWrite(const MapData& doc, const std::string& path);

// The text MapWrite writes, before the Shift-JIS encoding.
std::u32string mapText(const MapData& doc);

// Upper case as the reader applies it: ASCII and full-width Latin letters.
char32_t upperCase(char32_t c);

}  // namespace gridpen
