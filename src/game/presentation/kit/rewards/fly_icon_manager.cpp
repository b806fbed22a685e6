/*
 * Builds the animation of icons that burst from a point and travel to a counter, and keeps a
 * currency counter behind the true amount until they land. Widgets register as targets; the Fly
 * methods pick a target and an icon count, Apply builds the timeline, and Finish clears up when it
 * is killed. A negative additional value is the currency held back, and each landing gives a part
 * of it back. Apply puts the new flight at the end of _flights, where its callers read it straight
 * after to attach a target and an amount.
 */
#include "game/presentation/kit/rewards/fly_icon_manager.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/fly_icon_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float TravelDelay = 0.5f; // The appearance, before an icon sets off.
constexpr float DieScale = 0.1f;
// Samples for each span between two path points; a start, a bend and an end make 2 x 10 + 1 = 21.
constexpr int PathResolution = 10;

const FlyIconManagerConfig& Settings() {
    static const FlyIconManagerConfig defaults;
    const Ptr<FlyIconManagerConfig> loaded = ResourceSystem::LoadSingleton<FlyIconManagerConfig>();
    return loaded ? *loaded : defaults;
}

// Quietly none for a currency that the player has no data of, as after a restart.
Ptr<ICurrencyData> DataOf(const Ptr<CurrencyConfig>& currency) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    if (!currencies || !currency)
        return nullptr;
    for (const Ptr<ICurrencyData>& data : currencies->Currencies())
        if (data && data->Config() && data->Config()->ConfigId() == currency->ConfigId())
            return data;
    return nullptr;
}

// Point on the curve between p1 and p2: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 only
// shape the bend. The curve therefore passes through the points it is given.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return ((p1 * 2) + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

} // namespace

// The locator's accessor lives beside the manager: the container makes it on first use, which needs its whole type.
Ref<FlyIconManager> AppController::FlyIcon() {
    return AppContainerHolder::Get<FlyIconManager>();
}

// One flight: its icons, the target it tells, and for a currency what it has still to deliver.
struct FlyIconManager::Flight {
    std::vector<Ref<SceneObject>> Icons;
    // Tells whether the target still exists; Target is a bare pointer and must not be used without
    // it.
    Ref<Object> TargetHolder;
    IFlyIconTarget* Target = nullptr;
    // Set once the target is to hear of the flight; Finish calls OnFinish on no other.
    bool TargetTold = false;
    bool Finished = false;
    // Empty for items and battle pass scores, and for a currency the player has no data of; no
    // amounts change then.
    Ptr<CurrencyConfig> Currency;
    int32_t Undelivered = 0; // Held back and not yet landed.

    IFlyIconTarget* LiveTarget() const { return TargetHolder && Target ? Target : nullptr; }
};

// Orders by rising priority with null last. The lists are read from the back, so the highest
// priority wins.
int FlyIconManager::PriorityComparer::operator()(const IFlyIconTarget* x, const IFlyIconTarget* y) const {
    if (x == y)
        return 0;
    if (!x)
        return 1;
    if (!y)
        return -1;
    return x->Priority() < y->Priority() ? -1 : x->Priority() > y->Priority() ? 1 : 0;
}

FlyIconManager::~FlyIconManager() {
    for (const std::shared_ptr<Flight>& flight : _flights)
        for (const Ref<SceneObject>& icon : flight->Icons)
            if (icon)
                icon->Destroy();
    // Nothing will land any more: the counters show the true amounts again.
    for (const Ptr<ICurrencyData>& data : _heldBack) {
        data->SetAdditionalValue(0, false);
        // Counters are told only while the player's currencies are still there.
        if (DataOf(data->Config()) == data)
            UICurrencyItem::ChangeCurrency(data->Config(), true);
    }
}

// The cast goes sideways from the interface to the engine object behind it, whose handle shows
// whether the target is still there. A target that is no Object gets an empty holder and is not
// called at landings.
FlyIconManager::Entry FlyIconManager::EntryOf(IFlyIconTarget& target) {
    return {Ref<Object>(dynamic_cast<Object*>(&target)), &target};
}

