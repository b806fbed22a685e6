/*
 * Shows the bonuses on the player's ship as a row of icons. The container rebuilds the row when a
 * mission starts or the ship spawns, then follows that ship's BonusHolder: an added bonus takes an
 * item from the UI pool, a removed one gives it back. Each item draws one bonus, first flying a
 * copy of the icon from the ship where the bonus asks for it, then fading in. Time and reward
 * counts are polled on ticks, other counts come by event. Since items are reused, SetData has to
 * clear what the previous bonus left behind.
 */
#include "game/presentation/screens/battle/gameplay_bonuses.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/battle/effects/reward_effects.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"

namespace corvane {
namespace {

const Registered<GameplayBonusItem, GameplayBonusContainer> registered;

constexpr float FadeInTime = 0.2f;
constexpr float FlightStartScale = 2;
constexpr float FlightEndScale = 0.4f;
constexpr float FlightSpeed = 22000; // Canvas units a second.

Ref<Ship> PlayerShip() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
}

// Returns the first reward counter among the effects, or null. The pointer is borrowed from the
// bonus, so it is looked up again on each tick and not stored.
RewardCounterEffect* RewardCounterOf(const IBonusData& bonus) {
    for (const Ptr<IEffect>& effect : bonus.Effects())
        if (auto* counter = dynamic_cast<RewardCounterEffect*>(effect.Get()))
            return counter;
    return nullptr;
}

} // namespace

// An item

void GameplayBonusItem::Describe(Fields<GameplayBonusItem>& f) {
    using T = GameplayBonusItem;
    f("Icon", &T::Icon);
    f("Back", &T::Back);
    f("Mask", &T::Mask);
    f("CanvasGroup", &T::CanvasGroup);
    f("CountBack", &T::CountBack);
    f("Count", &T::Count);
    f("DefaultBack", &T::DefaultBack);
    f("DefaultBackFilled", &T::DefaultBackFilled);
}

// Binds the item to a bonus. The item starts fully transparent and stays so until FadeIn; a fade
// left from an earlier use is killed first, or it would go on raising the alpha.
void GameplayBonusItem::SetData(IBonusData& bonus, bool animate) {
    Tweens::Kill(_fade);
    if (CanvasGroup)
        CanvasGroup->Alpha = 0;
    // Set before ShowIcon, which reads the config through _bonus.
    _bonus = bonus.Handle();
    const Ptr<BonusConfig>& config = bonus.Config();
    if (config)
        ShowIcon(animate);
    StopTick();
    // Ticks are needed only for a value that changes with time or has to be polled; for other
    // bonuses the mask is cleared once and left.
    if (bonus.TimeEffect() || RewardCounterOf(bonus))
        Listen();
    else if (Mask)
        Mask->SetFillAmount(0);
    // Removing before adding keeps one subscription when the same bonus is set again.
    bonus.PauseChangeEvent.RemoveAll(this);
    bonus.PauseChangeEvent.Add(this, &GameplayBonusItem::OnPauseChange);
    StopCounter();
    if (Back)
        Back->SetSprite(config && config->Back ? config->Back.Config() : DefaultBack);
    if (Mask)
        Mask->SetSprite(config && config->BackFilled ? config->BackFilled.Config() : DefaultBackFilled);

    // The first countable effect supplies the number and ends the search. Its current count is
    // pushed by hand, because the event reports only later changes.
    for (const Ptr<IEffect>& effect : bonus.Effects()) {
        if (IEffectCountable* countable = effect ? effect->AsCountable() : nullptr) {
            _countableEffect = countable;
            countable->CountChangeEvent.Add(this, &GameplayBonusItem::OnCountChange);
            if (CountBack)
                CountBack->SetActive(true);
            OnCountChange(countable->Count());
            return;
        }
    }
    if (CountBack)
        CountBack->SetActive(false);
}

