#include "form1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTime>

#include "grid_view.h"
#include "layer_commands.h"
#include "map_file.h"
#include "map_grid.h"

namespace gridpen {
namespace {

const QString kTitle = QStringLiteral("gridpen");
const char* const kLayerWords[] = {"", "地形", "背景", "前景"};

QString fromU32(std::u32string_view text) { return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

Form1::Form1(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), programFolder_(programFolder), twips_(logicalDpiY()) {
    setWindowTitle(QStringLiteral("Form1"));
    buildControls();
    resize(twips_.px(16800), twips_.px(10800));
}

void Form1::buildControls() {
    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(twips_.px(left), twips_.px(top), twips_.px(width), twips_.px(height));
    };
    auto button = [&](const char* caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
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
    fileButtons_[1]->setToolTip(QStringLiteral("ファイルを読み直す。保存していない変更は消えます (Ctrl+R, F5)"));
    fileButtons_[2]->setToolTip(QStringLiteral("ファイルに上書き保存 (Ctrl+S)"));
    connect(fileButtons_[0], &QPushButton::clicked, this, [this] { openFile(); });
    connect(fileButtons_[1], &QPushButton::clicked, this, [this] { reloadFile(); });
    connect(fileButtons_[2], &QPushButton::clicked, this, [this] { overwriteFile(); });

    autoButton_ = button("オート", 3960, 0, 615, 375);
    autoButton_->setToolTip(QStringLiteral("背景の壁に地面・坂・草を付け、地形をそろえる"));
    connect(autoButton_, &QPushButton::clicked, this, [this] { autoFill(); });

    text1_ = new QLineEdit(this);
    text1_->setMaxLength(kColumnCount - 3);  // the header runs from column 4 to column 1000
    place(text1_, 4800, 0, 3735, 375);
    text1_->setToolTip(QStringLiteral("このレイヤーの見出し (1行目の4桁目から)"));
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { headerEdited(text); });

    onButton_ = button("on", 840, 480, 375, 255);
    onButton_->setToolTip(QStringLiteral("地形の壁と空白を背景へ写す"));
    connect(onButton_, &QPushButton::clicked, this, [this] { copyTerrainWalls(); });

    // The palette: an edit field with its list always open below it.
    const int editHeight = 330;
    paletteEdit_ = new QLineEdit(this);
    place(paletteEdit_, 0, 840, 1215, editHeight);
    paletteEdit_->setToolTip(QStringLiteral("塗る文字 (先頭の1文字)。数字や印は直接入力できます"));
    paletteList_ = new QListWidget(this);
    place(paletteList_, 0, 840 + editHeight, 1215, 3240 - editHeight);
    paletteList_->setFocusPolicy(Qt::NoFocus);
    paletteList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(paletteList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { paletteEdit_->setText(item->text()); });
    connect(paletteEdit_, &QLineEdit::textChanged, this, [this](const QString& text) { paletteTextEdited(text); });

    frame1_ = new QGroupBox(QStringLiteral("MAP"), this);
    frame1_->setAutoFillBackground(true);
    QPalette grey = frame1_->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frame1_->setPalette(grey);
    grid_ = new MapGrid(twips_, frame1_);
    grid_->setToolTip(QStringLiteral("ドラッグで塗る  Ctrl+Z: 元に戻す  Ctrl+Y: やり直し"));
    connect(grid_, &MapGrid::strokeStarted, this, [this] {
        stroke_.clear();
        stroking_ = true;
    });
    connect(grid_, &MapGrid::cellDraggedOver, this, [this](int k) { cellDraggedOver(k); });
    connect(grid_, &MapGrid::strokeFinished, this, [this] {
        stroking_ = false;
        history_.record(std::move(stroke_));
        stroke_.clear();
    });

    vScroll_ = new QScrollBar(Qt::Vertical, this);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_->resize(twips_.px(255), twips_.px(1000));
    hScroll_->resize(twips_.px(1000), twips_.px(255));
    vScroll_->setRange(1, 1);
    hScroll_->setRange(1, 1);
    vScroll_->setPageStep(20);
    vScroll_->setSingleStep(1);
    hScroll_->setPageStep(40);
    hScroll_->setSingleStep(1);
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        viewX_ = value;
        表示更新();
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        viewY_ = value;
        表示更新();
    });

