#include "form1.h"

#include <unistd.h>
#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>

#include "autosave_files.h"
#include "check_answer.h"
#include "check_explanation.h"
#include "grid_view.h"
#include "layer_commands.h"
#include "layer_end.h"
#include "map_file.h"
#include "map_grid.h"
#include "same_file.h"
#include "stage_files.h"
#include "stage_overview_window.h"
#include "stuck_place.h"
#include "temporary_stage.h"
#include "user_folders.h"

namespace gridpen {
namespace {

const QString kTitle = QStringLiteral("gridpen");
const char* const kLayerWords[] = {"", "地形", "背景", "前景"};

QString fromU32(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kAutosaveMs = 60'000;  // unsaved work is written aside once a minute
// The palette shows each letter's picture before its label, so it is wider than the letters alone needed, and
// the frame starts right of it.
constexpr int kPaletteWidth = 2115;  // twips
constexpr int kFrameLeft = 2200;

}  // namespace

Form1::Form1(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      programFolder_(programFolder),
      solverProgram_(programFolder + QStringLiteral("/hop4-solve")),
      traceProgram_(programFolder + QStringLiteral("/hop4-trace")),
      twips_(logicalDpiY()),
      gameProgram_(programFolder + QStringLiteral("/hop4")),
      templateFile_(programFolder + QStringLiteral("/NewFile.TXT")),
      gameDataFolder_(programFolder + QStringLiteral("/data")),
      dialogFolder_(programFolder) {
    buildControls();
    buildMenus();
    connect(&check_, &StageCheck::progress, this, [this](qint64 states, int frame) {
        if (checkProgress_)
            checkProgress_->setLabelText(
                QStringLiteral("完走できるか調べています…\n調べた状態 %1 / フレーム %2").arg(states).arg(frame));
    });
    connect(&check_, &StageCheck::finished, this, [this](const CheckOutcome& outcome) { checkFinished(outcome); });
    connect(&testPlay_, &TestPlay::ended, this, [this](const QString& error) {
        if (!error.isEmpty())
            tell(QStringLiteral("試したゲームがエラーで終わりました。\n%1").arg(error), EditorDialogs::Kind::Warning);
        emit playEnded();
    });
    autosaveFolder_ = QString::fromStdString(user_folders::stateFolder("gridpen"));
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setInterval(kAutosaveMs);
    connect(autosaveTimer_, &QTimer::timeout, this, [this] { autosaveNow(); });
    autosaveTimer_->start();
    updateCaption();
    resize(twips_.px(16800), twips_.px(10800) + menuBar_->sizeHint().height());
}

Form1::~Form1() { check_.cancel(); }

void Form1::buildControls() {
    // The menu bar above, the inner area (the controls at their fixed places) below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    client_->installEventFilter(this);
    layout->addWidget(client_);

    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(twips_.px(left), twips_.px(top), twips_.px(width), twips_.px(height));
    };
    auto button = [&](const char* caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(QString::fromUtf8(caption), client_);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, top, width, height);
        return b;
    };

    layerButtons_[1] = button("地形", 0, 0, 615, 375);
    layerButtons_[2] = button("背景", 600, 0, 615, 375);
    layerButtons_[3] = button("前景", 1200, 0, 615, 375);
    for (int n = 1; n <= kLayerCount; ++n)
        connect(layerButtons_[static_cast<std::size_t>(n)], &QPushButton::clicked, this, [this, n] { selectLayer(n); });

    fileButtons_[0] = button("開く", 1920, 0, 615, 375);
    fileButtons_[1] = button("再読込", 2520, 0, 735, 375);
    fileButtons_[2] = button("上書", 3240, 0, 615, 375);
    fileButtons_[0]->setToolTip(QStringLiteral("ファイルを開く (Ctrl+O)"));
    fileButtons_[1]->setToolTip(QStringLiteral("ファイルを読み直す (Ctrl+R, F5)"));
    fileButtons_[2]->setToolTip(QStringLiteral("ファイルに上書き保存 (Ctrl+S)"));
    connect(fileButtons_[0], &QPushButton::clicked, this, [this] { openFile(); });
    connect(fileButtons_[1], &QPushButton::clicked, this, [this] { reloadFile(); });
    connect(fileButtons_[2], &QPushButton::clicked, this, [this] { overwriteFile(); });

    autoButton_ = button("オート", 3960, 0, 615, 375);
    autoButton_->setToolTip(QStringLiteral("背景の壁に地面・坂・草を付け、地形をそろえる"));
    connect(autoButton_, &QPushButton::clicked, this, [this] { autoFill(); });

    headerLabel_ = new QLabel(QStringLiteral("見出し"), client_);
    headerLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(headerLabel_, 4620, 0, 600, 375);
    text1_ = new QLineEdit(client_);
    text1_->setMaxLength(kColumnCount - 3);  // the header runs from column 4 to column 1000
    place(text1_, 5280, 0, 3735, 375);
    headerLabel_->setBuddy(text1_);
    text1_->setToolTip(QStringLiteral("このレイヤーの見出し (1行目の4桁目から)"));
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { headerEdited(text); });

    onButton_ = button("on", 840, 480, 375, 255);
    onButton_->setToolTip(QStringLiteral("地形の壁と空白を背景へ写す"));
    connect(onButton_, &QPushButton::clicked, this, [this] { copyTerrainWalls(); });

    // The palette: an edit field with its list always open below it.
    const int editHeight = 330;
    paletteEdit_ = new QLineEdit(client_);
    place(paletteEdit_, 0, 840, kPaletteWidth, editHeight);
    paletteEdit_->setToolTip(QStringLiteral("塗る文字 (先頭の1文字)。数字や印は直接入力できます"));
    paletteList_ = new QListWidget(client_);
    place(paletteList_, 0, 840 + editHeight, kPaletteWidth, 3240 - editHeight);
    paletteList_->setFocusPolicy(Qt::NoFocus);
    paletteList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paletteList_->setIconSize(QSize(twips_.px(360), twips_.px(360)));
    connect(paletteList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { paletteEdit_->setText(item->text()); });
    connect(paletteEdit_, &QLineEdit::textChanged, this, [this](const QString& text) { paletteTextEdited(text); });

