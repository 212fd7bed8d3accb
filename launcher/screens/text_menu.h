// The text menus: Fkel2, a grid of labels below a band with Command1 and Text1 in a normal window, and
// Fkel3, the same grid in large bold type in the right third of a maximised window. The joystick is
// polled; the mouse comes from the window's own presses: left on the free surface chooses, right moves on.
#pragma once
#include <cstdint>

#include "menu_form.h"

class LabelGrid;
class QLineEdit;
class QPushButton;

class TextMenu : public MenuForm {
    Q_OBJECT
public:
    enum class Variant { Fkel2, Fkel3 };

    TextMenu(Variant variant, ScreenServices& services);
    ~TextMenu() override;

    void 同期(C_DVC& menu) override;

    // Lays out the grid: Kel_Gc_Max labels, Kel_Gc_X columns, Kel_Gc_Y rows, numbered row by row.
    void 画面設定(C_DVC& menu, int32_t& gcMax, int32_t& gcX, int32_t& gcY);
    // Every label back to the button face, label k highlighted.
    void 画面選択(int32_t k);

    // Fkel3's label font size in points for a window of `windowHeightTwips` (outer height) and labels
    // `labelHeightUnits` high: the whole part of height × 0.001 × (label height × 0.1) × 4.6.
    static int largeFontPoints(double windowHeightTwips, double labelHeightUnits);

    Variant variant() const { return variant_; }
    LabelGrid& Label1() { return *grid_; }
    QPushButton& Command1() { return *command1_; }
    QLineEdit& Text1() { return *text1_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool pass(C_DVC& menu);
    void surfacePressed(Qt::MouseButton button);

    Variant variant_;
    LabelGrid* grid_;
    QPushButton* command1_;
    QLineEdit* text1_;
    int32_t labels_ = 0;  // item labels made by 画面設定
};

class Fkel2 : public TextMenu {
public:
    explicit Fkel2(ScreenServices& services) : TextMenu(Variant::Fkel2, services) {}
};

class Fkel3 : public TextMenu {
public:
    explicit Fkel3(ScreenServices& services) : TextMenu(Variant::Fkel3, services) {}
};
