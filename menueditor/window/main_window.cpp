#include "main_window.h"

#include <iostream>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstdio>
#include <fstream>

#include "action_editor.h"
#include "atomic_file.h"
#include "autostart_entry.h"
#include "linked_menu.h"
#include "menu_definition.h"
#include "menu_file_name.h"
#include "menu_preview.h"
#include "picture_files.h"
#include "picture_menu.h"
#include "picture_paths.h"
#include "program_path.h"
#include "settings_panel.h"
#include "starting_menus.h"
#include "switch_settings.h"
#include "trial_run.h"
#include "user_folders.h"
#include "voice_sound.h"

using menupen::ActionKind;
using menupen::MenuState;

namespace {

QString actionSummary(const menupen::ItemAction& action) {
    for (const auto& [kind, name] : ActionEditor::kinds()) {
        if (kind == action.kind) return name;
    }
    return {};
}

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format)
                 << QStringLiteral("*.") + QString::fromLatin1(format).toUpper();
    }
    return QStringLiteral("絵 (%1)").arg(patterns.join(' '));
}

// The window manager's title bar and borders, which the window's own height does not count.
constexpr int kFrameAllowance = 40;

QScrollArea* scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QPixmap thumbnail(const QImage& image) {
    if (image.isNull()) return {};
    return QPixmap::fromImage(image.scaled(96, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

MainWindow::MainWindow()
    : document_(menupen::MenuDocument::fresh(menupen::startingMenus().front().state)), trial_(new TrialRun(this)) {
    auto* splitter = new QSplitter(this);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    auto* settingsBox = new QGroupBox(QStringLiteral("メニューの設定"), left);
    auto* settingsLayout = new QVBoxLayout(settingsBox);
    settingsPanel_ = new SettingsPanel(settingsBox);
    settingsLayout->addWidget(settingsPanel_);
    leftLayout->addWidget(settingsBox);
    auto* previewBox = new QGroupBox(QStringLiteral("ランチャーでの見え方（項目をクリックして編集）"), left);
    auto* previewLayout = new QVBoxLayout(previewBox);
    preview_ = new MenuPreview(previewBox);
    previewLayout->addWidget(preview_);
    leftLayout->addWidget(previewBox, 1);

    // Both sides scroll rather than grow: the window fits a 1366 × 768 screen whatever the check found, and the
    // fixed-size thumbnails are never squeezed over one another.
    splitter->addWidget(scrolling(left));
    splitter->addWidget(scrolling(buildItemEditor()));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->addWidget(splitter, 1);
    problemList_ = new QListWidget(central);
    problemList_->setObjectName(QStringLiteral("problems"));
    problemList_->setMaximumHeight(110);
    // A problem is a sentence or two: it wraps to the window's width instead of running off its right edge.
    problemList_->setWordWrap(true);
    problemList_->setTextElideMode(Qt::ElideNone);
    problemList_->setResizeMode(QListView::Adjust);
    problemList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    problemList_->setVisible(false);
    centralLayout->addWidget(problemList_);
    setCentralWidget(central);

    buildMenus();

    connect(settingsPanel_, &SettingsPanel::settingsEdited, this,
            [this] { edit([this](MenuState& s) { s.settings = settingsPanel_->settings(s.settings); }, "settings"); });
    connect(preview_, &MenuPreview::itemClicked, this, [this](int k) { selectItem(k - 1); });
    connect(actionEditor_, &ActionEditor::actionEdited, this, [this] {
        const menupen::ItemAction action = actionEditor_->action();
        const size_t index = static_cast<size_t>(current_);
        edit([&](MenuState& s) { menupen::setItemAction(s, index, action); }, "action" + std::to_string(current_));
    });
    connect(actionEditor_, &ActionEditor::newMenuWanted, this, [this](const QString& path) { makeLinkedMenu(path); });
    connect(problemList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0) selectItem(index);
    });
    connect(trial_, &TrialRun::finished, this, [this] {
        if (!trial_->lastWasOnce()) {
            statusBar()->showMessage(QStringLiteral("試し終わりました"), 5000);
            return;
        }
        // What the item's trial did: the launcher's status and what it said.
        const QString said = trial_->lastErrors();
        const QString summary = trial_->lastExitCode() == 0
                                    ? QStringLiteral("この項目を試しました。ランチャーは普通に終わりました")
                                    : QStringLiteral("この項目を試しました。ランチャーは終了コード %1 で終わりました")
                                          .arg(trial_->lastExitCode());
        problemList_->clear();
        new QListWidgetItem(summary, problemList_);
        for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
            auto* row = new QListWidgetItem(QStringLiteral("ランチャー: ") + line, problemList_);
            row->setForeground(QColor(176, 0, 0));
        }
        problemList_->setVisible(true);
        statusBar()->showMessage(summary, 8000);
    });

    resize(1100, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        resize(std::min(width(), room.width()), std::min(height(), room.height() - kFrameAllowance));
    }
    refresh();
}