void GameplayBonusItem::ShowIcon(bool animate) {
    const Ptr<BonusConfig>& config = _bonus->Config();
    if (Icon) {
        // Remembered before the first SetSprite below; later the icon would already hold some
        // bonus's picture.
        if (!_defaultIcon)
            _defaultIcon = Icon->Sprite();
        Icon->SetColor(Color::White);
        // A bonus without a picture of its own shows the template's, never an empty white square.
        const Ptr<Sprite> icon = config->Icon ? config->Icon.Config() : nullptr;
        Icon->SetSprite(icon ? icon : _defaultIcon);
    }
    const Ref<Ship> ship = PlayerShip();
    // The flight needs a bonus that asks for it, a caller that wants it, a ship to start from and
    // an icon to copy. If one is missing, the item simply fades in at its place.
    if (!config->NeedGetEffect || !animate || !ship || !Icon) {
        FadeIn();
        return;
    }
    const Ref<Canvas> canvas = Canvas::Above(Node());
    if (!canvas)
        return; // Nowhere to fly: the item stays unseen.
    const Ref<RectTransform> root = canvas->Node().GetComponent<RectTransform>();
    // The item has just been put in the row, so the layout is brought up to date before its
    // position is read as the target.
    if (root)
        CanvasSystem::RebuildNow(*root);
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Vector3 target = Node().Position();
    // Without a camera, or when the ray misses the canvas, the start stays equal to the target and
    // the flight takes no time.
    Vector3 start = target;
    if (camera) {
        const Vector2 screen = camera->WorldToScreenPoint(ship->Node().Position()).XY();
        if (const std::optional<Vector2> local = Canvas::Meet(canvas->ScreenRay(screen), canvas->Node()))
            start = canvas->Node().TransformPoint({local->x, local->y, 0});
    }
    // One copy of the icon crosses the screen over everything, and the item appears when it lands.
    if (_flight)
        _flight->Destroy();
    _flight = Instantiate(Ref<SceneObject>(&Icon->Node()), Ref<SceneObject>(&canvas->Node()));
    _flight->SetPosition(start);
    _flight->SetLocalScale(Vector3::One * FlightStartScale);
    // Turns the world distance into canvas units, so the speed doesn't depend on the canvas scale.
    // If one unit is 0.01 long and the path is 11, that is 1100 units, or 0.05 seconds at 22000 a
    // second. The lower bound avoids dividing by zero on a canvas scaled to nothing.
    const float unit = canvas->Node().TransformVector({1, 0, 0}).Length();
    const float distance = (target - start).Length() / std::max(unit, 1e-6f);
    const float seconds = distance / FlightSpeed;
    const Ref<TweenSequence> flight = Tweens::Sequence(_flight);
    flight->Append(Tweens::Move(_flight, target, seconds));
    flight->Join(Tweens::Scale(_flight, FlightEndScale, seconds));
    flight->OnComplete({this, [this] {
                            // The field is emptied before the copy is destroyed, so a later
                            // OnDisable finds nothing left to destroy.
                            if (const Ref<SceneObject> landed = std::exchange(_flight, nullptr))
                                landed->Destroy();
                            FadeIn();
                        }});
}

void GameplayBonusItem::FadeIn() {
    Tweens::Kill(_fade);
    if (CanvasGroup)
        _fade = Tweens::Fade(CanvasGroup, 1, FadeInTime);
}

// Subscribes at most once. Without a time manager _ticking stays false, so a later call can try
// again.
void GameplayBonusItem::Listen() {
    if (_ticking)
        return;
    if (const Ref<ITimeManager> time = AppController::Time()) {
        time->TickEvent.Add(this, &GameplayBonusItem::OnTimeTick);
        _ticking = true;
    }
}

void GameplayBonusItem::StopTick() {
    if (!std::exchange(_ticking, false))
        return;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.RemoveAll(this);
}

void GameplayBonusItem::StopCounter() {
    if (const Ref<IEffectCountable> countable = std::exchange(_countableEffect, nullptr))
        countable->CountChangeEvent.RemoveAll(this);
}

