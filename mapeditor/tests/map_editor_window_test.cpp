// The editing window on Qt's offscreen platform, worked as a user works it: dialogs answered by a
// script, strokes sent as mouse events with the button held.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>

#include "autosave_files.h"
#include "check_answer.h"
#include "grid_view.h"
#include "gridpen_test_documents.h"
#include "map_editor_window.h"
#include "map_file.h"
#include "map_grid.h"
#include "qt_test_application.h"
#include "stage_overview_window.h"
#include "utf8.h"
#include "wait_for.h"

namespace gridpen {
namespace {

QApplication& app() { return TestApplication(); }

// Answers the window's questions from a script and remembers what it was asked and told.
class ScriptedDialogs : public EditorDialogs {
public:
    std::deque<QString> files;      // answers of the open dialog; "" cancels
    std::deque<QString> saveFiles;  // answers of the save dialog; "" cancels
    bool saveAnswer = false;        // the answer to every はい/いいえ question
    std::deque<Answer> answers;     // answers given first, before saveAnswer is used
    int questions = 0;
    std::vector<QString> asked;
    std::vector<Answer> enterAnswers;  // what Enter would have answered, per question
    std::vector<bool> cancellable;
    bool watchAnswer = false;      // "見る" pressed after a message that offers it
    std::vector<QString> actions;  // the extra buttons offered
    int lookAnswer = -1;           // the shipped stage chosen to copy pictures from; -1 declines
    std::vector<QList<StageLook>> looksOffered;
    int dialogsShown = 0;
    int saveDialogsShown = 0;
    QString lastSelected;  // the name the open dialog showed when it opened
    struct Told {
        QString text;
        Kind kind;
    };
    std::vector<Told> told;

    QString chooseMapFile(QWidget*, const QString&, const QString& selected) override {
        ++dialogsShown;
        lastSelected = selected;
        if (files.empty()) return {};
        QString answer = files.front();
        files.pop_front();
        return answer;
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&) override {
        ++saveDialogsShown;
        if (saveFiles.empty()) return {};
        QString answer = saveFiles.front();
        saveFiles.pop_front();
        return answer;
    }
    Answer ask(QWidget*, const QString& title, const QString& text, bool canCancel, Answer enter) override {
        ++questions;
        EXPECT_EQ(title, QStringLiteral("gridpen"));
        asked.push_back(text);
        enterAnswers.push_back(enter);
        cancellable.push_back(canCancel);
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return saveAnswer ? Answer::Yes : Answer::No;
    }
    void tell(QWidget*, const QString&, const QString& text, Kind kind) override { told.push_back({text, kind}); }
    bool tellWithAction(QWidget*, const QString&, const QString& text, Kind kind, const QString& action) override {
        told.push_back({text, kind});
        actions.push_back(action);
        return watchAnswer;
    }
    int chooseStageLook(QWidget*, const QString& text, const QList<StageLook>& looks) override {
        told.push_back({text, Kind::Information});
        looksOffered.push_back(looks);
        return lookAnswer;
    }
};

// A stage file: terrain with the start mark, a goal digit, walls and a turn mark; a background with
// walls; a foreground with only its header. Every layer ends at line 6.
const std::string kStage =
    "   草原の丘       E\r\n"
    "                  E\r\n"
    " A         9      E\r\n"
    "                  E\r\n"
    "   AAAAA   L      E\r\n"
    " E AAAAA          E\r\n"
    "   ひと休み       E\r\n"
    "                  E\r\n"
    "                  E\r\n"
    "        AAA       E\r\n"
    "   AAAAAAAAAAAAAA E\r\n"
    " E AAAAAAAAAAAAAA E\r\n"
    "   雪             E\r\n"
    "                  E\r\n"
    "                  E\r\n"
    "                  E\r\n"
    "                  E\r\n"
    " E                E\r\n";

class MapEditorWindowTest : public ::testing::Test {
protected:
    MapEditorWindowTest() {
        writeBytes(dir.file("NewFile.TXT"), test::sjisBytes(kStage));
        writeBytes(dir.file("stage.txt"), test::sjisBytes(kStage));
        writeBytes(dir.file("other.txt"), test::sjisBytes(" E OTHERE\r\n E BE\r\n E FE\r\n"));
    }

    // Start-up as the program does it, with the open dialog answered by `answer` (the stage file stage.txt
    // unless given; an empty name cancels).
    void startWith(const QString& answer) {
        dialogs.files.push_back(answer);
        form.setAutosaveFolder(QString::fromStdString(dir.file("state")));
        form.start();
        form.show();
        QApplication::processEvents();
    }
    void startWith() { startWith(QString::fromStdString(dir.file("stage.txt"))); }

    QString caption(int k) const { return form.grid()->caption(k); }
    QPoint centre(int k) const { return form.grid()->cellRect(k).center(); }
    char32_t cell(int layer, int line, int column) const { return form.document().at(layer, line, column); }
    std::string line(int layer, int n) const { return utf8::fromU32(form.document().trimmedLine(layer, n)); }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, p, form.grid()->mapToGlobal(p), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form.grid(), &event);
    }
    // Presses on the first cell, moves over the others with the button held, releases.
    void stroke(std::initializer_list<int> cells) {
        auto it = cells.begin();
        mouse(QEvent::MouseButtonPress, centre(*it), Qt::LeftButton, Qt::LeftButton);
        for (++it; it != cells.end(); ++it) mouse(QEvent::MouseMove, centre(*it), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(*(cells.end() - 1)), Qt::LeftButton, Qt::NoButton);
    }

    QApplication& application = app();  // before any widget
    TempFolder dir;
    ScriptedDialogs dialogs;
    MapEditorWindow form{dialogs, QString::fromStdString(dir.path())};
};

TEST_F(MapEditorWindowTest, StartUpShowsTheTerrainOfTheChosenFile) {
    startWith();
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("stage.txt")));
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).fileName();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("stage.txt (%1) - gridpen  [地形]  100 %").arg(folder));
    EXPECT_EQ(form.layerButton(1)->text(), QStringLiteral("地形*"));
    EXPECT_EQ(form.layerButton(2)->text(), QStringLiteral("背景"));
    EXPECT_EQ(form.paletteEdit()->text(), QStringLiteral("  空白"));
    ASSERT_EQ(form.paletteList()->count(), 5);
    EXPECT_EQ(form.paletteList()->item(3)->text(), QStringLiteral("L 左方向転換"));
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("草原の丘"));
    // Columns 1-40 of lines 1-20, mark columns included: row 2 (line 3) holds "A" in column 2.
    EXPECT_EQ(caption(2 * 40 + 1), QStringLiteral("A"));
    EXPECT_EQ(caption(0 * 40 + 3), QStringLiteral("草"));
    EXPECT_EQ(caption(2 * 40 + 11), QStringLiteral("9"));
    // The start cell (column 11 of the "A" line) and the goal digit are tinted.
    EXPECT_EQ(form.grid()->background(2 * 40 + 10), QColor(255, 100, 100));
    EXPECT_EQ(form.grid()->background(2 * 40 + 11), QColor(100, 100, 255));
    // Scroll ranges: the last line is the foreground's end line; the width is 17.
    EXPECT_EQ(form.vScroll()->maximum(), 6);
    EXPECT_EQ(form.hScroll()->maximum(), 17);
    EXPECT_EQ(form.vScroll()->pageStep(), 20);
    EXPECT_EQ(form.hScroll()->pageStep(), 40);
    // The map ends after column 17: grid columns from 17 (0-based) on are outside; play stops the hero at
    // document column 10 (7 columns before the end), grid column 9.
    EXPECT_EQ(form.grid()->mapEndColumn(), 17);
    EXPECT_EQ(form.grid()->reachColumn(), 9);
    form.hScroll()->setValue(5);
    EXPECT_EQ(form.grid()->mapEndColumn(), 13);
    EXPECT_EQ(form.grid()->reachColumn(), 5);
}

TEST_F(MapEditorWindowTest, StartUpWithAFileThatCannotBeReadStartsUntitledAndSaysSo) {
    startWith(QString::fromStdString(dir.file("missing.txt")));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(form.filePath(), QString());
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");  // the blank map
}

// The blank map is read at start-up when the dialog is cancelled, and by 新規; its document is untitled, so no
// save can ever write over the blank map every later new map starts from.
TEST_F(MapEditorWindowTest, TheBlankMapIsNeverWritten) {
    const std::string blank = readBytes(dir.file("NewFile.TXT"));
    struct Case {
        const char* what;
        std::function<void()> begin;
    };
    const QString blankMap = QString::fromStdString(dir.file("NewFile.TXT"));
    const Case cases[] = {
        {"open dialog cancelled at start-up", [&] { startWith(QString()); }},
        {"新規 after a file",
         [&] {
             startWith();
             form.newFile();
         }},
        {"chosen in the open dialog at start-up", [&] { startWith(blankMap); }},
        {"chosen in 開く",
         [&] {
             startWith();
             dialogs.files.push_back(blankMap);
             form.openFile();
         }},
        {"named on the command line (through another path)",
         [&] {
             form.setAutosaveFolder(QString::fromStdString(dir.file("state")));
             QDir().mkpath(QString::fromStdString(dir.file("sub")));
             form.start(QString::fromStdString(dir.file("sub/../NewFile.TXT")));
             form.show();
             QApplication::processEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.begin();
        EXPECT_EQ(form.filePath(), QString());
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("無題 - gridpen")))
            << form.windowTitle().toStdString();
        EXPECT_EQ(line(kTerrain, 1), "   草原の丘");
        form.paletteEdit()->setText(QStringLiteral("A"));
        stroke({40 + 4});
        const int saveDialogs = dialogs.saveDialogsShown;
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);  // asks for a name; cancelled, nothing is written
        EXPECT_EQ(dialogs.saveDialogsShown, saveDialogs + 1);
        EXPECT_TRUE(form.isModified());
        // The blank map's own name given there is refused, with a word.
        dialogs.saveFiles.push_back(blankMap);
        EXPECT_FALSE(form.overwriteFile());
        EXPECT_TRUE(dialogs.told.back().text.contains(QStringLiteral("ひな形")))
            << dialogs.told.back().text.toStdString();
        EXPECT_EQ(form.filePath(), QString());
        dialogs.saveAnswer = true;  // drop the stroke
        form.reloadFile();          // "再読込" of an untitled document reads the blank map again
        EXPECT_EQ(cell(kTerrain, 2, 5), U' ');
        EXPECT_EQ(readBytes(dir.file("NewFile.TXT")), blank);
        dialogs.saveAnswer = false;
        EXPECT_TRUE(form.close());
    }
    EXPECT_EQ(readBytes(dir.file("NewFile.TXT")), blank);
}

TEST_F(MapEditorWindowTest, TheFileNamedOnTheCommandLineIsOpenedWithoutTheDialog) {
    form.setAutosaveFolder(QString::fromStdString(dir.file("state")));
    form.start(QString::fromStdString(dir.file("other.txt")));
    EXPECT_EQ(dialogs.dialogsShown, 0);
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("other.txt")));
    EXPECT_EQ(line(kTerrain, 1), " E OTHER");

    // A name that does not exist yet is the new map's name: the blank map's contents, written there first.
    MapEditorWindow second(dialogs, QString::fromStdString(dir.path()));
    second.setAutosaveFolder(QString::fromStdString(dir.file("state")));
    const QString fresh = QString::fromStdString(dir.file("fresh.txt"));
    second.start(fresh);
    EXPECT_EQ(dialogs.dialogsShown, 0);
    EXPECT_EQ(second.filePath(), fresh);
    EXPECT_EQ(utf8::fromU32(second.document().trimmedLine(kTerrain, 1)), "   草原の丘");
    ASSERT_TRUE(second.overwriteFile());
    MapData saved;
    ASSERT_TRUE(MapRead(saved, fresh.toStdString()).ok);
    EXPECT_EQ(saved.line(kTerrain, 1), second.document().line(kTerrain, 1));
}

