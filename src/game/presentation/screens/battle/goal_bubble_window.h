#pragma once

#include "engine/canvas/graphics/label.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

// A small bubble that announces the kills goal of the battle and closes itself after a while.
class GoalBubbleWindow final : public WindowBehaviour {
public:
    Ref<Label> BubbleText;
    std::string BubbleTextFormat;        // Two variables: the goal, and the postfix.
    std::string BubbleTextPostfixFormat; // One variable: the goal.
    float DelayTime = 2;                 // Seconds of game time.

    static void Describe(Fields<GoalBubbleWindow>& f);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BeforeOpen() override;

private:
    Routine CloseLater();

    RoutineHandle _delayDisposable;
};

} // namespace corvane
