#include "cell_picture_painter.h"

#include <QPainter>

#include "cell_pictures.h"
#include "grid_view.h"

namespace gridpen {
namespace {

namespace pic = hop4::pictures;

// A sheet as the game makes it: `width` pixels wide when given (cut or padded, never scaled), black
// transparent when keyed.
QImage sheet(const QString& path, int width, bool keyed) {
    QImage image(path);
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (width > 0) image = image.copy(0, 0, width, image.height());  // padding outside the file is transparent
    if (keyed) {
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0x00FFFFFF) == 0) row[x] = 0;
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The game's start cell: column 11 (the first frame pulls the hero to map x = 272) of the last terrain line
// marked "A" before the end line, or of line 6 (map y = 176) when there is none.
void findHeroStart(const MapData& doc, int endLine, int& line, int& column) {
    line = 6;
    for (int l = 2; l <= endLine; ++l)
        if (doc.at(kTerrain, l, 2) == U'A') line = l;
    column = 11;
}

int findEndLine(const MapData& doc, int layer) {
    for (int line = 1; line <= kLineCount; ++line)
        if (isEndLine(doc, layer, line)) return line;
    return kLineCount;
}

const QImage& sheetOf(pic::Sheet which, const QImage& tiles, const QImage& front, const QImage& hero) {
    switch (which) {
        case pic::Sheet::Front: return front;
        case pic::Sheet::Hero: return hero;
        default: return tiles;
    }
}

// Copies a picture into the cell; like the game, a rectangle that leaves its sheet draws nothing.
void drawPicture(QPainter& painter, const QRect& cell, const QImage& sheet, const pic::CellPicture& picture) {
    const QRect source(picture.rect.left, picture.rect.top, picture.rect.right - picture.rect.left,
                       picture.rect.bottom - picture.rect.top);
    if (picture.sheet == pic::Sheet::None || sheet.isNull() || !sheet.rect().contains(source)) return;
    painter.drawImage(cell, sheet, source);
}

}  // namespace

bool CellPicturePainter::load(const QString& mapFolder, const QString& dataFolder) {
    folder_ = mapFolder;
    tiles_ = sheet(mapFolder + QStringLiteral("/map2.bmp"), 0, false);
    front_ = sheet(mapFolder + QStringLiteral("/map3.bmp"), 320, true);
    hero_ = sheet(dataFolder + QStringLiteral("/syujinkou.bmp"), 66, true);
    if (tiles_.isNull() || front_.isNull()) {
        tiles_ = QImage();
        front_ = QImage();
        hero_ = QImage();
        return false;
    }
    return true;
}

void CellPicturePainter::setView(const MapData* doc, int layer, int viewX, int viewY, int columns) {
    doc_ = doc;
    layer_ = layer;
    viewX_ = viewX;
    viewY_ = viewY;
    columns_ = columns;
    if (!doc_) return;
    for (int l = 1; l <= kLayerCount; ++l) endLine_[static_cast<std::size_t>(l)] = findEndLine(*doc_, l);
    findHeroStart(*doc_, endLine_[kTerrain], heroLine_, heroColumn_);
}

// One layer's picture of a document cell: only map cells (from column 4, the lines after the header down to the
// layer's end line) have one.
void CellPicturePainter::paintLayer(QPainter& painter, const QRect& cell, int layer, int line, int column) const {
    if (column < 4 || line < 2 || line > endLine_[static_cast<std::size_t>(layer)]) return;
    const pic::CellPicture picture = pic::CellPictureOf(static_cast<pic::Layer>(layer), doc_->at(layer, line, column));
    drawPicture(painter, cell, sheetOf(picture.sheet, tiles_, front_, hero_), picture);
}

void CellPicturePainter::paintCell(QPainter& painter, const QRect& cell, int k) {
    if (!doc_ || !hasPictures()) return;
    const CellPosition pos = cellPosition(k, viewX_, viewY_, columns_);
    if (!MapData::inDocument(pos.line, pos.column)) return;
    // The game's order: background, hero, foreground.
    const auto opacity = [this](int layer) { return layer == layer_ ? 1.0 : showOthers_ ? kFaintOpacity : 0.0; };
    painter.setOpacity(opacity(kBackground));
    if (painter.opacity() > 0) paintLayer(painter, cell, kBackground, pos.line, pos.column);
    if (pos.line == heroLine_ && pos.column == heroColumn_) {
        painter.setOpacity(1.0);
        drawPicture(painter, cell, hero_, pic::HeroPictureOf(0, true));
    }
    painter.setOpacity(opacity(kForeground));
    if (painter.opacity() > 0) paintLayer(painter, cell, kForeground, pos.line, pos.column);
    painter.setOpacity(1.0);
}

}  // namespace gridpen