void GameplayBonusItem::OnTimeTick() {
    IBonusData* bonus = _bonus.Get();
    // The bonus may be gone before its item is; the tick then ends itself.
    if (!bonus) {
        StopTick();
        return;
    }
    if (Mask) {
        const IEffectLimited* time = bonus->TimeEffect();
        // The mask shows the time left: a progress of 0.25 fills 0.75 of it. A bonus that was
        // already paused when SetData ran still ticks, and gets an empty mask here.
        Mask->SetFillAmount(time && !bonus->Paused() ? 1 - time->Progress() : 0);
    }
    if (const RewardCounterEffect* counter = RewardCounterOf(*bonus)) {
        if (Back)
            Back->SetSprite(DefaultBack);
        // The badge appears from the second reward on: a count of 1 hides it, 2 shows it with the
        // number.
        const bool counting = counter->RewardsCount > 1;
        if (CountBack)
            CountBack->SetActive(counting);
        if (counting && Count)
            Count->SetText(ToText(counter->RewardsCount));
    }
}

// Pausing stops the ticks, which leaves the mask at its last fill until the bonus resumes. The
// address check drops events from a bonus this item no longer shows.
void GameplayBonusItem::OnPauseChange(IBonusData& bonus) {
    if (&bonus != _bonus.Get())
        return;
    StopTick();
    if (!bonus.Paused())
        Listen();
}

void GameplayBonusItem::OnCountChange(int count) {
    if (Count)
        Count->SetText(ToText(count));
}

// Puts the item back to its template look for the next use, and destroys an icon copy still in
// flight, which hangs under the canvas and would not be hidden along with the item.
void GameplayBonusItem::OnDisable() {
    if (IBonusData* bonus = _bonus.Get())
        bonus->PauseChangeEvent.RemoveAll(this);
    StopTick();
    StopCounter();
    if (Count)
        Count->SetText("");
    if (Back)
        Back->SetSprite(DefaultBack);
    if (CountBack)
        CountBack->SetActive(false);
    if (const Ref<SceneObject> flight = std::exchange(_flight, nullptr))
        flight->Destroy();
}

void GameplayBonusItem::OnDestroy() {
    if (IBonusData* bonus = _bonus.Get())
        bonus->PauseChangeEvent.RemoveAll(this);
    StopTick();
    StopCounter();
}

// The row

void GameplayBonusContainer::Describe(Fields<GameplayBonusContainer>& f) {
    using T = GameplayBonusContainer;
    f("BuffContainer", &T::BuffContainer);
    f("_onBonusRemoveSound", &T::_onBonusRemoveSound);
    f("_preloadCount", &T::_preloadCount);
    f("_bonusPrefab", &T::_bonusPrefab);
}

// The prefab link is taken from the config only if none was set, and the pool is filled in advance
// at that moment. Resetting _totalBoxes lets boxes fly in again after the row is shown anew.
void GameplayBonusContainer::OnEnable() {
    _totalBoxes = 0;
    if (!_bonusPrefab) {
        if (const UIPrefabConfig* prefabs = UIPrefabConfig::Instance().Get())
            _bonusPrefab = SceneObjectLink(prefabs->GameplayBuff.Id());
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        if (const Ref<SceneObject> prefab = _bonusPrefab ? _bonusPrefab.Config() : nullptr; prefab && pool)
            pool->EnsurePrefabPool(prefab, _preloadCount);
    }
    UpdateBonuses();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionStartEvent.Add(this, &GameplayBonusContainer::OnMissionStart);
        gameplay->PlayerShipSpawnEvent.Add(this, &GameplayBonusContainer::OnShipSpawn);
        gameplay->PlayerShipDeadEvent.Add(this, &GameplayBonusContainer::OnShipDead);
    }
}

void GameplayBonusContainer::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionStartEvent.RemoveAll(this);
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->PlayerShipDeadEvent.RemoveAll(this);
    }
    ClearBonuses();
}

void GameplayBonusContainer::OnDestroy() {
    StopListening();
    GameplayBehaviour::OnDestroy();
}

// Clears first and fills afterwards, so a missing ship, holder or prefab leaves an empty row, and
// repeated calls don't double the items.
void GameplayBonusContainer::UpdateBonuses() {
    ClearBonuses();
    const Ref<Ship> ship = PlayerShip();
    const Ref<BonusHolder> holder = ship ? ship->BonusHolder() : nullptr;
    if (!_bonusPrefab || !holder)
        return;
    for (const Ref<IBonusData>& bonus : holder->Bonuses())
        if (IBonusData* held = bonus.Get(); held && held->VisualType() != BonusVisualType::Hidden)
            AddBonus(*held);
}

