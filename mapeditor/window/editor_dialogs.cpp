#include "editor_dialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace gridpen {
namespace {

// A question that only its buttons answer: without キャンセル, Esc and the box's close button do nothing, so a
// question is never answered "No" by accident; with it, they cancel.
class QuestionBox : public QMessageBox {
public:
    QuestionBox(const QString& title, const QString& text, bool cancellable, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, text,
                      QMessageBox::Yes | QMessageBox::No | (cancellable ? QMessageBox::Cancel : QMessageBox::NoButton),
                      parent),
          cancellable_(cancellable) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && !cancellable_) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!cancellable_ && !clickedButton()) event->ignore();
    }

private:
    bool cancellable_;
};

}  // namespace

QtEditorDialogs::QtEditorDialogs() = default;

// The dialog is gone already when the window it belonged to was destroyed first.
QtEditorDialogs::~QtEditorDialogs() { delete fileDialog_; }

QString QtEditorDialogs::chooseMapFile(QWidget* parent, const QString& folder, const QString& selected) {
    if (!fileDialog_) {
        fileDialog_ = new QFileDialog(parent, QStringLiteral("開く"));
        // Map files are named .TXT or .txt, and any mix: the pattern matches every letter case.
        fileDialog_->setNameFilter(QStringLiteral("MAPﾌｧｲﾙ (*.[Tt][Xx][Tt])"));
        fileDialog_->setOption(QFileDialog::HideNameFilterDetails);
        fileDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        // Only files that exist: a new map starts from "新規" and gets its name when first saved.
        fileDialog_->setFileMode(QFileDialog::ExistingFile);
        fileDialog_->setLabelText(QFileDialog::Accept, QStringLiteral("開く"));
        fileDialog_->setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
        fileDialog_->setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
        fileDialog_->setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
        fileDialog_->setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    }
    if (selected.isEmpty()) {
        fileDialog_->setDirectory(folder);
    } else {
        fileDialog_->setDirectory(QFileInfo(selected).absolutePath());
        fileDialog_->selectFile(selected);
    }
    if (fileDialog_->exec() != QDialog::Accepted) return {};
    return fileDialog_->selectedFiles().value(0);
}

QString QtEditorDialogs::chooseSaveFile(QWidget* parent, const QString& folder, const QString& selected) {
    QFileDialog dialog(parent, QStringLiteral("名前を付けて保存"));
    dialog.setNameFilter(QStringLiteral("MAPﾌｧｲﾙ (*.[Tt][Xx][Tt])"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("TXT"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    if (selected.isEmpty()) {
        dialog.setDirectory(folder);
    } else {
        dialog.setDirectory(QFileInfo(selected).absolutePath());
        dialog.selectFile(QFileInfo(selected).fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

EditorDialogs::Answer QtEditorDialogs::ask(QWidget* parent, const QString& title, const QString& text, bool cancellable,
                                           Answer enterAnswer) {
    QuestionBox box(title, text, cancellable, parent);
    // The letters Y and N answer as on the desktops the editor's users know (a key without Alt is enough).
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    if (cancellable) {
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        box.setEscapeButton(QMessageBox::Cancel);
    }
    box.setDefaultButton(enterAnswer == Answer::Yes  ? QMessageBox::Yes
                         : enterAnswer == Answer::No ? QMessageBox::No
                                                     : QMessageBox::Cancel);
    const int pressed = box.exec();
    if (pressed == QMessageBox::Yes) return Answer::Yes;
    if (pressed == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

void QtEditorDialogs::tell(QWidget* parent, const QString& title, const QString& text, Kind kind) {
    const QMessageBox::Icon icon = kind == Kind::Warning       ? QMessageBox::Warning
                                   : kind == Kind::Information ? QMessageBox::Information
                                                               : QMessageBox::NoIcon;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtEditorDialogs::tellWithAction(QWidget* parent, const QString& title, const QString& text, Kind kind,
                                     const QString& action) {
    const QMessageBox::Icon icon = kind == Kind::Warning       ? QMessageBox::Warning
                                   : kind == Kind::Information ? QMessageBox::Information
                                                               : QMessageBox::NoIcon;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    QPushButton* act = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == act;
}

int QtEditorDialogs::chooseStageLook(QWidget* parent, const QString& text, const QList<StageLook>& looks) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("ステージの絵と曲"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(160, 120));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setMinimumSize(560, 300);
    for (const StageLook& look : looks) {
        // The sheet's top left, where the walls and the ground are drawn, shows the stage's look.
        const QPixmap sheet(look.picture);
        const QPixmap shown = sheet.isNull() ? QPixmap() : sheet.copy(0, 0, 160, 120);
        list->addItem(new QListWidgetItem(QIcon(shown), look.name));
    }
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("写す"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("写さない"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return list->currentRow();
}

}  // namespace gridpen
