// Everything modal the editing window asks of the user: the open dialog and message boxes.
// The window talks to this interface so its tests can answer in place of a person.
#pragma once
#include <QFileDialog>
#include <QList>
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

    enum class Answer { Yes, No, Cancel };
    // A question with はい and いいえ, and キャンセル when `cancellable` (then Esc and the close button cancel;
    // without it they do nothing, so a question is never answered by accident). No icon. `enterAnswer` is the
    // button Enter presses: always the one that keeps the user's work.
    virtual Answer ask(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                       Answer enterAnswer) = 0;
    // A question with はい and いいえ; true for はい.
    bool askYesNo(QWidget* parent, const QString& title, const QString& text, Answer enterAnswer) {
        return ask(parent, title, text, false, enterAnswer) == Answer::Yes;
    }

    // A message with an OK button.
    virtual void tell(QWidget* parent, const QString& title, const QString& text, Kind kind) = 0;

    // A message with an OK button and one more, `action`; true when that one was pressed.
    virtual bool tellWithAction(QWidget* parent, const QString& title, const QString& text, Kind kind,
                                const QString& action) = 0;

    // The look of a shipped stage a new stage can take its pictures and music from.
    struct StageLook {
        QString name;     // the stage's folder name
        QString picture;  // a small picture of it (its tile sheet)
    };
    // Lets the user pick one of `looks` (`text` says why); its index, or -1 when cancelled.
    virtual int chooseStageLook(QWidget* parent, const QString& text, const QList<StageLook>& looks) = 0;
};

// The real dialogs. The open dialog is one object for the whole run; it is a child of the window it was first
// shown for, which may be destroyed first and take the dialog with it.
class QtEditorDialogs : public EditorDialogs {
public:
    QtEditorDialogs();
    ~QtEditorDialogs() override;
    QString chooseMapFile(QWidget* parent, const QString& folder, const QString& selected) override;
    QString chooseSaveFile(QWidget* parent, const QString& folder, const QString& selected) override;
    Answer ask(QWidget* parent, const QString& title, const QString& text, bool cancellable,
               Answer enterAnswer) override;
    void tell(QWidget* parent, const QString& title, const QString& text, Kind kind) override;
    bool tellWithAction(QWidget* parent, const QString& title, const QString& text, Kind kind,
                        const QString& action) override;
    int chooseStageLook(QWidget* parent, const QString& text, const QList<StageLook>& looks) override;

private:
    QPointer<QFileDialog> fileDialog_;
};

}  // namespace gridpen