TEST_F(MapEditorWindowTest, PaintingFollowsTheStroke) {
    startWith();
    // Terrain line 2, columns 5..8 (grid row 1, columns 4..7); a fast move from 4 to 7 skips no cell.
    form.paletteEdit()->setText(QStringLiteral("x"));
    stroke({40 + 4, 40 + 7});
    EXPECT_EQ(line(kTerrain, 2), "    xxxx");
    for (int k = 44; k <= 47; ++k) EXPECT_EQ(caption(k), QStringLiteral("x"));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("  マス 5,1"))) << form.windowTitle().toStdString();

    // The blank entry paints blanks; an empty palette text paints nothing, and the grid keeps showing the
    // document.
    form.paletteEdit()->setText(QStringLiteral("  空白"));
    stroke({44});
    EXPECT_EQ(cell(kTerrain, 2, 5), U' ');
    EXPECT_EQ(caption(44), QStringLiteral(" "));
    form.paletteEdit()->setText(QString());
    stroke({45, 46});
    EXPECT_EQ(line(kTerrain, 2), "     xxx");
    EXPECT_EQ(caption(45), QStringLiteral("x"));
    EXPECT_EQ(caption(46), QStringLiteral("x"));
}

// The grid shows the tints of the document as it is painted, not only at the next redraw: a goal digit turns its
// cell blue at once, a start mark in column 2 turns column 11 of its line red, and painting over them takes the
// tint away again. In the other layers' views the tints stay those of the terrain.
TEST_F(MapEditorWindowTest, TintsFollowThePaintingAtOnce) {
    startWith();
    const QColor face = form.palette().color(QPalette::Button);
    const QColor goal(100, 100, 255), start(255, 100, 100), wall(255, 100, 100);
    const int digitCell = 40 + 20, markCell = 3 * 40 + 1, startCell = 3 * 40 + 10;  // lines 2 and 4
    ASSERT_EQ(form.grid()->background(digitCell), face);
    ASSERT_EQ(form.grid()->background(startCell), face);
    struct Step {
        const char* what;
        QString letter;
        int k;
        int tinted;
        QColor colour;
    };
    const Step steps[] = {
        {"a goal digit", QStringLiteral("5"), digitCell, digitCell, goal},
        {"a blank over the digit", QStringLiteral("  空白"), digitCell, digitCell, face},
        {"a start mark in column 2", QStringLiteral("A"), markCell, startCell, start},
        {"the start mark taken away", QStringLiteral("  空白"), markCell, startCell, face},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        form.paletteEdit()->setText(step.letter);
        mouse(QEvent::MouseButtonPress, centre(step.k), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(form.grid()->background(step.tinted), step.colour);  // while the button is still held
        mouse(QEvent::MouseButtonRelease, centre(step.k), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(form.grid()->background(step.tinted), step.colour);
    }
    // The background view: the terrain's wall at line 5, column 5 tints its cell whatever is painted over it.
    form.layerButton(2)->click();
    const int overWall = 4 * 40 + 4;
    ASSERT_EQ(form.grid()->background(overWall), wall);
    form.paletteEdit()->setText(QStringLiteral("D"));
    stroke({overWall});
    EXPECT_EQ(caption(overWall), QStringLiteral("D"));
    EXPECT_EQ(form.grid()->background(overWall), wall);
}

TEST_F(MapEditorWindowTest, LowerCasePaintedIsWrittenAsIsAndReadBackUpperCase) {
    startWith();
    form.paletteEdit()->setText(QStringLiteral("r 右"));
    stroke({3 * 40 + 5});
    EXPECT_EQ(cell(kTerrain, 4, 6), U'r');
    EXPECT_EQ(form.grid()->background(3 * 40 + 5), form.palette().color(QPalette::Button));
    ASSERT_TRUE(form.overwriteFile());
    EXPECT_NE(readBytes(dir.file("stage.txt")).find("   r"), std::string::npos);
    EXPECT_EQ(dialogs.questions, 0);  // saved: nothing to ask
    form.reloadFile();
    EXPECT_EQ(cell(kTerrain, 4, 6), U'R');
}

TEST_F(MapEditorWindowTest, CellsPastTheDocumentAreEmptyAndNotPainted) {
    startWith();
    form.vScroll()->setRange(1, 999);
    form.vScroll()->setValue(990);
    form.hScroll()->setRange(1, 1000);
    form.hScroll()->setValue(970);
    EXPECT_EQ(form.viewY(), 990);
    const int pastLastLine = 10 * 40;  // line 1000
    const int pastLastColumn = 31;     // column 1001
    EXPECT_EQ(caption(pastLastLine), QString());
    EXPECT_EQ(caption(pastLastColumn), QString());
    EXPECT_EQ(caption(30), QStringLiteral(" "));
    form.paletteEdit()->setText(QStringLiteral("Q"));
    stroke({30, pastLastColumn, pastLastLine});
    EXPECT_EQ(cell(kTerrain, 990, 1000), U'Q');
    EXPECT_EQ(caption(pastLastColumn), QString());
    EXPECT_EQ(caption(pastLastLine), QString());
}

// Cells painted or pasted below a layer's end line are saved: the end mark moves down with them, in the same
// undo step; where another mark is in the way the edit is refused and said.
TEST_F(MapEditorWindowTest, CellsBelowALayersEndAreSavedOrRefused) {
    startWith();
    form.layerButton(3)->click();  // the foreground ends at line 6
    form.paletteEdit()->setText(QStringLiteral("F"));
    stroke({8 * 40 + 5, 9 * 40 + 5});                     // coins at lines 9 and 10, column 6
    EXPECT_EQ(caption(9 * 40 + 1), QStringLiteral("E"));  // the grid shows the mark's new place at once
    EXPECT_EQ(caption(5 * 40 + 1), QStringLiteral(" "));
    ASSERT_TRUE(form.overwriteFile());
    MapData saved;
    ASSERT_TRUE(MapRead(saved, dir.file("stage.txt")).ok);
    EXPECT_EQ(saved.at(kForeground, 9, 6), U'F');
    EXPECT_EQ(saved.at(kForeground, 10, 6), U'F');
    EXPECT_EQ(saved.at(kForeground, 10, 2), U'E');
    ASSERT_TRUE(form.undo());  // one step: the coins and the mark together
    EXPECT_EQ(cell(kForeground, 9, 6), U' ');
    EXPECT_EQ(cell(kForeground, 6, 2), U'E');
    EXPECT_EQ(cell(kForeground, 10, 2), U' ');

    // A paste below the end line moves the mark too.
    QApplication::clipboard()->setText(QStringLiteral("FF\nFF\n"));
    form.select(CellRect{12, 5, 12, 5});
    ASSERT_TRUE(form.paste());
    EXPECT_EQ(cell(kForeground, 13, 2), U'E');
    EXPECT_TRUE(dialogs.told.empty());

    // Another mark where the end would go: refused, said, and nothing painted.
    form.document().put(kTerrain, 15, 2, U'A');
    form.layerButton(1)->click();
    form.vScroll()->setValue(10);
    form.paletteEdit()->setText(QStringLiteral("R"));
    stroke({5 * 40 + 8});  // line 15, column 9
    EXPECT_EQ(cell(kTerrain, 15, 9), U' ');
    EXPECT_EQ(caption(5 * 40 + 8), QStringLiteral(" "));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("地形の 15 行目"))) << dialogs.told[0].text.toStdString();
}

TEST_F(MapEditorWindowTest, HeaderTextStartsInColumn4) {
    startWith();
    form.document().put(kBackground, 1, 1, U'X');
    form.layerButton(2)->click();
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("ひと休み"));
    form.headerEdit()->setText(QStringLiteral("夕方"));
    EXPECT_EQ(line(kBackground, 1), "X  夕方");
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");
}

// A header edit is an undo step like a stroke: undo puts the header back, in the document and in the box, and
// redo brings the edit again; filling the box from the document on the way records nothing.
TEST_F(MapEditorWindowTest, HeaderEditsAreUndoneAndRedoneLikeEveryEdit) {
    startWith();
    form.layerButton(2)->click();
    form.headerEdit()->setText(QStringLiteral("夕"));  // shorter: the rest of the old header is blanked
    form.paletteEdit()->setText(QStringLiteral("A"));
    stroke({2 * 40 + 5});
    form.headerEdit()->setText(QStringLiteral("夜の丘"));
    ASSERT_EQ(line(kBackground, 1), "   夜の丘");

    ASSERT_TRUE(form.undo());  // the second header edit
    EXPECT_EQ(line(kBackground, 1), "   夕");
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("夕"));
    EXPECT_EQ(cell(kBackground, 3, 6), U'A');
    ASSERT_TRUE(form.undo());  // the stroke
    EXPECT_EQ(cell(kBackground, 3, 6), U' ');
    ASSERT_TRUE(form.undo());  // the first header edit
    EXPECT_EQ(line(kBackground, 1), "   ひと休み");
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("ひと休み"));
    EXPECT_FALSE(form.undo());

    ASSERT_TRUE(form.redo());
    EXPECT_EQ(line(kBackground, 1), "   夕");
    ASSERT_TRUE(form.redo());
    ASSERT_TRUE(form.redo());
    EXPECT_EQ(line(kBackground, 1), "   夜の丘");
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("夜の丘"));
    EXPECT_FALSE(form.redo());
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");  // only the layer shown was edited

    // Undone in another layer's view, the edit still goes back to its own layer.
    form.layerButton(1)->click();
    ASSERT_TRUE(form.undo());
    EXPECT_EQ(line(kBackground, 1), "   夕");
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("草原の丘"));
}

TEST_F(MapEditorWindowTest, ReloadKeepsLayerAndViewAndDropsChanges) {
    startWith();
    form.layerButton(3)->click();
    form.hScroll()->setValue(5);
    form.vScroll()->setValue(3);
    form.paletteEdit()->setText(QStringLiteral("F ｺｲﾝ"));
    stroke({0});
    EXPECT_EQ(cell(kForeground, 3, 5), U'F');
    dialogs.saveAnswer = true;  // yes, drop the changes
    form.reloadButton()->click();
    EXPECT_EQ(cell(kForeground, 3, 5), U' ');
    EXPECT_EQ(form.layerNo(), 3);
    EXPECT_EQ(form.layerButton(3)->text(), QStringLiteral("前景*"));
    EXPECT_EQ(form.viewX(), 5);
    EXPECT_EQ(form.viewY(), 3);
}

TEST_F(MapEditorWindowTest, OpeningResetsTheViewToTheTopLeftAndTheTerrain) {
    startWith();
    form.layerButton(2)->click();
    form.vScroll()->setValue(4);
    const QString other = QString::fromStdString(dir.file("other.txt"));
    dialogs.files.push_back(other);
    form.openButton()->click();
    EXPECT_EQ(form.filePath(), other);
    EXPECT_EQ(line(kTerrain, 1), " E OTHER");
    EXPECT_EQ(form.viewX(), 1);
    EXPECT_EQ(form.viewY(), 1);
    EXPECT_EQ(form.layerNo(), 1);
    EXPECT_EQ(form.vScroll()->value(), 1);  // clamped into the new range 1..1
}

