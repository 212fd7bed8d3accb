// The editing window's controls and menus, and the edits made with them: painting, the header text, "on",
// "オート", undo and redo. Its files, its view and its runs of the stage have files of their own
// (map_editor_files.cpp, map_editor_view.cpp, map_editor_stage_runs.cpp), the region tools too
// (map_editor_regions.cpp).
#include "map_editor_window.h"

#include <unistd.h>

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "autosave_files.h"
#include "check_explanation.h"
#include "grid_view.h"
#include "layer_commands.h"
#include "layer_end.h"
#include "map_editor_words.h"
#include "map_grid.h"
#include "user_folders.h"

namespace gridpen {
namespace {

constexpr int kAutosaveMs = 60'000;  // unsaved work is written aside once a minute
// The palette shows each letter's picture before its label, so it is wider than the letters alone needed, and
// the frame starts right of it.
constexpr int kPaletteWidth = 2115;  // twips
constexpr int kFrameLeft = 2200;

}  // namespace

MapEditorWindow::MapEditorWindow(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent)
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
    connect(&check_, &StageCheck::tracing, this, [this] {
        if (checkProgress_) checkProgress_->setLabelText(QStringLiteral("抜け出せない場所の様子を調べています…"));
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

MapEditorWindow::~MapEditorWindow() { check_.cancel(); }

void MapEditorWindow::buildControls() {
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

void MapEditorWindow::buildMenus() {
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
    auto toggle = [&](const QString& text, QKeySequence key, void (MapEditorWindow::*set)(bool)) {
        QAction* a = action(view, text, {key}, [] {});
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::toggled, this, [this, set](bool on) { (this->*set)(on); });
    };
    toggle(QStringLiteral("ステージの絵(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), &MapEditorWindow::setPicturesShown);
    toggle(QStringLiteral("絵の上に文字(&L)"), QKeySequence(Qt::CTRL | Qt::Key_L), &MapEditorWindow::setLettersShown);
    toggle(QStringLiteral("ほかのレイヤーを薄く(&T)"), QKeySequence(Qt::CTRL | Qt::Key_T),
           &MapEditorWindow::setOtherLayersShown);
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

void MapEditorWindow::selectLayer(int n) {
    // The selected layer's button shows its word with "*", pressed in and in bold, so it cannot be missed.
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        QPushButton* b = layerButtons_[static_cast<std::size_t>(layer)];
        b->setText(layerWord(layer) + (layer == n ? QStringLiteral("*") : QString()));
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
void MapEditorWindow::fillPalette(int layer) {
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

void MapEditorWindow::documentEdited() {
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

void MapEditorWindow::cellDraggedOver(int k) {
    const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
    if (!MapData::inDocument(pos.line, pos.column)) return;  // cells past the document stay empty
    const std::u32string text = paletteEdit_->text().toStdU32String();
    if (text.empty()) return;  // nothing is painted, and the grid goes on showing the document
    doc_.put(layerNo_, pos.line, pos.column, text.front(), stroking_ ? &stroke_ : nullptr);
    grid_->setCaption(k, fromU32(std::u32string_view(text).substr(0, 1)));
    // Only the terrain decides the tints.
    if (layerNo_ == kTerrain) updateRowTints(k / grid_->columns());
}

// A header edit is one undo step like any other edit. Filling the box from the document (a redraw, an undo)
// rewrites the same header: only a real change counts.
void MapEditorWindow::headerEdited(const QString& text) {
    std::u32string header(doc_.line(layerNo_, 1).substr(0, 3));
    header += text.toStdU32String();
    header.resize(kColumnCount, U' ');
    ChangeLog changes;
    for (int column = 1; column <= kColumnCount; ++column)
        doc_.put(layerNo_, 1, column, header[static_cast<std::size_t>(column - 1)], &changes);
    if (!changes.empty()) finishEdit(std::move(changes));
}

// Highlights the palette entry the edit field holds, if it holds one exactly.
void MapEditorWindow::paletteTextEdited(const QString& text) {
    const QList<QListWidgetItem*> matches = paletteList_->findItems(text, Qt::MatchExactly);
    if (matches.isEmpty())
        paletteList_->setCurrentRow(-1);
    else
        paletteList_->setCurrentItem(matches.front());
}

// "on" blanks the background wherever the terrain is blank, which erases a background painted first: when it
// would erase anything it asks, and Enter keeps the background.
void MapEditorWindow::copyTerrainWalls() {
    if (busy()) return;
    ChangeLog changes;
    CopyTerrainWalls(doc_, &changes);
    const auto erased =
        std::count_if(changes.begin(), changes.end(), [](const CellChange& c) { return c.after == U' '; });
    if (erased > 0 &&
        !dialogs_.askYesNo(this, editorTitle(),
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

void MapEditorWindow::autoFill() {
    ChangeLog changes;
    AutoFill(doc_, &changes);
    finishEdit(std::move(changes));
    dialogs_.tell(this, QStringLiteral("オート"), QStringLiteral("ok"), EditorDialogs::Kind::Plain);
    表示更新();
}

// Records an edit as one undoable step. Cells written below a layer's end line would never be saved: the end
// mark moves down with them, in the same step, or the edit is taken back and the user told why.
bool MapEditorWindow::finishEdit(ChangeLog changes) {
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

bool MapEditorWindow::undo() {
    if (stroking_ || selecting_ || !history_.undo(doc_)) return false;
    documentEdited();
    表示更新();
    return true;
}

bool MapEditorWindow::redo() {
    if (stroking_ || selecting_ || !history_.redo(doc_)) return false;
    documentEdited();
    表示更新();
    return true;
}

bool MapEditorWindow::busy() const { return stroking_ || selecting_ || checkRunning(); }

void MapEditorWindow::tell(const QString& text, EditorDialogs::Kind kind) {
    dialogs_.tell(this, editorTitle(), text, kind);
}

bool MapEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) applyResizeRule();
    return QWidget::eventFilter(watched, event);
}

// The frame fills the inner area right of the palette and below the buttons, less the scroll bars; a step whose
// size would be negative (a very small window) is skipped.
void MapEditorWindow::applyResizeRule() {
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
void MapEditorWindow::closeEvent(QCloseEvent* event) {
    if (modified_) {
        // はい saves (Enter), いいえ drops the changes, キャンセル (Esc) keeps the window open.
        const EditorDialogs::Answer answer =
            dialogs_.ask(this, editorTitle(), QStringLiteral("保存する？"), true, EditorDialogs::Answer::Yes);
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

}  // namespace gridpen
