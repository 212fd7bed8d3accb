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

#include "form1.h"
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

class CmdpadForm1Test : public ::testing::Test {
protected:
    TempFolder folder;
    M_dvLINE dv;
    std::unique_ptr<Form1> form;

    void open(const std::vector<std::string>& lines) {
        dv.Ini.P_File = folder.file("index.ini");
        for (const std::string& line : lines) dv.LinesAdd(line);
        form = std::make_unique<Form1>(dv);
        form->show();
    }
    std::vector<std::string> lines() const { return {dv.LineList.begin() + 1, dv.LineList.begin() + 1 + dv.LineCount}; }
    void caretAt(int position) {
        QTextCursor c = form->Text1->textCursor();
        c.setPosition(position);
        form->Text1->setTextCursor(c);
    }
    void type(const char* text) { QTest::keyClicks(form->Text1, QString::fromUtf8(text)); }
    void click(int index) { form->Command1[static_cast<size_t>(index)]->click(); }
};

TEST_F(CmdpadForm1Test, WindowStartsWithTheButtonsAndTheLinesWithoutColours) {
    open({"rem 起動", "beep 1", "*game"});
    EXPECT_TRUE(form->windowTitle().isEmpty());
    ASSERT_EQ(form->Command1.size(), 4u);
    EXPECT_EQ(form->Command1[0]->text(), "Command1");
    EXPECT_FALSE(form->Command1[0]->isVisible());
    const char* captions[] = {"WorkLoad", "WorkSave", "FileSave"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(form->Command1[i]->text(), captions[i - 1]);
        EXPECT_TRUE(form->Command1[i]->isVisible());
    }
    EXPECT_EQ(form->BoxText(), "rem 起動\r\nbeep 1\r\n*game\r\n");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(coloursOfBlock(form->Text1, n).find_first_not_of('K'), std::string::npos);

    QFont font = form->Text1->document()->defaultFont();
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_FALSE(JapaneseGothicFamily().empty()) << "no Japanese sans-serif font installed";
    EXPECT_EQ(font.family().toStdString(), JapaneseGothicFamily());

    double dpi = form->logicalDpiX();
    // The first size is the whole window's, frame included.
    EXPECT_NEAR(form->frameGeometry().width(), 4680 * dpi / 1440, 1);
    EXPECT_NEAR(form->frameGeometry().height(), 3270 * dpi / 1440, 1);
}

TEST_F(CmdpadForm1Test, ResizeSharesTheTopEdgeAndGivesTheRestToTheBox) {
    open({});
    form->resize(600, 400);
    ASSERT_EQ(form->logicalDpiX(), 96);
    EXPECT_EQ(form->Command1[1]->geometry(), QRect(0, 0, 200, 33));
    EXPECT_EQ(form->Command1[2]->geometry(), QRect(200, 0, 200, 33));
    EXPECT_EQ(form->Command1[3]->geometry(), QRect(400, 0, 200, 33));
    EXPECT_EQ(form->Text1->geometry(), QRect(0, 34, 600, 366));
    form->resize(601, 300);
    EXPECT_EQ(form->Command1[3]->geometry(), QRect(401, 0, 200, 33));
}

TEST_F(CmdpadForm1Test, ColoursFollowTheFirstWord) {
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
    form->FrSet2();
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n)
        EXPECT_EQ(coloursOfBlock(form->Text1, n), cases[n].colours) << cases[n].line;
}

TEST_F(CmdpadForm1Test, ColouringChangesNoText) {
    open({"rem a", "beep 1", "*x", " *y", "", "key_ch_shift", "草原２", "a\rb"});
    form->FrSet();
    const std::string plain = form->BoxText();
    const QString plainQt = form->Text1->toPlainText();
    form->FrSet2();
    EXPECT_EQ(form->BoxText(), plain);
    EXPECT_EQ(form->Text1->toPlainText(), plainQt);
    EXPECT_EQ(plain, JoinLines(dv.LineList));
}

