/*
 * Fills and runs three kinds of reward popup entries: a premium subscription, a won platform and a
 * core level-up. Each takes its data in SetData, casts it to its own data type and leaves the view
 * as it was when that gives null. The first two can be left straight away, while the core entry
 * plays an animation that StartStep starts, NextStep cuts short and the _finished flag reports on.
 * Release undoes what a showing created: feature lines, the platform's model or the running
 * routine.
 */
#include "game/presentation/kit/rewards/info_reward_popup_items.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/rewards/pending_views.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<PremiumRewardsPopupItem> registeredPremium;
const Registered<PlatformRewardPopupItem> registeredPlatform;
const Registered<CoreImprovementsRewardPopupItem> registeredCore;

using Extensions::Show;

// A label may be absent from a layout, and the text is then dropped. The argument is still
// evaluated first, so whatever it dereferences must be checked by the caller.
void SetText(const Ref<Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

} // namespace

// The quoted names are plain strings that the compiler does not check against the members, so a
// renamed member and its string have to be looked at together.
void PremiumRewardsPopupItem::Describe(Fields<PremiumRewardsPopupItem>& f) {
    f("_verdiumFeaturesContainer", &PremiumRewardsPopupItem::_verdiumFeaturesContainer);
    f("_overdriveFeaturesContainer", &PremiumRewardsPopupItem::_overdriveFeaturesContainer);
    f("_featureLine", &PremiumRewardsPopupItem::_featureLine);
    f("_oneTimeReward", &PremiumRewardsPopupItem::_oneTimeReward);
    f("_fullTimeReward", &PremiumRewardsPopupItem::_fullTimeReward);
    f("_oneTimeText", &PremiumRewardsPopupItem::_oneTimeText);
    f("_dailyText", &PremiumRewardsPopupItem::_dailyText);
    f("_fullTimeText", &PremiumRewardsPopupItem::_fullTimeText);
    f("_header", &PremiumRewardsPopupItem::_header);
    f("_oneTimeCount", &PremiumRewardsPopupItem::_oneTimeCount);
    f("_dailyCount", &PremiumRewardsPopupItem::_dailyCount);
    f("_totalCount", &PremiumRewardsPopupItem::_totalCount);
    f("_oneTimeKey", &PremiumRewardsPopupItem::_oneTimeKey);
    f("_dailyKey", &PremiumRewardsPopupItem::_dailyKey);
    f("_totalKey", &PremiumRewardsPopupItem::_totalKey);
    f("_premiumHeader", &PremiumRewardsPopupItem::_premiumHeader);
    f("_middleOfferHeader", &PremiumRewardsPopupItem::_middleOfferHeader);
}

void PremiumRewardsPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _data = data.As<Data>();
    if (!_data)
        return;
    const bool middle = _data->IsMiddleOffer;
    Show(_oneTimeReward, !middle);
    SetText(_oneTimeText, Args(LocalizedOrKey(_oneTimeKey), _oneTimeCount));
    SetText(_dailyText, Args(LocalizedOrKey(_dailyKey), _dailyCount));
    // The full-time block is hidden in one case out of four: a middle offer with no FullTimeKey. A
    // key from the data is shown as it stands, with no count put into it; a regular offer without
    // one falls back to _totalKey filled with _totalCount.
    Show(_fullTimeReward, !(_data->FullTimeKey.empty() && middle));
    SetText(_fullTimeText, _data->FullTimeKey.empty() ? Args(LocalizedOrKey(_totalKey), _totalCount)
                                                      : LocalizedOrKey(_data->FullTimeKey));
    SetText(_header, LocalizedOrKey(middle ? _middleOfferHeader : _premiumHeader));
    // A template without feature lines lists none.
    if (_featureLine.Id().Valid() && (_verdiumFeaturesContainer || _overdriveFeaturesContainer))
        PremiumFeatureItem::UpdateFeatures(_featureLine, _verdiumFeaturesContainer, _overdriveFeaturesContainer,
                                           _featureList, false);
}

// Passes on the same list that UpdateFeatures was handed in SetData, so the feature lines of this
// showing do not stay behind for the next one.
void PremiumRewardsPopupItem::Release() {
    PremiumFeatureItem::ClearFeatures(_featureList);
}

