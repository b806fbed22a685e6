/*
 * Fills a bubble with the battle's kills goal and closes it by itself after DelayTime. OnEnable
 * writes the text, BeforeOpen starts the countdown as a routine, and OnDisable stops that routine
 * through the handle BeforeOpen stored.
 */
#include "game/presentation/screens/battle/goal_bubble_window.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"

namespace corvane {
namespace {

const Registered<GoalBubbleWindow> registered;

// Falls back to 0 at the first missing link of the chain (gameplay manager, context, score
// system), so the caller gets a number even with no battle running.
int32_t KillsGoal() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const IGameplayContext* context = gameplay ? gameplay->Context().Get() : nullptr;
    const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
    return score ? score->KillsGoal() : 0;
}

} // namespace

void GoalBubbleWindow::Describe(Fields<GoalBubbleWindow>& f) {
    f.Base<WindowBehaviour>();
    f("BubbleText", &GoalBubbleWindow::BubbleText);
    f("BubbleTextFormat", &GoalBubbleWindow::BubbleTextFormat);
    f("BubbleTextPostfixFormat", &GoalBubbleWindow::BubbleTextPostfixFormat);
    f("DelayTime", &GoalBubbleWindow::DelayTime);
}

void GoalBubbleWindow::OnEnable() {
    WindowBehaviour::OnEnable();
    const Ref<IStringManager> strings = AppController::String();
    if (!BubbleText || !strings)
        return;
    const int32_t goal = KillsGoal();
    const FormatArgument goalOnly[] = {FormatArgument(goal)};
    // The postfix has to be built first, because its finished text is the second variable of the
    // main format.
    const std::string postfix = strings->GetValueWithVariables(BubbleTextPostfixFormat, goalOnly);
    const FormatArgument both[] = {FormatArgument(goal), FormatArgument(postfix)};
    BubbleText->SetText(strings->GetValueWithVariables(BubbleTextFormat, both));
}

void GoalBubbleWindow::OnDisable() {
    StopRoutine(_delayDisposable);
    WindowBehaviour::OnDisable();
}

void GoalBubbleWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // Stops a countdown left from an earlier opening, which could otherwise close the window
    // before the new DelayTime is up.
    StopRoutine(_delayDisposable);
    _delayDisposable = StartRoutine(CloseLater());
}

Routine GoalBubbleWindow::CloseLater() {
    co_yield WaitSeconds(DelayTime);
    ActionClose();
}

} // namespace corvane
