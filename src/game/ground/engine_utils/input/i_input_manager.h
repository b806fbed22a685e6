#pragma once

#include "base/fields/enum_info.h"
#include "base/math/vector.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/engine_utils/holder.h"

namespace corvane {

// What keeps clicks from acting; bits, not counts.
enum class ClickLock { None = 0, CameraMovement = 1, CameraZoom = 2, StartGame = 4, Debug = 8, GameBoard = 16 };
CORVANE_FLAGS(ClickLock, None, CameraMovement, CameraZoom, StartGame, Debug, GameBoard)

// The player's one followed touch, and the switches that keep taps from acting while something runs. Positions are
// screen pixels.
class IInputManager : public IManager {
public:
    Signal<Vector2> TouchBeginEvent;
    Signal<Vector2, Vector2> TouchMoveEvent; // Position and the movement since the last frame.
    Signal<Vector2> TouchEndEvent;

    // The canvas takes no taps while anyone holds the lock; one unlock undoes any number of locks by one holder.
    virtual void LockUIInput(const Holder& holder) = 0;
    virtual void UnLockUIInput(const Holder& holder) = 0;
    virtual bool CanvasUIEnabled() const = 0;
    virtual void SetCanvasUIEnabled(bool enabled) = 0;
    // Taps on the three-dimensional battleship view.
    virtual bool BattleshipUIEnabled() const = 0;
    virtual void SetBattleshipUIEnabled(bool enabled) = 0;

    virtual bool CanClick() const = 0;
    // Two lockers of one bit share it, and the first unlock clears it.
    virtual void LockClick(ClickLock flag) = 0;
    virtual void UnlockClick(ClickLock flag) = 0;
};

} // namespace corvane
