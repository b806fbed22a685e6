#pragma once

#include "base/routine.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

namespace corvane {

class Body;
struct BodyDamageInfo;

// Drops loot as its body loses hit points: one drop for each `_damageProgressDelta` of the maximum lost, counted since
// the component was enabled, so that the body's death drops what is left due.
class CollectableSpawner final : public GameplayBehaviour {
public:
    static void Describe(Fields<CollectableSpawner>& f);

    const Ref<corvane::Body>& Body() const { return _body; }
    int32_t DamageItemsSpawned() const { return _damageItemsSpawned; }
    void Setup(Ref<corvane::Body> body, CollectableMakerLink collectables, float damageProgressDelta);

    Routine PreloadEnumerator(int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

private:
    bool IsValid() const;
    CollectableMakerLink Maker() const;
    void OnDamage(corvane::Body& body, const BodyDamageInfo& info);

    Ref<corvane::Body> _body;
    bool _useProvider = false;
    // A component that supplies its own table (ICollectableProvider).
    Ref<Component> _provider;
    CollectableMakerLink _collectables;
    // Share of the maximum hit points lost per drop.
    float _damageProgressDelta = 0;
    int32_t _damageItemsSpawned = 0;
    bool _subscribed = false;
};

} // namespace corvane
