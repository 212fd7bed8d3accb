#include "stage_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gridpen {
namespace {

bool isMusic(const QString& name) { return name.toLower().endsWith(QStringLiteral(".mid")); }

// The file of `folder` named `name` in any letter case; empty when there is none.
QString findFile(const QString& folder, const QString& name) {
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

QString firstMusic(const QString& folder) {
    QStringList names;
    for (const QString& entry : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (isMusic(entry)) names << entry;
    return names.value(0);
}

const QString kMusicWords = QStringLiteral("曲（.mid ファイル）");

}  // namespace

QStringList stageFilesOf(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QString lower = name.toLower();
        if (lower == QStringLiteral("map2.bmp") || lower == QStringLiteral("map3.bmp") || isMusic(name)) names << name;
    }
    return names;
}

QStringList missingStageFiles(const QString& folder) {
    QStringList missing;
    for (const QString& sheet : {QStringLiteral("map2.bmp"), QStringLiteral("map3.bmp")})
        if (findFile(folder, sheet).isEmpty()) missing << sheet;
    if (firstMusic(folder).isEmpty()) missing << kMusicWords;
    return missing;
}

QStringList shippedStages(const QString& dataFolder) {
    QStringList stages;
    for (const QString& name : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = dataFolder + QLatin1Char('/') + name;
        if (!findFile(folder, QStringLiteral("map2.bmp")).isEmpty() &&
            !findFile(folder, QStringLiteral("map3.bmp")).isEmpty())
            stages << name;
    }
    return stages;
}

bool copyMissingStageFiles(const QString& from, const QString& to, QString* error) {
    QStringList copies;  // names in `from`
    for (const QString& sheet : {QStringLiteral("map2.bmp"), QStringLiteral("map3.bmp")})
        if (findFile(to, sheet).isEmpty() && !findFile(from, sheet).isEmpty()) copies << findFile(from, sheet);
    if (firstMusic(to).isEmpty() && !firstMusic(from).isEmpty()) copies << firstMusic(from);
    for (const QString& name : copies) {
        QFile source(from + QLatin1Char('/') + name);
        if (!source.copy(to + QLatin1Char('/') + name)) {
            *error = QStringLiteral("「%1」を「%2」へ写せませんでした（%3）。").arg(name, to, source.errorString());
            return false;
        }
        // A copy of a read-only shipped file must stay the user's to change.
        QFile::setPermissions(to + QLatin1Char('/') + name,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

}  // namespace gridpen
