// "完走チェック"'s answer from the solver's outcome and the map as it was checked: the message, how it is shown,
// the cell the window frames and the route "見る" plays. Where the map's shape stopped the hero (its end, a goal
// passed by, a wall, a pit), the answer names that cause and its cell.
#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "editor_dialogs.h"
#include "map_data.h"
#include "stage_check.h"
#include "stuck_place.h"

namespace gridpen {

struct CheckAnswer {
    QString text;
    EditorDialogs::Kind kind = EditorDialogs::Kind::Information;
    bool hasCell = false;  // the document cell to frame
    int line = 0;
    int column = 0;
    std::optional<QVector<int>> route;  // what "見る" plays; none when there is nothing to watch
};

// `stuck`: where a trap's hero ends up (played on by hop4-trace), when that could be found out.
CheckAnswer answerCheck(const CheckOutcome& outcome, const MapData& checked, const std::optional<StuckPlace>& stuck);

}  // namespace gridpen
