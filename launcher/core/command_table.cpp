#include "command_table.h"

#include <algorithm>
#include <array>

namespace command_table {

namespace {

constexpr auto kCommands = std::to_array<Command>({
    {"exerunwait", 2, false, Effect::StartProgramAndWait},
    {"exerun", 2, false, Effect::StartProgram},
    {"key", 1, false, Effect::SendKey},
    {"keyasc", 1, false, Effect::SendKeyCode},
    {"key_ch_shift", 0, false, Effect::LatchShift},
    {"key_ch_alt", 0, false, Effect::LatchAlt},
    {"key_ch_ctrl", 0, false, Effect::ReadCtrl},
    {"beep", 0, false, Effect::Beep},
    {"filerun", 0, false, Effect::Nothing},
    {"filerunwait", 0, false, Effect::Nothing},
    {"kelrun", 0, false, Effect::Nothing},
    {"kelrunwait", 0, false, Effect::Nothing},
    {"setfile", 1, false, Effect::SetMenuFile},
    {"open", 1, true, Effect::OpenMenu},
    {"neopen", 1, true, Effect::OpenStackedMenu},
    {"reopen", 0, true, Effect::ReopenStackedMenu},
    {"return", 0, true, Effect::EndBlock},
});

}  // namespace

std::span<const Command> commands() { return kCommands; }

const Command* find(std::string_view word) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.word == word; });
    return found == kCommands.end() ? nullptr : &*found;
}

bool continuesBlock(std::string_view word) {
    const Command* command = find(word);
    return command != nullptr && !command->endsBlock;
}

std::string_view wordOf(Effect effect) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.effect == effect; });
    return found == kCommands.end() ? std::string_view() : found->word;
}

}  // namespace command_table
