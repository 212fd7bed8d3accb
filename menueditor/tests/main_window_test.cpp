// menupen's window on Qt's offscreen platform: a caregiver's menu made with the window's own fields and saved,
// the preview choosing items, 試す against a stand-in launcher, the highlight picture, the question on closing.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "action_editor.h"
#include "c_dvc.h"
#include "main_window.h"
#include "menu_preview.h"
#include "picture_paths.h"
#include "qt_test_application.h"
#include "temp_folder.h"
#include "trial_run.h"

using namespace menupen;

namespace {

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Answers the next message box with `button` once it is up, and keeps its text.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    QTimer::singleShot(0, [button, text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (text) *text = box->text();
            box->button(button)->click();
        }
    });
}

// Text as an input method commits it (how Japanese arrives from the keyboard).
void typeText(QWidget* widget, const QString& text) {
    widget->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

class MenupenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last folder used is remembered in the user's state folder: keep it in this test's folder.
        ::setenv("XDG_STATE_HOME", folder.file("state").c_str(), 1);
        window.show();
    }

    template <typename T>
    T* find(const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void chooseKind(ActionKind kind) {
        auto* combo = find<QComboBox>("actionKind");
        for (size_t i = 0; i < ActionEditor::kinds().size(); ++i) {
            if (ActionEditor::kinds()[i].first == kind) combo->setCurrentIndex(static_cast<int>(i));
        }
    }
    void clickOnPreview(int item) {
        MenuPreview& preview = window.preview();
        QTest::mouseClick(&preview, Qt::LeftButton, {}, preview.itemRect(item).center());
    }

    TempFolder folder;
    MainWindow window;
};

}  // namespace

TEST_F(MenupenWindowTest, ACaregiversMenuIsMadeWithTheWindowAlone) {
    ASSERT_TRUE(window.newMenu(1));  // the text grid, 3 x 2, its last item "おわり"
    clickOnPreview(1);
    find<QLineEdit>("text")->clear();
    typeText(find<QLineEdit>("text"), "ゲーム");
    chooseKind(ActionKind::StartProgram);
    QTest::keyClicks(find<QLineEdit>("program"), "hop4");

    clickOnPreview(2);
    EXPECT_EQ(window.currentItem(), 1);
    find<QLineEdit>("text")->clear();
    typeText(find<QLineEdit>("text"), "メモ");
    chooseKind(ActionKind::StartProgram);
    QTest::keyClicks(find<QLineEdit>("program"), "xmessage");
    find<QPlainTextEdit>("arguments")->setPlainText("-file\n" + QString::fromStdString(folder.file("my note.txt")));

    clickOnPreview(3);
    chooseKind(ActionKind::SendKeys);
    find<QPushButton>("shift")->click();
    find<QPushButton>("key65")->click();  // Shift + A
    find<QPushButton>("key13")->click();  // Enter

    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("care.ini"))));
    EXPECT_FALSE(window.document().modified());
    EXPECT_FALSE(window.isWindowModified());

    MenuDocument saved = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(folder.file("care.ini"), saved, error)) << error;
    const MenuState& s = saved.state();
    ASSERT_EQ(s.items.size(), 6u);
    EXPECT_EQ(s.items[0].text, "ゲーム");
    EXPECT_EQ(actionOfItem(s, 0).program, "hop4");
    EXPECT_EQ(actionOfItem(s, 1).arguments, (std::vector<std::string>{"-file", folder.file("my note.txt")}));
    EXPECT_EQ(actionOfItem(s, 2).keys, (std::vector<KeyPress>{{65, true, false}, {13, false, false}}));
    EXPECT_EQ(actionOfItem(s, 5).kind, ActionKind::Stop);
    EXPECT_EQ(s.settings.gtype, "Gx");
}

// A save that cannot be written says so and leaves the menu unsaved; pictures an unsaved menu named
// absolutely keep their names until a save succeeds, and then are named beside the menu in the file.
TEST_F(MenupenWindowTest, AFailedSaveSaysSoAndKeepsTheMenuUnsaved) {
    ASSERT_TRUE(window.newMenu(0));
    std::filesystem::create_directories(folder.file("pics"));
    writeBytes(folder.file("pics/a.png"), "");
    window.edit([&](MenuState& s) { s.items[0].bmp = folder.file("pics/a.png"); });
    ASSERT_TRUE(window.document().modified());

    QString said;
    answerNextMessageBox(QMessageBox::Ok, &said);
    EXPECT_FALSE(window.saveAs(QString::fromStdString(folder.file("missing/menu.ini"))));
    EXPECT_TRUE(said.contains(QStringLiteral("保存できません"))) << said.toStdString();
    EXPECT_FALSE(window.statusBar()->currentMessage().startsWith(QStringLiteral("保存しました")));
    EXPECT_TRUE(window.document().modified());
    EXPECT_EQ(window.document().path(), "");
    EXPECT_EQ(window.document().state().items[0].bmp, folder.file("pics/a.png"));

    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));
    EXPECT_FALSE(window.document().modified());
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("保存しました")));
    MenuDocument saved = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(folder.file("menu.ini"), saved, error)) << error;
    EXPECT_EQ(saved.state().items[0].bmp, "pics/a.png");
}