    auto shortcut = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Open, [this] { openFile(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { reloadFile(); });
    shortcut(QKeySequence(Qt::Key_F5), [this] { reloadFile(); });
    shortcut(QKeySequence::Save, [this] { overwriteFile(); });
    shortcut(QKeySequence::Undo, [this] { undo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo(); });
}

void Form1::start() {
    filePath_ = programFolder_ + QStringLiteral("/NewFile.TXT");
    const QString chosen = showOpenDialog();
    if (!chosen.isEmpty()) filePath_ = chosen;
    readMap(ReadContext::StartUp);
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
    const std::u32string_view header = doc_.trimmedLine(layerNo_, 1);
    text1_->setText(fromU32(header.substr(std::min<std::size_t>(3, header.size()))));
    const QColor face = palette().color(QPalette::Button);
    for (int k = 0; k < kGridCells; ++k) {
        const CellPosition pos = cellPosition(k, viewX_, viewY_);
        const CellTint tint = cellTint(doc_, layerNo_, pos.line, pos.column);
        QColor colour = face;
        if (tint != CellTint::ButtonFace) {
            const Rgb rgb = tintColour(tint);
            colour = QColor(rgb.red, rgb.green, rgb.blue);
        }
        grid_->setCell(k, fromU32(cellCaption(doc_, layerNo_, pos.line, pos.column)), colour);
    }
}

void Form1::表示初期() {
    const ScrollRanges ranges = scrollRanges(doc_);
    vScroll_->setRange(1, std::max(1, ranges.lastLine));
    hScroll_->setRange(1, std::max(1, ranges.width));
}

void Form1::cellDraggedOver(int k) {
    const CellPosition pos = cellPosition(k, viewX_, viewY_);
    if (!MapData::inDocument(pos.line, pos.column)) return;  // cells past the document stay empty
    const std::u32string text = paletteEdit_->text().toStdU32String();
    if (!text.empty()) doc_.put(layerNo_, pos.line, pos.column, text.front(), stroking_ ? &stroke_ : nullptr);
    grid_->setCaption(k, text.empty() ? QString() : fromU32(std::u32string_view(text).substr(0, 1)));
    const QTime now = QTime::currentTime();
    setWindowTitle(QString::fromStdString(paintCaption(k, now.hour(), now.minute(), now.second())));
}

void Form1::headerEdited(const QString& text) {
    std::u32string header(doc_.line(layerNo_, 1).substr(0, 3));
    header += text.toStdU32String();
    doc_.setLine(layerNo_, 1, header);
}

// Highlights the palette entry the edit field holds, if it holds one exactly.
void Form1::paletteTextEdited(const QString& text) {
    const QList<QListWidgetItem*> matches = paletteList_->findItems(text, Qt::MatchExactly);
    if (matches.isEmpty())
        paletteList_->setCurrentRow(-1);
    else
        paletteList_->setCurrentItem(matches.front());
}

QString Form1::showOpenDialog() {
    const QString chosen = dialogs_.chooseMapFile(this, programFolder_, lastChosenName_);
    if (!chosen.isEmpty()) lastChosenName_ = chosen;
    return lastChosenName_;
}

void Form1::openFile() {
    if (stroking_) return;
    const QString chosen = showOpenDialog();
    if (!chosen.isEmpty()) {
        filePath_ = chosen;
        readMap(ReadContext::Later);
    }
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void Form1::reloadFile() {
    if (stroking_) return;
    readMap(ReadContext::Later);
    selectLayer(layerNo_);
}

bool Form1::overwriteFile() { return writeMap(WriteContext::Button); }

void Form1::copyTerrainWalls() {
    ChangeLog changes;
    CopyTerrainWalls(doc_, &changes);
    history_.record(std::move(changes));
    tell(QStringLiteral("ok"), EditorDialogs::Kind::Plain);
}

void Form1::autoFill() {
    ChangeLog changes;
    AutoFill(doc_, &changes);
    history_.record(std::move(changes));
    tell(QStringLiteral("ok"), EditorDialogs::Kind::Plain);
    表示更新();
}

bool Form1::undo() {
    if (stroking_ || !history_.undo(doc_)) return false;
    表示更新();
    return true;
}

bool Form1::redo() {
    if (stroking_ || !history_.redo(doc_)) return false;
    表示更新();
    return true;
}

void Form1::readMap(ReadContext context) {
    const ReadReport report = MapRead(doc_, filePath_.toStdString());
    if (!report.ok) {
        QString text = QStringLiteral("「%1」を読めませんでした（%2）。\n").arg(filePath_, QString::fromStdString(report.error));
        text += context == ReadContext::StartUp ? QStringLiteral("空の地図で始めます。")
                                                : QStringLiteral("編集中の内容はそのままです。");
        text += QStringLiteral("\n「上書」を押すと、この名前のファイルに保存します。");
        tell(text, EditorDialogs::Kind::Warning);
        return;
    }
    history_.clear();
    if (report.unreadable > 0)
        tell(QString::fromStdString(unreadableNotice(filePath_.toStdString(), report)),
             EditorDialogs::Kind::Information);
    if (report.cutLines > 0)
        tell(QStringLiteral("「%1」には1000文字を超える行が %2 行あったので、1000文字に切り詰めて読みました。\n"
                            "「上書」すると切り詰めた内容で保存されます。")
                 .arg(filePath_)
                 .arg(report.cutLines),
             EditorDialogs::Kind::Information);
}

bool Form1::writeMap(WriteContext context) {
    const WriteReport report = MapWrite(doc_, filePath_.toStdString());
    if (!report.ok) {
        QString text = QStringLiteral("「%1」に保存できませんでした。\n%2\n元のファイルはそのままです。")
                           .arg(filePath_, QString::fromStdString(report.error));
        if (context == WriteContext::Closing)
            text += QStringLiteral("\n編集内容を失わないよう、ウィンドウは閉じずに残します。"
                                   "保存できるようにしてから、もう一度閉じてください。");
        tell(text, EditorDialogs::Kind::Warning);
        return false;
    }
    if (report.replacedCharacters > 0)
        tell(QStringLiteral("Shift-JIS で表せない文字 %1 個を「?」として保存しました。").arg(report.replacedCharacters),
             EditorDialogs::Kind::Information);
    return true;
}

void Form1::tell(const QString& text, EditorDialogs::Kind kind) { dialogs_.tell(this, kTitle, text, kind); }

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRule();
}

// The frame fills the window right of the palette and below the buttons, less the scroll bars;
// a step whose size would be negative (a very small window) is skipped.
void Form1::applyResizeRule() {
    if (isMinimized()) return;
    const int innerWidth = width();
    const int innerHeight = height();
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

void Form1::closeEvent(QCloseEvent* event) {
    if (dialogs_.askYesNo(this, kTitle, QStringLiteral("保存する？")) && !writeMap(WriteContext::Closing)) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace gridpen
