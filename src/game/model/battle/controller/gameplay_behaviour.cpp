#include "game/model/battle/controller/gameplay_behaviour.h"

#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"

namespace corvane {

IGameplayContext* GameplayBehaviour::ContextNullable() const {
    // A context of a battle that has stopped gives way to the next battle's.
    if (!_context || _context->Disposed())
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            _context = gameplay->Context();
    return _context.Get();
}

} // namespace corvane
