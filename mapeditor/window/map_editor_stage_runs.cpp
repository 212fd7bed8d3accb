// The editing window's runs of the stage: "完走チェック" with its progress and its answer, "試す" and
// "ここから試す" with the stage files the game needs.
#include <QProgressDialog>

#include "check_answer.h"
#include "map_editor_window.h"
#include "map_editor_words.h"
#include "stage_files.h"

namespace gridpen {

void MapEditorWindow::checkStage() {
    if (stroking_ || checkRunning()) return;
    if (!QFileInfo(solverProgram_).isExecutable()) {
        tell(QStringLiteral("完走チェックに使う hop4-solve が見つかりません（%1）。").arg(solverProgram_),
             EditorDialogs::Kind::Warning);
        return;
    }
    QString error;
    if (!check_.start(doc_, solverProgram_, traceProgram_, &error)) {
        tell(QStringLiteral("完走チェックを始められませんでした。\n理由: %1").arg(error), EditorDialogs::Kind::Warning);
        return;
    }
    markLine_ = markColumn_ = 0;
    表示更新();
    // The check works on the document as it was when it started: the window waits for it.
    checkProgress_ =
        new QProgressDialog(QStringLiteral("完走できるか調べています…"), QStringLiteral("中止"), 0, 0, this);
    checkProgress_->setWindowTitle(QStringLiteral("完走チェック"));
    checkProgress_->setWindowModality(Qt::WindowModal);
    checkProgress_->setMinimumDuration(0);
    checkProgress_->setAutoClose(false);
    checkProgress_->setAutoReset(false);
    connect(checkProgress_, &QProgressDialog::canceled, this, [this] { cancelCheck(); });
    checkProgress_->show();
}

void MapEditorWindow::cancelCheck() {
    check_.cancel();
    closeCheckProgress();
}

void MapEditorWindow::closeCheckProgress() {
    if (!checkProgress_) return;
    checkProgress_->disconnect(this);
    checkProgress_->deleteLater();
    checkProgress_ = nullptr;
}

void MapEditorWindow::checkFinished(const CheckOutcome& outcome) {
    closeCheckProgress();
    // The check worked on the document as it is now: the window waited for it.
    const CheckAnswer answer = answerCheck(outcome, doc_, outcome.stuck);
    if (answer.hasCell) showCell(answer.line, answer.column);
    if (answer.route) {
        const bool watch =
            dialogs_.tellWithAction(this, editorTitle(), answer.text, answer.kind, QStringLiteral("見る"));
        emit checkEnded();
        if (watch) playRoute(*answer.route);
        return;
    }
    tell(answer.text, answer.kind);
    emit checkEnded();
}

void MapEditorWindow::playStage() { startPlay(std::nullopt); }

void MapEditorWindow::playRoute(const QVector<int>& presses) {
    // An empty route has no press at all: a frame number past any play stands in for "none".
    startPlay(std::nullopt, presses.isEmpty() ? QVector<int>{99999999} : presses);
}

void MapEditorWindow::playStageFrom(int line, int column) {
    const std::optional<GameCell> cell = gameCellOfDocumentCell(line, column);
    if (!cell) {
        tell(QStringLiteral("ここから試すには、地図のマス（2行目から、4列目から）を指してください。"),
             EditorDialogs::Kind::Information);
        return;
    }
    startPlay(cell);
}

void MapEditorWindow::playStageHere() { playStageFrom(lastPointerLine_, lastPointerColumn_); }

// The game needs the stage's two sheets; missing music only leaves it silent. Either is said in plain words,
// with the user's folder, and what is missing can be copied from a shipped stage.
bool MapEditorWindow::mayPlay() {
    const QString folder = mapFolder();
    const QStringList missing = missingStageFiles(folder);
    if (missing.isEmpty()) return true;
    const bool sheetsMissing =
        missing.contains(QStringLiteral("map2.bmp")) || missing.contains(QStringLiteral("map3.bmp"));
    const QString why = filePath_.isEmpty() ? QStringLiteral(
                                                  "この地図はまだ保存されていないので、ステージの絵や曲がありません。"
                                                  "保存するフォルダに次のファイルが要ります。")
                        : sheetsMissing
                            ? QStringLiteral("このステージのフォルダには、ゲームに要る次のファイルがありません。")
                            : QStringLiteral("このステージのフォルダには曲がないので、音楽なしで遊びます。");
    if (filePath_.isEmpty()) {
        tell(why + QStringLiteral("\n  ") + missing.join(QStringLiteral("\n  ")) +
                 QStringLiteral("\n先に「名前を付けて保存」でステージのフォルダに保存してください。"),
             EditorDialogs::Kind::Warning);
        return false;
    }
    bool declined = false;
    if (offerStageFiles(folder, why, &declined)) return true;
    if (!sheetsMissing) return true;  // without music the stage still plays
    if (declined)
        tell(QStringLiteral("ステージの絵（map2.bmp と map3.bmp）がないので、試すことはできません。\n"
                            "試すには、見本のステージから写すか、絵をこのフォルダに置いてください（%1）。")
                 .arg(folder),
             EditorDialogs::Kind::Information);
    return false;
}

void MapEditorWindow::startPlay(std::optional<GameCell> from, const QVector<int>& replay) {
    if (stroking_ || selecting_) return;
    if (!mayPlay()) return;
    QString error;
    if (!testPlay_.start(doc_, mapFolder(), gameProgram_, from, replay, &error))
        tell(QStringLiteral("ゲームを始められませんでした。\n理由: %1").arg(error), EditorDialogs::Kind::Warning);
}

}  // namespace gridpen
