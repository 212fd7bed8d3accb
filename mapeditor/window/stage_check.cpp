#include "stage_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

#include <QFileInfo>

namespace gridpen {
namespace {

// The stage's name in the temporary folder.
const QString kStageName = QStringLiteral("check");
constexpr int kTraceLimitMs = 20000;

}  // namespace

bool parseOutcomeLine(const QByteArray& line, CheckOutcome& outcome) {
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    const QString type = o.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("error")) {
        outcome = CheckOutcome{};
        outcome.message = o.value(QStringLiteral("message")).toString();
        return true;
    }
    if (type != QStringLiteral("outcome")) return false;
    outcome = CheckOutcome{};
    const QString kind = o.value(QStringLiteral("outcome")).toString();
    if (kind == QStringLiteral("finishable"))
        outcome.kind = CheckOutcome::Kind::Finishable;
    else if (kind == QStringLiteral("unfinishable"))
        outcome.kind = CheckOutcome::Kind::Unfinishable;
    else if (kind == QStringLiteral("trap"))
        outcome.kind = CheckOutcome::Kind::Trap;
    else if (kind == QStringLiteral("undecided"))
        outcome.kind = CheckOutcome::Kind::Undecided;
    else
        return false;
    outcome.finishable = o.value(QStringLiteral("finishable")).toBool();
    outcome.frames = o.value(QStringLiteral("frames")).toInt();
    outcome.seconds = o.value(QStringLiteral("seconds")).toDouble();
    outcome.coins = o.value(QStringLiteral("coins")).toInt();
    outcome.coinsInStage = o.value(QStringLiteral("coinsInStage")).toInt();
    for (const QJsonValue& press : o.value(QStringLiteral("presses")).toArray())
        outcome.presses.push_back(press.toInt());
    const QJsonObject trap = o.value(QStringLiteral("trap")).toObject();
    for (const QJsonValue& press : trap.value(QStringLiteral("presses")).toArray())
        outcome.trapPresses.push_back(press.toInt());
    outcome.trapFrame = trap.value(QStringLiteral("frame")).toInt();
    outcome.trapMotion = trap.value(QStringLiteral("motion")).toString();
    const QJsonObject farthest = o.value(QStringLiteral("farthest")).toObject();
    if (!farthest.isEmpty()) {
        outcome.hasFarthest = true;
        outcome.farthestCol = farthest.value(QStringLiteral("col")).toInt();
        outcome.farthestRow = farthest.value(QStringLiteral("row")).toInt();
        for (const QJsonValue& press : farthest.value(QStringLiteral("presses")).toArray())
            outcome.farthestPresses.push_back(press.toInt());
    }
    const QJsonObject slack = o.value(QStringLiteral("slack")).toObject();
    if (!slack.isEmpty()) {
        outcome.hasSlack = true;
        outcome.slackFrames = slack.value(QStringLiteral("frames")).toInt();
        outcome.slackMs = slack.value(QStringLiteral("ms")).toInt();
        outcome.slackPress = slack.value(QStringLiteral("press")).toInt();
        outcome.slackCol = slack.value(QStringLiteral("col")).toInt();
        outcome.slackRow = slack.value(QStringLiteral("row")).toInt();
        outcome.tightPresses = slack.value(QStringLiteral("tightPresses")).toInt();
    }
    QJsonObject cell = o.value(QStringLiteral("cell")).toObject();
    // A stage the search could not decide: where it got farthest is still worth a look.
    if (cell.isEmpty() && outcome.kind == CheckOutcome::Kind::Undecided)
        cell = o.value(QStringLiteral("farthest")).toObject();
    if (!cell.isEmpty()) {
        outcome.hasCell = true;
        outcome.col = cell.value(QStringLiteral("col")).toInt();
        outcome.row = cell.value(QStringLiteral("row")).toInt();
    }
    return true;
}

StageCheck::StageCheck(QObject* parent) : QObject(parent) {
    connect(&child_, &EditorChildProcess::lineRead, this, [this](const QByteArray& line) {
        if (step_ == Step::Solving) {
            solverLine(line);
        } else if (const std::optional<TraceFrame> frame = parseTraceLine(line.toStdString())) {
            traceFrames_.push_back(*frame);
        }
    });
    connect(&child_, &EditorChildProcess::ended, this, [this](const ChildEnd& end) {
        if (step_ == Step::Solving)
            solverEnded(end);
        else
            traceEnded(end);
    });
    // A trace that takes this long is stopped: the trap's answer does without its explanation.
    traceLimit_.setSingleShot(true);
    traceLimit_.setInterval(kTraceLimitMs);
    connect(&traceLimit_, &QTimer::timeout, this, [this] {
        child_.stop();
        finish(outcome_);
    });
}

