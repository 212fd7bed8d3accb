// The menu document on real files: what the editor does not know survives byte for byte, a saved menu runs in
// the launcher's own reader and interpreter, undo and the unsaved mark, saving that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "dry_run.h"
#include "menu_definition.h"
#include "menu_document.h"
#include "not_shift_jis.h"
#include "sjis.h"
#include "starting_menus.h"
#include "temp_folder.h"

using namespace menupen;

namespace {

// A menu as a person may have written it: comments, a section and keys the editor does not know, a block of
// hand-written lines, keys of [Kel6] read by the launcher only.
std::string handWrittenMenu() {
    return sjis::encode(
        "; my menu\r\n"
        "[Kel6]\r\n"
        "Interval1=3000\r\n"
        "GType=Gx\r\n"
        "Kel_Gc_Max=3\r\n"
        "Kel_Gc_X=3\r\n"
        "Kel_Gc_Y=1\r\n"
        "Speak=1\r\n"
        "Colour=blue\r\n"
        "[HM1.4]\r\n"
        "1_Text=ゲーム\r\n"
        "1_DVC=*game\r\n"
        "2_Text=メモ\r\n"
        "2_DVC=*memo\r\n"
        "3_Text=終了\r\n"
        "3_DVC=stop\r\n"
        "[Notes]\r\n"
        "who=ann\r\n"
        "[DVC]\r\n"
        "\\1=*game\r\n"
        "\\2=exerunwait hop4\r\n"
        "\\3=return\r\n"
        "\\4=*memo\r\n"
        "\\5=rem the note\r\n"
        "\\6=exerunwait xmessage -file note.txt\r\n"
        "\\7=return\r\n"
        "\\8=code_end\r\n");
}

std::string dryRun(const std::string& menu, const std::string& label) {
    std::ostringstream out, err;
    kel6::DryRun(menu, label, out, err);
    return out.str();
}

MenuDocument opened(const std::string& path) {
    MenuDocument doc = MenuDocument::fromBytes("");
    std::string error;
    EXPECT_TRUE(MenuDocument::open(path, doc, error)) << error;
    return doc;
}

}  // namespace

TEST(MenuDocument, ReadsItemsActionsAndSettings) {
    TempFolder dir;
    writeBytes(dir.file("menu.ini"), handWrittenMenu());
    MenuDocument doc = opened(dir.file("menu.ini"));
    const MenuState& s = doc.state();
    EXPECT_EQ(s.settings.intervalMs, 3000);
    EXPECT_EQ(s.settings.gtype, "Gx");
    EXPECT_EQ(s.settings.extra.at("Speak"), "1");
    ASSERT_EQ(s.items.size(), 3u);
    EXPECT_EQ(s.items[0].text, "ゲーム");
    EXPECT_EQ(actionOfItem(s, 0).kind, ActionKind::StartProgram);
    EXPECT_EQ(actionOfItem(s, 0).program, "hop4");
    EXPECT_EQ(actionOfItem(s, 1).kind, ActionKind::Lines);  // a comment line: written by hand
    EXPECT_EQ(actionOfItem(s, 2).kind, ActionKind::Stop);
    EXPECT_FALSE(doc.modified());
}

TEST(MenuDocument, WhatTheEditorDoesNotKnowIsKeptByteForByte) {
    TempFolder dir;
    std::string menu = handWrittenMenu();
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        // Bytes that are not Shift-JIS in an item's text, in a hand-written line and in an unknown key.
        std::string bytes = menu;
        bytes.replace(bytes.find("who=ann"), 7, "who=" + c.bytes);
        bytes.insert(bytes.find("\\5=rem the note") + 15, c.bytes);
        bytes.insert(bytes.find("2_Text=") + 7, c.bytes);
        writeBytes(dir.file("in.ini"), bytes);

        MenuDocument doc = opened(dir.file("in.ini"));
        ASSERT_TRUE(doc.change([](MenuState& s) { s.items[0].text = "あそぶ"; }));
        std::string error;
        ASSERT_TRUE(doc.saveAs(dir.file("out.ini"), error)) << error;  // another name: kept from what was opened
        const std::string saved = readBytes(dir.file("out.ini"));

        for (const char* kept : {"; my menu\r\n", "Speak=1\r\n", "Colour=blue\r\n", "[Notes]\r\n"}) {
            EXPECT_NE(saved.find(kept), std::string::npos) << kept;
        }
        EXPECT_NE(saved.find("who=" + c.bytes + "\r\n"), std::string::npos);
        EXPECT_NE(saved.find("2_Text=" + c.bytes), std::string::npos);
        // Command lines are held in lower case, as the launcher holds them; the kept bytes are not touched.
        EXPECT_NE(saved.find("rem the note" + c.bytes), std::string::npos);
        EXPECT_NE(saved.find(sjis::encode("1_Text=あそぶ")), std::string::npos);
        EXPECT_EQ(readBytes(dir.file("in.ini")), bytes);  // the file opened is not touched
    }
}

