#include "test_play.h"

#include <QDir>
#include <QFileInfo>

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

TestPlay::TestPlay(QObject* parent) : QObject(parent) {
    connect(&game_, &EditorChildProcess::ended, this, [this](const ChildEnd& end) { gameEnded(end); });
}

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

    EditorChildProcess::Options options;
    options.readLines = false;
    options.keepErrorOutput = true;  // the game names the file or setting that stopped it there
    options.workingFolder = QFileInfo(game).absolutePath();
    game_.start(game, arguments_, options);
    return true;
}

void TestPlay::stop() {
    if (!game_.running()) return;
    game_.stop(std::chrono::seconds(3));  // SIGTERM: the game leaves as on Esc and gives the screen back
    stage_.clear();
}

void TestPlay::gameEnded(const ChildEnd& end) {
    stage_.clear();
    switch (end.how) {
        case ChildEnd::How::NotStarted:
            emit ended(QStringLiteral("ゲームを起動できませんでした（%1）。").arg(end.reason));
            return;
        case ChildEnd::How::Crashed: emit ended(QStringLiteral("ゲームが異常終了しました。")); return;
        case ChildEnd::How::Exited: break;
    }
    if (end.exitCode == 0) {
        emit ended(QString());
        return;
    }
    const QString message = gameMessageOf(QString::fromUtf8(end.errorOutput));
    emit ended(message.isEmpty() ? QStringLiteral("ゲームがエラーで終わりました（終了コード %1）。").arg(end.exitCode)
                                 : message);
}

}  // namespace gridpen
