// The menu's own settings: the screen kind (each with a small picture of what it looks like), the grid, and the
// switch settings of the launcher: the times in seconds, each with the range switch users need and a suggested
// value beside it, speech, row scanning, and the frame's colour from a colour chooser.
#pragma once
#include <QWidget>

#include "menu_state.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    // Shows `settings` without reporting a change.
    void setSettings(const menupen::MenuSettings& settings);
    // `base` with the fields of the panel.
    menupen::MenuSettings settings(const menupen::MenuSettings& base) const;

    // A small picture of a screen kind: "Fz" (pictures), "Gx" (text grid), "Gy" (large text grid).
    static QIcon kindIcon(const QString& gtype);

signals:
    void settingsEdited();

private:
    bool showing_ = false;
    QComboBox* kind_;
    QSpinBox* columns_;
    QSpinBox* rows_;
    QDoubleSpinBox* interval_;
    QCheckBox* speak_;
    QDoubleSpinBox* accept_;
    QDoubleSpinBox* pause_;
    QCheckBox* rowScan_;
    QCheckBox* labels_;
    QCheckBox* pictureGrid_;
    QLineEdit* frame_;
    QWidget* frameSwatch_;
};
