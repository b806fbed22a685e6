/*
 * Shows the craft screen: a ship roulette, ability cards that flip, and the buttons for rerolling,
 * crafting and leaving. The presenter pushes ships, cards and prices in, and a click on a card
 * goes back to it as the card's index. Both animations take a callback for their end, which is
 * what lets the presenter enable the controls again. Ability indexes are positions in the list of
 * cards, so card i shows the amulet's modifier i.
 */
#include "game/presentation/screens/amulets/amulet_craft_view.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {

void SimpleCarousel::Describe(Fields<SimpleCarousel>& f) {
    f("_carousel", &SimpleCarousel::_carousel);
    f("_ease", &SimpleCarousel::_ease);
    f("_rotateCount", &SimpleCarousel::_rotateCount);
    f("_shipAnimationTime", &SimpleCarousel::_shipAnimationTime);
    f("_tickSound", &SimpleCarousel::_tickSound);
}

void SimpleCarousel::Layout(int32_t centre) {
    if (_carousel)
        _carousel->SetData(_carouselItems, std::nullopt, centre, true);
}

void SimpleCarousel::SetData(int32_t currentIndex, std::vector<RewardSlotData> items) {
    _currentIndex = currentIndex;
    _carouselItems = std::move(items);
    Layout(_currentIndex);
}

bool SimpleCarousel::Running() const {
    return _tween != nullptr;
}

// Rolls the strip from the ship it shows to the one at index and calls back when it gets there.
// Without a strip to move it calls back at once, so a caller that enables its controls in the
// callback is not left waiting.
void SimpleCarousel::Start(int32_t index, Action callback) {
    // Centres the old ship before _currentIndex changes, so the roll starts from the ship last
    // chosen and not from where an earlier roll left the strip.
    Layout(_currentIndex);
    _currentIndex = index;
    if (!_carousel || !_carousel->Content()) {
        if (callback)
            callback();
        return;
    }
    const float step = _carousel->Pitch();
    const auto count = static_cast<float>(_carouselItems.size());
    const float base = _carousel->GetCentralItemPosition(index);
    Stop();
    _lastTickItemIndex = index;
    // The ship's own position plus whole laps, each as long as all the items together: with a
    // pitch of 100, five ships and a _rotateCount of 3, the target lies 1500 beyond base.
    _targetPosition = Vector3(base + step * count * static_cast<float>(_rotateCount), 0, 0);
    const Ref<SceneObject> content(&_carousel->Content()->Node());
    _tween = Tweens::LocalMove(content, _targetPosition, static_cast<float>(_shipAnimationTime));
    if (!_ease.Keys.empty())
        _tween->SetEase(_ease);
    const Ref<RewardsCarousel> strip = _carousel;
    _tween->OnUpdate({strip.Get(), [this] { OnScrollChanged(); }});
    _tween->OnComplete({strip.Get(), [this, callback] {
                            // Cleared before the callback, so Running is already false there and a
                            // new roll started from it is not overwritten.
                            _tween = nullptr;
                            if (callback)
                                callback();
                        }});
}

void SimpleCarousel::OnScrollChanged() {
    if (!_carousel)
        return;
    const int32_t centre = _carousel->GetCentralItemIndex();
    // The strip can move many times while the same item stays in the middle; the sound belongs to
    // the change of item, not to the update.
    if (centre == _lastTickItemIndex)
        return;
    _lastTickItemIndex = centre;
    if (const Ref<ISoundManager> sounds = AppController::Sound(); sounds && _tickSound)
        sounds->Execute(_tickSound.Config().Get(), Ref<Object>(_carousel.Get()));
}

void SimpleCarousel::Stop() {
    if (const Ref<ISoundManager> sounds = AppController::Sound(); sounds && _carousel)
        sounds->Stop(Ref<Object>(_carousel.Get()));
    Tweens::Kill(_tween, false);
    _tween = nullptr;
}

