#include "check_explanation.h"

#include <algorithm>
#include <optional>

#include "layer_end.h"

namespace gridpen {
namespace {

// Cells as the game numbers them, on the document's lines and columns.
int lineOf(int row) { return row + 1; }
int columnOf(int col) { return col + 3; }

bool isSolid(const MapData& doc, int col, int row) {
    if (row < 1 || col < 1) return false;
    const char32_t c = doc.at(kBackground, lineOf(row), columnOf(col));
    return c == U'A' || c == U'C';
}

bool isGoal(char32_t c) { return c >= U'1' && c <= U'9'; }

// Solid cells from `row` upwards in column `col`.
int heightAbove(const MapData& doc, int col, int row) {
    int height = 0;
    while (row - height >= 1 && isSolid(doc, col, row - height)) ++height;
    return height;
}

// Wall cells this close to either side of the hero count as holding it.
constexpr int kWallReach = 2;
// A pit is at most this wide: a wall further to the left is ground the hero came over.
constexpr int kPitWidth = 12;

std::string cellText(int col, int row) { return "マス " + std::to_string(col) + "," + std::to_string(row); }

}  // namespace

HeroReach heroReach(const MapData& doc) {
    // The game takes the map's width from its first row: the width the file is written with, less the three
    // mark columns, plus the line's terminator. The hero's x stops at 32 * (that - 8) + 16.
    const int width = UsedWidth(doc);
    HeroReach reach;
    reach.mapCols = std::max(0, width - 3);
    reach.lastCol = width - 2 - 8;
    // Its y stops at 32 * (terrain rows - 2) + 16; the rows are the terrain's lines after the header.
    const int end = layerEndLine(doc, kTerrain);
    const int rows = (end == 0 ? kLineCount : end) - 1;
    reach.lastRow = rows - 2;
    return reach;
}

std::vector<CheckFinding> explainPlace(const MapData& doc, int col, int row) {
    std::vector<CheckFinding> findings;
    const HeroReach reach = heroReach(doc);
    const int end = layerEndLine(doc, kTerrain);
    const int lastLine = end == 0 ? kLineCount : end;

    // Goals: the rightmost one whose column the hero got to or past, and any beyond the hero's reach.
    std::optional<CheckFinding> passed;
    std::optional<CheckFinding> outOfReach;
    for (int line = 2; line <= lastLine; ++line) {
        const std::u32string_view text = doc.trimmedLine(kTerrain, line);
        for (int column = 4; column <= static_cast<int>(text.size()); ++column) {
            if (!isGoal(text[static_cast<std::size_t>(column - 1)])) continue;
            const int goalCol = column - 3;
            const int goalRow = line - 1;
            if (goalCol <= col && (!passed || goalCol > passed->col))
                passed = CheckFinding{CheckFinding::Cause::GoalPassed, goalCol, goalRow, 0};
            if (goalCol > reach.lastCol && !outOfReach)
                outOfReach =
                    CheckFinding{CheckFinding::Cause::GoalOutOfReach, goalCol, goalRow, goalCol - reach.lastCol};
        }
    }
    if (passed) findings.push_back(*passed);
    if (col >= reach.lastCol) findings.push_back({CheckFinding::Cause::MapEnd, col, row, reach.mapCols - col});
    if (outOfReach) findings.push_back(*outOfReach);

    if (row >= reach.lastRow) {
        findings.push_back({CheckFinding::Cause::MapBottom, col, row, 0});
        return findings;
    }
    // A wall right ahead, at the hero's height or its head's.
    int wallCol = 0;
    for (int c = col + 1; c <= col + kWallReach && wallCol == 0; ++c)
        if (isSolid(doc, c, row) || isSolid(doc, c, row - 1)) wallCol = c;
    if (wallCol == 0) return findings;
    const int wallRow = isSolid(doc, wallCol, row) ? row : row - 1;
    const int wallHeight = heightAbove(doc, wallCol, wallRow);
    // A wall behind it too, at the same height: the hero is down in a pit.
    for (int c = col - 1; c >= std::max(1, col - kPitWidth); --c) {
        if (!isSolid(doc, c, row)) continue;
        const int depth = std::min(wallHeight, heightAbove(doc, c, row));
        findings.push_back({CheckFinding::Cause::Pit, col, row, depth});
        return findings;
    }
    findings.push_back({CheckFinding::Cause::Wall, wallCol, wallRow, wallHeight});
    return findings;
}

std::string findingText(const CheckFinding& f) {
    const std::string cell = cellText(f.col, f.row);
    const std::string size = std::to_string(f.size);
    switch (f.cause) {
        case CheckFinding::Cause::GoalPassed:
            return "ゴール（" + cell +
                   "）の列を通り過ぎましたが、ゴールのマスには触れていません（上を跳び越えたか、下を通りました）。"
                   "ゴールの数字は1マスではなく、主人公が通りうる高さ全部に縦一列に並べてください。";
        case CheckFinding::Cause::MapEnd:
            return "地図はここ（" + cell + "）から " + size +
                   " 列で終わります。画面は地図の右端の 7 列手前でスクロールを止め、主人公もそこより右へは進めません。"
                   "ゴールをそれより左に置くか、列を入れて地図を広げてください。";
        case CheckFinding::Cause::GoalOutOfReach:
            return "ゴール（" + cell + "）は、主人公が進める範囲より " + size + " 列右にあり、届きません。";
        case CheckFinding::Cause::MapBottom:
            return "主人公は " + cell + " で地図の下の端まで落ち、そこから出られません。下に地面を置いてください。";
        case CheckFinding::Cause::Pit:
            return "主人公は " + cell + " の穴（深さ " + size +
                   " マス）に落ちて、出られません。穴を浅くするか、バネ（前景 B）や上向きの矢印（背景 "
                   "I）を置いてください。";
        case CheckFinding::Cause::Wall:
            return "主人公は " + cell + " の壁（高さ " + size +
                   " マス）を越えられません。壁を低くするか、手前に段やバネ（前景 B）を置いてください。";
    }
    return {};
}

}  // namespace gridpen