// A cancelled file dialog never changes the document, its name, the unsaved work or the view, whatever the
// dialog showed when it opened (the open dialog keeps the name it gave last).
TEST_F(MapEditorWindowTest, CancelInEveryFileDialogLeavesTheDocumentAsItWas) {
    const QString stage = QString::fromStdString(dir.file("stage.txt"));
    struct Case {
        const char* what;
        bool untitled;  // the document is a new map (Ctrl+N) when the dialog is cancelled
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"開く (the button)", false, [&] { form.openButton()->click(); }},
        {"開く after Ctrl+N (Ctrl+O, Esc)", true, [&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); }},
        {"名前を付けて保存", false, [&] { EXPECT_FALSE(form.saveAs()); }},
        {"上書 of a new map asks for a name", true, [&] { EXPECT_FALSE(form.overwriteFile()); }},
        {"closing a new map with はい asks for a name", true,
         [&] {
             dialogs.answers.push_back(EditorDialogs::Answer::Yes);
             EXPECT_FALSE(form.close());
         }},
    };
    startWith();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.saveAnswer = true;  // drops what the case before left
        if (c.untitled) {
            form.newFile();
        } else {
            dialogs.files.push_back(stage);
            form.openFile();
        }
        dialogs.saveAnswer = false;
        form.layerButton(2)->click();
        form.paletteEdit()->setText(QStringLiteral("Z"));
        stroke({2 * 40 + 6});
        form.vScroll()->setValue(1);  // the bar keeps its place over an open: move it for sure
        form.vScroll()->setValue(3);
        const MapData before = form.document();
        const QString path = form.filePath();
        const int opens = dialogs.dialogsShown, saves = dialogs.saveDialogsShown;
        c.cancel();
        EXPECT_EQ(dialogs.dialogsShown + dialogs.saveDialogsShown, opens + saves + 1);  // a dialog was shown
        EXPECT_EQ(path, c.untitled ? QString() : stage);
        EXPECT_EQ(form.filePath(), path);
        EXPECT_TRUE(form.isModified());
        for (int layer = 1; layer <= kLayerCount; ++layer)
            for (int n = 1; n <= 12; ++n) ASSERT_EQ(form.document().line(layer, n), before.line(layer, n)) << n;
        EXPECT_EQ(cell(kBackground, 3, 7), U'Z');
        EXPECT_EQ(form.layerNo(), kBackground);
        EXPECT_EQ(form.viewY(), 3);
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(dialogs.lastSelected, stage);  // the open dialog showed the name chosen before, and it was not read
    EXPECT_EQ(readBytes(dir.file("stage.txt")), test::sjisBytes(kStage));
}

// "on" would erase the background where the terrain is blank: it asks first (Enter keeps the background), and
// the grid shows what it did at once.
TEST_F(MapEditorWindowTest, OnAsksBeforeErasingTheBackgroundAndShowsTheResultAtOnce) {
    startWith();
    form.layerButton(2)->click();
    const int k = 3 * 40 + 8;  // background line 4, column 9: a wall over a blank terrain cell
    EXPECT_EQ(caption(k), QStringLiteral("A"));
    form.onButton()->click();  // いいえ: nothing changes
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].contains(QStringLiteral("マスが消えます"))) << dialogs.asked[0].toStdString();
    EXPECT_EQ(dialogs.enterAnswers[0], EditorDialogs::Answer::No);
    EXPECT_TRUE(dialogs.told.empty());
    EXPECT_EQ(cell(kBackground, 4, 9), U'A');
    EXPECT_FALSE(form.isModified());

    dialogs.saveAnswer = true;
    form.onButton()->click();
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].text, QStringLiteral("ok"));
    EXPECT_EQ(cell(kBackground, 4, 9), U' ');
    EXPECT_EQ(cell(kBackground, 5, 12), U'A');  // the terrain's turn mark leaves the background alone
    EXPECT_EQ(caption(k), QStringLiteral(" "));
    ASSERT_TRUE(form.undo());
    EXPECT_EQ(cell(kBackground, 4, 9), U'A');

    // Nothing to erase: nothing asked.
    form.layerButton(1)->click();
    form.onButton()->click();  // the same again, answered はい
    dialogs.asked.clear();
    form.onButton()->click();
    EXPECT_TRUE(dialogs.asked.empty());
}

// The palette's list grows with the window: every foreground entry (the goal and the items are last) shows
// without scrolling.
TEST_F(MapEditorWindowTest, ThePaletteListGrowsWithTheWindow) {
    startWith();
    form.layerButton(3)->click();
    QListWidget* list = form.paletteList();
    const int before = list->height();
    form.resize(form.width(), form.height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(list->height(), before + 200);
    EXPECT_EQ(list->geometry().bottom(), form.innerArea()->height() - 1);
    const QListWidgetItem* last = list->item(list->count() - 1);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(last))) << last->text().toStdString();
}

// 全体図: the whole stage, a dot per cell coloured by what it does in play; the grid's view outlined; a click
// scrolls the grid there.
TEST_F(MapEditorWindowTest, TheOverviewShowsTheWholeStageAndAClickScrollsThere) {
    startWith();
    form.document().put(kBackground, 4, 200, U'A');  // the map is 200 columns wide now
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    StageOverviewWindow* overview = form.overview();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->isVisible());
    const QImage& picture = overview->picture();
    EXPECT_EQ(picture.size(), QSize(200, 6));              // columns 1-200, lines 1 to the last end line
    EXPECT_EQ(picture.pixel(11, 2), qRgb(40, 60, 255));    // the goal digit at line 3, column 12
    EXPECT_EQ(picture.pixel(10, 2), qRgb(255, 40, 40));    // the start cell
    EXPECT_EQ(picture.pixel(3, 4), qRgb(90, 60, 40));      // a background wall, line 5
    EXPECT_EQ(picture.pixel(199, 3), qRgb(90, 60, 40));    // the wall just put in
    EXPECT_EQ(picture.pixel(20, 1), qRgb(205, 230, 255));  // sky

    // A click on column 180 of line 4 brings it to the middle of the grid.
    const QRect area = overview->pictureArea();
    const QPoint at(static_cast<int>((180 - 0.5) * area.width() / 200),
                    static_cast<int>((4 - 0.5) * area.height() / 6));
    ASSERT_EQ(overview->cellAt(at), QPoint(180, 4));
    QTest::mouseClick(overview, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(form.viewX(), 180 - form.grid()->columns() / 2);
    EXPECT_EQ(form.document().at(kBackground, 4, 180), U' ');  // a click paints nothing
    EXPECT_FALSE(form.isModified());

    // It follows edits while shown, and Ctrl+M hides it.
    form.layerButton(3)->click();
    form.paletteEdit()->setText(QStringLiteral("F"));
    stroke({2 * 40 + 4});
    EXPECT_EQ(overview->picture().pixel(form.viewX() + 4 - 1, 2), qRgb(255, 210, 0));  // a coin
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(overview->isVisible());
    // Closed by its own button, the next Ctrl+M shows it again.
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(overview->isVisible());
    overview->close();
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(overview->isVisible());
}

// The stamp: the copied block follows the pointer as a preview, every click puts it down as one undo step, and
// Esc ends it (then a press paints again).
TEST_F(MapEditorWindowTest, TheStampPutsTheCopiedBlockDownAtEveryClickUntilEsc) {
    startWith();
    QApplication::clipboard()->clear();
    EXPECT_FALSE(form.startStamp());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("コピー")));

    form.layerButton(2)->click();
    form.select(CellRect{5, 9, 6, 10});  // background walls "AA" over "AA"
    ASSERT_TRUE(form.copySelection());
    form.clearSelection();
    const QImage before = form.grid()->grab().toImage();
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(form.stamping());
    EXPECT_TRUE(form.grid()->stamping());
    mouse(QEvent::MouseMove, centre(1 * 40 + 20), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form.grid()->pointerCell(), 1 * 40 + 20);
    // The preview covers the block's cells under the pointer, orange over the cell, and no others.
    const QImage shot = form.grid()->grab().toImage();
    auto corner = [&](const QImage& image, int k) {
        return image.pixelColor(form.grid()->cellRect(k).topLeft() + QPoint(3, 3));
    };
    for (int k : {1 * 40 + 20, 2 * 40 + 21}) {
        EXPECT_NE(corner(shot, k), corner(before, k)) << k;
        EXPECT_GT(corner(shot, k).red(), corner(shot, k).blue() + 40) << k;
    }
    EXPECT_EQ(corner(shot, 3 * 40 + 20), corner(before, 3 * 40 + 20));
    EXPECT_EQ(corner(shot, 1 * 40 + 19), corner(before, 1 * 40 + 19));
    for (int k : {1 * 40 + 20, 2 * 40 + 30}) {
        mouse(QEvent::MouseButtonPress, centre(k), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(k), Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(line(kBackground, 2), "                    AA");  // lines 2-3 from column 21
    EXPECT_EQ(line(kBackground, 3), "                    AA        AA");
    EXPECT_EQ(line(kBackground, 4), "        AAA                   AA");
    ASSERT_TRUE(form.undo());  // each click is one step
    EXPECT_EQ(line(kBackground, 4), "        AAA");
    EXPECT_EQ(line(kBackground, 2), "                    AA");

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.stamping());
    EXPECT_FALSE(form.grid()->stamping());
    form.paletteEdit()->setText(QStringLiteral("D"));
    stroke({4 * 40 + 5});  // painting again
    EXPECT_EQ(cell(kBackground, 5, 6), U'D');
}

TEST_F(MapEditorWindowTest, AutoFillRedrawsTheCurrentLayer) {
    startWith();
    form.layerButton(2)->click();
    form.autoButton()->click();
    EXPECT_EQ(dialogs.told.back().text, QStringLiteral("ok"));
    EXPECT_EQ(cell(kBackground, 4, 9), U'C');  // top of a wall column
    EXPECT_EQ(cell(kBackground, 5, 9), U'A');
    EXPECT_EQ(cell(kBackground, 5, 4), U'A');  // column 4 is never changed
    EXPECT_EQ(caption(3 * 40 + 8), QStringLiteral("C"));
    EXPECT_EQ(form.layerNo(), 2);
    EXPECT_EQ(cell(kTerrain, 5, 5), U'C');  // terrain wall over background ground
    EXPECT_EQ(cell(kTerrain, 5, 12), U'L');
    EXPECT_EQ(cell(kTerrain, 3, 12), U'9');
}

TEST_F(MapEditorWindowTest, UndoAndRedoAStroke) {
    startWith();
    form.paletteEdit()->setText(QStringLiteral("B 段壁"));
    stroke({40 + 4, 40 + 5, 40 + 6});
    stroke({40 + 10});
    EXPECT_EQ(line(kTerrain, 2), "    BBB   B");
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line(kTerrain, 2), "    BBB");
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line(kTerrain, 2), "");
    EXPECT_EQ(caption(40 + 5), QStringLiteral(" "));
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(line(kTerrain, 2), "    BBB");
    // A read forgets the steps of the document it replaced.
    dialogs.saveAnswer = true;
    form.reloadFile();
    EXPECT_FALSE(form.undo());
}

TEST_F(MapEditorWindowTest, ResizeRuleAndCellGeometry) {
    startWith();
    form.resize(900, 600);
    const int dpi = form.logicalDpiY();
    auto px = [dpi](int twips) { return qRound(twips * dpi / 96.0 / 15.0); };
    // The inner area is the window below its menu bar.
    const QRect inner = form.innerArea()->geometry();
    EXPECT_EQ(inner, QRect(0, form.menuBar()->height(), 900, 600 - form.menuBar()->height()));
    EXPECT_EQ(form.layerButton(1)->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(form.reloadButton()->geometry(), QRect(px(2520), 0, px(735), px(375)));
    const QRect frame = form.frame()->geometry();
    // The frame starts right of the pictured palette (2200 twips).
    EXPECT_EQ(frame, QRect(px(2200), px(500), 900 - px(2200) - form.vScroll()->width(),
                           inner.height() - px(500) - form.hScroll()->height()));
    EXPECT_EQ(form.vScroll()->geometry(),
              QRect(frame.right() + 1, frame.top(), form.vScroll()->width(), frame.height()));
    EXPECT_EQ(form.hScroll()->geometry().top(), frame.bottom() + 1);

    // Every cell is found under its own centre; the gaps between cells belong to none.
    for (int k = 0; k < kGridCells; ++k) ASSERT_EQ(form.grid()->cellAt(centre(k)), k);
    const QRect first = form.grid()->cellRect(0);
    EXPECT_EQ(form.grid()->cellAt(QPoint(first.right() + 1, first.center().y())), -1);
    EXPECT_EQ(form.grid()->cellAt(QPoint(1, 1)), -1);

    // A window too small for the frame leaves the frame where it was.
    form.resize(40, 30);
    EXPECT_EQ(form.frame()->geometry(), frame);
}

// Writes fail part-way, as on a full disk, while this object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(MapEditorWindowTest, FailedOverwriteKeepsTheFileAndSaysSo) {
    startWith();
    const std::string old = readBytes(dir.file("stage.txt"));
    for (int line = 20; line < 200; ++line) form.document().setLine(kTerrain, line, std::u32string(200, U'A'));
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(form.overwriteFile());
    }
    EXPECT_EQ(readBytes(dir.file("stage.txt")), old);
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    // The reason is in Japanese; the system's own words follow in brackets.
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("理由: 書き込み中にエラーが起きました（")))
        << dialogs.told[0].text.toStdString();
    EXPECT_EQ(cell(kTerrain, 20, 1), U'A');
}