// Id 0 means a default target, which takes what has no target of its own. Other ids get a list of
// their own, made here on first use.
std::vector<FlyIconManager::Entry>& FlyIconManager::ListOf(const IFlyIconTarget& target, bool create) {
    const uint32_t config = target.CurrencyConfig().ConfigId();
    if (config == 0)
        return _defaultFlyIconTargets;
    return _targets[config];
}

// Binary search for a place that keeps priorities rising. Into 1, 3, 5 a new 3 meets the old one
// at once and goes before it, giving 1, 3, 3, 5; read from the back, the older one is still found
// first.
void FlyIconManager::Insert(std::vector<Entry>& list, Entry entry) {
    const PriorityComparer compare;
    size_t lo = 0;
    size_t hi = list.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const int order = compare(list[mid].Alive() ? list[mid].Target : nullptr, entry.Target);
        if (order == 0) {
            lo = mid;
            break;
        }
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo), std::move(entry));
}

void FlyIconManager::RegisterFlyIconTarget(IFlyIconTarget& target) {
    Insert(ListOf(target, true), EntryOf(target));
}

// Searches the lists by pointer and does not ask the target for its currency, so it does not
// matter if that has changed. One call removes one entry, so a target registered twice needs two.
void FlyIconManager::UnregisterFlyIconTarget(IFlyIconTarget& target) {
    const auto drop = [&](std::vector<Entry>& list) {
        const auto found = std::ranges::find(list, &target, &Entry::Target);
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    };
    if (drop(_defaultFlyIconTargets))
        return;
    for (auto it = _targets.begin(); it != _targets.end(); ++it) {
        if (!drop(it->second))
            continue;
        if (it->second.empty())
            _targets.erase(it);
        return;
    }
}

// Reads from the highest priority down and takes the first living target. Targets of the id itself
// are not asked whether they are Ready; the default ones are, and the answer is null when none is.
IFlyIconTarget* FlyIconManager::GetFlyIconTarget(uint32_t flyableConfig) const {
    if (const auto found = _targets.find(flyableConfig); found != _targets.end())
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
            if (it->Alive())
                return it->Target;
    return GetDefaultFlyIconTarget();
}

IFlyIconTarget* FlyIconManager::GetDefaultFlyIconTarget() const {
    for (auto it = _defaultFlyIconTargets.rbegin(); it != _defaultFlyIconTargets.rend(); ++it)
        if (it->Alive() && it->Target->Ready())
            return it->Target;
    return nullptr;
}

// Limits are exclusive: with thresholds of 10, 50 and 200, a count of 9 gives MinCurrencyCount, 10
// gives MidCurrencyCount and 200 gives GigaCurrencyCount. The thresholds belong to the currency,
// the icon counts to the shared settings. With HonestFlyCount there is one icon a unit, up to
// MinCurrencyCount.
int32_t FlyIconManager::GetNumParticles(const CurrencyConfig& currency, int32_t count) const {
    const FlyIconManagerConfig& c = Settings();
    if (currency.HonestFlyCount)
        return std::min(count, c.MinCurrencyCount);
    if (count < currency.MinThresholdCount)
        return c.MinCurrencyCount;
    if (count < currency.MaxThresholdCount)
        return c.MidCurrencyCount;
    if (count < currency.GigaThresholdCount)
        return c.MaxCurrencyCount;
    return c.GigaCurrencyCount;
}

int32_t FlyIconManager::GetNumParticles(int32_t count) const {
    const FlyIconManagerConfig& c = Settings();
    if (count < c.MinThresholdItemCount)
        return c.MinItemCount;
    if (count < c.MaxThresholdItemCount)
        return c.MidItemCount;
    if (count < c.GigaThresholdItemCount)
        return c.MaxItemCount;
    return c.GigaItemCount;
}

