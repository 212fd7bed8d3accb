// The menu's own settings: the screen kind (each with a small picture of what it looks like), the grid, the
// scanning interval in seconds, speech, and the switch settings of the launcher.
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
    QSpinBox* accept_;
    QSpinBox* pause_;
    QCheckBox* rowScan_;
    QLineEdit* frame_;
};
