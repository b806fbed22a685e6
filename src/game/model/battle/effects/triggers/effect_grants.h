#pragma once

#include "base/object.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

class BonusHolder;
class Body;
class IBonusData;
class IBonusHolder;
class SceneObject;
class Ship;

// What the kinds that grant on their own share: finding the parts of the object they sit on, granting a list of
// effect or bonus links as untitled bonuses, and taking back what they granted.
namespace EffectGrants {

// The component on the object itself, not searched below it; null without an object.
Ref<BonusHolder> OwnBonusHolder(const Ref<SceneObject>& target);
// The first bonus holder on the object or below it.
Ref<BonusHolder> BonusHolderBelow(const Ref<SceneObject>& target);
Ref<Body> OwnBody(const Ref<SceneObject>& target);
Ref<Ship> OwnShip(const Ref<SceneObject>& target);
// Its config says that the player controls it.
bool IsPlayerShip(const Ref<Ship>& ship);

// Grants a list (absent counts as empty) with slot kind None; the bonuses made are appended to `into` when given.
void Grant(const Ref<BonusHolder>& holder, const std::optional<std::vector<EffectConfigLink>>& effects,
           std::vector<Ref<IBonusData>>* into = nullptr);
void Grant(const Ref<BonusHolder>& holder, const std::optional<std::vector<BonusConfigLink>>& bonuses,
           std::vector<Ref<IBonusData>>* into = nullptr);
// Removes every bonus of the list that is still in force and empties the list. The list is taken first, so a removal
// that grants again cannot change what is being walked.
void TakeBack(const Ref<BonusHolder>& holder, std::vector<Ref<IBonusData>>& bonuses);

} // namespace EffectGrants

// Bonuses that a kind grants and takes back. Once closed, as the kind goes, it holds nothing more: a grant that was
// still under way, whose own start took the kind away, is taken back as soon as it returns.
class HeldBonuses {
public:
    void Grant(const Ref<IBonusHolder>& holder, const std::optional<std::vector<EffectConfigLink>>& effects);
    void Grant(const Ref<IBonusHolder>& holder, const std::optional<std::vector<BonusConfigLink>>& bonuses);
    // Removes what is held; more may be granted later.
    void TakeBack(const Ref<IBonusHolder>& holder);
    void Close(const Ref<IBonusHolder>& holder);

    bool Empty() const { return _bonuses.empty(); }
    size_t Size() const { return _bonuses.size(); }
    bool Closed() const { return _closed; }

private:
    void Keep(const Ref<IBonusHolder>& holder, std::vector<Ref<IBonusData>> made);

    std::vector<Ref<IBonusData>> _bonuses;
    bool _closed = false;
};

} // namespace corvane