int32_t FlyIconManager::GetNumBattlePassParticles(int32_t count) const {
    const FlyIconManagerConfig& c = Settings();
    if (count < c.MinThresholdBattlePassCount)
        return c.MinCurrencyCount;
    if (count < c.MaxThresholdBattlePassCount)
        return c.MidCurrencyCount;
    if (count < c.GigaThresholdBattlePassCount)
        return c.MaxCurrencyCount;
    return c.GigaCurrencyCount;
}

float FlyIconManager::GetFlyIconRadius(int32_t currencyCount) const {
    const FlyIconManagerConfig& c = Settings();
    return std::max(c.FlyCurrencyRadiusMultiplier * static_cast<float>(currencyCount), c.FlyCurrencyRadiusMax);
}

float FlyIconManager::GetFlyItemRadius(int32_t count) const {
    const FlyIconManagerConfig& c = Settings();
    return std::min(c.FlyItemRadiusMultiplier * static_cast<float>(count), c.FlyItemRadiusMax);
}

// The setting is a plain number, so it is checked before the cast; anything outside the range up
// to InOutFlash becomes Unset.
Ease FlyIconManager::FlyIconEase() {
    const int32_t ease = Settings().FlyIconEase;
    return ease >= 0 && ease <= static_cast<int32_t>(Ease::InOutFlash) ? static_cast<Ease>(ease) : Ease::Unset;
}

// Same formula as the span in Apply, so a caller can make its own countdown last as long as the
// icons take to set off.
float FlyIconManager::CurrencyWaitTime(const Ptr<CurrencyConfig>& currency, int32_t currencyCount) const {
    const int32_t icons = currency ? GetNumParticles(*currency, currencyCount) : 0;
    return std::min(static_cast<float>(icons) * WaitTime, WaitFullMaxTime);
}

// A negative delta holds an amount back: with 500 owned and -100 added, value and additional value
// together make 400. Each data is remembered once, so that the destructor can clear it.
void FlyIconManager::AddAdditionalValue(const Ptr<CurrencyConfig>& currencyConfig, int32_t deltaValue) {
    const Ptr<ICurrencyData> data = DataOf(currencyConfig);
    if (!data)
        return;
    if (std::ranges::find(_heldBack, data) == _heldBack.end())
        _heldBack.push_back(data);
    data->SetAdditionalValue(data->AdditionalValue() + deltaValue, false);
    UICurrencyItem::ChangeCurrency(currencyConfig, true);
}

// Clears what all flights of the currency still hold back. Their later landings add to 0 and are
// cut to 0 again by the min there, so the counter does not rise above the true amount.
void FlyIconManager::ResetAdditionalValue(const Ptr<CurrencyConfig>& currencyConfig) {
    const Ptr<ICurrencyData> data = DataOf(currencyConfig);
    if (!data)
        return;
    data->SetAdditionalValue(0, false);
    UICurrencyItem::ChangeCurrency(currencyConfig, true);
}

void FlyIconManager::Track(const std::shared_ptr<Flight>& flight) {
    // Ended flights are dropped here and not in Finish. The new one must go to the back, where the
    // callers of Apply look for it; this list also holds the lasting reference, as the timeline
    // keeps only a weak one.
    std::erase_if(_flights, [](const std::shared_ptr<Flight>& f) { return f->Finished; });
    _flights.push_back(flight);
}

void FlyIconManager::ReturnUndelivered(Flight& flight) {
    if (!flight.Currency || flight.Undelivered <= 0)
        return;
    // Emptied as it is read, so a second call returns nothing. Of 100 carried in parts of 34, a
    // flight stopped after one landing gives back 66.
    const int32_t back = std::exchange(flight.Undelivered, 0);
    if (const Ptr<ICurrencyData> data = DataOf(flight.Currency)) {
        data->SetAdditionalValue(std::min(0, data->AdditionalValue() + back), true);
        UICurrencyItem::ChangeCurrency(flight.Currency, true);
    }
}

