#include "game/battle/gameplay_manager.h"

#include "base/log.h"
#include "game/battle/ai/ai_base.h"
#include "game/engine_utils/camera/camera_effects.h"

namespace corvane {

void GameplayManager::Quake(float power) {
    if (const Ref<CameraEffectHolder> holder = CameraEffectHolder::Instance())
        holder->QuakeEffect(power, Ease::InOutSine, 0, ScreenEffect::EffectDirection::Full, 0, 90, true, false);
}

int GameplayManager::RegisterAI(AIBase& ai) {
    if (_freeAISlots.empty()) {
        _ais.emplace_back(&ai);
        return static_cast<int>(_ais.size()) - 1;
    }
    const int slot = _freeAISlots.back();
    _freeAISlots.pop_back();
    _ais[static_cast<size_t>(slot)] = &ai;
    return slot;
}

void GameplayManager::UnregisterAI(AIBase& ai) {
    const int slot = ai.UpdateToken;
    if (slot < 0 || static_cast<size_t>(slot) >= _ais.size() || _ais[static_cast<size_t>(slot)].Get() != &ai)
        return;
    _ais[static_cast<size_t>(slot)] = nullptr;
    _freeAISlots.push_back(slot);
    ai.UpdateToken = -1;
}

void GameplayManager::UpdateAI(float deltaTime) {
    // An AI registered during the pass ticks from the next one.
    const size_t count = _ais.size();
    for (size_t i = 0; i < count; ++i) {
        const Ref<AIBase> ai = _ais[i];
        if (!ai)
            continue;
        try {
            ai->GameplayUpdate(deltaTime);
        } catch (const std::exception& exception) {
            Log::Error("Broken AI {0}", ai->Node().Name());
            Log::Exception(exception);
            UnregisterAI(*ai);
            ai->Node().Destroy();
        }
    }
}

} // namespace corvane
