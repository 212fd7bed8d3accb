// The keys an item can send, laid out like a keyboard, with Shift and Alt to hold for the next key.
#pragma once
#include <QWidget>

class QPushButton;

class KeyChooser : public QWidget {
    Q_OBJECT
public:
    explicit KeyChooser(QWidget* parent = nullptr);

signals:
    // A key was pressed on the list, with the Shift and Alt buttons as they stood (they are then let go).
    void keyChosen(int code, bool shift, bool alt);

private:
    QPushButton* shift_;
    QPushButton* alt_;
};
