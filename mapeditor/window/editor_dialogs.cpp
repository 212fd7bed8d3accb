#include "editor_dialogs.h"

#include <QFileDialog>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace gridpen {
namespace {

// A question that only Yes or No answers: Esc and the box's close button do nothing, so a save
// question is never answered "No" by accident.
class YesNoBox : public QMessageBox {
public:
    YesNoBox(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!clickedButton()) event->ignore();
    }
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

bool QtEditorDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    YesNoBox box(title, text, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtEditorDialogs::tell(QWidget* parent, const QString& title, const QString& text, Kind kind) {
    const QMessageBox::Icon icon = kind == Kind::Warning       ? QMessageBox::Warning
                                   : kind == Kind::Information ? QMessageBox::Information
                                                               : QMessageBox::NoIcon;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace gridpen
