#include "settings_panel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "screen_look.h"
#include "switch_settings.h"

namespace {

// The screen kinds as the launcher tells them apart; any other GType shows the pictures.
const QStringList kKinds = {QStringLiteral("Fz"), QStringLiteral("Gx"), QStringLiteral("Gy")};
const QStringList kKindNames = {QStringLiteral("絵のメニュー（6枚、全画面）"),
                                QStringLiteral("文字のメニュー（ウィンドウ）"),
                                QStringLiteral("大きな文字のメニュー（全画面）")};

}  // namespace

QIcon SettingsPanel::kindIcon(const QString& gtype) {
    QPixmap pixmap(48, 32);
    QPainter p(&pixmap);
    if (gtype == QStringLiteral("Gx") || gtype == QStringLiteral("Gy")) {
        p.fillRect(pixmap.rect(), screen_look::lightGrey());
        const QRect grid = gtype == QStringLiteral("Gx") ? QRect(2, 11, 44, 19) : QRect(32, 2, 14, 28);
        const int columns = gtype == QStringLiteral("Gx") ? 3 : 1;
        const int rows = gtype == QStringLiteral("Gx") ? 2 : 4;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QRect cell(grid.left() + c * grid.width() / columns, grid.top() + r * grid.height() / rows,
                                 grid.width() / columns - 1, grid.height() / rows - 1);
                p.fillRect(cell, r == 0 && c == 0 ? screen_look::highlightBlue() : QColor(240, 240, 240));
                p.setPen(Qt::gray);
                p.drawRect(cell);
            }
        }
    } else {
        p.fillRect(pixmap.rect(), screen_look::orange());
        for (int k = 0; k < 6; ++k) {
            const QRect cell(2 + (k % 3) * 15, 2 + (k / 3) * 15, 13, 13);
            p.fillRect(cell, k == 0 ? QColor(255, 215, 0) : QColor(255, 245, 230));
        }
    }
    return QIcon(pixmap);
}

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("screenKind"));
    kind_->setIconSize(QSize(48, 32));
    for (int i = 0; i < kKinds.size(); ++i) kind_->addItem(kindIcon(kKinds[i]), kKindNames[i]);
    form->addRow(QStringLiteral("画面"), kind_);

    columns_ = new QSpinBox(this);
    columns_->setObjectName(QStringLiteral("columns"));
    rows_ = new QSpinBox(this);
    rows_->setObjectName(QStringLiteral("rows"));
    for (QSpinBox* box : {columns_, rows_}) box->setRange(1, 30);
    auto* grid = new QHBoxLayout;
    grid->addWidget(columns_);
    grid->addWidget(new QLabel(QStringLiteral("列 ×"), this));
    grid->addWidget(rows_);
    grid->addWidget(new QLabel(QStringLiteral("行"), this));
    form->addRow(QStringLiteral("並び（文字のメニュー）"), grid);

    // The times in seconds, each with the range switch users need and a suggestion beside it.
    auto timeRow = [&](const char* key, const char* name, const QString& label, const QString& offText) {
        const menupen::SwitchTime* time = nullptr;
        for (const menupen::SwitchTime& t : menupen::switchTimes()) {
            if (t.key == key) time = &t;
        }
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimals(time->stepSeconds < 0.5 ? 2 : 1);
        box->setRange(0, time->maxSeconds);
        box->setSingleStep(time->stepSeconds);
        box->setSuffix(QStringLiteral(" 秒"));
        box->setSpecialValueText(offText);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(box);
        auto* suggestion = new QLabel(QString::fromStdString(time->suggestion), this);
        suggestion->setObjectName(QString::fromLatin1(name) + QStringLiteral("Suggestion"));
        suggestion->setWordWrap(true);
        suggestion->setStyleSheet(QStringLiteral("color: #555555; font-size: small"));
        column->addWidget(suggestion);
        form->addRow(label, column);
        return box;
    };
    interval_ =
        timeRow("Interval1", "interval", QStringLiteral("ハイライトが進む間隔"), QStringLiteral("自動で進まない"));
    // Less than half a second is no scanning a switch user can follow: the box offers none (0 = no scanning).
    connect(interval_, &QDoubleSpinBox::editingFinished, this, [this] {
        if (interval_->value() > 0 && interval_->value() < 0.5) interval_->setValue(0.5);
    });

    labels_ = new QCheckBox(QStringLiteral("絵の下に文字を出す（絵のメニュー）"), this);
    labels_->setObjectName(QStringLiteral("labels"));
    pictureGrid_ = new QCheckBox(QStringLiteral("項目の数に合わせて絵を大きく並べる（絵のメニュー）"), this);
    pictureGrid_->setObjectName(QStringLiteral("pictureGrid"));
    form->addRow(QString(), labels_);
    form->addRow(QString(), pictureGrid_);

    speak_ = new QCheckBox(QStringLiteral("項目を読み上げる"), this);
    speak_->setObjectName(QStringLiteral("speak"));
    form->addRow(QString(), speak_);

    accept_ = timeRow("Accept", "accept", QStringLiteral("押し続ける長さ"), QStringLiteral("使わない"));
    pause_ = timeRow("Pause", "pause", QStringLiteral("出てすぐ押しを無視"), QStringLiteral("使わない"));
    rowScan_ = new QCheckBox(QStringLiteral("行ごとに選んでから列を選ぶ（文字のメニュー）"), this);
    rowScan_->setObjectName(QStringLiteral("rowScan"));
    form->addRow(QString(), rowScan_);
    frame_ = new QLineEdit(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setPlaceholderText(QStringLiteral("例: #FFD700（0 で枠なし）"));
    frameSwatch_ = new QWidget(this);
    frameSwatch_->setFixedSize(24, 24);
    frameSwatch_->setAutoFillBackground(true);
    auto* chooseColour = new QPushButton(QStringLiteral("色を選ぶ…"), this);
    chooseColour->setObjectName(QStringLiteral("chooseFrameColour"));
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(frameSwatch_);
    frameRow->addWidget(frame_, 1);
    frameRow->addWidget(chooseColour);
    form->addRow(QStringLiteral("選択画像のない絵の枠の色"), frameRow);
    connect(chooseColour, &QPushButton::clicked, this, [this] {
        const QColor start(frame_->text().trimmed());
        const QColor chosen =
            QColorDialog::getColor(start.isValid() ? start : QColor(255, 215, 0), this, QStringLiteral("枠の色"));
        if (chosen.isValid()) frame_->setText(chosen.name(QColor::HexRgb).toUpper());
    });
    connect(frame_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QColor colour(text.trimmed());
        QPalette palette = frameSwatch_->palette();
        palette.setColor(QPalette::Window, colour.isValid() ? colour : palette.color(QPalette::Base));
        frameSwatch_->setPalette(palette);
    });

    auto changed = [this] {
        if (!showing_) emit settingsEdited();
    };
    connect(kind_, &QComboBox::currentIndexChanged, this, changed);
    connect(columns_, &QSpinBox::valueChanged, this, changed);
    connect(rows_, &QSpinBox::valueChanged, this, changed);
    connect(interval_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(speak_, &QCheckBox::toggled, this, changed);
    connect(accept_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(pause_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(rowScan_, &QCheckBox::toggled, this, changed);
    connect(labels_, &QCheckBox::toggled, this, changed);
    connect(pictureGrid_, &QCheckBox::toggled, this, changed);
    connect(frame_, &QLineEdit::textChanged, this, changed);
}

void SettingsPanel::setSettings(const menupen::MenuSettings& s) {
    showing_ = true;
    const int kind = kKinds.indexOf(QString::fromStdString(s.gtype));
    kind_->setCurrentIndex(kind < 0 ? 0 : kind);
    columns_->setValue(s.columns);
    rows_->setValue(s.rows);
    // A file's time beyond the range offered is shown as it is, never cut to the range.
    auto showSeconds = [](QDoubleSpinBox* box, double seconds, double usualMax) {
        box->setMaximum(std::max(usualMax, seconds));
        box->setValue(seconds);
    };
    showSeconds(interval_, s.intervalMs <= 0 ? 0 : s.intervalMs / 1000.0, 10);
    auto extra = [&](const char* key) {
        auto it = s.extra.find(key);
        return it == s.extra.end() ? std::string() : it->second;
    };
    const std::string speak = extra("Speak");
    speak_->setChecked(!speak.empty() && std::atoi(speak.c_str()) != 0);
    showSeconds(accept_, std::max(std::atoi(extra("Accept").c_str()), 0) / 1000.0, 2);
    showSeconds(pause_, std::max(std::atoi(extra("Pause").c_str()), 0) / 1000.0, 5);
    rowScan_->setChecked(extra("Scan") == "row");
    labels_->setChecked(std::atoi(extra("Labels").c_str()) != 0);
    pictureGrid_->setChecked(std::atoi(extra("PictureGrid").c_str()) != 0);
    if (frame_->text() != QString::fromStdString(extra("Frame")))
        frame_->setText(QString::fromStdString(extra("Frame")));
    showing_ = false;
}

menupen::MenuSettings SettingsPanel::settings(const menupen::MenuSettings& base) const {
    menupen::MenuSettings s = base;
    // A GType the launcher shows as pictures is kept as it is spelt while the pictures stay chosen.
    const bool keepGtype = kind_->currentIndex() == 0 && !kKinds.mid(1).contains(QString::fromStdString(base.gtype));
    if (!keepGtype) s.gtype = kKinds[kind_->currentIndex()].toStdString();
    s.columns = columns_->value();
    s.rows = rows_->value();
    const int32_t ms = static_cast<int32_t>(std::lround(interval_->value() * 1000));
    // The same time as before (shown rounded to a tenth) keeps its exact milliseconds.
    if (std::lround(base.intervalMs / 100.0) != std::lround(ms / 100.0) || (base.intervalMs <= 0) != (ms <= 0))
        s.intervalMs = ms;
    auto setExtra = [&](const char* key, const std::string& value) {
        std::string& held = s.extra[key];
        held = value;
    };
    const std::string speakBefore = base.extra.count("Speak") ? base.extra.at("Speak") : "";
    const bool spokeBefore = !speakBefore.empty() && std::atoi(speakBefore.c_str()) != 0;
    if (speak_->isChecked() != spokeBefore) setExtra("Speak", speak_->isChecked() ? "1" : "");
    // Milliseconds in the file; the same time as before (shown rounded) keeps the file's own value.
    auto number = [&](const char* key, const QDoubleSpinBox* box) {
        const std::string before = base.extra.count(key) ? base.extra.at(key) : "";
        const long ms = std::lround(box->value() * 1000);
        const double shownBefore = std::max(std::atoi(before.c_str()), 0) / 1000.0;
        if (std::abs(shownBefore - box->value()) >= 0.005) setExtra(key, ms == 0 ? "" : std::to_string(ms));
    };
    number("Accept", accept_);
    number("Pause", pause_);
    const std::string scanBefore = base.extra.count("Scan") ? base.extra.at("Scan") : "";
    if ((scanBefore == "row") != rowScan_->isChecked()) setExtra("Scan", rowScan_->isChecked() ? "row" : "");
    setExtra("Frame", frame_->text().trimmed().toStdString());
    // On or off; a value the file spells otherwise ("2") is kept while the box says the same.
    auto flag = [&](const char* key, const QCheckBox* box) {
        const std::string before = base.extra.count(key) ? base.extra.at(key) : "";
        if ((std::atoi(before.c_str()) != 0) != box->isChecked()) setExtra(key, box->isChecked() ? "1" : "");
    };
    flag("Labels", labels_);
    flag("PictureGrid", pictureGrid_);
    return s;
}