TEST_F(MenupenWindowTest, TypingIntoAFieldIsUndoneAsOneStep) {
    ASSERT_TRUE(window.newMenu(0));
    QTest::keyClicks(find<QLineEdit>("text"), "abc");
    EXPECT_EQ(window.document().state().items[0].text, "項目1abc");
    MenuDocument doc = window.document();
    doc.undo();
    EXPECT_EQ(doc.state().items[0].text, "項目1");
}

TEST_F(MenupenWindowTest, TryingAMenuShowsTheChecksProblemsBesideTheirItems) {
    // A stand-in launcher: "--check" prints two problems; a run records its menu and folder.
    const std::string launcher = folder.file("kel6");
    {
        QFile script(QString::fromStdString(launcher));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n"
                      "if [ \"$1\" = --check ]; then\n"
                      "  printf '2_DVC: ラベルがありません\\nGType: 画面がありません\\n'; exit 1\n"
                      "fi\n"
                      "echo \"$1|$(pwd)|$(cat \"$1\" | head -c 6)\" > '" +
                      folder.file("ran.txt") + "'\n")
                         .c_str());
    }
    QFile::setPermissions(QString::fromStdString(launcher), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.trialRun().setLauncher(QString::fromStdString(launcher));
    ASSERT_TRUE(window.newMenu(1));
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));

    const std::vector<CheckProblem> problems = window.tryMenu(false);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].item, 1);
    EXPECT_EQ(problems[1].item, -1);
    EXPECT_TRUE(window.itemList().item(1)->text().contains("⚠")) << window.itemList().item(1)->text().toStdString();
    EXPECT_FALSE(window.itemList().item(0)->text().contains("⚠"));
    window.selectItem(1);
    EXPECT_TRUE(find<QLabel>("itemProblems")->text().contains("ラベルがありません"));
    // The preview marks the item with a red corner, and only that item.
    const QImage shown = window.preview().grab().toImage();
    const QPoint corner2 = window.preview().itemRect(2).topRight() + QPoint(-2, 2);
    const QPoint corner1 = window.preview().itemRect(1).topRight() + QPoint(-2, 2);
    EXPECT_EQ(shown.pixelColor(corner2), QColor(200, 0, 0));
    EXPECT_NE(shown.pixelColor(corner1), QColor(200, 0, 0));

    // The launcher ran on a copy, in the menu's folder; the copy goes when it ends, the menu is untouched.
    // The launcher's end is seen through the event loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.trialRun().running() && QFile::exists(QString::fromStdString(folder.file("ran.txt"))); },
        20000));
    QFile ran(QString::fromStdString(folder.file("ran.txt")));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    const QStringList fields = QString::fromUtf8(ran.readAll()).trimmed().split('|');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_NE(fields[0].toStdString(), folder.file("menu.ini"));
    EXPECT_EQ(fields[1].toStdString(), folder.path());
    EXPECT_EQ(fields[2], "[Kel6]");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(fields[0]); }, 20000));
    EXPECT_FALSE(window.document().modified());
}

TEST_F(MenupenWindowTest, TheHighlightPictureIsMadeBesideTheMenu) {
    ASSERT_TRUE(window.newMenu(0));
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));
    ::mkdir(folder.file("pics").c_str(), 0700);
    QImage cat(120, 90, QImage::Format_RGB32);
    cat.fill(QColor(20, 120, 200));
    ASSERT_TRUE(cat.save(QString::fromStdString(folder.file("pics/cat.png"))));
    window.edit([](MenuState& s) { s.items[0].bmp = "pics/cat.png"; });

    ASSERT_TRUE(window.makeHighlightPicture());
    EXPECT_EQ(window.document().state().items[0].bmpSet, "cat_highlight.png");
    const QImage made(QString::fromStdString(folder.file("cat_highlight.png")));
    ASSERT_EQ(made.size(), cat.size());
    EXPECT_EQ(made.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(made.pixelColor(5, 45), QColor(255, 215, 0));    // the thick yellow band
    EXPECT_EQ(made.pixelColor(60, 45), QColor(20, 120, 200));  // the picture inside
}