void GameplayBonusContainer::ClearBonuses() {
    for (const Ref<GameplayBonusItem>& item : _bonusItems)
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    _bonusItems.clear();
}

// Lets go of the previous holder first, so the row follows one ship at a time, or none if the new
// ship has no holder.
void GameplayBonusContainer::Listen(const Ref<Ship>& ship) {
    StopListening();
    const Ref<BonusHolder> holder = ship ? ship->BonusHolder() : nullptr;
    if (!holder)
        return;
    _holder = holder;
    holder->AddEvent.Add(this, &GameplayBonusContainer::OnBonusAdded);
    holder->RemoveEvent.Add(this, &GameplayBonusContainer::OnBonusRemoved);
}

void GameplayBonusContainer::StopListening() {
    if (const Ref<BonusHolder> holder = std::exchange(_holder, nullptr)) {
        holder->AddEvent.RemoveAll(this);
        holder->RemoveEvent.RemoveAll(this);
    }
}

void GameplayBonusContainer::OnMissionStart() {
    UpdateBonuses();
    Listen(PlayerShip());
}

void GameplayBonusContainer::OnShipSpawn(const Ref<Ship>& ship, SpawnType) {
    UpdateBonuses();
    Listen(ship);
}

void GameplayBonusContainer::OnShipDead(const Ref<Ship>& ship, DamageReason) {
    ClearBonuses();
    // Compared by holder, so the death of a ship the row no longer follows doesn't cut off the
    // current one.
    if (ship && _holder == ship->BonusHolder())
        StopListening();
}

void GameplayBonusContainer::OnBonusAdded(IBonusData& bonus) {
    if (bonus.VisualType() != BonusVisualType::Hidden)
        AddBonus(bonus);
}

void GameplayBonusContainer::OnBonusRemoved(IBonusData& bonus) {
    RemoveBonus(bonus);
}

void GameplayBonusContainer::AddBonus(IBonusData& bonus) {
    bool animate = true;
    // A box flies in only when the total reward count exceeds the highest one seen. At a stored 2,
    // a total of 3 animates and is stored; if the row is rebuilt while the total is still 3, the
    // box just fades in.
    if (bonus.IsBox()) {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const int32_t total = gameplay ? gameplay->GetTotalRewardCount() : 0;
        animate = total > _totalBoxes;
        if (animate)
            _totalBoxes = total;
    }
    if (bonus.VisualType() == BonusVisualType::Hidden)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> prefab = _bonusPrefab ? _bonusPrefab.Config() : nullptr;
    if (!pool || !prefab)
        return;
    const Ref<SceneObject> parent = BuffContainer ? BuffContainer : Ref<SceneObject>(&Node());
    const Ref<SceneObject> spawned = pool->Spawn(prefab, parent);
    const Ref<GameplayBonusItem> item = spawned ? spawned->GetComponent<GameplayBonusItem>() : nullptr;
    if (!item)
        return;
    _bonusItems.push_back(item);
    item->SetData(bonus, animate);
}

// Finds the item by the address of its bonus. A hidden bonus has no item, so its removal ends here
// without a sound.
void GameplayBonusContainer::RemoveBonus(IBonusData& bonus) {
    const auto found = std::ranges::find_if(
        _bonusItems, [&](const Ref<GameplayBonusItem>& item) { return item && item->BonusData() == &bonus; });
    if (found == _bonusItems.end())
        return;
    // Copied out before the erase, which invalidates the iterator and drops the row's own
    // reference.
    const Ref<GameplayBonusItem> item = *found;
    _bonusItems.erase(found);
    DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    if (const Ref<ISoundManager> sounds = _onBonusRemoveSound ? AppController::Sound() : nullptr)
        sounds->Execute(_onBonusRemoveSound.Config().Get(), Ref<Object>(this));
}

} // namespace corvane