TEST(MenuDocument, TheCaregiversMenuRunsInTheLauncher) {
    TempFolder dir;
    MenuState state = startingMenus().at(1).state;  // the text grid
    MenuDocument doc = MenuDocument::fresh(state);
    ItemAction game;
    game.kind = ActionKind::StartProgram;
    game.program = "hop4";
    ItemAction note;
    note.kind = ActionKind::StartProgram;
    note.program = "xmessage";
    note.arguments = {"-file", dir.file("note.txt")};
    ItemAction key;
    key.kind = ActionKind::SendKeys;
    key.keys = {{65, true, false}};
    ASSERT_TRUE(doc.change([&](MenuState& s) {
        s.items.resize(4);
        s.items[0].text = "ゲーム";
        s.items[1].text = "メモ";
        s.items[2].text = "A";
        s.items[3] = {"おわり", "", "", "stop", ""};
        setItemAction(s, 0, game);
        setItemAction(s, 1, note);
        setItemAction(s, 2, key);
        s.settings.columns = 2;
        s.settings.rows = 2;
    }));
    EXPECT_TRUE(doc.modified());
    std::string error;
    ASSERT_TRUE(doc.saveAs(dir.file("care.ini"), error)) << error;
    EXPECT_FALSE(doc.modified());

    // The launcher's own reader sees the menu the editor shows.
    MenuDefinition menu;
    menu.P_File = dir.file("care.ini");
    menu.INI_Load();
    ASSERT_EQ(menu.itemCount(), 4);
    EXPECT_EQ(menu.Kel_GType, "Gx");
    EXPECT_EQ(menu.F_GetPar_Command(4), "stop");
    EXPECT_EQ(dryRun(dir.file("care.ini"), menu.F_GetPar_Command(1)), "spawn-wait hop4 \nend found\n");
    EXPECT_EQ(dryRun(dir.file("care.ini"), menu.F_GetPar_Command(2)),
              "spawn-wait xmessage -file " + dir.file("note.txt") + "\nend found\n");
    EXPECT_EQ(dryRun(dir.file("care.ini"), menu.F_GetPar_Command(3)), "toggle 16\nkey 65\ntoggle 16\nend found\n");

    // Opened again, every item has the action it was given.
    MenuDocument again = opened(dir.file("care.ini"));
    EXPECT_EQ(actionOfItem(again.state(), 0), game);
    EXPECT_EQ(actionOfItem(again.state(), 1), note);
    EXPECT_EQ(actionOfItem(again.state(), 2), key);
    EXPECT_EQ(actionOfItem(again.state(), 3).kind, ActionKind::Stop);
}

TEST(MenuDocument, UndoRedoAndTheUnsavedMark) {
    MenuDocument doc = MenuDocument::fresh(startingMenus().at(0).state);
    EXPECT_FALSE(doc.change([](MenuState&) {}));  // nothing changed: nothing to undo
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.change([](MenuState& s) { s.items[0].text = "a"; }));
    ASSERT_TRUE(doc.change([](MenuState& s) { s.settings.intervalMs = 5000; }));
    EXPECT_TRUE(doc.modified());
    doc.undo();
    EXPECT_EQ(doc.state().settings.intervalMs, 3000);
    EXPECT_EQ(doc.state().items[0].text, "a");
    doc.undo();
    EXPECT_FALSE(doc.modified());  // back where it started
    EXPECT_FALSE(doc.canUndo());
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.state().settings.intervalMs, 5000);
    EXPECT_FALSE(doc.canRedo());
    ASSERT_TRUE(doc.change([](MenuState& s) { s.items[1].text = "b"; }));
    EXPECT_FALSE(doc.canRedo());  // a new change drops what could be redone
}

