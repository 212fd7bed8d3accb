// "試す" and "ここから試す": the game started on the document as it is now. The document is written, with the
// stage's pictures and music copied from the map's folder, into a temporary stage folder named like the map's
// folder; hop4 plays it with --stage (and --start for a chosen cell, --replay to watch a route) and --test-play
// (no line in the player's play log) as a child process, so the editor stays usable and the user's file is never
// written. When the game ends with an error its message comes back.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "editor_child_process.h"
#include "map_data.h"
#include "temporary_stage.h"

namespace gridpen {

// A terrain cell as the game numbers it (map column, map row).
struct GameCell {
    int col = 0;
    int row = 0;
};

// The game cell of a document cell; empty for a cell outside the map (the mark columns 1-3, the header line).
std::optional<GameCell> gameCellOfDocumentCell(int line, int column);

class TestPlay : public QObject {
    Q_OBJECT
public:
    explicit TestPlay(QObject* parent = nullptr);
    ~TestPlay() override;

    // Writes the stage and starts `game` (the hop4 program) from its own folder; false, with a reason a user
    // can read, when that cannot be done. A game that still runs from an earlier start is ended first.
    // `replay`, when not empty, is a route's press frames for the game to play by itself.
    bool start(const MapData& doc, const QString& mapFolder, const QString& game, std::optional<GameCell> from,
               const QVector<int>& replay, QString* error);
    // Ends the game; nothing is reported.
    void stop();
    bool running() const { return game_.running(); }
    // While the game runs: the temporary stage folder and the arguments hop4 was given.
    QString stageFolder() const { return stage_.stage(); }
    QStringList arguments() const { return arguments_; }

signals:
    // The game has ended: `error` is empty after a normal end, else what went wrong (the game's own message).
    void ended(const QString& error);

private:
    void gameEnded(const ChildEnd& end);

    EditorChildProcess game_;
    TemporaryStage stage_;
    QStringList arguments_;
};

}  // namespace gridpen
