/*
 * Advances the live tweens, kills those whose advance failed or whose owner has gone, and drops
 * ended and nested ones last.
 */
#include "engine/tweens/tween_system.h"

#include "base/located.h"
#include "base/log.h"

namespace corvane {

void TweenSystem::Run() {
    ForEach([](Tween& tween) {
        if (!Guarded([&] { tween.Advance(); }, [&] { return LocationOf(tween.GetOwner().Lock().Get()); }))
            tween.Kill();
    });
    // By index, since an OnKill callback may add tweens.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        if (!_tweens[i]->_nested && _tweens[i]->GetOwner().IsGone())
            _tweens[i]->Kill();
    }
    std::erase_if(_tweens, [](const Ptr<Tween>& tween) { return tween->IsDestroyed() || tween->_nested; });
}

} // namespace corvane
