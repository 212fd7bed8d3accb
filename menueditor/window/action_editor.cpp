#include "action_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <QVBoxLayout>

#include "command_quoting.h"
#include "key_chooser.h"
#include "key_names.h"
#include "line_colour.h"
#include "menu_argument.h"
#include "picture_paths.h"
#include "program_path.h"

using menupen::ActionKind;
using menupen::ItemAction;

namespace {

// cmdpad's colours on the hand-written lines.
class CommandLineColours : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        int at = 0;
        for (const ColouredPiece& piece : ColourLine(text.toStdString()).pieces) {
            const int length = static_cast<int>(QString::fromStdString(piece.text).size());
            setFormat(at, length, QColor(piece.colour.r, piece.colour.g, piece.colour.b));
            at += length;
        }
    }
};

QString keyText(const menupen::KeyPress& key) {
    QString text;
    if (key.shift) text += QStringLiteral("Shift + ");
    if (key.alt) text += QStringLiteral("Alt + ");
    return text + QString::fromStdString(menupen::keyNameOf(key.code));
}

// Whether the launcher will find a program: beside itself first (this program's folder), then along PATH.
bool programFound(const std::string& program) {
    if (program.find('/') != std::string::npos) return QFileInfo(QString::fromStdString(program)).isExecutable();
    if (QFileInfo(QString::fromStdString(program::pathIn(program))).isExecutable()) return true;
    return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
}

}  // namespace

const std::vector<std::pair<ActionKind, QString>>& ActionEditor::kinds() {
    static const std::vector<std::pair<ActionKind, QString>> list = {
        {ActionKind::None, QStringLiteral("なし（ハイライトが止まらない項目）")},
        {ActionKind::StartProgram, QStringLiteral("プログラムを起動する")},
        {ActionKind::SendKeys, QStringLiteral("キーを送る")},
        {ActionKind::OpenMenu, QStringLiteral("別のメニューを開く")},
        {ActionKind::GoBack, QStringLiteral("前のメニューに戻る")},
        {ActionKind::Beep, QStringLiteral("ビープ音を鳴らす")},
        {ActionKind::Stop, QStringLiteral("ランチャーを終わる")},
        {ActionKind::Lines, QStringLiteral("コマンドの行を自分で書く")},
    };
    return list;
}

ActionEditor::ActionEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("actionKind"));
    for (const auto& [kind, name] : kinds()) kind_->addItem(name);
    layout->addWidget(kind_);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(notePage(QStringLiteral("ハイライトはこの項目に止まりません。")));
    pages_->addWidget(programPage());
    pages_->addWidget(keysPage());
    pages_->addWidget(menuPage());
    pages_->addWidget(notePage(
        QStringLiteral("このメニューを閉じます。別のメニューから開かれたメニューなら、そのメニューに戻ります。\n"
                       "一番上のメニューではランチャーがすぐに終わります（スクリーンセーバーは止まったままです）。")));
    pages_->addWidget(notePage(QStringLiteral("ビープ音を一回鳴らします。")));
    pages_->addWidget(notePage(QStringLiteral("ランチャーを終わり、スクリーンセーバーを元に戻します。")));
    pages_->addWidget(linesPage());
    layout->addWidget(pages_);

    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("actionNotes"));
    notes_->setWordWrap(true);
    notes_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(notes_);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_ || index < 0) return;
        const ActionKind kind = kinds()[static_cast<size_t>(index)].first;
        ItemAction next = action_;
        if (kind == ActionKind::Lines && action_.kind != ActionKind::Lines) {
            next.lines = menupen::blockLines(action_);  // start from what the item did
            if (next.lines.empty()) next.lines = {"return"};
        }
        next.kind = kind;
        action_ = next;
        showAction();
        emit actionEdited();
    });
}

