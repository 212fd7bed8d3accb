// What a stage folder holds beside its map: the background sheet map2.bmp, the foreground sheet map3.bmp and its
// music (the first *.mid the game finds). A new stage takes them from one of the shipped stages, chosen by its
// look; nothing the user already has is ever replaced.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace gridpen {

// The picture and music files of `folder`, as they are named there (any letter case).
QStringList stageFilesOf(const QString& folder);

// What the game needs in `folder` that is not there: "map2.bmp", "map3.bmp" and "曲（.mid ファイル）" for music.
QStringList missingStageFiles(const QString& folder);

// The shipped stages under `dataFolder` that have both sheets: folder names in name order.
QStringList shippedStages(const QString& dataFolder);

// Copies the sheets and the music of stage folder `from` into `to`, each only where `to` lacks it; false with a
// reason a user can read when a copy fails (what was copied stays).
bool copyMissingStageFiles(const QString& from, const QString& to, QString* error);

}  // namespace gridpen
