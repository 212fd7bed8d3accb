// "完走チェック": runs the stage solver (hop4-solve --json) as a child process on a copy of the document written into
// a temporary stage folder, follows its progress lines and reports its outcome line. For a trap, hop4-trace then
// plays the route into it on, on the same copy, to see where the hero ends up. Both run beside the event loop, so
// the window answers all the while. The user's file is never written; the temporary folder is removed when the
// check ends or is cancelled.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <optional>
#include <vector>

#include "editor_child_process.h"
#include "map_data.h"
#include "stuck_place.h"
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
    // How exact a player must be on the fastest route: the smallest run of frames a press of it can move in
    // and still finish, in frames and milliseconds, the first press where it is that small, the hero's cell
    // there and how many presses share that run (a finishable route only).
    bool hasSlack = false;
    int slackFrames = 0;
    int slackMs = 0;
    int slackPress = 0;
    int slackCol = 0;
    int slackRow = 0;
    int tightPresses = 0;
    // A trap: where the hero caught in it ends up and what holds it there, when hop4-trace could tell.
    std::optional<StuckPlace> stuck;
};

// Reads one line of hop4-solve --json; false for a line that is not an outcome or error line.
bool parseOutcomeLine(const QByteArray& line, CheckOutcome& outcome);

class StageCheck : public QObject {
    Q_OBJECT
public:
    explicit StageCheck(QObject* parent = nullptr);
    ~StageCheck() override;

    // Writes `doc` to a temporary stage folder and starts `solver` on it; false (with a reason a user can read)
    // when that cannot be done. `trace` (hop4-trace) explains a trap; without it a trap's answer does without.
    bool start(const MapData& doc, const QString& solver, const QString& trace, QString* error);
    // Stops the solver or the trace; no outcome is reported.
    void cancel();
    bool running() const;
    // The temporary stage folder while a check runs (empty otherwise).
    QString stageFolder() const;
    // The solver's or the trace's process id while one runs (0 otherwise).
    qint64 childProcessId() const;

signals:
    void progress(qint64 states, int frame);
    void tracing();  // the solver found a trap; hop4-trace now looks at it
    void finished(const gridpen::CheckOutcome& outcome);

private:
    void solverLine(const QByteArray& line);
    void solverEnded(const ChildEnd& end);
    bool startTrace();
    void traceEnded(const ChildEnd& end);
    void finish(const CheckOutcome& outcome);

    enum class Step { Idle, Solving, Tracing };
    Step step_ = Step::Idle;
    EditorChildProcess child_;
    QTimer traceLimit_;
    QString trace_;
    TemporaryStage stage_;
    bool haveOutcome_ = false;
    CheckOutcome outcome_;
    std::vector<TraceFrame> traceFrames_;
};

}  // namespace gridpen