QWidget* ActionEditor::notePage(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

QWidget* ActionEditor::programPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* row = new QHBoxLayout;
    program_ = new QLineEdit(page);
    program_->setObjectName(QStringLiteral("program"));
    program_->setPlaceholderText(QStringLiteral("例: hop4、/usr/bin/xmessage"));
    auto* choose = new QPushButton(QStringLiteral("選ぶ…"), page);
    row->addWidget(program_);
    row->addWidget(choose);
    form->addRow(QStringLiteral("プログラム"), row);
    wait_ = new QCheckBox(QStringLiteral("終わるまで待つ（その間メニューは出ません）"), page);
    wait_->setObjectName(QStringLiteral("wait"));
    form->addRow(QString(), wait_);
    arguments_ = new QPlainTextEdit(page);
    arguments_->setObjectName(QStringLiteral("arguments"));
    arguments_->setPlaceholderText(QStringLiteral("1行に1つ。空白を含んでもそのまま届きます"));
    arguments_->setTabChangesFocus(true);
    arguments_->setMaximumHeight(110);
    form->addRow(QStringLiteral("引数"), arguments_);
    auto* lower = new QLabel(
        QStringLiteral("ランチャーはコマンドの行を小文字で読みます。大文字は小文字になって届きます。"), page);
    lower->setWordWrap(true);
    form->addRow(QString(), lower);

    connect(choose, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("起動するプログラム"));
        if (!file.isEmpty()) program_->setText(file);
    });
    connect(program_, &QLineEdit::textChanged, this, [this] { edited(); });
    connect(wait_, &QCheckBox::toggled, this, [this] { edited(); });
    connect(arguments_, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    return page;
}

QWidget* ActionEditor::keysPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("送るキー（順に送ります）")));
    auto* row = new QHBoxLayout;
    keys_ = new QListWidget(page);
    keys_->setObjectName(QStringLiteral("keys"));
    keys_->setMaximumHeight(90);
    auto* remove = new QPushButton(QStringLiteral("外す"), page);
    row->addWidget(keys_);
    row->addWidget(remove, 0, Qt::AlignTop);
    layout->addLayout(row);
    auto* chooser = new KeyChooser(page);
    layout->addWidget(chooser);
    connect(chooser, &KeyChooser::keyChosen, this, [this](int code, bool shift, bool alt) {
        action_.keys.push_back({code, shift, alt});
        showAction();
        emit actionEdited();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = keys_->currentRow();
        if (row < 0 || row >= static_cast<int>(action_.keys.size())) return;
        action_.keys.erase(action_.keys.begin() + row);
        showAction();
        emit actionEdited();
    });
    return page;
}

QWidget* ActionEditor::menuPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* row = new QHBoxLayout;
    menuFile_ = new QLineEdit(page);
    menuFile_->setObjectName(QStringLiteral("menuFile"));
    auto* choose = new QPushButton(QStringLiteral("選ぶ…"), page);
    auto* make = new QPushButton(QStringLiteral("新しいメニューを作る"), page);
    make->setObjectName(QStringLiteral("makeLinkedMenu"));
    make->setToolTip(QStringLiteral(
        "このメニューの隣に新しいメニューを作り、この項目から開くようにします。画面とスイッチの設定はこのメニューと"
        "同じで、「もどる」の項目が入ります"));
    row->addWidget(menuFile_);
    row->addWidget(choose);
    form->addRow(QStringLiteral("メニューファイル"), row);
    form->addRow(QString(), make);
    auto* note =
        new QLabel(QStringLiteral("そのメニューの「前のメニューに戻る」項目で、このメニューに戻ります。"), page);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    // The chooser takes a name no file has yet too: that menu is then made.
    connect(choose, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("開くメニュー（新しい名前を書くと作ります）"),
                           QFileInfo(QString::fromStdString(menuPath_)).absolutePath(),
                           QStringLiteral("メニュー (*.ini *.INI)"));
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString file = dialog.selectedFiles().front();
        if (QFileInfo::exists(file)) {
            menuFile_->setText(file);
        } else {
            emit newMenuWanted(file);
        }
    });
    connect(make, &QPushButton::clicked, this, [this] { emit newMenuWanted(QString()); });
    connect(menuFile_, &QLineEdit::textChanged, this, [this] { edited(); });
    return page;
}

QWidget* ActionEditor::linesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    lines_ = new QPlainTextEdit(page);
    lines_->setObjectName(QStringLiteral("lines"));
    lines_->setTabChangesFocus(true);
    new CommandLineColours(lines_->document());
    layout->addWidget(lines_);
    connect(lines_, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    return page;
}