MainWindow::~MainWindow() {
    // A trial still running ends with the window, which must not hear of it any more.
    trial_->disconnect(this);
    trial_->stop();
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QMenu* fresh = file->addMenu(QStringLiteral("新規(&N)"));
    const auto& menus = menupen::startingMenus();
    for (size_t i = 0; i < menus.size(); ++i) {
        const QString gtype = QString::fromStdString(menus[i].state.settings.gtype);
        QAction* a = fresh->addAction(SettingsPanel::kindIcon(gtype), QString::fromStdString(menus[i].name),
                                      [this, i] { newMenu(i); });
        a->setToolTip(QString::fromStdString(menus[i].description));
        if (i == 0) a->setShortcut(QKeySequence::New);
    }
    file->addAction(QStringLiteral("開く(&O)…"), QKeySequence::Open, this, [this] {
        if (!askAboutUnsaved()) return;
        const QString path = chooseMenuToOpen();
        if (!path.isEmpty()) openFile(path);
    });
    file->addAction(QStringLiteral("上書き保存(&S)"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("名前を付けて保存(&A)…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), this,
                    [this] {
                        const QString path = chooseSaveName();
                        if (!path.isEmpty()) saveAs(path);
                    });
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&Q)"), QKeySequence(QStringLiteral("Ctrl+Q")), this, [this] { close(); });

    QMenu* editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    undo_ = editMenu->addAction(QStringLiteral("元に戻す(&U)"), QKeySequence::Undo, this, [this] {
        document_.undo();
        refresh();
    });
    redo_ = editMenu->addAction(QStringLiteral("やり直す(&R)"), QKeySequence(QStringLiteral("Ctrl+Y")), this, [this] {
        document_.redo();
        refresh();
    });
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("項目を追加(&I)"), QKeySequence(QStringLiteral("Ctrl+Shift+N")), this, [this] {
        edit([](MenuState& s) { menupen::addItem(s); });
        selectItem(static_cast<int>(document_.state().items.size()) - 1);
    });
    editMenu->addAction(QStringLiteral("項目を削除(&D)"), this, [this] {
        edit([this](MenuState& s) { menupen::removeItem(s, static_cast<size_t>(current_)); });
    });
    editMenu->addAction(QStringLiteral("項目を前へ"), QKeySequence(QStringLiteral("Ctrl+Up")), this, [this] {
        edit([this](MenuState& s) { menupen::moveItem(s, static_cast<size_t>(current_), -1); });
        selectItem(current_ - 1);
    });
    editMenu->addAction(QStringLiteral("項目を後へ"), QKeySequence(QStringLiteral("Ctrl+Down")), this, [this] {
        edit([this](MenuState& s) { menupen::moveItem(s, static_cast<size_t>(current_), 1); });
        selectItem(current_ + 1);
    });

    QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー(&M)"));
    menu->addAction(QStringLiteral("確認(&C)"), QKeySequence(QStringLiteral("Shift+F5")), this,
                    [this] { tryMenu(true); });
    menu->addAction(QStringLiteral("試す(&T)"), QKeySequence(QStringLiteral("F5")), this, [this] { tryMenu(false); });
    QAction* tryOne = menu->addAction(QStringLiteral("この項目を試す"), QKeySequence(QStringLiteral("Ctrl+F5")), this,
                                      [this] { tryItem(); });
    tryOne->setToolTip(QStringLiteral("選んでいる項目だけのメニューをランチャーで出し、選ぶと一度だけ動かします"));
    menu->addAction(QStringLiteral("試すのを終わる"), this, [this] { trial_->stop(); });
    menu->addSeparator();
    startAtLogin_ = menu->addAction(QStringLiteral("ログイン時に起動する"));
    startAtLogin_->setObjectName(QStringLiteral("startAtLogin"));
    startAtLogin_->setCheckable(true);
    startAtLogin_->setToolTip(QStringLiteral("ログインするとランチャーがこのメニューで始まります"));
    connect(startAtLogin_, &QAction::triggered, this, [this](bool on) {
        setStartAtLogin(on);
        refresh();
    });
}