StageCheck::~StageCheck() { cancel(); }

bool StageCheck::start(const MapData& doc, const QString& solver, const QString& trace, QString* error) {
    cancel();
    // The solver finds a stage as the game does, <folder>/data/<stage>/map.txt, and runs the game's frame without
    // a display: the map is all it reads of the stage.
    if (const Outcome made = stage_.make(doc, QStringLiteral("data/") + kStageName, QString(), {}); !made) {
        *error = QString::fromStdString(made.reason());
        return false;
    }
    trace_ = trace;
    haveOutcome_ = false;
    outcome_ = CheckOutcome{};
    step_ = Step::Solving;
    child_.start(solver, {QStringLiteral("--json"), stage_.stage()}, EditorChildProcess::Options{});
    return true;
}

void StageCheck::cancel() {
    if (step_ == Step::Idle) return;
    step_ = Step::Idle;
    traceLimit_.stop();
    child_.stop();
    stage_.clear();
}

bool StageCheck::running() const { return step_ != Step::Idle; }

QString StageCheck::stageFolder() const { return stage_.root(); }

qint64 StageCheck::childProcessId() const { return child_.processId(); }

void StageCheck::solverLine(const QByteArray& line) {
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    if (o.value(QStringLiteral("type")).toString() == QStringLiteral("progress")) {
        emit progress(static_cast<qint64>(o.value(QStringLiteral("states")).toDouble()),
                      o.value(QStringLiteral("frame")).toInt());
        return;
    }
    if (parseOutcomeLine(line, outcome_)) haveOutcome_ = true;
}

void StageCheck::solverEnded(const ChildEnd& end) {
    if (haveOutcome_) {
        if (outcome_.kind == CheckOutcome::Kind::Trap && startTrace()) return;
        finish(outcome_);
        return;
    }
    CheckOutcome failed;
    switch (end.how) {
        case ChildEnd::How::NotStarted:
            failed.message = QStringLiteral("hop4-solve を起動できませんでした（%1）").arg(end.reason);
            break;
        case ChildEnd::How::Crashed: failed.message = QStringLiteral("hop4-solve が異常終了しました"); break;
        case ChildEnd::How::Exited:
            failed.message =
                QStringLiteral("hop4-solve が結果を出さずに終わりました（終了コード %1）").arg(end.exitCode);
            break;
    }
    finish(failed);
}

// Where the hero caught in a trap ends up: the route into the trap played on, without presses, on the stage as
// checked. False when there is nothing to play or no hop4-trace to play it.
bool StageCheck::startTrace() {
    if (outcome_.trapFrame <= 0 || trace_.isEmpty() || !QFileInfo(trace_).isExecutable()) return false;
    QStringList arguments{stage_.stage(), QStringLiteral("--frames"), QString::number(outcome_.trapFrame + 400)};
    if (!outcome_.trapPresses.isEmpty()) {
        QStringList frames;
        for (int frame : outcome_.trapPresses) frames << QString::number(frame);
        arguments << QStringLiteral("--replay") << frames.join(QLatin1Char(','));
    }
    traceFrames_.clear();
    step_ = Step::Tracing;
    emit tracing();
    child_.start(trace_, arguments, EditorChildProcess::Options{});
    traceLimit_.start();
    return true;
}

void StageCheck::traceEnded(const ChildEnd& end) {
    traceLimit_.stop();
    // The frames well after the trap is entered show where the hero stays. Only the explanation of the trap is
    // lost when the trace cannot run; the check's answer stands without it.
    if (end.how == ChildEnd::How::NotStarted)
        std::cerr << "gridpen: hop4-trace could not be started: " << end.reason.toStdString() << "\n";
    else
        outcome_.stuck = findStuckPlace(traceFrames_, outcome_.trapFrame + 100);
    finish(outcome_);
}

void StageCheck::finish(const CheckOutcome& outcome) {
    step_ = Step::Idle;
    stage_.clear();
    const CheckOutcome reported = outcome;  // `outcome` may be outcome_, which the next start clears
    emit finished(reported);
}

}  // namespace gridpen
