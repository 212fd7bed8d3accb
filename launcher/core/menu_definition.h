// One menu definition in memory: the menu's settings, its items, the command lines behind them, and
// the interpreter that runs a block of those lines. No widgets: the menu screens read it, `Main` drives it.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher_platform.h"

class MenuFileImage;

// A menu file that stands at its path but cannot be read (a pipe, a device, a folder, a file over the limit, no
// permission): the launcher names it and ends instead of showing an empty menu and writing one over it. The
// message names the file and the reason.
struct MenuUnreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MenuItem {
    int32_t X = 0, Y = 0, XX = 0, YY = 0;  // read from the file, used by no screen, never written back
    std::string Text;                      // caption
    std::string Bmp;                       // picture shown for the item
    std::string BmpSet;                    // picture shown while the item is highlighted
    std::string DVC;                       // command word: a label of the command lines, or "stop" / "end"

    // "N_Voice": a recording (WAV) played in a speaking menu instead of the item's spoken text, named relative to
    // the menu's folder. Read only, never written back, like "Speak".
    std::string Voice;
};

class MenuDefinition {
public:
    // The file holds at most this many command lines, the closing "code_end" included;
    // the same bound limits how many items one load reads.
    static constexpr int kMaxLines = 999;
    // Slots of the "neopen" / "reopen" file stack.
    static constexpr int kStackSlots = 98;

    MenuDefinition();  // commands have no effect outside the object
    explicit MenuDefinition(LauncherPlatform& platform);

    std::string P_File;
    int32_t Kel_Interval1 = 0;
    std::string Kel_GType;
    int32_t Kel_Gc_Max = 0;
    int32_t Kel_Gc_X = 0;
    int32_t Kel_Gc_Y = 0;
    // "Speak": 1 speaks each item's text as the highlight reaches it and the chosen item's text. Read only,
    // never written back, so menu files without it stay byte for byte as they were.
    int32_t Kel_Speak = 0;
    // Switch access, read only like "Speak"; 0 or absent keeps the plain behaviour.
    // "Accept": a button counts only once it has been held this many milliseconds.
    int32_t Kel_Accept = 0;
    // "Pause": milliseconds after the menu appears during which presses are ignored.
    int32_t Kel_Pause = 0;
    // "Scan": "row" scans the text menus row by row, then the items of the chosen row.
    std::string Kel_Scan;
    // "Frame": the colour ("#RRGGBB") of the frame around a highlighted picture item that has no highlight
    // picture, "0" for none; empty when the key is absent (the screens then use their default frame).
    std::string Kel_Frame;
    // The picture menu, read only like "Speak" (0 or absent keeps the screen as it has always been):
    // "Labels": 1 writes each item's text under its picture (in the cell, where its picture is missing).
    int32_t Kel_Labels = 0;
    // "PictureGrid": 1 lays the pictures out on Kel_Gc_X × Kel_Gc_Y cells (picture_layout.h) instead of 3 × 2.
    int32_t Kel_PictureGrid = 0;
    // "LeaveHold": a program started by "exerunwait" is ended when the choosing button is held this many
    // milliseconds while it runs (0 or absent: never). Read only, like "Speak".
    int32_t Kel_LeaveHold = 0;
    int32_t DL_Index = 0;
    // Shown on the menu for a few seconds when it appears, then gone: why a program of the block chosen
    // last could not be started. Set by the interpreter; empty when every start succeeded.
    std::string Notice;

    // --- the menu definition file ---
    // Reads P_File (a missing file gives the defaults); throws MenuUnreadable for a file that cannot be read.
    void INI_Load();
    void INI_Save();
    // The same on an image the caller holds (an editor reads and writes a document this way); INI_SaveTo
    // only changes the image, the caller saves it. INI_LoadFrom adds to the items held, as INI_Load does.
    void INI_LoadFrom(MenuFileImage& file);
    void INI_SaveTo(MenuFileImage& file) const;
    // The items and command lines an editor has made, in place of those held; the lines are held in
    // lower case, as a load holds them, and end with "code_end" (added when missing), except 999 lines without
    // one, which stay as they are (as a load holds them: the file keeps its line 999).
    void replaceContents(std::vector<MenuItem> items, std::vector<std::string> lines);
    // A command line as a load holds it: in lower case (bytes that are not Shift-JIS kept as they are).
    static std::string heldLine(const std::string& line);

    // Fields of item h_Cnt (1-based). A number outside 1 to itemCount() names no item and reads as an
    // item whose texts are all empty, so a screen or a stale DL_Index never reads out of bounds.
    void Get_Par(int32_t h_Cnt, std::string& h_画像, std::string& h_選択画像, std::string& h_コマンド) const;
    std::string F_GetPar_Text(int32_t h_Cnt) const;
    std::string F_GetPar_Command(int32_t h_Cnt) const;

    // --- the command interpreter ---
    // The chosen item's command word, exactly as stored ("" when DL_Index names no item).
    std::string F_RunWord() const;
    // Runs the block after the first line equal to the label (h_command, or the chosen item's word
    // when empty); false when no line carries that label.
    bool F_Run(const std::string& h_command);
    // Executes one command line; true = go on with the next line.
    bool F_Command(const std::string& h_command);
    // Splits a line into the command word and two parameters.
    static void 分解(const std::string& h_command, std::string& h_co, std::string& h_par1, std::string& h_par2);
    // What 分解 leaves after the third token: text that never reaches a command (a third parameter).
    static std::string 分解の残り(const std::string& h_command);
    // "neopen" / "reopen" on the file stack; false when the depth leaves 1 to 98 (nothing is loaded).
    bool F_OpenStack(const std::string& word, const std::string& path);

    // Read-only views for tests and tools.
    const std::vector<std::string>& commandLines() const { return lines_; }  // line n at index n - 1
    const std::vector<MenuItem>& items() const { return items_; }            // item n at index n - 1
    // The number of items held: those of every load into this object, or an editor's.
    int32_t itemCount() const { return static_cast<int32_t>(items_.size()); }
    int32_t stackDepth() const { return depth_; }
    LauncherPlatform& platform() const { return *platform_; }

private:
    static int32_t readLong(const MenuFileImage& file, const std::string& key, int32_t fallback);
    std::string resolvedMenuPath(const std::string& p1) const;
    // Says on stderr, and keeps in Notice, why `program` could not be started (nothing when it was).
    void noteStartFailure(const std::string& program, const Outcome& started);

    LauncherPlatform* platform_;
    std::vector<MenuItem> items_;     // item n at index n - 1
    std::vector<std::string> lines_;  // command line n at index n - 1, all lower case
    int32_t depth_ = 0;
    std::array<std::string, kStackSlots + 1> slots_;  // slots 1 to 98; slot 0 is never used
};