TEST_F(CmdpadForm1Test, CaretAndSelectionSurviveRecolouring) {
    open({"beep", "exerunwait hop4", "return"});
    QTextCursor c = form->Text1->textCursor();
    c.setPosition(12);
    c.setPosition(7, QTextCursor::KeepAnchor);
    form->Text1->setTextCursor(c);
    form->FrSet2();
    EXPECT_EQ(form->Text1->textCursor().anchor(), 12);
    EXPECT_EQ(form->Text1->textCursor().position(), 7);
}

TEST_F(CmdpadForm1Test, EnterInTheMiddleOfALineBreaksItThere) {
    open({"beep", "exerunwait hop4"});
    caretAt(5 + 6);  // after "exerun" on the second line
    QTest::keyClick(form->Text1, Qt::Key_Return);
    EXPECT_EQ(form->BoxText(), "beep\r\nexerun\r\nwait hop4\r\n");
    EXPECT_EQ(form->Text1->textCursor().position(), 12);
    // The lines were taken in and coloured before the break went in.
    EXPECT_EQ(coloursOfBlock(form->Text1, 0), "BBBB");
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "exerunwait hop4"}));
}

TEST_F(CmdpadForm1Test, EnterArrowsAndClicksTakeTheLinesInOtherKeysDoNot) {
    open({"beep"});
    caretAt(4);
    type(" 2");
    EXPECT_EQ(lines(), std::vector<std::string>{"beep"});
    QTest::keyClick(form->Text1, Qt::Key_Up);
    EXPECT_EQ(lines(), std::vector<std::string>{"beep 2"});
    EXPECT_EQ(coloursOfBlock(form->Text1, 0), "BBBBKK");

    caretAt(0);
    type("x");
    QTest::keyClick(form->Text1, Qt::Key_Down);
    EXPECT_EQ(lines(), std::vector<std::string>{"xbeep 2"});

    caretAt(0);
    type("*");
    QTest::mouseClick(form->Text1->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(lines(), std::vector<std::string>{"*xbeep 2"});
    EXPECT_EQ(coloursOfBlock(form->Text1, 0), "MMMMMMMM");

    caretAt(0);
    type("rem ");
    QTest::keyClick(form->Text1, Qt::Key_Enter);  // the Enter key of the number pad
    EXPECT_EQ(lines(), std::vector<std::string>{"rem *xbeep 2"});
}

TEST_F(CmdpadForm1Test, WorkLoadDiscardsTypingAndShowsTheStoredLinesWithoutColours) {
    open({"beep", "return"});
    form->FrSet2();
    caretAt(4);
    type(" typed");
    click(1);
    EXPECT_EQ(form->BoxText(), "beep\r\nreturn\r\n");
    EXPECT_EQ(coloursOfBlock(form->Text1, 0), "KKKK");
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "return"}));
}

TEST_F(CmdpadForm1Test, WorkSaveTakesTheLinesInWithoutTouchingTheFile) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click(2);
    EXPECT_EQ(lines(), std::vector<std::string>{"rem beep"});
    EXPECT_FALSE(std::filesystem::exists(dv.Ini.P_File));
}

TEST_F(CmdpadForm1Test, FileSaveWritesTheLines) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click(3);
    M_dvLINE again;
    again.Ini.P_File = dv.Ini.P_File;
    again.LinesLoad();
    EXPECT_EQ(again.LineCount, 1);
    EXPECT_EQ(again.LineList[1], "rem beep");
}

TEST_F(CmdpadForm1Test, FileSaveThatFailsTellsTheUser) {
    open({"beep"});
    dv.Ini.P_File = folder.file("gone/index.ini");
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    click(3);
    EXPECT_TRUE(shown.contains("保存できませんでした")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(dv.Ini.P_File))) << shown.toStdString();
    // The lines stay in the box for another try.
    EXPECT_EQ(form->BoxText(), "beep\r\n");
}

// Closes the window, answering the question about unsaved lines (if one comes) with the button `answer`.
// Returns the question's text ("" when none was asked) and whether the window closed.
std::pair<QString, bool> closeAnswering(Form1& form, const QString& answer) {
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
    M_dvLINE again;
    again.Ini.P_File = path;
    again.LinesLoad();
    return {again.LineList.begin() + 1, again.LineList.begin() + 1 + again.LineCount};
}