    frame1_ = new QGroupBox(QStringLiteral("MAP"), client_);
    frame1_->setAutoFillBackground(true);
    QPalette grey = frame1_->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frame1_->setPalette(grey);
    grid_ = new MapGrid(twips_, frame1_);
    grid_->setToolTip(QStringLiteral(
        "ドラッグで塗る  Shift+ドラッグ: 範囲を選ぶ  ホイール: 上下  Shift+ホイール: 左右  "
        "Ctrl+ホイール: 拡大・縮小\n"
        "色: 地形では赤がスタート、青がゴール。背景・前景では、地形の壁 A・地面 C（赤）と段壁 B（暗い赤）の"
        "位置を示します\n"
        "斜線: 地図の右の端より外  橙の点線: 主人公が進める右の端（地図の端の7列手前）"));
    connect(grid_, &MapGrid::strokeStarted, this, [this] {
        stroke_.clear();
        stroking_ = true;
        clearSelection();
    });
    connect(grid_, &MapGrid::selectionStarted, this, [this](int k) {
        const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
        anchorLine_ = pos.line;
        anchorColumn_ = pos.column;
        selecting_ = true;
        selectionDragged(k);
    });
    connect(grid_, &MapGrid::selectionDragged, this, [this](int k) { selectionDragged(k); });
    connect(grid_, &MapGrid::selectionFinished, this, [this] { selecting_ = false; });
    connect(grid_, &MapGrid::stampPlaced, this, [this](int k) { stampAt(k); });
    connect(grid_, &MapGrid::cellDraggedOver, this, [this](int k) { cellDraggedOver(k); });
    connect(grid_, &MapGrid::strokeFinished, this, [this] {
        stroking_ = false;
        ChangeLog stroke = std::move(stroke_);
        stroke_.clear();
        finishEdit(std::move(stroke));
    });
    connect(grid_, &MapGrid::pointerCellChanged, this, [this](int k) {
        pointerCell_ = k;
        if (k >= 0) {
            const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
            lastPointerLine_ = pos.line;
            lastPointerColumn_ = pos.column;
        }
        updateCaption();
    });
    // A right click offers to try the stage from the cell under it.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int k = grid_->cellAt(at);
        if (k < 0 || stroking_ || selecting_) return;
        const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
        QMenu menu(this);
        QAction* here = menu.addAction(QStringLiteral("ここから試す"));
        menu.addSeparator();
        for (QAction* region : regionActions_) menu.addAction(region);
        if (menu.exec(grid_->mapToGlobal(at)) == here) playStageFrom(pos.line, pos.column);
    });
    connect(grid_, &MapGrid::wheelScrolled, this, [this](int columns, int lines) { scrollBy(columns, lines); });
    connect(grid_, &MapGrid::zoomStepped, this,
            [this](int steps, QPoint at) { setZoomAbout(MapGrid::zoomStep(zoom(), steps), at); });
    connect(grid_, &MapGrid::layoutChanged, this, [this] { gridLayoutChanged(); });

    vScroll_ = new QScrollBar(Qt::Vertical, client_);
    hScroll_ = new QScrollBar(Qt::Horizontal, client_);
    vScroll_->resize(twips_.px(255), twips_.px(1000));
    hScroll_->resize(twips_.px(1000), twips_.px(255));
    vScroll_->setRange(1, 1);
    hScroll_->setRange(1, 1);
    vScroll_->setPageStep(kGridRows);  // a large step moves by one grid page
    vScroll_->setSingleStep(1);
    hScroll_->setPageStep(kGridColumns);
    hScroll_->setSingleStep(1);
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        viewX_ = value;
        表示更新();
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        viewY_ = value;
        表示更新();
    });
}