// The caregiver's voice for an item: chosen (named beside the menu), shown, played, cleared, saved as N_Voice.
TEST_F(MenupenWindowTest, AnItemsVoiceIsChosenPlayedAndCleared) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(window.newMenu(0));
    const QString menu = QString::fromStdString(folder.file("menu.ini"));
    ASSERT_TRUE(window.saveAs(menu));
    ::mkdir(folder.file("voices").c_str(), 0700);
    {
        // A tenth of a second of silence, 8-bit mono.
        std::string wav = "RIFF";
        auto u32 = [&wav](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&wav](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
        u32(36 + 1102);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(11025);
        u32(11025);
        u16(1);
        u16(8);
        wav += "data";
        u32(1102);
        wav.append(1102, '\x80');
        writeBytes(folder.file("voices/hello.wav"), wav);
    }
    auto* field = find<QLineEdit>("voice");
    EXPECT_FALSE(window.playVoice()) << "no voice yet";

    window.setVoice(QString::fromStdString(folder.file("voices/hello.wav")));
    EXPECT_EQ(window.document().state().items[0].voice, "voices/hello.wav");
    EXPECT_EQ(field->text(), QStringLiteral("voices/hello.wav"));
    const Outcome played = window.playVoice();
    EXPECT_TRUE(played) << played.reason();
    ASSERT_TRUE(window.save());
    C_DVC launcher;
    launcher.P_File = folder.file("menu.ini");
    launcher.INI_Load();
    EXPECT_EQ(launcher.items()[0].Voice, "voices/hello.wav");

    writeBytes(folder.file("voices/hello.wav"), "not a sound");
    EXPECT_FALSE(window.playVoice());
    window.setVoice(QString());
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(window.document().state().items[0].voice, "");
}

TEST_F(MenupenWindowTest, ClosingWithUnsavedChangesAsks) {
    ASSERT_TRUE(window.newMenu(0));
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));
    window.edit([](MenuState& s) { s.items[0].text = "new"; });
    EXPECT_TRUE(window.isWindowModified());

    QString asked;
    answerNextMessageBox(QMessageBox::Cancel, &asked);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(asked.contains("保存されていません"));
    EXPECT_TRUE(window.isVisible());

    answerNextMessageBox(QMessageBox::Save);
    EXPECT_TRUE(window.close());
    MenuDocument saved = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(folder.file("menu.ini"), saved, error));
    EXPECT_EQ(saved.state().items[0].text, "new");
}

TEST_F(MenupenWindowTest, MenuSettingsAreWrittenAsTheLauncherReadsThem) {
    ASSERT_TRUE(window.newMenu(0));
    find<QDoubleSpinBox>("interval")->setValue(4.5);
    EXPECT_EQ(window.document().state().settings.intervalMs, 4500);
    find<QDoubleSpinBox>("interval")->setValue(0);
    EXPECT_EQ(window.document().state().settings.intervalMs, 0);  // the highlight does not move by itself

    find<QComboBox>("screenKind")->setCurrentIndex(2);
    EXPECT_EQ(window.document().state().settings.gtype, "Gy");
    find<QSpinBox>("columns")->setValue(4);
    EXPECT_EQ(window.document().state().settings.columns, 4);

    find<QCheckBox>("speak")->setChecked(true);
    EXPECT_EQ(window.document().state().settings.extra.at("Speak"), "1");
    find<QCheckBox>("speak")->setChecked(false);
    EXPECT_EQ(window.document().state().settings.extra.at("Speak"), "");  // the file never had the key
    find<QSpinBox>("accept")->setValue(300);
    find<QCheckBox>("rowScan")->setChecked(true);
    EXPECT_EQ(window.document().state().settings.extra.at("Accept"), "300");
    EXPECT_EQ(window.document().state().settings.extra.at("Scan"), "row");

    // A screen kind the launcher shows as pictures is kept as spelt while the pictures stay chosen.
    window.edit([](MenuState& s) { s.settings.gtype = "Fz2"; });
    find<QSpinBox>("rows")->setValue(3);
    EXPECT_EQ(window.document().state().settings.gtype, "Fz2");
}

TEST_F(MenupenWindowTest, AMenuTheLauncherCannotReadIsNotRun) {
    const std::string launcher = folder.file("kel6");
    {
        QFile script(QString::fromStdString(launcher));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n"
                      "if [ \"$1\" = --check ]; then echo 'cannot read' >&2; exit 2; fi\n"
                      "touch '" +
                      folder.file("ran") + "'\n")
                         .c_str());
    }
    QFile::setPermissions(QString::fromStdString(launcher), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.trialRun().setLauncher(QString::fromStdString(launcher));
    ASSERT_TRUE(window.newMenu(0));
    EXPECT_TRUE(window.tryMenu(false).empty());
    QTest::qWait(200);
    EXPECT_FALSE(window.trialRun().running());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("ran"))));
    auto* list = find<QListWidget>("problems");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains("cannot read")) << list->item(0)->text().toStdString();
}