TEST_F(CmdpadForm1Test, ClosingWithNothingUnsavedAsksNothing) {
    open({"beep", "return"});
    caretAt(0);
    type("x");
    QTest::keyClick(form->Text1, Qt::Key_Backspace);  // typed and taken back: the same lines
    auto [asked, closed] = closeAnswering(*form, QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(std::filesystem::exists(dv.Ini.P_File));
}

TEST_F(CmdpadForm1Test, ClosingAfterFileSaveAsksNothing) {
    open({"beep"});
    caretAt(0);
    type("rem ");
    click(3);
    auto [asked, closed] = closeAnswering(*form, QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(closed);
}

// Lines typed, or taken in with WorkSave only, are not in the file: closing asks, and each answer does its part.
TEST_F(CmdpadForm1Test, ClosingWithUnsavedLinesAsksToSaveDropOrCancel) {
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
            M_dvLINE lines;
            lines.Ini.P_File = here.file("index.ini");
            lines.LinesAdd("beep");
            Form1 window(lines);
            window.show();
            QTextCursor c = window.Text1->textCursor();
            c.setPosition(0);
            window.Text1->setTextCursor(c);
            QTest::keyClicks(window.Text1, QStringLiteral("rem "));
            if (workSaved) window.Command1[2]->click();

            auto [asked, closed] = closeAnswering(window, QString::fromUtf8(a.button));
            EXPECT_TRUE(asked.contains("保存していない行")) << asked.toStdString();
            EXPECT_EQ(closed, a.closes);
            EXPECT_EQ(fileLines(lines.Ini.P_File), a.file);
            if (!a.closes) {
                EXPECT_EQ(window.BoxText(), "rem beep\r\n");  // nothing of the typing is lost
            }
        }
    }
}

TEST_F(CmdpadForm1Test, ASaveThatFailsWhileClosingKeepsTheWindowOpen) {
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
    EXPECT_EQ(form->BoxText(), "rem beep\r\n");
}

TEST_F(CmdpadForm1Test, ACarriageReturnInsideALineStaysInItsLine) {
    open({"a\rb", "c"});
    EXPECT_EQ(form->Text1->document()->blockCount(), 3);
    EXPECT_EQ(form->Text1->document()->findBlockByNumber(0).text(), QString::fromUtf8("a\u240Db"));
    form->FrGet();
    EXPECT_EQ(lines(), (std::vector<std::string>{"a\rb", "c"}));
}

TEST_F(CmdpadForm1Test, ASoftLineBreakIsALineBreak) {
    open({"beepreturn"});
    caretAt(4);
    QTest::keyClick(form->Text1, Qt::Key_Return, Qt::ShiftModifier);
    form->FrGet();
    EXPECT_EQ(lines(), (std::vector<std::string>{"beep", "return"}));
}

}  // namespace

namespace {

// A byte of the file that is not Shift-JIS shows as U+FFFD, as ever, and still goes back into the line when
// the box is read: plain or coloured, and with typing beside it.
TEST_F(CmdpadForm1Test, KeptBytesShowAsReplacementCharactersAndGoBackIntoTheLines) {
    const std::string rem = "rem \uF781x\uF7FF";  // the bytes 81 and FF kept in a comment line
    const std::string label = "*\uF785@";         // and 85 in a label
    open({rem, label, "beep"});
    EXPECT_EQ(form->Text1->toPlainText().toStdString(), "rem \uFFFDx\uFFFD\n*\uFFFD@\nbeep\n");
    form->FrGet();
    EXPECT_EQ(lines(), (std::vector<std::string>{rem, label, "beep"}));

    form->FrSet2();
    EXPECT_EQ(form->Text1->toPlainText().toStdString(), "rem \uFFFDx\uFFFD\n*\uFFFD@\nbeep\n");
    caretAt(0);
    type("A");
    form->FrGet();
    EXPECT_EQ(lines(), (std::vector<std::string>{"A" + rem, label, "beep"}));
}

}  // namespace