TEST_F(MapEditorWindowTest, ReasonsOfFailedReadsAndWritesAreJapanese) {
    startWith();
    const QString noFolder = QString::fromStdString(dir.file("gone/new.txt"));
    dialogs.saveFiles.push_back(noFolder);
    EXPECT_FALSE(form.saveAs());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("理由: 保存先のフォルダが見つかりません（")))
        << dialogs.told[0].text.toStdString();
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("stage.txt")));

    dialogs.files.push_back(QString::fromStdString(dir.file("missing.txt")));
    form.openFile();
    ASSERT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(dialogs.told[1].text.contains(QStringLiteral("（ファイルがありません）")))
        << dialogs.told[1].text.toStdString();
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("stage.txt")));  // still the file it holds
}

TEST_F(MapEditorWindowTest, ClosingAsksOnlyWithChangesAndStaysOpenWhenTheSaveFails) {
    startWith();
    EXPECT_TRUE(form.close());  // nothing changed: nothing asked
    EXPECT_EQ(dialogs.questions, 0);
    form.show();
    form.paletteEdit()->setText(QStringLiteral("R"));
    stroke({40 + 4});

    dialogs.answers.push_back(EditorDialogs::Answer::Cancel);  // キャンセル (or Esc): the window stays
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isModified());
    dialogs.saveAnswer = false;  // No: closes without writing
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.questions, 2);
    // The close question can be cancelled, and Enter saves.
    EXPECT_TRUE(dialogs.cancellable[0]);
    EXPECT_EQ(dialogs.enterAnswers[0], EditorDialogs::Answer::Yes);
    EXPECT_EQ(readBytes(dir.file("stage.txt")), test::sjisBytes(kStage));

    form.show();
    dialogs.saveAnswer = true;
    {
        FileSizeLimit full(256);
        EXPECT_FALSE(form.close());  // the save failed: the window stays open with the edits
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.told.back().kind, EditorDialogs::Kind::Warning);
    EXPECT_EQ(readBytes(dir.file("stage.txt")), test::sjisBytes(kStage));

    EXPECT_TRUE(form.close());  // Yes with room to write: saved and closed
    EXPECT_EQ(dialogs.questions, 4);
    for (const QString& question : dialogs.asked) EXPECT_EQ(question, QStringLiteral("保存する？"));
    MapData saved;
    ASSERT_TRUE(MapRead(saved, dir.file("stage.txt")).ok);
    EXPECT_EQ(saved.at(kTerrain, 2, 5), U'R');
}

TEST_F(MapEditorWindowTest, ZoomChangesHowManyCellsTheGridShows) {
    startWith();
    EXPECT_EQ(form.zoom(), 100);
    auto ctrlWheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = centre(0);
        QWheelEvent event(at, form.grid()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form.grid(), &event);
    };
    struct Case {
        const char* how;
        std::function<void()> act;
        int zoom, columns, rows;
    };
    const Case cases[] = {
        {"Ctrl+wheel away", [&] { ctrlWheel(120, Qt::ControlModifier); }, 125, 32, 16},
        {"Ctrl++", [&] { QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier); }, 150, 27, 14},
        {"Ctrl+=", [&] { QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier); }, 200, 20, 10},
        {"two more notches", [&] { ctrlWheel(240, Qt::ControlModifier); }, 400, 10, 5},
        {"no further than 400 %", [&] { form.zoomIn(); }, 400, 10, 5},
        {"Ctrl+-", [&] { QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier); }, 300, 14, 7},
        {"Ctrl+wheel towards, seven notches", [&] { ctrlWheel(-120 * 7, Qt::ControlModifier); }, 50, 80, 40},
        {"no less than 50 %", [&] { form.zoomOut(); }, 50, 80, 40},
        {"Ctrl+0", [&] { QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier); }, 100, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.act();
        EXPECT_EQ(form.zoom(), c.zoom);
        EXPECT_EQ(form.grid()->columns(), c.columns);
        EXPECT_EQ(form.grid()->rows(), c.rows);
        // A page of the scroll bars is what the grid shows.
        EXPECT_EQ(form.hScroll()->pageStep(), c.columns);
        EXPECT_EQ(form.vScroll()->pageStep(), c.rows);
    }
    // At 50 % the grid shows twice as many columns and lines, each cell from the document.
    form.setZoom(50);
    const int columns = form.grid()->columns();
    EXPECT_EQ(caption(2 * columns + 1), QStringLiteral("A"));   // line 3, column 2
    EXPECT_EQ(caption(2 * columns + 11), QStringLiteral("9"));  // the goal digit
    EXPECT_EQ(form.grid()->background(2 * columns + 10), QColor(255, 100, 100));
    // Painting at 50 % reaches the document cell under the pointer.
    form.paletteEdit()->setText(QStringLiteral("B"));
    stroke({30 * columns + 60});
    EXPECT_EQ(cell(kTerrain, 31, 61), U'B');
    mouse(QEvent::MouseMove, centre(30 * columns + 60), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("マス 58,30"))) << form.windowTitle().toStdString();
    // The cells fill the frame at every zoom: the last cell ends near the frame's far corner.
    for (int zoom : {50, 67, 100, 150, 400}) {
        form.setZoom(zoom);
        const QRect last = form.grid()->cellRect(form.grid()->cellCount() - 1);
        EXPECT_GE(last.right(), form.grid()->width() - 2 * form.logicalDpiY() * 200 / 96 / 15 - 4) << zoom;
    }
}

TEST_F(MapEditorWindowTest, WheelScrollsAndShiftWheelScrollsSideways) {
    startWith();
    form.vScroll()->setRange(1, 999);
    form.hScroll()->setRange(1, 1000);
    auto wheel = [this](QPoint delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = centre(0);
        QWheelEvent event(at, form.grid()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(form.grid(), &event);
    };
    struct Case {
        const char* how;
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        int viewX, viewY;
    };
    const Case cases[] = {
        {"one notch towards the user", {0, -120}, Qt::NoModifier, 1, 4},
        {"two notches", {0, -240}, Qt::NoModifier, 1, 10},
        {"back up", {0, 120}, Qt::NoModifier, 1, 7},
        {"Shift: sideways", {0, -120}, Qt::ShiftModifier, 4, 7},
        {"a sideways wheel", {-120, 0}, Qt::NoModifier, 7, 7},
        {"a touchpad's small steps add up", {0, -20}, Qt::NoModifier, 7, 8},
        {"not above the first line", {0, 1200}, Qt::NoModifier, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (std::string(c.how).find("touchpad") != std::string::npos) wheel(c.delta, c.modifiers);
        wheel(c.delta, c.modifiers);
        EXPECT_EQ(form.viewX(), c.viewX);
        EXPECT_EQ(form.viewY(), c.viewY);
    }
    EXPECT_EQ(form.zoom(), 100);
    EXPECT_EQ(caption(0),
              QStringLiteral("丘"));  // line 1, column 7 of the terrain header
}

TEST_F(MapEditorWindowTest, ScrollRangesFollowTheDocumentAsItGrows) {
    startWith();
    EXPECT_EQ(form.hScroll()->maximum(), 17);
    EXPECT_EQ(form.vScroll()->maximum(), 6);
    form.paletteEdit()->setText(QStringLiteral("A"));
    stroke({3 * 40 + 29});  // column 30: past the used width
    EXPECT_EQ(form.hScroll()->maximum(), 30);
    // The foreground's end mark moved from line 6 down to line 12.
    form.layerButton(3)->click();
    form.paletteEdit()->setText(QStringLiteral("E"));
    stroke({11 * 40 + 1});
    form.paletteEdit()->setText(QStringLiteral("  空白"));
    stroke({5 * 40 + 1});
    EXPECT_EQ(form.vScroll()->maximum(), 12);
    // Undoing does not pull the ranges from under the view.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.vScroll()->maximum(), 12);
    form.vScroll()->setValue(12);
    EXPECT_EQ(form.viewY(), 12);
}

TEST_F(MapEditorWindowTest, CaptionShowsFileFolderLayerZoomPointerCellAndUnsavedMark) {
    startWith();
    const QString folder = QFileInfo(QString::fromStdString(dir.path())).fileName();
    const QString name = QStringLiteral("stage.txt (%1) - gridpen").arg(folder);
    EXPECT_EQ(form.windowTitle(), name + QStringLiteral("  [地形]  100 %"));
    form.hScroll()->setValue(3);
    mouse(QEvent::MouseMove, centre(2 * 40 + 5), Qt::NoButton, Qt::NoButton);
    // Document column 8 of line 3: the game's cell 5,2, as the check and hop4 --start number it.
    EXPECT_EQ(form.windowTitle(), name + QStringLiteral("  [地形]  100 %  マス 5,2"));
    EXPECT_FALSE(form.isModified());
    form.layerButton(2)->click();
    form.setZoom(150);
    EXPECT_EQ(form.windowTitle(), name + QStringLiteral("  [背景]  150 %"));
    form.setZoom(100);
    form.layerButton(1)->click();
    EXPECT_TRUE(form.layerButton(1)->isChecked());
    EXPECT_FALSE(form.layerButton(2)->isChecked());
    EXPECT_TRUE(form.layerButton(1)->font().bold());
    mouse(QEvent::MouseMove, centre(2 * 40 + 5), Qt::NoButton, Qt::NoButton);

    form.paletteEdit()->setText(QStringLiteral("B"));
    stroke({2 * 40 + 5});
    EXPECT_TRUE(form.isModified());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("stage.txt* (%1) - gridpen  [地形]  100 %  マス 5,2").arg(folder));
    ASSERT_TRUE(form.overwriteFile());
    EXPECT_TRUE(form.windowTitle().startsWith(name)) << form.windowTitle().toStdString();

    // Every kind of edit marks the document; filling the header box from the document does not.
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"header text", [&] { form.headerEdit()->setText(QStringLiteral("丘")); }},
        {"on (its question answered はい)",
         [&] {
             dialogs.saveAnswer = true;
             form.onButton()->click();
             dialogs.saveAnswer = false;
         }},
        {"オート",
         [&] {
             form.layerButton(2)->click();
             form.autoButton()->click();
         }},
        {"undo", [&] { form.undo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(form.overwriteFile());
        form.layerButton(1)->click();
        form.layerButton(3)->click();
        EXPECT_FALSE(form.isModified());
        c.edit();
        EXPECT_TRUE(form.isModified());
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("stage.txt*"))) << form.windowTitle().toStdString();
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form.grid(), &leave);
    EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("マス")));
}

