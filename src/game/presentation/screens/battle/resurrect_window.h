/*
 * Joins the life cycle of WindowBehaviour with the IResurrectView setters through which a
 * presenter fills the window. The presenter is found in the window's data, gets the view in
 * BeforeOpen and is told of the end in AfterClose. Between the two, routine handles and flags
 * carry the countdown, the fly clip and a delayed close.
 */
#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/controller/i_resurrect_view.h"
#include "game/presentation/kit/widgets/panels/panel.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class ClipState;
class CurrencyConfig;

// The second chance after the player's ship is destroyed: a countdown, the resurrections left, a hint about the life
// relay and one or two pay buttons. Its presenter takes every decision.
class ResurrectWindow final : public WindowBehaviour, public IResurrectView, public IWindowView {
public:
    static void Describe(Fields<ResurrectWindow>& f);

    // The qualified name reaches the base; a plain ActionClose here would call itself without end.
    void ActionClose() override { WindowBehaviour::ActionClose(); }

    void SetAlmostWin(bool value) override;
    void SetResurrectUnLimit() override;
    void SetResurrectLimit(int32_t left, int32_t max) override;
    void SetLifeRelay(bool allow, bool has) override;
    void SetFreeResurrect() override;
    void SetFreeReinforcedResurrect(CurrencyConfigLink currency, int32_t reinforcedValue) override;
    void SetPaidResurrect(CurrencyConfigLink currency, int32_t value) override;
    void SetReinforcedResurrect(CurrencyConfigLink currency, int32_t value, int32_t reinforcedValue) override;
    void SetDisabledResurrect() override;
    void PauseTimeOut() override;
    void ResumeTimeOut() override;
    // A close asked for while the window still opens takes effect on the frame after it has become Open.
    void Close() override;
    void ShowWarning() override;
    void SetResurrectButtonState(ButtonState state) override;

    void OnReviveClick();
    void OnReviveWithAttackBoosterClick();
    // The countdown clip calls it at each digit.
    void OnDigitSoundEvent();

    // Still true while paused, since a pause only sets the clip speed to 0 and keeps the routine.
    bool CountingDown() const { return static_cast<bool>(_animationRoutine); }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;

private:
    // Can be null, so callers test both it and its Presenter before use.
    Ptr<WindowViewData<IResurrectView>> Data() const { return GetData<WindowViewData<IResurrectView>>(); }
    // Static and given a Ref, so that the routine can test after a wait whether the window still
    // exists; a plain this could not be tested.
    static Routine Countdown(Ref<ResurrectWindow> window);
    static Routine PlayToEnd(Ref<AnimationPlayer> animation, Ptr<AnimationClip> clip);
    static Routine CloseNextFrame(Ref<ResurrectWindow> window);
    void SetSpeed(float speed);
    void SetPlainLabel(ButtonController& button) const;
    void SetPricedLabel(ButtonController& button, CurrencyConfigLink currency, int32_t value) const;
    void SetLimitText(const std::string& text);
    static void SetActive(const Ref<SceneObject>& group, bool value);

    // From here to _animation each field is listed in Describe; the flags and handles after it are
    // run-time state and are not.
    Ref<SceneObject> _goldHeadGroup;
    Ref<SceneObject> _progressGroup;
    Ref<SceneObject> _singleBoosterGroup;
    Ref<Label> _title;
    std::string _secondChanceKey;
    std::string _goodProgressKey;
    Ptr<AnimationClip> _tickClip;
    Ptr<AnimationClip> _closeClip;
    Ref<AnimationPlayer> _flyAnimation;
    Ptr<AnimationClip> _flyProgressClip;
    std::string _notEnoughCurrencyWarning;
    TextMeshPanel _limit;
    Color _resurrectLimitColor;
    std::string _resurrectLimitKey;
    std::string _resurrectUnLimitKey;
    TextMeshPanel _lifeRelay;
    std::string _lifeRelayUnavailablePlaneTextKey;
    std::string _lifeRelayUnavailableLimitTextKey;
    SoundEventsChainLink _onShowSound;
    SoundEventsChainLink _onCloseSound;
    SoundContainerLink _onCountSound;
    std::string _continueButtonKey;
    Ref<SceneObject> _resurrectGroup;
    Ref<ButtonController> _resurrectButton;
    Ref<SceneObject> _resurrectWithAttackBoosterGroup;
    Ref<ButtonController> _resurrectWithAttackBoosterButton;
    Ref<AnimationPlayer> _animation;

    bool _isAlmostWin = false;
    // Set by Close during opening, tested in BeforeOpen and AfterOpen, and cleared both when an
    // opening begins and after the window has closed.
    bool _closeRequested = false;
    RoutineHandle _animationRoutine;
    RoutineHandle _flyRoutine;
    // Close leaves this one alone, unlike the other two; AfterClose stops it.
    RoutineHandle _closeRoutine;
};

} // namespace corvane
