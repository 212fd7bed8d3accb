#include "desktop_identity.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

#include "program_path.h"
#include "user_folders.h"

namespace desktop_identity {

std::string entryId(const std::string& program) { return "org.hop4suite." + program; }

void present(const std::string& program) {
    const QString id = QString::fromStdString(entryId(program));
    // X11 takes the window's class from the application name, Wayland's application id from the desktop
    // file name. Neither the settings nor the titles of the suite depend on the application name.
    QGuiApplication::setApplicationName(id);
    QGuiApplication::setDesktopFileName(id);
    // The desktop shows every window's title with the program's name after it ("ＫＥＬ — kel6"), and the
    // program's name alone for a window without a title of its own.
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(program));
    QGuiApplication::setWindowIcon(programIcon(program));
}

QIcon programIcon(const std::string& program) {
    const QString beside = QString::fromStdString(program::pathIn("icons/" + program + ".xpm"));
    if (QFileInfo::exists(beside)) return QIcon(beside);
    const QString id = QString::fromStdString(entryId(program));
    QIcon icon = QIcon::fromTheme(id);
    if (!icon.availableSizes().isEmpty()) return icon;
    icon = QIcon();
    // Without a desktop's icon theme (a bare X server, a kiosk session) the installed files themselves.
    const QString hicolor = QString::fromStdString(user_folders::dataFolder("icons/hicolor"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolor).arg(size).arg(id);
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

}  // namespace desktop_identity
