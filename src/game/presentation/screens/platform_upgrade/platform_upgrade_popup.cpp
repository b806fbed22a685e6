/*
 * Raises one platform's energy level for currency and shows the level as a row of stars.
 * BeforeOpen poses the stars and fills the figures; ActionUpgrade sends the request, and
 * OnUpgraded redraws with animation once it has succeeded. The platform is looked up by id for
 * each use, so the figures follow the manager's current state. The _upgrading flag spans the
 * request and keeps a second one from starting or a currency change from reviving the button.
 */
#include "game/presentation/screens/platform_upgrade/platform_upgrade_popup.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_upgrade_info.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<PlatformUpgradeStar, PlatformUpgradePopup> registered;

constexpr float PriceTextSize = 25;
constexpr float PriceIconSize = 17;

using Extensions::Show;

void SetText(const Ref<Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

// Points into the shared mechanics config, so callers must not keep or free it. It is null when
// the config or its optional upgrade section is absent, which callers have to test.
const PlatformUpgradeInfo* Upgrades() {
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    return mechanics && mechanics->PlatformUpgradeInfo ? &*mechanics->PlatformUpgradeInfo : nullptr;
}

// "{0:0}": a fraction as a whole percentage.
int64_t Percent(float fraction) {
    // Rounds instead of cutting off: 0.29 as a float lies just under 0.29, so its product is about
    // 28.999999 and a plain cast would give 28, not 29.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(fraction) * 100.0));
}

} // namespace

void PlatformUpgradeStar::Describe(Fields<PlatformUpgradeStar>& f) {
    f("UpgradeAnimation", &PlatformUpgradeStar::_upgradeAnimation);
    f("_border", &PlatformUpgradeStar::_border);
    f("_nextUpgradeBorder", &PlatformUpgradeStar::_nextUpgradeBorder);
    f("_upgradedBorder", &PlatformUpgradeStar::_upgradedBorder);
    // UpdateNextStar is exposed by name and no method here calls it. PlayUpgradeAnimation leaves
    // the following star as it is until that call arrives.
    f.Method("UpdateNextStar", &PlatformUpgradeStar::UpdateNextStar);
}

// Puts the star into a resting state without playing anything. The border is visible for a reached
// star and for the one next in line, with a different sprite for each; later stars hide it.
void PlatformUpgradeStar::SetData(bool upgraded, bool nextUpgrade, Ref<PlatformUpgradeStar> nextStar) {
    _upgraded = upgraded;
    if (_border) {
        _border->SetSprite(upgraded ? _upgradedBorder : _nextUpgradeBorder);
        _border->Node().SetActive(upgraded || nextUpgrade);
    }
    const Ref<ClipState> state = _upgradeAnimation ? _upgradeAnimation->State() : nullptr;
    // A reached star rests on the last frame of its clip, the others on the first.
    SetAnimationPosition(upgraded && state ? state->Length() : 0);
    _nextStar = std::move(nextStar);
}

// Shows a single frame of the clip. With speed 0 the time does not advance, yet Play is still
// needed for the clip to be active when Sample applies the pose.
void PlatformUpgradeStar::SetAnimationPosition(float time) {
    if (!_upgradeAnimation)
        return;
    if (const Ref<ClipState> state = _upgradeAnimation->State()) {
        state->SetTime(time);
        state->Speed = 0;
        _upgradeAnimation->Play();
        _upgradeAnimation->Sample();
    }
}

// The border changes at once, even for a star that has no animation.
void PlatformUpgradeStar::PlayUpgradeAnimation() {
    _upgraded = true;
    if (_border) {
        _border->SetSprite(_upgradedBorder);
        _border->Node().SetActive(true);
    }
    if (!_upgradeAnimation)
        return;
    if (const Ref<ClipState> state = _upgradeAnimation->State()) {
        // SetAnimationPosition leaves the speed at 0 and the time wherever the pose was, so both
        // must be reset or the clip would stand still.
        state->Speed = 1;
        state->SetTime(0);
    }
    _upgradeAnimation->Play();
}

// A posed star has also been started with Play, so IsPlaying alone would not tell it from a
// running one; the speed does.
bool PlatformUpgradeStar::Playing() const {
    const Ref<ClipState> state = _upgradeAnimation ? _upgradeAnimation->State() : nullptr;
    return state && state->Speed > 0 && _upgradeAnimation->IsPlaying();
}

void PlatformUpgradeStar::NextState() {
    if (!_border)
        return;
    _border->SetSprite(_nextUpgradeBorder);
    _border->Node().SetActive(true);
}

void PlatformUpgradeStar::UpdateNextStar() {
    if (_nextStar)
        _nextStar->NextState();
}