QWidget* MainWindow::buildItemEditor() {
    auto* right = new QWidget;
    auto* layout = new QVBoxLayout(right);

    auto* listBox = new QGroupBox(QStringLiteral("項目"), right);
    auto* listLayout = new QVBoxLayout(listBox);
    itemList_ = new QListWidget(listBox);
    itemList_->setObjectName(QStringLiteral("items"));
    listLayout->addWidget(itemList_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("追加"), listBox);
    auto* remove = new QPushButton(QStringLiteral("削除"), listBox);
    auto* up = new QPushButton(QStringLiteral("↑"), listBox);
    auto* down = new QPushButton(QStringLiteral("↓"), listBox);
    for (QPushButton* b : {add, remove, up, down}) buttons->addWidget(b);
    buttons->addStretch();
    listLayout->addLayout(buttons);
    layout->addWidget(listBox, 1);
    connect(itemList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0) selectItem(row);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        edit([](MenuState& s) { menupen::addItem(s); });
        selectItem(static_cast<int>(document_.state().items.size()) - 1);
    });
    connect(remove, &QPushButton::clicked, this,
            [this] { edit([this](MenuState& s) { menupen::removeItem(s, static_cast<size_t>(current_)); }); });
    connect(up, &QPushButton::clicked, this, [this] {
        edit([this](MenuState& s) { menupen::moveItem(s, static_cast<size_t>(current_), -1); });
        selectItem(current_ - 1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        edit([this](MenuState& s) { menupen::moveItem(s, static_cast<size_t>(current_), 1); });
        selectItem(current_ + 1);
    });

    auto* itemBox = new QGroupBox(right);
    itemTitle_ = new QLabel(itemBox);
    auto* itemLayout = new QVBoxLayout(itemBox);
    itemLayout->addWidget(itemTitle_);
    auto* form = new QFormLayout;
    text_ = new QLineEdit(itemBox);
    text_->setObjectName(QStringLiteral("text"));
    form->addRow(QStringLiteral("文字"), text_);
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const size_t index = static_cast<size_t>(current_);
        edit([&](MenuState& s) { s.items[index].text = t.toStdString(); }, "text" + std::to_string(current_));
    });

    auto pictureRow = [&](bool highlight) {
        auto* row = new QHBoxLayout;
        auto* view = new QLabel(itemBox);
        view->setFixedSize(96, 72);
        view->setFrameShape(QFrame::StyledPanel);
        view->setAlignment(Qt::AlignCenter);
        auto* path = new QLineEdit(itemBox);
        path->setReadOnly(true);
        path->setObjectName(highlight ? QStringLiteral("highlightPicture") : QStringLiteral("picture"));
        auto* column = new QVBoxLayout;
        column->addWidget(path);
        auto* pick = new QHBoxLayout;
        auto* choose = new QPushButton(QStringLiteral("選ぶ…"), itemBox);
        auto* clear = new QPushButton(QStringLiteral("なし"), itemBox);
        pick->addWidget(choose);
        pick->addWidget(clear);
        if (highlight) {
            auto* make = new QPushButton(QStringLiteral("絵から作る"), itemBox);
            make->setToolTip(
                QStringLiteral("絵に太い黄色と黒の枠を付けた選択画像を作り、メニューのフォルダに保存します"));
            pick->addWidget(make);
            connect(make, &QPushButton::clicked, this, [this] { makeHighlightPicture(); });
        }
        pick->addStretch();
        column->addLayout(pick);
        row->addWidget(view);
        row->addLayout(column);
        connect(choose, &QPushButton::clicked, this, [this, highlight] {
            const QString file = choosePicture(highlight ? QStringLiteral("選択中の絵") : QStringLiteral("絵"));
            if (!file.isEmpty()) setPicture(highlight, file);
        });
        connect(clear, &QPushButton::clicked, this, [this, highlight] { setPicture(highlight, QString()); });
        view->setObjectName(highlight ? QStringLiteral("highlightThumbnail") : QStringLiteral("pictureThumbnail"));
        if (highlight) {
            highlight_ = path;
            highlightView_ = view;
        } else {
            picture_ = path;
            pictureView_ = view;
        }
        return row;
    };
    form->addRow(QStringLiteral("絵"), pictureRow(false));
    form->addRow(QStringLiteral("選択中の絵"), pictureRow(true));
    form->addRow(QStringLiteral("声"), buildVoiceRow(itemBox));
    itemLayout->addLayout(form);

    actionEditor_ = new ActionEditor(itemBox);
    itemLayout->addWidget(new QLabel(QStringLiteral("選んだときの動作"), itemBox));
    itemLayout->addWidget(actionEditor_);
    itemProblems_ = new QLabel(itemBox);
    itemProblems_->setObjectName(QStringLiteral("itemProblems"));
    itemProblems_->setWordWrap(true);
    itemProblems_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    itemProblems_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    itemLayout->addWidget(itemProblems_);
    layout->addWidget(itemBox, 3);
    return right;
}

