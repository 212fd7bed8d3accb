// PictureScreen, the picture menu: six pictures in three columns and two rows filling a maximised orange window (or the
// menu's own grid of up to six, picture_layout.h), with each item's text under its picture where asked for.
// Buttons are read by polling, the mouse's wherever the pointer is.
#pragma once
#include <QColor>
#include <QImage>
#include <array>
#include <optional>
#include <string>

#include "menu_form.h"
#include "picture_layout.h"

class QLabel;
class PictureGrid;

class PictureScreen : public MenuForm {
    Q_OBJECT
public:
    static constexpr int kItems = 6;

    explicit PictureScreen(ScreenServices& services);
    ~PictureScreen() override;

    void 同期(MenuDefinition& menu) override;

    // Copies Bmp, BmpSet and DVC of items 1 to 6 into the three lists (items the menu lacks read empty).
    void パラメータ読込(MenuDefinition& menu);
    // Loads the pictures and places the six display images; hides the waiting label at the end.
    void 画面設定();

    // For tests and screenshots.
    const std::string& dvcOf(int k) const { return dvc_[static_cast<size_t>(k)]; }
    PictureGrid& Image3() { return *image3_; }
    const QImage& Image1(int k) const { return image1_[static_cast<size_t>(k)]; }
    const QImage& Image2(int k) const { return image2_[static_cast<size_t>(k)]; }
    QLabel& Label1() { return *label1_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void showHold(double fraction) override;

private:
    bool pass(MenuDefinition& menu);
    // The buttons as held or not, through the acceptance time and the pause.
    void readTimedSwitches();
    // Item k as highlighted or not: its highlight picture, or its picture in the frame where it has none.
    void showItem(int k, bool highlighted);

    std::string menuFile_;
    std::array<std::string, kItems + 1> bmp_, bmpSet_, dvc_;  // 1-based
    std::array<QImage, kItems + 1> image1_, image2_;          // 1-based: normal and highlighted pictures
    std::array<QString, kItems + 1> label_;                   // 1-based: the texts written under them
    PictureLayout layout_;
    PictureGrid* image3_;
    QLabel* label1_;
    // Presses seen by the window since the last poll: a click shorter than a poll still counts.
    bool leftPressed_ = false, rightPressed_ = false;
    // Buttons held on the window (where the pointer's state cannot be asked, as on Wayland).
    bool leftHeld_ = false, rightHeld_ = false;
    std::optional<QColor> frame_;
};
