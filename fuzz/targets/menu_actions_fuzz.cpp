// The menu editor's reading of command lines into actions, on any text: every block reads as some action, and
// writing what was read gives the same lines; cutting a whole list into blocks and joining them again gives
// the list back; an action read from a block and set again on its item leaves the lines as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "item_action.h"
#include "menu_definition.h"
#include "menu_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line is an item's word, the rest the lines after its label, held as the launcher holds them.
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos <= text.size() && lines.size() < 300) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(MenuDefinition::heldLine(text.substr(pos, nl - pos)));
        pos = nl + 1;
    }
    const std::string word = lines.front();
    const std::vector<std::string> block(lines.begin() + 1, lines.end());

    const menupen::ItemAction action = menupen::actionOf(word, block);
    if (menupen::hasBlock(action)) {
        FUZZ_CHECK(menupen::blockLines(action) == block || !menupen::problemOf(action).empty(),
                   "writing the action read from a block does not give the block");
    } else {
        FUZZ_CHECK(menupen::wordOf(action) == word, "a word without a block does not come back");
    }

    // The whole list: an item on the word, the block after it.
    menupen::MenuState state;
    state.items.push_back({"", "", "", word});
    std::vector<std::string> list = {word};
    list.insert(list.end(), block.begin(), block.end());
    menupen::cutIntoBlocks(state, list);
    std::vector<std::string> expected;
    for (const std::string& line : list) {
        if (line == "code_end") break;
        expected.push_back(line);
    }
    expected.push_back("code_end");
    FUZZ_CHECK(menupen::joinedLines(state) == expected, "cutting into blocks and joining loses or adds lines");

    const menupen::ItemAction read = menupen::actionOfItem(state, 0);
    if (menupen::problemOf(read).empty() && menupen::hasBlock(read) && word == MenuDefinition::heldLine(word) &&
        !word.empty() && word != "stop" && word != "end" && word != "code_end") {
        menupen::MenuState again = state;
        menupen::setItemAction(again, 0, read);
        FUZZ_CHECK(menupen::joinedLines(again) == menupen::joinedLines(state),
                   "setting the action read from an item changes its lines");
    }
    return 0;
}