void FlyIconManager::Finish(Flight& flight) {
    if (flight.Finished)
        return;
    flight.Finished = true;
    for (const Ref<SceneObject>& icon : flight.Icons)
        if (icon)
            icon->Destroy();
    flight.Icons.clear();
    ReturnUndelivered(flight);
    if (flight.TargetTold)
        if (IFlyIconTarget* target = flight.LiveTarget())
            target->OnFinish();
}

Ref<Tween> FlyIconManager::DoMove(const Ref<SceneObject>& transform, Vector3 endValue, float duration, bool local) {
    return local ? Tweens::LocalMove(transform, endValue, duration) : Tweens::Move(transform, endValue, duration);
}

Ref<Tween> FlyIconManager::DoPath(const Ref<SceneObject>& target, std::vector<Vector3> path, float duration, bool local,
                                  int resolution) {
    // Sampled when the travel starts, from wherever the icon is then.
    auto points = std::make_shared<std::vector<Vector3>>(std::move(path));
    auto samples = std::make_shared<std::vector<Vector3>>();
    SceneObject* object = &*target;
    const auto sample = [points, samples, object, local, resolution] {
        std::vector<Vector3> way = {local ? object->LocalPosition() : object->Position()};
        way.insert(way.end(), points->begin(), points->end());
        samples->clear();
        for (size_t i = 0; i + 1 < way.size(); ++i) {
            // The first and last points have no outer neighbour and serve as their own.
            const Vector3 p0 = way[i == 0 ? 0 : i - 1];
            const Vector3 p3 = way[std::min(i + 2, way.size() - 1)];
            for (int s = 0; s < resolution; ++s)
                samples->push_back(
                    CatmullRom(p0, way[i], way[i + 1], p3, static_cast<float>(s) / static_cast<float>(resolution)));
        }
        samples->push_back(way.back());
    };
    return Tweens::Between(target, 0.0f, 1.0f, duration,
                           [samples, object, local](float t) {
                               if (samples->empty())
                                   return;
                               // Maps progress onto the samples: with 21 of them, t = 0.52 gives
                               // 10.4, so the icon is 0.4 of the way from sample 10 to 11. At t =
                               // 1 both indexes are 20, the end point. Each span takes an equal
                               // part of t, whatever its length.
                               const float at = t * static_cast<float>(samples->size() - 1);
                               const size_t i = std::min(static_cast<size_t>(at), samples->size() - 1);
                               const size_t j = std::min(i + 1, samples->size() - 1);
                               const Vector3 p =
                                   Vector3::LerpUnclamped((*samples)[i], (*samples)[j], at - static_cast<float>(i));
                               if (local)
                                   object->SetLocalPosition(p);
                               else
                                   object->SetPosition(p);
                           })
        ->OnStart({target, sample});
}

