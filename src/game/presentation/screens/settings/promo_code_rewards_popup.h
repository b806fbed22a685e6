#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class ButtonController;
class CanvasGroup;
class UniSlot;

// The rewards of a promo code, revealed one slot after another. While they come in, the window takes no touch and its
// close buttons stay off, so the player sees every reward before leaving.
class PromoCodeRewardsPopup final : public WindowBehaviour {
public:
    class Data final : public WindowData {
    public:
        RewardResultBase::List Rewards;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PromoCodeRewardsPopup>& f);

    void ActionCloseClick();

    const std::vector<Ref<UniSlot>>& Slots() const { return _uniSlots; }
    bool Revealing() const { return static_cast<bool>(_routine); }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void FillSlots(const RewardResultBase::List& rewards);
    void StartReveal(size_t count);
    Routine Reveal(size_t count);
    void SetClosable(bool closable);

    Ref<SceneObject> _rewardsContainer;
    Ref<AnimationPlayer> _animation; // Optional: played before the first slot.
    float _showRewardsDelay = 0.3f;  // Seconds between two slots.
    std::vector<Ref<ButtonController>> _closeButtons;
    Ref<CanvasGroup> _canvasGroup;

    Ptr<Data> _data;
    std::vector<Ref<UniSlot>> _uniSlots;
    RoutineHandle _routine;
};

} // namespace corvane
