// The editing window on Qt's offscreen platform, worked as a user works it: dialogs answered by a
// script, strokes sent as mouse events with the button held.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <deque>

#include "form1.h"
#include "map_file.h"
#include "map_grid.h"
#include "test_files.h"
#include "utf8.h"

namespace gridpen {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

QApplication& app() {
    // The window tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gridpen_window_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own objects must not outlive it during static destruction.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Answers the window's questions from a script and remembers what it was told.
class ScriptedDialogs : public EditorDialogs {
public:
    std::deque<QString> files;  // answers of the open dialog; "" cancels
    bool saveAnswer = false;
    int questions = 0;
    int dialogsShown = 0;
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
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        ++questions;
        EXPECT_EQ(title, QStringLiteral("gridpen"));
        EXPECT_EQ(text, QStringLiteral("保存する？"));
        return saveAnswer;
    }
    void tell(QWidget*, const QString&, const QString& text, Kind kind) override { told.push_back({text, kind}); }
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

class Form1Test : public ::testing::Test {
protected:
    Form1Test() {
        writeBytes(dir.file("NewFile.TXT"), test::sjisBytes(kStage));
        writeBytes(dir.file("other.txt"), test::sjisBytes(" E OTHERE\r\n E BE\r\n E FE\r\n"));
    }

    // Start-up as the program does it, with the open dialog answered by `answer`.
    void startWith(const QString& answer = {}) {
        dialogs.files.push_back(answer);
        form.start();
        form.show();
        QApplication::processEvents();
    }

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
    TempDir dir;
    ScriptedDialogs dialogs;
    Form1 form{dialogs, QString::fromStdString(dir.path())};
};

TEST_F(Form1Test, StartUpShowsTheTerrainOfNewFile) {
    startWith();  // cancelled: NewFile.TXT from the program's folder
    EXPECT_EQ(form.filePath(), QString::fromStdString(dir.file("NewFile.TXT")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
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
}

TEST_F(Form1Test, StartUpWithAFileThatCannotBeReadStartsBlankAndSaysSo) {
    startWith(QString::fromStdString(dir.file("missing.txt")));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    EXPECT_TRUE(dialogs.told[0].text.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(line(kTerrain, 1), "");
    EXPECT_EQ(form.vScroll()->maximum(), 999);
}

TEST_F(Form1Test, PaintingFollowsTheStroke) {
    startWith();
    // Terrain line 2, columns 5..8 (grid row 1, columns 4..7); a fast move from 4 to 7 skips no cell.
    form.paletteEdit()->setText(QStringLiteral("x"));
    stroke({40 + 4, 40 + 7});
    EXPECT_EQ(line(kTerrain, 2), "    xxxx");
    for (int k = 44; k <= 47; ++k) EXPECT_EQ(caption(k), QStringLiteral("x"));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("# 47#  X: 7  Y: 1  "))) << form.windowTitle().toStdString();

    // The blank entry paints blanks; an empty palette text paints nothing but empties the captions.
    form.paletteEdit()->setText(QStringLiteral("  空白"));
    stroke({44});
    EXPECT_EQ(cell(kTerrain, 2, 5), U' ');
    form.paletteEdit()->setText(QString());
    stroke({45, 46});
    EXPECT_EQ(line(kTerrain, 2), "     xxx");
    EXPECT_EQ(caption(45), QString());

    // Colours follow only at the next redraw: a digit turns its cell blue after a layer selection.
    form.paletteEdit()->setText(QStringLiteral("5"));
    stroke({40 + 20});
    EXPECT_NE(form.grid()->background(60), QColor(100, 100, 255));
    form.layerButton(1)->click();
    EXPECT_EQ(form.grid()->background(60), QColor(100, 100, 255));
    EXPECT_EQ(caption(45), QStringLiteral("x"));
}

TEST_F(Form1Test, LowerCasePaintedIsWrittenAsIsAndReadBackUpperCase) {
    startWith();
    form.paletteEdit()->setText(QStringLiteral("r 右"));
    stroke({3 * 40 + 5});
    EXPECT_EQ(cell(kTerrain, 4, 6), U'r');
    EXPECT_EQ(form.grid()->background(3 * 40 + 5), form.palette().color(QPalette::Button));
    ASSERT_TRUE(form.overwriteFile());
    EXPECT_NE(readBytes(dir.file("NewFile.TXT")).find("   r"), std::string::npos);
    form.reloadFile();
    EXPECT_EQ(cell(kTerrain, 4, 6), U'R');
}

TEST_F(Form1Test, CellsPastTheDocumentAreEmptyAndNotPainted) {
    startWith();
    form.vScroll()->setRange(1, 999);
    form.vScroll()->setValue(990);
    form.hScroll()->setRange(1, 1000);
    form.hScroll()->setValue(970);
    EXPECT_EQ(form.viewY(), 990);
    const int pastLastLine = 10 * 40;   // line 1000
    const int pastLastColumn = 31;      // column 1001
    EXPECT_EQ(caption(pastLastLine), QString());
    EXPECT_EQ(caption(pastLastColumn), QString());
    EXPECT_EQ(caption(30), QStringLiteral(" "));
    form.paletteEdit()->setText(QStringLiteral("Q"));
    stroke({30, pastLastColumn, pastLastLine});
    EXPECT_EQ(cell(kTerrain, 990, 1000), U'Q');
    EXPECT_EQ(caption(pastLastColumn), QString());
    EXPECT_EQ(caption(pastLastLine), QString());
}

TEST_F(Form1Test, HeaderTextStartsInColumn4) {
    startWith();
    form.document().put(kBackground, 1, 1, U'X');
    form.layerButton(2)->click();
    EXPECT_EQ(form.headerEdit()->text(), QStringLiteral("ひと休み"));
    form.headerEdit()->setText(QStringLiteral("夕方"));
    EXPECT_EQ(line(kBackground, 1), "X  夕方");
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");
}

TEST_F(Form1Test, ReloadKeepsLayerAndViewAndDropsChanges) {
    startWith();
    form.layerButton(3)->click();
    form.hScroll()->setValue(5);
    form.vScroll()->setValue(3);
    form.paletteEdit()->setText(QStringLiteral("F ｺｲﾝ"));
    stroke({0});
    EXPECT_EQ(cell(kForeground, 3, 5), U'F');
    form.reloadButton()->click();
    EXPECT_EQ(cell(kForeground, 3, 5), U' ');
    EXPECT_EQ(form.layerNo(), 3);
    EXPECT_EQ(form.layerButton(3)->text(), QStringLiteral("前景*"));
    EXPECT_EQ(form.viewX(), 5);
    EXPECT_EQ(form.viewY(), 3);
}

TEST_F(Form1Test, OpenCancelledResetsTheViewAndRereadsTheLastChosenFile) {
    startWith();
    form.layerButton(2)->click();
    form.vScroll()->setValue(4);
    form.openButton()->click();  // cancelled, no file chosen yet: the document stays
    EXPECT_EQ(form.viewX(), 1);
    EXPECT_EQ(form.viewY(), 1);
    EXPECT_EQ(form.vScroll()->value(), 4);  // the scroll bar keeps its position
    EXPECT_EQ(form.layerNo(), 1);
    EXPECT_EQ(line(kTerrain, 1), "   草原の丘");

    const QString other = QString::fromStdString(dir.file("other.txt"));
    dialogs.files.push_back(other);
    form.openButton()->click();
    EXPECT_EQ(form.filePath(), other);
    EXPECT_EQ(line(kTerrain, 1), " E OTHER");
    EXPECT_EQ(form.vScroll()->value(), 1);  // clamped into the new range 1..1

    form.document().put(kTerrain, 1, 5, U'Z');
    form.openButton()->click();  // cancelled again: the dialog returns its last name, read again
    EXPECT_EQ(dialogs.lastSelected, other);
    EXPECT_EQ(line(kTerrain, 1), " E OTHER");
}

TEST_F(Form1Test, OnCopiesWallsWithoutRedrawing) {
    startWith();
    form.layerButton(2)->click();
    const int k = 3 * 40 + 8;  // background line 4, column 9: a wall over a blank terrain cell
    EXPECT_EQ(caption(k), QStringLiteral("A"));
    form.onButton()->click();
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].text, QStringLiteral("ok"));
    EXPECT_EQ(cell(kBackground, 4, 9), U' ');
    EXPECT_EQ(cell(kBackground, 5, 12), U'A');  // the terrain's turn mark leaves the background alone
    EXPECT_EQ(caption(k), QStringLiteral("A"));  // shown only after a redraw
    form.vScroll()->setValue(2);
    form.vScroll()->setValue(1);
    EXPECT_EQ(caption(k), QStringLiteral(" "));
}

TEST_F(Form1Test, AutoFillRedrawsTheCurrentLayer) {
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

TEST_F(Form1Test, UndoAndRedoAStroke) {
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
    form.reloadFile();
    EXPECT_FALSE(form.undo());
}

TEST_F(Form1Test, ResizeRuleAndCellGeometry) {
    startWith();
    form.resize(900, 600);
    const int dpi = form.logicalDpiY();
    auto px = [dpi](int twips) { return qRound(twips * dpi / 96.0 / 15.0); };
    const QRect frame = form.frame()->geometry();
    EXPECT_EQ(frame, QRect(px(1300), px(500), 900 - px(1300) - form.vScroll()->width(),
                           600 - px(500) - form.hScroll()->height()));
    EXPECT_EQ(form.vScroll()->geometry(), QRect(frame.right() + 1, frame.top(), form.vScroll()->width(), frame.height()));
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

TEST_F(Form1Test, FailedOverwriteKeepsTheFileAndSaysSo) {
    startWith();
    const std::string old = readBytes(dir.file("NewFile.TXT"));
    for (int line = 20; line < 200; ++line) form.document().setLine(kTerrain, line, std::u32string(200, U'A'));
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(form.overwriteFile());
    }
    EXPECT_EQ(readBytes(dir.file("NewFile.TXT")), old);
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].kind, EditorDialogs::Kind::Warning);
    EXPECT_EQ(cell(kTerrain, 20, 1), U'A');
}

