#include "item_action.h"

#include <optional>

#include "command_quoting.h"
#include "command_table.h"
#include "menu_definition.h"

namespace menupen {

namespace {

using command_table::Effect;

// The words the editor writes, as the launcher knows them.
std::string commandWord(Effect effect) { return std::string(command_table::wordOf(effect)); }

// The effect of a line's command word; Effect::Nothing also for a word that is no command.
Effect effectOf(const std::string& word) {
    const command_table::Command* command = command_table::find(word);
    return command ? command->effect : Effect::Nothing;
}

std::string joinedArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        if (argument.empty()) continue;  // the command-line rule drops an empty argument anyway
        if (!joined.empty()) joined += ' ';
        joined += quoteForCommandLine(argument);
    }
    return joined;
}

std::optional<std::string> startLine(bool wait, const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) return std::nullopt;
    return lineWithParameters(commandWord(wait ? Effect::StartProgramAndWait : Effect::StartProgram),
                              quoteForCommandLine(program), joinedArguments(arguments));
}

std::vector<std::string> keyLines(const std::vector<KeyPress>& keys) {
    std::vector<std::string> lines;
    for (const KeyPress& key : keys) {
        // The latches are toggles: pressed before the key and released after it, in reverse order.
        if (key.shift) lines.push_back(commandWord(Effect::LatchShift));
        if (key.alt) lines.push_back(commandWord(Effect::LatchAlt));
        lines.push_back(commandWord(Effect::SendKeyCode) + " " + std::to_string(key.code));
        if (key.alt) lines.push_back(commandWord(Effect::LatchAlt));
        if (key.shift) lines.push_back(commandWord(Effect::LatchShift));
    }
    return lines;
}

// The candidate action a block could be written by; confirmed by writing it again.
ItemAction guessedAction(const std::vector<std::string>& block) {
    ItemAction action;
    action.kind = ActionKind::Lines;
    if (block.size() < 2 || block.back() != commandWord(Effect::EndBlock)) return action;
    const std::string& first = block.front();
    std::string word, p1, p2;
    MenuDefinition::分解(first, word, p1, p2);
    const Effect effect = effectOf(word);
    if (block.size() == 2 && first == commandWord(Effect::Beep)) {
        action.kind = ActionKind::Beep;
        return action;
    }
    const bool waits = effect == Effect::StartProgramAndWait;
    if (block.size() == 2 && (effect == Effect::StartProgram || waits)) {
        std::vector<std::string> parts = programAndArguments(p1, p2);
        if (parts.empty()) return action;
        if (waits && parts.size() == 2 && parts[0] == launcherProgram()) {
            action.kind = ActionKind::OpenMenu;
            action.menuPath = parts[1];
            return action;
        }
        action.kind = ActionKind::StartProgram;
        action.wait = waits;
        action.program = parts[0];
        action.arguments.assign(parts.begin() + 1, parts.end());
        return action;
    }
    // Keys: latches and keyasc lines only.
    bool shift = false, alt = false;
    std::vector<KeyPress> keys;
    for (size_t i = 0; i + 1 < block.size(); ++i) {
        std::string w, a, b;
        MenuDefinition::分解(block[i], w, a, b);
        if (block[i] == commandWord(Effect::LatchShift)) {
            shift = !shift;
        } else if (block[i] == commandWord(Effect::LatchAlt)) {
            alt = !alt;
        } else if (effectOf(w) == Effect::SendKeyCode) {
            // Written by the editor as decimal digits; anything else is confirmed or refused by writing it again.
            if (a.empty() || a.size() > 3 || a.find_first_not_of("0123456789") != std::string::npos) return action;
            keys.push_back({std::stoi(a), shift, alt});
        } else {
            return action;
        }
    }
    if (keys.empty()) return action;
    action.kind = ActionKind::SendKeys;
    action.keys = keys;
    return action;
}

}  // namespace

std::string wordOf(const ItemAction& action) {
    switch (action.kind) {
        case ActionKind::Stop: return "stop";
        case ActionKind::GoBack: return "end";
        default: return "";
    }
}

bool hasBlock(const ItemAction& action) {
    switch (action.kind) {
        case ActionKind::StartProgram:
        case ActionKind::SendKeys:
        case ActionKind::OpenMenu:
        case ActionKind::Beep:
        case ActionKind::Lines: return true;
        default: return false;
    }
}

std::string problemOf(const ItemAction& action) {
    switch (action.kind) {
        case ActionKind::StartProgram:
            if (action.program.empty()) return "起動するプログラムを選んでください";
            if (!startLine(action.wait, action.program, action.arguments))
                return "プログラムの名前に \" と ' の両方があると書けません";
            return "";
        case ActionKind::OpenMenu:
            if (action.menuPath.empty()) return "開くメニューファイルを選んでください";
            return "";
        case ActionKind::SendKeys:
            if (action.keys.empty()) return "送るキーを選んでください";
            for (const KeyPress& key : action.keys) {
                if (key.code < 1 || key.code > 255) return "キーのコードは 1 から 255 です";
            }
            return "";
        case ActionKind::Lines:
            for (const std::string& line : action.lines) {
                if (MenuDefinition::heldLine(line) == "code_end")
                    return "「code_end」の行でメニューのコマンドが終わってしまいます";
            }
            return "";
        default: return "";
    }
}

std::vector<std::string> blockLines(const ItemAction& action) {
    if (!problemOf(action).empty()) return {};
    std::vector<std::string> lines;
    switch (action.kind) {
        case ActionKind::StartProgram:
            lines.push_back(*startLine(action.wait, action.program, action.arguments));
            break;
        case ActionKind::OpenMenu: lines.push_back(*startLine(true, launcherProgram(), {action.menuPath})); break;
        case ActionKind::SendKeys: lines = keyLines(action.keys); break;
        case ActionKind::Beep: lines.push_back(commandWord(Effect::Beep)); break;
        case ActionKind::Lines: return action.lines;
        default: return {};
    }
    lines.push_back(commandWord(Effect::EndBlock));
    return lines;
}

ItemAction actionOf(const std::string& word, const std::vector<std::string>& block) {
    ItemAction action;
    if (word.empty()) return action;
    if (word == "stop") {
        action.kind = ActionKind::Stop;
        return action;
    }
    if (word == "end") {
        action.kind = ActionKind::GoBack;
        return action;
    }
    ItemAction guess = guessedAction(block);
    if (guess.kind != ActionKind::Lines && blockLines(guess) == block) return guess;
    action.kind = ActionKind::Lines;
    action.lines = block;
    return action;
}

}  // namespace menupen
