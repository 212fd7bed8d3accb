#include "check_answer.h"

#include <QStringList>

#include "check_explanation.h"
#include "grid_view.h"

namespace gridpen {
namespace {

// What the map shows at a place, one finding a line; empty when it shows nothing.
QString explanationAt(const MapData& checked, int col, int row) {
    QStringList lines;
    for (const CheckFinding& finding : explainPlace(checked, col, row))
        lines << QString::fromStdString(findingText(finding));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

CheckAnswer answerCheck(const CheckOutcome& outcome, const MapData& checked, const std::optional<StuckPlace>& stuck) {
    CheckAnswer answer;
    const CellPosition cell = documentCellOfGameCell(outcome.col, outcome.row);
    const QString where = QString::fromStdString(cellPlaceText(cell.line, cell.column));
    const QString route = QStringLiteral("最短 %1 フレーム（%2 秒）、そのルートで取るコイン %3 枚（全 %4 枚）")
                              .arg(outcome.frames)
                              .arg(outcome.seconds, 0, 'f', 2)
                              .arg(outcome.coins)
                              .arg(outcome.coinsInStage);
    // How exact the presses of that route must be: the tightest press, where the hero is then, and its window.
    QString slack;
    if (outcome.hasSlack && outcome.slackPress > 0) {
        const CellPosition at = documentCellOfGameCell(outcome.slackCol, outcome.slackRow);
        slack = QStringLiteral(
                    "\nタイミングの余裕: いちばん厳しい押しは %1 フレーム目（%2）で、%3 フレーム（%4 ミリ秒）の幅")
                    .arg(outcome.slackPress)
                    .arg(QString::fromStdString(cellPlaceText(at.line, at.column)))
                    .arg(outcome.slackFrames)
                    .arg(outcome.slackMs);
        if (outcome.tightPresses > 1) slack += QStringLiteral("（同じ幅の押しが %1 回）").arg(outcome.tightPresses);
        slack += QStringLiteral("。");
    }
    // A stage that cannot be finished (or was not decided): why the hero got no further, and its way there.
    auto farthestPart = [&](const QString& first) {
        QString text = first.arg(where);
        if (outcome.hasCell) {
            const QString why = explanationAt(checked, outcome.col, outcome.row);
            if (!why.isEmpty()) text += QLatin1Char('\n') + why;
        }
        if (outcome.hasFarthest) {
            answer.route = outcome.farthestPresses;
            text += QStringLiteral("\n「見る」で、そこまでのルートを再生できます。");
        }
        return text;
    };
    switch (outcome.kind) {
        case CheckOutcome::Kind::Finishable:
            answer.text = QStringLiteral("完走できます。\n") + route + QStringLiteral("。") + slack;
            answer.route = outcome.presses;
            break;
        case CheckOutcome::Kind::Trap: {
            answer.text =
                QStringLiteral(
                    "抜け出せない場所があります: "
                    "%1（%2 フレーム目、主人公は「%3」）。\nここに入ると、そのあと何をしてもゴールに着けません。\n")
                    .arg(where)
                    .arg(outcome.trapFrame)
                    .arg(outcome.trapMotion);
            QString held;
            // Going round a loop says little by itself: a wall or a pit there says why.
            if (stuck && stuck->hold == StuckPlace::Hold::Loop) held = explanationAt(checked, stuck->col, stuck->row);
            if (held.isEmpty() && stuck) held = QString::fromStdString(stuckPlaceText(*stuck));
            if (held.isEmpty())
                held = QStringLiteral(
                    "よくある原因: 主人公が左を向いて画面の左端に押しつけられ、戻れなくなる。"
                    "手前に R（右方向転換）を縦一列に置くと防げます。");
            answer.text += held;
            if (outcome.trapFrame > 0) {
                answer.text += QStringLiteral("\n「見る」で入り方を再生できます。");
                answer.route = outcome.trapPresses;
            }
            if (outcome.finishable)
                answer.text +=
                    QStringLiteral("\n（ゴールまでのルートはあります: ") + route + QStringLiteral("）") + slack;
            answer.kind = EditorDialogs::Kind::Warning;
            break;
        }
        case CheckOutcome::Kind::Unfinishable:
            answer.text = farthestPart(QStringLiteral("完走できません。\nいちばん先まで進めたのは %1 です。"));
            answer.kind = EditorDialogs::Kind::Warning;
            break;
        case CheckOutcome::Kind::Undecided:
            answer.text = farthestPart(QStringLiteral(
                "調べる状態が多すぎて、完走できるか決められませんでした。\nいちばん先まで進めたのは %1 です。"));
            answer.kind = EditorDialogs::Kind::Warning;
            break;
        case CheckOutcome::Kind::Failed:
            answer.text = QStringLiteral("完走チェックができませんでした。\n理由: %1").arg(outcome.message);
            answer.kind = EditorDialogs::Kind::Warning;
            break;
    }
    if (outcome.hasCell) {
        answer.hasCell = true;
        answer.line = cell.line;
        answer.column = cell.column;
    }
    return answer;
}

}  // namespace gridpen