void Form1::buildMenus() {
    auto action = [this](QMenu* menu, const QString& text, std::initializer_list<QKeySequence> keys, auto run) {
        QAction* a = menu->addAction(text);
        a->setShortcuts(QList<QKeySequence>(keys));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the shortcut works whether or not the menu bar is shown
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    QMenu* file = menuBar_->addMenu(QStringLiteral("ファイル(&F)"));
    action(file, QStringLiteral("新規(&N)"), {QKeySequence::New}, [this] { newFile(); });
    action(file, QStringLiteral("開く(&O)…"), {QKeySequence::Open}, [this] { openFile(); });
    action(file, QStringLiteral("再読込(&R)"), {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)},
           [this] { reloadFile(); });
    action(file, QStringLiteral("上書(&S)"), {QKeySequence::Save}, [this] { overwriteFile(); });
    action(file, QStringLiteral("名前を付けて保存(&A)…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
           [this] { saveAs(); });
    file->addSeparator();
    action(file, QStringLiteral("終了(&X)"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });

    QMenu* edit = menuBar_->addMenu(QStringLiteral("編集(&E)"));
    action(edit, QStringLiteral("元に戻す(&U)"), {QKeySequence::Undo}, [this] { undo(); });
    action(edit, QStringLiteral("やり直し(&R)"),
           {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, [this] { redo(); });
    edit->addSeparator();
    QAction* selectMode = action(edit, QStringLiteral("範囲を選ぶ(&B)"), {QKeySequence(Qt::CTRL | Qt::Key_B)}, [] {});
    selectMode->setCheckable(true);
    selectMode->setToolTip(QStringLiteral("ドラッグで範囲を選ぶ（Shift+ドラッグはいつでも選ぶ）"));
    connect(selectMode, &QAction::toggled, this, [this](bool on) { setSelectMode(on); });
    QAction* allLayers =
        action(edit, QStringLiteral("範囲は3レイヤーとも(&3)"), {QKeySequence(Qt::CTRL | Qt::Key_3)}, [] {});
    allLayers->setCheckable(true);
    connect(allLayers, &QAction::toggled, this, [this](bool on) { setAllLayersSelected(on); });
    // Esc ends a stamp first, then drops the selection.
    action(edit, QStringLiteral("範囲の選択・スタンプをやめる"), {QKeySequence(Qt::Key_Escape)}, [this] {
        if (stamping())
            endStamp();
        else
            clearSelection();
    });
    regionActions_ << action(edit, QStringLiteral("切り取り(&T)"), {QKeySequence::Cut}, [this] { cutSelection(); });
    regionActions_ << action(edit, QStringLiteral("コピー(&C)"), {QKeySequence::Copy}, [this] { copySelection(); });
    regionActions_ << action(edit, QStringLiteral("貼り付け(&P)"), {QKeySequence::Paste}, [this] { paste(); });
    regionActions_ << action(edit, QStringLiteral("スタンプ（クリックごとに貼る、Esc でやめる）(&M)"),
                             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, [this] { startStamp(); });
    regionActions_ << action(edit, QStringLiteral("消す(&D)"), {QKeySequence(Qt::Key_Delete)},
                             [this] { clearSelectionCells(); });
    regionActions_ << action(edit, QStringLiteral("パレットの文字で塗りつぶす(&F)"),
                             {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { fillSelection(); });
    edit->addSeparator();
    regionActions_ << action(edit, QStringLiteral("列を入れる（3レイヤーとも）"), {}, [this] { insertColumns(); });
    regionActions_ << action(edit, QStringLiteral("列を取り除く（3レイヤーとも）"), {}, [this] { deleteColumns(); });
    regionActions_ << action(edit, QStringLiteral("行を入れる（このレイヤー）"), {}, [this] { insertRows(); });
    regionActions_ << action(edit, QStringLiteral("行を取り除く（このレイヤー）"), {}, [this] { deleteRows(); });
    regionActions_ << action(edit, QStringLiteral("行を入れる（3レイヤーとも）"), {},
                             [this] { insertRowsInAllLayers(); });
    regionActions_ << action(edit, QStringLiteral("行を取り除く（3レイヤーとも）"), {},
                             [this] { deleteRowsInAllLayers(); });

    QMenu* view = menuBar_->addMenu(QStringLiteral("表示(&V)"));
    // Ctrl++ arrives as Ctrl+Shift+= on most keyboards and Qt matches it to Ctrl++ itself; a third sequence for
    // that key made the shortcut ambiguous, so it did nothing. Ctrl+= is accepted too.
    action(view, QStringLiteral("拡大(&I)"),
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoomIn(); });
    action(view, QStringLiteral("縮小(&O)"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomOut(); });
    action(view, QStringLiteral("等倍 100 %(&0)"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { setZoom(100); });
    view->addSeparator();
    auto toggle = [&](const QString& text, QKeySequence key, void (Form1::*set)(bool)) {
        QAction* a = action(view, text, {key}, [] {});
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::toggled, this, [this, set](bool on) { (this->*set)(on); });
    };
    toggle(QStringLiteral("ステージの絵(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), &Form1::setPicturesShown);
    toggle(QStringLiteral("絵の上に文字(&L)"), QKeySequence(Qt::CTRL | Qt::Key_L), &Form1::setLettersShown);
    toggle(QStringLiteral("ほかのレイヤーを薄く(&T)"), QKeySequence(Qt::CTRL | Qt::Key_T), &Form1::setOtherLayersShown);
    overviewAction_ = action(view, QStringLiteral("全体図(&M)"), {QKeySequence(Qt::CTRL | Qt::Key_M)}, [] {});
    overviewAction_->setCheckable(true);
    connect(overviewAction_, &QAction::toggled, this, [this](bool on) { setOverviewShown(on); });

    stageMenu_ = menuBar_->addMenu(QStringLiteral("ステージ(&S)"));
    checkAction_ =
        action(stageMenu_, QStringLiteral("完走チェック(&C)"), {QKeySequence(Qt::Key_F8)}, [this] { checkStage(); });
    action(stageMenu_, QStringLiteral("試す(&P)"), {QKeySequence(Qt::Key_F9)}, [this] { playStage(); });
    action(stageMenu_, QStringLiteral("ここから試す(&H)"), {QKeySequence(Qt::SHIFT | Qt::Key_F9)},
           [this] { playStageHere(); });
}

// The blank map every new document starts from (setTemplateFile). It is read, never written: a document read
// from it is untitled.
QString Form1::templatePath() const { return templateFile_; }

bool Form1::isTemplate(const QString& path) const {
    return isSameFile(path.toStdString(), templatePath().toStdString());
}

// The document read from `path` is that file's, unless it is the blank map: that one stays untitled, so that
// its first save asks for a name like any new map's.
void Form1::adoptFile(const QString& path) { filePath_ = isTemplate(path) ? QString() : path; }

void Form1::startUntitled() {
    if (!readMap(templatePath(), ReadContext::NewDocument)) {
        doc_.clear();
        history_.clear();
        modified_ = false;
        readOnlyNotice_.clear();
    }
    filePath_.clear();
}

void Form1::start(const QString& fileArgument) {
    if (!offerLeftoverWork()) {
        if (!fileArgument.isEmpty()) {
            // The file named on the command line; a name that does not exist yet is the new map's name.
            const QString path = QFileInfo(fileArgument).absoluteFilePath();
            if (QFileInfo(path).isFile()) {
                if (readMap(path, ReadContext::StartUp))
                    adoptFile(path);
                else
                    startUntitled();
            } else {
                startUntitled();
                filePath_ = path;
            }
        } else {
            const QString chosen = showOpenDialog();
            if (chosen.isEmpty() || !readMap(chosen, ReadContext::StartUp))
                startUntitled();
            else
                adoptFile(chosen);
        }
    }
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

// Work an editor left unsaved when it ended without closing (a crash, a power cut) is offered back; true when
// it was taken. Enter takes it: declining removes it for good.
bool Form1::offerLeftoverWork() {
    const std::vector<AutosaveLeftover> leftovers = findAutosaveLeftovers(autosaveFolder_.toStdString());
    if (leftovers.empty()) return false;
    const AutosaveLeftover& last = leftovers.front();
    const QString original = QString::fromStdString(last.originalPath);
    const QString when = QDateTime::fromSecsSinceEpoch(last.savedAt).toString(QStringLiteral("yyyy年M月d日 H時mm分"));
    const QString question =
        QStringLiteral(
            "前回、保存しないまま終わった地図があります（%1、%2 の自動保存）。\n続きを開きますか？\n"
            "「いいえ」を選ぶと、この自動保存は消えます。")
            .arg(original.isEmpty() ? QStringLiteral("無題") : original, when);
    if (!dialogs_.askYesNo(this, kTitle, question, EditorDialogs::Answer::Yes)) {
        removeLeftover(last);
        return false;
    }
    if (!readMap(QString::fromStdString(last.mapPath), ReadContext::StartUp)) return false;
    removeLeftover(last);
    adoptFile(original);
    modified_ = true;  // the work is still unsaved; this editor's own autosave keeps it from now on
    autosaveNow();
    updateCaption();
    return true;
}

void Form1::autosaveNow() {
    // A read-only map is never written, not even as work to recover (which could then be saved over the file).
    if (!modified_ || autosaveFolder_.isEmpty() || isReadOnly()) return;
    std::string error;
    // A failed autosave is not worth a message box every minute; the next minute tries again.
    writeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()), doc_, filePath_.toStdString(), error);
}

void Form1::selectLayer(int n) {
    // The selected layer's button shows its word with "*", pressed in and in bold, so it cannot be missed.
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        QPushButton* b = layerButtons_[static_cast<std::size_t>(layer)];
        b->setText(QString::fromUtf8(kLayerWords[layer]) + (layer == n ? QStringLiteral("*") : QString()));
        b->setCheckable(true);
        b->setChecked(layer == n);
        QFont f = b->font();
        f.setBold(layer == n);
        b->setFont(f);
    }
    layerNo_ = n;
    if (selection_ && !allLayers_) clearSelection();  // a selection belongs to the layer it was made on
    if (stamping()) endStamp();                       // its preview shows the layer it was started on
    fillPalette(n);
    paletteEdit_->setText(QString::fromUtf8(kBlankEntry));
    paletteTextEdited(paletteEdit_->text());
    表示更新();
}

// The palette's entries, each with the picture its letter shows in play (from the stage's sheets) and a tooltip
// saying what it does.
void Form1::fillPalette(int layer) {
    updatePictures();
    paletteList_->clear();
    const QSize icon = paletteList_->iconSize();
    for (const std::string& entry : gridpen::palette(layer)) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry));
        const char32_t letter = static_cast<unsigned char>(entry[0]);
        item->setToolTip(QString::fromStdString(entry + "\n" + letterMeaning(layer, letter)));
        const QImage picture = pictures_.letterPicture(layer, letter, icon);
        if (!picture.isNull()) {
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
        } else {
            QPixmap blank(icon);
            blank.fill(Qt::transparent);
            item->setIcon(QIcon(blank));
        }
        paletteList_->addItem(item);
    }
}

