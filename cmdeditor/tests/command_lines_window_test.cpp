// The editing window on Qt's offscreen platform: colours, the events that recolour, the buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "command_lines_window.h"
#include "japanese_font.h"
#include "line_text.h"
#include "qt_test_application.h"
#include "sjis.h"
#include "temp_folder.h"

namespace {

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// One letter per character of a line of the box: G comment green, B keyword blue, M label magenta,
// K black, ? anything else.
std::string coloursOfBlock(const QTextEdit* box, int blockNumber) {
    QTextBlock block = box->document()->findBlockByNumber(blockNumber);
    std::string letters;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment fragment = it.fragment();
        QColor c = fragment.charFormat().foreground().color();
        char letter = c == QColor(0, 100, 0)     ? 'G'
                      : c == QColor(0, 0, 250)   ? 'B'
                      : c == QColor(250, 0, 250) ? 'M'
                      : c == QColor(0, 0, 0)     ? 'K'
                                                 : '?';
        letters += std::string(static_cast<size_t>(fragment.length()), letter);
    }
    return letters;
}

class CmdpadWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    MenuCommandLines dv;
    std::unique_ptr<CommandLinesWindow> form;

    void open(const std::vector<std::string>& lines) {
        dv.Ini.P_File = folder.file("index.ini");
        for (const std::string& line : lines) dv.LinesAdd(line);
        form = std::make_unique<CommandLinesWindow>(dv);
        form->show();
    }
    std::vector<std::string> lines() const { return {dv.LineList.begin() + 1, dv.LineList.begin() + 1 + dv.LineCount}; }
    void caretAt(int position) {
        QTextCursor c = form->box->textCursor();
        c.setPosition(position);
        form->box->setTextCursor(c);
    }
    void type(const char* text) { QTest::keyClicks(form->box, QString::fromUtf8(text)); }
    void click(const char* caption) {
        for (QPushButton* button : form->buttons)
            if (button->text() == QLatin1String(caption)) button->click();
    }
};

TEST_F(CmdpadWindowTest, WindowStartsWithTheButtonsAndTheLinesWithoutColours) {
    open({"rem 起動", "beep 1", "*game"});
    EXPECT_TRUE(form->windowTitle().isEmpty());
    const char* captions[] = {"WorkLoad", "WorkSave", "FileSave"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(form->buttons[i]->text(), captions[i]);
        EXPECT_TRUE(form->buttons[i]->isVisible());
    }
    EXPECT_EQ(form->boxText(), "rem 起動\r\nbeep 1\r\n*game\r\n");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(coloursOfBlock(form->box, n).find_first_not_of('K'), std::string::npos);

    QFont font = form->box->document()->defaultFont();
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_FALSE(JapaneseGothicFamily().empty()) << "no Japanese sans-serif font installed";
    EXPECT_EQ(font.family().toStdString(), JapaneseGothicFamily());

    double dpi = form->logicalDpiX();
    // The first size is the whole window's, frame included.
    EXPECT_NEAR(form->frameGeometry().width(), 4680 * dpi / 1440, 1);
    EXPECT_NEAR(form->frameGeometry().height(), 3270 * dpi / 1440, 1);
}

TEST_F(CmdpadWindowTest, ResizeSharesTheTopEdgeAndGivesTheRestToTheBox) {
    open({});
    form->resize(600, 400);
    ASSERT_EQ(form->logicalDpiX(), 96);
    EXPECT_EQ(form->buttons[0]->geometry(), QRect(0, 0, 200, 33));
    EXPECT_EQ(form->buttons[1]->geometry(), QRect(200, 0, 200, 33));
    EXPECT_EQ(form->buttons[2]->geometry(), QRect(400, 0, 200, 33));
    EXPECT_EQ(form->box->geometry(), QRect(0, 34, 600, 366));
    form->resize(601, 300);
    EXPECT_EQ(form->buttons[2]->geometry(), QRect(401, 0, 200, 33));
}

TEST_F(CmdpadWindowTest, ColoursFollowTheFirstWord) {
    struct Case {
        const char* line;
        const char* colours;
    } cases[] = {
        {"rem", "GGG"},           {"rem ゲーム", "GGGGGGG"}, {"remx y", "KKKKKK"},
        {"beep", "BBBB"},         {"beep 3", "BBBBKK"},      {"Beep 3", "BBBBKK"},
        {"run hop4", "KKKKKKKK"}, {"return", "BBBBBB"},      {"exerunwait hop4", "BBBBBBBBBBKKKKK"},
        {"*game", "MMMMM"},       {"* game", "MMMMMM"},      {" *game", "KKKKKK"},
        {" beep", "KKKKK"},       {"stop", "KKKK"},          {"", ""},
    };
    std::vector<std::string> all;
    for (const Case& c : cases) all.push_back(c.line);
    open(all);
    form->showLinesColoured();
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n)
        EXPECT_EQ(coloursOfBlock(form->box, n), cases[n].colours) << cases[n].line;
}

