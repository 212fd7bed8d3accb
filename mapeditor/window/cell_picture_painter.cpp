#include "cell_picture_painter.h"

#include <QPainter>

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

}  // namespace

bool CellPicturePainter::load(const QString& mapFolder, const QString& dataFolder) {
    folder_ = mapFolder;
    tiles_ = sheet(mapFolder + QStringLiteral("/map2.bmp"), 0, false);
    front_ = sheet(mapFolder + QStringLiteral("/map3.bmp"), 320, true);
    hero_ = sheet(dataFolder + QStringLiteral("/syujinkou.bmp"), 66, true);
    scaled_.clear();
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

const QImage& CellPicturePainter::sheetOf(pic::Sheet which) const {
    switch (which) {
        case pic::Sheet::Front: return front_;
        case pic::Sheet::Hero: return hero_;
        default: return tiles_;
    }
}

// Copies a picture into the cell, scaled to it; like the game, a rectangle that leaves its sheet draws nothing.
void CellPicturePainter::drawPicture(QPainter& painter, const QRect& cell, const pic::CellPicture& picture,
                                     bool faint) {
    if (picture.sheet == pic::Sheet::None) return;
    // Sheet, place on the sheet, cell size and faintness; each well inside its 16 bits.
    const quint64 key = (static_cast<quint64>(picture.sheet) << 60) | (static_cast<quint64>(faint) << 59) |
                        (static_cast<quint64>(picture.rect.left & 0xFFFF) << 40) |
                        (static_cast<quint64>(picture.rect.top & 0xFFFF) << 24) |
                        (static_cast<quint64>(cell.width() & 0xFFF) << 12) |
                        static_cast<quint64>(cell.height() & 0xFFF);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        if (scaled_.size() > 1024) scaled_.clear();  // sizes of earlier zooms and window sizes
        const QImage& sheet = sheetOf(picture.sheet);
        const QRect source(picture.rect.left, picture.rect.top, picture.rect.right - picture.rect.left,
                           picture.rect.bottom - picture.rect.top);
        QImage image;  // stays null: nothing to draw
        if (!sheet.isNull() && sheet.rect().contains(source)) {
            image = sheet.copy(source).scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            if (faint) {
                QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
                faded.fill(Qt::transparent);
                QPainter p(&faded);
                p.setOpacity(kFaintOpacity);
                p.drawImage(0, 0, image);
                p.end();
                image = faded;
            }
        }
        it = scaled_.insert(key, image);
    }
    if (!it->isNull()) painter.drawImage(cell.topLeft(), *it);
}

// One layer's picture of a document cell: only map cells (from column 4, the lines after the header down to the
// layer's end line) have one.
void CellPicturePainter::paintLayer(QPainter& painter, const QRect& cell, int layer, int line, int column, bool faint) {
    if (column < 4 || line < 2 || line > endLine_[static_cast<std::size_t>(layer)]) return;
    drawPicture(painter, cell, pic::CellPictureOf(static_cast<pic::Layer>(layer), doc_->at(layer, line, column)),
                faint);
}

QImage CellPicturePainter::letterPicture(int layer, char32_t letter, QSize size) const {
    if (letter == U' ' || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (layer == kTerrain && (letter == U'L' || letter == U'R' || (letter >= U'1' && letter <= U'9'))) {
        // Turn markers and goals have no picture in play: a sign in the colours the grid tints them with.
        const bool goal = letter >= U'1' && letter <= U'9';
        painter.fillRect(image.rect(), goal ? QColor(100, 100, 255) : QColor(255, 210, 80));
        QFont font = painter.font();
        font.setPixelSize(size.height() * 3 / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString sign = letter == U'L'   ? QStringLiteral("←")
                             : letter == U'R' ? QStringLiteral("→")
                                              : QString(QChar(static_cast<char16_t>(letter)));
        painter.drawText(image.rect(), Qt::AlignCenter, sign);
        return image;
    }
    if (!hasPictures()) return {};
    // The terrain's walls are what the background draws for the same letters.
    const pic::Layer from = layer == kForeground ? pic::Layer::Front : pic::Layer::Back;
    const pic::CellPicture picture = pic::CellPictureOf(from, letter);
    if (picture.sheet == pic::Sheet::None) return {};
    const QImage& sheet = sheetOf(picture.sheet);
    const QRect source(picture.rect.left, picture.rect.top, picture.rect.right - picture.rect.left,
                       picture.rect.bottom - picture.rect.top);
    if (sheet.isNull() || !sheet.rect().contains(source)) return {};
    painter.drawImage(image.rect(), sheet.copy(source));
    return image;
}

void CellPicturePainter::paintCell(QPainter& painter, const QRect& cell, int k) {
    if (!doc_ || !hasPictures()) return;
    const CellPosition pos = cellPosition(k, viewX_, viewY_, columns_);
    if (!MapData::inDocument(pos.line, pos.column)) return;
    // The game's order: background, hero, foreground; the layers not edited faintly or not at all.
    for (int layer : {kBackground, kForeground}) {
        if (layer == kForeground && pos.line == heroLine_ && pos.column == heroColumn_)
            drawPicture(painter, cell, pic::HeroPictureOf(0, true), false);
        if (layer == layer_ || showOthers_) paintLayer(painter, cell, layer, pos.line, pos.column, layer != layer_);
    }
}

}  // namespace gridpen