TEST_F(MapEditorWindowTest, QuestionsBeforeUnsavedChangesAreDropped) {
    startWith();
    const QString other = QString::fromStdString(dir.file("other.txt"));
    auto edit = [this] {
        form.paletteEdit()->setText(QStringLiteral("Q"));
        stroke({40 + 4});
    };
    struct Case {
        const char* what;
        bool edited;
        bool answer;
        std::function<void()> act;
        const char* question;  // "" when nothing is to be asked
        bool kept;             // the painted Q is still there
    };
    const Case cases[] = {
        {"reload, unchanged", false, false, [&] { form.reloadFile(); }, "", false},
        {"reload, keep", true, false, [&] { form.reloadFile(); }, "変更を捨てて読み直しますか？", true},
        {"reload, drop", true, true, [&] { form.reloadFile(); }, "変更を捨てて読み直しますか？", false},
        {"open, keep", true, false,
         [&] {
             dialogs.files.push_back(other);
             form.openFile();
         },
         "変更を捨てて「other.txt」を開きますか？", true},
        {"open cancelled: nothing asked, nothing dropped", true, false, [&] { form.openFile(); }, "", true},
        {"new, keep", true, false, [&] { form.newFile(); }, "変更を捨てて新しい地図を始めますか？", true},
    };
    // A file chosen before: the open dialog shows that name again, and a cancel must not read it.
    dialogs.files.push_back(QString::fromStdString(dir.file("stage.txt")));
    form.openFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.edited) edit();
        dialogs.asked.clear();
        dialogs.saveAnswer = c.answer;
        c.act();
        if (*c.question) {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            // "はい" drops the work: Enter answers "いいえ", and Esc does nothing.
            EXPECT_EQ(dialogs.enterAnswers.back(), EditorDialogs::Answer::No);
            EXPECT_FALSE(dialogs.cancellable.back());
            EXPECT_EQ(dialogs.asked[0],
                      QStringLiteral("保存していない変更があります。\n") + QString::fromUtf8(c.question));
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
        }
        EXPECT_EQ(cell(kTerrain, 2, 5), c.kept ? U'Q' : U' ');
        EXPECT_EQ(form.isModified(), c.kept);
        if (c.kept) {  // put the file back for the next case
            dialogs.saveAnswer = true;
            form.reloadFile();
        }
    }
    EXPECT_EQ(readBytes(dir.file("stage.txt")), test::sjisBytes(kStage));
}

TEST_F(MapEditorWindowTest, NewIsUntitledAndItsFirstSaveAsksForAName) {
    startWith(QString::fromStdString(dir.file("other.txt")));
    form.newFile();
    EXPECT_EQ(form.filePath(), QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("無題 - gridpen  [地形]  100 %"));
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");  // NewFile.TXT's contents
    EXPECT_EQ(form.layerNo(), 1);
    EXPECT_FALSE(form.isModified());

    form.paletteEdit()->setText(QStringLiteral("R"));
    stroke({40 + 4});
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("無題* - gridpen"))) << form.windowTitle().toStdString();
    EXPECT_FALSE(form.overwriteFile());  // the name dialog was cancelled: nothing written
    EXPECT_TRUE(form.isModified());

    const std::string first = dir.file("first.txt");
    dialogs.saveFiles.push_back(QString::fromStdString(first));
    ASSERT_TRUE(form.overwriteFile());
    EXPECT_EQ(form.filePath(), QString::fromStdString(first));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("first.txt ("))) << form.windowTitle().toStdString();
    // The folder has no pictures or music, and no shipped stage is there to copy them from: said, with the names.
    EXPECT_TRUE(dialogs.told.back().text.contains(QStringLiteral("map2.bmp")))
        << dialogs.told.back().text.toStdString();
    EXPECT_TRUE(dialogs.told.back().text.contains(QStringLiteral("見本のステージが見つかりません")));
    MapData saved;
    ASSERT_TRUE(MapRead(saved, first).ok);
    EXPECT_EQ(saved.at(kTerrain, 2, 5), U'R');
    EXPECT_EQ(readBytes(dir.file("NewFile.TXT")),
              test::sjisBytes(kStage));  // the blank map stays blank

    // Save as: the document goes to the new name, which it then holds; the old file stays as it was.
    const std::string before = readBytes(first);
    form.paletteEdit()->setText(QStringLiteral("L"));
    stroke({40 + 5});
    const std::string second = dir.file("second.txt");
    dialogs.saveFiles.push_back(QString::fromStdString(second));
    ASSERT_TRUE(form.saveAs());
    EXPECT_EQ(form.filePath(), QString::fromStdString(second));
    EXPECT_FALSE(form.isModified());
    EXPECT_EQ(readBytes(first), before);
    ASSERT_TRUE(MapRead(saved, second).ok);
    EXPECT_EQ(saved.at(kTerrain, 2, 6), U'L');
    EXPECT_FALSE(form.saveAs());  // cancelled
    EXPECT_EQ(form.filePath(), QString::fromStdString(second));

    // Ctrl+N with a missing blank map: a blank untitled document, and a word about it.
    std::remove(dir.file("NewFile.TXT").c_str());
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form.filePath(), QString());
    EXPECT_EQ(line(kTerrain, 1), "");
    EXPECT_EQ(dialogs.told.back().kind, EditorDialogs::Kind::Warning);
    EXPECT_FALSE(dialogs.told.back().text.contains(QStringLiteral("上書")));  // its first save asks for a name
}

// Every pixel of a cell finds that cell, at every zoom and window size; the gaps find none.
// Region commands through the window: Shift+drag selects on the current layer, each command is one undoable
// step, and blocks go through the clipboard into another window.
TEST_F(MapEditorWindowTest, RegionCommandsWorkOnTheSelectionAsSingleSteps) {
    startWith();
    auto shiftDrag = [&](int from, int to) {
        QMouseEvent press(QEvent::MouseButtonPress, centre(from), form.grid()->mapToGlobal(centre(from)),
                          Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(form.grid(), &press);
        mouse(QEvent::MouseMove, centre(to), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(to), Qt::LeftButton, Qt::NoButton);
    };
    // Terrain lines 5-6, columns 4-8 ("AAAAA" under the "L" line): grid rows 4-5, columns 3-7.
    shiftDrag(4 * 40 + 3, 5 * 40 + 7);
    ASSERT_TRUE(form.selection());
    EXPECT_EQ(*form.selection(), (CellRect{5, 4, 6, 8}));
    EXPECT_EQ(form.grid()->selection(), QRect(QPoint(3, 4), QPoint(7, 5)));
    EXPECT_EQ(line(kTerrain, 5), "   AAAAA   L");  // selecting paints nothing
    EXPECT_FALSE(form.isModified());

    ASSERT_TRUE(form.cutSelection());
    EXPECT_EQ(line(kTerrain, 5), "           L");
    EXPECT_EQ(line(kTerrain, 6), " E");
    ASSERT_TRUE(form.undo());  // the cut is one step
    EXPECT_EQ(line(kTerrain, 5), "   AAAAA   L");
    EXPECT_EQ(line(kTerrain, 6), " E AAAAA");

    // Fill with the palette letter, then undo.
    form.paletteEdit()->setText(QStringLiteral("R 右方向転換"));
    ASSERT_TRUE(form.fillSelection());
    EXPECT_EQ(line(kTerrain, 6), " E RRRRR");
    ASSERT_TRUE(form.undo());

    // The copied block pasted into another window's document, at its selection.
    ASSERT_TRUE(form.copySelection());
    ScriptedDialogs otherDialogs;
    MapEditorWindow other(otherDialogs, QString::fromStdString(dir.path()));
    other.setAutosaveFolder(QString::fromStdString(dir.file("state")));
    other.start(QString::fromStdString(dir.file("other.txt")));
    other.select(CellRect{2, 6, 2, 6});
    ASSERT_TRUE(other.paste());
    // other.txt's layers end at line 1: the terrain's end mark moves down to the last line pasted.
    EXPECT_EQ(utf8::fromU32(other.document().trimmedLine(kTerrain, 1)), "   OTHER");
    EXPECT_EQ(utf8::fromU32(other.document().trimmedLine(kTerrain, 2)), "     AAAAA");
    EXPECT_EQ(utf8::fromU32(other.document().trimmedLine(kTerrain, 3)), " E   AAAAA");
    EXPECT_EQ(*other.selection(), (CellRect{2, 6, 3, 10}));
    ASSERT_TRUE(other.undo());
    EXPECT_EQ(utf8::fromU32(other.document().trimmedLine(kTerrain, 2)), "");
    EXPECT_EQ(utf8::fromU32(other.document().trimmedLine(kTerrain, 1)), " E OTHER");
    otherDialogs.saveAnswer = false;
    other.close();

    // All three layers: a column put in before the selection moves every layer; undone in one step.
    form.setAllLayersSelected(true);
    form.select(CellRect{3, 5, 3, 6});
    ASSERT_TRUE(form.insertColumns());
    EXPECT_EQ(line(kTerrain, 3), " A" + std::string(11, ' ') + "9");
    EXPECT_EQ(line(kBackground, 5), "   A  " + std::string(13, 'A'));
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");  // headers keep their text
    ASSERT_TRUE(form.undo());
    EXPECT_EQ(line(kTerrain, 3), " A" + std::string(9, ' ') + "9");
    EXPECT_EQ(line(kBackground, 5), "   " + std::string(14, 'A'));
}

// Work not saved when the editor ended without closing is offered back at the next start; Enter takes it.
TEST_F(MapEditorWindowTest, UnsavedWorkIsAutosavedAndOfferedBackAfterACrash) {
    const QString state = QString::fromStdString(dir.file("state"));
    // What a crashed editor (a process that has ended) left behind.
    MapData work = test::makeDoc({"   続きの地図", " E AR"});
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    std::string error;
    ASSERT_TRUE(writeAutosave(state.toStdString(), child, work, dir.file("stage.txt"), error)) << error;

    dialogs.answers.push_back(EditorDialogs::Answer::Yes);
    form.setAutosaveFolder(state);
    form.start();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.dialogsShown, 0);  // no open dialog: the work is back
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].contains(QString::fromStdString(dir.file("stage.txt"))))
        << dialogs.asked[0].toStdString();
    EXPECT_EQ(dialogs.enterAnswers[0], EditorDialogs::Answer::Yes);
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("stage.txt")));
    EXPECT_TRUE(form.isModified());
    EXPECT_EQ(line(kTerrain, 1), "   続きの地図");
    EXPECT_EQ(readBytes(dir.file("stage.txt")), test::sjisBytes(kStage));  // nothing written over the file yet
    // The leftover is now this editor's own autosave; saving removes it.
    EXPECT_TRUE(findAutosaveLeftovers(state.toStdString()).empty());
    EXPECT_EQ(test::listFolder(state.toStdString()).size(), 2u);
    ASSERT_TRUE(form.overwriteFile());
    EXPECT_TRUE(test::listFolder(state.toStdString()).empty());

    // A minute's autosave of unsaved work, removed when the window closes.
    form.paletteEdit()->setText(QStringLiteral("L"));
    stroke({40 + 4});
    ASSERT_TRUE(form.isModified());
    form.autosaveNow();
    EXPECT_EQ(test::listFolder(state.toStdString()).size(), 2u);
    dialogs.saveAnswer = false;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(test::listFolder(state.toStdString()).empty());
}

TEST_F(MapEditorWindowTest, NewStartsAtTheTopLeftAndTheCheckMarkGoesAtTheNextEdit) {
    startWith();
    form.hScroll()->setMaximum(300);
    form.vScroll()->setMaximum(300);
    form.hScroll()->setValue(120);
    form.vScroll()->setValue(50);
    form.newFile();
    EXPECT_EQ(form.hScroll()->value(), 1);
    EXPECT_EQ(form.vScroll()->value(), 1);
    EXPECT_EQ(form.viewX(), 1);
    EXPECT_EQ(form.viewY(), 1);
    // The header box is labelled.
    EXPECT_EQ(form.headerLabel()->text(), QStringLiteral("見出し"));
    EXPECT_EQ(form.headerLabel()->buddy(), form.headerEdit());
}

