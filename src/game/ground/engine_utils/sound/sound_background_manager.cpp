/*
 * Keeps a stack of music chains and tells the sound manager to stop one and start another whenever
 * the top changes. Pushing, popping and resetting all use this object as the scope, so that a stop
 * finds the music that an earlier call started.
 */
#include "game/ground/engine_utils/sound/sound_background_manager.h"

#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_manager_config.h"

namespace corvane {

bool SoundBackgroundManager::TransitionTo(Ptr<SoundEventsChain> nextChain) {
    if (!nextChain)
        return false;
    const Ptr<SoundEventsChain> current = Top();
    // The false tells the caller that nothing was pushed; popping anyway would remove music that
    // belongs to someone else.
    if (current == nextChain)
        return false;
    if (current)
        _soundManager->Stop(SoundScope(this), *current);
    _history.push_back(nextChain);
    _soundManager->Execute(nextChain.Get(), SoundScope(this));
    return true;
}

bool SoundBackgroundManager::TransitionToPrevious() {
    if (_history.size() < 2)
        return false;
    // Copied before the pop, because the stop below still needs the chain after its entry has left
    // the stack.
    const Ptr<SoundEventsChain> popped = Top();
    _history.pop_back();
    _soundManager->Stop(SoundScope(this), *popped);
    _soundManager->Execute(Top().Get(), SoundScope(this));
    return true;
}

void SoundBackgroundManager::ResetToDefault() {
    const Ptr<SoundEventsChain> current = Top();
    const Ptr<SoundEventsChain> fallback = SoundManagerConfig::Instance()->DefaultMusic.Config();
    _history.clear();
    // Without a default the stack stays empty and the music falls silent.
    if (!fallback) {
        if (current)
            _soundManager->Stop(SoundScope(this), *current);
        return;
    }
    _history.push_back(fallback);
    // With menu music as the default, a stack of menu, battle, menu shrinks to one menu entry and
    // the music plays on.
    if (fallback == current)
        return;
    if (current)
        _soundManager->Stop(SoundScope(this), *current);
    _soundManager->Execute(fallback.Get(), SoundScope(this));
}

} // namespace corvane
