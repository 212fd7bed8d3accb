// What the chosen item does: the kind from a list, and for each kind the few things it needs (a program and
// its arguments, the keys, a menu file, or lines written by hand with cmdpad's colouring). Every change is
// reported at once; the window writes it into the document.
#pragma once
#include <QWidget>
#include <string>

#include "item_action.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;

class ActionEditor : public QWidget {
    Q_OBJECT
public:
    explicit ActionEditor(QWidget* parent = nullptr);

    // Shows `action` (without reporting a change); `menuPath` is where relative names are taken from.
    void setAction(const menupen::ItemAction& action, const std::string& menuPath);
    menupen::ItemAction action() const { return action_; }

    // The kinds in the order the list offers them.
    static const std::vector<std::pair<menupen::ActionKind, QString>>& kinds();

signals:
    void actionEdited();
    // 「新しいメニューを作る」, or a name that no file has typed into the menu chooser: the window makes the menu
    // (at `path`, or under a free name beside this menu when `path` is empty) and links the item to it.
    void newMenuWanted(const QString& path);

private:
    void showAction();
    void edited();
    void showNotes();
    QWidget* programPage();
    QWidget* keysPage();
    QWidget* menuPage();
    QWidget* linesPage();
    QWidget* notePage(const QString& text);
    void colourLines();

    menupen::ItemAction action_;
    std::string menuPath_;
    bool showing_ = false;

    QComboBox* kind_;
    QStackedWidget* pages_;
    QLineEdit* program_;
    QCheckBox* wait_;
    QPlainTextEdit* arguments_;
    QListWidget* keys_;
    QLineEdit* menuFile_;
    QPlainTextEdit* lines_;
    QLabel* notes_;
};