TEST_F(MapEditorWindowTest, ThePaletteShowsEachLettersPictureAndWhatItDoes) {
    startWith();
    form.layerButton(3)->click();
    ASSERT_EQ(form.paletteList()->count(), 10);
    EXPECT_EQ(form.paletteList()->item(8)->text(), QStringLiteral("H S"));
    EXPECT_TRUE(form.paletteList()->item(8)->toolTip().contains(QStringLiteral("S アイテム")));
    for (int row = 0; row < form.paletteList()->count(); ++row)
        EXPECT_FALSE(form.paletteList()->item(row)->toolTip().isEmpty()) << row;
    // The turn markers have a sign even without the stage's sheets.
    form.layerButton(1)->click();
    EXPECT_FALSE(form.paletteList()->item(4)->icon().isNull());
}

TEST_F(MapEditorWindowTest, CtrlPlusZoomsInAndTheWheelZoomsAboutThePointer) {
    startWith();
    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form.zoom(), 125);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form.zoom(), 100);
    // Ctrl+wheel over grid cell (row 10, column 30): the document cell under the pointer stays under it.
    const int k = 10 * 40 + 30;
    const QPoint at = centre(k);
    const CellPosition before = cellPosition(k, form.viewX(), form.viewY());
    QWheelEvent wheel(at, form.grid()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form.grid(), &wheel);
    EXPECT_EQ(form.zoom(), 125);
    const int after = form.grid()->cellAt(at);
    ASSERT_GE(after, 0);
    const CellPosition now = cellPosition(after, form.viewX(), form.viewY(), form.grid()->columns());
    EXPECT_EQ(now.line, before.line);
    EXPECT_EQ(now.column, before.column);
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("125 %"))) << form.windowTitle().toStdString();
}

TEST_F(MapEditorWindowTest, EveryPixelOfACellBelongsToIt) {
    startWith();
    for (const QSize size : {QSize(900, 600), QSize(1013, 707), QSize(641, 433)}) {
        form.resize(size);
        for (int zoom : {100, 50, 67, 150, 400}) {
            form.setZoom(zoom);
            const MapGrid& grid = *form.grid();
            SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height() << " at " << zoom << " %");
            for (int k = 0; k < grid.cellCount(); ++k) {
                const QRect r = grid.cellRect(k);
                if (r.isEmpty()) continue;
                for (int x = r.left(); x <= r.right(); ++x)
                    for (int y : {r.top(), r.bottom()}) ASSERT_EQ(grid.cellAt(QPoint(x, y)), k) << x << "," << y;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x : {r.left(), r.right()}) ASSERT_EQ(grid.cellAt(QPoint(x, y)), k) << x << "," << y;
                ASSERT_NE(grid.cellAt(QPoint(r.right() + 1, r.top())), k);
                ASSERT_NE(grid.cellAt(QPoint(r.left(), r.bottom() + 1)), k);
            }
        }
    }
    // A stroke that starts on the top-left pixel of a cell paints it.
    form.setZoom(100);
    form.paletteEdit()->setText(QStringLiteral("B"));
    const QPoint corner = form.grid()->cellRect(5 * 40 + 7).topLeft();
    mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(cell(kTerrain, 6, 8), U'B');
}

// A small stage as in the solver's tests: ten rows of 40 cells, the hero starting in row 7, ground from row 8
// down, "R" guarding the left edge at map column 9 and a goal column at map column 30.
MapData checkStage(std::function<void(std::vector<std::string>& back)> change) {
    std::vector<std::string> terrain{"   "}, back{"   "}, front{"   "};
    for (int r = 1; r <= 10; ++r) {
        const std::string mark = r == 10 ? " E " : r == 7 ? " A " : "   ";
        std::string cells(40, ' ');
        cells[8] = 'R';
        cells[29] = '1';
        terrain.push_back(mark + cells);
        back.push_back((r == 10 ? " E " : "   ") + std::string(40, r >= 8 ? 'C' : ' '));
        front.push_back(r == 10 ? " E " : "   ");
    }
    for (std::string& row : back) row.resize(43, ' ');
    std::vector<std::string> cells(back.begin() + 1, back.end());
    for (std::string& row : cells) row = row.substr(3);
    change(cells);
    for (std::size_t r = 0; r < cells.size(); ++r) back[r + 1] = back[r + 1].substr(0, 3) + cells[r];
    return test::makeDoc(terrain, back, front);
}

// A finishable route's answer says how exact its presses must be, from the solver's slack; a route without
// slack (none given, or null) says nothing of it.
TEST(CheckAnswer, AFinishableRouteSaysHowExactItsPressesMustBe) {
    const QByteArray outcome =
        R"({"type":"outcome","stage":"s","outcome":"%1","finishable":true,"frames":123,"seconds":6.15,"goal":1,)"
        R"("coins":2,"coinsInStage":5,"presses":[3,40],"cell":null,"trap":null,"slack":%2})";
    struct Case {
        const char* kind;
        const char* slack;
        const char* says;  // empty: no word of slack
    };
    const Case cases[] = {
        {"finishable", R"({"frames":3,"ms":153,"press":40,"col":12,"row":7,"tightPresses":1})",
         "\nタイミングの余裕: いちばん厳しい押しは 40 フレーム目（マス 12,7）で、3 フレーム（153 ミリ秒）の幅。"},
        {"finishable", R"({"frames":1,"ms":51,"press":3,"col":2,"row":9,"tightPresses":2})",
         "1 フレーム（51 ミリ秒）の幅（同じ幅の押しが 2 回）。"},
        {"finishable", "null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slack);
        CheckOutcome parsed;
        ASSERT_TRUE(parseOutcomeLine(
            QString::fromLatin1(outcome).arg(QLatin1String(c.kind), QLatin1String(c.slack)).toUtf8(), parsed));
        const QString text = answerCheck(parsed, MapData{}, std::nullopt).text;
        if (*c.says)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(QStringLiteral("タイミングの余裕"))) << text.toStdString();
    }
}

// Waits for `condition` while the window handles its events.
bool WaitWithEvents(const std::function<bool()>& condition) {
    return WaitFor([&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return condition();
    });
}

void WriteScript(const std::string& path, const std::string& text) {
    writeBytes(path, text);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// hop4-trace, which explains a trap, may take many seconds: it runs beside the event loop, so the window answers
// all the while, and 中止 or closing the window ends it like every other child.
TEST_F(MapEditorWindowTest, TheTraceOfATrapLeavesTheWindowAnsweringAndEndsWithTheCheck) {
    // A solver that finds a trap at once, and a trace that says its process id and sleeps.
    const std::string solver = dir.file("stand-in-solve"), trace = dir.file("stand-in-trace");
    const std::string pidFile = dir.file("trace.pid");
    WriteScript(solver,
                "#!/bin/sh\n"
                "echo '{\"type\":\"outcome\",\"outcome\":\"trap\",\"finishable\":false,\"cell\":{\"col\":5,"
                "\"row\":2},\"trap\":{\"frame\":50,\"presses\":[10],\"motion\":\"fall\"}}'\n");
    WriteScript(trace, "#!/bin/sh\necho $$ > '" + pidFile + ".new'\nmv '" + pidFile + ".new' '" + pidFile +
                           "'\nexec sleep 600\n");
    startWith();
    form.setSolverProgram(QString::fromStdString(solver));
    form.setTraceProgram(QString::fromStdString(trace));
    QSignalSpy ended(&form, &MapEditorWindow::checkEnded);
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"中止", [&] { form.checkProgress()->findChild<QPushButton*>()->click(); }},
        {"the window closed", [&] { EXPECT_TRUE(form.close()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(pidFile);
        form.checkStage();
        ASSERT_TRUE(WaitWithEvents([&] { return std::filesystem::exists(pidFile); }));
        const pid_t pid = std::stoi(readBytes(pidFile));
        // The window handles events while the trace runs; the check is still on and says what it does now.
        bool handled = false;
        QTimer::singleShot(0, &form, [&] { handled = true; });
        ASSERT_TRUE(WaitWithEvents([&] { return handled; }));
        ASSERT_TRUE(form.checkRunning());
        EXPECT_EQ(form.checkChildProcessId(), pid);
        ASSERT_NE(form.checkProgress(), nullptr);
        EXPECT_EQ(form.checkProgress()->labelText(), QStringLiteral("抜け出せない場所の様子を調べています…"));
        EXPECT_EQ(::kill(pid, 0), 0);

        c.end();
        EXPECT_FALSE(form.checkRunning());
        EXPECT_EQ(::kill(pid, 0), -1);  // ended and gone
        EXPECT_EQ(errno, ESRCH);
        EXPECT_EQ(ended.count(), 0);
        EXPECT_TRUE(dialogs.told.empty());
    }
}

#ifdef HOP4_SOLVE
class CheckTest : public MapEditorWindowTest {
protected:
    void SetUp() override {
        startWith();
        form.setSolverProgram(QStringLiteral(HOP4_SOLVE));
        form.setTraceProgram(QStringLiteral(HOP4_TRACE));
    }
    // Runs the check on `doc` and waits for its report.
    void check(const MapData& doc) {
        form.document() = doc;
        form.表示更新();
        QSignalSpy ended(&form, &MapEditorWindow::checkEnded);
        form.checkAction()->trigger();
        ASSERT_TRUE(form.checkRunning());
        ASSERT_NE(form.checkProgress(), nullptr);
        ASSERT_TRUE(ended.wait(120000));
        EXPECT_FALSE(form.checkRunning());
    }
};

TEST_F(CheckTest, ReportsFinishableUnfinishableAndTrapAndMarksTheCell) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
        const char* says;
        bool marked;
    };
    const Case cases[] = {
        {"flat", [](std::vector<std::string>&) {}, "完走できます。\n最短 ", false},
        {"wall to the sky",
         [](std::vector<std::string>& b) {
             for (int r = 0; r < 7; ++r) b[r][19] = 'A';
         },
         "完走できません。\nいちばん先まで進めたのは マス ", true},
        {"up arrow under open sky", [](std::vector<std::string>& b) { b[6][14] = 'I'; },
         "抜け出せない場所があります: マス ", true},
    };
    const std::string before = readBytes(dir.file("stage.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.told.clear();
        dialogs.actions.clear();
        check(checkStage(c.change));
        // A route to watch after every answer: the fastest, the way into a trap, the way to the farthest place.
        EXPECT_EQ(dialogs.actions, std::vector<QString>{QStringLiteral("見る")});
        if (std::string(c.name) == "wall to the sky") {
            // Stopped by the wall in map column 20: the farthest cell is the one before it, in the walking row
            // 7 (document column 19 + 3, line 7 + 1).
            EXPECT_EQ(form.markedColumn(), 22);
            EXPECT_EQ(form.markedLine(), 8);
        }
        ASSERT_EQ(dialogs.told.size(), 1u);
        EXPECT_TRUE(dialogs.told[0].text.startsWith(QString::fromUtf8(c.says))) << dialogs.told[0].text.toStdString();
        EXPECT_EQ(form.markedLine() != 0, c.marked);
        // A finishable route says how exact its presses must be.
        if (std::string(c.name) == "flat") {
            EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("タイミングの余裕: ")))
                << dialogs.told[0].text.toStdString();
        }
        // A trap's answer says where the hero ends up caught, found by playing the route into it on.
        if (std::string(c.name) == "up arrow under open sky") {
            EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("主人公は マス")))
                << dialogs.told[0].text.toStdString();
        }
        if (!c.marked) continue;
        // The marked cell is in view, in the terrain layer, and the message names it.
        EXPECT_EQ(form.layerNo(), kTerrain);
        const int k = form.grid()->markedCell();
        ASSERT_GE(k, 0);
        const CellPosition pos = cellPosition(k, form.viewX(), form.viewY());
        EXPECT_EQ(pos.line, form.markedLine());
        EXPECT_EQ(pos.column, form.markedColumn());
        EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("マス %1,%2").arg(pos.column - 3).arg(pos.line - 1)));
        EXPECT_GE(pos.line, 2);
        EXPECT_LE(pos.line, 11);
    }
    // The arrow's trap lies at or before the arrow (map column 15 is document column 18).
    EXPECT_LE(form.markedColumn(), 18);
    EXPECT_EQ(readBytes(dir.file("stage.txt")),
              before);  // the user's file is never written
}

