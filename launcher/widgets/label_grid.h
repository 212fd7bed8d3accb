// Label1 of the text menus: a grid of text labels painted in one widget, placed in a coordinate system
// of the menu's own units that spans the whole widget. A press on a shown label is taken and dropped; a
// press anywhere else is the free window surface and is reported.
#pragma once
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class LabelGrid : public QWidget {
    Q_OBJECT
public:
    struct Label {
        QRectF units;     // left, top, width, height in the grid's units
        QString caption;  // "\r\n" breaks the line
        QColor back;
        bool visible = false;
        double hold = 0;  // how far a button's hold has come, 0 to 1, shown as a bar growing from the left
    };

    explicit LabelGrid(QWidget* parent);

    // The widget's left edge is `left`, its top edge `top`; it is `width` units wide and `height` high.
    void setScale(double left, double top, double width, double height);

    // Element 0 is the pattern the item labels are copied from; it is never shown.
    Label& element(int index) { return labels_[static_cast<size_t>(index)]; }
    const Label& element(int index) const { return labels_[static_cast<size_t>(index)]; }
    int elementCount() const { return static_cast<int>(labels_.size()); }  // the pattern included
    // Adds `count` copies of element 0 as elements 1 to count, hidden.
    void loadCopies(int count);

    // The font of the labels, asked at every paint (it may depend on the window's size).
    void setFontRule(std::function<QFont(const Label&)> rule) { fontRule_ = std::move(rule); }
    QFont fontOf(const Label& label) const;

    // The label's place in pixels of this widget (edges rounded, so neighbours touch without gaps).
    QRect pixelRect(const Label& label) const;
    // The shown label under a point of this widget, or -1 for the free surface.
    int labelAt(QPoint p) const;

signals:
    void surfacePressed(Qt::MouseButton button);
    // A button let go anywhere on the grid (the end of a press, wherever it began).
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    double toX(double units) const;
    double toY(double units) const;

    std::vector<Label> labels_;
    double left_ = 0, top_ = 0, width_ = 100, height_ = 100;
    std::function<QFont(const Label&)> fontRule_;
};