void Form1::表示更新() {
    updatePictures();
    const std::u32string_view header = doc_.trimmedLine(layerNo_, 1);
    text1_->setText(fromU32(header.substr(std::min<std::size_t>(3, header.size()))));
    const QColor face = palette().color(QPalette::Button);
    const int columns = grid_->columns();
    int marked = -1;
    for (int k = 0; k < grid_->cellCount(); ++k) {
        const CellPosition pos = cellPosition(k, viewX_, viewY_, columns);
        const CellTint tint = cellTint(doc_, layerNo_, pos.line, pos.column);
        QColor colour = face;
        if (tint != CellTint::ButtonFace) {
            const Rgb rgb = tintColour(tint);
            colour = QColor(rgb.red, rgb.green, rgb.blue);
        }
        grid_->setCell(k, fromU32(cellCaption(doc_, layerNo_, pos.line, pos.column)), colour);
        if (pos.line == markLine_ && pos.column == markColumn_) marked = k;
    }
    grid_->setMarkedCell(marked);
    // The map ends after the used width (the width the file is written with); play stops the hero 7 columns
    // before that.
    grid_->setMapEnd(UsedWidth(doc_) + 1 - viewX_, heroReach(doc_).lastCol + 3 - viewX_);
    updateOverview();
    updateSelectionShown();
    updateCaption();
}

void Form1::表示初期() {
    const ScrollRanges ranges = scrollRanges(doc_);
    vScroll_->setRange(1, std::max(1, ranges.lastLine));
    hScroll_->setRange(1, std::max(1, ranges.width));
}

// The ranges follow a document that grows (painting past the used width, an end mark moved down); they never
// shrink under the user's hands, so the view does not jump while editing.
void Form1::growScrollRanges() {
    const ScrollRanges ranges = scrollRanges(doc_);
    if (ranges.lastLine > vScroll_->maximum()) vScroll_->setMaximum(ranges.lastLine);
    if (ranges.width > hScroll_->maximum()) hScroll_->setMaximum(ranges.width);
}

void Form1::documentEdited() {
    // A mark from the check belongs to the document as it was checked.
    if (markLine_ != 0) {
        markLine_ = markColumn_ = 0;
        grid_->setMarkedCell(-1);
    }
    growScrollRanges();
    updateOverview();
    if (!modified_) {
        modified_ = true;
        updateCaption();
    }
}

void Form1::scrollBy(int columns, int lines) {
    if (columns != 0) hScroll_->setValue(hScroll_->value() + columns);
    if (lines != 0) vScroll_->setValue(vScroll_->value() + lines);
}

int Form1::zoom() const { return grid_->zoom(); }

void Form1::setZoom(int percent) {
    if (stroking_) return;
    grid_->setZoom(percent);
    updateCaption();
}

void Form1::setZoomAbout(int percent, QPoint at) {
    if (stroking_ || selecting_) return;
    const int before = grid_->cellAt(at);
    if (before < 0) {
        setZoom(percent);
        return;
    }
    const CellPosition held = cellPosition(before, viewX_, viewY_, grid_->columns());
    grid_->setZoom(percent);
    const int after = grid_->cellAt(at);
    if (after >= 0) {
        // The same document cell under the pointer: the view's origin moves by the cell's new grid place.
        const int x = std::max(1, held.column - after % grid_->columns());
        const int y = std::max(1, held.line - after / grid_->columns());
        if (x > hScroll_->maximum()) hScroll_->setMaximum(x);
        if (y > vScroll_->maximum()) vScroll_->setMaximum(y);
        hScroll_->setValue(x);
        vScroll_->setValue(y);
    }
    updateCaption();
}

