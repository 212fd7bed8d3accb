// The window's region tools: the selection and the commands on it (copy, cut, paste, blank, fill, columns and
// rows), each recorded as one step of undo.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <functional>

#include "grid_view.h"
#include "map_editor_window.h"
#include "map_grid.h"

namespace gridpen {

void MapEditorWindow::selectionDragged(int k) {
    const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
    if (const std::optional<CellRect> rect = spanOf(anchorLine_, anchorColumn_, pos.line, pos.column)) select(*rect);
}

void MapEditorWindow::select(const CellRect& rect) {
    selection_ = rect;
    updateSelectionShown();
}

void MapEditorWindow::clearSelection() {
    selection_.reset();
    updateSelectionShown();
}

void MapEditorWindow::setAllLayersSelected(bool on) { allLayers_ = on; }

void MapEditorWindow::setSelectMode(bool on) {
    selectMode_ = on;
    grid_->setSelectMode(on);
}

// The selection in grid cells, for the grid to draw.
void MapEditorWindow::updateSelectionShown() {
    if (!selection_) {
        grid_->setSelection(QRect());
        return;
    }
    grid_->setSelection(QRect(QPoint(selection_->firstColumn - viewX_, selection_->firstLine - viewY_),
                              QPoint(selection_->lastColumn - viewX_, selection_->lastLine - viewY_)));
}

// What a region command works on: the selection, else the cell under the pointer.
std::optional<CellRect> MapEditorWindow::targetRect() const {
    if (selection_) return selection_;
    if (pointerCell_ < 0 || lastPointerLine_ == 0) return std::nullopt;
    return spanOf(lastPointerLine_, lastPointerColumn_, lastPointerLine_, lastPointerColumn_);
}

bool MapEditorWindow::copySelection() {
    if (!selection_ || busy()) return false;
    const CellBlock block = copyRegion(doc_, allLayers_ ? kAllLayers : layerNo_, *selection_);
    auto* data = new QMimeData;
    const QByteArray text = QByteArray::fromStdString(blockText(block));
    data->setData(QString::fromLatin1(kBlockMimeType), text);
    // Other programs get the rows of the first layer copied as plain text.
    QString rows;
    for (const std::u32string& row : block.layers.front())
        rows += QString::fromUcs4(row.data(), static_cast<qsizetype>(row.size())) + QLatin1Char('\n');
    data->setText(rows);
    QApplication::clipboard()->setMimeData(data);
    return true;
}

bool MapEditorWindow::cutSelection() {
    if (!copySelection()) return false;
    return clearSelectionCells();
}

bool MapEditorWindow::clearSelectionCells() {
    if (!selection_ || busy()) return false;
    ChangeLog changes;
    clearRegion(doc_, allLayers_ ? kAllLayers : layerNo_, *selection_, &changes);
    finishEdit(std::move(changes));
    表示更新();
    return true;
}

// The block on the clipboard: one copied in gridpen, or plain text read as rows of letters.
std::optional<CellBlock> MapEditorWindow::clipboardBlock() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    if (data->hasFormat(QString::fromLatin1(kBlockMimeType)))
        return blockFromText(data->data(QString::fromLatin1(kBlockMimeType)).toStdString());
    if (data->hasText()) return blockFromText(data->text().toStdString());
    return std::nullopt;
}

// Puts the block down with its top left at (line, column) as one undo step; false when refused.
bool MapEditorWindow::placeBlock(const CellBlock& block, int line, int column) {
    ChangeLog changes;
    const int dropped = pasteBlock(doc_, layerNo_, block, line, column, &changes);
    if (!finishEdit(std::move(changes))) return false;
    表示更新();
    if (dropped > 0)
        tell(QStringLiteral("地図の外（1000列目より右か999行目より下）にはみ出した %1 マスは貼り付けていません。")
                 .arg(dropped),
             EditorDialogs::Kind::Information);
    return true;
}