TEST_F(Form1Test, ClosingAsksEveryTimeAndStaysOpenWhenTheSaveFails) {
    startWith();
    form.paletteEdit()->setText(QStringLiteral("R"));
    stroke({40 + 4});

    dialogs.saveAnswer = false;  // No: closes without writing
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.questions, 1);
    EXPECT_EQ(readBytes(dir.file("NewFile.TXT")), test::sjisBytes(kStage));

    form.show();
    dialogs.saveAnswer = true;
    {
        FileSizeLimit full(256);
        EXPECT_FALSE(form.close());  // the save failed: the window stays open with the edits
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.told.back().kind, EditorDialogs::Kind::Warning);
    EXPECT_EQ(readBytes(dir.file("NewFile.TXT")), test::sjisBytes(kStage));

    EXPECT_TRUE(form.close());  // Yes with room to write: saved and closed
    EXPECT_EQ(dialogs.questions, 3);
    MapData saved;
    ASSERT_TRUE(MapRead(saved, dir.file("NewFile.TXT")).ok);
    EXPECT_EQ(saved.at(kTerrain, 2, 5), U'R');
}

// The real save question: Esc does not answer it; only Yes or No do.
TEST(QtEditorDialogsTest, SaveQuestionIgnoresEscape) {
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
    EXPECT_TRUE(dialogs.askYesNo(nullptr, QStringLiteral("gridpen"), QStringLiteral("保存する？")));
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(shownText, QStringLiteral("保存する？"));
}

}  // namespace
}  // namespace gridpen
