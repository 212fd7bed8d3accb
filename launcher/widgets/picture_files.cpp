#include "picture_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

#include "user_folders.h"

namespace {

QImage readIfFile(const QString& path, QSize shownSize) {
    // A regular file within the limit: a pipe or a device is never opened, a runaway file never read.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kLargestPictureFile) return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (shownSize.isValid() && full.isValid() &&
        (full.width() > shownSize.width() || full.height() > shownSize.height())) {
        reader.setScaledSize(full.boundedTo(shownSize));
    }
    return reader.read();  // an unreadable file gives a null image
}

}  // namespace

QImage loadMenuPicture(const std::string& name, const std::string& menuFile, QSize shownSize) {
    if (name.empty()) return {};
    const QString given = QString::fromStdString(name);
    QStringList names{given};
    if (given.contains(QLatin1Char('\\'))) names << QString(given).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir menuFolder = QFileInfo(QString::fromStdString(menuFile)).absoluteDir();
    // The shipped pictures: a menu copied from the sample into the user's folder still finds them.
    const QDir shippedFolder(QString::fromStdString(user_folders::dataFolder("kel6")));
    for (const QString& n : names) {
        QImage image = readIfFile(n, shownSize);
        if (image.isNull() && QFileInfo(n).isRelative()) image = readIfFile(menuFolder.filePath(n), shownSize);
        if (image.isNull() && QFileInfo(n).isRelative()) image = readIfFile(shippedFolder.filePath(n), shownSize);
        if (!image.isNull()) return image;
    }
    return {};
}
