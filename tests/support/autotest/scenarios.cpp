/*
 * Three scripted scenarios for trying out the script runner: one that succeeds, one that fails and
 * one that runs until it is stopped. Each class hands the runner a coroutine from GetScenario, and
 * the runner advances it frame by frame through the values it yields. The succeeding one writes
 * its result into the context it shares with its scenario object, so that object must outlive the
 * routine.
 */
#include "support/autotest/scenarios.h"

#include "base/error.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "support/hands.h"

namespace corvane {
namespace {

const RegisteredScenario<OpenQuestsScenario> openQuests("Testers.ScriptExecutor.Scripts.Lobby.OpenQuestsScenario");
const RegisteredScenario<ThrowingScenario> throwing("Testers.ScriptExecutor.Scripts.Checks.ThrowingScenario");
const RegisteredScenario<EndlessScenario> endless("Testers.ScriptExecutor.Scripts.Checks.EndlessScenario");

// A scenario runs inside the frames, so it cannot step them as Hands does: it feeds the touch itself, down and up a
// frame apart, where the control lies.
Routine TapControl(std::string pathOrText) {
    // The point is looked up once, before the first yield, so the touch goes down and up at the
    // same place even if the control moves in between.
    const Vector2 point = Hands::PointOf(Hands::FindControl(pathOrText));
    Input::Get().FeedTouchDown(0, point);
    co_yield NextFrame{};
    Input::Get().FeedTouchUp(0, point);
    co_yield NextFrame{};
}

bool QuestsShown() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    // The right screen is not enough: while the window manager holds input locked, the lobby is
    // still counted as changing.
    return screen && screen.Is<QuestWindow>() && !AppController::Window()->IsInputLocked();
}

Routine OpenQuests(ScenarioContext* context) {
    co_yield WaitUntil([] { return Hands::CanTap("Side/Quests") || Hands::CanTap("Frame/Body/Ok"); });
    // A new pilot is greeted first.
    if (Hands::CanTap("Frame/Body/Ok")) {
        co_yield TapControl("Frame/Body/Ok");
        co_yield WaitUntil([] { return Hands::CanTap("Side/Quests"); });
    }
    co_yield TapControl("Side/Quests");
    co_yield WaitUntil(QuestsShown);
    // Written last, so the payload is set only once the quests screen has been reached.
    context->Payload = "quests shown";
}

Routine FailSoon() {
    // The yield puts the throw in a resumed step, after GetScenario has already returned normally.
    co_yield NextFrame{};
    throw StateError("The scenario fails on purpose");
}

Routine Endless() {
    while (true)
        co_yield NextFrame{};
}

} // namespace

void TestScenario::SetParams(const boost::json::object* params) {
    // The parameters are copied, so the caller's object need not outlive this call; null clears
    // those of an earlier run.
    _params = params ? std::optional(*params) : std::nullopt;
}

Routine OpenQuestsScenario::GetScenario() {
    return OpenQuests(&_context);
}

std::string OpenQuestsScenario::ToString() const {
    return "Testers.ScriptExecutor.Scripts.Lobby.OpenQuestsScenario";
}

Routine ThrowingScenario::GetScenario() {
    return FailSoon();
}

std::string ThrowingScenario::ToString() const {
    return "Testers.ScriptExecutor.Scripts.Checks.ThrowingScenario";
}

Routine EndlessScenario::GetScenario() {
    return Endless();
}

std::string EndlessScenario::ToString() const {
    return "Testers.ScriptExecutor.Scripts.Checks.EndlessScenario";
}

} // namespace corvane