TEST_F(CmdpadWindowTest, ColouringChangesNoText) {
    open({"rem a", "beep 1", "*x", " *y", "", "key_ch_shift", "草原２", "a\rb"});
    form->showLines();
    const std::string plain = form->boxText();
    const QString plainQt = form->box->toPlainText();
    form->showLinesColoured();
    EXPECT_EQ(form->boxText(), plain);
    EXPECT_EQ(form->box->toPlainText(), plainQt);
    EXPECT_EQ(plain, JoinLines(dv.LineList));
}

TEST_F(CmdpadWindowTest, CaretAndSelectionSurviveRecolouring) {
    open({"beep", "exerunwait hop4", "return"});
    QTextCursor c = form->box->textCursor();
    c.setPosition(12);
    c.setPosition(7, QTextCursor::KeepAnchor);
    form->box->setTextCursor(c);
    form->showLinesColoured();
    EXPECT_EQ(form->box->textCursor().anchor(), 12);
    EXPECT_EQ(form->box->textCursor().position(), 7);
}

TEST_F(CmdpadWindowTest, EnterInTheMiddleOfALineBreaksItThere) {
    open({"beep", "exerunwait hop4"});
    caretAt(5 + 6);  // after "exerun" on the second line
    QTest::keyClick(form->box, Qt::Key_Return);
    EXPECT_EQ(form->boxText(), "beep\r\nexerun\r\nwait hop4\r\n");
    EXPECT_EQ(form->box->textCursor().position(), 12);
    // The lines were taken in and coloured before the break went in.
    EXPECT_EQ(coloursOfBlock(form->box, 0), "BBBB");
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "exerunwait hop4"}));
}

TEST_F(CmdpadWindowTest, EnterArrowsAndClicksTakeTheLinesInOtherKeysDoNot) {
    open({"beep"});
    caretAt(4);
    type(" 2");
    EXPECT_EQ(lines(), std::vector<std::string>{"beep"});
    QTest::keyClick(form->box, Qt::Key_Up);
    EXPECT_EQ(lines(), std::vector<std::string>{"beep 2"});
    EXPECT_EQ(coloursOfBlock(form->box, 0), "BBBBKK");

    caretAt(0);
    type("x");
    QTest::keyClick(form->box, Qt::Key_Down);
    EXPECT_EQ(lines(), std::vector<std::string>{"xbeep 2"});

    caretAt(0);
    type("*");
    QTest::mouseClick(form->box->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(lines(), std::vector<std::string>{"*xbeep 2"});
    EXPECT_EQ(coloursOfBlock(form->box, 0), "MMMMMMMM");

    caretAt(0);
    type("rem ");
    QTest::keyClick(form->box, Qt::Key_Enter);  // the Enter key of the number pad
    EXPECT_EQ(lines(), std::vector<std::string>{"rem *xbeep 2"});
}

TEST_F(CmdpadWindowTest, WorkLoadDiscardsTypingAndShowsTheStoredLinesWithoutColours) {
    open({"beep", "return"});
    form->showLinesColoured();
    caretAt(4);
    type(" typed");
    click("WorkLoad");
    EXPECT_EQ(form->boxText(), "beep\r\nreturn\r\n");
    EXPECT_EQ(coloursOfBlock(form->box, 0), "KKKK");
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "return"}));
}

TEST_F(CmdpadWindowTest, WorkSaveTakesTheLinesInWithoutTouchingTheFile) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click("WorkSave");
    EXPECT_EQ(lines(), std::vector<std::string>{"rem beep"});
    EXPECT_FALSE(std::filesystem::exists(dv.Ini.P_File));
}

TEST_F(CmdpadWindowTest, FileSaveWritesTheLines) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click("FileSave");
    MenuCommandLines again;
    again.Ini.P_File = dv.Ini.P_File;
    again.LinesLoad();
    EXPECT_EQ(again.LineCount, 1);
    EXPECT_EQ(again.LineList[1], "rem beep");
}

TEST_F(CmdpadWindowTest, FileSaveThatFailsTellsTheUser) {
    open({"beep"});
    dv.Ini.P_File = folder.file("gone/index.ini");
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    click("FileSave");
    EXPECT_TRUE(shown.contains("保存できませんでした")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(dv.Ini.P_File))) << shown.toStdString();
    // The lines stay in the box for another try.
    EXPECT_EQ(form->boxText(), "beep\r\n");
}

// Closes the window, answering the question about unsaved lines (if one comes) with the button `answer`.
// Returns the question's text ("" when none was asked) and whether the window closed.
std::pair<QString, bool> closeAnswering(CommandLinesWindow& form, const QString& answer) {
    QString asked;
    // A timer of this call's own: when no question comes it is stopped with the call, never left to fire later.
    QTimer answering;
    answering.setSingleShot(true);
    QObject::connect(&answering, &QTimer::timeout, [&asked, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == answer) button->click();
    });
    answering.start(0);
    const bool closed = form.close();
    return {asked, closed};
}

std::vector<std::string> fileLines(const std::string& path) {
    MenuCommandLines again;
    again.Ini.P_File = path;
    again.LinesLoad();
    return {again.LineList.begin() + 1, again.LineList.begin() + 1 + again.LineCount};
}