QWidget* MainWindow::buildVoiceRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    voice_ = new QLineEdit(row);
    voice_->setReadOnly(true);
    voice_->setObjectName(QStringLiteral("voice"));
    voice_->setToolTip(QStringLiteral("読み上げるメニュー (Speak=1) で、文字の代わりに流れる録音 (WAV)"));
    auto* choose = new QPushButton(QStringLiteral("選ぶ…"), row);
    playVoice_ = new QPushButton(QStringLiteral("再生"), row);
    auto* clear = new QPushButton(QStringLiteral("なし"), row);
    layout->addWidget(voice_, 1);
    for (QPushButton* b : {choose, playVoice_, clear}) layout->addWidget(b);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("声"), documentFolder(),
                                                          QStringLiteral("WAV (*.wav *.WAV);;すべてのファイル (*)"));
        if (!file.isEmpty()) setVoice(file);
    });
    connect(playVoice_, &QPushButton::clicked, this, [this] {
        const Outcome played = playVoice();
        if (!played) {
            QMessageBox::information(this, QStringLiteral("menupen"),
                                     QStringLiteral("声を再生できません: ") + QString::fromStdString(played.reason()));
        }
    });
    connect(clear, &QPushButton::clicked, this, [this] { setVoice(QString()); });
    return row;
}

void MainWindow::setVoice(const QString& file) {
    const std::string name = file.isEmpty() ? "" : menupen::pathForMenu(file.toStdString(), document_.path());
    const size_t index = static_cast<size_t>(current_);
    edit([&](MenuState& s) {
        if (index < s.items.size()) s.items[index].voice = name;
    });
}

Outcome MainWindow::playVoice() {
    const MenuState& s = document_.state();
    if (s.items.empty() || s.items[static_cast<size_t>(current_)].voice.empty()) {
        return Outcome::failed("この項目には声がありません");
    }
    if (!voicePlayer_) voicePlayer_ = std::make_unique<SdlVoiceSound>(noLog_);
    const std::string& voice = s.items[static_cast<size_t>(current_)].voice;
    return voicePlayer_->play(menupen::fileOfMenu(voice, document_.path()));
}

void MainWindow::edit(const std::function<void(MenuState&)>& change, const std::string& mergeKey) {
    if (showing_) return;
    // A picture menu on its own grid keeps the grid that fits its items as they come and go.
    const auto changeAndFit = [&](MenuState& s) {
        change(s);
        menupen::fitPictureGrid(s);
    };
    if (document_.change(changeAndFit, mergeKey)) refresh();
}

void MainWindow::selectItem(int index) {
    const int count = static_cast<int>(document_.state().items.size());
    current_ = std::clamp(index, 0, std::max(count - 1, 0));
    refresh();
}

