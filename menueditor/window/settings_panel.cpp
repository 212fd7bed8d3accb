#include "settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <cmath>

#include "screen_look.h"

namespace {

// The screen kinds as the launcher tells them apart; any other GType shows the pictures.
const QStringList kKinds = {QStringLiteral("Fz"), QStringLiteral("Gx"), QStringLiteral("Gy")};
const QStringList kKindNames = {QStringLiteral("絵のメニュー（6枚、全画面）"),
                                QStringLiteral("文字のメニュー（ウィンドウ）"),
                                QStringLiteral("大きな文字のメニュー（全画面）")};

std::string numberOrEmpty(const QSpinBox* box) { return box->value() == 0 ? "" : std::to_string(box->value()); }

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

    interval_ = new QDoubleSpinBox(this);
    interval_->setObjectName(QStringLiteral("interval"));
    interval_->setRange(0, 600);
    interval_->setDecimals(1);
    interval_->setSingleStep(0.5);
    interval_->setSuffix(QStringLiteral(" 秒"));
    interval_->setSpecialValueText(QStringLiteral("自動で進まない"));
    form->addRow(QStringLiteral("ハイライトが進む間隔"), interval_);

    speak_ = new QCheckBox(QStringLiteral("項目を読み上げる"), this);
    speak_->setObjectName(QStringLiteral("speak"));
    form->addRow(QString(), speak_);

    accept_ = new QSpinBox(this);
    accept_->setObjectName(QStringLiteral("accept"));
    pause_ = new QSpinBox(this);
    pause_->setObjectName(QStringLiteral("pause"));
    for (QSpinBox* box : {accept_, pause_}) {
        box->setRange(0, 60000);
        box->setSingleStep(100);
        box->setSuffix(QStringLiteral(" ミリ秒"));
        box->setSpecialValueText(QStringLiteral("使わない"));
    }
    form->addRow(QStringLiteral("押し続ける長さ"), accept_);
    form->addRow(QStringLiteral("出てすぐ押しを無視"), pause_);
    rowScan_ = new QCheckBox(QStringLiteral("行ごとに選んでから列を選ぶ（文字のメニュー）"), this);
    rowScan_->setObjectName(QStringLiteral("rowScan"));
    form->addRow(QString(), rowScan_);
    frame_ = new QLineEdit(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setPlaceholderText(QStringLiteral("例: #FFD700（0 で枠なし）"));
    form->addRow(QStringLiteral("選択画像のない絵の枠の色"), frame_);

    auto changed = [this] {
        if (!showing_) emit settingsEdited();
    };
    connect(kind_, &QComboBox::currentIndexChanged, this, changed);
    connect(columns_, &QSpinBox::valueChanged, this, changed);
    connect(rows_, &QSpinBox::valueChanged, this, changed);
    connect(interval_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(speak_, &QCheckBox::toggled, this, changed);
    connect(accept_, &QSpinBox::valueChanged, this, changed);
    connect(pause_, &QSpinBox::valueChanged, this, changed);
    connect(rowScan_, &QCheckBox::toggled, this, changed);
    connect(frame_, &QLineEdit::textChanged, this, changed);
}

void SettingsPanel::setSettings(const menupen::MenuSettings& s) {
    showing_ = true;
    const int kind = kKinds.indexOf(QString::fromStdString(s.gtype));
    kind_->setCurrentIndex(kind < 0 ? 0 : kind);
    columns_->setValue(s.columns);
    rows_->setValue(s.rows);
    interval_->setValue(s.intervalMs <= 0 ? 0 : s.intervalMs / 1000.0);
    auto extra = [&](const char* key) {
        auto it = s.extra.find(key);
        return it == s.extra.end() ? std::string() : it->second;
    };
    const std::string speak = extra("Speak");
    speak_->setChecked(!speak.empty() && std::atoi(speak.c_str()) != 0);
    accept_->setValue(std::atoi(extra("Accept").c_str()));
    pause_->setValue(std::atoi(extra("Pause").c_str()));
    rowScan_->setChecked(extra("Scan") == "row");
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
    if (std::lround(base.intervalMs / 100.0) != std::lround(ms / 100.0) || base.intervalMs <= 0 != (ms <= 0))
        s.intervalMs = ms;
    auto setExtra = [&](const char* key, const std::string& value) {
        std::string& held = s.extra[key];
        held = value;
    };
    const std::string speakBefore = base.extra.count("Speak") ? base.extra.at("Speak") : "";
    const bool spokeBefore = !speakBefore.empty() && std::atoi(speakBefore.c_str()) != 0;
    if (speak_->isChecked() != spokeBefore) setExtra("Speak", speak_->isChecked() ? "1" : "");
    auto number = [&](const char* key, const QSpinBox* box) {
        const std::string before = base.extra.count(key) ? base.extra.at(key) : "";
        if (std::atoi(before.c_str()) != box->value()) setExtra(key, numberOrEmpty(box));
    };
    number("Accept", accept_);
    number("Pause", pause_);
    const std::string scanBefore = base.extra.count("Scan") ? base.extra.at("Scan") : "";
    if ((scanBefore == "row") != rowScan_->isChecked()) setExtra("Scan", rowScan_->isChecked() ? "row" : "");
    setExtra("Frame", frame_->text().trimmed().toStdString());
    return s;
}
