#include "picture_screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "menu_definition.h"
#include "picture_files.h"
#include "picture_grid.h"
#include "picture_layout.h"
#include "screen_look.h"

PictureScreen::PictureScreen(ScreenServices& services) : MenuForm(services) {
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

PictureScreen::~PictureScreen() = default;

void PictureScreen::resizeEvent(QResizeEvent*) { image3_->setGeometry(rect()); }

void PictureScreen::パラメータ読込(MenuDefinition& menu) {
    menuFile_ = menu.P_File;
    frame_ = screen_look::frameColour(menu.Kel_Frame);
    layout_ = pictureLayoutOf(menu);
    for (int k = 1; k <= kItems; ++k) {
        menu.Get_Par(k, bmp_[k], bmpSet_[k], dvc_[k]);
        label_[k] = menu.Kel_Labels != 0 ? QString::fromStdString(menu.F_GetPar_Text(k)) : QString();
    }
}

void PictureScreen::画面設定() {
    // Touching the window loads it: it comes up with the waiting label while the pictures load.
    if (!isVisible()) loadWindow(true);
    label1_->show();
    label1_->repaint();
    for (int k = 1; k <= kItems; ++k) {
        PictureGrid::Cell& cell = image3_->cell(k);
        cell.visible = false;
        cell.units = PictureGrid::cellUnits(k, layout_.columns, layout_.rows);
        cell.label = label_[k];
        // Decoded at the size a cell shows them: the screen shared among the layout's columns and rows, as the
        // window covers the screen (or the cell's own, should the window be larger).
        QSize shown = image3_->pixelRect(k).size();
        if (const QScreen* s = screen()) {
            const QSize cellOnScreen(s->size().width() / std::max(layout_.columns, 1) + 1,
                                     s->size().height() / std::max(layout_.rows, 1) + 1);
            shown = shown.expandedTo(cellOnScreen * s->devicePixelRatio());
        }
        image1_[k] = loadMenuPicture(bmp_[k], menuFile_, shown);
        image2_[k] = loadMenuPicture(bmpSet_[k], menuFile_, shown);
    }
    // Cells beyond the layout's (a 2 × 2 menu has four) are not shown.
    for (int k = 1; k <= kItems; ++k) image3_->cell(k).visible = k <= layout_.cells();
    image3_->update();
    label1_->hide();
}

void PictureScreen::同期(MenuDefinition& menu) {
    services_.joystick.JoyCaps();  // the result does not matter
    パラメータ読込(menu);
    画面設定();
    for (int k = 1; k <= kItems; ++k) image3_->setPicture(k, image1_[k]);
    showItem(1, true);

    const int32_t cells = layout_.cells();
    const int32_t existing = std::min<int32_t>(menu.itemCount(), cells);
    startScanning(std::make_unique<MenuScan>(cells, existing, [this](int32_t k) { return !dvc_[k].empty(); }), menu);
    leftPressed_ = rightPressed_ = false;
    leftHeld_ = rightHeld_ = false;
    pollLoop([&] { return pass(menu); });
}

void PictureScreen::showItem(int k, bool highlighted) {
    const bool framed = highlighted && image2_[k].isNull() && frame_;
    image3_->setPicture(k, highlighted && !framed ? image2_[k] : image1_[k]);
    image3_->setFrame(k, framed ? *frame_ : QColor());
}

void PictureScreen::showHold(double fraction) {
    for (int k = 1; k <= kItems; ++k) image3_->setHold(k, k == scan_->highlighted() ? fraction : 0);
}

void PictureScreen::readTimedSwitches() {
    SwitchReading choose, next;
    readJoystickSwitches(choose, next);
    const bool left = services_.platform.keyIsDown(1) || leftHeld_;
    const bool right = services_.platform.keyIsDown(2) || rightHeld_;
    choose.down |= left;
    choose.pressed |= leftPressed_;
    next.down |= right;
    next.pressed |= rightPressed_;
    leftPressed_ = rightPressed_ = false;
    // The program's mouse record stays current for a later menu that takes presses as they go down.
    MouseButtonRecord& m = services_.mouse;
    M_mouseBT::MouseBtnPoll(m, left, right);
    m.LeftEdge = m.RightEdge = vb::False;
    applySwitches(choose, next);
}

bool PictureScreen::pass(MenuDefinition& menu) {
    if (timedSwitches()) {
        readTimedSwitches();
        return actOnFlags(menu, [this](int32_t from, int32_t to) {
            showItem(from, false);
            showItem(to, true);
        });
    }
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
        showItem(from, false);
        showItem(to, true);
    });
}

void PictureScreen::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftPressed_ = leftHeld_ = true;
    if (e->button() == Qt::RightButton) rightPressed_ = rightHeld_ = true;
    e->accept();
}

void PictureScreen::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftHeld_ = false;
    if (e->button() == Qt::RightButton) rightHeld_ = false;
    e->accept();
}

void PictureScreen::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }
