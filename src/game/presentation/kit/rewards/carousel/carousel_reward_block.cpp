/*
 * Rolls a strip of reward tiles, stops it at each won reward and drops a real slot from the roll
 * centre into its holder. ShowCarousel either starts the Collect routine, which chains Roll,
 * Approach and Drop, or places the finished result at once through SetRewards. _rewards and
 * _dropTweens are shared by both paths and are matched by index, so the clearing methods handle
 * them together. _skipRoll shortens a running Collect, and _inCollect tells a finished run whether
 * another has begun. RewardLootGrid is separate: it fills a grid with loot items and their chances
 * in percent.
 */
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/math/random.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/screens/shop/drop_rates_item.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<ArrowsAnimation, BonusTextAnimation, RewardSlotAnimation, CarouselRewardBlock, RewardLootGrid>
    registered;

// Scale a dropped tile shrinks to near the end of its flight, before it grows back to 1 in the
// holder.
constexpr float DroppedSlotScale = 0.9f;

// Positions are compared in the content's local space, so a difference of two results can be added
// to the content's local position.
float ContentX(const RewardsCarousel& carousel, const SceneObject& object) {
    return carousel.Content()->Node().InverseTransformPoint(object.Position()).x;
}

// Both anchors meet in the middle of the parent, so the size set afterwards does not depend on the
// parent's size.
void Center(RectTransform& rect) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

// Both lambdas hold a plain pointer to the rect transform, so the object has to exist for as long
// as the tween runs.
Ref<Tween> Resize(const Ref<SceneObject>& object, Vector2 to, float seconds) {
    RectTransform* rect = &RectTransform::Of(*object);
    return Tweens::To(
        object, [rect] { return rect->Size(); }, [rect](Vector2 size) { rect->SetSize(size); }, to, seconds);
}

// When the reward yields no drop data the slot keeps what it showed before.
void SetRewardData(const CarouselReward& reward, UniSlot& slot, bool forceNotNew) {
    if (const Ptr<UnislotData> data = reward.DropData(forceNotNew))
        slot.SetData(reward.Reward(), data, {});
}

// Dresses a tile of the moving strip as the reward about to drop. A missing item, slot or data
// leaves the tile unchanged, and FakeData is not asked for without a slot.
void SetFakeRewardData(const CarouselReward& reward, const RewardsCarousel::ItemHolder* item, bool forceNotNew) {
    const Ref<UniSlot> slot = item ? item->UniSlot() : nullptr;
    if (const Ptr<UnislotData> data = slot ? reward.FakeData(forceNotNew) : nullptr)
        slot->SetData(reward.Reward(), data, {});
}

} // namespace

// TickArrows needs TopArrow, RollCenter and RewardsContainer; BottomArrow and TickSound may be
// left empty. Each Min must not exceed its Max, because the pairs are passed to std::clamp, which
// is undefined for reversed bounds.
void ArrowsAnimation::Describe(Fields<ArrowsAnimation>& f) {
    f("ArrowRotateMin", &ArrowsAnimation::ArrowRotateMin);
    f("ArrowRotateMax", &ArrowsAnimation::ArrowRotateMax);
    f("RewardsContainer", &ArrowsAnimation::RewardsContainer);
    f("TickSound", &ArrowsAnimation::TickSound);
    f("RollCenter", &ArrowsAnimation::RollCenter);
    f("TopArrow", &ArrowsAnimation::TopArrow);
    f("UpRotateTimeMin", &ArrowsAnimation::UpRotateTimeMin);
    f("UpRotateTimeMax", &ArrowsAnimation::UpRotateTimeMax);
    f("UpRotateEase", &ArrowsAnimation::UpRotateEase);
    f("BottomArrow", &ArrowsAnimation::BottomArrow);
    f("DownRotateTimeMin", &ArrowsAnimation::DownRotateTimeMin);
    f("DownRotateTimeMax", &ArrowsAnimation::DownRotateTimeMax);
    f("DownRotateEase", &ArrowsAnimation::DownRotateEase);
}

// ShowSpeed and HideSpeed are passed to the tweens as durations, so a larger value makes the text
// slower.
void BonusTextAnimation::Describe(Fields<BonusTextAnimation>& f) {
    f("TextRect", &BonusTextAnimation::TextRect);
    f("TextFade", &BonusTextAnimation::TextFade);
    f("StartScale", &BonusTextAnimation::StartScale);
    f("ShowSpeed", &BonusTextAnimation::ShowSpeed);
    f("ShowEase", &BonusTextAnimation::ShowEase);
    f("HideSpeed", &BonusTextAnimation::HideSpeed);
    f("FreeChestRect", &BonusTextAnimation::FreeChestRect);
}

// AddRewardTweenInterval has two uses: in Drop it is the delay before the tile leaves the centre,
// and in Collect it is how long the strip rolls on between two drops. Changing it shifts both.
void RewardSlotAnimation::Describe(Fields<RewardSlotAnimation>& f) {
    f("TweenScale", &RewardSlotAnimation::TweenScale);
    f("StartTweenDuration", &RewardSlotAnimation::StartTweenDuration);
    f("TweenSlotStartEase", &RewardSlotAnimation::TweenSlotStartEase);
    f("AnimationFx", &RewardSlotAnimation::AnimationFx);
    f("AddRewardTweenInterval", &RewardSlotAnimation::AddRewardTweenInterval);
    f("RewardSoloFX", &RewardSlotAnimation::RewardSoloFX);
    f("AddRewardTweenMoveDuration", &RewardSlotAnimation::AddRewardTweenMoveDuration);
    f("AddRewardTweenMoveEase", &RewardSlotAnimation::AddRewardTweenMoveEase);
    f("AddRewardDropEase", &RewardSlotAnimation::AddRewardDropEase);
    f("AddRewardTweenMoveDuration1", &RewardSlotAnimation::AddRewardTweenMoveDuration1);
    f("EndSound", &RewardSlotAnimation::EndSound);
    f("AddRewardTweenSkipInterval", &RewardSlotAnimation::AddRewardTweenSkipInterval);
    f("AddRewardTweenSkipScale", &RewardSlotAnimation::AddRewardTweenSkipScale);
    f("AddRewardTweenSkipShowTime", &RewardSlotAnimation::AddRewardTweenSkipShowTime);
    f("AddRewardSkipEase", &RewardSlotAnimation::AddRewardSkipEase);
    f("ClearRewardsTweenInerval", &RewardSlotAnimation::ClearRewardsTweenInerval);
    f("ClearRewardsTweenScale", &RewardSlotAnimation::ClearRewardsTweenScale);
    f("ClearRewardsTweenDuration", &RewardSlotAnimation::ClearRewardsTweenDuration);
}

void CarouselRewardBlock::Describe(Fields<CarouselRewardBlock>& f) {
    f("IsRewardsPopup", &CarouselRewardBlock::_isRewardsPopup);
    f("Carousel", &CarouselRewardBlock::_carousel);
    f("ArrowsAnimation", &CarouselRewardBlock::_arrowsAnimation);
    f("MoveParams", &CarouselRewardBlock::_moveParams);
    f("SlotAnimation", &CarouselRewardBlock::_slotAnimation);
    f("BonusTextAnimation", &CarouselRewardBlock::_bonusTextAnimation);
    f("DropHolder", &CarouselRewardBlock::_dropHolder);
    f("SoloHolder", &CarouselRewardBlock::_soloHolder);
    f("MultiHolders", &CarouselRewardBlock::_multiHolders);
    f("AdditionalHolder", &CarouselRewardBlock::_additionalHolder);
    f("BonusGroup", &CarouselRewardBlock::_bonusGroup);
    f("RollHolder", &CarouselRewardBlock::_rollHolder);
    f("SoloPrefab", &CarouselRewardBlock::_soloPrefab);
}

// The solo flag given here serves SetRewards; Collect replaces it with one based on its reward
// count.
void CarouselRewardBlock::Initialize(bool soloMode, SoundEventsChainLink slotDropSound) {
    _soloMode = soloMode;
    _slotDropSound = slotDropSound;
    // Starts the tick counter at the strip's present position, so the first frame of a roll does
    // not tick for pitches that were already behind the centre.
    if (_arrowsAnimation.RollCenter && _arrowsAnimation.RewardsContainer)
        _contentOffset = static_cast<float>(SlotPitchesPassed());
}

void CarouselRewardBlock::SetData(std::vector<RewardSlotData> strip,
                                  std::optional<std::map<int32_t, RewardSlotData>> rollData) {
    _carousel->SetData(std::move(strip), std::move(rollData), -1, true);
}

std::map<int32_t, RewardSlotData> CarouselRewardBlock::RollData() const {
    return _carousel->GetRollData();
}

// The fromStack path shows the end state only: it plays no roll and does not call OnCollect,
// CollectRewardsEvent or CollectStateChanged.
void CarouselRewardBlock::ShowCarousel(bool fromStack, CarouselRewardsData data) {
    if (fromStack)
        SetRewards(data);
    else
        Start(std::move(data));
}

void CarouselRewardBlock::Start(CarouselRewardsData data) {
    _collectRoutine = StartRoutine(Collect(std::move(data)));
}

// Stops the routine alone. Drops already in flight go on until Clear, ClearAnimated or OnDestroy
// kills their tweens.
void CarouselRewardBlock::StopCollect() {
    StopRoutine(_collectRoutine);
}

void CarouselRewardBlock::ReleaseSlot(const Ref<UniSlot>& slot) {
    if (slot)
        DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

// The immediate counterpart of ClearAnimated: it also empties the strip and gives the slots back
// without a fade.
void CarouselRewardBlock::Clear() {
    if (_carousel)
        _carousel->RemoveItems();
    // A drop tween that outlived its slot would move and re-parent a tile that is back in the pool.
    for (Ref<Tween>& tween : _dropTweens)
        Tweens::Kill(tween);
    for (const Ref<UniSlot>& slot : _rewards)
        ReleaseSlot(slot);
    _rewards.clear();
    _dropTweens.clear();
    _additionalReward = nullptr;
}

void CarouselRewardBlock::OnDestroy() {
    for (Ref<Tween>& tween : _dropTweens)
        Tweens::Kill(tween);
    _dropTweens.clear();
}

void CarouselRewardBlock::ShowRewardFX(bool show) {
    if (_slotAnimation.RewardSoloFX)
        _slotAnimation.RewardSoloFX->SetActive(show);
}

// Sets the hidden state at once, with no tween. ShowBonusText animates from these values to a
// scale and alpha of 1.
void CarouselRewardBlock::ResetBonusAnimation() {
    if (_bonusTextAnimation.TextRect)
        _bonusTextAnimation.TextRect->SetLocalScale(Vector3::One * _bonusTextAnimation.StartScale);
    if (_bonusTextAnimation.TextFade)
        _bonusTextAnimation.TextFade->Alpha = 0;
}

// Reaches the sequence of the latest tick, since TickArrows stores a new one each time.
void CarouselRewardBlock::KillArrowsTween() {
    Tweens::Kill(_arrowsTween);
}

void CarouselRewardBlock::ShowBonus(bool show) {
    if (_bonusGroup)
        _bonusGroup->SetActive(show);
}

// In solo mode the index is ignored. Otherwise each multi holder takes one reward and all later
// ones share the additional holder, or the solo holder if that is not set. With three multi
// holders, indexes 0 to 2 get their own and 3 onwards share. The result can be null, so callers
// check it.
Ref<SceneObject> CarouselRewardBlock::GetHolder(size_t index) const {
    if (_soloMode)
        return _soloHolder;
    if (index < _multiHolders.size())
        return _multiHolders[index];
    return _additionalHolder ? _additionalHolder : _soloHolder;
}

// Counts the tile pitches up to the roll centre, rounded up after adding half a slot. With a slot
// width of 100 and a pitch of 110, x = 60 gives 110 / 110 = 1 and x = 61 gives 2. RollCenter and
// RewardsContainer must be set; the pitch check avoids a division by zero.
int32_t CarouselRewardBlock::SlotPitchesPassed() const {
    if (!_carousel->HasPitch())
        return 0;
    const float x = _arrowsAnimation.RewardsContainer->Node()
                        .InverseTransformPoint(_arrowsAnimation.RollCenter->Node().Position())
                        .x;
    const float width = _carousel->SlotWidth;
    return static_cast<int32_t>(std::ceil((x + width / 2) / _carousel->Pitch()));
}

void CarouselRewardBlock::PlaySound(const SoundEventsChainLink& sound) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

// Called every frame by Roll and Approach, but acts only when the pitch count rises above the
// stored one. Several pitches crossed in one frame give a single tick, and moving back gives none.
void CarouselRewardBlock::TickArrows(float velocity) {
    const ArrowsAnimation& arrows = _arrowsAnimation;
    if (!arrows.TopArrow || !arrows.RollCenter || !arrows.RewardsContainer)
        return;
    const int32_t passed = SlotPitchesPassed();
    if (_contentOffset >= static_cast<float>(passed))
        return;
    // Share of cruising speed, which drives the whole kick: faster means a wider angle, a shorter
    // way up and a longer way back. With angles from 10 to 40, a ratio of 0.5 turns the arrow by
    // 20, while 0.1 would give 4 and is raised to 10.
    const float ratio = _moveParams.Velocity != 0 ? velocity / _moveParams.Velocity : 0;
    const float angle = std::clamp(ratio * arrows.ArrowRotateMax, arrows.ArrowRotateMin, arrows.ArrowRotateMax);
    const float up = std::clamp((1 - ratio) * arrows.UpRotateTimeMax, arrows.UpRotateTimeMin, arrows.UpRotateTimeMax);
    const float down = std::clamp(ratio * arrows.DownRotateTimeMax, arrows.DownRotateTimeMin, arrows.DownRotateTimeMax);
    _contentOffset = static_cast<float>(passed);
    PlaySound(arrows.TickSound);
    // Append starts a new phase and Join runs beside it, so both arrows swing out together in
    // opposite directions and then return to zero together.
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    sequence->Append(Tweens::LocalRotate(arrows.TopArrow, {0, 0, -angle}, up)->SetEase(arrows.UpRotateEase));
    if (arrows.BottomArrow)
        sequence->Join(Tweens::LocalRotate(arrows.BottomArrow, {0, 0, angle}, up)->SetEase(arrows.UpRotateEase));
    sequence->Append(Tweens::LocalRotate(arrows.TopArrow, {0, 0, 0}, down)->SetEase(arrows.DownRotateEase));
    if (arrows.BottomArrow)
        sequence->Join(Tweens::LocalRotate(arrows.BottomArrow, {0, 0, 0}, down)->SetEase(arrows.DownRotateEase));
    _arrowsTween = sequence;
}

// Moves the strip for a given time, wherever it ends up. The speed is eased between the two
// values: from 0 to 2000 over one second, linear easing gives 500 after a quarter of a second. A
// skip ends it before the next shift, but only if the caller allows that.
Routine CarouselRewardBlock::Roll(float from, float to, float seconds, EaseInterpolatorType ease, bool skippable) {
    const double start = Time::PreciseNow();
    while (true) {
        // The subtraction is done in double and narrowed afterwards, so a large clock value does
        // not cost precision.
        const auto elapsed = static_cast<float>(Time::PreciseNow() - start);
        if (elapsed > seconds || (skippable && _skipRoll))
            co_return;
        const float progress = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        const float velocity = from + (to - from) * EaseInterpolator::Interpolator(ease, progress);
        TickArrows(velocity);
        _carousel->Shift(velocity, Time::Delta());
        co_yield NextFrame{};
    }
}

// Moves the strip until its right tile reaches the drop point, not for a fixed time. Once seconds
// have passed the speed stays at the second value, so that speed must still carry the tile towards
// the drop point. Returns at once without a tile or drop holder.
Routine CarouselRewardBlock::Approach(float from, float to, float seconds, EaseInterpolatorType ease) {
    const RewardsCarousel::ItemHolder* right = _carousel->RightItem();
    if (!right || !right->Instance || !_dropHolder)
        co_return;
    // The tile is chosen once, so every frame measures the same one even if another becomes the
    // right item during the roll.
    const Ref<SceneObject> target = right->Instance;
    const float half = _carousel->SlotWidth / 2;
    // Varies where on the tile the strip stops. A width of 100 gives a shift between -50 and 50,
    // which stays within the tile.
    const float offset = Random::Current().Range(-half, half);
    const double start = Time::PreciseNow();
    while (target) {
        // Negative while the tile is still on its way and positive once it has passed the point.
        // With the holder at 300, an offset of 20 and the tile at 335 the gap is -15; when the
        // holder reads 317 it is 2, and moving the content by 2 removes the overshoot. A skip
        // applies the whole remaining gap in one jump.
        const float gap = ContentX(*_carousel, *_dropHolder) + offset - ContentX(*_carousel, *target);
        if (gap > 0 || _skipRoll) {
            SceneObject& content = _carousel->Content()->Node();
            content.SetLocalPosition(content.LocalPosition() + Vector3{gap, 0, 0});
            // The position was set directly instead of through Shift, so the carousel has to be
            // told about it.
            _carousel->OnScrollChanged(content.LocalPosition().XY());
            co_return;
        }
        const auto elapsed = static_cast<float>(Time::PreciseNow() - start);
        const float progress = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        const float velocity = from + (to - from) * EaseInterpolator::Interpolator(ease, progress);
        TickArrows(velocity);
        _carousel->Shift(velocity, Time::Delta());
        co_yield NextFrame{};
    }
}

// Takes the data by value because the routine outlives the call that started it, and the loop
// keeps references into the rewards.
Routine CarouselRewardBlock::Collect(CarouselRewardsData data) {
    _inCollect = true;
    _skipRoll = false;
    ShowRewardFX(false);
    const size_t count = data.Rewards.size();
    // Must be set before the first GetHolder and Drop, which choose the holder and the prefab by
    // it. One reward or none counts as solo.
    _soloMode = count < 2;
    // Rewards from index Count onwards are additional: with three rewards and a Count of 2, only
    // index 2 is.
    const bool extra = static_cast<size_t>(data.Count) < count;
    if (_bonusGroup)
        _bonusGroup->SetActive(extra || data.AdditionalReward);
    ClearAnimated();
    HideBonusText();
    CollectStateChanged(true);

    const RouletteMovingParams& move = _moveParams;
    co_yield Roll(0, move.Velocity, move.AccelerationTime, move.AccelerationEase, true);
    co_yield Roll(move.Velocity, move.Velocity, move.FirstDropDelay, EaseInterpolatorType::Linear, true);

    // Holds the drops of this run alone for the wait further down. Entries can be null when no
    // slot could be spawned.
    std::vector<Ref<Tween>> drops;
    for (size_t i = 0; i < count; ++i) {
        const CarouselReward& reward = data.Rewards[i];
        const bool additional = extra && i >= static_cast<size_t>(data.Count);
        const Ref<SceneObject> holder = GetHolder(i);
        // Only the last reward slows the strip down; the earlier ones drop at full speed.
        if (i + 1 == count) {
            co_yield Roll(move.Velocity, move.FinishVelocity, move.DecelerationTime, move.DecelerationEase, true);
            // Done after the slowdown, because the tile to dress is the one that is rightmost when
            // Approach begins.
            SetFakeRewardData(reward, _carousel->RightItem(), true);
            co_yield Approach(move.FinishVelocity, move.FinalDropVelocity, move.DropDecelerationTime,
                              move.DecelerationEase);
            if (holder)
                drops.push_back(Drop(reward, i, holder, additional));
            if (additional)
                ShowBonusText();
        } else {
            SetFakeRewardData(reward, _carousel->RightItem(), true);
            // Both speeds are equal, so the duration of 1 has no effect on the movement.
            co_yield Approach(move.Velocity, move.Velocity, 1, EaseInterpolatorType::Linear);
            if (holder)
                drops.push_back(Drop(reward, i, holder, additional));
            const float pause =
                _skipRoll ? _slotAnimation.AddRewardTweenSkipInterval : _slotAnimation.AddRewardTweenInterval;
            // Not skippable, otherwise a skip would remove the pause and the remaining tiles would
            // drop together. A skip uses its own interval instead.
            co_yield Roll(move.Velocity, move.Velocity, pause, EaseInterpolatorType::Linear, false);
            if (additional)
                ShowBonusText();
        }
    }

    // Null for an additional reward that is not a currency. Such a reward still brings up the
    // bonus text below, but FlyRewards has nothing to send for it.
    _additionalReward = data.AdditionalReward.As<RewardCurrency>();
    CollectRewardsEvent();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // If the lock is taken, the closing CollectStateChanged(false) waits until the very end of the
    // routine; otherwise it is sent now. A run that completes sends it once either way.
    const bool recycle = platforms && platforms->TryLockRecyclePlatform();
    if (!recycle)
        CollectStateChanged(false);
    // Cleared before the waits, so that a Collect started during them can set it again. The check
    // before OnCollect relies on this.
    _inCollect = false;

    co_yield WaitWhile([&] {
        return std::ranges::any_of(drops, [](const Ref<Tween>& tween) { return tween && tween->IsPlaying(); });
    });
    // ShowBonusText returns null if the loop has already shown the text, and then there is nothing
    // to wait for.
    if (data.AdditionalReward)
        if (const Ref<TweenSequence> bonus = ShowBonusText())
            co_yield WaitWhile([&] { return bonus && bonus->IsPlaying(); });
    if (!_isRewardsPopup)
        if (const Ref<TweenSequence> flight = FlyRewards())
            co_yield WaitWhile([&] { return flight && flight->IsPlaying(); });
    // If another run has begun in the meantime, this one does not report its collection.
    if (!_inCollect)
        data.OnCollect();
    CarouselFinished();
    if (recycle)
        CollectStateChanged(false);
}

// Solo mode prefers _soloPrefab and ignores the additional flag; otherwise that flag picks the
// prefab. Returns null if the prefab, the parent or the UniSlot component is missing, so callers
// must check.
Ref<UniSlot> CarouselRewardBlock::SpawnSlot(bool additional, const Ref<SceneObject>& parent) {
    const UIPrefabConfig& prefabs = *UIPrefabConfig::Instance();
    Ref<SceneObject> original;
    if (!_soloMode)
        original = (additional ? prefabs.ResultUniSlot60 : prefabs.ResultUniSlot75).Config();
    else
        original = _soloPrefab ? _soloPrefab.Config() : prefabs.ResultUniSlot97.Config();
    if (!original || !parent)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->CommonUIPool() : nullptr;
    const Ref<SceneObject> spawned =
        SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, parent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    // An object without the component is given back here, since the caller gets null and could not
    // release it.
    if (!slot && spawned)
        DestroyOrMoveToPool(spawned);
    // A pooled tile keeps the name of its last drop.
    if (slot)
        spawned->SetName(original->Name());
    return slot;
}

// Places a real slot over the roll centre and sends it to its holder. The holder must not be null;
// Collect checks that. Returns null if no slot could be spawned.
Ref<TweenSequence> CarouselRewardBlock::Drop(const CarouselReward& reward, size_t index, const Ref<SceneObject>& holder,
                                             bool additional) {
    const Ref<UniSlot> slot = SpawnSlot(additional, _rollHolder);
    if (!slot)
        return nullptr;
    const Ref<SceneObject> object(&slot->Node());
    // SpawnSlot has just restored the prefab's name, so the index is added once and does not pile
    // up on reused tiles.
    object->SetName(Args("{0}_{1}", object->Name(), index));
    ShowRewardFX(true);
    RectTransform& rect = RectTransform::Of(*object);
    Center(rect);
    rect.SetSize(RectTransform::Of(*_rollHolder).Size());
    object->SetLocalPosition({});
    SetRewardData(reward, *slot, false);
    _rewards.push_back(slot);
    PlaySound(_slotDropSound);

    const RewardSlotAnimation& a = _slotAnimation;
    const Vector2 holderSize = RectTransform::Of(*holder).Size();
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    // On a skip the tile goes straight into its holder and only plays a short scale to 1.
    if (_skipRoll) {
        object->SetPosition(holder->Position());
        object->SetParent(holder, Keep::WorldPlacement);
        rect.SetSize(holderSize);
        object->SetLocalScale(Vector3::One * a.AddRewardTweenSkipScale);
        sequence->Append(Tweens::Scale(object, 1, a.AddRewardTweenSkipShowTime)->SetEase(a.AddRewardSkipEase));
        sequence->OnComplete({this, [this] { PlaySound(_slotAnimation.EndSound); }});
    } else {
        // With an interval of 0.5, a move of 0.4 and a MoveDuration1 of 0.2, the tile moves and
        // resizes from 0.5 to 0.9, shrinks from 0.7 to 0.9 and grows back from 0.9 to 1.1,
        // provided the first scale has ended by then.
        sequence->Insert(0, Tweens::Scale(object, a.TweenScale, a.StartTweenDuration)->SetEase(a.TweenSlotStartEase));
        // The target position is read once here, so a holder that moves during the flight is not
        // followed.
        Ref<Tween> move = Tweens::Move(object, holder->Position(), a.AddRewardTweenMoveDuration);
        move->SetEase(a.AddRewardTweenMoveEase)->OnStart({this, [this] {
                                                              if (_slotAnimation.AnimationFx)
                                                                  _slotAnimation.AnimationFx->SetActive(false);
                                                          }});
        sequence->Insert(a.AddRewardTweenInterval, move);
        sequence->Insert(a.AddRewardTweenInterval, Resize(object, holderSize, a.AddRewardTweenMoveDuration));
        sequence->Insert(a.AddRewardTweenInterval + a.AddRewardTweenMoveDuration / 2,
                         Tweens::Scale(object, DroppedSlotScale, a.AddRewardTweenMoveDuration1)
                             ->SetEase(a.AddRewardDropEase)
                             ->OnStart({this, [this] { PlaySound(_slotAnimation.EndSound); }}));
        sequence->Append(Tweens::Scale(object, 1, a.AddRewardTweenMoveDuration1)->SetEase(a.AddRewardDropEase));
        // The tile stays a child of the roll holder during the flight and changes parent at the
        // end, keeping its world placement so that it does not jump. Either object may be gone by
        // then.
        sequence->OnComplete({this, [object, holder] {
                                  if (object && holder)
                                      object->SetParent(holder, Keep::WorldPlacement);
                              }});
    }
    // SetRewards and SelectReward add slots without a tween. Resizing fills those places with
    // empty entries, so the new sequence lands at the index of its slot.
    _dropTweens.resize(_rewards.size());
    _dropTweens.back() = sequence;
    return sequence;
}

// Shrinks and fades the old tiles one after another: with an interval of 0.1, the tile at index 2
// starts at 0.2. The lists are emptied at once so that new rewards can be added while the old
// tiles are still leaving.
void CarouselRewardBlock::ClearAnimated() {
    const RewardSlotAnimation& a = _slotAnimation;
    _dropTweens.resize(_rewards.size());
    for (size_t i = 0; i < _rewards.size(); ++i) {
        // The drop tween drives the same scale and could still change the parent, so it has to end
        // before the leaving animation begins.
        Tweens::Kill(_dropTweens[i]);
        const Ref<UniSlot> slot = _rewards[i];
        if (!slot)
            continue;
        const Ref<TweenSequence> sequence = Tweens::Sequence(this);
        const float at = a.ClearRewardsTweenInerval * static_cast<float>(i);
        sequence->Insert(
            at, Tweens::Scale(Ref<SceneObject>(&slot->Node()), a.ClearRewardsTweenScale, a.ClearRewardsTweenDuration));
        if (const Ref<UniSlotView> view = slot->View)
            sequence->Insert(at, Tweens::To(
                                     view, [view] { return view->CanvasGroupAlpha(); },
                                     [view](float alpha) { view->SetCanvasGroupAlpha(alpha); }, 0.0f,
                                     a.ClearRewardsTweenDuration));
        // _rewards no longer holds the slot by then; the reference captured here is what returns
        // it.
        sequence->OnComplete({this, [this, slot] { ReleaseSlot(slot); }});
    }
    _rewards.clear();
    _dropTweens.clear();
    _additionalReward = nullptr;
}

// Plays once until HideBonusText resets the flag, so Collect can call it from several places.
// Returns null if the text is already shown or there is nothing to animate.
Ref<TweenSequence> CarouselRewardBlock::ShowBonusText() {
    if (_bonusTextShown)
        return nullptr;
    _bonusTextShown = true;
    const BonusTextAnimation& b = _bonusTextAnimation;
    if (!b.TextRect && !b.TextFade)
        return nullptr;
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    if (b.TextFade)
        sequence->Join(Tweens::Fade(b.TextFade, 1, b.ShowSpeed));
    if (b.TextRect)
        sequence->Join(Tweens::Scale(b.TextRect, 1, b.ShowSpeed)->SetEase(b.ShowEase));
    return sequence;
}

// With a fade, the scale and the flag are reset only when the fade ends, so the text does not
// shrink while still visible. Until then ShowBonusText does nothing if the flag was set.
void CarouselRewardBlock::HideBonusText() {
    const BonusTextAnimation& b = _bonusTextAnimation;
    if (!b.TextFade) {
        if (b.TextRect)
            b.TextRect->SetLocalScale(Vector3::One * b.StartScale);
        _bonusTextShown = false;
        return;
    }
    Tweens::Fade(b.TextFade, 0, b.HideSpeed)->OnComplete({this, [this] {
                                                              if (_bonusTextAnimation.TextRect)
                                                                  _bonusTextAnimation.TextRect->SetLocalScale(
                                                                      Vector3::One * _bonusTextAnimation.StartScale);
                                                              _bonusTextShown = false;
                                                          }});
}

void CarouselRewardBlock::SetRewards(const CarouselRewardsData& data) {
    ClearAnimated();
    const size_t count = data.Rewards.size();
    // Asks about the last reward only, since additional ones come last. For an empty list the
    // index stays 0 instead of wrapping around below zero.
    const bool bonus = data.IsAdditional(count - (count > 0 ? 1 : 0)) || data.AdditionalReward;
    ShowBonus(bonus);
    if (_bonusTextAnimation.TextFade)
        _bonusTextAnimation.TextFade->Alpha = bonus ? 1 : 0;
    if (_bonusTextAnimation.TextRect)
        _bonusTextAnimation.TextRect->SetLocalScale(Vector3::One * (bonus ? 1 : _bonusTextAnimation.StartScale));
    for (size_t i = 0; i < count; ++i) {
        const Ref<SceneObject> holder = GetHolder(i);
        // A reward without a holder or slot is left out, so positions in _rewards can differ from
        // those in the data.
        if (!holder)
            continue;
        const Ref<UniSlot> slot = SpawnSlot(data.IsAdditional(i), holder);
        if (!slot)
            continue;
        SetRewardData(data.Rewards[i], *slot, false);
        _rewards.push_back(slot);
    }
    _additionalReward = data.AdditionalReward.As<RewardCurrency>();
}

// Sends all currency rewards off together and skips the other kinds. Without a fly icon manager
// the returned sequence is simply empty.
Ref<TweenSequence> CarouselRewardBlock::FlyRewards() {
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights)
        return sequence;
    for (const Ref<UniSlot>& slot : _rewards) {
        const auto currency = slot ? slot->Data().As<RewardResultCurrency>() : nullptr;
        if (!currency)
            continue;
        if (const Ref<TweenSequence> flight = flights->FlyCurrency(currency->Config.Load(), currency->Value,
                                                                   slot->Node().Position(), false, {}, nullptr))
            sequence->Join(flight);
    }
    // The additional reward has no slot of its own, so its icons start from FreeChestRect.
    if (_additionalReward && _bonusTextAnimation.FreeChestRect)
        if (const Ref<TweenSequence> flight =
                flights->FlyCurrency(_additionalReward->Config.Load(), _additionalReward->Count,
                                     _bonusTextAnimation.FreeChestRect->Position(), false, {}, nullptr))
            sequence->Join(flight);
    return sequence;
}

