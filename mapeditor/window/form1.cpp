#include "form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

#include "grid_view.h"
#include "layer_commands.h"
#include "map_file.h"
#include "map_grid.h"

namespace gridpen {
namespace {

const QString kTitle = QStringLiteral("gridpen");
const char* const kLayerWords[] = {"", "地形", "背景", "前景"};

QString fromU32(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Form1::Form1(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      programFolder_(programFolder),
      solverProgram_(programFolder + QStringLiteral("/hop4-solve")),
      twips_(logicalDpiY()),
      gameProgram_(programFolder + QStringLiteral("/hop4")) {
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
    updateCaption();
    resize(twips_.px(16800), twips_.px(10800) + menuBar_->sizeHint().height());
}

Form1::~Form1() { check_.cancel(); }

void Form1::buildControls() {
    // The menu bar above, the inner area (the stated controls at their places) below it.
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

    text1_ = new QLineEdit(client_);
    text1_->setMaxLength(kColumnCount - 3);  // the header runs from column 4 to column 1000
    place(text1_, 4800, 0, 3735, 375);
    text1_->setToolTip(QStringLiteral("このレイヤーの見出し (1行目の4桁目から)"));
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { headerEdited(text); });

    onButton_ = button("on", 840, 480, 375, 255);
    onButton_->setToolTip(QStringLiteral("地形の壁と空白を背景へ写す"));
    connect(onButton_, &QPushButton::clicked, this, [this] { copyTerrainWalls(); });

    // The palette: an edit field with its list always open below it.
    const int editHeight = 330;
    paletteEdit_ = new QLineEdit(client_);
    place(paletteEdit_, 0, 840, 1215, editHeight);
    paletteEdit_->setToolTip(QStringLiteral("塗る文字 (先頭の1文字)。数字や印は直接入力できます"));
    paletteList_ = new QListWidget(client_);
    place(paletteList_, 0, 840 + editHeight, 1215, 3240 - editHeight);
    paletteList_->setFocusPolicy(Qt::NoFocus);
    paletteList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(paletteList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { paletteEdit_->setText(item->text()); });
    connect(paletteEdit_, &QLineEdit::textChanged, this, [this](const QString& text) { paletteTextEdited(text); });

    frame1_ = new QGroupBox(QStringLiteral("MAP"), client_);
    frame1_->setAutoFillBackground(true);
    QPalette grey = frame1_->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frame1_->setPalette(grey);
    grid_ = new MapGrid(twips_, frame1_);
    grid_->setToolTip(
        QStringLiteral("ドラッグで塗る  ホイール: 上下  Shift+ホイール: 左右  "
                       "Ctrl+ホイール: 拡大・縮小"));
    connect(grid_, &MapGrid::strokeStarted, this, [this] {
        stroke_.clear();
        stroking_ = true;
    });
    connect(grid_, &MapGrid::cellDraggedOver, this, [this](int k) { cellDraggedOver(k); });
    connect(grid_, &MapGrid::strokeFinished, this, [this] {
        stroking_ = false;
        const bool changed = !stroke_.empty();
        history_.record(std::move(stroke_));
        stroke_.clear();
        if (changed) documentEdited();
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
        if (k < 0 || stroking_) return;
        const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
        QMenu menu(this);
        QAction* here = menu.addAction(QStringLiteral("ここから試す"));
        if (menu.exec(grid_->mapToGlobal(at)) == here) playStageFrom(pos.line, pos.column);
    });
    connect(grid_, &MapGrid::wheelScrolled, this, [this](int columns, int lines) { scrollBy(columns, lines); });
    connect(grid_, &MapGrid::zoomStepped, this, [this](int steps) { setZoom(MapGrid::zoomStep(zoom(), steps)); });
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

    QMenu* view = menuBar_->addMenu(QStringLiteral("表示(&V)"));
    // Ctrl++ is Ctrl+Shift+= on most keyboards, and Ctrl+= is accepted for it too.
    action(view, QStringLiteral("拡大(&I)"),
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)},
           [this] { zoomIn(); });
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