// Common to the flights: places the icons unseen at the start, then gives each one the same run at
// its own offset, to appear and spread, travel, then shrink and fade. Answers null only without a
// canvas; a count of 0 still gives an empty sequence and a tracked flight.
Ref<TweenSequence> FlyIconManager::Apply(const Ref<Canvas>& canvas, AssetId<Sprite> sprite, float speed, int32_t count,
                                         FlyData start, FlyData end, FlyCallback callback, bool curve, float hideTime,
                                         bool useCanvasScale, bool siblingFirst, bool useLocalSpace) {
    if (!canvas) {
        Log::Error("No canvas");
        return nullptr;
    }
    const Ref<SceneObject> root(&canvas->Node());
    if (useCanvasScale) {
        const float perUnit = std::max(canvas->ScaleFactor(), 1e-6f);
        start.Radius /= perUnit;
        end.Radius /= perUnit;
        speed /= perUnit;
    }
    // Measured between the centres and before any change to local space, so the icons all travel
    // for the same time: 900 units at a speed of 600 take 1.5, unless MinFlyTime is longer. A
    // speed of 0 or below gives MinFlyTime.
    const float travel =
        std::max(MinFlyTime, speed > 0 ? Vector3::Distance(start.Position, end.Position) / speed : MinFlyTime);
    Vector3 from = start.Position;
    Vector3 to = end.Position;
    if (useLocalSpace) {
        from = root->InverseTransformPoint(from);
        to = root->InverseTransformPoint(to);
    }
    const float span = std::min(static_cast<float>(count) * WaitTime, WaitFullMaxTime);
    const Ease ease = FlyIconEase();
    const Ptr<Sprite> picture = sprite.Valid() ? corvane::Load(sprite) : nullptr;

    auto flight = std::make_shared<Flight>();
    const Ref<TweenSequence> timeline = Tweens::Sequence(this);
    for (int32_t i = 0; i < count; ++i) {
        const Vector3 p0 = from + _random.OnUnitSphere() * start.Radius;
        const Vector3 p2 = to + _random.OnUnitSphere() * end.Radius;
        // The bend lies near the middle, off by at most a fifth of the distance: up to 100 for
        // points 500 apart. It is drawn for each icon, so their paths fan out.
        const Vector3 c = Vector3::Lerp(p0, p2, 0.5f) + _random.InsideUnitSphere() * (0.2f * Vector3::Distance(p0, p2));

        const Ref<SceneObject> icon = SceneObject::Create("Fly");
        icon->AddComponent<RectTransform>();
        const Ref<Image> image = icon->AddComponent<Image>();
        // A reward on its way to its counter is a picture only: a tap goes through it to what lies below.
        image->TakesHits = false;
        image->SetSprite(picture);
        // The icons are made together but appear in turn, so each begins clear and at zero scale.
        image->SetColor(Color(1, 1, 1, 0));
        image->SetPreserveAspect(true);
        if (picture)
            image->SetNativeSize();
        icon->SetLocalScale(Vector3::Zero);
        icon->SetPosition(start.Position);
        icon->SetParent(root, Keep::WorldPlacement);
        icon->SetRotation(root->Rotation());
        if (siblingFirst)
            icon->SetAsFirstSibling();
        flight->Icons.push_back(icon);

        // Icon i waits i parts of the span: with a span of 1 and 10 icons, the last one appears at
        // 0.9.
        const float t = count > 0 ? span / static_cast<float>(count) * static_cast<float>(i) : 0;
        timeline->Insert(t, Tweens::Fade(image, 1, ShowTime));
        timeline->Insert(t, Tweens::Scale(icon, start.Scale, ShowTime));
        timeline->Insert(t, DoMove(icon, p0, ShowTime, useLocalSpace)->SetEase(ease));
        const float leave = t + TravelDelay;
        if (curve)
            timeline->Insert(leave, DoPath(icon, {c, p2}, travel, useLocalSpace, PathResolution)->SetEase(ease));
        else
            timeline->Insert(leave, DoMove(icon, p2, travel, useLocalSpace));
        timeline->Insert(leave, Tweens::Scale(icon, end.Scale, travel));
        // Fading begins hideTime before the landing and ends DieTime after it: landing at 2 with a
        // hideTime of 0.3, it begins at 1.7.
        timeline->Insert(leave + travel - hideTime, Tweens::Fade(image, 0, hideTime + DieTime));
        timeline->InsertCallback(leave + travel, {this, [callback, i, count] { callback(i, count); }});
        timeline->Insert(leave + travel, Tweens::Scale(icon, DieScale, DieTime));
    }
    // Cleanup hangs on the kill and not on the last landing, so a flight cut short also loses its
    // icons and returns its amount. The weak reference leaves the life of the flight to _flights.
    const std::weak_ptr<Flight> weak = flight;
    timeline->OnKill({this, [this, weak] {
                          if (const std::shared_ptr<Flight> ended = weak.lock())
                              Finish(*ended);
                      }});
    Track(flight);
    // The caller gets a wrapper, so handlers it sets there do not touch the OnKill of the timeline
    // inside.
    const Ref<TweenSequence> outer = Tweens::Sequence(this);
    outer->Append(timeline);
    return outer;
}

