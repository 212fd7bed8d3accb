// Test helper: BMP files, and a program folder the whole game runs in: the game font (from the build),
// small pictures and sounds, and stage folders with map files. Pictures are flat colours; sounds are a few
// milliseconds of silence. Music files are left out: music then switches itself off, as it may.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "map_text.h"

namespace gamefolder {

struct Rgb {
    uint8_t r, g, b;
};

// A BMP file of w x h pixels whose pixel (x, y) has the colour colourAt(x, y), stored in the SDL pixel
// format `format`; folders on the way are made.
inline void WriteBmp(const std::filesystem::path& path, int w, int h, const std::function<Rgb(int, int)>& colourAt,
                     uint32_t format = SDL_PIXELFORMAT_RGB24) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < w; ++x) {
            const Rgb c = colourAt(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    SDL_Surface* out = format == SDL_PIXELFORMAT_RGB24 ? rgb : SDL_ConvertSurfaceFormat(rgb, format, 0);
    const int rc = out ? SDL_SaveBMP(out, path.string().c_str()) : -1;
    const std::string error = rc != 0 ? SDL_GetError() : "";
    if (out != rgb) SDL_FreeSurface(out);
    SDL_FreeSurface(rgb);
    if (rc != 0) throw std::runtime_error("cannot write " + path.string() + ": " + error);
}

// A BMP file of one colour.
inline void WriteBmp(const std::filesystem::path& path, int w, int h, Rgb colour) {
    WriteBmp(path, w, h, [colour](int, int) { return colour; });
}

// The pictures of the program folder: the title sheet is two halves (the ending shows the left one, the
// title the right one), every other picture one colour.
constexpr Rgb TitleLeft{0, 100, 0};
constexpr Rgb TitleRight{0, 0, 120};
constexpr Rgb StatusColour{40, 0, 0};
constexpr Rgb HeroColour{80, 0, 0};
constexpr Rgb SpeedHeroColour{255, 0, 0};
constexpr Rgb JumpHeroColour{0, 255, 0};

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

// The game's pictures, font and sounds under folder/data, without any stage.
inline void MakeProgramFolder(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "data";
    const char* suite = std::getenv("HOP4_SUITE_DIR");
    if (!suite) throw std::runtime_error("HOP4_SUITE_DIR is not set (run the test through ctest)");
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(std::filesystem::path(suite) / "data" / "font16.bin", data / "font16.bin",
                               std::filesystem::copy_options::overwrite_existing);
    WriteBmp(data / "Titol.bmp", 640, 480, [](int x, int) { return x < 320 ? TitleLeft : TitleRight; });
    WriteBmp(data / "null.bmp", 320, 16, StatusColour);
    WriteBmp(data / "syujinkou.bmp", 66, 330, HeroColour);
    WriteBmp(data / "syujinkou-s.bmp", 66, 330, SpeedHeroColour);
    WriteBmp(data / "syujinkou-j.bmp", 66, 330, JumpHeroColour);
    for (const char* name : {"se0", "se1", "se2", "sest1", "seed1", "se5"})
        WriteWav(data / (std::string(name) + ".wav"));
}

// A stage folder with its two sheets and the given map.
inline void MakeStage(const std::filesystem::path& folder, const std::string& name, const maptext::Stage& stage) {
    const std::filesystem::path dir = folder / "data" / name;
    WriteBmp(dir / "map2.bmp", 320, 32, Rgb{90, 160, 60});
    WriteBmp(dir / "map3.bmp", 320, 98, Rgb{0, 0, 0});
    maptext::WriteSjis(dir / "map.txt", stage.text());
}

}  // namespace gamefolder