    stageMenu_ = menuBar_->addMenu(QStringLiteral("ステージ(&S)"));
    checkAction_ =
        action(stageMenu_, QStringLiteral("完走チェック(&C)"), {QKeySequence(Qt::Key_F8)}, [this] { checkStage(); });
    action(stageMenu_, QStringLiteral("試す(&P)"), {QKeySequence(Qt::Key_F9)}, [this] { playStage(); });
    action(stageMenu_, QStringLiteral("ここから試す(&H)"), {QKeySequence(Qt::SHIFT | Qt::Key_F9)},
           [this] { playStageHere(); });
}

void Form1::start() {
    filePath_ = programFolder_ + QStringLiteral("/NewFile.TXT");
    const QString chosen = showOpenDialog();
    if (!chosen.isEmpty()) filePath_ = chosen;
    readMap(filePath_, ReadContext::StartUp);
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void Form1::selectLayer(int n) {
    for (int layer = 1; layer <= kLayerCount; ++layer)
        layerButtons_[static_cast<std::size_t>(layer)]->setText(QString::fromUtf8(kLayerWords[layer]));
    layerButtons_[static_cast<std::size_t>(n)]->setText(QString::fromUtf8(kLayerWords[n]) + QStringLiteral("*"));
    layerNo_ = n;
    paletteList_->clear();
    paletteEdit_->setText(QString::fromUtf8(kBlankEntry));
    for (const std::string& entry : gridpen::palette(n)) paletteList_->addItem(QString::fromStdString(entry));
    paletteTextEdited(paletteEdit_->text());
    表示更新();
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
    growScrollRanges();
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

// The file's name, "*" while there are unsaved changes, the document cell under the pointer and, after
// painting, the report of the last painted cell (its grid position and the time).
void Form1::updateCaption() {
    QString title = displayName() + (modified_ ? QStringLiteral("*") : QString()) +
                    (isReadOnly() ? QStringLiteral(" [読み取り専用]") : QString()) + QStringLiteral(" - ") + kTitle;
    if (pointerCell_ >= 0 && pointerCell_ < grid_->cellCount()) {
        const CellPosition pos = cellPosition(pointerCell_, viewX_, viewY_, grid_->columns());
        if (MapData::inDocument(pos.line, pos.column))
            title += QStringLiteral("  列 %1 行 %2").arg(pos.column).arg(pos.line);
    }
    if (!paintText_.isEmpty()) title += QStringLiteral("  ") + paintText_;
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
    const QTime now = QTime::currentTime();
    paintText_ = QString::fromStdString(paintCaption(k, now.hour(), now.minute(), now.second(), grid_->columns()));
    updateCaption();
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
    return dialogs_.askYesNo(this, kTitle, QStringLiteral("保存していない変更があります。\n") + question);
}

QString Form1::showOpenDialog() {
    const QString chosen = dialogs_.chooseMapFile(this, programFolder_, lastChosenName_);
    if (!chosen.isEmpty()) lastChosenName_ = chosen;
    return lastChosenName_;
}

void Form1::newFile() {
    if (stroking_ || checkRunning()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて新しい地図を始めますか？"))) return;
    if (!readMap(programFolder_ + QStringLiteral("/NewFile.TXT"), ReadContext::NewDocument)) {
        doc_.clear();
        history_.clear();
        modified_ = false;
        readOnlyNotice_.clear();
    }
    filePath_.clear();
    paintText_.clear();
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void Form1::openFile() {
    if (stroking_ || checkRunning()) return;
    const QString chosen = showOpenDialog();
    if (!chosen.isEmpty()) {
        // Cancelled with a name chosen before, the dialog gives that name again and it is read again.
        if (!mayDropChanges(QStringLiteral("変更を捨てて「%1」を開きますか？").arg(QFileInfo(chosen).fileName())))
            return;
        if (readMap(chosen, ReadContext::Later)) filePath_ = chosen;
    }
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void Form1::reloadFile() {
    if (stroking_ || checkRunning()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて読み直しますか？"))) return;
    // An untitled document is read again from the blank map it started from.
    readMap(filePath_.isEmpty() ? programFolder_ + QStringLiteral("/NewFile.TXT") : filePath_, ReadContext::Later);
    pictures_.load(mapFolder(), programFolder_ + QStringLiteral("/data"));  // the pictures may have changed too
    selectLayer(layerNo_);
}

bool Form1::overwriteFile() { return save(WriteContext::Button); }

bool Form1::save(WriteContext context) {
    if (filePath_.isEmpty()) {  // an untitled document gets its name at its first save
        const QString chosen = dialogs_.chooseSaveFile(this, programFolder_, QString());
        if (chosen.isEmpty()) return false;
        if (!writeMap(chosen, context)) return false;
        filePath_ = chosen;
        updateCaption();
        return true;
    }
    return writeMap(filePath_, context);
}

bool Form1::saveAs() {
    if (stroking_) return false;
    const QString chosen = dialogs_.chooseSaveFile(this, programFolder_, filePath_);
    if (chosen.isEmpty() || !writeMap(chosen, WriteContext::Button)) return false;
    filePath_ = chosen;
    updateCaption();
    return true;
}

void Form1::copyTerrainWalls() {
    ChangeLog changes;
    CopyTerrainWalls(doc_, &changes);
    const bool changed = !changes.empty();
    history_.record(std::move(changes));
    if (changed) documentEdited();
    tell(QStringLiteral("ok"), EditorDialogs::Kind::Plain);
}

void Form1::autoFill() {
    ChangeLog changes;
    AutoFill(doc_, &changes);
    const bool changed = !changes.empty();
    history_.record(std::move(changes));
    if (changed) documentEdited();
    tell(QStringLiteral("ok"), EditorDialogs::Kind::Plain);
    表示更新();
}

bool Form1::undo() {
    if (stroking_ || !history_.undo(doc_)) return false;
    documentEdited();
    表示更新();
    return true;
}

bool Form1::redo() {
    if (stroking_ || !history_.redo(doc_)) return false;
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
    paintText_.clear();
    readOnlyNotice_ = QString::fromStdString(lostContentNotice(path.toStdString(), report));
    updateCaption();
    if (isReadOnly()) tell(readOnlyNotice_, EditorDialogs::Kind::Warning);
    if (report.unreadable > 0)
        tell(QString::fromStdString(unreadableNotice(path.toStdString(), report)), EditorDialogs::Kind::Information);
    return true;
}

bool Form1::writeMap(const QString& path, WriteContext context) {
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
    const CellPosition cell = documentCellOfGameCell(outcome.col, outcome.row);
    const QString where = QStringLiteral("列 %1 行 %2").arg(cell.column).arg(cell.line);
    const QString route = QStringLiteral("最短 %1 フレーム（%2 秒）、そのルートで取るコイン %3 枚（全 %4 枚）")
                              .arg(outcome.frames)
                              .arg(outcome.seconds, 0, 'f', 2)
                              .arg(outcome.coins)
                              .arg(outcome.coinsInStage);
    QString text;
    EditorDialogs::Kind kind = EditorDialogs::Kind::Information;
    switch (outcome.kind) {
    case CheckOutcome::Kind::Finishable:
        text = QStringLiteral("完走できます。\n") + route + QStringLiteral("。");
        break;
    case CheckOutcome::Kind::Trap:
        text = QStringLiteral(
                   "抜け出せない場所があります: "
                   "%1。\nここに入るとゴールに着けません。")
                   .arg(where);
        if (outcome.finishable)
            text += QStringLiteral("\n（ゴールまでのルートはあります: ") + route + QStringLiteral("）");
        kind = EditorDialogs::Kind::Warning;
        break;
    case CheckOutcome::Kind::Unfinishable:
        text = QStringLiteral("完走できません。\nいちばん先まで進めたのは %1 です。").arg(where);
        kind = EditorDialogs::Kind::Warning;
        break;
    case CheckOutcome::Kind::Undecided:
        text = QStringLiteral(
                   "調べる状態が多すぎて、完走できるか決められませんでし"
                   "た。\nいちばん先まで進めたのは %1 です。")
                   .arg(where);
        kind = EditorDialogs::Kind::Warning;
        break;
    case CheckOutcome::Kind::Failed:
        text = QStringLiteral("完走チェックができませんでした。\n理由: %1").arg(outcome.message);
        kind = EditorDialogs::Kind::Warning;
        break;
    }
    if (outcome.hasCell) showCell(cell.line, cell.column);
    tell(text, kind);
    emit checkEnded();
}

// Scrolls so the terrain cell (line, column) sits near the middle of the grid, and marks it.
void Form1::showCell(int line, int column) {
    line = std::clamp(line, 1, kLineCount);
    column = std::clamp(column, 1, kColumnCount);
    markLine_ = line;
    markColumn_ = column;
    if (layerNo_ != kTerrain) selectLayer(kTerrain);
    const int x = std::max(1, column - grid_->columns() / 2);
    const int y = std::max(1, line - grid_->rows() / 2);
    if (x > hScroll_->maximum()) hScroll_->setMaximum(x);
    if (y > vScroll_->maximum()) vScroll_->setMaximum(y);
    hScroll_->setValue(x);
    vScroll_->setValue(y);
    表示更新();
}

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
    const int left = twips_.px(1300);
    const int frameHeight = innerHeight - top - hScroll_->height();
    const int frameWidth = innerWidth - left - vScroll_->width();
    if (frameHeight >= 0 && frameWidth >= 0) frame1_->setGeometry(left, top, frameWidth, frameHeight);
    const QRect f = frame1_->geometry();
    vScroll_->setGeometry(f.x() + f.width(), f.y(), vScroll_->width(), f.height());
    hScroll_->setGeometry(f.x(), f.y() + f.height(), f.width(), hScroll_->height());
    grid_->setGeometry(0, 0, f.width(), f.height());
}

// Nothing is asked when nothing changed; with changes, the save question. A failed save (or a first save whose
// name was not given) keeps the window open with the edits.
void Form1::closeEvent(QCloseEvent* event) {
    if (modified_ && dialogs_.askYesNo(this, kTitle, QStringLiteral("保存する？")) && !save(WriteContext::Closing)) {
        event->ignore();
        return;
    }
    cancelCheck();
    testPlay_.stop();
    event->accept();
}

// The map's folder holds the stage's pictures; an untitled document has none of its own.
QString Form1::mapFolder() const {
    return filePath_.isEmpty() ? programFolder_ : QFileInfo(filePath_).absolutePath();
}

bool Form1::picturesShown() const { return picturesWanted_ && pictures_.hasPictures(); }

// Loads the pictures of the map's folder when it changed (open, new, save as) and hands the grid what it shows.
void Form1::updatePictures() {
    const QString folder = mapFolder();
    if (folder != pictures_.folder()) pictures_.load(folder, programFolder_ + QStringLiteral("/data"));
    pictures_.setView(&doc_, layerNo_, viewX_, viewY_, grid_->columns());
    grid_->setCellPainter(picturesShown() ? &pictures_ : nullptr);
}

void Form1::setPicturesShown(bool on) {
    picturesWanted_ = on;
    updatePictures();
}

void Form1::setLettersShown(bool on) { grid_->setCaptionsShown(on); }

void Form1::setOtherLayersShown(bool on) {
    pictures_.setShowOtherLayers(on);
    grid_->update();
}

void Form1::playStage() { startPlay(std::nullopt); }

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

void Form1::startPlay(std::optional<GameCell> from) {
    if (stroking_) return;
    QString error;
    if (!testPlay_.start(doc_, mapFolder(), gameProgram_, from, &error))
        tell(QStringLiteral("ゲームを始められませんでした。\n理由: %1").arg(error), EditorDialogs::Kind::Warning);
}

}  // namespace gridpen