TEST(MenuDocument, LabelsAndBlocksFollowTheActions) {
    TempFolder dir;
    writeBytes(dir.file("menu.ini"), handWrittenMenu());
    MenuDocument doc = opened(dir.file("menu.ini"));
    ItemAction beep;
    beep.kind = ActionKind::Beep;
    ItemAction stop;
    stop.kind = ActionKind::Stop;
    ASSERT_TRUE(doc.change([&](MenuState& s) {
        s.items[2].word = "*game";  // two items on one label: changing one must not change the other
        setItemAction(s, 2, beep);
    }));
    const MenuState& s = doc.state();
    EXPECT_NE(s.items[2].word, "*game");
    EXPECT_EQ(actionOfItem(s, 0).program, "hop4");
    EXPECT_EQ(actionOfItem(s, 2).kind, ActionKind::Beep);

    // Items leaving their blocks: the editor's block goes, the hand-written one stays.
    ASSERT_TRUE(doc.change([&](MenuState& st) {
        setItemAction(st, 0, stop);
        setItemAction(st, 1, stop);
    }));
    std::vector<std::string> labels;
    for (const Block& b : doc.state().blocks) labels.push_back(b.label);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "*game"), 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "*memo"), 1);
}

TEST(MenuDocument, ABlockNoItemNamedBeforeStays) {
    MenuState state;
    state.items = {{"a", "", "", "*a", ""}};
    cutIntoBlocks(state, {"*a", "beep", "return", "*spare", "exerunwait hop4", "return", "code_end"});
    ItemAction stop;
    stop.kind = ActionKind::Stop;
    ASSERT_TRUE(setItemAction(state, 0, stop));
    EXPECT_EQ(joinedLines(state), (std::vector<std::string>{"*spare", "exerunwait hop4", "return", "code_end"}));
}

TEST(MenuDocument, AnItemOnTheWordCodeEndGetsALabelOfItsOwn) {
    // A hand-written item may name "code_end"; as a label it would end the list before the blocks after it.
    MenuState state;
    state.items = {{"a", "", "", "code_end", ""}, {"b", "", "", "*b", ""}};
    cutIntoBlocks(state, {"*b", "beep", "return", "code_end"});
    ItemAction beep;
    beep.kind = ActionKind::Beep;
    ASSERT_TRUE(setItemAction(state, 0, beep));
    EXPECT_EQ(state.items[0].word, "*item1");
    EXPECT_EQ(joinedLines(state),
              (std::vector<std::string>{"*b", "beep", "return", "*item1", "beep", "return", "code_end"}));
}

TEST(MenuDocument, ExtraSettingsAreWrittenOnlyWhenChanged) {
    TempFolder dir;
    writeBytes(dir.file("menu.ini"), handWrittenMenu());
    MenuDocument doc = opened(dir.file("menu.ini"));
    ASSERT_TRUE(doc.change([](MenuState& s) { s.settings.extra["Accept"] = "300"; }));
    const std::string bytes = doc.bytesFor(dir.file("menu.ini"));
    EXPECT_NE(bytes.find("Speak=1\r\n"), std::string::npos);  // as it was spelt
    EXPECT_NE(bytes.find("Accept=300"), std::string::npos);
    EXPECT_EQ(bytes.find("Scan="), std::string::npos);
    EXPECT_EQ(bytes.find("Frame="), std::string::npos);
}

