// Everything modal the editing window asks of the user: the open dialog and message boxes.
// The window talks to this interface so its tests can answer in place of a person.
#pragma once
#include <QFileDialog>
#include <QPointer>
#include <QString>

class QWidget;

namespace gridpen {

class EditorDialogs {
public:
    enum class Kind { Plain, Information, Warning };

    virtual ~EditorDialogs() = default;

    // The open dialog: title "開く", map files (*.txt in any letter case) that exist. `folder` is where it
    // starts when `selected` is empty. Gives the chosen path, or an empty string when cancelled.
    virtual QString chooseMapFile(QWidget* parent, const QString& folder, const QString& selected) = 0;

    // The save dialog of "名前を付けて保存": a new or existing map file name (overwriting one is confirmed;
    // a name without an extension gets ".TXT"). Gives the path, or an empty string when cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const QString& folder, const QString& selected) = 0;

    // A question with Yes and No, no icon; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;

    // A message with an OK button.
    virtual void tell(QWidget* parent, const QString& title, const QString& text, Kind kind) = 0;
};

// The real dialogs. The open dialog is one object for the whole run; it is a child of the window it was first
// shown for, which may be destroyed first and take the dialog with it.
class QtEditorDialogs : public EditorDialogs {
public:
    QtEditorDialogs();
    ~QtEditorDialogs() override;
    QString chooseMapFile(QWidget* parent, const QString& folder, const QString& selected) override;
    QString chooseSaveFile(QWidget* parent, const QString& folder, const QString& selected) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void tell(QWidget* parent, const QString& title, const QString& text, Kind kind) override;

private:
    QPointer<QFileDialog> fileDialog_;
};

}  // namespace gridpen
