#include "launch_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace hop4 {
namespace {

std::optional<int32_t> parseNumber(std::string_view text, int32_t low, int32_t high) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign, no blank
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int32_t> parseCellNumber(std::string_view text) { return parseNumber(text, 0, kMaxStartCell); }

bool isOption(const std::string& arg) {
    return arg == "--stage" || arg == "--start" || arg == "--replay" || arg == "--test-play";
}

}  // namespace

std::optional<StartCell> ParseStartCell(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> col = parseCellNumber(text.substr(0, comma));
    const std::optional<int32_t> row = parseCellNumber(text.substr(comma + 1));
    if (!col || !row) return std::nullopt;
    return StartCell{*col, *row};
}

std::optional<std::vector<int32_t>> ParsePressFrames(std::string_view text) {
    std::vector<int32_t> frames;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::optional<int32_t> frame = parseNumber(text.substr(0, comma), 1, kMaxReplayFrame);
        if (!frame || (!frames.empty() && *frame <= frames.back())) return std::nullopt;
        frames.push_back(*frame);
        if (comma == std::string_view::npos) return frames;
        text.remove_prefix(comma + 1);
    }
}

std::string StageNameOfFolder(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "dir/" names dir
    return path.filename().string();
}

GameArguments ParseGameArguments(const std::vector<std::string>& args) {
    GameArguments out;
    for (std::size_t i = 0; i < args.size(); ++i) out.commandLine += (i > 0 ? " " : "") + args[i];
    const bool options = std::any_of(args.begin(), args.end(), isOption);
    if (!options) return out;

    bool haveStage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--stage" && hasValue && !haveStage) {
            const std::string& dir = args[++i];
            std::error_code ec;
            const std::filesystem::path absolute = std::filesystem::absolute(dir, ec).lexically_normal();
            if (dir.empty() || ec) {
                out.error = "--stage takes the folder of a stage";
                return out;
            }
            out.stageFolder = absolute.string();
            while (out.stageFolder.size() > 1 && out.stageFolder.back() == '/') out.stageFolder.pop_back();
            if (StageNameOfFolder(out.stageFolder).empty()) {
                out.error = "--stage takes the folder of a stage, not " + dir;
                return out;
            }
            haveStage = true;
        } else if (arg == "--start" && hasValue && !out.start) {
            out.start = ParseStartCell(args[++i]);
            if (!out.start) {
                out.error = std::string(kStartCellRule) + ", not " + args[i];
                return out;
            }
        } else if (arg == "--replay" && hasValue && !out.replay) {
            out.replay = ParsePressFrames(args[++i]);
            if (!out.replay) {
                out.error = std::string(kReplayRule) + ", not " + args[i];
                return out;
            }
        } else if (arg == "--test-play" && !out.testPlay) {
            out.testPlay = true;
        } else if (arg == "--test-play") {
            out.error = arg + " given twice";
            return out;
        } else if (arg == "--stage" || arg == "--start" || arg == "--replay") {
            out.error = hasValue ? arg + " given twice" : arg + " needs a value";
            return out;
        } else {
            out.error = "unexpected argument " + arg + " beside the options";
            return out;
        }
    }
    if (!haveStage)
        out.error = (out.start    ? "--start"
                     : out.replay ? "--replay"
                                  : "--test-play") +
                    std::string(" needs --stage DIR");
    return out;
}

}  // namespace hop4