void PlatformRewardPopupItem::Describe(Fields<PlatformRewardPopupItem>& f) {
    f("_platformSlot", &PlatformRewardPopupItem::_platformSlot);
    f("_platformImage", &PlatformRewardPopupItem::_platformImage);
    f("_platformSound", &PlatformRewardPopupItem::_platformSound);
    f("_level", &PlatformRewardPopupItem::_level);
    f("_platformStat", &PlatformRewardPopupItem::_platformStat);
    f("_installButton", &PlatformRewardPopupItem::_installButton);
    f("_platformLevelFormat", &PlatformRewardPopupItem::_platformLevelFormat);
    f.Method("ActionInstall", &PlatformRewardPopupItem::ActionInstall);
}

// Two casts have to succeed, the popup data and the platform result inside it. If either gives
// null, no text, model or sound is touched.
void PlatformRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _data = data.As<Data>();
    const Ptr<RewardResultPlatform> platform = _data ? _data->PlatformReward.As<RewardResultPlatform>() : nullptr;
    if (!platform)
        return;
    SetText(_level, Args(LocalizedOrKey(_platformLevelFormat), CommonUtility::ToRomanNumeral(platform->Level)));
    if (_platformStat)
        _platformStat->Node().SetActive(true);
    if (_platformSlot)
        _platformSlot->Node().SetActive(true);
    // The turrets come from the configured FakeTurrets, not from the reward. Empty entries are
    // left out and the rest close up, so two turrets around an empty entry become a list of two.
    // Each is copied into a new object.
    std::vector<Ptr<TurretConfig>> turrets;
    for (const std::optional<TurretConfig>& turret : OrEmpty(CarrierMechanicsConfig::Instance()->FakeTurrets))
        if (turret)
            turrets.push_back(Make<TurretConfig>(*turret));
    // Assembled from the reward's own fields, without asking the platform manager. If the record
    // is null, figures and model are skipped, while the button, picture and sound are still
    // handled.
    const Ptr<IPlatformData> record =
        PlatformData::CreatePlatformData(platform->PersistentId, platform->Geometry, platform->Stats,
                                         std::move(turrets), platform->Level, platform->EnergyLevel);
    if (_platformStat && record)
        _platformStat->SetData(*record, false);
    Show(_installButton, _data->ShowInstallButton);
    if (_platformSlot && record)
        _platformSlot->CreateView(record.Get(), false);
    if (_platformImage && platform->Geometry)
        _platformImage->SetSprite(platform->Geometry->Icon.Config());
    if (_platformSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_platformSound.Config().Get(), Ref<Object>(this));
}

// Passes the platform's persistent id to the window, or no id when the data holds no platform.
// ActionClose runs on every path, even when there is no platform manager.
void PlatformRewardPopupItem::ActionInstall() {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const Ptr<RewardResultPlatform> platform = _data ? _data->PlatformReward.As<RewardResultPlatform>() : nullptr;
    if (platforms && !platforms->TryLockRecyclePlatform())
        BattleshipClickRouter::OpenPlatformWindow(0, platform ? std::optional<int32_t>(platform->PersistentId.Id)
                                                              : std::nullopt);
    ActionClose();
}

void PlatformRewardPopupItem::Release() {
    if (_platformSlot)
        _platformSlot->DestroyView();
}

void CoreImprovementsRewardPopupItem::Describe(Fields<CoreImprovementsRewardPopupItem>& f) {
    f("_title", &CoreImprovementsRewardPopupItem::_title);
    f("_portalInfo", &CoreImprovementsRewardPopupItem::_portalInfo);
    f("_availableMode", &CoreImprovementsRewardPopupItem::_availableMode);
    f("_turretsHitpoints", &CoreImprovementsRewardPopupItem::_turretsHitpoints);
    f("_turretsDamage", &CoreImprovementsRewardPopupItem::_turretsDamage);
    f("_generatorCapacity", &CoreImprovementsRewardPopupItem::_generatorCapacity);
    f("_generatorSpeed", &CoreImprovementsRewardPopupItem::_generatorSpeed);
    f("_techpointsLimit", &CoreImprovementsRewardPopupItem::_techpointsLimit);
    f("_animation", &CoreImprovementsRewardPopupItem::_animation);
    f("_nextLevelsAvailableString", &CoreImprovementsRewardPopupItem::_nextLevelsAvailableString);
    f("_nextLevelsNotAvailableString", &CoreImprovementsRewardPopupItem::_nextLevelsNotAvailableString);
    f("_availableModeFormat", &CoreImprovementsRewardPopupItem::_availableModeFormat);
    f("_turretsHitpointsFormat", &CoreImprovementsRewardPopupItem::_turretsHitpointsFormat);
    f("_turretsDamageFormat", &CoreImprovementsRewardPopupItem::_turretsDamageFormat);
    f("_generatorCapacityFormat", &CoreImprovementsRewardPopupItem::_generatorCapacityFormat);
    f("_generatorSpeedFormat", &CoreImprovementsRewardPopupItem::_generatorSpeedFormat);
    f("_techpointsLimitFormat", &CoreImprovementsRewardPopupItem::_techpointsLimitFormat);
}