void ActionEditor::setAction(const ItemAction& action, const std::string& menuPath) {
    action_ = action;
    menuPath_ = menuPath;
    showAction();
}

void ActionEditor::showAction() {
    showing_ = true;
    int index = 0;
    for (size_t i = 0; i < kinds().size(); ++i) {
        if (kinds()[i].first == action_.kind) index = static_cast<int>(i);
    }
    kind_->setCurrentIndex(index);
    pages_->setCurrentIndex(index);
    auto setIfDifferent = [](auto* edit, const QString& text) {
        if (edit->toPlainText() != text) edit->setPlainText(text);
    };
    if (program_->text() != QString::fromStdString(action_.program))
        program_->setText(QString::fromStdString(action_.program));
    wait_->setChecked(action_.wait);
    QStringList arguments;
    for (const std::string& a : action_.arguments) arguments << QString::fromStdString(a);
    if (arguments_->toPlainText().split('\n', Qt::SkipEmptyParts) != arguments)
        setIfDifferent(arguments_, arguments.join('\n'));
    keys_->clear();
    for (const menupen::KeyPress& key : action_.keys) keys_->addItem(keyText(key));
    if (menuFile_->text() != QString::fromStdString(action_.menuPath))
        menuFile_->setText(QString::fromStdString(action_.menuPath));
    QStringList lines;
    for (const std::string& l : action_.lines) lines << QString::fromStdString(l);
    if (lines_->toPlainText().split('\n') != lines) setIfDifferent(lines_, lines.join('\n'));
    showing_ = false;
    showNotes();
}

// A field was typed into: the action takes the fields of its page.
void ActionEditor::edited() {
    if (showing_) return;
    switch (action_.kind) {
        case ActionKind::StartProgram: {
            action_.program = program_->text().trimmed().toStdString();
            action_.wait = wait_->isChecked();
            action_.arguments.clear();
            for (const QString& a : arguments_->toPlainText().split('\n', Qt::SkipEmptyParts)) {
                action_.arguments.push_back(a.toStdString());
            }
            break;
        }
        case ActionKind::OpenMenu: {
            // As written: the launcher that opens it runs in its own folder, so the chooser gives full paths.
            action_.menuPath = menuFile_->text().trimmed().toStdString();
            break;
        }
        case ActionKind::Lines: {
            action_.lines.clear();
            for (const QString& l : lines_->toPlainText().split('\n')) action_.lines.push_back(l.toStdString());
            while (!action_.lines.empty() && action_.lines.back().empty()) action_.lines.pop_back();
            break;
        }
        default: return;
    }
    showNotes();
    emit actionEdited();
}

void ActionEditor::showNotes() {
    QStringList notes;
    if (const std::string problem = menupen::problemOf(action_); !problem.empty())
        notes << QString::fromStdString(problem);
    switch (action_.kind) {
        case ActionKind::StartProgram:
            if (!action_.program.empty() && !programFound(action_.program)) {
                notes
                    << QStringLiteral("プログラム「%1」が見つかりません").arg(QString::fromStdString(action_.program));
            }
            break;
        case ActionKind::OpenMenu:
            // The launcher finds the file whatever the case of its letters (its line is read in lower case).
            if (!action_.menuPath.empty() && !QFileInfo(QString::fromStdString(kel6::ExistingMenuPath(
                                                            menupen::fileOfMenu(action_.menuPath, menuPath_))))
                                                  .isFile()) {
                notes << QStringLiteral(
                    "メニューファイルがありません。「新しいメニューを作る」で作るか、あるメニューを選んでください");
            }
            break;
        case ActionKind::Lines:
            for (size_t i = 0; i < action_.lines.size(); ++i) {
                const std::string dropped = menupen::droppedText(action_.lines[i]);
                if (!dropped.empty()) {
                    notes << QStringLiteral(
                                 "%1行目の「%2」はランチャーに捨てられます（引数は2つまで。空白を含む引数は \"…\" "
                                 "で囲みます）")
                                 .arg(i + 1)
                                 .arg(QString::fromStdString(dropped));
                }
            }
            break;
        default: break;
    }
    notes_->setText(notes.join('\n'));
    notes_->setVisible(!notes.isEmpty());
}
