#pragma once

#include "base/math/geometry.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/combat/target_type.h"

#include <string>

namespace corvane {

class Body;

// Screen margins, as shares of the screen's width or height cut off at each side.
struct Borders {
    float Left = 0.1f;
    float Right = 0.1f;
    float Top = 0.1f;
    float Bottom = 0.1f;

    Borders() = default;
    Borders(float left, float top, float right, float bottom) : Left(left), Right(right), Top(top), Bottom(bottom) {}

    static void Describe(Fields<Borders>& f);
};

// Roams from cell to cell of a grid over the screen. Its grid helpers serve the chaser too.
class RandomAI final : public AIBase {
public:
    static void Describe(Fields<RandomAI>& f);

    float MinMoveSpeed = 1;
    float MaxMoveSpeed = 2;
    int32_t RowsCount = 32;
    int32_t ColumnsCount = 16;
    corvane::Borders Borders;

    void MoveToRandomPosition();
    void RandomAI_MoveCompletedEvent() { MoveToRandomPosition(); }

    bool AllowApplyVectorWorldSpeed() const override { return false; }

    static Rect CalculateRealRect(Rect visibleRect, const corvane::Borders& borders);
    static Vector2 GetRandomPosition(Rect rect, Vector2 position, int columns, int rows);
    static void GetRandomCell(int& x, int& y, Rect rect, Vector2 position, int columns, int rows);
    static Vector2 GetCellCenter(int x, int y, Rect rect, int columns, int rows);
    // False, with cell (0, 0), outside the rectangle.
    static bool GetCurrentCell(int& x, int& y, Rect rect, Vector2 position, int columns, int rows);

    bool Roams() const override { return true; }

protected:
    void DoInit() override;
    void DoRelease() override;

private:
    Token _moveCompleted;
};

// Flies in, waits for its start (a delay, or the target crossing its height), then chases a target of the ship's
// selector; it may roam the screen's grid while it has none. Its state lives in AIData, so a chaser swapped out and
// back in resumes its chase.
class ChaserAI final : public AIBase {
public:
    static void Describe(Fields<ChaserAI>& f);

    TargetType Type = TargetType::Enemy;
    // Pick a new target when the one chased is gone or dead.
    bool TargetChange = false;
    // Seconds of waiting, when not waiting in line.
    float DelayTime = 1;
    // Start when the target crosses the ship's height instead.
    bool WaitInLine = false;
    float TargetChaseSpeed = 2;
    float TargetDistance = 0;
    // Seconds between re-aims; negative never re-aims.
    float CorrectionPeriod = 0;
    // A Point move to the target instead of a straight line at it.
    bool IsMoveToPoint = false;
    bool RandomMoveOnTargetLost = false;
    int32_t RandomMoveRowsCount = 32;
    int32_t RandomMoveColumnsCount = 16;
    Borders RandomMoveBorders;
    float RandomMoveMinSpeed = 1;
    float RandomMoveMaxSpeed = 2;

    void StartMove();
    void ResumeChasing();
    void MoveToRandom();
    bool IsNeedStartChasing();
    void SelectTarget();
    void ChaseTarget(bool initial);
    void RandomMoveCompletedEvent();
    // Whether the closed intervals between a1 and a2 and between b1 and b2 share a point.
    static bool IntervalsCross(float a1, float a2, float b1, float b2);

    bool AllowApplyVectorWorldSpeed() const override;

    // It closes in on its target and keeps by it, and roams once the target is gone.
    bool Roams() const override { return true; }

protected:
    void DoInit() override;
    void DoRelease() override;
    void OnUpdate(float deltaTime) override;

private:
    bool _toCenterByDefault = true;
    std::string _initialAnimationName;
    std::string _loopAnimationName;
    SoundEventsChainLink _onChasingSound;
    Rect _realRect;
    Token _randomMoveCompleted;
};

} // namespace corvane
