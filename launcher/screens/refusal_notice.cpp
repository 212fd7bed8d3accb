#include "refusal_notice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "screen_factory.h"
#include "screen_look.h"

namespace {

class NoticeWindow : public QLabel {
public:
    explicit NoticeWindow(const QString& text) : QLabel(text) {
        setWindowTitle(QStringLiteral("kel6"));
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setMargin(48);
        setFont(screen_look::pGothic(28, true));
        setStyleSheet(QStringLiteral("background: #202020; color: white"));
    }

protected:
    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }
};

}  // namespace

void showRefusalNotice(int& argc, char** argv, const std::string& text, int milliseconds) {
    if (!windowsCanBeShown()) return;
    QApplication app(argc, argv);
    NoticeWindow window(QString::fromStdString(text) + QStringLiteral("\n\nkel6 を終わります"));
    window.showFullScreen();
    QTimer::singleShot(milliseconds, &window, &QWidget::close);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    app.exec();
}