// A stage of `rows` rows of 40 cells for the check's answers: ground from row `ground` down, the hero starting in
// column 8 of the row above it, "R" at map column 9 guarding the left edge. `draw` puts goals into the terrain
// cells and walls into the background cells ([row - 1][column - 1]).
struct StageCells {
    std::vector<std::string> terrain, back;
};
MapData smallStage(int rows, int ground, const std::function<void(StageCells&)>& draw) {
    StageCells cells;
    for (int r = 1; r <= rows; ++r) {
        cells.terrain.push_back(std::string(40, ' '));
        cells.terrain.back()[8] = 'R';
        cells.back.push_back(std::string(40, r >= ground ? 'C' : ' '));
    }
    draw(cells);
    std::vector<std::string> terrain{"   "}, back{"   "}, front{"   "};
    for (int r = 1; r <= rows; ++r) {
        const std::string mark = r == rows ? " E " : r == ground - 1 ? " A " : "   ";
        terrain.push_back(mark + cells.terrain[static_cast<std::size_t>(r - 1)]);
        back.push_back((r == rows ? " E " : "   ") + cells.back[static_cast<std::size_t>(r - 1)]);
        front.push_back(r == rows ? " E " : "   ");
    }
    return test::makeDoc(terrain, back, front);
}

// Where the map's shape stops the hero, the answer names the cause and its cell, frames the place and offers
// to watch the way there.
TEST_F(CheckTest, AnswersNameWhereTheMapsShapeStopsTheHero) {
    struct Case {
        const char* name;
        int rows, ground;
        std::function<void(StageCells&)> draw;
        std::vector<const char*> says;  // each in the answer
    };
    const Case cases[] = {
        {"a goal column three columns before the map's end",
         10,
         8,
         [](StageCells& s) {
             for (int r = 0; r < 7; ++r) s.terrain[r][36] = '1';
         },
         {"完走できません。", "マス 33,", "から 7 列で終わります",
          "ゴール（マス 37,1）は、主人公が進める範囲より 4 列右"}},
        {"a one-cell goal high over the way",
         10,
         8,
         [](StageCells& s) { s.terrain[1][19] = '1'; },
         {"完走できません。", "ゴール（マス 20,2）の列を通り過ぎましたが、ゴールのマスには触れていません",
          "縦一列に並べて"}},
        {"a one-cell goal in the way, jumped over: a trap",
         10,
         8,
         [](StageCells& s) { s.terrain[6][19] = '1'; },
         {"抜け出せない場所があります", "ゴール（マス 20,7）の列を通り過ぎましたが、ゴールのマスには触れていません"}},
        {"a wall eight cells high",
         14,
         12,
         [](StageCells& s) {
             for (int r = 3; r < 11; ++r) s.back[r][19] = 'A';
             for (int r = 0; r < 11; ++r) s.terrain[r][29] = '1';
         },
         {"完走できません。", "主人公は マス 20,11 の壁（高さ 8 マス）を越えられません"}},
        {"a pit eight cells wide and seven deep",
         18,
         8,
         [](StageCells& s) {
             for (int r = 7; r < 14; ++r)  // map columns 15 to 22, rows 8 to 14: the floor is row 15
                 for (int c = 14; c < 22; ++c) s.back[r][c] = ' ';
             for (int r = 0; r < 7; ++r) s.terrain[r][29] = '1';
         },
         {"完走できません。", "主人公は マス 22,14 の穴（深さ 7 マス）に落ちて、出られません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.told.clear();
        dialogs.actions.clear();
        check(smallStage(c.rows, c.ground, c.draw));
        ASSERT_EQ(dialogs.told.size(), 1u);
        const QString text = dialogs.told[0].text;
        for (const char* part : c.says) EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << text.toStdString();
        EXPECT_NE(form.markedLine(), 0);
        // 見る plays the way to the place, for a stage that cannot be finished too.
        EXPECT_EQ(dialogs.actions, std::vector<QString>{QStringLiteral("見る")});
    }
}

// Columns put in before the goal in all three layers: the stage still loads in the game's own loader (the
// solver's) and is finished, later by the columns' width.
TEST_F(CheckTest, AStageWithColumnsPutInStillLoadsAndIsFinished) {
    auto framesOf = [](const QString& text) {
        const int at = text.indexOf(QStringLiteral("最短 "));
        return text.mid(at + 3, text.indexOf(QLatin1Char(' '), at + 3) - at - 3).toInt();
    };
    check(checkStage([](std::vector<std::string>&) {}));
    ASSERT_EQ(dialogs.told.size(), 1u);
    const int before = framesOf(dialogs.told[0].text);
    ASSERT_GT(before, 0) << dialogs.told[0].text.toStdString();

    form.select(CellRect{3, 20, 3, 25});  // six columns, between the start and the goal
    ASSERT_TRUE(form.insertColumns());
    // The new columns are blank in every layer: the ground gets its cells back, as a stage maker fills them.
    form.layerButton(2)->click();
    form.select(CellRect{9, 20, 11, 25});
    form.paletteEdit()->setText(QStringLiteral("C"));
    ASSERT_TRUE(form.fillSelection());
    dialogs.told.clear();
    check(form.document());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_TRUE(dialogs.told[0].text.startsWith(QStringLiteral("完走できます。")))
        << dialogs.told[0].text.toStdString();
    EXPECT_GT(framesOf(dialogs.told[0].text), before);
}

TEST_F(CheckTest, CancellingStopsTheSolverAndReportsNothing) {
    form.document() = checkStage([](std::vector<std::string>& b) { b[6][14] = 'I'; });
    QSignalSpy ended(&form, &MapEditorWindow::checkEnded);
    form.checkStage();
    ASSERT_TRUE(form.checkRunning());
    const QString folder = form.checkFolder();
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/data/check/map.txt")));
    QPushButton* stop = form.checkProgress()->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("中止"));
    stop->click();
    EXPECT_FALSE(form.checkRunning());
    EXPECT_EQ(form.checkProgress(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(dialogs.told.empty());
    // The window is free for the next check, and the only report is that check's: the cancelled one never
    // comes, however long the event loop has run meanwhile.
    check(checkStage([](std::vector<std::string>&) {}));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(dialogs.told.size(), 1u);
}

TEST_F(CheckTest, AStageTheSolverCannotLoadIsReported) {
    form.setSolverProgram(QString::fromStdString(dir.file("no-solver")));
    form.checkStage();
    EXPECT_FALSE(form.checkRunning());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("hop4-solve が見つかりません")));

    form.setSolverProgram(QStringLiteral(HOP4_SOLVE));
    MapData blank;
    check(blank);  // no end lines: the game cannot read it
    ASSERT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(dialogs.told[1].text.startsWith(QStringLiteral("完走チェックができませんでした。\n理由: ")))
        << dialogs.told[1].text.toStdString();
}
#endif

// ---- the stage's pictures in the grid ----

// Picture n of the test sheets is one flat colour, so any pixel of a cell tells which picture it shows.
QColor TileColour(int n) { return QColor(20 * n + 10, 200 - 10 * n, 50); }
QColor FrontColour(int n) { return QColor(250, 20 * n, 200); }
const QColor kHeroColour(255, 200, 0);

void WriteSheet(const std::string& path, int width, int height, const std::function<QColor(int x, int y)>& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, colour(x, y));
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP")) << path;
}

class PicturesTest : public MapEditorWindowTest {
protected:
    void SetUp() override {
        // The stage's sheets beside the map (NewFile.TXT here), the hero in the program's data folder.
        WriteSheet(dir.file("map2.bmp"), 320, 32, [](int x, int) { return TileColour(x / 32); });
        // Each foreground picture with a black (transparent) band at its left.
        WriteSheet(dir.file("map3.bmp"), 320, 98,
                   [](int x, int y) { return y < 32 && x % 32 >= 8 ? FrontColour(x / 32) : QColor(Qt::black); });
        QDir().mkpath(QString::fromStdString(dir.file("data")));
        WriteSheet(dir.file("data/syujinkou.bmp"), 66, 330, [](int, int) { return kHeroColour; });
        startWith();
    }
    QImage shot() { return form.grid()->grab().toImage(); }
    QColor middle(const QImage& image, int k) { return image.pixelColor(form.grid()->cellRect(k).center()); }
    // A pixel near the top-left corner of cell k, away from its letter.
    QColor corner(const QImage& image, int k) {
        return image.pixelColor(form.grid()->cellRect(k).topLeft() + QPoint(2, 2));
    }
    // Whether every pixel of cell k has one colour.
    bool flat(const QImage& image, int k) {
        const QRect r = form.grid()->cellRect(k);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != image.pixel(r.topLeft())) return false;
        return true;
    }
    static int at(int line, int column) { return (line - 1) * 40 + (column - 1); }
};

TEST_F(PicturesTest, CellsShowTheirSheetPicturesUnderTheLetters) {
    ASSERT_TRUE(form.picturesShown());
    form.selectLayer(kBackground);
    QImage image = shot();
    EXPECT_EQ(corner(image, at(5, 4)), TileColour(1));  // "A"
    EXPECT_EQ(corner(image, at(2, 5)), TileColour(0));  // a blank background cell draws picture 0
    EXPECT_EQ(corner(image, at(4, 9)), TileColour(1));
    // Outside the map (the header line, the mark columns, below the end line) the letter grid stays.
    EXPECT_EQ(corner(image, at(1, 5)), form.grid()->background(at(1, 5)));
    EXPECT_EQ(corner(image, at(3, 2)), form.grid()->background(at(3, 2)));
    EXPECT_EQ(corner(image, at(7, 5)), form.grid()->background(at(7, 5)));
    // The letter is drawn over the picture; hidden, the cell is the picture alone.
    EXPECT_FALSE(flat(image, at(5, 4)));
    form.setLettersShown(false);
    image = shot();
    EXPECT_TRUE(flat(image, at(5, 4)));
    EXPECT_EQ(corner(image, at(5, 4)), TileColour(1));

    // The hero stands in its start cell (column 11 of the line marked "A"), over the background.
    EXPECT_EQ(corner(image, at(3, 11)), kHeroColour);
    // A painted letter shows its picture at once; lower case as upper case.
    form.paletteEdit()->setText(QStringLiteral("e"));
    stroke({at(2, 6)});
    EXPECT_EQ(corner(shot(), at(2, 6)), TileColour(5));
}

TEST_F(PicturesTest, TheEditedLayerIsDrawnFullyAndTheOthersFaintly) {
    form.document().put(kForeground, 2, 5, U'F');
    form.setLettersShown(false);
    form.selectLayer(kBackground);
    // The coin over a blank background: a blend of both, neither picture alone.
    const QColor blended = middle(shot(), at(2, 5));
    EXPECT_NE(blended, TileColour(0));
    EXPECT_NE(blended, FrontColour(6));
    form.setOtherLayersShown(false);
    EXPECT_EQ(middle(shot(), at(2, 5)), TileColour(0));

    // Editing the foreground: the coin fully over the faint sky; its black band lets the sky through.
    form.setOtherLayersShown(true);
    form.selectLayer(kForeground);
    QImage image = shot();
    EXPECT_EQ(middle(image, at(2, 5)), FrontColour(6));
    const QColor faintSky = corner(image, at(2, 5));
    EXPECT_NE(faintSky, QColor(Qt::black));
    EXPECT_NE(faintSky, TileColour(0));
    EXPECT_EQ(corner(image, at(2, 6)), faintSky);  // a blank foreground cell: only the faint sky
    form.setOtherLayersShown(false);
    EXPECT_EQ(corner(shot(), at(2, 5)), form.grid()->background(at(2, 5)));
}

