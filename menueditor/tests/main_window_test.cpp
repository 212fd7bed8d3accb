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
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "action_editor.h"
#include "atomic_file.h"
#include "autostart_entry.h"
#include "main_window.h"
#include "menu_definition.h"
#include "menu_preview.h"
#include "picture_grid.h"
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
                      "  pwd > '" +
                      folder.file("checked-in") +
                      "'\n"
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
    // The check ran where the trial runs, in the menu's folder: pictures named relative to the menu are found.
    std::string checkedIn;
    ASSERT_TRUE(atomic_file::readAll(folder.file("checked-in"), checkedIn));
    EXPECT_EQ(checkedIn, folder.path() + "\n");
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
    MenuDefinition launcher;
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
    find<QDoubleSpinBox>("accept")->setValue(0.3);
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
    // A trial starts before tryMenu returns, and one that started counts as running until the event loop has seen
    // it end: no wait is needed to see that none was started.
    EXPECT_FALSE(window.trialRun().running());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("ran"))));
    auto* list = find<QListWidget>("problems");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains("cannot read")) << list->item(0)->text().toStdString();
}

// Times are set in seconds and written in milliseconds; a file's time beyond the usual range is kept as it is.
TEST_F(MenupenWindowTest, SwitchTimesAreSetInSecondsWithSuggestions) {
    ASSERT_TRUE(window.newMenu(0));
    find<QDoubleSpinBox>("pause")->setValue(1.5);
    EXPECT_EQ(window.document().state().settings.extra.at("Pause"), "1500");
    EXPECT_EQ(find<QDoubleSpinBox>("accept")->maximum(), 2.0);
    EXPECT_FALSE(find<QLabel>("acceptSuggestion")->text().isEmpty());

    window.edit([](MenuState& s) { s.settings.extra["Accept"] = "2500"; });
    find<QDoubleSpinBox>("pause")->setValue(2);
    EXPECT_EQ(window.document().state().settings.extra.at("Accept"), "2500");
    EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>("accept")->value(), 2.5);

    find<QLineEdit>("frame")->setText("#00FF00");
    EXPECT_EQ(window.document().state().settings.extra.at("Frame"), "#00FF00");
    EXPECT_NE(window.findChild<QPushButton*>("chooseFrameColour"), nullptr);
}

// 新しいメニューを作る: the second menu is made beside this one with its switch settings and もどる, the item
// opens it, this menu is saved, and the new one is open for editing. A new menu starts with the switch settings
// last saved.
TEST_F(MenupenWindowTest, ASecondMenuIsMadeInOneStep) {
    ASSERT_TRUE(window.newMenu(2));
    find<QDoubleSpinBox>("accept")->setValue(0.5);
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("index.ini"))));
    window.selectItem(1);
    EXPECT_NE(window.findChild<QPushButton*>("makeLinkedMenu"), nullptr);
    ASSERT_TRUE(window.makeLinkedMenu());

    const std::string made = folder.file("index-2.ini");
    EXPECT_EQ(window.document().path(), made);
    const MenuState& second = window.document().state();
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_EQ(second.items[0].text, "もどる");
    EXPECT_EQ(actionOfItem(second, 0).kind, ActionKind::GoBack);
    EXPECT_EQ(second.settings.gtype, "Gy");
    EXPECT_EQ(second.settings.extra.at("Accept"), "500");

    MenuDocument first = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(folder.file("index.ini"), first, error));
    const ItemAction opens = actionOfItem(first.state(), 1);
    EXPECT_EQ(opens.kind, ActionKind::OpenMenu);
    EXPECT_EQ(opens.menuPath, made);

    // A name typed into the chooser that no file has is made in the same way.
    window.selectItem(0);
    ASSERT_TRUE(window.makeLinkedMenu(QString::fromStdString(folder.file("extra.ini"))));
    EXPECT_EQ(window.document().path(), folder.file("extra.ini"));

    ASSERT_TRUE(window.newMenu(0));
    EXPECT_EQ(window.document().state().settings.extra.at("Accept"), "500");
    EXPECT_EQ(window.document().state().settings.gtype, "Fz");
}

TEST_F(MenupenWindowTest, StartsAtLoginThroughAnAutostartEntry) {
    ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
    ASSERT_TRUE(window.newMenu(0));
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));
    auto* action = window.findChild<QAction*>("startAtLogin");
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    const std::string entry = folder.file("config/autostart/kel6-menu.desktop");
    std::string text;
    ASSERT_TRUE(atomic_file::readAll(entry, text));
    EXPECT_EQ(autostartMenuOf(text), folder.file("menu.ini"));
    EXPECT_TRUE(action->isChecked());

    // Another menu's window shows the box unticked and leaves the entry alone when it is unticked there.
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("other.ini"))));
    EXPECT_FALSE(action->isChecked());
    EXPECT_TRUE(window.setStartAtLogin(false));
    EXPECT_TRUE(atomic_file::readAll(entry, text));

    ASSERT_TRUE(window.openFile(QString::fromStdString(folder.file("menu.ini"))));
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(atomic_file::readAll(entry, text));
    EXPECT_FALSE(action->isChecked());
    ::unsetenv("XDG_CONFIG_HOME");
}