// Shows a reward as already chosen: the slot stays in the roll holder, with no sound, tween or
// move to a result holder.
void CarouselRewardBlock::SelectReward(const CarouselReward& reward) {
    const Ref<UniSlot> slot = SpawnSlot(false, _rollHolder);
    if (!slot)
        return;
    const Ref<SceneObject> object(&slot->Node());
    object->SetName("_0");
    RectTransform& rect = RectTransform::Of(*object);
    Center(rect);
    rect.SetSize(RectTransform::Of(*_rollHolder).Size());
    SetRewardData(reward, *slot, false);
    _rewards.push_back(slot);
    const RewardsCarousel::ItemHolder* right = _carousel->RightItem();
    if (right && right->Instance && _dropHolder) {
        SceneObject& content = _carousel->Content()->Node();
        // The same correction as at the end of Approach but without the random offset, so the tile
        // lines up exactly with the drop holder.
        const float gap = ContentX(*_carousel, *_dropHolder) - ContentX(*_carousel, *right->Instance);
        content.SetLocalPosition(content.LocalPosition() + Vector3{gap, 0, 0});
        _carousel->OnScrollChanged(content.LocalPosition().XY());
    }
}

void RewardLootGrid::Describe(Fields<RewardLootGrid>& f) {
    f("LootRewardsContainer", &RewardLootGrid::_lootRewardsContainer);
    f("GridRewardObject", &RewardLootGrid::_gridRewardObject);
    f("RewardsColCount", &RewardLootGrid::_rewardsColCount);
}

// Rounds the cell count up to full rows: 7 items in 3 columns give 3 * (9 / 3) = 9 cells, and no
// items give 0. Existing cells are reused, those beyond the count are switched off, and all are
// marked empty.
void RewardLootGrid::GenerateItems(size_t lootCount) {
    // At least one column, as the count is used as a divisor below.
    const size_t columns = static_cast<size_t>(std::max(1, _rewardsColCount));
    const size_t cells = columns * ((lootCount + columns - 1) / columns);
    for (size_t i = 0; i < std::max(cells, _items.size()); ++i) {
        if (i < _items.size()) {
            if (_items[i])
                _items[i]->Node().SetActive(i < cells);
        } else {
            const Ref<SceneObject> row = _gridRewardObject.Instantiate(_lootRewardsContainer);
            // A null entry is stored as well, so that the index of a cell keeps matching its place
            // in the grid.
            _items.push_back(row ? row->GetComponent<DropRatesItem>() : nullptr);
        }
        if (_items[i])
            _items[i]->SetEmpty(true);
    }
}

// GenerateItems has to come first, because it blanks the cells filled below. Loot without a reward
// object leaves its cell empty.
void RewardLootGrid::ShowLootReward(const RewardLoot& loot) {
    GenerateItems(loot.Items.size());
    // The sum includes items that end up not shown, so the rates refer to the whole loot list.
    // Weights of 1 and 3 give 25 and 75; a total of zero gives 0 for each.
    float total = 0;
    for (const LootItem& item : loot.Items)
        total += item.ChanceOrWeight;
    for (size_t i = 0; i < loot.Items.size() && i < _items.size(); ++i) {
        const Ptr<IRewardObject> reward = loot.Items[i].RewardObject.Load();
        if (!_items[i] || !reward)
            continue;
        const float rate = total > 0 ? loot.Items[i].ChanceOrWeight * 100 / total : 0;
        _items[i]->SetData(reward, reward->GetSlotData(), Args("{0}", rate));
    }
}

} // namespace corvane
