#include "launch_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace hop4 {
namespace {

std::optional<int32_t> parseCellNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign, no blank
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > kMaxStartCell) return std::nullopt;
    return value;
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

std::string StageNameOfFolder(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "dir/" names dir
    return path.filename().string();
}

GameArguments ParseGameArguments(const std::vector<std::string>& args) {
    GameArguments out;
    for (std::size_t i = 0; i < args.size(); ++i) out.commandLine += (i > 0 ? " " : "") + args[i];
    const bool options =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--stage" || a == "--start"; });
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
        } else if (arg == "--stage" || arg == "--start") {
            out.error = hasValue ? arg + " given twice" : arg + " needs a value";
            return out;
        } else {
            out.error = "unexpected argument " + arg + " beside the options";
            return out;
        }
    }
    if (!haveStage) out.error = "--start needs --stage DIR";
    return out;
}

}  // namespace hop4
