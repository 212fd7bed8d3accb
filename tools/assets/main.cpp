// hop4-assets: turns the readable sources under data/ into the files the programs load.
//   hop4-assets picture SOURCE.sheet OUT.bmp     (OUT.xpm: an icon, black transparent)
//   hop4-assets sound   SOURCE.sfx   OUT.wav
//   hop4-assets music   SOURCE.mml   OUT.mid
//   hop4-assets map     SOURCE.txt   OUT.txt     (stage map, padded and in Shift-JIS)
//   hop4-assets text    SOURCE       OUT         (UTF-8 to Shift-JIS with CR LF)
#include <cstdio>
#include <exception>
#include <string>

#include "music.h"
#include "sound.h"
#include "source_sheet.h"
#include "source_text.h"
#include "text_files.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hop4-assets picture|sound|music|map|text SOURCE OUTPUT\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::filesystem::path source = argv[2], output = argv[3];
    try {
        std::string bytes;
        if (kind == "picture" && output.extension() == ".xpm")
            bytes = assets::renderSheet(source).toXpm("icon");
        else if (kind == "picture")
            bytes = assets::renderSheet(source).toBmp();
        else if (kind == "sound")
            bytes = assets::renderSound(source);
        else if (kind == "music")
            bytes = assets::renderMusic(source);
        else if (kind == "map")
            bytes = assets::renderMap(source);
        else if (kind == "text")
            bytes = assets::toShiftJisText(assets::readWholeFile(source), source.string());
        else {
            std::fprintf(stderr, "hop4-assets: unknown kind %s\n", kind.c_str());
            return 2;
        }
        assets::writeWholeFile(output, bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hop4-assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
