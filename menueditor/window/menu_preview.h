// The menu as the launcher will show it, drawn by the launcher's own screen widgets (the picture grid, the label
// grid) in an ordinary widget: the screen kind, the grid, the captions and pictures, the chosen item highlighted
// as the launcher highlights it. A click on an item chooses it for editing.
#pragma once
#include <QWidget>
#include <vector>

class MenuDefinition;
class LabelGrid;
class PictureGrid;

class MenuPreview : public QWidget {
    Q_OBJECT
public:
    explicit MenuPreview(QWidget* parent = nullptr);

    // Shows `menu` (its P_File names the folder pictures are looked for beside) with item `selected` (1-based)
    // highlighted; `marked` items (1-based) have problems and get a red corner.
    void showMenu(const MenuDefinition& menu, int selected, const std::vector<int>& marked);

    // The item (1-based) under a point of this widget, 0 for none.
    int itemAt(QPoint p) const;
    // Where item k is drawn, in this widget's pixels (empty when it is not shown).
    QRect itemRect(int k) const;

    QSize sizeHint() const override { return QSize(480, 320); }

signals:
    void itemClicked(int item);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    bool pictures_ = true;
    bool large_ = false;
    int items_ = 0;
    PictureGrid* pictureGrid_;
    LabelGrid* labelGrid_;
    QWidget* marks_;  // the problem marks, over the screen
};