void Form1::zoomIn() { setZoom(MapGrid::zoomStep(zoom(), 1)); }
void Form1::zoomOut() { setZoom(MapGrid::zoomStep(zoom(), -1)); }

// A large step of a scroll bar still moves by one grid page, however many cells the zoom shows.
void Form1::gridLayoutChanged() {
    hScroll_->setPageStep(grid_->columns());
    vScroll_->setPageStep(grid_->rows());
    pointerCell_ = -1;
    表示更新();
}

// The file's name, "*" while there are unsaved changes, the stage folder it lies in, the layer being edited,
// the zoom and the cell under the pointer (in the numbering of the check and of hop4 --start).
void Form1::updateCaption() {
    QString title = displayName() + (modified_ ? QStringLiteral("*") : QString());
    if (isReadOnly()) title += QStringLiteral(" [読み取り専用]");
    if (!filePath_.isEmpty()) title += QStringLiteral(" (%1)").arg(QFileInfo(filePath_).absoluteDir().dirName());
    title += QStringLiteral(" - ") + kTitle;
    title += QStringLiteral("  [%1]  %2 %").arg(QString::fromUtf8(kLayerWords[layerNo_])).arg(zoom());
    if (pointerCell_ >= 0 && pointerCell_ < grid_->cellCount()) {
        const CellPosition pos = cellPosition(pointerCell_, viewX_, viewY_, grid_->columns());
        title += QStringLiteral("  ") + QString::fromStdString(cellPlaceText(pos.line, pos.column));
    }
    setWindowTitle(title);
}

QString Form1::displayName() const {
    return filePath_.isEmpty() ? QStringLiteral("無題") : QFileInfo(filePath_).fileName();
}

void Form1::cellDraggedOver(int k) {
    const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
    if (!MapData::inDocument(pos.line, pos.column)) return;  // cells past the document stay empty
    const std::u32string text = paletteEdit_->text().toStdU32String();
    if (!text.empty()) doc_.put(layerNo_, pos.line, pos.column, text.front(), stroking_ ? &stroke_ : nullptr);
    grid_->setCaption(k, text.empty() ? QString() : fromU32(std::u32string_view(text).substr(0, 1)));
}

void Form1::headerEdited(const QString& text) {
    std::u32string header(doc_.line(layerNo_, 1).substr(0, 3));
    header += text.toStdU32String();
    const std::u32string before(doc_.line(layerNo_, 1));
    doc_.setLine(layerNo_, 1, header);
    // Filling the box from the document rewrites the same header: only a real change counts.
    if (doc_.line(layerNo_, 1) != before) documentEdited();
}

// Highlights the palette entry the edit field holds, if it holds one exactly.
void Form1::paletteTextEdited(const QString& text) {
    const QList<QListWidgetItem*> matches = paletteList_->findItems(text, Qt::MatchExactly);
    if (matches.isEmpty())
        paletteList_->setCurrentRow(-1);
    else
        paletteList_->setCurrentItem(matches.front());
}

// Asks before unsaved changes are dropped; true when there are none or the user lets them go.
bool Form1::mayDropChanges(const QString& question) {
    if (!modified_) return true;
    // "はい" drops the work here, so Enter answers "いいえ".
    return dialogs_.askYesNo(this, kTitle, QStringLiteral("保存していない変更があります。\n") + question,
                             EditorDialogs::Answer::No);
}