// Two levels are read here: the notes on further levels and on the available mode follow the
// turret manager's current core level, the turret and generator figures follow the level stored in
// the data.
void CoreImprovementsRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _data = data.As<Data>();
    if (!_data)
        return;
    SetText(_title, LocalizedOrKey(_data->Title));
    const Ref<ITurretManager> turrets = AppController::Turret();
    // At level 4 of 5 further levels are announced; at 5 of 5, or without a turret manager, the
    // text for no further levels is used.
    const bool more = turrets && turrets->CoreLevel() < turrets->MaxCoreLevel();
    SetText(_portalInfo, LocalizedOrKey(more ? _nextLevelsAvailableString : _nextLevelsNotAvailableString));
    const Ref<IModeManager> modes = AppController::Mode();
    const Ptr<ModeConfig> mode = modes && turrets ? modes->GetAvailableModeConfig(turrets->CoreLevel()) : nullptr;
    // With no mode for this level the label is emptied, so a text from an earlier showing does not
    // remain.
    SetText(_availableMode, mode ? Args(LocalizedOrKey(_availableModeFormat), LocalizedOrKey(mode->Title)) : "");
    if (turrets) {
        // The middle values are rounded to whole numbers, halves away from zero: 1249.5 is shown
        // as 1250.
        SetText(_turretsHitpoints, Args(LocalizedOrKey(_turretsHitpointsFormat),
                                        std::lround(turrets->GetMiddleHitpoints(_data->CoreLevel))));
        SetText(_turretsDamage,
                Args(LocalizedOrKey(_turretsDamageFormat), std::lround(turrets->GetMiddleDamage(_data->CoreLevel))));
    }
    const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Load();
    const TechCurrencyGeneratorEntry* params = generator ? generator->GetParams(_data->CoreLevel) : nullptr;
    // Without an entry for this level the rest is skipped, and that includes the tech-point limit
    // at the end.
    if (!params)
        return;
    SetText(_generatorCapacity, Args(LocalizedOrKey(_generatorCapacityFormat), params->MaxValue));
    SetText(_generatorSpeed,
            Args(LocalizedOrKey(_generatorSpeedFormat), static_cast<double>(std::round(params->GetSpeedPerHour()))));
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    if (const Ptr<ICurrencyData> techPoints = currencies ? currencies->TechPointsSafe() : nullptr)
        SetText(_techpointsLimit, Args(LocalizedOrKey(_techpointsLimitFormat), techPoints->Limit()));
}

// A routine left from an earlier start is stopped first, so that two of them do not write
// _finished in turn.
void CoreImprovementsRewardPopupItem::StartStep() {
    StopRoutine(_routine);
    _routine = StartRoutine(Animate());
}

// Sets _finished once the animation is over, whether it ran out or NextStep stopped it. With no
// animation, or when Play returns false, no frame is waited for. The reference is tested again on
// each pass because it may be gone after a yield.
Routine CoreImprovementsRewardPopupItem::Animate() {
    _finished = false;
    if (_animation && _animation->Play())
        while (_animation && _animation->IsPlaying())
            co_yield NextFrame{};
    _finished = true;
}

// Ends the animation early but leaves _finished alone: Animate sees IsPlaying turn false when it
// next resumes and sets the flag then. A tap after the end changes nothing.
void CoreImprovementsRewardPopupItem::NextStep() {
    if (!_animation || !_animation->IsPlaying())
        return;
    if (const Ref<ClipState> state = _animation->State(); state && state->IsPlaying()) {
        // The order matters: the clip is moved to its end and sampled so that the final pose is
        // applied, and only then is the player stopped.
        state->SetNormalizedTime(1);
        _animation->Sample();
    }
    _animation->Stop();
}

// Also called from OnDestroy, so it has to stand a second call. Clearing the flag keeps a reused
// entry from reporting the end of its previous animation.
void CoreImprovementsRewardPopupItem::Release() {
    StopRoutine(_routine);
    _finished = false;
}

} // namespace corvane
