// The stage's pictures in the grid: every cell shows what the game draws for its letter (cell_pictures.h is
// the one rule both use), background cells from the stage's map2.bmp, foreground cells from its map3.bmp, the
// hero at its start cell from the suite's syujinkou.bmp. The layer being edited is drawn fully, the others
// faintly (or not at all); the grid draws the letters over the pictures.
#pragma once
#include <QHash>
#include <QImage>
#include <QString>
#include <array>

#include "cell_painter.h"
#include "cell_pictures.h"
#include "map_data.h"

namespace gridpen {

class CellPicturePainter : public CellPainter {
public:
    // Reads map2.bmp and map3.bmp from `mapFolder` and syujinkou.bmp from `dataFolder`, as the game makes its
    // sheets (the foreground sheet 320 pixels wide, the hero's 66, black transparent in both). False, and no
    // pictures, when either sheet of the stage is missing or unreadable; a missing hero only leaves it out.
    bool load(const QString& mapFolder, const QString& dataFolder);
    bool hasPictures() const { return !tiles_.isNull(); }
    const QString& folder() const { return folder_; }

    // Whether the layers not being edited are drawn, faintly, with the edited one.
    void setShowOtherLayers(bool on) { showOthers_ = on; }
    bool showsOtherLayers() const { return showOthers_; }

    // What the grid shows; called before every redraw. `doc` must outlive the painter's use.
    void setView(const MapData* doc, int layer, int viewX, int viewY, int columns);

    void paintCell(QPainter& painter, const QRect& cell, int k) override;

    // The picture a palette letter shows in play, `size` large: a background or foreground letter's picture from
    // the stage's sheets; for the terrain, the walls as the background draws them and the turn markers and goal
    // digits as signs. Null when the letter shows nothing.
    QImage letterPicture(int layer, char32_t letter, QSize size) const;

    static constexpr double kFaintOpacity = 0.35;

private:
    void paintLayer(QPainter& painter, const QRect& cell, int layer, int line, int column, bool faint);
    void drawPicture(QPainter& painter, const QRect& cell, const hop4::pictures::CellPicture& picture, bool faint);
    const QImage& sheetOf(hop4::pictures::Sheet which) const;

    QString folder_;
    QImage tiles_;  // map2.bmp, opaque
    QImage front_;  // map3.bmp, 320 wide, black transparent
    QImage hero_;   // syujinkou.bmp, 66 wide, black transparent
    bool showOthers_ = true;
    // Pictures already scaled to a cell's size (and made faint), so a redraw only copies them.
    QHash<quint64, QImage> scaled_;

    const MapData* doc_ = nullptr;
    int layer_ = kTerrain;
    int viewX_ = 1;
    int viewY_ = 1;
    int columns_ = 40;
    std::array<int, kLayerCount + 1> endLine_{};  // each layer's end line (999 when it has none)
    int heroLine_ = 0;                            // the cell the hero starts in
    int heroColumn_ = 0;
};

}  // namespace gridpen
