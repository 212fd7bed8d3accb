#include "temporary_stage.h"

#include <QDir>
#include <QFile>

#include "map_file.h"

namespace gridpen {

bool TemporaryStage::make(const MapData& doc, const QString& stagePath, const QString& fromFolder,
                          const QStringList& files, QString* error) {
    clear();
    folder_ = std::make_unique<QTemporaryDir>();
    stage_ = folder_->path() + QLatin1Char('/') + stagePath;
    if (!folder_->isValid() || !QDir().mkpath(stage_))
        return fail(QStringLiteral("一時フォルダを作れませんでした（%1）").arg(folder_->errorString()), error);
    for (const QString& file : files) {
        if (!QFile::copy(fromFolder + QLatin1Char('/') + file, stage_ + QLatin1Char('/') + file))
            return fail(QStringLiteral("「%1」を一時フォルダに写せませんでした").arg(file), error);
    }
    const WriteReport written = MapWrite(doc, (stage_ + QStringLiteral("/map.txt")).toStdString());
    if (!written.ok)
        return fail(
            QStringLiteral("一時フォルダに地図を書けませんでした（%1）").arg(QString::fromStdString(written.error)),
            error);
    return true;
}

void TemporaryStage::clear() {
    folder_.reset();
    stage_.clear();
}

bool TemporaryStage::fail(const QString& reason, QString* error) {
    *error = reason;
    clear();
    return false;
}

}  // namespace gridpen
