#include "stage_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "child_process.h"

namespace gridpen {
namespace {

// The stage's name in the temporary folder.
const QString kStageName = QStringLiteral("check");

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

StageCheck::StageCheck(QObject* parent) : QObject(parent) {}

StageCheck::~StageCheck() { cancel(); }

bool StageCheck::start(const MapData& doc, const QString& solver, QString* error) {
    cancel();
    // The solver finds a stage as the game does, <folder>/data/<stage>/map.txt, and runs the game's frame without
    // a display: the map is all it reads of the stage.
    if (const Outcome made = stage_.make(doc, QStringLiteral("data/") + kStageName, QString(), {}); !made) {
        *error = QString::fromStdString(made.reason());
        return false;
    }
    pending_.clear();
    haveOutcome_ = false;
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] { readLines(); });
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { processEnded(code, status); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) { processFailed(e); });
    endWithEditor(*process_);
    process_->start(solver, {QStringLiteral("--json"), stage_.stage()});
    return true;
}

void StageCheck::cancel() {
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
    process->deleteLater();
    stage_.clear();
}

bool StageCheck::running() const { return process_ != nullptr; }

QString StageCheck::stageFolder() const { return stage_.root(); }

void StageCheck::readLines() {
    if (!process_) return;
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("type")).toString() == QStringLiteral("progress")) {
            emit progress(static_cast<qint64>(o.value(QStringLiteral("states")).toDouble()),
                          o.value(QStringLiteral("frame")).toInt());
            if (!process_) return;  // cancelled from the progress handler
            continue;
        }
        if (parseOutcomeLine(line, outcome_)) haveOutcome_ = true;
    }
}

void StageCheck::processEnded(int exitCode, QProcess::ExitStatus status) {
    readLines();
    if (!process_) return;
    if (haveOutcome_) {
        finish(outcome_);
        return;
    }
    CheckOutcome failed;
    failed.message = status == QProcess::CrashExit
                         ? QStringLiteral("hop4-solve が異常終了しました")
                         : QStringLiteral("hop4-solve が結果を出さずに終わりました（終了コード %1）").arg(exitCode);
    finish(failed);
}

void StageCheck::processFailed(QProcess::ProcessError error) {
    if (!process_ || error != QProcess::FailedToStart) return;  // the other errors end in finished()
    CheckOutcome failed;
    failed.message = QStringLiteral("hop4-solve を起動できませんでした（%1）").arg(process_->errorString());
    finish(failed);
}

void StageCheck::finish(const CheckOutcome& outcome) {
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    process->deleteLater();
    stage_.clear();
    emit finished(outcome);
}

}  // namespace gridpen
