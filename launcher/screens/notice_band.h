// A message the menu shows for a few seconds as it appears (a program that could not be started): a dark
// band across the bottom of the window, drawn like the pause sign, that goes by itself while the menu
// scans on. It never takes a press: the switch user goes on choosing as before.
#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>

class NoticeBand : public QWidget {
    Q_OBJECT
public:
    // How long a notice stays: long enough for a caregiver to read the program's name and the reason.
    static constexpr int kShownMilliseconds = 6000;

    explicit NoticeBand(QWidget* parent);

    // Shows `text` for kShownMilliseconds; an empty text hides the band.
    void showNotice(const QString& text);
    QString text() const { return text_; }

    // Places the band across the bottom of the parent.
    void fitParent();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QTimer hideTimer_;
};