void SimpleCarousel::SkipAnimation() {
    if (!_tween)
        return;
    // Taken out of _tween first, so Running is already false while the tween is killed. The layout
    // that follows centres the chosen ship directly, without the laps.
    Ref<Tween> running = std::exchange(_tween, nullptr);
    running->Kill(true);
    Layout(_currentIndex);
}

void AmuletCraftView::Describe(Fields<AmuletCraftView>& f) {
    f.Base<ScreenBehaviour>();
    f("_shipCarousel", &AmuletCraftView::_shipCarousel);
    f("_shipRerollButton", &AmuletCraftView::_shipRerollButton);
    f("_abilitiesRerollButton", &AmuletCraftView::_abilitiesRerollButton);
    f("_craftButton", &AmuletCraftView::_craftButton);
    f("_backButton", &AmuletCraftView::_backButton);
    f("_abilityViews", &AmuletCraftView::_abilityViews);
    f("_skipShipAnimationButton", &AmuletCraftView::_skipShipAnimationButton);
    f("_changeString", &AmuletCraftView::_changeString);
    f.Method("ActionRerollShip", &AmuletCraftView::ActionRerollShip);
    f.Method("ActionRerollAbilities", &AmuletCraftView::ActionRerollAbilities);
    f.Method("ActionCraft", &AmuletCraftView::ActionCraft);
    f.Method("ActionShowAbilities", &AmuletCraftView::ActionShowAbilities);
    f.Method("ActionSkipShipAnimation", &AmuletCraftView::ActionSkipShipAnimation);
}

namespace {
const Registered<AmuletCraftView> registered;
}

void AmuletCraftView::BeforeOpen() {
    if (_skipShipAnimationButton)
        _skipShipAnimationButton->SetActive(false);
    for (const Ref<AmuletAbilityView>& card : _abilityViews)
        if (card)
            card->ClickEvent.Add(this, &AmuletCraftView::OnAbilityClicked);
    ScreenView<IAmuletCraftView>::BeforeOpen();
}

// Stops both animations along with the listeners, since a flip or a roll left going would act on a
// closed screen.
void AmuletCraftView::AfterClose() {
    ScreenView<IAmuletCraftView>::AfterClose();
    for (const Ref<AmuletAbilityView>& card : _abilityViews)
        if (card)
            card->ClickEvent.RemoveAll(this);
    _shipCarousel.Stop();
    StopRoutine(_flip);
}

bool AmuletCraftView::SkipShown() const {
    return _skipShipAnimationButton && _skipShipAnimationButton->IsActive();
}

void AmuletCraftView::OnAbilityClicked(IAmuletAbilityView& card) {
    // The position in the list is the ability's index, so it is looked up from the card that was
    // clicked. Empty entries are skipped but keep their place in the count.
    for (size_t i = 0; i < _abilityViews.size(); ++i)
        if (_abilityViews[i] && static_cast<IAmuletAbilityView*>(_abilityViews[i].Get()) == &card) {
            CheckAbilityEvent(static_cast<int32_t>(i));
            return;
        }
}

void AmuletCraftView::SetAbility(const AmuletCraftAbilityInfo& ability) {
    if (ability.Index < 0 || ability.Index >= AbilityViewCount())
        return;
    if (const Ref<AmuletAbilityView>& card = _abilityViews[static_cast<size_t>(ability.Index)]) {
        card->SetIcon(ability.Icon);
        card->SetTitle(ability.Title);
        card->SetDescription(ability.Description);
        card->SetChecked(ability.Checked);
    }
}

void AmuletCraftView::SetAbilitiesAnimated(std::vector<AmuletCraftAbilityInfo> abilities, Action callback) {
    // A flip that is still running is dropped, and its callback with it, as that is the routine's
    // last step.
    StopRoutine(_flip);
    _flip = StartRoutine(FlipAbilities(std::move(abilities), std::move(callback)));
}