TEST_F(CmdpadWindowTest, ClosingWithNothingUnsavedAsksNothing) {
    open({"beep", "return"});
    caretAt(0);
    type("x");
    QTest::keyClick(form->box, Qt::Key_Backspace);  // typed and taken back: the same lines
    auto [asked, closed] = closeAnswering(*form, QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(std::filesystem::exists(dv.Ini.P_File));
}

TEST_F(CmdpadWindowTest, ClosingAfterFileSaveAsksNothing) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click("FileSave");
    auto [asked, closed] = closeAnswering(*form, QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(closed);
}

// Lines typed, or taken in with WorkSave only, are not in the file: closing asks, and each answer does its part.
TEST_F(CmdpadWindowTest, ClosingWithUnsavedLinesAsksToSaveDropOrCancel) {
    struct Answer {
        const char* button;
        bool closes;
        std::vector<std::string> file;  // the lines in the file afterwards
    };
    const Answer answers[] = {
        {"保存する", true, {"rem beep"}},
        {"保存しないで閉じる", true, {}},
        {"キャンセル", false, {}},
    };
    for (const Answer& a : answers) {
        for (bool workSaved : {false, true}) {
            SCOPED_TRACE(std::string(a.button) + (workSaved ? " after WorkSave" : " after typing"));
            TempFolder here;
            MenuCommandLines lines;
            lines.Ini.P_File = here.file("index.ini");
            lines.LinesAdd("beep");
            CommandLinesWindow window(lines);
            window.show();
            QTextCursor c = window.box->textCursor();
            c.setPosition(0);
            window.box->setTextCursor(c);
            QTest::keyClicks(window.box, QStringLiteral("rem "));
            if (workSaved) window.buttons[1]->click();  // WorkSave

            auto [asked, closed] = closeAnswering(window, QString::fromUtf8(a.button));
            EXPECT_TRUE(asked.contains("保存していない行")) << asked.toStdString();
            EXPECT_EQ(closed, a.closes);
            EXPECT_EQ(fileLines(lines.Ini.P_File), a.file);
            if (!a.closes) {
                EXPECT_EQ(window.boxText(), "rem beep\r\n");  // nothing of the typing is lost
            }
        }
    }
}

TEST_F(CmdpadWindowTest, ASaveThatFailsWhileClosingKeepsTheWindowOpen) {
    open({"beep"});
    dv.Ini.P_File = folder.file("gone/index.ini");
    caretAt(0);
    type("rem ");
    // The question, then the warning that the save failed; the timers end with the test.
    QTimer answering, acknowledging;
    for (QTimer* t : {&answering, &acknowledging}) t->setSingleShot(true);
    QObject::connect(&acknowledging, &QTimer::timeout, [] {
        if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) warning->accept();
    });
    QObject::connect(&answering, &QTimer::timeout, [&acknowledging] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            acknowledging.start(0);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("保存する")) button->click();
        }
    });
    answering.start(0);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->boxText(), "rem beep\r\n");
}

TEST_F(CmdpadWindowTest, ACarriageReturnInsideALineStaysInItsLine) {
    open({"a\rb", "c"});
    EXPECT_EQ(form->box->document()->blockCount(), 3);
    EXPECT_EQ(form->box->document()->findBlockByNumber(0).text(), QString::fromUtf8("a\u240Db"));
    form->takeLinesFromBox();
    EXPECT_EQ(lines(), (std::vector<std::string>{"a\rb", "c"}));
}

TEST_F(CmdpadWindowTest, ASoftLineBreakIsALineBreak) {
    open({"beepreturn"});
    caretAt(4);
    QTest::keyClick(form->box, Qt::Key_Return, Qt::ShiftModifier);
    form->takeLinesFromBox();
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "return"}));
}

}  // namespace

namespace {

// A byte of the file that is not Shift-JIS shows as U+FFFD, as ever, and still goes back into the line when
// the box is read: plain or coloured, and with typing beside it.
TEST_F(CmdpadWindowTest, KeptBytesShowAsReplacementCharactersAndGoBackIntoTheLines) {
    const std::string rem = "rem \uF781x\uF7FF";  // the bytes 81 and FF kept in a comment line
    const std::string label = "*\uF785@";         // and 85 in a label
    open({rem, label, "beep"});
    EXPECT_EQ(form->box->toPlainText().toStdString(), "rem \uFFFDx\uFFFD\n*\uFFFD@\nbeep\n");
    form->takeLinesFromBox();
    EXPECT_EQ(lines(), (std::vector<std::string>{rem, label, "beep"}));

    form->showLinesColoured();
    EXPECT_EQ(form->box->toPlainText().toStdString(), "rem \uFFFDx\uFFFD\n*\uFFFD@\nbeep\n");
    caretAt(0);
    type("A");
    form->takeLinesFromBox();
    EXPECT_EQ(lines(), (std::vector<std::string>{"A" + rem, label, "beep"}));
}

}  // namespace
