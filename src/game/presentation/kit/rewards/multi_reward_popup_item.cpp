/*
 * Presents a set of rewards in two stages: a reveal that shows them one by one and waits for a tap
 * after each, then a table where all slots fade in. SetData fills _rewardSlots, and both stages,
 * the currency flights and the cleanup work from that list. Coroutines drive the stages, while
 * NextStep steers them through _clicked and _process. Currency amounts are taken off the counters
 * at the start and come back either through the flights or through ReturnHeldBack;
 * _needFlyCurrency records that this is still owed.
 */
#include "game/presentation/kit/rewards/multi_reward_popup_item.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<MultiRewardPopupItem> registered;

// Many slots stand at the top of the entry; one or none in its middle.
constexpr float TableTopOffset = 295;

Ptr<RewardResultCurrency> CurrencyOf(const Ref<UniSlot>& slot) {
    return slot ? slot->Data().As<RewardResultCurrency>() : nullptr;
}

using Extensions::Show;

} // namespace

void MultiRewardPopupItem::TurretStats::Describe(Fields<TurretStats>& f) {
    f("_className", &TurretStats::_className);
    f("_damage", &TurretStats::_damage);
    f("_energy", &TurretStats::_energy);
    f("_hitpoints", &TurretStats::_hitpoints);
}

// Hit points and damage depend on the core level, which falls back to 0 without a turret manager.
// Both are rounded to the nearest whole number, halves away from zero, so 12.5 reads 13. Labels
// that the template lacks are skipped.
void MultiRewardPopupItem::TurretStats::SetData(const TurretConfig* config) const {
    if (!config)
        return;
    const Ref<ITurretManager> turrets = AppController::Turret();
    const int32_t level = turrets ? turrets->CoreLevel() : 0;
    if (_energy)
        _energy->SetText(std::to_string(config->EnergyCost));
    if (_className)
        if (const Ptr<TurretClassConfig> turretClass = config->TurretClass.Load())
            _className->SetText(LocalizedOrKey(turretClass->Title));
    if (_hitpoints)
        _hitpoints->SetText(std::to_string(std::lround(config->CurrentHitPoints(level))));
    if (_damage)
        _damage->SetText(std::to_string(std::lround(config->CurrentDamage(level))));
}

void MultiRewardPopupItem::Describe(Fields<MultiRewardPopupItem>& f) {
    f("_title", &MultiRewardPopupItem::_title);
    f("_boxAnimationName", &MultiRewardPopupItem::_boxAnimationName);
    f("_eliteBoxAnimationName", &MultiRewardPopupItem::_eliteBoxAnimationName);
    f("_eliteBoxRanks", &MultiRewardPopupItem::_eliteBoxRanks);
    f("_openAnimatedSlot1", &MultiRewardPopupItem::_openAnimatedSlot1);
    f("_openAnimatedSlot2", &MultiRewardPopupItem::_openAnimatedSlot2);
    f("_openAnimatedSlot3", &MultiRewardPopupItem::_openAnimatedSlot3);
    f("_openAnimation", &MultiRewardPopupItem::_openAnimation);
    f("_openGlows", &MultiRewardPopupItem::_openGlows);
    f("_openParticles", &MultiRewardPopupItem::_openParticles);
    f("_rewardAnimationName", &MultiRewardPopupItem::_rewardAnimationName);
    f("_simpleRewardAnimationName", &MultiRewardPopupItem::_simpleRewardAnimationName);
    f("_rewardLabAnimationName", &MultiRewardPopupItem::_rewardLabAnimationName);
    f("_mainLayoutGroup", &MultiRewardPopupItem::_mainLayoutGroup);
    f("_rewardContainer", &MultiRewardPopupItem::_rewardContainer);
    f("_rewardTitle", &MultiRewardPopupItem::_rewardTitle);
    f("_rewardDescription", &MultiRewardPopupItem::_rewardDescription);
    f("_rewardsContainer", &MultiRewardPopupItem::_rewardsContainer);
    f("_rewardsCountBlock", &MultiRewardPopupItem::_rewardsCountBlock);
    f("_rewardsCount", &MultiRewardPopupItem::_rewardsCount);
    f("_rewardsCountFormat", &MultiRewardPopupItem::_rewardsCountFormat);
    f("_totalRewardsKey", &MultiRewardPopupItem::_totalRewardsKey);
    f("_rewardShowDelay", &MultiRewardPopupItem::_rewardShowDelay);
    f("_showRewardSound", &MultiRewardPopupItem::_showRewardSound);
    f("_flyDelay", &MultiRewardPopupItem::_flyDelay);
    f("_turretStats", &MultiRewardPopupItem::_turretStats);
}