Ref<TweenSequence> FlyIconManager::FlyCurrency(const Ptr<CurrencyConfig>& currency, int32_t currencyCount,
                                               Vector3 start, bool autoAdditional, FlyCallback callback,
                                               const FlyIconParameters* parameters) {
    return FlyCurrency(currency, currencyCount, start, autoAdditional, std::move(callback),
                       currency ? GetFlyIconTarget(currency->ConfigId()) : nullptr, parameters);
}

// autoAdditional says who holds the amount back: if true, this method does it at launch; if false,
// the caller has done it already. The amount must then return whatever happens, through giveBack
// if nothing flies and through the landings or Finish if something does.
Ref<TweenSequence> FlyIconManager::FlyCurrency(const Ptr<CurrencyConfig>& currency, int32_t currencyCount,
                                               Vector3 start, bool autoAdditional, FlyCallback callback,
                                               IFlyIconTarget* target, const FlyIconParameters* parameters) {
    if (!currency) {
        Log::Warning("FlyIcon target is null");
        return nullptr;
    }
    // What a caller held back itself comes back at once when nothing can fly.
    const auto giveBack = [&] {
        if (autoAdditional || currencyCount <= 0)
            return;
        if (const Ptr<ICurrencyData> own = DataOf(currency)) {
            own->SetAdditionalValue(std::min(0, own->AdditionalValue() + currencyCount), true);
            UICurrencyItem::ChangeCurrency(currency, true);
        }
    };
    if (!target) {
        Log::Warning("FlyIcon target is null");
        giveBack();
        return nullptr;
    }
    const int32_t icons = GetNumParticles(*currency, currencyCount);
    const float radius = parameters ? parameters->Radius : GetFlyIconRadius(icons);
    const Ptr<ICurrencyData> data = DataOf(currency);
    // Rounded up so that the icons cover the whole amount: 100 over 3 gives (100 + 2) / 3 = 34,
    // and they land 34, 34 and 32. With 5 over 8 the step is 1 and the last three bring 0.
    const int32_t step = currencyCount > 0 && icons > 0 ? (currencyCount + icons - 1) / icons : 0;
    const bool curve = parameters ? parameters->Curve : true;
    const bool local = parameters ? parameters->UseLocalSpace : true;
    const float startScale = parameters ? parameters->StartScale : currency->FlyIconScale;
    const float finishScale = parameters ? parameters->FinishScale : currency->FlyIconScale;
    const float hide = parameters ? parameters->HideTime : HideTime;
    const Entry holder{EntryOf(*target).Holder, target};

    // Arrivals are filled in once the flight exists; each one lands its step, the last what is left.
    auto landed = std::make_shared<std::weak_ptr<Flight>>();
    const FlyCallback arrival = {this, [holder, landed, step, callback, currency](int32_t i, int32_t n) {
                                     const std::shared_ptr<Flight> flight = landed->lock();
                                     if (holder.Holder && holder.Target)
                                         holder.Target->OnFlyOver(step);
                                     callback(i, n);
                                     if (!flight || !flight->Currency)
                                         return;
                                     const int32_t part = std::min(step, flight->Undelivered);
                                     flight->Undelivered -= part;
                                     // Looked up again at each landing, since the player's data
                                     // may be gone while the icons fly. The min keeps the
                                     // held-back value from turning positive.
                                     if (const Ptr<ICurrencyData> own = DataOf(currency)) {
                                         own->SetAdditionalValue(std::min(0, own->AdditionalValue() + part), true);
                                         UICurrencyItem::ChangeCurrency(currency, false);
                                     }
                                 }};
    const Ref<TweenSequence> outer = Apply(
        UIRoot::FlyIconCanvas(), currency->Icon.Id(), currency->FlyIconSpeed, icons, FlyData(startScale, start, radius),
        FlyData(finishScale, target->Position(), 0), arrival, curve, hide, false, false, local);
    if (!outer) {
        giveBack();
        return nullptr;
    }
    const std::shared_ptr<Flight> flight = _flights.back();
    *landed = flight;
    flight->TargetHolder = holder.Holder;
    flight->Target = target;
    // Held back before OnFly, so the target is given the amount without the reward: 500 owned with
    // 100 of them flying gives 400.
    if (data) {
        if (autoAdditional)
            AddAdditionalValue(currency, -currencyCount);
        flight->Currency = currency;
        flight->Undelivered = std::max(0, currencyCount);
    }
    flight->TargetTold = true;
    target->OnFly(currency->Icon.Id(), data ? data->Value() + data->AdditionalValue() : 0, currencyCount);
    return outer;
}

