/*
 * Finds the components a trigger works on and hands out or takes back effects and bonuses through
 * a bonus holder. The free functions leave the caller to keep the list of what was made, if it
 * wants one. HeldBonuses keeps that list itself and adds a closed state, after which nothing more
 * is held. Adding or removing can run other effects' code, so lists are copied or emptied before
 * the holder is called.
 */
#include "game/model/battle/effects/triggers/effect_grants.h"

#include "engine/scene/scene_object.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"

namespace corvane::EffectGrants {

Ref<BonusHolder> OwnBonusHolder(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<BonusHolder>() : nullptr;
}

// A holder on the object itself wins over one on its children.
Ref<BonusHolder> BonusHolderBelow(const Ref<SceneObject>& target) {
    if (!target)
        return nullptr;
    if (Ref<BonusHolder> own = target->GetComponent<BonusHolder>())
        return own;
    return target->GetComponentInChildren<BonusHolder>();
}

Ref<Body> OwnBody(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Body>() : nullptr;
}

Ref<Ship> OwnShip(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Ship>() : nullptr;
}

// A missing ship or config gives false, so callers treat such a ship as not the player's.
bool IsPlayerShip(const Ref<Ship>& ship) {
    if (!ship)
        return false;
    const Ptr<ShipConfig> config = ship->Config();
    return config && config->ControlType == ShipType::Player;
}

namespace {

// What was made is appended to into, so several grants can share one list; a null into drops the
// references.
template <class Link>
void GrantLinks(const Ref<BonusHolder>& holder, const std::optional<std::vector<Link>>& links,
                std::vector<Ref<IBonusData>>* into) {
    if (!holder || !links || links->empty())
        return;
    // The list may belong to a config that the grant itself lets go of.
    const std::vector<Link> copy = *links;
    std::vector<Ref<IBonusData>> made = holder->Add(copy, SlotKind::None);
    if (into)
        into->insert(into->end(), made.begin(), made.end());
}

} // namespace

void Grant(const Ref<BonusHolder>& holder, const std::optional<std::vector<EffectConfigLink>>& effects,
           std::vector<Ref<IBonusData>>* into) {
    GrantLinks(holder, effects, into);
}

void Grant(const Ref<BonusHolder>& holder, const std::optional<std::vector<BonusConfigLink>>& bonuses,
           std::vector<Ref<IBonusData>>* into) {
    GrantLinks(holder, bonuses, into);
}

// The caller's list is emptied before Remove runs, so a nested call finds nothing left to remove
// twice. Null references are dropped first.
void TakeBack(const Ref<BonusHolder>& holder, std::vector<Ref<IBonusData>>& bonuses) {
    std::vector<Ref<IBonusData>> taken = std::exchange(bonuses, {});
    std::erase_if(taken, [](const Ref<IBonusData>& bonus) { return !bonus; });
    if (holder && !taken.empty())
        holder->Remove(taken);
}

} // namespace corvane::EffectGrants

namespace corvane {
namespace {

void RemoveAll(const Ref<IBonusHolder>& holder, std::vector<Ref<IBonusData>> bonuses) {
    std::erase_if(bonuses, [](const Ref<IBonusData>& bonus) { return !bonus; });
    if (holder && !bonuses.empty())
        holder->Remove(bonuses);
}

template <class Link>
std::vector<Ref<IBonusData>> Made(const Ref<IBonusHolder>& holder, const std::optional<std::vector<Link>>& links) {
    if (!holder || !links || links->empty())
        return {};
    const std::vector<Link> copy = *links;
    return holder->Add(copy, SlotKind::None);
}

} // namespace

// Once closed, nothing is made at all. Otherwise the new bonuses go through Keep, which looks at
// the flag again.
void HeldBonuses::Grant(const Ref<IBonusHolder>& holder, const std::optional<std::vector<EffectConfigLink>>& effects) {
    if (!_closed)
        Keep(holder, Made(holder, effects));
}

void HeldBonuses::Grant(const Ref<IBonusHolder>& holder, const std::optional<std::vector<BonusConfigLink>>& bonuses) {
    if (!_closed)
        Keep(holder, Made(holder, bonuses));
}

// The second check matters because adding may itself lead to Close. Bonuses made in that call were
// not yet in _bonuses when Close emptied it, so they are removed here at once.
void HeldBonuses::Keep(const Ref<IBonusHolder>& holder, std::vector<Ref<IBonusData>> made) {
    if (_closed)
        RemoveAll(holder, std::move(made));
    else
        _bonuses.insert(_bonuses.end(), made.begin(), made.end());
}

// Leaves the object open, so it can grant again later, whereas Close is final.
void HeldBonuses::TakeBack(const Ref<IBonusHolder>& holder) {
    RemoveAll(holder, std::exchange(_bonuses, {}));
}

void HeldBonuses::Close(const Ref<IBonusHolder>& holder) {
    // Set before the removal, so a grant set off by it is refused.
    _closed = true;
    TakeBack(holder);
}

} // namespace corvane
