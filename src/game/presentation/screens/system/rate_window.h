#pragma once

#include "base/routine.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class CanvasGroup;
class Tween;

// Asks for one to five stars. Four or five open the game's page in the store, fewer the support page; each answer,
// and a close without one, is reported to the server. A rating may also buy a shop item of its own.
class RateWindow final : public WindowBehaviour {
public:
    static constexpr float ChoiceTime = 0.5f; // Seconds.
    static constexpr float DimmedAlpha = 0.3f;

    static void Describe(Fields<RateWindow>& f);

    // From 0 for one star. A second choice is ignored.
    void OnStarClick(int num);
    // Reports that no rating was given, also while a choice is still playing, whose confirmation is then dropped.
    void ActionCloseRate();

private:
    void OnConfirmClick(int num);
    static void ConfirmCallback(int num);
    static Routine WaitForFiveStars(Ref<RateWindow> window, int num);

    std::vector<Ref<Image>> Stars;
    Ref<AnimationPlayer> _fiveStarAnimation;
    Ptr<AnimationClip> _fiveStarClip;
    Ref<CanvasGroup> _fiveAlpha;
    std::vector<ShopItemConfigLink> ConfirmItemConfigs;
    RoutineHandle _fiveStarWait;
    Ref<Tween> _choiceTween;
    bool _chosen = false;
    bool _confirmed = false;
};

} // namespace corvane
