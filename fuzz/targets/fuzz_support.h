// Shared pieces of the fuzz targets: a private scratch folder for the files a parser reads from a path,
// and a check that stops the run with a message when a property of the code under test does not hold.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// A folder of this process under $TMPDIR (else /tmp), made on first use and removed at exit. run-one.sh points
// TMPDIR at a memory file system where there is one: the targets write and rename files several times per
// input. (It also starts each target inside a folder of its own, so files a parser names relatively stay out
// of the source tree.)
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/suite-fuzz-XXXXXX";
        if (!mkdtemp(name.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::filesystem::path p(name);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return p;
    }();
    return dir;
}

// Writes `bytes` to the scratch file `name` and returns its full path.
inline std::string writeFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = scratch() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path.string();
}

inline std::string readFile(const std::string& path) {
    // In one piece: written maps are megabytes, and character by character they cost more than the code under test.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A property that must hold for every input: a failure is reported like a crash, with the input saved.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}
#define FUZZ_CHECK(cond, what) \
    do {                       \
        if (!(cond)) ::fuzz::fail(what); \
    } while (0)

// Splits an input at the first occurrence of `mark`: the head (without the mark) and the rest.
// Without the mark the head is empty and the rest is the whole input.
inline std::pair<std::string_view, std::string_view> splitAt(std::string_view data, std::string_view mark) {
    const size_t at = data.find(mark);
    if (at == std::string_view::npos) return {{}, data};
    return {data.substr(0, at), data.substr(at + mark.size())};
}

}  // namespace fuzz