// The dialog shows the name chosen last; a cancel gives an empty name, never that one again.
QString Form1::showOpenDialog() {
    const QString chosen = dialogs_.chooseMapFile(this, dialogFolder_, lastChosenName_);
    if (!chosen.isEmpty()) {
        lastChosenName_ = chosen;
        dialogFolder_ = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

void Form1::newFile() {
    if (busy()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて新しい地図を始めますか？"))) return;
    startUntitled();
    clearSelection();
    表示初期();
    // A new map starts at its top left, whatever the view showed before.
    hScroll_->setValue(1);
    vScroll_->setValue(1);
    viewX_ = 1;
    viewY_ = 1;
    selectLayer(1);
}

void Form1::openFile() {
    if (busy()) return;
    const QString chosen = showOpenDialog();
    if (chosen.isEmpty()) return;  // cancelled: the document and the view stay as they were
    if (!mayDropChanges(QStringLiteral("変更を捨てて「%1」を開きますか？").arg(QFileInfo(chosen).fileName()))) return;
    if (readMap(chosen, ReadContext::Later)) adoptFile(chosen);
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void Form1::reloadFile() {
    if (busy()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて読み直しますか？"))) return;
    // An untitled document (or a named one not written yet) is read again from the blank map it started from.
    if (filePath_.isEmpty() || !QFileInfo::exists(filePath_))
        readMap(templatePath(), ReadContext::Later);
    else
        readMap(filePath_, ReadContext::Later);
    pictures_.load(mapFolder(), gameDataFolder_);  // the pictures may have changed too
    selectLayer(layerNo_);
}

bool Form1::overwriteFile() { return save(WriteContext::Button); }

bool Form1::save(WriteContext context) {
    if (filePath_.isEmpty()) return saveAs();  // an untitled document gets its name at its first save
    const bool firstWrite = !QFileInfo::exists(filePath_);
    if (!writeMap(filePath_, context)) return false;
    if (firstWrite && context == WriteContext::Button)
        offerStageFiles(mapFolder(), QStringLiteral("この地図のフォルダには、ゲームが使う次のファイルがありません。"));
    return true;
}

bool Form1::saveAs() {
    if (stroking_) return false;
    const QString chosen = dialogs_.chooseSaveFile(this, dialogFolder_, filePath_);
    if (chosen.isEmpty() || !writeMap(chosen, WriteContext::Button)) return false;
    dialogFolder_ = QFileInfo(chosen).absolutePath();
    filePath_ = chosen;
    updateCaption();
    offerStageFiles(mapFolder(), QStringLiteral("この地図のフォルダには、ゲームが使う次のファイルがありません。"));
    updatePictures();
    表示更新();
    return true;
}

// Offers to copy what the folder lacks (sheets, music) from a shipped stage the user picks by its look; true
// when the folder has all it needs afterwards. `declined` is set when the user chose not to copy (a failure
// has been told by then; a decline has not).
bool Form1::offerStageFiles(const QString& folder, const QString& why, bool* declined) {
    if (declined) *declined = false;
    const QStringList missing = missingStageFiles(folder);
    if (missing.isEmpty()) return true;
    const QString& data = gameDataFolder_;
    const QStringList stages = shippedStages(data);
    QString text = why + QStringLiteral("\n  ") + missing.join(QStringLiteral("\n  ")) +
                   QStringLiteral("\n（フォルダ: %1）").arg(folder);
    if (stages.isEmpty()) {
        tell(text + QStringLiteral("\n\n写せる見本のステージが見つかりません（%1）。").arg(data),
             EditorDialogs::Kind::Warning);
        return false;
    }
    QList<EditorDialogs::StageLook> looks;
    for (const QString& stage : stages)
        looks.push_back({stage, data + QLatin1Char('/') + stage + QStringLiteral("/map2.bmp")});
    text += QStringLiteral(
        "\n\n見本のステージから写しますか？ 絵の感じで選んでください（今あるファイルは上書きしません）。");
    const int chosen = dialogs_.chooseStageLook(this, text, looks);
    if (chosen < 0) {
        if (declined) *declined = true;
        return false;
    }
    QString error;
    if (!copyMissingStageFiles(data + QLatin1Char('/') + stages[chosen], folder, &error)) {
        tell(error, EditorDialogs::Kind::Warning);
        return false;
    }
    pictures_.load(folder, gameDataFolder_);
    fillPalette(layerNo_);
    表示更新();
    return missingStageFiles(folder).isEmpty();
}

// "on" blanks the background wherever the terrain is blank, which erases a background painted first: when it
// would erase anything it asks, and Enter keeps the background.
void Form1::copyTerrainWalls() {
    if (busy()) return;
    ChangeLog changes;
    CopyTerrainWalls(doc_, &changes);
    const auto erased =
        std::count_if(changes.begin(), changes.end(), [](const CellChange& c) { return c.after == U' '; });
    if (erased > 0 &&
        !dialogs_.askYesNo(this, kTitle,
                           QStringLiteral("「on」は地形の壁と空白を背景に写すので、地形が空白のところの背景 %1 "
                                          "マスが消えます。\n続けますか？（背景から地形をそろえるのは「オート」です）")
                               .arg(erased),
                           EditorDialogs::Answer::No)) {
        takeBack(doc_, changes);
        return;
    }
    finishEdit(std::move(changes));
    表示更新();
    dialogs_.tell(this, QStringLiteral("on"), QStringLiteral("ok"), EditorDialogs::Kind::Plain);
}

void Form1::autoFill() {
    ChangeLog changes;
    AutoFill(doc_, &changes);
    finishEdit(std::move(changes));
    dialogs_.tell(this, QStringLiteral("オート"), QStringLiteral("ok"), EditorDialogs::Kind::Plain);
    表示更新();
}

// Records an edit as one undoable step. Cells written below a layer's end line would never be saved: the end
// mark moves down with them, in the same step, or the edit is taken back and the user told why.
bool Form1::finishEdit(ChangeLog changes) {
    const std::size_t edited = changes.size();
    if (const Outcome moved = moveEndMarksBelowEdits(doc_, changes); !moved) {
        takeBack(doc_, changes);
        表示更新();
        tell(QString::fromStdString(moved.reason()), EditorDialogs::Kind::Warning);
        return false;
    }
    const bool marksMoved = changes.size() > edited;
    const bool changed = !changes.empty();
    history_.record(std::move(changes));
    if (changed) documentEdited();
    if (marksMoved) 表示更新();  // the end mark shows where it went at once
    return true;
}

bool Form1::undo() {
    if (stroking_ || selecting_ || !history_.undo(doc_)) return false;
    documentEdited();
    表示更新();
    return true;
}

bool Form1::redo() {
    if (stroking_ || selecting_ || !history_.redo(doc_)) return false;
    documentEdited();
    表示更新();
    return true;
}

// Replaces the document by the file; false (and the document as it was) when it cannot be read.
bool Form1::readMap(const QString& path, ReadContext context) {
    const ReadReport report = MapRead(doc_, path.toStdString());
    if (!report.ok) {
        QString text =
            QStringLiteral("「%1」を読めませんでした（%2）。\n").arg(path, QString::fromStdString(report.error));
        text += context == ReadContext::Later ? QStringLiteral("編集中の内容はそのままです。")
                                              : QStringLiteral("空の地図で始めます。");
        if (context == ReadContext::StartUp)
            text += QStringLiteral("\n「上書」を押すと、この名前のファイルに保存します。");
        tell(text, EditorDialogs::Kind::Warning);
        return false;
    }
    history_.clear();
    modified_ = false;
    markLine_ = markColumn_ = 0;
    clearSelection();
    removeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()));
    readOnlyNotice_ = QString::fromStdString(lostContentNotice(path.toStdString(), report));
    updateCaption();
    if (isReadOnly()) tell(readOnlyNotice_, EditorDialogs::Kind::Warning);
    if (report.unreadable > 0)
        tell(QString::fromStdString(unreadableNotice(path.toStdString(), report)), EditorDialogs::Kind::Information);
    return true;
}

bool Form1::writeMap(const QString& path, WriteContext context) {
    if (isTemplate(path)) {
        tell(QStringLiteral("「%1」は新しい地図のひな形なので、上書きしません。別の名前で保存してください。")
                 .arg(QFileInfo(path).fileName()),
             EditorDialogs::Kind::Warning);
        return false;
    }
    if (isReadOnly()) {
        // A document that lost content on reading is never written: closing goes on without writing.
        tell(readOnlyNotice_ + QStringLiteral("\n保存しません。"), EditorDialogs::Kind::Warning);
        return context == WriteContext::Closing;
    }
    const WriteReport report = MapWrite(doc_, path.toStdString());
    if (!report.ok) {
        QString text = QStringLiteral(
                           "「%1」に保存できませんでした。\n理由: "
                           "%2\n元のファイルはそのままです。")
                           .arg(path, QString::fromStdString(report.error));
        if (context == WriteContext::Closing)
            text += QStringLiteral(
                "\n編集内容を失わないよう、ウィンドウは閉じずに残します。"
                "保存できるようにしてから、もう一度閉じてください。");
        tell(text, EditorDialogs::Kind::Warning);
        return false;
    }
    modified_ = false;
    removeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()));
    updateCaption();
    if (report.replacedCharacters > 0)
        tell(QStringLiteral("Shift-JIS で表せない文字 %1 個を「?」として保存しました。").arg(report.replacedCharacters),
             EditorDialogs::Kind::Information);
    return true;
}

void Form1::checkStage() {
    if (stroking_ || checkRunning()) return;
    if (!QFileInfo(solverProgram_).isExecutable()) {
        tell(QStringLiteral("完走チェックに使う hop4-solve が見つかりません（%1）。").arg(solverProgram_),
             EditorDialogs::Kind::Warning);
        return;
    }
    QString error;
    if (!check_.start(doc_, solverProgram_, &error)) {
        tell(QStringLiteral("完走チェックを始められませんでした。\n理由: %1").arg(error), EditorDialogs::Kind::Warning);
        return;
    }
    markLine_ = markColumn_ = 0;
    表示更新();
    // The check works on the document as it was when it started: the window waits for it.
    checkProgress_ =
        new QProgressDialog(QStringLiteral("完走できるか調べています…"), QStringLiteral("中止"), 0, 0, this);
    checkProgress_->setWindowTitle(QStringLiteral("完走チェック"));
    checkProgress_->setWindowModality(Qt::WindowModal);
    checkProgress_->setMinimumDuration(0);
    checkProgress_->setAutoClose(false);
    checkProgress_->setAutoReset(false);
    connect(checkProgress_, &QProgressDialog::canceled, this, [this] { cancelCheck(); });
    checkProgress_->show();
}

void Form1::cancelCheck() {
    check_.cancel();
    if (checkProgress_) {
        checkProgress_->disconnect(this);
        checkProgress_->deleteLater();
        checkProgress_ = nullptr;
    }
}

void Form1::checkFinished(const CheckOutcome& outcome) {
    if (checkProgress_) {
        checkProgress_->disconnect(this);
        checkProgress_->deleteLater();
        checkProgress_ = nullptr;
    }
    const std::optional<StuckPlace> stuck =
        outcome.kind == CheckOutcome::Kind::Trap ? stuckPlaceOf(outcome) : std::nullopt;
    // The check worked on the document as it is now: the window waited for it.
    const CheckAnswer answer = answerCheck(outcome, doc_, stuck);
    if (answer.hasCell) showCell(answer.line, answer.column);
    if (answer.route) {
        const bool watch = dialogs_.tellWithAction(this, kTitle, answer.text, answer.kind, QStringLiteral("見る"));
        emit checkEnded();
        if (watch) playRoute(*answer.route);
        return;
    }
    tell(answer.text, answer.kind);
    emit checkEnded();
}

// Where the hero caught in a trap ends up and what holds it there: the route into the trap played on, without
// presses, by hop4-trace on the document as checked. Empty when that cannot be found out.
std::optional<StuckPlace> Form1::stuckPlaceOf(const CheckOutcome& trap) {
    if (trap.trapFrame <= 0 || !QFileInfo(traceProgram_).isExecutable()) return {};
    TemporaryStage stage;
    if (const Outcome made = stage.make(doc_, QStringLiteral("trap"), QString(), {}); !made) {
        // Only the explanation of the trap is lost; the check's answer stands without it.
        std::cerr << "gridpen: " << made.reason() << "\n";
        return {};
    }
    QStringList arguments{stage.stage(), QStringLiteral("--frames"), QString::number(trap.trapFrame + 400)};
    if (!trap.trapPresses.isEmpty()) {
        QStringList frames;
        for (int frame : trap.trapPresses) frames << QString::number(frame);
        arguments << QStringLiteral("--replay") << frames.join(QLatin1Char(','));
    }
    QProcess trace;
    trace.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    trace.start(traceProgram_, arguments);
    if (!trace.waitForFinished(20000)) {
        trace.kill();
        trace.waitForFinished();
        return {};
    }
    std::vector<TraceFrame> frames;
    for (const QByteArray& line : trace.readAllStandardOutput().split('\n'))
        if (const std::optional<TraceFrame> f = parseTraceLine(line.toStdString())) frames.push_back(*f);
    // The frames well after the trap is entered show where the hero stays.
    return findStuckPlace(frames, trap.trapFrame + 100);
}

// Scrolls so the terrain cell (line, column) sits near the middle of the grid, and marks it.
void Form1::showCell(int line, int column) {
    line = std::clamp(line, 1, kLineCount);
    column = std::clamp(column, 1, kColumnCount);
    markLine_ = line;
    markColumn_ = column;
    if (layerNo_ != kTerrain) selectLayer(kTerrain);
    scrollToCentre(line, column);
}

// Scrolls so the document cell (line, column) sits near the middle of the grid.
void Form1::scrollToCentre(int line, int column) {
    const int x = std::max(1, column - grid_->columns() / 2);
    const int y = std::max(1, line - grid_->rows() / 2);
    if (x > hScroll_->maximum()) hScroll_->setMaximum(x);
    if (y > vScroll_->maximum()) vScroll_->setMaximum(y);
    hScroll_->setValue(x);
    vScroll_->setValue(y);
    表示更新();
}

bool Form1::busy() const { return stroking_ || selecting_ || checkRunning(); }

void Form1::tell(const QString& text, EditorDialogs::Kind kind) { dialogs_.tell(this, kTitle, text, kind); }

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) applyResizeRule();
    return QWidget::eventFilter(watched, event);
}

