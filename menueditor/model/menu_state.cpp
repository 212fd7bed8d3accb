#include "menu_state.h"

#include <algorithm>
#include <set>

#include "menu_definition.h"

namespace menupen {

namespace {

const char* const kListEnd = "code_end";

// "code_end" can be no label: written as one, it would end the launcher's list there, and every block after it
// would be lost.
bool isItemLabel(const std::string& word) {
    return !word.empty() && word != "stop" && word != "end" && word != kListEnd;
}

bool sharedWord(const MenuState& state, size_t index) {
    for (size_t i = 0; i < state.items.size(); ++i) {
        if (i != index && state.items[i].word == state.items[index].word) return true;
    }
    return false;
}

bool named(const MenuState& state, const std::string& label) {
    return std::any_of(state.items.begin(), state.items.end(), [&](const EditorItem& it) { return it.word == label; });
}

// Every line of the list, for telling whether a new label is free.
std::set<std::string> allLines(const MenuState& state) {
    std::set<std::string> lines(state.head.begin(), state.head.end());
    for (const Block& b : state.blocks) {
        lines.insert(b.label);
        lines.insert(b.body.begin(), b.body.end());
    }
    for (const EditorItem& it : state.items) lines.insert(it.word);
    return lines;
}

std::string freeLabel(const MenuState& state) {
    const std::set<std::string> taken = allLines(state);
    for (int n = 1;; ++n) {
        std::string label = "*item" + std::to_string(n);
        if (!taken.count(label)) return label;
    }
}

// Removes the block an item has just left when no item names it any more and the editor can write it again;
// a block written by hand, or one no item named before, stays.
void dropLeftBlock(MenuState& state, const std::string& label) {
    if (!isItemLabel(label) || named(state, label)) return;
    std::erase_if(state.blocks, [&](const Block& b) {
        return b.label == label && actionOf(b.label, b.body).kind != ActionKind::Lines;
    });
}

}  // namespace

const std::vector<std::string>& extraSettingKeys() {
    static const std::vector<std::string> keys = {"Speak", "Accept", "Pause", "Scan", "Frame", "Labels", "PictureGrid"};
    return keys;
}

void cutIntoBlocks(MenuState& state, const std::vector<std::string>& lines) {
    state.head.clear();
    state.blocks.clear();
    std::set<std::string> words;
    for (const EditorItem& it : state.items) {
        if (isItemLabel(it.word)) words.insert(it.word);
    }
    std::set<std::string> started;
    for (const std::string& line : lines) {
        if (line == kListEnd) break;
        const bool label = (!line.empty() && line[0] == '*') || words.count(line);
        if (label && !started.count(line)) {
            started.insert(line);
            state.blocks.push_back({line, {}});
        } else if (state.blocks.empty()) {
            state.head.push_back(line);
        } else {
            state.blocks.back().body.push_back(line);
        }
    }
}

std::vector<std::string> joinedLines(const MenuState& state) {
    std::vector<std::string> lines = state.head;
    for (const Block& b : state.blocks) {
        lines.push_back(b.label);
        lines.insert(lines.end(), b.body.begin(), b.body.end());
    }
    lines.push_back(kListEnd);
    return lines;
}

const Block* blockOf(const MenuState& state, const std::string& word) {
    if (!isItemLabel(word)) return nullptr;
    for (const Block& b : state.blocks) {
        if (b.label == word) return &b;
    }
    return nullptr;
}

ItemAction actionOfItem(const MenuState& state, size_t index) {
    const EditorItem& item = state.items.at(index);
    const Block* block = blockOf(state, item.word);
    return actionOf(item.word, block ? block->body : std::vector<std::string>{});
}

bool setItemAction(MenuState& state, size_t index, const ItemAction& action) {
    if (index >= state.items.size() || !problemOf(action).empty()) return false;
    EditorItem& item = state.items[index];
    const std::string left = item.word;
    if (!hasBlock(action)) {
        item.word = wordOf(action);
        dropLeftBlock(state, left);
        return true;
    }
    // A word with capitals never matches a line (lines are held in lower case): it gets a new label too.
    if (!isItemLabel(item.word) || sharedWord(state, index) || MenuDefinition::heldLine(item.word) != item.word) {
        item.word = freeLabel(state);
    }
    std::vector<std::string> body;
    for (const std::string& line : blockLines(action)) body.push_back(MenuDefinition::heldLine(line));
    for (Block& b : state.blocks) {
        if (b.label == item.word) {
            b.body = std::move(body);
            if (item.word != left) dropLeftBlock(state, left);
            return true;
        }
    }
    state.blocks.push_back({item.word, std::move(body)});
    if (item.word != left) dropLeftBlock(state, left);
    return true;
}

void addItem(MenuState& state) { state.items.push_back({}); }

void removeItem(MenuState& state, size_t index) {
    if (index >= state.items.size()) return;
    const std::string left = state.items[index].word;
    state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(index));
    dropLeftBlock(state, left);
}

void moveItem(MenuState& state, size_t index, int step) {
    const long to = static_cast<long>(index) + step;
    if (index >= state.items.size() || to < 0 || to >= static_cast<long>(state.items.size())) return;
    std::swap(state.items[index], state.items[static_cast<size_t>(to)]);
}

int itemOfLine(const MenuState& state, int line) {
    int n = static_cast<int>(state.head.size());
    for (const Block& b : state.blocks) {
        const int first = n + 1;
        n += 1 + static_cast<int>(b.body.size());
        if (line >= first && line <= n) {
            for (size_t i = 0; i < state.items.size(); ++i) {
                if (state.items[i].word == b.label) return static_cast<int>(i);
            }
            return -1;
        }
    }
    return -1;
}

}  // namespace menupen