// A voice is read from the file, kept as it was spelt while untouched, written when it is chosen or cleared, and
// follows its item when the items move.
TEST(MenuDocument, VoicesAreKeptByteForByteAndWrittenOnlyWhenChanged) {
    TempFolder dir;
    std::string menu = handWrittenMenu();
    const std::string spelt = sjis::encode("1_Voice=こえ.wav  \r\n");  // blanks after the value
    menu.insert(menu.find("2_Text="), spelt + "2_VOICE=memo.wav\r\n");
    writeBytes(dir.file("menu.ini"), menu);
    MenuDocument doc = opened(dir.file("menu.ini"));
    ASSERT_EQ(doc.state().items.size(), 3u);
    EXPECT_EQ(doc.state().items[1].voice, "memo.wav");
    EXPECT_TRUE(doc.change([](MenuState& s) { s.items[0].text = "あそぶ"; }));
    const std::string untouched = doc.bytesFor(dir.file("menu.ini"));
    EXPECT_NE(untouched.find(spelt), std::string::npos);
    EXPECT_NE(untouched.find("2_VOICE=memo.wav\r\n"), std::string::npos);
    EXPECT_EQ(untouched.find("3_Voice"), std::string::npos);

    ASSERT_TRUE(doc.change([](MenuState& s) {
        s.items[2].voice = "voices/end.wav";
        s.items[1].voice.clear();
    }));
    ASSERT_TRUE(doc.change([](MenuState& s) { moveItem(s, 2, -1); }));  // the last item, with its voice, to place 2
    std::string error;
    ASSERT_TRUE(doc.saveAs(dir.file("menu.ini"), error)) << error;
    MenuDefinition launcher;
    launcher.P_File = dir.file("menu.ini");
    launcher.INI_Load();
    ASSERT_EQ(launcher.items().size(), 3u);
    EXPECT_EQ(launcher.items()[0].Voice, "こえ.wav");
    EXPECT_EQ(launcher.items()[1].Voice, "voices/end.wav");
    EXPECT_EQ(launcher.items()[1].Text, "終了");
    EXPECT_EQ(launcher.items()[2].Voice, "");
}

TEST(MenuDocument, ASaveThatFailsChangesNothing) {
    TempFolder dir;
    writeBytes(dir.file("menu.ini"), handWrittenMenu());
    MenuDocument doc = opened(dir.file("menu.ini"));
    ASSERT_TRUE(doc.change([](MenuState& s) { s.items[0].text = "x"; }));
    std::string error;
    EXPECT_FALSE(doc.saveAs(dir.file("missing/menu.ini"), error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.path(), dir.file("menu.ini"));

    MenuDocument none = MenuDocument::fromBytes("");
    EXPECT_FALSE(MenuDocument::open(dir.file("nothing.ini"), none, error));
}

// What stands at the path but is no menu is refused at once with the reason (a pipe held the editor before any
// window, /dev/zero filled the memory).
TEST(MenuDocument, OpensOnlyARegularFileWithinTheLimit) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.ini"));
    std::filesystem::create_directory(dir.file("folder.ini"));
    writeBytes(dir.file("huge.ini"), "[Kel6]\r\n");
    std::filesystem::resize_file(dir.file("huge.ini"), 17 * 1024 * 1024);
    const std::pair<const char*, const char*> cases[] = {{"pipe.ini", "通常のファイルではありません"},
                                                         {"zero.ini", "通常のファイルではありません"},
                                                         {"folder.ini", "フォルダです"},
                                                         {"huge.ini", "大きすぎます"}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        MenuDocument doc = MenuDocument::fromBytes("");
        std::string error;
        EXPECT_FALSE(MenuDocument::open(dir.file(name), doc, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// A menu larger than the launcher reads (10,000 items, 999 command lines before any "code_end"): an open and a
// save keep its Kel_Gc_Max and its line 999 as written instead of lowering them to what was read.
TEST(MenuDocument, AMenuLargerThanTheLauncherReadsKeepsItsCountAndLine999) {
    TempFolder dir;
    std::string file =
        "[Kel6]\r\nTest=test\r\nInterval1=2000\r\nGtype=Gx\r\nKel_Gc_Max=10000\r\nKel_Gc_X=100\r\n"
        "Kel_Gc_Y=100\r\n[HM1.4]\r\n";
    for (int n = 1; n <= 10000; ++n) file += std::to_string(n) + "_DVC=*a\r\n";
    file += "[DVC]\r\n\\1=*a\r\n";
    for (int n = 2; n <= 999; ++n) file += "\\" + std::to_string(n) + "=beep\r\n";
    writeBytes(dir.file("big.ini"), file);
    MenuDocument doc = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(dir.file("big.ini"), doc, error)) << error;
    ASSERT_TRUE(doc.saveAs(dir.file("big.ini"), error)) << error;
    const std::string saved = readBytes(dir.file("big.ini"));
    // Values are written padded with blanks, as the launcher writes them.
    EXPECT_NE(saved.find("\r\nKel_Gc_Max=10000 "), std::string::npos) << saved.substr(0, 200);
    EXPECT_NE(saved.find("\r\n\\999=beep "), std::string::npos);
    EXPECT_EQ(saved.find("code_end"), std::string::npos);
}