// Everything the window shows, from the document.
void MainWindow::refresh() {
    showing_ = true;
    const MenuState& s = document_.state();
    current_ = std::clamp(current_, 0, std::max(static_cast<int>(s.items.size()) - 1, 0));

    const QString name = document_.path().empty() ? QStringLiteral("新しいメニュー")
                                                  : QFileInfo(QString::fromStdString(document_.path())).fileName();
    setWindowTitle(name + QStringLiteral("[*] - menupen"));
    setWindowModified(document_.modified());
    startAtLogin_->setChecked(startsAtLogin());
    undo_->setEnabled(document_.canUndo());
    redo_->setEnabled(document_.canRedo());

    settingsPanel_->setSettings(s.settings);

    MenuDefinition menu;
    document_.fillMenu(menu, document_.path());
    std::vector<int> marked;
    for (const menupen::CheckProblem& p : problems_) {
        if (p.item >= 0) marked.push_back(p.item + 1);
    }
    preview_->showMenu(menu, current_ + 1, marked);

    itemList_->clear();
    for (size_t i = 0; i < s.items.size(); ++i) {
        QString line = QStringLiteral("%1. %2 — %3")
                           .arg(i + 1)
                           .arg(QString::fromStdString(s.items[i].text))
                           .arg(actionSummary(menupen::actionOfItem(s, i)));
        int count = 0;
        for (const menupen::CheckProblem& p : problems_) count += p.item == static_cast<int>(i);
        auto* row = new QListWidgetItem(line, itemList_);
        if (count > 0) {
            row->setText(line + QStringLiteral("  ⚠ %1").arg(count));
            row->setForeground(QColor(176, 0, 0));
        }
    }
    itemList_->setCurrentRow(current_);
    showing_ = false;
    showItem();
}

void MainWindow::showItem() {
    showing_ = true;
    const MenuState& s = document_.state();
    const bool any = !s.items.empty();
    text_->setEnabled(any);
    actionEditor_->setEnabled(any);
    if (!any) {
        itemTitle_->setText(QStringLiteral("項目がありません。「追加」で作ります。"));
        showing_ = false;
        return;
    }
    const menupen::EditorItem& item = s.items[static_cast<size_t>(current_)];
    itemTitle_->setText(QStringLiteral("<b>項目 %1</b>").arg(current_ + 1));
    if (text_->text() != QString::fromStdString(item.text)) text_->setText(QString::fromStdString(item.text));
    picture_->setText(QString::fromStdString(item.bmp));
    highlight_->setText(QString::fromStdString(item.bmpSet));
    pictureView_->setPixmap(thumbnail(loadMenuPicture(item.bmp, document_.path())));
    highlightView_->setPixmap(thumbnail(loadMenuPicture(item.bmpSet, document_.path())));
    voice_->setText(QString::fromStdString(item.voice));
    playVoice_->setEnabled(!item.voice.empty());
    actionEditor_->setAction(menupen::actionOfItem(s, static_cast<size_t>(current_)), document_.path());

    QStringList problems;
    for (const menupen::CheckProblem& p : problems_) {
        if (p.item == current_) problems << QString::fromStdString(p.key + ": " + p.message);
    }
    itemProblems_->setText(problems.join('\n'));
    itemProblems_->setVisible(!problems.isEmpty());
    showing_ = false;
}