// The frame fills the inner area right of the palette and below the buttons, less the scroll bars; a step whose
// size would be negative (a very small window) is skipped.
void Form1::applyResizeRule() {
    if (isMinimized()) return;
    const int innerWidth = client_->width();
    const int innerHeight = client_->height();
    const int top = twips_.px(500);
    const int left = twips_.px(kFrameLeft);
    const int frameHeight = innerHeight - top - hScroll_->height();
    const int frameWidth = innerWidth - left - vScroll_->width();
    if (frameHeight >= 0 && frameWidth >= 0) frame1_->setGeometry(left, top, frameWidth, frameHeight);
    // The palette's list reaches down to the window's bottom edge, so every entry of a layer (the goal and the
    // items are last) is in reach without scrolling; never shorter than its first size.
    const QRect list = paletteList_->geometry();
    paletteList_->resize(list.width(), std::max(twips_.px(3240 - 330), innerHeight - list.y()));
    const QRect f = frame1_->geometry();
    vScroll_->setGeometry(f.x() + f.width(), f.y(), vScroll_->width(), f.height());
    hScroll_->setGeometry(f.x(), f.y() + f.height(), f.width(), hScroll_->height());
    grid_->setGeometry(0, 0, f.width(), f.height());
}

// Nothing is asked when nothing changed; with changes, the save question. A failed save (or a first save whose
// name was not given) keeps the window open with the edits.
void Form1::closeEvent(QCloseEvent* event) {
    if (modified_) {
        // はい saves (Enter), いいえ drops the changes, キャンセル (Esc) keeps the window open.
        const EditorDialogs::Answer answer =
            dialogs_.ask(this, kTitle, QStringLiteral("保存する？"), true, EditorDialogs::Answer::Yes);
        if (answer == EditorDialogs::Answer::Cancel ||
            (answer == EditorDialogs::Answer::Yes && !save(WriteContext::Closing))) {
            event->ignore();
            return;
        }
    }
    cancelCheck();
    testPlay_.stop();
    removeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()));
    event->accept();
}

