/*
 * Names the fields of the board, its points and its dice for the field system, and finds a point
 * by its number.
 */
#include "game/model/mechanics/game_board/game_board_config.h"

#include "base/fields/fields.h"

namespace corvane {

void GameBoardPoint::Describe(Fields<GameBoardPoint>& f) {
    f("Number", &GameBoardPoint::Number);
    f("MoveToNumber", &GameBoardPoint::MoveToNumber);
    f("Rewards", &GameBoardPoint::Rewards);
}

void GameCube::Describe(Fields<GameCube>& f) {
    f("Faces", &GameCube::Faces);
    f("cycleTo", &GameCube::cycleTo);
}

// A linear scan that skips null entries; if two points share a number, the first one wins. Number
// is widened for the comparison, so 70000 matches nothing instead of wrapping into the 16-bit
// range.
Ptr<GameBoardPoint> GameBoardConfig::Point(int32_t number) const {
    for (const Ptr<GameBoardPoint>& point : Points)
        if (point && point->Number == number)
            return point;
    return nullptr;
}

void GameBoardConfig::Describe(Fields<GameBoardConfig>& f) {
    f.With(ConfigTypeId{137});
    f("Points", &GameBoardConfig::Points);
    f("Cube", &GameBoardConfig::Cube);
    f("Rule", &GameBoardConfig::Rule);
    f("Price", &GameBoardConfig::Price);
    f("ExpireWarningOffset", &GameBoardConfig::ExpireWarningOffset);
}

namespace {
const Registered<GameBoardPoint, GameCube, GameBoardConfig> registered;
}

} // namespace corvane