// Items go to the default target, whatever is registered under their id. The other overload makes
// the flight, and the target is attached here so that Finish will tell it.
Ref<TweenSequence> FlyIconManager::FlyItem(const Ptr<ItemConfig>& item, int32_t itemCount, Vector3 start,
                                           FlyCallback callback) {
    IFlyIconTarget* target = GetDefaultFlyIconTarget();
    if (!target || !item) {
        Log::Warning("FlyIcon target is null");
        return nullptr;
    }
    const Ref<TweenSequence> outer = FlyItem(item, itemCount, start, std::move(callback), target->Position());
    if (!outer)
        return nullptr;
    const std::shared_ptr<Flight> flight = _flights.back();
    flight->TargetHolder = EntryOf(*target).Holder;
    flight->Target = target;
    flight->TargetTold = true;
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> owned = items ? items->Item(ConfigId<ItemConfig>(item)) : nullptr;
    // Never a negative count, also when the player holds none of it.
    target->OnFly(item->Icon.Id(), owned ? std::max(0, owned->Count()) : 0, itemCount);
    return outer;
}

// Flies to a bare position and attaches no target, so whoever calls this tells the target itself,
// as the grouped FlyReward does.
Ref<TweenSequence> FlyIconManager::FlyItem(const Ptr<ItemConfig>& item, int32_t itemCount, Vector3 start,
                                           FlyCallback callback, Vector3 position) {
    if (!item)
        return nullptr;
    const FlyIconManagerConfig& c = Settings();
    const int32_t icons = GetNumParticles(itemCount);
    const float radius = GetFlyItemRadius(icons);
    return Apply(UIRoot::FlyIconCanvas(), item->Icon.Id(), c.FlyItemIconSpeed, icons,
                 FlyData(c.FlyItemIconScale, start, radius), FlyData(c.FlyItemIconScale, position, 0),
                 std::move(callback), true, HideTime, false, false, true);
}

// The target only lends its position: it is not attached to the flight and gets no OnFly or
// OnFinish from it.
Ref<TweenSequence> FlyIconManager::FlyBattlePassScores(const Ptr<BattlePassConfig>& battlePass, int32_t scoreCount,
                                                       Vector3 start, FlyCallback callback) {
    IFlyIconTarget* target = battlePass ? GetFlyIconTarget(battlePass->ConfigId()) : nullptr;
    if (!target) {
        Log::Warning("FlyIcon target is null for {0}", battlePass ? battlePass->ToString() : std::string("null"));
        return nullptr;
    }
    const FlyIconManagerConfig& c = Settings();
    const int32_t icons = GetNumBattlePassParticles(scoreCount);
    const float radius = GetFlyItemRadius(icons);
    return Apply(UIRoot::FlyIconCanvas(), battlePass->BattleScoresIcon.Id(), c.FlyItemIconSpeed, icons,
                 FlyData(c.FlyItemIconScale, start, radius), FlyData(c.FlyItemIconScale, target->Position(), 0),
                 std::move(callback), true, HideTime, false, false, true);
}

