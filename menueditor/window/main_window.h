// menupen's window: the menu settings and the preview on the left, the items and the chosen item's text,
// pictures and action on the right, the problems the launcher's check found at the bottom; the menu bar holds
// every command with its shortcut.
#pragma once
#include <QMainWindow>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "check_report.h"
#include "menu_document.h"
#include "outcome.h"

class ActionEditor;
class MenuPreview;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SdlVoiceSound;
class SettingsPanel;
class TrialRun;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Opens `path`; false (the document stays as it was) with a message box when it cannot be read.
    bool openFile(const QString& path);
    // Starts a new menu from starting menu `index` (starting_menus.h), after asking about unsaved changes.
    bool newMenu(size_t index);
    // Saves to the document's file (asks for a name when it has none) / under a name; false when not saved.
    bool save();
    bool saveAs(const QString& path);

    const menupen::MenuDocument& document() const { return document_; }
    int currentItem() const { return current_; }  // 0-based
    void selectItem(int index);
    // Applies an edit to the document as the window's fields do (for the fields and for tests).
    void edit(const std::function<void(menupen::MenuState&)>& change, const std::string& mergeKey = "");

    // 試す: checks a copy, shows the problems beside their items, and runs the launcher on it unless
    // `checkOnly`. Returns the problems found.
    std::vector<menupen::CheckProblem> tryMenu(bool checkOnly = false);
    // この項目を試す: the launcher on a menu of the current item alone, with this menu's settings (the pause, the
    // hold), run until that item's block has run once; what happened is shown when it ends. False when it
    // cannot start.
    bool tryItem();
    const std::vector<menupen::CheckProblem>& problems() const { return problems_; }
    TrialRun& trialRun() { return *trial_; }

    // Makes the highlight picture of the current item from its picture and saves it beside the menu.
    bool makeHighlightPicture();
    // The current item's voice (N_Voice): a WAV file, named as the launcher looks for it (beside the menu); an
    // empty name clears it. Playing it lets the caregiver hear it as the launcher will play it.
    void setVoice(const QString& file);
    Outcome playVoice();

    // 「新しいメニューを作る」: makes a menu at `path` (empty: a free name beside this menu) with this menu's
    // screen and switch settings and a もどる item, makes the current item open it, saves this menu and opens
    // the new one. False (and said) when a file cannot be written; an unsaved menu is saved first.
    bool makeLinkedMenu(const QString& path = {});

    // 「ログイン時に起動する」: writes the autostart entry that starts kel6 on this (saved) menu at login, or
    // removes it when it names this menu. False (and said) when it cannot.
    bool setStartAtLogin(bool on);
    bool startsAtLogin() const;

    // The widgets, for tests.
    ActionEditor& actionEditor() { return *actionEditor_; }
    SettingsPanel& settingsPanel() { return *settingsPanel_; }
    MenuPreview& preview() { return *preview_; }
    QListWidget& itemList() { return *itemList_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    QWidget* buildItemEditor();
    void refresh();
    void showItem();
    bool askAboutUnsaved();
    QString chooseMenuToOpen();
    QString chooseSaveName();  // the save dialog; "" when cancelled
    QString choosePicture(const QString& title);
    void setPicture(bool highlight, const QString& file);
    QWidget* buildVoiceRow(QWidget* parent);
    QString documentFolder() const;
    void rememberFolder(const QString& folder);
    QString lastFolder() const;
    // The switch settings last saved, which a new menu starts with (switch_settings.h).
    void rememberSwitchSettings();
    menupen::MenuState withLastSwitchSettings(menupen::MenuState state) const;

    menupen::MenuDocument document_;
    int current_ = 0;
    bool showing_ = false;
    std::vector<menupen::CheckProblem> problems_;
    TrialRun* trial_;

    SettingsPanel* settingsPanel_;
    MenuPreview* preview_;
    QListWidget* itemList_;
    QLabel* itemTitle_;
    QLineEdit* text_;
    QLineEdit* picture_;
    QLineEdit* highlight_;
    QLabel* pictureView_;
    QLabel* highlightView_;
    QLineEdit* voice_;
    QPushButton* playVoice_;
    std::ostream noLog_{nullptr};                 // the player's failures are shown in the window instead
    std::unique_ptr<SdlVoiceSound> voicePlayer_;  // opens its device at the first play
    ActionEditor* actionEditor_;
    QLabel* itemProblems_;
    QListWidget* problemList_;
    QAction* startAtLogin_;
    QAction* undo_;
    QAction* redo_;
};
