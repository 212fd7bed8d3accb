#include "test_play.h"

#include <QDir>
#include <QFileInfo>

#include "child_process.h"
#include "map_data.h"
#include "stage_files.h"

namespace gridpen {
namespace {

// The game's own message from its error output: from its "hop4: " line on, without what libraries print around
// it (sound-library notes before it, a sanitizer report after it in test builds). The whole output when there is
// no such line.
QString gameMessageOf(const QString& output) {
    const QStringList lines = output.split(QLatin1Char('\n'));
    QStringList message;
    for (const QString& line : lines) {
        if (message.isEmpty()) {
            if (line.startsWith(QStringLiteral("hop4: "))) message << line.mid(6);
        } else if (line.trimmed().isEmpty() || line.startsWith(QStringLiteral("=="))) {
            break;
        } else {
            message << line;
        }
    }
    return message.isEmpty() ? output.trimmed() : message.join(QLatin1Char('\n')).trimmed();
}

}  // namespace

std::optional<GameCell> gameCellOfDocumentCell(int line, int column) {
    if (line < 2 || column < 4 || !MapData::inDocument(line, column)) return std::nullopt;
    return GameCell{column - 3, line - 1};
}

TestPlay::TestPlay(QObject* parent) : QObject(parent) {}

TestPlay::~TestPlay() { stop(); }

bool TestPlay::start(const MapData& doc, const QString& mapFolder, const QString& game, std::optional<GameCell> from,
                     const QVector<int>& replay, QString* error) {
    stop();
    if (!QFileInfo(game).isExecutable()) {
        *error = QStringLiteral("ゲーム（%1）が見つかりません。").arg(game);
        return false;
    }
    // The game names the stage (intro, play log) after its folder: the map's folder name, as it will ship.
    QString name = QFileInfo(mapFolder).fileName();
    if (name.isEmpty()) name = QStringLiteral("試作");
    if (const Outcome made = stage_.make(doc, name, mapFolder, stageFilesOf(mapFolder)); !made) {
        *error = QString::fromStdString(made.reason());
        return false;
    }
    arguments_ = {QStringLiteral("--stage"), stage_.stage()};
    if (from) arguments_ << QStringLiteral("--start") << QStringLiteral("%1,%2").arg(from->col).arg(from->row);
    if (!replay.isEmpty()) {
        QStringList frames;
        for (int frame : replay) frames << QString::number(frame);
        arguments_ << QStringLiteral("--replay") << frames.join(QLatin1Char(','));
    }
    // A try-out is not the player's: the game keeps it out of the monthly play log.
    arguments_ << QStringLiteral("--test-play");

    process_ = new QProcess(this);
    process_->setWorkingDirectory(QFileInfo(game).absolutePath());
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardOutputFile(QProcess::nullDevice());
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { processEnded(code, status); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) { processFailed(e); });
    endWithEditor(*process_);
    process_->start(game, arguments_);
    return true;
}

void TestPlay::stop() {
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();  // the game leaves as on Esc and gives the screen back
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    process->deleteLater();
    stage_.clear();
}

void TestPlay::processEnded(int exitCode, QProcess::ExitStatus status) {
    if (!process_) return;
    if (status == QProcess::CrashExit) {
        finish(QStringLiteral("ゲームが異常終了しました。"));
        return;
    }
    if (exitCode == 0) {
        finish(QString());
        return;
    }
    // The game names the file or setting that stopped it on its error output.
    const QString message = gameMessageOf(QString::fromUtf8(process_->readAllStandardError()));
    finish(message.isEmpty() ? QStringLiteral("ゲームがエラーで終わりました（終了コード %1）。").arg(exitCode)
                             : message);
}

void TestPlay::processFailed(QProcess::ProcessError error) {
    if (!process_ || error != QProcess::FailedToStart) return;  // the other errors end in finished()
    finish(QStringLiteral("ゲームを起動できませんでした（%1）。").arg(process_->errorString()));
}

void TestPlay::finish(const QString& error) {
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    process->deleteLater();
    stage_.clear();
    emit ended(error);
}

}  // namespace gridpen
