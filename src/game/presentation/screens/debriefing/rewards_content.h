#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"

#include <vector>

namespace corvane {

class CurrencyConfig;
class RewardResultBase;
class UniSlot;

// The rewards of a finished flight as a row of slots. Init builds them hidden and holds the rewarded currencies back
// from the counters on screen; Animate reveals them one after another, counting each currency up and flying it to its
// counter; Clear takes everything down and gives back what is still held.
class RewardsContent final : public Component {
public:
    static void Describe(Fields<RewardsContent>& f);

    void Init(const std::vector<Ptr<RewardResultBase>>& rewards);
    void Animate(bool instant);
    void Clear();

    const std::vector<Ref<UniSlot>>& Slots() const { return _gridItems; }

    void OnDestroy() override { Clear(); }

private:
    Routine Reveal(size_t index, float delay);
    void StartCount(const Ref<UniSlot>& slot);
    void KillCounts();
    // Gives every held-back amount back to its counter and forgets it.
    void ResetHeldBack();
    void StopCurrencySound();

    Ref<SceneObject> _grid;
    float _animationLength = 0.5f;
    SoundEventsChainLink _currencySound;

    std::vector<Ref<UniSlot>> _gridItems;
    std::vector<RoutineHandle> _tokens;
    std::vector<Ptr<CurrencyConfig>> _changedCurrencies;
    std::vector<Ref<Tween>> _flyIconTweens;
};

} // namespace corvane
