// "完走チェック": runs the stage solver (hop4-solve --json) as a child process on a copy of the document written into
// a temporary stage folder, follows its progress lines and reports its outcome line. The user's file is never
// written; the temporary folder is removed when the check ends or is cancelled.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QVector>

#include "map_data.h"
#include "temporary_stage.h"

namespace gridpen {

struct CheckOutcome {
    enum class Kind { Finishable, Unfinishable, Trap, Undecided, Failed };
    Kind kind = Kind::Failed;
    bool finishable = false;
    int frames = 0;
    double seconds = 0;
    int coins = 0;
    int coinsInStage = 0;
    bool hasCell = false;  // the place to look: a trap, or the farthest point of a stage that cannot be finished
    int col = 0;           // as the game numbers cells (see documentCellOfGameCell)
    int row = 0;
    QVector<int> presses;  // the fastest route's press frames
    // A trap: the press frames of the route into it, the frame it is entered and the hero's motion there.
    QVector<int> trapPresses;
    int trapFrame = 0;
    QString trapMotion;
    // The farthest place any route reached (every outcome but a failure) and a route to it.
    bool hasFarthest = false;
    int farthestCol = 0;
    int farthestRow = 0;
    QVector<int> farthestPresses;
    QString message;  // why the check failed (Kind::Failed)
};

// Reads one line of hop4-solve --json; false for a line that is not an outcome or error line.
bool parseOutcomeLine(const QByteArray& line, CheckOutcome& outcome);

class StageCheck : public QObject {
    Q_OBJECT
public:
    explicit StageCheck(QObject* parent = nullptr);
    ~StageCheck() override;

    // Writes `doc` to a temporary stage folder and starts `solver` on it; false (with a reason a user can read)
    // when that cannot be done.
    bool start(const MapData& doc, const QString& solver, QString* error);
    // Stops the solver; no outcome is reported.
    void cancel();
    bool running() const;
    // The temporary stage folder while a check runs (empty otherwise).
    QString stageFolder() const;

signals:
    void progress(qint64 states, int frame);
    void finished(const gridpen::CheckOutcome& outcome);

private:
    void readLines();
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void processFailed(QProcess::ProcessError error);
    void finish(const CheckOutcome& outcome);

    QProcess* process_ = nullptr;
    TemporaryStage stage_;
    QByteArray pending_;
    bool haveOutcome_ = false;
    CheckOutcome outcome_;
};

}  // namespace gridpen