void MultiRewardPopupItem::OnCreate() {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    _resultSlot = prefabs->ResultUniSlot97;
    _labAbilitySlot = prefabs->LabAbilityUniSlot97;
    _coreTurretSlot = prefabs->CoreTurretUniSlot;
}

// Release runs first even for null data, so a reused view stops its routines and returns the
// amounts of its last showing before its slots are replaced.
void MultiRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    Release();
    _data = data.As<Data>();
    if (!_data)
        return;
    if (_title)
        _title->SetText(LocalizedOrKey(_data->Title));
    BuildSlots();
    // Takes the amounts off the counters before anything is shown, so that they do not give away
    // the reward early. This needs the slots, hence it follows BuildSlots.
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        for (const Ref<UniSlot>& slot : _rewardSlots)
            if (const Ptr<RewardResultCurrency> currency = CurrencyOf(slot))
                flights->AddAdditionalValue(currency->Config.Load(), -currency->Value);
    Show(_rewardsCountBlock, _rewardSlots.size() > 1);
    if (_mainLayoutGroup) {
        const bool few = _rewardSlots.size() < 2;
        Insets padding = _mainLayoutGroup->Padding();
        padding.Top = few ? 0 : TableTopOffset;
        _mainLayoutGroup->SetPadding(padding);
        _mainLayoutGroup->SetAlign(few ? Alignment::Center : Alignment::Top);
    }
    if (_data->SkipAnimations)
        ShowTable();
    else
        BeginReveal();
}

