// A stage folder holding the document as it is now, inside a temporary folder that is removed with this object
// (or by clear()): what the test play and the stage check hand to hop4 and hop4-solve, so the user's file is
// never written.
//
// An editor that is killed or crashes cannot remove its folder. Each folder is named "gridpen-stage-XXXXXX" and
// holds a lock file that its editor keeps locked (flock) while the folder is in use; removeLeftovers, run when
// the editor starts, removes the folders whose lock nobody holds. A lock is seen across process and container
// boundaries alike, and is let go by the kernel however the editor ends.
#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "map_data.h"
#include "outcome.h"
#include "unique_fd.h"

namespace gridpen {

class TemporaryStage {
public:
    // Makes <temporary folder>/<stagePath>, copies `files` there from `fromFolder` and writes `doc` as map.txt;
    // failed, with a reason a user can read and nothing left behind, when that cannot be done.
    Outcome make(const MapData& doc, const QString& stagePath, const QString& fromFolder, const QStringList& files);
    void clear();
    ~TemporaryStage();

    // Removes the stage folders in `tempFolder` left behind by editors that no longer run; the number removed.
    // A folder without its lock file yet is taken for one being made, unless it is older than an hour.
    static int removeLeftovers(const QString& tempFolder);
    // The temporary folder and the stage folder in it (empty when none is made).
    QString root() const { return folder_ ? folder_->path() : QString(); }
    QString stage() const { return stage_; }

private:
    Outcome fail(const QString& reason);

    std::unique_ptr<QTemporaryDir> folder_;
    QString stage_;
    UniqueFd lock_;  // the lock file, locked while the folder lives
};

}  // namespace gridpen
