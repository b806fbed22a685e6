#pragma once

#include "base/callback.h"
#include "base/math/random.h"
#include "base/math/vector.h"
#include "engine/tweens/tween.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"

#include <map>
#include <memory>
#include <vector>

namespace corvane {

class BattlePassConfig;
class Canvas;
class CurrencyConfig;
class ICurrencyData;
class IFlyIconTarget;
class ItemConfig;
class RewardResultBase;
class SceneObject;
class Sprite;

// Where the icons of a flight start or end: their scale, the point and how far around it they scatter.
struct FlyData {
    float Scale = 0;
    Vector3 Position;
    float Radius = 0;

    FlyData() = default;
    FlyData(float scale, Vector3 position, float radius) : Scale(scale), Position(position), Radius(radius) {}
    void SetScale(float scale) { Radius /= scale; }
};

// One reward to fly, and where its icons start.
class FlyIconData final : public Object {
public:
    Ptr<RewardResultBase> Reward;
    Vector3 Start;
};

// A caller's own settings of a currency flight.
class FlyIconParameters final : public Object {
public:
    float Radius = 0;
    bool Curve = false;
    bool UseLocalSpace = false;
    float HideTime = 0;
    float StartScale = 0;
    float FinishScale = 0;
};

// Flies the icons of gains to the counters that show them, which register as targets while they are enabled. It
// lives for one scene. A flight belongs to the manager and goes on after its caller has gone, unless the caller
// kills it; completing it runs all its remaining arrivals.
//
// Currency that a flight holds back from the counters comes back as its icons land; a flight that is killed, or
// cannot start, gives back at once what it has not delivered, and a dropped manager resets whatever it still holds.
class FlyIconManager final : public Object, public ISceneInstant {
public:
    static constexpr float WaitTime = 0.1f;        // Stagger per icon.
    static constexpr float HideTime = 0.16f;       // Default fade-out lead.
    static constexpr float WaitFullMaxTime = 1.2f; // Largest total stagger.
    static constexpr float ShowTime = 0.5f;
    static constexpr float MinFlyTime = 0.3f;
    static constexpr float DieTime = 0.4f;
    static constexpr float MultiPause = 0.3f; // Between the item groups of one bulk flight.

    // The index of the icon that arrived, and the number of icons.
    using FlyCallback = Callback<void(int32_t, int32_t)>;

    // Ascending by priority; the same target is equal and none sorts last.
    struct PriorityComparer {
        int operator()(const IFlyIconTarget* x, const IFlyIconTarget* y) const;
    };

    FlyIconManager() = default;
    ~FlyIconManager() override;

    void RegisterFlyIconTarget(IFlyIconTarget& target);
    void UnregisterFlyIconTarget(IFlyIconTarget& target);
    // The highest target of the config, or else the default one.
    IFlyIconTarget* GetFlyIconTarget(uint32_t flyableConfig) const;
    // The highest default target that is ready, or none.
    IFlyIconTarget* GetDefaultFlyIconTarget() const;

    Ref<TweenSequence> FlyCurrency(const Ptr<CurrencyConfig>& currency, int32_t currencyCount, Vector3 start,
                                   bool autoAdditional = true, FlyCallback callback = {},
                                   const FlyIconParameters* parameters = nullptr);
    Ref<TweenSequence> FlyCurrency(const Ptr<CurrencyConfig>& currency, int32_t currencyCount, Vector3 start,
                                   bool autoAdditional, FlyCallback callback, IFlyIconTarget* target,
                                   const FlyIconParameters* parameters);
    Ref<TweenSequence> FlyItem(const Ptr<ItemConfig>& item, int32_t itemCount, Vector3 start, FlyCallback callback);
    // The bare flight, without telling any target.
    Ref<TweenSequence> FlyItem(const Ptr<ItemConfig>& item, int32_t itemCount, Vector3 start, FlyCallback callback,
                               Vector3 position);
    Ref<TweenSequence> FlyBattlePassScores(const Ptr<BattlePassConfig>& battlePass, int32_t scoreCount, Vector3 start,
                                           FlyCallback callback);
    // A currency, an item or battle-pass scores; anything else gives an empty timeline.
    Ref<TweenSequence> FlyReward(const Ptr<RewardResultBase>& reward, Vector3 start, FlyCallback callback = {});
    // The item rewards among these, one group per item.
    Ref<TweenSequence> FlyReward(const std::vector<Ptr<FlyIconData>>& datas, FlyCallback callback = {});

    void AddAdditionalValue(const Ptr<CurrencyConfig>& currencyConfig, int32_t deltaValue);
    void ResetAdditionalValue(const Ptr<CurrencyConfig>& currencyConfig);

    float CurrencyWaitTime(const Ptr<CurrencyConfig>& currency, int32_t currencyCount) const;
    int32_t GetNumParticles(const CurrencyConfig& currency, int32_t count) const;
    int32_t GetNumParticles(int32_t count) const;
    int32_t GetNumBattlePassParticles(int32_t count) const;
    float GetFlyIconRadius(int32_t currencyCount) const;
    float GetFlyItemRadius(int32_t count) const;
    static Ease FlyIconEase();

    // The flight engine. Null without a canvas.
    Ref<TweenSequence> Apply(const Ref<Canvas>& canvas, AssetId<Sprite> sprite, float speed, int32_t count,
                             FlyData start, FlyData end, FlyCallback callback, bool curve, float hideTime,
                             bool useCanvasScale, bool siblingFirst, bool useLocalSpace);
    Ref<Tween> DoMove(const Ref<SceneObject>& transform, Vector3 endValue, float duration, bool local);
    // Along a Catmull-Rom path through the points, `resolution` samples a segment.
    Ref<Tween> DoPath(const Ref<SceneObject>& target, std::vector<Vector3> path, float duration, bool local,
                      int resolution = 10);

private:
    struct Entry {
        Ref<Object> Holder;
        IFlyIconTarget* Target = nullptr;
        bool Alive() const { return Holder && Target; }
    };
    struct Flight;

    std::vector<Entry>& ListOf(const IFlyIconTarget& target, bool create);
    static void Insert(std::vector<Entry>& list, Entry entry);
    static Entry EntryOf(IFlyIconTarget& target);
    void Track(const std::shared_ptr<Flight>& flight);
    // Gives back to the counters what a killed or failed currency flight did not deliver.
    void ReturnUndelivered(Flight& flight);
    void Finish(Flight& flight);

    std::map<uint32_t, std::vector<Entry>> _targets;
    std::vector<Entry> _defaultFlyIconTargets;
    std::vector<std::shared_ptr<Flight>> _flights;
    std::vector<Ptr<ICurrencyData>> _heldBack; // Currencies whose pending part this manager has changed.
    Random _random{0x5EED};
};

} // namespace corvane
