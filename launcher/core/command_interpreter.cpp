// The command language of the "DVC" section: splitting a line, running a block, executing one command.
#include <algorithm>
#include <iostream>
#include <string_view>

#include "command_table.h"
#include "menu_definition.h"
#include "path_lookup.h"
#include "start_notice.h"
#include "termination.h"
#include "virtual_key_table.h"

namespace {

// Bytes taken by the UTF-8 character that starts at `pos` (1 for a stray byte).
size_t charLength(std::string_view s, size_t pos) {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - pos);
}

// Takes one token off the front of `rest`: a quoted token loses its marks and the one character after
// the closing mark; a plain token ends at a blank in the second position or later, and loses that blank.
// Without a closing mark, or with a blank at the front, the token is the whole rest.
std::string takeToken(std::string_view& rest) {
    std::string token;
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char mark = rest.front();
        rest.remove_prefix(1);
        size_t close = rest.find(mark);
        if (close == std::string_view::npos || close == 0) {
            token = rest;
            rest = {};
        } else {
            token = rest.substr(0, close);
            size_t next = close + 1;
            if (next < rest.size()) next += charLength(rest, next);
            rest.remove_prefix(std::min(next, rest.size()));
        }
        return token;
    }
    size_t blank = rest.find(' ');
    if (blank == std::string_view::npos || blank == 0) {
        token = rest;
        rest = {};
    } else {
        token = rest.substr(0, blank);
        rest.remove_prefix(blank + 1);
    }
    return token;
}

}  // namespace

void MenuDefinition::分解(const std::string& h_command, std::string& h_co, std::string& h_par1, std::string& h_par2) {
    std::string_view rest = h_command;
    h_co = takeToken(rest);
    h_par1 = takeToken(rest);
    h_par2 = takeToken(rest);
}

std::string MenuDefinition::分解の残り(const std::string& h_command) {
    std::string_view rest = h_command;
    for (int token = 0; token < 3; ++token) takeToken(rest);
    return std::string(rest);
}

std::string MenuDefinition::F_RunWord() const { return F_GetPar_Command(DL_Index); }

bool MenuDefinition::F_Run(const std::string& h_command) {
    const std::string label = h_command.empty() ? F_RunWord() : h_command;
    const size_t count = lines_.size();  // the last line counted when the run began
    size_t at = 0;
    while (at < count && lines_[at] != label) ++at;
    if (at == count) return false;

    // A command that loads another file stops the block, so the lines never change under the loop;
    // the size check keeps that true for any future command.
    for (size_t i = at + 1; i < count && i < lines_.size(); ++i) {
        // Asked to end from outside: the lines after the one that was running are not run.
        if (termination::requested()) break;
        const std::string line = lines_[i];
        if (!F_Command(line)) break;
    }
    return true;
}

// A path from a command line, found whatever the case of its letters (the line was lowered on reading).
std::string MenuDefinition::resolvedMenuPath(const std::string& p1) const {
    return path_lookup::resolveIgnoringCase(p1);
}

void MenuDefinition::noteStartFailure(const std::string& program, const Outcome& started) {
    if (started) return;
    // The block goes on with its next line; the menu shows the last failure when it comes back.
    Notice = start_notice::text(program, started.reason());
    std::cerr << "kel6: " << Notice << " (" << program << ")" << std::endl;
}

bool MenuDefinition::F_Command(const std::string& h_command) {
    std::string co, p1, p2;
    分解(h_command, co, p1, p2);

    // Labels, "code_end" and every word the table does not hold end the block.
    const command_table::Command* command = command_table::find(co);
    if (command == nullptr) return false;

    using command_table::Effect;
    switch (command->effect) {
        case Effect::StartProgram: noteStartFailure(p1, platform_->startProgram(p1 + " " + p2)); break;
        case Effect::StartProgramAndWait: noteStartFailure(p1, platform_->runAndWait(p1, p2)); break;
        case Effect::Nothing: break;
        case Effect::SetMenuFile:
            P_File = resolvedMenuPath(p1);
            platform_->menuFileSet(P_File);
            break;
        case Effect::OpenMenu:
            P_File = resolvedMenuPath(p1);
            platform_->loadingMenuFile(P_File);
            INI_Load();
            break;
        case Effect::OpenStackedMenu:
        case Effect::ReopenStackedMenu: F_OpenStack(co, p1); break;
        case Effect::SendKey:
            if (auto code = vk::codeOfKeyParameter(p1); code && vk::keysymFor(*code) != 0) platform_->keyStroke(*code);
            break;
        case Effect::SendKeyCode:
            if (auto code = vk::codeOfKeyascParameter(p1); code && vk::keysymFor(*code) != 0) {
                platform_->keyStroke(*code);
            }
            break;
        case Effect::LatchShift: platform_->toggleKey(vk::kShift); break;
        case Effect::LatchAlt: platform_->toggleKey(vk::kAlt); break;
        case Effect::ReadCtrl: platform_->keyIsDown(vk::kControl); break;  // read and left alone: never latched
        case Effect::Beep: platform_->beep(); break;
        case Effect::EndBlock: break;
    }
    return !command->endsBlock;
}

bool MenuDefinition::F_OpenStack(const std::string& word, const std::string& path) {
    const command_table::Command* command = command_table::find(word);
    const auto effect = command ? command->effect : command_table::Effect::Nothing;
    if (effect == command_table::Effect::OpenStackedMenu) {
        ++depth_;
        if (depth_ < 1 || depth_ > kStackSlots) return false;
        slots_[static_cast<size_t>(depth_)] = resolvedMenuPath(path);
    } else if (effect == command_table::Effect::ReopenStackedMenu) {
        --depth_;
        if (depth_ < 1 || depth_ > kStackSlots) return false;
    } else {
        return true;
    }
    P_File = slots_[static_cast<size_t>(depth_)];
    platform_->loadingMenuFile(P_File);
    INI_Load();
    return true;
}
