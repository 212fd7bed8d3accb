// Test helper: a program folder the whole game runs in: the game font (from the build), small pictures
// and sounds, and stage folders with map files. Pictures are flat colours; sounds are a few
// milliseconds of silence. Music files are left out: music then switches itself off, as it may.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "map_text.h"

namespace gamefolder {

inline void WriteBmp(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    const int rc = SDL_SaveBMP(s, path.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(SDL_GetError());
}

// 16-bit stereo PCM at 22050 Hz, `frames` frames of silence.
inline void WriteWav(const std::filesystem::path& path, uint32_t frames = 64) {
    std::filesystem::create_directories(path.parent_path());
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t bytes = frames * 4;
    std::string wav = "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(2) + u32(22050) +
                      u32(22050 * 4) + u16(4) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
    std::ofstream(path, std::ios::binary) << wav;
}

// The game's files under folder/data, without any stage.
inline void MakeProgramFolder(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "data";
    const char* suite = std::getenv("HOP4_SUITE_DIR");
    if (!suite) throw std::runtime_error("HOP4_SUITE_DIR is not set (run the test through ctest)");
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(std::filesystem::path(suite) / "data" / "font16.bin", data / "font16.bin",
                               std::filesystem::copy_options::overwrite_existing);
    WriteBmp(data / "Titol.bmp", 640, 480, 40, 80, 160);
    WriteBmp(data / "null.bmp", 320, 16, 0, 0, 64);
    WriteBmp(data / "syujinkou.bmp", 66, 330, 255, 200, 0);
    WriteBmp(data / "syujinkou-s.bmp", 66, 330, 255, 0, 0);
    WriteBmp(data / "syujinkou-j.bmp", 66, 330, 0, 255, 0);
    for (const char* name : {"se0", "se1", "se2", "sest1", "seed1", "se5"}) WriteWav(data / (std::string(name) + ".wav"));
}

// A stage folder with its two sheets and the given map.
inline void MakeStage(const std::filesystem::path& folder, const std::string& name, const maptext::Stage& stage) {
    const std::filesystem::path dir = folder / "data" / name;
    WriteBmp(dir / "map2.bmp", 320, 32, 90, 160, 60);
    WriteBmp(dir / "map3.bmp", 320, 98, 0, 0, 0);
    maptext::WriteSjis(dir / "map.txt", stage.text());
}

}  // namespace gamefolder