void PlatformUpgradePopup::Describe(Fields<PlatformUpgradePopup>& f) {
    f.Base<PopupContent>();
    f("_platformSlot", &PlatformUpgradePopup::_platformSlot);
    f("_platformImage", &PlatformUpgradePopup::_platformImage);
    f("_stars", &PlatformUpgradePopup::_stars);
    f("_upgradeButton", &PlatformUpgradePopup::_upgradeButton);
    f("_energyBlock", &PlatformUpgradePopup::_energyBlock);
    f("_bonusesBlock", &PlatformUpgradePopup::_bonusesBlock);
    f("_energyFullEffect", &PlatformUpgradePopup::_energyFullEffect);
    f("_bonusesFullEffect", &PlatformUpgradePopup::_bonusesFullEffect);
    f("_blocksScale", &PlatformUpgradePopup::_blocksScale);
    f("_blocksScaleTime", &PlatformUpgradePopup::_blocksScaleTime);
    f("_currentEnergy", &PlatformUpgradePopup::_currentEnergy);
    f("_energyGain", &PlatformUpgradePopup::_energyGain);
    f("_currentDamage", &PlatformUpgradePopup::_currentDamage);
    f("_damageGain", &PlatformUpgradePopup::_damageGain);
    f("_buttonBlock", &PlatformUpgradePopup::_buttonBlock);
    f("_maxLevelBlock", &PlatformUpgradePopup::_maxLevelBlock);
    f("_damageBonusObjects", &PlatformUpgradePopup::_damageBonusObjects);
    f("_upgradeSound", &PlatformUpgradePopup::_upgradeSound);
    f("_popupHeader", &PlatformUpgradePopup::_popupHeader);
    f("_notEnouthCurrency", &PlatformUpgradePopup::_notEnouthCurrency);
    f.Method("ActionUpgrade", &PlatformUpgradePopup::ActionUpgrade);
}

// Gives null when the popup has no data, there is no manager, or the manager does not have the id.
// Callers test for that before they draw.
Ptr<IPlatformData> PlatformUpgradePopup::Platform() const {
    const Ptr<Data> data = GetData<Data>();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!data || !platforms || !platforms->HasPlatform(data->PlatformId))
        return nullptr;
    return platforms->GetPlatform(data->PlatformId);
}

void PlatformUpgradePopup::OnEnable() {
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &PlatformUpgradePopup::OnCurrencyChanged);
}

void PlatformUpgradePopup::OnDisable() {
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Remove(this, &PlatformUpgradePopup::OnCurrencyChanged);
}

// Changes of other currencies cannot affect the button, so only the upgrade currency refreshes it.
void PlatformUpgradePopup::OnCurrencyChanged(const Ptr<CurrencyConfig>& currency) {
    const PlatformUpgradeInfo* upgrades = Upgrades();
    if (currency && upgrades && currency->ConfigId() == upgrades->UpgradeCurrency.Id().Id)
        UpdateCurrency();
}

void PlatformUpgradePopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    // Must be cleared before UpdateUi, because UpdateCurrency returns early while the flag is set
    // and the button would open without its price.
    _upgrading = false;
    const Ptr<IPlatformData> platform = Platform();
    if (!platform)
        return;
    if (_platformSlot)
        _platformSlot->CreateView(platform.Get(), false);
    if (_platformImage && platform->Geometry())
        _platformImage->SetSprite(platform->Geometry()->Icon.Config());
    // Indices start at 0 while levels count reached stars. At level 2 of 5, stars 0 and 1 are
    // reached, star 2 is next and stars 3 and 4 have no border. The last star gets no successor.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->SetData(static_cast<int32_t>(i) < platform->EnergyLevel(),
                               static_cast<int32_t>(i) == platform->EnergyLevel(),
                               i + 1 < _stars.size() ? _stars[i + 1] : nullptr);
    UpdateUi(false);
}

// Releases the view that BeforeOpen made in the slot.
void PlatformUpgradePopup::AfterClose() {
    PopupContent::AfterClose();
    if (_platformSlot)
        _platformSlot->DestroyView();
}

