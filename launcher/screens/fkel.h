// Fkel, the picture menu: six pictures in three columns and two rows filling a maximised orange window.
// Buttons are read by polling, the mouse's wherever the pointer is.
#pragma once
#include <QImage>
#include <array>
#include <string>

#include "menu_form.h"

class QLabel;
class PictureGrid;

class Fkel : public MenuForm {
    Q_OBJECT
public:
    static constexpr int kItems = 6;

    explicit Fkel(ScreenServices& services);
    ~Fkel() override;

    void 同期(C_DVC& menu) override;

    // Copies Bmp, BmpSet and DVC of items 1 to 6 into the three lists (items the menu lacks read empty).
    void パラメータ読込(C_DVC& menu);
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

private:
    bool pass(C_DVC& menu);

    std::string menuFile_;
    std::array<std::string, kItems + 1> bmp_, bmpSet_, dvc_;  // 1-based
    std::array<QImage, kItems + 1> image1_, image2_;          // 1-based: normal and highlighted pictures
    PictureGrid* image3_;
    QLabel* label1_;
    // Presses seen by the window since the last poll: a click shorter than a poll still counts.
    bool leftPressed_ = false, rightPressed_ = false;
};
