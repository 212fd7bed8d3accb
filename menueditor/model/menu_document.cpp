#include "menu_document.h"

#include <algorithm>
#include <cstdlib>

#include "atomic_file.h"
#include "checked_read.h"
#include "menu_definition.h"
#include "menu_file_image.h"

namespace menupen {

namespace {

const char* const kSettingsSection = "Kel6";
const char* const kItemsSection = "HM1.4";
// Undo keeps this many steps; a long session does not grow without end.
constexpr size_t kUndoSteps = 500;

}  // namespace

MenuDocument MenuDocument::fromBytes(const std::string& bytes) {
    MenuDocument document;
    document.load("", bytes);
    return document;
}

MenuDocument MenuDocument::fresh(const MenuState& state) {
    MenuDocument document;
    document.load("", "");
    document.state_ = state;
    document.saved_ = state;
    return document;
}

bool MenuDocument::open(const std::string& path, MenuDocument& document, std::string& error) {
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(path, profile::kLargestFile, bytes);
    if (!read.ok()) {
        error = "「" + path + "」を読めません: " + checked_read::reason(read, profile::kLargestFile);
        return false;
    }
    MenuDocument opened;
    opened.load(path, bytes);
    document = std::move(opened);
    return true;
}

void MenuDocument::load(const std::string& path, const std::string& bytes) {
    path_ = path;
    bytes_ = bytes;
    MenuFileImage image(path, bytes);
    MenuDefinition menu;
    menu.P_File = path;
    menu.INI_LoadFrom(image);

    MenuState state;
    state.settings.intervalMs = menu.Kel_Interval1;
    state.settings.gtype = menu.Kel_GType;
    state.settings.columns = menu.Kel_Gc_X;
    state.settings.rows = menu.Kel_Gc_Y;
    image.Pr_IniLabel = kSettingsSection;
    for (const std::string& key : extraSettingKeys()) state.settings.extra[key] = image.Get_iniSTR(key, "");
    for (const MenuItem& item : menu.items()) {
        state.items.push_back({item.Text, item.Bmp, item.BmpSet, item.DVC, item.Voice});
    }
    fileItemCount_ = menu.Kel_Gc_Max;
    itemsRead_ = menu.items().size();
    cutIntoBlocks(state, menu.commandLines());

    state_ = state;
    saved_ = state;
    undo_.clear();
    redo_.clear();
}

bool MenuDocument::change(const std::function<void(MenuState&)>& edit) { return change(edit, ""); }

bool MenuDocument::change(const std::function<void(MenuState&)>& edit, const std::string& mergeKey) {
    MenuState next = state_;
    edit(next);
    if (next == state_) return false;
    const bool merge = !mergeKey.empty() && mergeKey == lastMergeKey_ && !undo_.empty() && redo_.empty();
    lastMergeKey_ = mergeKey;
    if (merge) {
        state_ = std::move(next);
        return true;
    }
    undo_.push_back(std::move(state_));
    if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
    redo_.clear();
    state_ = std::move(next);
    return true;
}

void MenuDocument::undo() {
    lastMergeKey_.clear();
    if (undo_.empty()) return;
    redo_.push_back(std::move(state_));
    state_ = std::move(undo_.back());
    undo_.pop_back();
}

void MenuDocument::redo() {
    lastMergeKey_.clear();
    if (redo_.empty()) return;
    undo_.push_back(std::move(state_));
    state_ = std::move(redo_.back());
    redo_.pop_back();
}

void MenuDocument::fillMenu(MenuDefinition& menu, const std::string& path) const {
    menu.P_File = path;
    menu.Kel_Interval1 = state_.settings.intervalMs;
    menu.Kel_GType = state_.settings.gtype;
    menu.Kel_Gc_Max = static_cast<int32_t>(state_.items.size());
    if (state_.items.size() == itemsRead_ && fileItemCount_ > menu.Kel_Gc_Max) menu.Kel_Gc_Max = fileItemCount_;
    menu.Kel_Gc_X = state_.settings.columns;
    menu.Kel_Gc_Y = state_.settings.rows;
    // The keys the launcher only reads, as it reads them: the preview shows the frame, labels and grid they ask for.
    const auto extra = [this](const char* key) {
        const auto it = state_.settings.extra.find(key);
        return it == state_.settings.extra.end() ? std::string() : it->second;
    };
    const auto number = [&](const char* key) { return static_cast<int32_t>(std::atol(extra(key).c_str())); };
    menu.Kel_Speak = number("Speak");
    menu.Kel_Accept = std::max(number("Accept"), 0);
    menu.Kel_Pause = std::max(number("Pause"), 0);
    menu.Kel_Scan = extra("Scan");
    menu.Kel_Frame = extra("Frame");
    menu.Kel_Labels = number("Labels");
    menu.Kel_PictureGrid = number("PictureGrid");
    std::vector<MenuItem> items;
    for (const EditorItem& it : state_.items) {
        MenuItem item;
        item.Text = it.text;
        item.Bmp = it.bmp;
        item.BmpSet = it.bmpSet;
        item.DVC = it.word;
        items.push_back(std::move(item));
    }
    menu.replaceContents(std::move(items), joinedLines(state_));
}

std::string MenuDocument::bytesFor(const std::string& path) const {
    MenuFileImage image(path, bytes_);
    MenuDefinition menu;
    fillMenu(menu, path);
    menu.INI_SaveTo(image);

    // The keys the launcher reads but never writes: written only when they changed, so a file keeps them as
    // they were spelt (or keeps not having them).
    image.Pr_IniLabel = kSettingsSection;
    MenuFileImage before("", bytes_);
    before.Pr_IniLabel = kSettingsSection;
    for (const auto& [key, value] : state_.settings.extra) {
        if (value != before.Get_iniSTR(key, "")) image.Set_iniSTR(key, value);
    }
    // The same for the items' voices, item by item as they stand now (an item moved takes its voice along).
    image.Pr_IniLabel = kItemsSection;
    before.Pr_IniLabel = kItemsSection;
    for (size_t i = 0; i < state_.items.size(); ++i) {
        const std::string key = std::to_string(i + 1) + "_Voice";
        if (state_.items[i].voice != before.Get_iniSTR(key, "")) image.Set_iniSTR(key, state_.items[i].voice);
    }
    return image.bytes();
}

bool MenuDocument::saveAs(const std::string& path, std::string& error) {
    const std::string bytes = bytesFor(path);
    std::string reason;
    if (!atomic_file::writeAll(path, bytes, &reason)) {
        error = "保存できません: " + reason;  // the reason names the file
        return false;
    }
    path_ = path;
    bytes_ = bytes;
    // What was saved reads back as the launcher holds it; the state stays as it is (undo too), only the
    // mark of unsaved changes goes.
    saved_ = state_;
    lastMergeKey_.clear();
    return true;
}

}  // namespace menupen
