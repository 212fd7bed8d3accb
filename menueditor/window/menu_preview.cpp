#include "menu_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "label_grid.h"
#include "menu_definition.h"
#include "menu_screen.h"
#include "picture_files.h"
#include "picture_grid.h"
#include "picture_layout.h"
#include "screen_look.h"
#include "text_grid_layout.h"

namespace {

// Drawn over the screen: a red corner on every item the launcher's check found a problem in.
class ProblemMarks : public QWidget {
public:
    explicit ProblemMarks(MenuPreview* preview) : QWidget(preview), preview_(preview) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    std::vector<int> items;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int k : items) {
            const QRect r = preview_->itemRect(k);
            if (r.isEmpty()) continue;
            const int side = std::max(10, std::min(r.width(), r.height()) / 5);
            const QPoint corner = r.topRight() + QPoint(1, 0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 0, 0));
            p.drawPolygon(QPolygon({corner, corner - QPoint(side, 0), corner + QPoint(0, side)}));
        }
    }

private:
    MenuPreview* preview_;
};

// The text grid's window as designed (twips), for its proportions; the large grid fills a 4:3 screen.
constexpr double kTextWindowRatio = 7665.0 / 4185.0;
constexpr double kScreenRatio = 4.0 / 3.0;
}  // namespace

MenuPreview::MenuPreview(QWidget* parent) : QWidget(parent) {
    pictureGrid_ = new PictureGrid(this);
    labelGrid_ = new LabelGrid(this);
    labelGrid_->setFont(screen_look::pGothic(9));
    labelGrid_->element(0).visible = false;
    labelGrid_->installEventFilter(this);
    marks_ = new ProblemMarks(this);
    labelGrid_->setFontRule([this](const LabelGrid::Label& label) {
        QFont f = labelGrid_->font();
        if (!large_) return f;
        // The large grid's rule on a screen the height of this preview.
        const double twips = screen_look::pixelsToTwips(labelGrid_->height(), screen_look::logicalDpi(*this));
        f.setBold(true);
        f.setPointSize(std::max(1, text_grid_layout::largeFontPoints(twips, label.units.height())));
        return f;
    });
    setMinimumSize(240, 160);
}

void MenuPreview::showMenu(const MenuDefinition& menu, int selected, const std::vector<int>& marked) {
    const MenuScreenKind kind = screenKindFor(menu.Kel_GType);
    pictures_ = kind == MenuScreenKind::Pictures;
    large_ = kind == MenuScreenKind::LargeText;
    static_cast<ProblemMarks*>(marks_)->items = marked;
    pictureGrid_->setVisible(pictures_);
    labelGrid_->setVisible(!pictures_);
    if (pictures_) {
        const PictureLayout layout = pictureLayoutOf(menu);
        items_ = std::min<int>(layout.cells(), menu.itemCount());
        const std::optional<QColor> frame = screen_look::frameColour(menu.Kel_Frame);
        for (int k = 1; k <= PictureGrid::kCells; ++k) {
            std::string bmp, bmpSet, word;
            menu.Get_Par(k, bmp, bmpSet, word);
            PictureGrid::Cell& cell = pictureGrid_->cell(k);
            cell.units = PictureGrid::cellUnits(k, layout.columns, layout.rows);
            cell.visible = k <= layout.cells();
            cell.label = menu.Kel_Labels != 0 ? QString::fromStdString(menu.F_GetPar_Text(k)) : QString();
            // As the picture menu highlights an item: its highlight picture, or its picture in the frame where
            // it has none that can be read.
            const QImage highlight = k == selected ? loadMenuPicture(bmpSet, menu.P_File) : QImage();
            const bool framed = k == selected && highlight.isNull() && frame;
            cell.picture = k == selected && !framed ? highlight : loadMenuPicture(bmp, menu.P_File);
            cell.frame = framed ? *frame : QColor();
        }
        pictureGrid_->update();
    } else {
        text_grid_layout::setWindowScale(*labelGrid_, large_);
        items_ = text_grid_layout::layOutLabels(*labelGrid_, menu, !large_);
        const QColor face = palette().color(QPalette::Button);
        for (int i = 0; i < labelGrid_->elementCount(); ++i) labelGrid_->element(i).back = face;
        if (selected >= 1 && selected < labelGrid_->elementCount()) {
            labelGrid_->element(selected).back = screen_look::highlightBlue();
        }
        labelGrid_->update();
    }
    place();
    update();
}

// The screen keeps its proportions inside the preview: letterboxed, centred.
void MenuPreview::place() {
    const double ratio = pictures_ || large_ ? kScreenRatio : kTextWindowRatio;
    QSize size(width(), static_cast<int>(width() / ratio));
    if (size.height() > height()) size = QSize(static_cast<int>(height() * ratio), height());
    const QRect screen(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    pictureGrid_->setGeometry(screen);
    labelGrid_->setGeometry(screen);
    marks_->setGeometry(rect());
    marks_->raise();
    marks_->update();
}

void MenuPreview::resizeEvent(QResizeEvent*) { place(); }

QRect MenuPreview::itemRect(int k) const {
    if (k < 1 || k > items_) return {};
    if (pictures_) return pictureGrid_->pixelRect(k).translated(pictureGrid_->pos());
    if (k >= labelGrid_->elementCount() || !labelGrid_->element(k).visible) return {};
    return labelGrid_->pixelRect(labelGrid_->element(k)).translated(labelGrid_->pos());
}

int MenuPreview::itemAt(QPoint p) const {
    for (int k = 1; k <= items_; ++k) {
        if (itemRect(k).contains(p)) return k;
    }
    return 0;
}

void MenuPreview::mousePressEvent(QMouseEvent* e) {
    if (const int k = itemAt(e->position().toPoint())) emit itemClicked(k);
}

bool MenuPreview::eventFilter(QObject* watched, QEvent* event) {
    // The label grid takes presses on its labels and drops them (the launcher's behaviour): here they choose.
    if (watched == labelGrid_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (const int k = itemAt(labelGrid_->mapTo(this, e->position().toPoint()))) emit itemClicked(k);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MenuPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect screen = pictureGrid_->geometry();
    // The screen's own background; the cells are drawn over it as the launcher draws them (an item without a
    // picture shows the orange, or its text with "Labels=1"), so the preview shows nothing the launcher does not.
    p.fillRect(screen, pictures_ ? screen_look::orange() : screen_look::lightGrey());
}
