#include "text_menu.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "label_grid.h"
#include "menu_definition.h"
#include "screen_look.h"
#include "text_grid_layout.h"

namespace {
// TextGridScreen's outer size in twips.
constexpr double kTextGridWidth = 7665;
constexpr double kTextGridHeight = 4185;
// The pattern label's font: LargeTextScreen states its face (the size is then set per label); TextGridScreen keeps the
// face at a size that reads well in its small window.
constexpr double kTextGridPoints = 12;
constexpr double kLargeTextPoints = 27.75;
}  // namespace

TextMenu::TextMenu(Variant variant, ScreenServices& services) : MenuForm(services), variant_(variant) {
    setWindowTitle(variant == Variant::TextGrid ? QStringLiteral("ＫＥＬ") : QStringLiteral("ＫＥＬ－Gy"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, screen_look::lightGrey());
    setPalette(pal);
    setAutoFillBackground(true);
    const double dpi = screen_look::logicalDpi(*this);

    grid_ = new LabelGrid(this);
    grid_->setFont(variant == Variant::TextGrid ? screen_look::pGothic(kTextGridPoints)
                                                : screen_look::pGothic(kLargeTextPoints, true));
    LabelGrid::Label& pattern = grid_->element(0);
    pattern.caption = QStringLiteral("Label1");
    pattern.visible = false;  // the pattern the item labels are copied from
    connect(grid_, &LabelGrid::surfacePressed, this, [this](Qt::MouseButton b) { surfacePressed(b); });
    connect(grid_, &LabelGrid::released, this, [this](Qt::MouseButton b) {
        if (b == Qt::LeftButton) leftHeld_ = false;
        if (b == Qt::RightButton) rightHeld_ = false;
    });

    text1_ = new QLineEdit(QStringLiteral("Text1"), this);
    text1_->setGeometry(screen_look::twipsRect(120, 120, 1215, 495, dpi));
    command1_ = new QPushButton(QStringLiteral("Command1"), this);
    command1_->setGeometry(screen_look::twipsRect(1440, 120, 1215, 495, dpi));
    // The same latch as the command "key_ch_shift".
    connect(command1_, &QPushButton::clicked, this, [this] { services_.platform.toggleKey(16); });

    if (variant == Variant::TextGrid) {
        resize(screen_look::twipsToPixels(kTextGridWidth, dpi), screen_look::twipsToPixels(kTextGridHeight, dpi));
        if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    }
    grid_->setFontRule([this](const LabelGrid::Label& label) {
        if (variant_ == Variant::TextGrid) return grid_->font();
        const double windowTwips = screen_look::pixelsToTwips(frameGeometry().height(), screen_look::logicalDpi(*this));
        QFont f = grid_->font();
        f.setPointSize(std::max(1, text_grid_layout::largeFontPoints(windowTwips, label.units.height())));
        return f;
    });
}

TextMenu::~TextMenu() = default;

void TextMenu::resizeEvent(QResizeEvent*) { grid_->setGeometry(rect()); }

void TextMenu::画面設定(MenuDefinition& menu, int32_t& gcMax, int32_t& gcX, int32_t& gcY) {
    if (!isVisible()) loadWindow(variant_ == Variant::LargeText);
    if (variant_ == Variant::TextGrid) {
        // The outer size as designed, whatever frame the window manager has put around it.
        const QSize frame = frameGeometry().size() - size();
        const double dpi = screen_look::logicalDpi(*this);
        resize(screen_look::twipsToPixels(kTextGridWidth, dpi) - frame.width(),
               screen_look::twipsToPixels(kTextGridHeight, dpi) - frame.height());
    }
    text_grid_layout::setWindowScale(*grid_, variant_ == Variant::LargeText);
    command1_->raise();
    text1_->raise();

    gcMax = menu.Kel_Gc_Max;
    gcX = menu.Kel_Gc_X;
    gcY = menu.Kel_Gc_Y;
    labels_ = text_grid_layout::layOutLabels(*grid_, menu, variant_ == Variant::TextGrid);
    // Labels to a row, as laid out (a grid of no columns is laid out as one column).
    columns_ = std::max(gcX, 1);
}

void TextMenu::画面選択(int32_t k) { highlightLabels(k, k); }

void TextMenu::highlightLabels(int32_t first, int32_t last) {
    const QColor face = palette().color(QPalette::Button);
    // Only the labels that change are drawn again: a grid of 999 labels scanned every 100 ms would otherwise
    // draw all of them (their texts fitted anew) at every step.
    for (int i = 0; i < grid_->elementCount(); ++i) {
        LabelGrid::Label& label = grid_->element(i);
        const QColor back = i >= first && i <= last ? screen_look::highlightBlue() : face;
        if (label.back == back && label.hold == 0) continue;
        label.back = back;
        label.hold = 0;
        grid_->update(grid_->pixelRect(label));
    }
}

bool TextMenu::scansByRows(const std::string& scan) {
    return QString::fromStdString(scan).trimmed().toLower() == "row";
}

void TextMenu::showHighlight() {
    const MenuScan::Highlight h = scan_->highlight();
    highlightLabels(h.first, h.last);
}

void TextMenu::showHold(double fraction) {
    const MenuScan::Highlight h = scan_->highlight();
    for (int i = 0; i < grid_->elementCount(); ++i) {
        LabelGrid::Label& label = grid_->element(i);
        const double hold = i >= h.first && i <= h.last ? fraction : 0;
        if (label.hold == hold) continue;
        label.hold = hold;
        grid_->update(grid_->pixelRect(label));
    }
}

void TextMenu::同期(MenuDefinition& menu) {
    services_.joystick.JoyCaps();  // the result does not matter
    int32_t gcMax = 0, gcX = 0, gcY = 0;
    画面設定(menu, gcMax, gcX, gcY);
    // Items beyond the grid have no label to show; the highlight passes over them like over items
    // without a command word.
    auto canStopAt = [this, &menu](int32_t k) {
        return !menu.F_GetPar_Command(k).empty() && grid_->element(k).visible;
    };
    auto scan = std::make_unique<MenuScan>(labels_, labels_, canStopAt);
    if (scansByRows(menu.Kel_Scan)) scan->scanByRows(columns_);
    leftPressed_ = rightPressed_ = leftHeld_ = rightHeld_ = false;
    startScanning(std::move(scan), menu);
    showHighlight();
    pollLoop([&] { return pass(menu); });
}

bool TextMenu::pass(MenuDefinition& menu) {
    if (timedSwitches()) {
        SwitchReading choose, next;
        readJoystickSwitches(choose, next);
        choose.down |= leftHeld_;
        choose.pressed |= leftPressed_;
        next.down |= rightHeld_;
        next.pressed |= rightPressed_;
        applySwitches(choose, next);
    } else {
        readJoystick();
        // A press on the free surface counts as it goes down.
        if (leftPressed_) scan_->ChooseFlag = vb::True;
        if (rightPressed_) scan_->NextFlag = vb::True;
    }
    leftPressed_ = rightPressed_ = false;
    if (!actOnFlags(menu, [this](int32_t, int32_t) { showHighlight(); })) return false;
    close();  // chosen: the window unloads itself
    return true;
}

void TextMenu::surfacePressed(Qt::MouseButton button) {
    if (!scan_) return;
    if (button == Qt::LeftButton) leftPressed_ = leftHeld_ = true;
    if (button == Qt::RightButton) rightPressed_ = rightHeld_ = true;
}
