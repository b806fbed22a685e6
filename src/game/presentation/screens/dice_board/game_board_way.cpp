/*
 * Draws how much of a track segment is covered, by passing the progress to the strip and copying
 * the strip's state to the fill image.
 */
#include "game/presentation/screens/dice_board/game_board_way.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"

namespace corvane {

void DedurazudGameBoardWayTarget::Describe(Fields<DedurazudGameBoardWayTarget>& f) {
    f("_wayOffset", &DedurazudGameBoardWayTarget::_wayOffset);
}

void DedurazudGameBoardWay::Describe(Fields<DedurazudGameBoardWay>& f) {
    f("_self", &DedurazudGameBoardWay::_self);
    f("_target", &DedurazudGameBoardWay::_target);
    f("_way", &DedurazudGameBoardWay::_way);
    f("_fill", &DedurazudGameBoardWay::_fill);
}

const Registered<DedurazudGameBoardWayTarget, DedurazudGameBoardWay> registered;

void DedurazudGameBoardWay::OnCreate() {
    Refresh();
}

// The strip's first progress runs the other way: 1 shows none of the way, 0 all of it.
void DedurazudGameBoardWay::OnLateUpdate() {
    _way.SetProgress0(1 - _progress);
    Refresh();
}

void DedurazudGameBoardWay::Refresh() {
    _way.Refresh();
    // Read from the strip, not from _progress, so the two agree in OnCreate as well, before any
    // progress is written. Progress 0.25 gives the strip 0.75 and the fill 0.25.
    if (_fill)
        _fill->SetFillAmount(1 - _way.Progress0());
}

} // namespace corvane
