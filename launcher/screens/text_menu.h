// The text menus: TextGridScreen, a grid of labels below a band with Command1 and Text1 in a normal window, and
// LargeTextScreen, the same grid in large bold type in the right third of a maximised window. The joystick is
// polled; the mouse comes from the window's own presses: left on the free surface chooses, right moves on.
#pragma once
#include <cstdint>
#include <string>

#include "menu_form.h"

class LabelGrid;
class QLineEdit;
class QPushButton;

class TextMenu : public MenuForm {
    Q_OBJECT
public:
    enum class Variant { TextGrid, LargeText };

    TextMenu(Variant variant, ScreenServices& services);
    ~TextMenu() override;

    void 同期(MenuDefinition& menu) override;

    // Lays out the grid: Kel_Gc_Max labels, Kel_Gc_X columns, Kel_Gc_Y rows, numbered row by row.
    void 画面設定(MenuDefinition& menu, int32_t& gcMax, int32_t& gcX, int32_t& gcY);
    // Every label back to the button face, label k highlighted.
    void 画面選択(int32_t k);
    // The same for labels first to last (a whole row while rows are scanned).
    void highlightLabels(int32_t first, int32_t last);

    // Whether the menu's "Scan" asks for rows first, then the items of the chosen row.
    static bool scansByRows(const std::string& scan);

    Variant variant() const { return variant_; }
    LabelGrid& Label1() { return *grid_; }
    QPushButton& Command1() { return *command1_; }
    QLineEdit& Text1() { return *text1_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showHold(double fraction) override;

private:
    bool pass(MenuDefinition& menu);
    void surfacePressed(Qt::MouseButton button);
    void showHighlight();

    Variant variant_;
    LabelGrid* grid_;
    QPushButton* command1_;
    QLineEdit* text1_;
    int32_t labels_ = 0;   // item labels made by 画面設定
    int32_t columns_ = 1;  // labels in a row of the grid
    // Presses on the free surface since the last poll, and buttons held there (with an acceptance time or
    // a pause the presses are taken as held, not as they go down).
    bool leftPressed_ = false, rightPressed_ = false;
    bool leftHeld_ = false, rightHeld_ = false;
};

class TextGridScreen : public TextMenu {
public:
    explicit TextGridScreen(ScreenServices& services) : TextMenu(Variant::TextGrid, services) {}
};

class LargeTextScreen : public TextMenu {
public:
    explicit LargeTextScreen(ScreenServices& services) : TextMenu(Variant::LargeText, services) {}
};