// After a check with many long problems the window still fits a 1366 × 768 screen, and the thumbnails stay apart.
TEST_F(MenupenWindowTest, TheWindowFitsASmallScreenAfterTheCheck) {
    const std::string launcher = folder.file("kel6");
    std::string problems;
    for (int i = 0; i < 40; ++i) {
        problems +=
            "2_DVC: 項目2: とても長い説明がここに入ります。とても長い説明がここに入ります。とても長い説明が"
            "ここに入ります。\\n";
    }
    {
        QFile script(QString::fromStdString(launcher));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '" + problems + "'; exit 1\n").c_str());
    }
    QFile::setPermissions(QString::fromStdString(launcher), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.trialRun().setLauncher(QString::fromStdString(launcher));
    ASSERT_TRUE(window.newMenu(0));
    window.resize(1366, 700);
    EXPECT_EQ(window.tryMenu(true).size(), 40u);
    window.selectItem(1);
    QApplication::processEvents();

    EXPECT_LE(window.minimumSizeHint().height(), 768 - 40);
    EXPECT_LE(window.minimumSizeHint().width(), 1366);
    EXPECT_LE(window.height(), 768 - 40);
    const auto* picture = find<QLabel>("pictureThumbnail");
    const auto* highlight = find<QLabel>("highlightThumbnail");
    const QRect a(picture->mapTo(&window, QPoint(0, 0)), picture->size());
    const QRect b(highlight->mapTo(&window, QPoint(0, 0)), highlight->size());
    EXPECT_FALSE(a.intersects(b)) << a.y() << " " << b.y();

    // Each problem is read whole: it wraps within the list's width, no scrolling sideways.
    window.resize(700, 700);
    QApplication::processEvents();
    auto* list = find<QListWidget>("problems");
    ASSERT_GT(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(1));
    EXPECT_LE(row.right(), list->viewport()->width());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(row.height(), list->fontMetrics().height() * 3 / 2) << "a long problem stays on one cut line";
}

// The item being edited shows in the preview as the picture menu shows it highlighted: an item with a picture
// and no highlight picture shows its picture inside the frame, not an empty cell.
TEST_F(MenupenWindowTest, TheSelectedItemShowsItsPictureInTheFrame) {
    ASSERT_TRUE(window.newMenu(0));
    ASSERT_TRUE(window.saveAs(QString::fromStdString(folder.file("menu.ini"))));
    QImage cat(120, 90, QImage::Format_RGB32);
    cat.fill(QColor(20, 120, 200));
    ASSERT_TRUE(cat.save(QString::fromStdString(folder.file("cat.png"))));
    window.edit([](MenuState& s) {
        s.items[1].bmp = "cat.png";
        s.settings.extra["Frame"] = "#00FF00";
    });
    window.selectItem(1);
    QApplication::processEvents();

    const QImage shown = window.preview().grab().toImage();
    const QRect cell = window.preview().itemRect(2);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(shown.pixelColor(cell.center()), QColor(20, 120, 200));
    const int inset = PictureGrid::frameWidth(cell) / 2;
    EXPECT_EQ(shown.pixelColor(cell.center().x(), cell.top() + inset), QColor(0, 255, 0));
}

// この項目を試す: the launcher runs on a menu of the current item alone (the menu's settings kept) with "--once",
// and what it said is shown when it ends.
TEST_F(MenupenWindowTest, OneItemIsTriedOnItsOwn) {
    const std::string launcher = folder.file("kel6");
    {
        QFile script(QString::fromStdString(launcher));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n"
                      "if [ \"$1\" = --check ]; then exit 0; fi\n"
                      "cp \"$2\" '" +
                      folder.file("tried.ini") + "'; echo \"$1\" > '" + folder.file("args") +
                      "'\n"
                      "echo 'kel6: プログラム「x」を起動できません' >&2; exit 0\n")
                         .c_str());
    }
    QFile::setPermissions(QString::fromStdString(launcher), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window.trialRun().setLauncher(QString::fromStdString(launcher));
    ASSERT_TRUE(window.newMenu(2));  // four items
    window.edit([](MenuState& s) {
        s.items[2].text = "うた";
        s.settings.extra["Pause"] = "1500";
    });
    window.selectItem(2);
    // The window hears of the trial's end first (it connected before the spy): when the spy has the signal, the
    // window has listed what the launcher said.
    QSignalSpy ended(&window.trialRun(), &TrialRun::finished);
    ASSERT_TRUE(window.tryItem());
    ASSERT_TRUE(!ended.isEmpty() || ended.wait(20000));

    std::string args;
    ASSERT_TRUE(atomic_file::readAll(folder.file("args"), args));
    EXPECT_EQ(args, "--once\n");
    MenuDocument tried = MenuDocument::fromBytes("");
    std::string error;
    ASSERT_TRUE(MenuDocument::open(folder.file("tried.ini"), tried, error)) << error;
    ASSERT_EQ(tried.state().items.size(), 1u);
    EXPECT_EQ(tried.state().items[0].text, "うた");
    EXPECT_EQ(tried.state().settings.extra.at("Pause"), "1500");
    auto* list = find<QListWidget>("problems");
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().contains("試しました"));
    EXPECT_TRUE(list->item(1)->text().contains("起動できません")) << list->item(1)->text().toStdString();
}
