// A menu file being edited: the state, where it came from, whether it has changed since it was last saved,
// and undo and redo. Read and written through the launcher's own menu object (MenuDefinition) on an image of the file's
// bytes, so keys and sections the editor does not know, and bytes that are not Shift-JIS, stay as they were.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "menu_state.h"

class MenuDefinition;

namespace menupen {

class MenuDocument {
public:
    // A new, unnamed menu whose file would start as `bytes` (a starting menu, starting_menus.h).
    static MenuDocument fromBytes(const std::string& bytes);
    // A new, unnamed menu holding `state` (nothing to save yet).
    static MenuDocument fresh(const MenuState& state);
    // Opens `path`; false with `error` (Japanese) when it cannot be read.
    static bool open(const std::string& path, MenuDocument& document, std::string& error);

    const MenuState& state() const { return state_; }
    const std::string& path() const { return path_; }  // empty until saved
    bool modified() const { return state_ != saved_; }

    // Runs `edit` on a copy of the state; when the copy differs it becomes the state and the old one can be
    // undone. False when nothing changed.
    bool change(const std::function<void(MenuState&)>& edit);
    // The same, but a run of changes with the same non-empty `mergeKey` (typing into one field) is undone as one.
    bool change(const std::function<void(MenuState&)>& edit, const std::string& mergeKey);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    // The command lines as the launcher will hold them, "code_end" last.
    std::vector<std::string> commandLines() const { return joinedLines(state_); }
    // The launcher's menu object as it will read the saved file (P_File = `path`).
    void fillMenu(MenuDefinition& menu, const std::string& path) const;
    // The file's bytes as saving to `path` would write them.
    std::string bytesFor(const std::string& path) const;
    // Writes the menu to `path` atomically (a crash leaves the old file or the new one, never a torn one) and
    // makes it the document's file. False with `error` (Japanese) when it cannot be written; nothing changes then.
    bool saveAs(const std::string& path, std::string& error);

private:
    void load(const std::string& path, const std::string& bytes);

    std::string path_;
    std::string bytes_;  // the file as last read or saved: what the editor does not know comes from here
    MenuState state_;
    MenuState saved_;
    // The file's own Kel_Gc_Max and the items read under it: the launcher reads at most 999 items, and a file
    // that names more keeps its count as long as the items are the ones read.
    int32_t fileItemCount_ = 0;
    std::size_t itemsRead_ = 0;
    std::vector<MenuState> undo_;
    std::vector<MenuState> redo_;
    std::string lastMergeKey_;
};

}  // namespace menupen
