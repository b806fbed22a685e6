/*
 * Looks the battle up afresh at each check and lets the routine go on only if its state is exactly
 * Started.
 */
#include "game/model/battle/wait_for_play_start.h"

#include "game/ground/app/app_controller.h"
#include "game/model/battle/gameplay_manager.h"

namespace corvane {

bool WaitForPlayStart::KeepWaiting() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const GameplayData* data = gameplay ? gameplay->Data().Get() : nullptr;
    return !data || data->State != GameplayState::Started;
}

} // namespace corvane
