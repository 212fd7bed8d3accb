#include "temporary_stage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>

#include "map_file.h"

namespace gridpen {

namespace {

const QString kFolderPrefix = QStringLiteral("gridpen-stage-");
const QString kLockName = QStringLiteral(".gridpen-lock");

// A lock file opened and locked; -1 when it cannot be (missing, or another editor holds it).
int lockFile(const QString& path, bool create) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TemporaryStage::~TemporaryStage() { clear(); }

int TemporaryStage::removeLeftovers(const QString& tempFolder) {
    int removed = 0;
    const QDir folder(tempFolder);
    const QStringList names =
        folder.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        struct stat st {};
        // Only our own folders, never a link that would lead elsewhere.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const QString lockPath = path + QLatin1Char('/') + kLockName;
        int fd = -1;
        if (QFileInfo::exists(lockPath)) {
            fd = lockFile(lockPath, false);
            if (fd < 0) continue;  // an editor holds it: in use
        } else if (std::time(nullptr) - st.st_mtime < 3600) {
            continue;  // being made just now
        }
        if (QDir(path).removeRecursively()) ++removed;
        if (fd >= 0) ::close(fd);
    }
    return removed;
}

Outcome TemporaryStage::make(const MapData& doc, const QString& stagePath, const QString& fromFolder,
                             const QStringList& files) {
    clear();
    folder_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + kFolderPrefix + QStringLiteral("XXXXXX"));
    stage_ = folder_->path() + QLatin1Char('/') + stagePath;
    if (!folder_->isValid() || !QDir().mkpath(stage_))
        return fail(QStringLiteral("一時フォルダを作れませんでした（%1）").arg(folder_->errorString()));
    lock_.reset(lockFile(folder_->path() + QLatin1Char('/') + kLockName, true));
    if (!lock_) return fail(QStringLiteral("一時フォルダに印を付けられませんでした"));
    for (const QString& file : files) {
        if (!QFile::copy(fromFolder + QLatin1Char('/') + file, stage_ + QLatin1Char('/') + file))
            return fail(QStringLiteral("「%1」を一時フォルダに写せませんでした").arg(file));
    }
    const WriteReport written = MapWrite(doc, (stage_ + QStringLiteral("/map.txt")).toStdString());
    if (!written.ok)
        return fail(
            QStringLiteral("一時フォルダに地図を書けませんでした（%1）").arg(QString::fromStdString(written.error)));
    return Outcome::done();
}

void TemporaryStage::clear() {
    folder_.reset();  // removed while still locked, so no other editor's clean-up can meet it half removed
    lock_.reset();
    stage_.clear();
}

Outcome TemporaryStage::fail(const QString& reason) {
    clear();
    return Outcome::failed(reason.toStdString());
}

}  // namespace gridpen