// Picks the flight by the kind of reward. A currency is held back here, so the caller must not do
// it as well. Other kinds give an empty sequence, while a known kind that cannot fly gives null.
Ref<TweenSequence> FlyIconManager::FlyReward(const Ptr<RewardResultBase>& reward, Vector3 start, FlyCallback callback) {
    if (const Ptr<RewardResultCurrency> currency = reward.As<RewardResultCurrency>()) {
        const Ptr<CurrencyConfig> config = currency->Config.Load();
        return FlyCurrency(config, currency->Value, start, true, std::move(callback),
                           config ? GetFlyIconTarget(config->ConfigId()) : nullptr, nullptr);
    }
    if (const Ptr<RewardResultItem> item = reward.As<RewardResultItem>())
        return FlyItem(item->Item.Load(), item->Count, start, std::move(callback));
    if (const Ptr<RewardResultBattlePassScores> scores = reward.As<RewardResultBattlePassScores>())
        return FlyBattlePassScores(scores->Config.Load(), scores->Scores, start, std::move(callback));
    return Tweens::Sequence(this);
}

// Flies many item rewards, one group for each item; other kinds of reward are left out. Groups
// keep the order of first appearance: items A, B, A make A with two flights and B with one.
Ref<TweenSequence> FlyIconManager::FlyReward(const std::vector<Ptr<FlyIconData>>& datas, FlyCallback callback) {
    std::vector<std::pair<ConfigId<ItemConfig>, std::vector<Ptr<FlyIconData>>>> groups;
    for (const Ptr<FlyIconData>& data : datas) {
        const Ptr<RewardResultItem> item = data ? data->Reward.As<RewardResultItem>() : nullptr;
        if (!item)
            continue;
        const auto group = std::ranges::find(groups, item->Item, &decltype(groups)::value_type::first);
        if (group == groups.end())
            groups.push_back({item->Item, {data}});
        else
            group->second.push_back(data);
    }
    const Ref<TweenSequence> all = Tweens::Sequence(this);
    IFlyIconTarget* target = nullptr;
    const Ref<IItemManager> items = AppController::Item();
    for (size_t b = 0; b < groups.size(); ++b) {
        // A group that finds no ready default target flies to the previous group's.
        if (IFlyIconTarget* ready = GetDefaultFlyIconTarget())
            target = ready;
        // Possible only at the first group, since a found target is kept; the sequence returned is
        // still empty.
        if (!target) {
            Log::Warning("FlyIcon target is null");
            return all;
        }
        const Ptr<ItemConfig> config = groups[b].first.Load();
        if (!config)
            continue;
        const Ref<TweenSequence> group = Tweens::Sequence(this);
        int32_t gained = 0;
        for (const Ptr<FlyIconData>& data : groups[b].second) {
            const int32_t count = data->Reward.As<RewardResultItem>()->Count;
            if (const Ref<TweenSequence> flight = FlyItem(config, count, data->Start, callback, target->Position())) {
                group->Insert(0, flight);
                gained += count;
            }
        }
        const Entry holder{EntryOf(*target).Holder, target};
        target->OnStart();
        const int32_t owned = items ? items->Count(groups[b].first) : 0;
        // Reckons that the owned count already has the reward in it: 7 owned with 3 gained shows
        // 4, while 2 with 3 shows 0.
        const int32_t shown = std::max(0, owned - gained);
        const AssetId<Sprite> icon = config->Icon.Id();
        group->InsertCallback(0, {this, [holder, icon, shown, gained] {
                                      if (holder.Holder && holder.Target)
                                          holder.Target->OnFly(icon, shown, gained);
                                  }});
        // However the group ends, its target is told once.
        auto told = std::make_shared<bool>(false);
        group->OnKill({this, [holder, told] {
                           if (!std::exchange(*told, true) && holder.Holder && holder.Target)
                               holder.Target->OnFinish();
                       }});
        // Groups start a fixed step apart, the third at 2 x MultiPause. A group whose config did
        // not load still leaves its gap.
        all->Insert(static_cast<float>(b) * MultiPause, group);
    }
    return all;
}

} // namespace corvane