bool MainWindow::askAboutUnsaved() {
    if (!document_.modified()) return true;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("menupen"), QStringLiteral("メニューの変更が保存されていません。保存しますか？"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}

bool MainWindow::openFile(const QString& path) {
    menupen::MenuDocument opened = menupen::MenuDocument::fromBytes("");
    std::string error;
    if (!menupen::MenuDocument::open(QFileInfo(path).absoluteFilePath().toStdString(), opened, error)) {
        QMessageBox::warning(this, QStringLiteral("menupen"), QString::fromStdString(error));
        return false;
    }
    document_ = std::move(opened);
    problems_.clear();
    problemList_->clear();
    problemList_->setVisible(false);
    current_ = 0;
    rememberFolder(QFileInfo(path).absolutePath());
    refresh();
    return true;
}

bool MainWindow::newMenu(size_t index) {
    if (index >= menupen::startingMenus().size() || !askAboutUnsaved()) return false;
    document_ = menupen::MenuDocument::fresh(withLastSwitchSettings(menupen::startingMenus()[index].state));
    problems_.clear();
    problemList_->clear();
    problemList_->setVisible(false);
    current_ = 0;
    refresh();
    return true;
}

bool MainWindow::save() {
    if (!document_.path().empty()) return saveAs(QString::fromStdString(document_.path()));
    const QString path = chooseSaveName();
    return !path.isEmpty() && saveAs(path);
}

QString MainWindow::chooseSaveName() {
    QFileDialog dialog(this, QStringLiteral("名前を付けて保存"), lastFolder(),
                       QStringLiteral("メニュー (*.ini *.INI)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog adds the extension before it asks about overwriting; a desktop's own dialog may not.
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QString::fromStdString(menupen::withMenuExtension(dialog.selectedFiles().value(0).toStdString()));
}

bool MainWindow::saveAs(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::string menuPath = absolute.toStdString();
    // Pictures named absolutely by an unsaved menu are named relative to it once it has a folder: changed
    // before the one write, so the file never holds one form and the window the other.
    bool picturesRenamed = false;
    if (document_.path().empty()) {
        picturesRenamed = document_.change([&](MenuState& s) {
            for (menupen::EditorItem& item : s.items) {
                if (!item.bmp.empty()) item.bmp = menupen::pathForMenu(item.bmp, menuPath);
                if (!item.bmpSet.empty()) item.bmpSet = menupen::pathForMenu(item.bmpSet, menuPath);
                if (!item.voice.empty()) item.voice = menupen::pathForMenu(item.voice, menuPath);
            }
        });
    }
    std::string error;
    if (!document_.saveAs(menuPath, error)) {
        if (picturesRenamed) document_.undo();  // the menu stays as the caregiver left it
        std::cerr << "menupen: " << error << "\n";
        QMessageBox::warning(this, QStringLiteral("menupen"), QString::fromStdString(error));
        refresh();
        return false;
    }
    rememberFolder(QFileInfo(absolute).absolutePath());
    rememberSwitchSettings();
    statusBar()->showMessage(QStringLiteral("保存しました: ") + absolute, 5000);
    refresh();
    return true;
}

QString MainWindow::chooseMenuToOpen() {
    return QFileDialog::getOpenFileName(this, QStringLiteral("メニューを開く"), lastFolder(),
                                        QStringLiteral("メニュー (*.ini *.INI);;すべてのファイル (*)"));
}

// The file dialog with a preview of the picture under the cursor.
QString MainWindow::choosePicture(const QString& title) {
    QFileDialog dialog(this, title, documentFolder(), pictureFilter());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(200, 150);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(preview, 1, 3, 3, 1);
    connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& file) {
        const QImage image(file);
        preview->setPixmap(image.isNull() ? QPixmap()
                                          : QPixmap::fromImage(image.scaled(preview->size(), Qt::KeepAspectRatio,
                                                                            Qt::SmoothTransformation)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void MainWindow::setPicture(bool highlight, const QString& file) {
    const std::string name = file.isEmpty() ? "" : menupen::pathForMenu(file.toStdString(), document_.path());
    const size_t index = static_cast<size_t>(current_);
    edit([&](MenuState& s) {
        if (index >= s.items.size()) return;
        (highlight ? s.items[index].bmpSet : s.items[index].bmp) = name;
    });
}

bool MainWindow::makeHighlightPicture() {
    const MenuState& s = document_.state();
    if (s.items.empty()) return false;
    const menupen::EditorItem& item = s.items[static_cast<size_t>(current_)];
    const QImage picture = loadMenuPicture(item.bmp, document_.path());
    if (picture.isNull()) {
        QMessageBox::information(this, QStringLiteral("menupen"), QStringLiteral("先に、読める絵を選んでください。"));
        return false;
    }
    if (document_.path().empty()) {
        QMessageBox::information(
            this, QStringLiteral("menupen"),
            QStringLiteral("選択画像はメニューのフォルダに保存します。先にメニューを保存してください。"));
        if (!save()) return false;
    }
    // Beside the menu, under a name no file has yet.
    const QString folder = documentFolder();
    const QString stem = QFileInfo(QString::fromStdString(item.bmp)).completeBaseName();
    QString file = QDir(folder).filePath(stem + QStringLiteral("_highlight.png"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(stem + QStringLiteral("_highlight%1.png").arg(n));
    if (!menupen::highlightPicture(picture).save(file, "PNG")) {
        QMessageBox::warning(this, QStringLiteral("menupen"), QStringLiteral("「%1」に保存できません").arg(file));
        return false;
    }
    setPicture(true, file);
    return true;
}

bool MainWindow::makeLinkedMenu(const QString& path) {
    if (document_.state().items.empty()) return false;
    if (document_.path().empty()) {
        QMessageBox::information(this, QStringLiteral("menupen"),
                                 QStringLiteral("新しいメニューはこのメニューの隣に作ります。先にこのメニューを保存して"
                                                "ください。"));
        if (!save()) return false;
    }
    const int item = current_;
    const std::string current = document_.path();
    std::string target = path.isEmpty() ? std::string() : QFileInfo(path).absoluteFilePath().toStdString();
    if (target.empty()) {
        const std::string stem = QFileInfo(QString::fromStdString(current)).completeBaseName().toStdString() + "-" +
                                 std::to_string(item + 1);
        target = menupen::newMenuFileBeside(
            current, stem, [](const std::string& p) { return QFileInfo::exists(QString::fromStdString(p)); });
    }
    menupen::MenuDocument made = menupen::MenuDocument::fresh(menupen::menuOpenedFrom(document_.state()));
    std::string error;
    if (!made.saveAs(target, error)) {
        QMessageBox::warning(this, QStringLiteral("menupen"), QString::fromStdString(error));
        return false;
    }
    menupen::ItemAction open;
    open.kind = ActionKind::OpenMenu;
    open.menuPath = target;  // a full path: the launcher that opens it runs in its own folder
    edit([&](MenuState& s) { menupen::setItemAction(s, static_cast<size_t>(item), open); });
    if (!saveAs(QString::fromStdString(current))) return false;
    if (!openFile(QString::fromStdString(target))) return false;
    statusBar()->showMessage(QStringLiteral("新しいメニューを作りました。前のメニューの項目 %1 から開きます: %2")
                                 .arg(item + 1)
                                 .arg(QString::fromStdString(target)),
                             10000);
    return true;
}

std::vector<menupen::CheckProblem> MainWindow::tryMenu(bool checkOnly) {
    const TrialRun::Check check = trial_->check(document_, documentFolder());
    problems_.clear();
    problemList_->clear();
    if (!check.error.isEmpty() && check.outcome != TrialRun::Outcome::Unreadable) {
        QMessageBox::warning(this, QStringLiteral("menupen"), check.error);
        refresh();
        return problems_;
    }
    problems_ = menupen::parseCheckOutput(check.output, document_.state());
    for (const menupen::CheckProblem& p : problems_) {
        // The message names the item itself ("項目2『つぎ』: ..."); problems of the whole menu say so.
        const QString where = p.item >= 0 ? QString() : QStringLiteral("メニュー  ");
        auto* row = new QListWidgetItem(
            QStringLiteral("%1%2: %3").arg(where, QString::fromStdString(p.key), QString::fromStdString(p.message)),
            problemList_);
        row->setData(Qt::UserRole, p.item);
        row->setForeground(QColor(176, 0, 0));
    }
    if (check.outcome == TrialRun::Outcome::Unreadable) {
        new QListWidgetItem(QStringLiteral("ランチャーがメニューを読めません: ") + check.error, problemList_);
    } else if (check.outcome == TrialRun::Outcome::Clean) {
        new QListWidgetItem(QStringLiteral("問題は見つかりませんでした"), problemList_);
    }
    problemList_->setVisible(true);
    refresh();
    if (!checkOnly && check.outcome != TrialRun::Outcome::Unreadable) {
        QString error;
        if (!trial_->start(documentFolder(), error)) {
            QMessageBox::warning(this, QStringLiteral("menupen"), error);
        } else {
            statusBar()->showMessage(
                QStringLiteral("ランチャーで試しています（メニュー →「試すのを終わる」で止めます）"));
        }
    }
    return problems_;
}

QString MainWindow::documentFolder() const {
    if (!document_.path().empty()) return QFileInfo(QString::fromStdString(document_.path())).absolutePath();
    return lastFolder();
}

// The folder last opened or saved in, kept in the user's state folder (beside the programs in a portable suite).
QString MainWindow::lastFolder() const {
    std::string folder;
    if (atomic_file::readAll(user_folders::stateFolder("menupen") + "/last-folder", folder)) {
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
        if (QFileInfo(QString::fromStdString(folder)).isDir()) return QString::fromStdString(folder);
    }
    return QDir::homePath();
}

bool MainWindow::tryItem() {
    const MenuState& s = document_.state();
    if (s.items.empty()) return false;
    // The item alone, with the menu's settings and command lines: the launcher shows it as the menu would
    // (the pause, the hold, its picture or text), and the block behind it is the menu's own.
    MenuState one = s;
    one.items = {s.items[static_cast<size_t>(current_)]};
    menupen::fitPictureGrid(one);
    const TrialRun::Check check = trial_->check(menupen::MenuDocument::fresh(one), documentFolder());
    if (!check.error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("menupen"), check.error);
        return false;
    }
    QString error;
    if (!trial_->start(documentFolder(), error, true)) {
        QMessageBox::warning(this, QStringLiteral("menupen"), error);
        return false;
    }
    statusBar()->showMessage(
        QStringLiteral("項目 %1 をランチャーで試しています。選ぶと一度だけ動きます").arg(current_ + 1));
    return true;
}

bool MainWindow::startsAtLogin() const {
    std::string entry;
    if (document_.path().empty() || !atomic_file::readAll(menupen::autostartEntryPath(), entry)) return false;
    return menupen::autostartMenuOf(entry) == document_.path();
}

bool MainWindow::setStartAtLogin(bool on) {
    const std::string entry = menupen::autostartEntryPath();
    if (!on) {
        if (!startsAtLogin()) return true;  // another menu's entry is left alone
        if (std::remove(entry.c_str()) != 0) {
            QMessageBox::warning(this, QStringLiteral("menupen"),
                                 QStringLiteral("「%1」を消せません").arg(QString::fromStdString(entry)));
            return false;
        }
        statusBar()->showMessage(QStringLiteral("ログイン時に起動しないようにしました"), 5000);
        return true;
    }
    if (document_.path().empty()) {
        QMessageBox::information(this, QStringLiteral("menupen"),
                                 QStringLiteral("ログイン時に出すメニューを、先に保存してください。"));
        if (!save()) return false;
    }
    std::string error;
    if (!user_folders::makeFolder(user_folders::folderOf(entry), error) ||
        !atomic_file::writeAll(entry, menupen::autostartEntryText(program::pathIn("kel6"), document_.path()), &error)) {
        QMessageBox::warning(
            this, QStringLiteral("menupen"),
            QStringLiteral("「%1」に書けません: %2").arg(QString::fromStdString(entry), QString::fromStdString(error)));
        return false;
    }
    statusBar()->showMessage(
        QStringLiteral("ログインするとランチャーがこのメニューで始まります: ") + QString::fromStdString(entry), 8000);
    return true;
}

void MainWindow::rememberSwitchSettings() {
    const std::string state = user_folders::stateFolder("menupen");
    std::string error;
    if (!user_folders::makeFolder(state, error)) return;  // a new menu then starts with the usual settings
    atomic_file::writeAll(state + "/switch-settings",
                          menupen::switchSettingsText(menupen::switchSettingsOf(document_.state().settings)));
}

MenuState MainWindow::withLastSwitchSettings(MenuState state) const {
    std::string text;
    if (!atomic_file::readAll(user_folders::stateFolder("menupen") + "/switch-settings", text)) return state;
    state.settings = menupen::withSwitchSettings(state.settings, menupen::switchSettingsFromText(text));
    return state;
}

void MainWindow::rememberFolder(const QString& folder) {
    const std::string state = user_folders::stateFolder("menupen");
    std::string error;
    if (!user_folders::makeFolder(state, error)) return;  // not remembering a folder loses nothing
    atomic_file::writeAll(state + "/last-folder", folder.toStdString() + "\n");
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!askAboutUnsaved()) {
        e->ignore();
        return;
    }
    trial_->stop();
    e->accept();
}
