/*
 * Declares the amulet craft screen's view and the ship strip that it holds. Data comes in through
 * the overrides of IAmuletCraftView, while most button actions go out as signals, with no decision
 * taken here. The skip action is the exception: it goes straight to the strip. Longer effects, the
 * ship run and the card flip, are started with a callback, so the caller can go on when they are
 * over.
 */
#pragma once

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/amulets/amulet_craft_presenter.h"

#include <string>
#include <vector>

namespace corvane {

class AmuletAbilityView;
class ButtonController;
class IAmuletAbilityView;
class RewardsCarousel;
class Tween;

// The ship roulette of the craft screen: an endless strip of the amulet's ships that runs whole laps and stops on the
// amulet's ship, ticking as each ship passes the centre.
class SimpleCarousel {
public:
    static void Describe(Fields<SimpleCarousel>& f);

    // Takes the slots by value, so a caller can move its list in and keeps no tie to the strip's
    // copy.
    void SetData(int32_t currentIndex, std::vector<RewardSlotData> items);
    void Start(int32_t index, Action callback);
    void Stop();
    void SkipAnimation();

    bool Running() const;
    const Ref<RewardsCarousel>& Strip() const { return _carousel; }
    int32_t CurrentIndex() const { return _currentIndex; }

private:
    void OnScrollChanged();
    void Layout(int32_t centre);

    Ref<RewardsCarousel> _carousel;
    Curve _ease;
    int32_t _rotateCount = 2;
    int32_t _shipAnimationTime = 3; // Seconds.
    SoundEventsChainLink _tickSound;
    // -1 is no valid position in the item list, so it stands for no ship until an index is set.
    int32_t _currentIndex = -1;
    std::vector<RewardSlotData> _carouselItems;
    Ref<Tween> _tween;
    int32_t _lastTickItemIndex = -1;
    Vector3 _targetPosition;
};

// The amulet craft screen: the ship roulette with its reroll, the ability cards with theirs, the list of what the
// amulet can roll, and complete. While a reroll runs its controls and back wait.
class AmuletCraftView final : public ScreenView<IAmuletCraftView> {
public:
    static void Describe(Fields<AmuletCraftView>& f);

    // Counts the entries of the list, empty handles included, so a count of 3 does not prove that
    // three cards exist.
    int32_t AbilityViewCount() const override { return static_cast<int32_t>(_abilityViews.size()); }
    void SetAbility(const AmuletCraftAbilityInfo& ability) override;
    void SetAbilitiesAnimated(std::vector<AmuletCraftAbilityInfo> abilities, Action callback) override;
    void SetShip(int32_t currentShipIndex, std::vector<RewardSlotData> ships) override;
    void StartShipAnimation(int32_t currentShipIndex, Action callback) override;
    void SetShipRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) override;
    void SetAbilitiesRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) override;
    void SetAbilitiesRerollEnabled(bool value) override;
    void SetShipRerollEnabled(bool value) override;
    void SetRerollAbilitiesDisabled() override;
    void SetCraftEnabled(bool value) override;

    void ActionRerollShip() { Raise(RerollShipEvent); }
    void ActionRerollAbilities() { Raise(RerollAbilitiesEvent); }
    void ActionCraft() { Raise(CraftEvent); }
    void ActionShowAbilities() { Raise(ShowAbilitiesEvent); }
    // Raises no signal, unlike the actions above: the presenter is not told of the skip by this
    // call.
    void ActionSkipShipAnimation() { _shipCarousel.SkipAnimation(); }

    // Const, so outside code can read the strip's state but cannot start, stop or skip it.
    const SimpleCarousel& Carousel() const { return _shipCarousel; }
    const Ref<ButtonController>& ShipRerollButton() const { return _shipRerollButton; }
    const Ref<ButtonController>& AbilitiesRerollButton() const { return _abilitiesRerollButton; }
    const Ref<ButtonController>& CraftButton() const { return _craftButton; }
    const Ref<ButtonController>& BackButton() const { return _backButton; }
    const std::vector<Ref<AmuletAbilityView>>& AbilityViews() const { return _abilityViews; }
    bool SkipShown() const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    // A press with no listener attached does nothing, so buttons may be pressed while no presenter
    // is bound.
    static void Raise(Signal<>& event) {
        if (event.HasListeners())
            event();
    }
    void OnAbilityClicked(IAmuletAbilityView& card);
    // Takes the list and the callback by value: the flip can run on after the call that started
    // it, when the caller's own locals are gone.
    Routine FlipAbilities(std::vector<AmuletCraftAbilityInfo> abilities, Action callback);
    static void SetButton(const Ref<ButtonController>& button, bool enabled, ButtonState onState);

    // Held by value, so the strip lives exactly as long as the screen.
    SimpleCarousel _shipCarousel;
    Ref<ButtonController> _shipRerollButton;
    Ref<ButtonController> _abilitiesRerollButton;
    Ref<ButtonController> _craftButton;
    Ref<ButtonController> _backButton;
    std::vector<Ref<AmuletAbilityView>> _abilityViews;
    Ref<SceneObject> _skipShipAnimationButton;
    std::string _changeString;
    RoutineHandle _flip;
};

} // namespace corvane
