#include "fkel.h"

#include <QLabel>
#include <QMouseEvent>

#include "c_dvc.h"
#include "picture_files.h"
#include "picture_grid.h"
#include "screen_look.h"

Fkel::Fkel(ScreenServices& services) : MenuForm(services) {
    setWindowTitle(QStringLiteral("ＫＥＬ"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, screen_look::orange());
    setPalette(pal);
    setAutoFillBackground(true);

    image3_ = new PictureGrid(this);
    for (int k = 1; k <= kItems; ++k) image3_->cell(k).visible = false;

    label1_ = new QLabel(QStringLiteral("暫くお待ち下さい・・・"), this);
    label1_->setFont(screen_look::pGothic(36));
    QPalette labelPal = label1_->palette();
    labelPal.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(labelPal);
    label1_->setGeometry(screen_look::twipsRect(0, 0, 7695, 975, screen_look::logicalDpi(*this)));
    label1_->raise();
}

Fkel::~Fkel() = default;

void Fkel::resizeEvent(QResizeEvent*) { image3_->setGeometry(rect()); }

void Fkel::パラメータ読込(C_DVC& menu) {
    menuFile_ = menu.P_File;
    for (int k = 1; k <= kItems; ++k) menu.Get_Par(k, bmp_[k], bmpSet_[k], dvc_[k]);
}

void Fkel::画面設定() {
    // Touching the window loads it: it comes up with the waiting label while the pictures load.
    if (!isVisible()) loadWindow(true);
    label1_->show();
    label1_->repaint();
    for (int k = 1; k <= kItems; ++k) {
        PictureGrid::Cell& cell = image3_->cell(k);
        cell.visible = false;
        image1_[k] = loadMenuPicture(bmp_[k], menuFile_);
        image2_[k] = loadMenuPicture(bmpSet_[k], menuFile_);
        cell.units = PictureGrid::cellUnits(k);
    }
    for (int k = 1; k <= kItems; ++k) image3_->cell(k).visible = true;
    image3_->update();
    label1_->hide();
}

void Fkel::同期(C_DVC& menu) {
    services_.joystick.JoyCaps();  // the result does not matter
    パラメータ読込(menu);
    画面設定();
    for (int k = 1; k <= kItems; ++k) image3_->setPicture(k, image1_[k]);
    image3_->setPicture(1, image2_[1]);

    const int32_t existing = std::min<int32_t>(menu.DL_cnt, kItems);
    startScanning(std::make_unique<MenuScan>(kItems, existing, [this](int32_t k) { return !dvc_[k].empty(); }), menu);
    leftPressed_ = rightPressed_ = false;
    pollLoop([&] { return pass(menu); });
}

bool Fkel::pass(C_DVC& menu) {
    readJoystick();
    const bool left = services_.platform.keyIsDown(1) || leftPressed_;
    const bool right = services_.platform.keyIsDown(2) || rightPressed_;
    leftPressed_ = rightPressed_ = false;
    MouseButtonRecord& m = services_.mouse;
    M_mouseBT::MouseBtnPoll(m, left, right);
    scan_->ChooseFlag |= m.LeftEdge;
    scan_->NextFlag |= m.RightEdge;
    m.LeftEdge = m.RightEdge = vb::False;
    return actOnFlags(menu, [this](int32_t from, int32_t to) {
        image3_->setPicture(from, image1_[from]);
        image3_->setPicture(to, image2_[to]);
    });
}

void Fkel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftPressed_ = true;
    if (e->button() == Qt::RightButton) rightPressed_ = true;
    e->accept();
}

void Fkel::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }
