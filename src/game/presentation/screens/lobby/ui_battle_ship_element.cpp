/*
 * Handles taps on the parts of the lobby's carrier. ClickTrigger is the common gate: it checks the
 * input state and the unlock tutorial, and then calls the virtual CommitClick. The plain element
 * opens the screen of its type there, while the generator first decides between restoring,
 * offering, collecting and explaining. After a collection the generator shows the amount through
 * its label and animations, which OnEnable puts back to their start whenever the object is
 * enabled.
 */
#include "game/presentation/screens/lobby/ui_battle_ship_element.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/presentation/kit/utility/platform_ui_utility.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_menu.h"
#include "game/presentation/screens/system/warning_window.h"

#include <cmath>

namespace corvane {
namespace {

// An empty link or a missing sound manager means silence, so callers need no test of their own.
void Play(const SoundEventsChainLink& sound) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), nullptr);
}

// Rewind alone only moves the time; Sample applies the first frame at once, so the object shows
// its starting pose even if nothing is played afterwards.
void RewindToStart(const Ref<AnimationPlayer>& animation) {
    if (!animation)
        return;
    animation->Rewind();
    animation->Sample();
}

} // namespace

void UiBattleShipElement::Describe(Fields<UiBattleShipElement>& f) {
    f("Type", &UiBattleShipElement::_type);
    f("SoundPressed", &UiBattleShipElement::_soundPressed);
    f("TutorialCompleted", &UiBattleShipElement::_tutorialCompleted);
    f("WarningDescription", &UiBattleShipElement::_warningDescription);
    f.Method("ClickTrigger", &UiBattleShipElement::ClickTrigger);
}

// The base call brings in the element's own fields and its ClickTrigger, so the generator is
// tapped through the same gate.
void UiBattleShipGenerator::Describe(Fields<UiBattleShipGenerator>& f) {
    f.Base<UiBattleShipElement>();
    f("SoundCollect", &UiBattleShipGenerator::_soundCollect);
    f("ShowCurrencyCountAnimation", &UiBattleShipGenerator::_showCurrencyCountAnimation);
    f("ShowCountAnimationName", &UiBattleShipGenerator::_showCountAnimationName);
    f("FlyCurrencyAnimation", &UiBattleShipGenerator::_flyCurrencyAnimation);
    f("CountText", &UiBattleShipGenerator::_countText);
    f("BonusContainer", &UiBattleShipGenerator::_bonusContainer);
    f("NoBonusText", &UiBattleShipGenerator::_noBonusText);
    f("WithBonusText", &UiBattleShipGenerator::_withBonusText);
}

const Registered<UiBattleShipElement, UiBattleShipGenerator> registered;

// Carrier input and canvas input must both be enabled, and a second finger on the screen cancels
// the tap. Overrides of CommitClick can rely on these checks having passed when they are reached
// from here.
void UiBattleShipElement::ClickTrigger() {
    const Ref<IInputManager> input = AppController::Input();
    if (!input || !input->BattleshipUIEnabled() || !input->CanvasUIEnabled() || !input->CanClick() ||
        Input::Get().TouchCount() >= 2)
        return;
    // A part stays closed until its unlock tutorial is done.
    if (const Ptr<TutorialConfig> unlock = _tutorialCompleted.Config()) {
        const Ref<ITutorialManager> tutorials = AppController::Tutorial();
        // A missing tutorial manager counts as not completed, so the part stays closed and the
        // warning is shown. A part without an unlock tutorial skips this block.
        if (!tutorials || !tutorials->IsCompleted(*unlock)) {
            WarningWindow::Show(_warningDescription, true);
            return;
        }
    }
    CommitClick();
}

void UiBattleShipElement::CommitClick() {
    PlayPressedSound();
    BattleshipClickRouter::OpenByType(_type);
}

void UiBattleShipElement::PlayPressedSound() const {
    Play(_soundPressed);
}

// The limit itself counts as full: with a limit of 500, a count of 500 is full and 499 is not.
// Without a currency or a limiter there is no limit, so the answer is false.
bool UiBattleShipGenerator::IsFullLaboratory() {
    const Ptr<CurrencyConfig> currency = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config();
    const Ptr<LimiterConfig> limiter = currency ? currency->Limiter.Load() : nullptr;
    if (!limiter)
        return false;
    return AppController::Currency()->Count(ConfigId<CurrencyConfig>(currency)) >= limiter->GetLimit();
}

// The cases are tried in a fixed order, and the first that fits ends the tap: destroyed platforms,
// a locked platform, a collection, and last the info popup.
void UiBattleShipGenerator::CommitClick() {
    const int32_t index = PlatformUIUtility::GetPlatformIndexByType(_type);
    // Comes before the lock test, so a destroyed platform leads to the restoring even if it is
    // locked as well.
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs(); logs && logs->CheckPlatformDestroy(index))
        return logs->RestorePlatforms();
    if (AppController::Carrier()->IsLocked(index)) {
        PlayPressedSound();
        return BattleshipClickRouter::OpenPlatformOffer(index);
    }
    const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
    const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Config();
    // A tap collects only while no butler is active, the laboratory has room and the generator has
    // something to give. If one of these fails, the tap falls through to the info popup.
    if (!(butler && butler->Active()) && !IsFullLaboratory() && generator && generator->CanCollect()) {
        // Read before the collection starts and captured by the callback, so the label shows the
        // amount as it stood at the tap.
        const int32_t count = AppController::Currency()->Count(generator->Currency.Id());
        const Ref<IPlayerManager> player = AppController::Player();
        // Only the part of the coefficient above 1 is bonus, and fractions are cut off: with a
        // coefficient of 1.5 and a count of 25, 0.5 * 25 = 12.5 gives 12. Players without premium
        // get 0.
        const int32_t bonus =
            player && player->Premium()
                ? static_cast<int32_t>(std::trunc((MechanicConfig::Instance()->PremiumTechPointCoeff - 1) * count))
                : 0;
        LobbyMenu::CollectTechPoints({this, [this, count, bonus](bool) { ShowCollected(count, bonus); }});
        return;
    }
    // While the currency is still flying from a collection, another tap does nothing instead of
    // covering the animation with the popup.
    if (!_flyCurrencyAnimation || !_flyCurrencyAnimation->IsPlaying()) {
        BattleshipClickRouter::OpenGeneratorInfoPopup();
        PlayPressedSound();
    }
}

// Shows the base amount and the bonus as separate numbers, not as a sum: 25 and 12 fill {0} and
// {1} of the bonus text. With no bonus the shorter text is used and the bonus container is hidden.
void UiBattleShipGenerator::ShowCollected(int32_t count, int32_t bonus) {
    PlayCollectSound();
    if (_countText) {
        if (_bonusContainer)
            _bonusContainer->SetActive(bonus > 0);
        _countText->SetText(bonus < 1 ? Args(_noBonusText, count) : Args(_withBonusText, count, bonus));
        // Off and on, so that the label's own show animation starts again.
        _countText->Node().SetActive(false);
        _countText->Node().SetActive(true);
    }
    if (_showCurrencyCountAnimation) {
        // Rewinding first makes a second collection start the animation from its beginning even if
        // the last one is still running.
        RewindToStart(_showCurrencyCountAnimation);
        _showCurrencyCountAnimation->Play(_showCountAnimationName);
    }
}

void UiBattleShipGenerator::PlayCollectSound() const {
    Play(_soundCollect);
}

// Starts the flight that CommitClick looks at before it opens the info popup.
void UiBattleShipGenerator::PlayCollectAnimation() {
    if (!_flyCurrencyAnimation)
        return;
    RewindToStart(_flyCurrencyAnimation);
    _flyCurrencyAnimation->Play();
}

// An object disabled in the middle of an animation would otherwise come back showing the frame it
// stopped at.
void UiBattleShipGenerator::OnEnable() {
    RewindToStart(_flyCurrencyAnimation);
    RewindToStart(_showCurrencyCountAnimation);
}

} // namespace corvane