// The map's folder holds the stage's pictures; an untitled document has none of its own.
QString Form1::mapFolder() const { return filePath_.isEmpty() ? programFolder_ : QFileInfo(filePath_).absolutePath(); }

bool Form1::picturesShown() const { return picturesWanted_ && pictures_.hasPictures(); }

// Loads the pictures of the map's folder when it changed (open, new, save as) and hands the grid what it shows.
void Form1::updatePictures() {
    const QString folder = mapFolder();
    if (folder != pictures_.folder()) pictures_.load(folder, gameDataFolder_);
    pictures_.setView(&doc_, layerNo_, viewX_, viewY_, grid_->columns());
    grid_->setCellPainter(picturesShown() ? &pictures_ : nullptr);
}

void Form1::setPicturesShown(bool on) {
    picturesWanted_ = on;
    updatePictures();
}

void Form1::setLettersShown(bool on) { grid_->setCaptionsShown(on); }

void Form1::setOverviewShown(bool on) {
    if (!overview_) {
        overview_ = new StageOverviewWindow(this);
        connect(overview_, &StageOverviewWindow::cellChosen, this,
                [this](int line, int column) { scrollToCentre(line, column); });
        // Closed by its own button: the menu's tick goes with it.
        connect(overview_, &StageOverviewWindow::closed, this, [this] { overviewAction_->setChecked(false); });
    }
    overview_->setVisible(on);
    updateOverview();
}

// The overview follows the document and the view while it is shown.
void Form1::updateOverview() {
    if (!overview_ || !overview_->isVisible()) return;
    overview_->showDocument(doc_);
    overview_->setView(QRect(viewX_, viewY_, grid_->columns(), grid_->rows()));
}

void Form1::setOtherLayersShown(bool on) {
    pictures_.setShowOtherLayers(on);
    grid_->update();
}

void Form1::playStage() { startPlay(std::nullopt); }

void Form1::playRoute(const QVector<int>& presses) {
    // An empty route has no press at all: a frame number past any play stands in for "none".
    startPlay(std::nullopt, presses.isEmpty() ? QVector<int>{99999999} : presses);
}

void Form1::playStageFrom(int line, int column) {
    const std::optional<GameCell> cell = gameCellOfDocumentCell(line, column);
    if (!cell) {
        tell(QStringLiteral("ここから試すには、地図のマス（2行目から、4列目から）を指してください。"),
             EditorDialogs::Kind::Information);
        return;
    }
    startPlay(cell);
}

void Form1::playStageHere() { playStageFrom(lastPointerLine_, lastPointerColumn_); }

// The game needs the stage's two sheets; missing music only leaves it silent. Either is said in plain words,
// with the user's folder, and what is missing can be copied from a shipped stage.
bool Form1::mayPlay() {
    const QString folder = mapFolder();
    const QStringList missing = missingStageFiles(folder);
    if (missing.isEmpty()) return true;
    const bool sheetsMissing =
        missing.contains(QStringLiteral("map2.bmp")) || missing.contains(QStringLiteral("map3.bmp"));
    const QString why = filePath_.isEmpty() ? QStringLiteral(
                                                  "この地図はまだ保存されていないので、ステージの絵や曲がありません。"
                                                  "保存するフォルダに次のファイルが要ります。")
                        : sheetsMissing
                            ? QStringLiteral("このステージのフォルダには、ゲームに要る次のファイルがありません。")
                            : QStringLiteral("このステージのフォルダには曲がないので、音楽なしで遊びます。");
    if (filePath_.isEmpty()) {
        tell(why + QStringLiteral("\n  ") + missing.join(QStringLiteral("\n  ")) +
                 QStringLiteral("\n先に「名前を付けて保存」でステージのフォルダに保存してください。"),
             EditorDialogs::Kind::Warning);
        return false;
    }
    bool declined = false;
    if (offerStageFiles(folder, why, &declined)) return true;
    if (!sheetsMissing) return true;  // without music the stage still plays
    if (declined)
        tell(QStringLiteral("ステージの絵（map2.bmp と map3.bmp）がないので、試すことはできません。\n"
                            "試すには、見本のステージから写すか、絵をこのフォルダに置いてください（%1）。")
                 .arg(folder),
             EditorDialogs::Kind::Information);
    return false;
}

void Form1::startPlay(std::optional<GameCell> from, const QVector<int>& replay) {
    if (stroking_ || selecting_) return;
    if (!mayPlay()) return;
    QString error;
    if (!testPlay_.start(doc_, mapFolder(), gameProgram_, from, replay, &error))
        tell(QStringLiteral("ゲームを始められませんでした。\n理由: %1").arg(error), EditorDialogs::Kind::Warning);
}

}  // namespace gridpen