bool MapEditorWindow::paste() {
    if (busy()) return false;
    const std::optional<CellBlock> block = clipboardBlock();
    const std::optional<CellRect> at = targetRect();
    if (!block || !at || !placeBlock(*block, at->firstLine, at->firstColumn)) return false;
    // The pasted cells become the selection, so they can be moved on or undone at a glance.
    if (const auto pasted = spanOf(at->firstLine, at->firstColumn, at->firstLine + block->height - 1,
                                   at->firstColumn + block->width - 1))
        select(*pasted);
    return true;
}

bool MapEditorWindow::startStamp() {
    if (busy()) return false;
    std::optional<CellBlock> block = clipboardBlock();
    if (!block || block->width == 0 || block->height == 0) {
        tell(QStringLiteral("スタンプにするには、先に範囲をコピーしてください。"), EditorDialogs::Kind::Information);
        return false;
    }
    // The preview shows the rows of the layer being edited (a block of one layer goes into it as it is).
    const std::vector<std::u32string>& rows =
        block->allLayers ? block->layers[static_cast<std::size_t>(layerNo_ - 1)] : block->layers.front();
    QStringList captions;
    for (const std::u32string& row : rows)
        for (int c = 0; c < block->width; ++c)
            captions << (c < static_cast<int>(row.size()) ? QString::fromUcs4(&row[static_cast<std::size_t>(c)], 1)
                                                          : QString());
    stamp_ = std::move(block);
    clearSelection();
    grid_->setStamp(QSize(stamp_->width, stamp_->height), captions);
    return true;
}

void MapEditorWindow::endStamp() {
    stamp_.reset();
    grid_->setStamp(QSize(), {});
}

void MapEditorWindow::stampAt(int k) {
    if (!stamp_ || busy()) return;
    const CellPosition pos = cellPosition(k, viewX_, viewY_, grid_->columns());
    placeBlock(*stamp_, pos.line, pos.column);
}

bool MapEditorWindow::fillSelection() {
    if (!selection_ || busy()) return false;
    const std::u32string text = paletteEdit_->text().toStdU32String();
    if (text.empty()) return false;
    ChangeLog changes;
    fillRegion(doc_, allLayers_ ? kAllLayers : layerNo_, *selection_, text.front(), &changes);
    if (!finishEdit(std::move(changes))) return false;
    表示更新();
    return true;
}

// Columns and rows at the selection (as many as it is wide or high), else at the pointer's cell. A command the
// document refuses says why and changes nothing.
bool MapEditorWindow::moveCells(const std::function<bool(const CellRect&, ChangeLog*, std::string*)>& command) {
    const std::optional<CellRect> at = targetRect();
    if (!at || busy()) return false;
    ChangeLog changes;
    std::string why;
    if (!command(*at, &changes, &why)) {
        tell(QString::fromStdString(why), EditorDialogs::Kind::Information);
        return false;
    }
    if (!finishEdit(std::move(changes))) return false;
    表示更新();
    return true;
}

bool MapEditorWindow::insertColumns() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::insertColumns(doc_, at.firstColumn, at.width(), log, why);
    });
}

bool MapEditorWindow::deleteColumns() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::deleteColumns(doc_, at.firstColumn, at.width(), log, why);
    });
}

bool MapEditorWindow::insertRows() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::insertRows(doc_, layerNo_, at.firstLine, at.height(), log, why);
    });
}

bool MapEditorWindow::deleteRows() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::deleteRows(doc_, layerNo_, at.firstLine, at.height(), log, why);
    });
}

bool MapEditorWindow::insertRowsInAllLayers() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::insertRowsInAllLayers(doc_, at.firstLine, at.height(), log, why);
    });
}

bool MapEditorWindow::deleteRowsInAllLayers() {
    return moveCells([this](const CellRect& at, ChangeLog* log, std::string* why) {
        return gridpen::deleteRowsInAllLayers(doc_, at.firstLine, at.height(), log, why);
    });
}

}  // namespace gridpen