// Takes its arguments by value because the routine goes on after the caller has returned, when
// references could dangle. The steps are hide all, wait, change and show all, wait, call back.
Routine AmuletCraftView::FlipAbilities(std::vector<AmuletCraftAbilityInfo> abilities, Action callback) {
    std::vector<Ref<AmuletAbilityView>> cards;
    // Keeps an empty entry for an index without a card, so cards[i] still belongs to abilities[i]
    // below.
    for (const AmuletCraftAbilityInfo& info : abilities)
        cards.push_back(info.Index >= 0 && info.Index < AbilityViewCount()
                            ? _abilityViews[static_cast<size_t>(info.Index)]
                            : Ref<AmuletAbilityView>());
    const auto playing = [](const Ref<AmuletAbilityView>& card) {
        return card && card->Animation() && card->Animation()->IsPlaying();
    };
    for (const Ref<AmuletAbilityView>& card : cards)
        if (card)
            card->PlayHideAnimation();
    for (const Ref<AmuletAbilityView>& card : cards)
        co_yield WaitWhile([card, playing] { return playing(card); });
    for (size_t i = 0; i < abilities.size(); ++i) {
        // Filled in only after the hide animations have ended, so the texts do not change in the
        // middle of them.
        SetAbility(abilities[i]);
        if (cards[i])
            cards[i]->PlayShowAnimation();
    }
    for (const Ref<AmuletAbilityView>& card : cards)
        co_yield WaitWhile([card, playing] { return playing(card); });
    if (callback)
        callback();
}

void AmuletCraftView::SetShip(int32_t currentShipIndex, std::vector<RewardSlotData> ships) {
    _shipCarousel.SetData(currentShipIndex, std::move(ships));
}

void AmuletCraftView::StartShipAnimation(int32_t currentShipIndex, Action callback) {
    if (_skipShipAnimationButton)
        _skipShipAnimationButton->SetActive(true);
    // The skip button is hidden before the callback runs, also when there was no strip to roll and
    // Start called back at once.
    _shipCarousel.Start(currentShipIndex, {this, [this, callback] {
                                               if (_skipShipAnimationButton)
                                                   _skipShipAnimationButton->SetActive(false);
                                               if (callback)
                                                   callback();
                                           }});
}

void AmuletCraftView::SetShipRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) {
    if (_shipRerollButton)
        _shipRerollButton->SetText(currency, price, 25, 17);
}

void AmuletCraftView::SetAbilitiesRerollPrice(ConfigId<CurrencyConfig> currency, int32_t price) {
    if (!_abilitiesRerollButton)
        return;
    // Undoes SetRerollAbilitiesDisabled, which leaves the button off with a text in place of the
    // price.
    _abilitiesRerollButton->SetEnabled(true);
    _abilitiesRerollButton->SetState(ButtonState::Normal);
    _abilitiesRerollButton->SetText(currency, price, 25, 17);
}

void AmuletCraftView::SetButton(const Ref<ButtonController>& button, bool enabled, ButtonState onState) {
    if (!button)
        return;
    button->SetEnabled(enabled);
    button->SetState(enabled ? onState : ButtonState::Disabled);
}

void AmuletCraftView::SetAbilitiesRerollEnabled(bool value) {
    SetButton(_abilitiesRerollButton, value, ButtonState::Normal);
}

void AmuletCraftView::SetShipRerollEnabled(bool value) {
    SetButton(_shipRerollButton, value, ButtonState::Normal);
}

void AmuletCraftView::SetRerollAbilitiesDisabled() {
    if (!_abilitiesRerollButton)
        return;
    _abilitiesRerollButton->SetEnabled(false);
    // Keeps the Normal state though the button is not enabled, unlike SetButton, which gives a
    // disabled button the Disabled state.
    _abilitiesRerollButton->SetState(ButtonState::Normal);
    _abilitiesRerollButton->SetText(Localized(_changeString), 25);
}

void AmuletCraftView::SetCraftEnabled(bool value) {
    SetButton(_craftButton, value, ButtonState::CallToAction);
    // No leaving while a reroll runs.
    SetButton(_backButton, value, ButtonState::Normal);
}

} // namespace corvane
