// The sign that a menu is not yet listening: a dark band across the top of the window with the waiting
// text and a bar that shrinks as the pause after the menu appeared runs out.
#pragma once
#include <QWidget>

class PauseSign : public QWidget {
    Q_OBJECT
public:
    explicit PauseSign(QWidget* parent);

    // Shows the sign with `left` (1 to 0) of the pause still to run; 0 hides it.
    void setLeft(double left);
    double left() const { return left_; }

    // Places the band across the top of the parent.
    void fitParent();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double left_ = 0;
};
