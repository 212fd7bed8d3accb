// The editing window's view: the grid and the header text drawn from the document, the scroll ranges, the zoom,
// the caption, the stage's pictures under the letters and the overview beside the window.
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "check_explanation.h"
#include "grid_view.h"
#include "layer_end.h"
#include "map_editor_window.h"
#include "map_editor_words.h"
#include "map_grid.h"
#include "stage_overview_window.h"

namespace gridpen {

void MapEditorWindow::表示更新() {
    updatePictures();
    const std::u32string_view header = doc_.trimmedLine(layerNo_, 1);
    text1_->setText(fromU32(header.substr(std::min<std::size_t>(3, header.size()))));
    const int columns = grid_->columns();
    int marked = -1;
    for (int k = 0; k < grid_->cellCount(); ++k) {
        const CellPosition pos = cellPosition(k, viewX_, viewY_, columns);
        grid_->setCell(k, fromU32(cellCaption(doc_, layerNo_, pos.line, pos.column)), cellColour(pos));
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

// A cell's tint comes from the terrain layer, whichever layer is shown.
QColor MapEditorWindow::cellColour(const CellPosition& pos) const {
    const CellTint tint = cellTint(doc_, layerNo_, pos.line, pos.column);
    if (tint == CellTint::ButtonFace) return palette().color(QPalette::Button);
    const Rgb rgb = tintColour(tint);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The tints of one grid row again, after a cell of it was painted: a goal digit, or a start mark in column 2
// that makes column 11 of its line the start cell, shows at once.
void MapEditorWindow::updateRowTints(int row) {
    const int columns = grid_->columns();
    for (int k = row * columns; k < (row + 1) * columns && k < grid_->cellCount(); ++k) {
        const CellPosition pos = cellPosition(k, viewX_, viewY_, columns);
        grid_->setCell(k, grid_->caption(k), cellColour(pos));
    }
}

void MapEditorWindow::表示初期() {
    const ScrollRanges ranges = scrollRanges(doc_);
    vScroll_->setRange(1, std::max(1, ranges.lastLine));
    hScroll_->setRange(1, std::max(1, ranges.width));
}

// The ranges follow a document that grows (painting past the used width, an end mark moved down); they never
// shrink under the user's hands, so the view does not jump while editing.
void MapEditorWindow::growScrollRanges() {
    const ScrollRanges ranges = scrollRanges(doc_);
    if (ranges.lastLine > vScroll_->maximum()) vScroll_->setMaximum(ranges.lastLine);
    if (ranges.width > hScroll_->maximum()) hScroll_->setMaximum(ranges.width);
}

void MapEditorWindow::scrollBy(int columns, int lines) {
    if (columns != 0) hScroll_->setValue(hScroll_->value() + columns);
    if (lines != 0) vScroll_->setValue(vScroll_->value() + lines);
}

int MapEditorWindow::zoom() const { return grid_->zoom(); }

void MapEditorWindow::setZoom(int percent) {
    if (stroking_) return;
    grid_->setZoom(percent);
    updateCaption();
}

void MapEditorWindow::setZoomAbout(int percent, QPoint at) {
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

void MapEditorWindow::zoomIn() { setZoom(MapGrid::zoomStep(zoom(), 1)); }

void MapEditorWindow::zoomOut() { setZoom(MapGrid::zoomStep(zoom(), -1)); }

// A large step of a scroll bar still moves by one grid page, however many cells the zoom shows.
void MapEditorWindow::gridLayoutChanged() {
    hScroll_->setPageStep(grid_->columns());
    vScroll_->setPageStep(grid_->rows());
    pointerCell_ = -1;
    表示更新();
}

// The file's name, "*" while there are unsaved changes, the stage folder it lies in, the layer being edited,
// the zoom and the cell under the pointer (in the numbering of the check and of hop4 --start).
void MapEditorWindow::updateCaption() {
    QString title = displayName() + (modified_ ? QStringLiteral("*") : QString());
    if (isReadOnly()) title += QStringLiteral(" [読み取り専用]");
    if (!filePath_.isEmpty()) title += QStringLiteral(" (%1)").arg(QFileInfo(filePath_).absoluteDir().dirName());
    title += QStringLiteral(" - ") + editorTitle();
    title += QStringLiteral("  [%1]  %2 %").arg(layerWord(layerNo_)).arg(zoom());
    if (pointerCell_ >= 0 && pointerCell_ < grid_->cellCount()) {
        const CellPosition pos = cellPosition(pointerCell_, viewX_, viewY_, grid_->columns());
        title += QStringLiteral("  ") + QString::fromStdString(cellPlaceText(pos.line, pos.column));
    }
    setWindowTitle(title);
}

QString MapEditorWindow::displayName() const {
    return filePath_.isEmpty() ? QStringLiteral("無題") : QFileInfo(filePath_).fileName();
}

// Scrolls so the terrain cell (line, column) sits near the middle of the grid, and marks it.
void MapEditorWindow::showCell(int line, int column) {
    line = std::clamp(line, 1, kLineCount);
    column = std::clamp(column, 1, kColumnCount);
    markLine_ = line;
    markColumn_ = column;
    if (layerNo_ != kTerrain) selectLayer(kTerrain);
    scrollToCentre(line, column);
}

// Scrolls so the document cell (line, column) sits near the middle of the grid.
void MapEditorWindow::scrollToCentre(int line, int column) {
    const int x = std::max(1, column - grid_->columns() / 2);
    const int y = std::max(1, line - grid_->rows() / 2);
    if (x > hScroll_->maximum()) hScroll_->setMaximum(x);
    if (y > vScroll_->maximum()) vScroll_->setMaximum(y);
    hScroll_->setValue(x);
    vScroll_->setValue(y);
    表示更新();
}

bool MapEditorWindow::picturesShown() const { return picturesWanted_ && pictures_.hasPictures(); }

// Loads the pictures of the map's folder when it changed (open, new, save as) and hands the grid what it shows.
void MapEditorWindow::updatePictures() {
    const QString folder = mapFolder();
    if (folder != pictures_.folder()) pictures_.load(folder, gameDataFolder_);
    pictures_.setView(&doc_, layerNo_, viewX_, viewY_, grid_->columns());
    grid_->setCellPainter(picturesShown() ? &pictures_ : nullptr);
}

void MapEditorWindow::setPicturesShown(bool on) {
    picturesWanted_ = on;
    updatePictures();
}

void MapEditorWindow::setLettersShown(bool on) { grid_->setCaptionsShown(on); }

void MapEditorWindow::setOverviewShown(bool on) {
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
void MapEditorWindow::updateOverview() {
    if (!overview_ || !overview_->isVisible()) return;
    overview_->showDocument(doc_);
    overview_->setView(QRect(viewX_, viewY_, grid_->columns(), grid_->rows()));
}

void MapEditorWindow::setOtherLayersShown(bool on) {
    pictures_.setShowOtherLayers(on);
    grid_->update();
}

}  // namespace gridpen
