// The sign that a menu is not yet listening: the whole menu dimmed (the highlight's frame too, so nothing looks
// ready to choose), with the waiting text across the middle in type large enough to read from a few steps away
// and a bar that shrinks as the pause after the menu appeared runs out.
#pragma once
#include <QWidget>

class PauseSign : public QWidget {
    Q_OBJECT
public:
    explicit PauseSign(QWidget* parent);

    // Shows the sign with `left` (1 to 0) of the pause still to run; 0 hides it.
    void setLeft(double left);
    double left() const { return left_; }

    // Covers the whole parent.
    void fitParent();

    // Where the waiting text and its bar stand inside a sign of `size`; the text's pixel height.
    static QRect bandIn(const QSize& size);
    static int textPixels(const QSize& size);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double left_ = 0;
};
