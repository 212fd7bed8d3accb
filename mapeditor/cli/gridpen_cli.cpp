// gridpen-cli: batch work on map files with the editor's own document code.
//   gridpen-cli roundtrip IN OUT   read IN, write OUT
//   gridpen-cli on IN OUT          read IN, copy the terrain walls into the background ("on"), write OUT
//   gridpen-cli auto IN OUT        read IN, automatic fill ("オート"), write OUT
// Exit status: 0 done, 1 a file could not be read or written (or IN holds more than the editor's document
// keeps: a line without its closing "E", a line over 1000 characters, a layer over 999 lines; OUT is then not
// written), 2 wrong arguments.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "layer_commands.h"
#include "map_file.h"
#include "program_info.h"

namespace {

const char* const kUsage =
    "usage: gridpen-cli roundtrip|on|auto IN OUT\n"
    "Works on hop4 map files with the map editor's own document code: reads IN, writes OUT (see gridpen-cli(6)).\n"
    "  roundtrip          write the map as read\n"
    "  on                 copy the terrain's walls into the background layer (the editor's \"on\")\n"
    "  auto               the automatic fill (the editor's \"オート\": ground, slopes, grass from the walls)\n"
    "  --help, --version  this text, the version\n";

void usage() { std::fputs(kUsage, stderr); }

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "gridpen-cli", kUsage, std::cout)) return 0;
    if (argc != 4) {
        usage();
        return 2;
    }
    const std::string_view command = argv[1];
    if (command != "roundtrip" && command != "on" && command != "auto") {
        std::fprintf(stderr, "gridpen-cli: unknown command: %s\n", argv[1]);
        usage();
        return 2;
    }
    const std::string in = argv[2];
    const std::string out = argv[3];

    gridpen::MapData doc;
    const gridpen::ReadReport read = gridpen::MapRead(doc, in);
    if (!read.ok) {
        std::fprintf(stderr, "gridpen-cli: %s を読めません: %s\n", in.c_str(), read.error.c_str());
        return 1;
    }
    // Writing back what reading cut would damage the map: nothing is written.
    if (read.loss != gridpen::ReadReport::Loss::None) {
        std::fprintf(stderr, "gridpen-cli: %s\n%s は書きません。\n", gridpen::lostContentNotice(in, read).c_str(),
                     out.c_str());
        return 1;
    }

    if (command == "on") gridpen::CopyTerrainWalls(doc);
    if (command == "auto") gridpen::AutoFill(doc);

    const gridpen::WriteReport written = gridpen::MapWrite(doc, out);
    if (!written.ok) {
        std::fprintf(stderr, "gridpen-cli: %s に書き込めません: %s\n", out.c_str(), written.error.c_str());
        return 1;
    }
    if (written.replacedCharacters > 0)
        std::fprintf(stderr, "gridpen-cli: 警告: Shift-JIS で表せない %d 文字を \"?\" として書きました\n",
                     written.replacedCharacters);
    return 0;
}