// Creates one slot, from the UI pool when pooling is enabled and otherwise by instantiating the
// prefab. Returns null, and leaves _rewardSlots unchanged, if the prefab, the container or the
// UniSlot component is missing. Without a record from the caller the slot data is derived from the
// object itself.
Ref<UniSlot> MultiRewardPopupItem::AddSlot(const SceneObjectLinkSafe& prefab, const Ptr<Object>& object,
                                           const Ptr<UnislotData>& data) {
    const Ref<SceneObject> original = prefab.Config();
    if (!original || !_rewardsContainer)
        return nullptr;
    const Ref<SceneObject> parent(&_rewardsContainer->Node());
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned =
        pool && WindowManager::PoolEnabled()
            ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, parent)
            : Instantiate(original, parent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    if (!slot) {
        // An object without a UniSlot never enters _rewardSlots, so ClearSlots could not find it
        // later; it has to be given back here.
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    _rewardSlots.push_back(slot);
    slot->SetData(object, data ? data : CommonUtility::GetSlotData(object), {});
    // The slot starts invisible yet already takes its place in the layout; Table fades it in when
    // its turn comes.
    if (slot->View)
        slot->View->SetCanvasGroupAlpha(0);
    return slot;
}

// The order of the four loops is the order in which rewards are revealed and laid out: fake
// rewards, lab abilities, other abilities, then results.
void MultiRewardPopupItem::BuildSlots() {
    ClearSlots();
    for (const Ptr<Object>& fake : _data->FakeRewards)
        if (const Ptr<IRewardObject> reward = fake.As<IRewardObject>())
            AddSlot(_resultSlot, fake, reward->GetSlotData());
    for (const Ptr<AbilityConfig>& ability : _data->LabAbilityRewards)
        if (ability && AddSlot(_labAbilitySlot, ability, CommonUtility::GetSlotData(ability)))
            _labAbilityIndices.insert(_rewardSlots.size() - 1);
    for (const Ptr<AbilityConfig>& ability : _data->AbilityRewards)
        if (ability)
            AddSlot(_resultSlot, ability, AbilitySlotData(ability));
    for (const RewardSlotData& reward : _data->RewardResults) {
        const Ptr<RewardResultTurret> turret = reward.Data.As<RewardResultTurret>();
        // A turret with alternatives is replaced by them: two alternatives give two ordinary slots
        // and no turret slot. They are ordinary results, so a currency among them is held back and
        // flown like any other.
        if (turret && !turret->AlternativeRewards.empty()) {
            for (const Ptr<RewardResultBase>& alternative : turret->AlternativeRewards)
                if (alternative)
                    AddSlot(_resultSlot, alternative, alternative->GetSlotData());
            continue;
        }
        AddSlot(turret ? _coreTurretSlot : _resultSlot, reward.Data, reward.SlotData);
    }
    // Computed from the finished slots rather than from the data, so a reward whose slot could not
    // be made does not count.
    _needFlyCurrency =
        std::ranges::any_of(_rewardSlots, [](const Ref<UniSlot>& slot) { return CurrencyOf(slot) != nullptr; });
}

// Also drops the lab indices and the flight flag, since both describe the slots being removed.
// Amounts still held back must be returned before this, because afterwards nothing tells which
// they were.
void MultiRewardPopupItem::ClearSlots() {
    for (const Ref<UniSlot>& slot : _rewardSlots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _rewardSlots.clear();
    _labAbilityIndices.clear();
    _needFlyCurrency = false;
}

// Blocks input on the slot table while the presentation plays over it; ShowTable enables it again.
// _process makes NextStep treat taps as part of the reveal instead of starting the flights.
void MultiRewardPopupItem::BeginReveal() {
    _process = true;
    if (_rewardsContainer) {
        _rewardsContainer->TakesHits = false;
        _rewardsContainer->Interactable = false;
    }
    StopRoutine(_routine);
    _routine = StartRoutine(Reveal());
}

void MultiRewardPopupItem::ShowPresentation(bool show) {
    Show(_rewardContainer, show);
    for (const Ref<UniSlot>& slot : {_openAnimatedSlot1, _openAnimatedSlot2, _openAnimatedSlot3})
        if (slot)
            slot->Node().SetActive(show);
}

void MultiRewardPopupItem::UsePresentationSlots(bool main, bool turret, bool lab) {
    // A presentation slot that this reward leaves empty is not shown as an empty tile.
    const std::pair<Ref<UniSlot>, bool> uses[] = {
        {_openAnimatedSlot1, main}, {_openAnimatedSlot2, turret}, {_openAnimatedSlot3, lab}};
    for (const auto& [slot, used] : uses)
        if (slot)
            slot->Node().SetActive(used);
}

// Colours the glows and particles for the reward about to be shown. A rank without info gives
// black, so the colour of the previous reward does not linger.
void MultiRewardPopupItem::Tint(Rank rank) {
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    const Color color = info ? info->AnimationColor : Color::Black;
    for (const Ref<Image>& glow : _openGlows)
        if (glow)
            glow->SetColor(color);
    for (const Ref<ParticleEmitter>& particles : _openParticles)
        if (particles)
            particles->StartColor.Color = color;
}

void MultiRewardPopupItem::SetRewardTexts(std::string_view title, std::string_view description) {
    if (_rewardTitle)
        _rewardTitle->SetText(LocalizedOrKey(title));
    if (_rewardDescription)
        _rewardDescription->SetText(LocalizedOrKey(description));
}

// Handles one reward per pass: tint, presentation slots, texts and counter are set first, then the
// clip plays, then the routine waits for a tap. The slots in the table serve only as the source of
// data and stay invisible meanwhile. After the last tap it hands over to ShowTable.
Routine MultiRewardPopupItem::Reveal() {
    ShowPresentation(true);
    for (size_t i = 0; i < _rewardSlots.size(); ++i) {
        const Ref<UniSlot> slot = _rewardSlots[i];
        if (!slot)
            continue;
        // A slot without a record gets a default one, so that the rank, title and description can
        // be read below without further checks.
        const Ptr<UnislotData> record = slot->SlotItemData() ? slot->SlotItemData() : Make<UnislotData>();
        Tint(record->Rank);
        std::string clip;
        const Ptr<RewardResultTurret> turret = slot->Data().As<RewardResultTurret>();
        if (turret) {
            UsePresentationSlots(true, true, false);
            // The first presentation slot shows the box and the second the turret from it. If the
            // box has no data of its own, the turret's record stands in for it.
            const Ptr<RewardTurretBox> box = turret->TurretBox.Load();
            const Ptr<UnislotData> boxRecord = box ? box->GetPureSlotData() : nullptr;
            if (_openAnimatedSlot1)
                _openAnimatedSlot1->SetData(slot->Data(), boxRecord ? boxRecord : record, {});
            if (_openAnimatedSlot2)
                _openAnimatedSlot2->SetData(slot->Data(), record, {});
            // The rank of the turret, not of the box, chooses between the elite clip and the plain
            // one.
            clip = std::ranges::find(_eliteBoxRanks, record->Rank) != _eliteBoxRanks.end() ? _eliteBoxAnimationName
                                                                                           : _boxAnimationName;
            const Ptr<TurretConfig> config = turret->Turret.Load();
            _turretStats.SetData(config.Get());
            if (config)
                SetRewardTexts(config->Title, config->Description);
        } else if (const Ptr<AbilityConfig> ability = slot->Data().As<AbilityConfig>();
                   ability && _labAbilityIndices.contains(i)) {
            UsePresentationSlots(false, false, true);
            if (_openAnimatedSlot3)
                _openAnimatedSlot3->SetData(ability, record, {});
            clip = _data->SimpleAnimation ? _simpleRewardAnimationName : _rewardLabAnimationName;
            SetRewardTexts(ability->Title, ability->Description);
        } else {
            UsePresentationSlots(true, false, false);
            if (_openAnimatedSlot1)
                _openAnimatedSlot1->SetData(slot->Data(), record, {});
            clip = _data->SimpleAnimation ? _simpleRewardAnimationName : _rewardAnimationName;
            SetRewardTexts(ability ? std::string_view(ability->Title) : std::string_view(record->Title),
                           record->Description);
        }
        if (_rewardsCount)
            _rewardsCount->SetText(
                Args(LocalizedOrKey(_rewardsCountFormat), static_cast<int>(i + 1), _rewardSlots.size()));
        // If Play fails, the wait is skipped and the reward simply stands until a tap. The player
        // is tested again on each frame because it may be destroyed while the routine is
        // suspended.
        if (_openAnimation && !clip.empty() && _openAnimation->Play(clip))
            while (_openAnimation && _openAnimation->IsPlaying())
                co_yield NextFrame{};
        // Reset only after the clip has ended, so an earlier tap cannot skip the reward unseen. A
        // tap during the clip merely completes it, and a second one moves on.
        _clicked = false;
        while (!_clicked)
            co_yield WaitEndOfFrame{};
    }
    ShowTable(true);
}

// Switches from the presentation to the table, reached from the end of the reveal or directly from
// SetData when animations are skipped.
void MultiRewardPopupItem::ShowTable(bool fromReveal) {
    if (_rewardsCount)
        _rewardsCount->SetText(LocalizedOrKey(_totalRewardsKey));
    if (!_data)
        return;
    // With no table to show, the entry closes here, and _process is cleared first because Table,
    // which otherwise does so, will not run.
    if (_data->SkipRewardsTable) {
        _process = false;
        ActionClose();
        return;
    }
    ShowPresentation(false);
    // The reveal ends by itself right after calling this.
    if (!fromReveal)
        StopRoutine(_routine);
    StopRoutine(_tableRoutine);
    _tableRoutine = StartRoutine(Table());
    if (_openAnimation)
        _openAnimation->Stop();
    if (_rewardsContainer) {
        _rewardsContainer->TakesHits = true;
        _rewardsContainer->Interactable = true;
    }
}

Routine MultiRewardPopupItem::Table() {
    // The routine is suspended between slots, and clearing _rewardSlots in that time would
    // invalidate iterators into it, so it walks its own copy.
    const std::vector<Ref<UniSlot>> slots = _rewardSlots;
    for (const Ref<UniSlot>& slot : slots) {
        if (slot && slot->View)
            slot->View->DoCanvasGroupAnimation();
        if (_showRewardSound)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(_showRewardSound.Config().Get(), Ref<Object>(this));
        // The delay follows the last slot too: four slots at 0.25 seconds keep _process set for at
        // least a second, and taps do not start the flights until then.
        co_yield WaitSeconds{_rewardShowDelay};
    }
    _process = false;
}

// While _process is set, a tap first completes a playing clip and otherwise releases the wait in
// Reveal. Once the table is done, a tap launches the currencies. Without currencies it does
// nothing here.
void MultiRewardPopupItem::NextStep() {
    if (_process) {
        if (_openAnimation)
            for (const Ptr<ClipState>& state : _openAnimation->States()) {
                if (!state->IsPlaying())
                    continue;
                // Moving to the end and sampling applies the final pose of the clip before it
                // stops; stopping alone would leave the objects wherever the animation had brought
                // them. The loop in Reveal then sees that nothing plays.
                state->SetNormalizedTime(1);
                _openAnimation->Sample();
                _openAnimation->Stop();
                return;
            }
        _clicked = true;
        return;
    }
    if (_needFlyCurrency)
        FlyCurrency();
}

void MultiRewardPopupItem::FlyCurrency() {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    // Only an entry that waits for its flights holds them: otherwise they belong to the manager and land after the
    // entry has gone, or its release would kill them and the counter would jump instead of climbing.
    const bool wait = _data && _data->WaitFlyFinish;
    const Ref<TweenSequence> all = wait ? Tweens::Sequence(this) : nullptr;
    for (const Ref<UniSlot>& slot : _rewardSlots) {
        const Ptr<RewardResultCurrency> currency = CurrencyOf(slot);
        if (!currency)
            continue;
        const Ptr<CurrencyConfig> config = currency->Config.Load();
        const Ref<TweenSequence> flight =
            flights ? flights->FlyCurrency(config, currency->Value, slot->Node().Position(), false, {}, nullptr)
                    : nullptr;
        // Joined flights run side by side, so the entry closes when the longest of them has ended.
        // Without a flight manager nothing will animate the counter, so it is told of the change
        // directly.
        if (flight && all)
            all->Join(flight);
        else if (!flights)
            UICurrencyItem::ChangeCurrency(config, true);
    }
    // From here the flights answer for the amounts. Leaving the flag set would let a second tap
    // fly them again and make Release return them as well.
    _needFlyCurrency = false;
    if (wait) {
        _flyTween = all;
        all->OnComplete({this, [this] { ActionClose(); }});
        return;
    }
    StopRoutine(_flyToken);
    // The lambda captures nothing and takes its values as parameters, since a coroutine copies
    // parameters into its frame, while captures would vanish with the temporary lambda.
    _flyToken = StartRoutine([](Ref<MultiRewardPopupItem> self, float delay) -> Routine {
        co_yield WaitSeconds{delay};
        if (self)
            self->ActionClose();
    }(this, _flyDelay));
}

void MultiRewardPopupItem::ReturnHeldBack() {
    if (!_needFlyCurrency)
        return;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    for (const Ref<UniSlot>& slot : _rewardSlots) {
        const Ptr<RewardResultCurrency> currency = CurrencyOf(slot);
        if (!currency || !currencies)
            continue;
        // Quietly: at a restart the currencies are already gone.
        const auto& all = currencies->Currencies();
        const auto found = std::ranges::find_if(all, [&](const Ptr<ICurrencyData>& data) {
            return data && data->Config() && data->Config()->ConfigId() == currency->Config.Id;
        });
        if (found != all.end()) {
            const Ptr<ICurrencyData>& data = *found;
            // Adding the value undoes what SetData took off, and the cap at 0 keeps the counter
            // from showing more than the player owns. With -80 held and a reward of 50, -30
            // remains for other entries; with 0 held, as when there was no flight manager to
            // subtract it, the result stays 0 and not 50.
            data->SetAdditionalValue(std::min(0, data->AdditionalValue() + currency->Value), true);
            UICurrencyItem::ChangeCurrency(data->Config(), true);
        }
    }
    _needFlyCurrency = false;
}

// Ends everything that can still act on the slots before they go: first the closing delay and the
// flights, then the two stages. ReturnHeldBack must precede ClearSlots, because it reads the
// amounts from the slots and ClearSlots resets its flag. A second call finds nothing left to
// return.
void MultiRewardPopupItem::Release() {
    StopRoutine(_flyToken);
    // A flight killed here gives back what it did not deliver.
    Tweens::Kill(_flyTween);
    StopRoutine(_routine);
    StopRoutine(_tableRoutine);
    ReturnHeldBack();
    ClearSlots();
    _process = false;
}

} // namespace corvane