// Redraws all figures from the current platform. With needAnimation, as after a successful
// upgrade, it also calls the data's UpdateWindow, plays the new star and pulses the blocks. The
// header is set ahead of the early return, so it appears even when there is no platform to show.
void PlatformUpgradePopup::UpdateUi(bool needAnimation) {
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    const Ptr<IPlatformData> platform = Platform();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const PlatformUpgradeInfo* upgrades = Upgrades();
    if (!platform || !platforms || !upgrades)
        return;
    const int32_t level = platform->EnergyLevel();
    const int32_t max = platforms->MaxEnergyLevel();
    if (needAnimation) {
        if (const Ptr<Data> data = GetData<Data>(); data && data->UpdateWindow)
            data->UpdateWindow();
        const auto star = [this](int32_t index) {
            return index >= 0 && index < static_cast<int32_t>(_stars.size()) ? _stars[index] : nullptr;
        };
        // The level is already the new one. At level 3, star 1 is put to rest at the end of its
        // clip, in case it was still playing, and star 2 plays its upgrade. At level 1 there is no
        // earlier star to settle.
        if (level > 1)
            if (const Ref<PlatformUpgradeStar> previous = star(level - 2))
                previous->SetData(true, false, star(level - 1));
        if (level > 0)
            if (const Ref<PlatformUpgradeStar> next = star(level - 1))
                next->PlayUpgradeAnimation();
        // Both blocks swell together and settle back in the other half of the time.
        const Ref<TweenSequence> pulse = Tweens::Sequence(this);
        const float half = _blocksScaleTime / 2;
        if (_energyBlock && _bonusesBlock) {
            // The way back ends at scale 1, so both blocks are expected to rest at that scale.
            // With _blocksScaleTime at 0.4, each half lasts 0.2.
            pulse->Append(Tweens::Scale(_energyBlock, _blocksScale, half));
            pulse->Join(Tweens::Scale(_bonusesBlock, _blocksScale, half));
            pulse->Append(Tweens::Scale(_energyBlock, 1.0f, half));
            pulse->Join(Tweens::Scale(_bonusesBlock, 1.0f, half));
        }
    }
    // At the top level the full effects and the maximum block replace the gains and the button.
    const bool atMax = level >= max;
    Show(_energyFullEffect, atMax);
    Show(_bonusesFullEffect, atMax);
    Show(_maxLevelBlock, atMax);
    Show(_energyGain, !atMax);
    Show(_damageGain, !atMax);
    Show(_buttonBlock, !atMax);
    SetText(_currentEnergy, std::to_string(platform->GetEnergyCapacity()));
    SetText(_energyGain, Args("+{0}", upgrades->EnergyByLevel));

    // The first entry with the platform's rank wins. Without geometry or a matching entry it stays
    // null, and the damage part of the popup is hidden.
    const PlatformDamageMultiplierBuyRank* rankGain = nullptr;
    for (const auto& entry : OrEmpty(upgrades->DamageMullByLevel))
        if (entry && platform->Geometry() && entry->Rank == platform->Geometry()->Rank) {
            rankGain = &*entry;
            break;
        }
    if (!rankGain) {
        for (const Ref<SceneObject>& object : _damageBonusObjects)
            Show(object, false);
        Show(_bonusesBlock, false);
    } else {
        // A gain for the rank is not enough: a platform whose class bonus has no damage share
        // hides the block as well. A share of 0.15 with a gain of 0.05 reads "15%" and "+5%".
        const float damage = platform->ClassBonusStats().DamageMull;
        const bool raises = damage > 0;
        for (const Ref<SceneObject>& object : _damageBonusObjects)
            Show(object, raises);
        Show(_bonusesBlock, raises);
        SetText(_currentDamage, Args("{0}%", Percent(damage)));
        SetText(_damageGain, Args("+{0}%", raises ? Percent(rankGain->DamageMullByLevel) : 0));
    }
    // The button block is hidden at the top level, so no price is asked for a further one.
    if (!atMax)
        UpdateCurrency();
}

void PlatformUpgradePopup::UpdateCurrency() {
    const Ptr<IPlatformData> platform = Platform();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const PlatformUpgradeInfo* upgrades = Upgrades();
    // While a request is running the button must stay disabled. Spending the currency can raise
    // ChangeEvent before the answer arrives, and without the _upgrading test that would enable it
    // again.
    if (!platform || !platforms || !upgrades || !platform->Geometry() || !_upgradeButton || _upgrading)
        return;
    const int32_t price = platforms->GetUpgradeEnergyPrice(platform->Geometry()->Rank, platform->EnergyLevel());
    _upgradeButton->SetText(upgrades->UpgradeCurrency.Id(), price, PriceTextSize, PriceIconSize);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> wallet = currencies ? currencies->Currency(upgrades->UpgradeCurrency.Id()) : nullptr;
    // Holding exactly the price is enough. A missing currency manager or wallet counts as not
    // affordable.
    const bool affordable = wallet && wallet->Value() >= price;
    _upgradeButton->SetEnabled(affordable);
    _upgradeButton->SetState(affordable ? ButtonState::CallToAction : ButtonState::Disabled);
    _upgradeButton->WarningDisabledText = affordable ? std::string() : _notEnouthCurrency;
}

void PlatformUpgradePopup::ActionUpgrade() {
    const Ptr<Data> data = GetData<Data>();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (_upgrading || !data || !platforms)
        return;
    if (_upgradeButton) {
        _upgradeButton->SetEnabled(false);
        _upgradeButton->SetState(ButtonState::Disabled);
        _upgradeButton->WarningDisabledText.clear();
    }
    // Set before the request goes out, so that an answer delivered within the call itself still
    // finds the flag to clear and it does not stay set afterwards. The button is disabled earlier
    // for the same reason: the redraw must come last.
    _upgrading = true;
    platforms->UpgradeEnergy(data->PlatformId, {this, &PlatformUpgradePopup::OnUpgraded});
}

void PlatformUpgradePopup::OnUpgraded(bool success) {
    // Cleared ahead of UpdateUi, whose call to UpdateCurrency would otherwise leave the button
    // without the next level's price.
    _upgrading = false;
    if (!success)
        return;
    if (_upgradeSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_upgradeSound.Config().Get(), Ref<Object>(this));
    UpdateUi(true);
}

} // namespace corvane