TEST_F(PicturesTest, WithoutTheStagesSheetsTheGridIsTheLetterGrid) {
    form.selectLayer(kBackground);
    std::filesystem::remove(dir.file("map3.bmp"));
    form.reloadFile();
    EXPECT_FALSE(form.picturesShown());
    const QImage image = shot();
    EXPECT_EQ(corner(image, at(5, 4)), QColor(255, 100, 100));  // the terrain's wall tint
    EXPECT_EQ(corner(image, at(2, 5)), form.grid()->background(at(2, 5)));
    // Turned off, the pictures stay away although the sheets are there.
    WriteSheet(dir.file("map3.bmp"), 320, 98, [](int, int) { return QColor(Qt::black); });
    form.reloadFile();
    EXPECT_TRUE(form.picturesShown());
    form.setPicturesShown(false);
    EXPECT_FALSE(form.picturesShown());
    EXPECT_EQ(corner(shot(), at(5, 4)), QColor(255, 100, 100));
}

// ---- test play: the real game on the document as it is ----
#if defined(HOP4_PROGRAM)
class PlayTest : public MapEditorWindowTest {
protected:
    TempFolder gameDir;  // a program folder of its own: the game and a link to the built data
    std::string game = gameDir.file("hop4");

    void SetUp() override {
        qputenv("SDL_VIDEODRIVER", "dummy");
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("HOP4_WINDOWED");
        std::filesystem::copy_file(HOP4_PROGRAM, game);
        std::filesystem::create_directory_symlink(HOP4_DATA, gameDir.file("data"));
        WriteSheet(dir.file("map2.bmp"), 320, 32, [](int x, int) { return TileColour(x / 32); });
        WriteSheet(dir.file("map3.bmp"), 320, 98, [](int, int) { return QColor(Qt::black); });
        writeBytes(dir.file("曲.mid"), "not played in these tests");
        startWith();
        form.setGameProgram(QString::fromStdString(game));
    }
    void TearDown() override { form.testPlay().stop(); }
    // The game has read its settings, so it is past its start.
    bool gameStarted() {
        return WaitWithEvents([&] { return std::filesystem::exists(gameDir.file("hop4.ini")); });
    }
};

TEST_F(PlayTest, TheGamePlaysTheDocumentAsItIsFromATemporaryStageFolder) {
    const std::string before = readBytes(dir.file("stage.txt"));
    form.paletteEdit()->setText(QStringLiteral("7"));
    stroke({2 * 40 + 13});  // an unsaved goal digit at line 3, column 14
    form.playStage();
    ASSERT_TRUE(form.testPlay().running());
    const QString stage = form.testPlay().stageFolder();
    EXPECT_EQ(QFileInfo(stage).fileName(), QFileInfo(QString::fromStdString(dir.path())).fileName());
    EXPECT_EQ(form.testPlay().arguments(),
              (QStringList{QStringLiteral("--stage"), stage, QStringLiteral("--test-play")}));
    MapData played;
    ASSERT_TRUE(MapRead(played, (stage + QStringLiteral("/map.txt")).toStdString()).ok);
    EXPECT_EQ(played.at(kTerrain, 3, 14), U'7');
    for (const char* file : {"map2.bmp", "map3.bmp", "曲.mid"})
        EXPECT_TRUE(QFileInfo::exists(stage + QLatin1Char('/') + QString::fromUtf8(file))) << file;
    EXPECT_EQ(readBytes(dir.file("stage.txt")), before);  // the user's file is not written
    EXPECT_TRUE(form.isModified());
    ASSERT_TRUE(gameStarted());
    EXPECT_TRUE(form.testPlay().running());  // the game plays on (no intro first); the editor goes on

    // From a cell: the game's numbering (map column 8 is document column 11, map row 2 document line 3).
    form.playStageFrom(3, 11);
    ASSERT_TRUE(form.testPlay().running());
    EXPECT_EQ(form.testPlay().arguments().mid(2),
              (QStringList{QStringLiteral("--start"), QStringLiteral("8,2"), QStringLiteral("--test-play")}));
    const QString second = form.testPlay().stageFolder();
    EXPECT_FALSE(QFileInfo::exists(stage));  // the first game was ended and its folder removed
    // 見る: the game plays a route's presses by itself.
    form.playRoute({3, 9, 40});
    ASSERT_TRUE(form.testPlay().running());
    EXPECT_EQ(form.testPlay().arguments().mid(2),
              (QStringList{QStringLiteral("--replay"), QStringLiteral("3,9,40"), QStringLiteral("--test-play")}));
    form.testPlay().stop();
    form.playStageFrom(3, 11);
    const QString third = form.testPlay().stageFolder();
    form.testPlay().stop();
    EXPECT_FALSE(QFileInfo::exists(third));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(dialogs.told.empty());

    // A mark column or the header line is no map cell.
    form.playStageFrom(1, 11);
    form.playStageFrom(3, 2);
    EXPECT_FALSE(form.testPlay().running());
    ASSERT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(dialogs.told[0].text.startsWith(QStringLiteral("ここから試すには")));
}

// A stage folder without its sheets: 試す names what is missing from which folder and offers to copy it from a
// shipped stage picked by its look; the copy never replaces a file, and the game then starts.
TEST_F(PlayTest, AFolderWithoutPicturesIsSaidAndFilledFromAShippedStage) {
    for (const char* name : {"map2.bmp", "map3.bmp"}) std::filesystem::remove(dir.file(name));
    const std::string sample = dir.file("data/見本");
    std::filesystem::create_directories(sample);
    WriteSheet(sample + "/map2.bmp", 320, 32, [](int x, int) { return TileColour(x / 32); });
    WriteSheet(sample + "/map3.bmp", 320, 98, [](int, int) { return QColor(Qt::black); });
    writeBytes(sample + "/sample.mid", "the sample's music");

    dialogs.lookAnswer = -1;  // declined: nothing copied, no game, and a word why
    form.playStage();
    EXPECT_FALSE(form.testPlay().running());
    ASSERT_EQ(dialogs.looksOffered.size(), 1u);
    ASSERT_EQ(dialogs.looksOffered[0].size(), 1);
    EXPECT_EQ(dialogs.looksOffered[0][0].name, QStringLiteral("見本"));
    ASSERT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(dialogs.told[1].text.startsWith(
        QStringLiteral("ステージの絵（map2.bmp と map3.bmp）がないので、試すことはできません。")))
        << dialogs.told[1].text.toStdString();
    const QString said = dialogs.told[0].text;
    EXPECT_TRUE(said.contains(QStringLiteral("map2.bmp")) && said.contains(QStringLiteral("map3.bmp")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(dir.path()))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("曲")));  // the folder has its music

    dialogs.lookAnswer = 0;
    form.playStage();
    EXPECT_TRUE(form.testPlay().running());
    EXPECT_EQ(readBytes(dir.file("map2.bmp")), readBytes(sample + "/map2.bmp"));
    EXPECT_EQ(readBytes(dir.file("曲.mid")), "not played in these tests");  // the user's music stays
    EXPECT_FALSE(std::filesystem::exists(dir.file("sample.mid")));
    EXPECT_TRUE(form.picturesShown());
}

TEST_F(PlayTest, TheGamesErrorComesBackAsAMessage) {
    writeBytes(dir.file("map3.bmp"), "BM not a picture");
    QSignalSpy ended(&form, &MapEditorWindow::playEnded);
    form.playStage();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_FALSE(form.testPlay().running());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    EXPECT_TRUE(dialogs.told[0].text.startsWith(QStringLiteral("試したゲームがエラーで終わりました。")));
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("map3.bmp"))) << dialogs.told[0].text.toStdString();
    EXPECT_FALSE(dialogs.told[0].text.contains(QStringLiteral("hop4: ")));  // the game's message, not its prefix

    // A game that is not there is said before anything runs.
    form.setGameProgram(QString::fromStdString(dir.file("no-such-game")));
    form.playStage();
    ASSERT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(dialogs.told[1].text.contains(QStringLiteral("no-such-game")));
}
#endif

// The real questions: without キャンセル, Esc does not answer; only はい or いいえ do.
TEST(QtEditorDialogsTest, AQuestionWithoutCancelIgnoresEscape) {
    app();
    QtEditorDialogs dialogs;
    bool stillOpenAfterEscape = false;
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stillOpenAfterEscape = box->isVisible();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(
        dialogs.askYesNo(nullptr, QStringLiteral("gridpen"), QStringLiteral("保存する？"), EditorDialogs::Answer::No));
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(shownText, QStringLiteral("保存する？"));
}

// A map whose reading lost content opens read-only: the notice names the file and line, and neither the save
// button, "save as" nor closing writes it; opening a whole map makes the window writable again.
TEST_F(MapEditorWindowTest, AMapTheEditorCannotHoldWholeIsNeverWritten) {
    const std::string cut = "   TE\r\n   A\r\n E BE\r\n E FE\r\n";  // line 2 lacks its closing E
    writeBytes(dir.file("cut.txt"), cut);
    startWith(QString::fromStdString(dir.file("cut.txt")));
    ASSERT_TRUE(form.isReadOnly());
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    EXPECT_TRUE(dialogs.told[0].text.contains(QString::fromStdString(dir.file("cut.txt"))));
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral(" 2 行目")));
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("読み取り専用")));

    form.paletteEdit()->setText(QStringLiteral("R"));
    stroke({40 + 4});
    EXPECT_FALSE(form.overwriteFile());
    dialogs.saveFiles.push_back(QString::fromStdString(dir.file("copy.txt")));
    EXPECT_FALSE(form.saveAs());
    dialogs.saveAnswer = true;
    EXPECT_TRUE(form.close());  // closing is not held back, and writes nothing
    EXPECT_EQ(readBytes(dir.file("cut.txt")), cut);
    EXPECT_FALSE(std::filesystem::exists(dir.file("copy.txt")));

    form.show();
    dialogs.files.push_back(QString::fromStdString(dir.file("other.txt")));
    form.openFile();  // the edits are let go
    EXPECT_FALSE(form.isReadOnly());
    EXPECT_TRUE(form.overwriteFile());
}

// The close question: Esc cancels, Enter presses the button that keeps the work.
TEST(QtEditorDialogsTest, TheCloseQuestionCancelsOnEscapeAndEnterPressesTheSafeButton) {
    app();
    QtEditorDialogs dialogs;
    struct Case {
        Qt::Key key;
        EditorDialogs::Answer enter;
        EditorDialogs::Answer expected;
    };
    const Case cases[] = {
        {Qt::Key_Escape, EditorDialogs::Answer::Yes, EditorDialogs::Answer::Cancel},
        {Qt::Key_Return, EditorDialogs::Answer::Yes, EditorDialogs::Answer::Yes},
        {Qt::Key_Return, EditorDialogs::Answer::Cancel, EditorDialogs::Answer::Cancel},
        {Qt::Key_N, EditorDialogs::Answer::Yes, EditorDialogs::Answer::No},
        {Qt::Key_Y, EditorDialogs::Answer::Cancel, EditorDialogs::Answer::Yes},
    };
    for (const Case& c : cases) {
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(dialogs.ask(nullptr, QStringLiteral("gridpen"), QStringLiteral("保存する？"), true, c.enter),
                  c.expected);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)"),
                                        QStringLiteral("キャンセル")}));
    }
}

}  // namespace
}  // namespace gridpen
