#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <vector>

namespace corvane {

class BonusHolder;
class IBonusData;
class IEffectCountable;
class Ship;
enum class SpawnType : int32_t;

// One icon of the bonus row: the bonus's icon on its background, a mask that empties as its time runs out, and a
// counter for a bonus that counts something.
class GameplayBonusItem final : public Component {
public:
    Ref<Image> Icon;
    Ref<Image> Back;
    Ref<Image> Mask;
    Ref<corvane::CanvasGroup> CanvasGroup;
    Ref<SceneObject> CountBack;
    Ref<Label> Count;
    Ptr<Sprite> DefaultBack;
    Ptr<Sprite> DefaultBackFilled;

    static void Describe(Fields<GameplayBonusItem>& f);

    IBonusData* BonusData() const { return _bonus.Get(); }
    // True while the icon flies from the ship to its place.
    bool Flying() const { return static_cast<bool>(_flight); }

    void SetData(IBonusData& bonus, bool animate);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowIcon(bool animate);
    void FadeIn();
    void Listen();
    void StopTick();
    void StopCounter();
    void OnTimeTick();
    void OnPauseChange(IBonusData& bonus);
    void OnCountChange(int count);

    Ref<IBonusData> _bonus;
    Ptr<Sprite> _defaultIcon; // The template's, for a bonus without one.
    Ref<IEffectCountable> _countableEffect;
    bool _ticking = false;
    Ref<Tween> _fade;
    Ref<SceneObject> _flight;
};

// The row of bonuses in force on the player's ship, kept in step with its bonus holder.
class GameplayBonusContainer final : public GameplayBehaviour {
public:
    Ref<SceneObject> BuffContainer;

    static void Describe(Fields<GameplayBonusContainer>& f);

    const std::vector<Ref<GameplayBonusItem>>& Items() const { return _bonusItems; }

    void AddBonus(IBonusData& bonus);
    void RemoveBonus(IBonusData& bonus);
    void UpdateBonuses();
    void ClearBonuses();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen(const Ref<Ship>& ship);
    void StopListening();
    void OnMissionStart();
    void OnShipSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnShipDead(const Ref<Ship>& ship, DamageReason reason);
    void OnBonusAdded(IBonusData& bonus);
    void OnBonusRemoved(IBonusData& bonus);

    SoundEventsChainLink _onBonusRemoveSound;
    int32_t _preloadCount = 3;
    std::vector<Ref<GameplayBonusItem>> _bonusItems;
    SceneObjectLink _bonusPrefab;
    int32_t _totalBoxes = 0;
    Ref<BonusHolder> _holder;
};

} // namespace corvane
