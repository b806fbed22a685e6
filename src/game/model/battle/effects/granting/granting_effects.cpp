/*
 * Effects that hand something to a ship when they start: bonuses, loose effects, booster charges
 * or a drone. Each config describes its fields and makes its effect, and the configs that list
 * bonuses also preload them before use. OnStart resolves the ship from Target, finds the bonus
 * holder or system that receives the grant, and leaves quietly when a link in that chain is
 * missing. Effects that can undo a grant keep the returned handles with their holder, and
 * OnDestroy gives exactly those back if the config asks for it. The drone effect instead waits for
 * the spawn event to learn which ship it brought in, and kills that ship at the end.
 */
#include "game/model/battle/effects/granting/granting_effects.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_tags_manager.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"

#include <algorithm>

namespace corvane {
namespace {

// A null target gives a null ship, so callers need to test only the result.
Ref<Ship> ShipOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Ship>() : nullptr;
}

// The lists are taken by value because a coroutine keeps its parameters in its own frame. With
// references, a resumed routine would depend on the caller's lists still being there.
Routine PreloadGrants(std::optional<std::vector<BonusConfigLink>> bonuses,
                      std::optional<std::vector<EffectConfigLink>> effects) {
    co_yield PreloadHelper::PreloadBonuses(bonuses);
    if (effects)
        co_yield PreloadHelper::PreloadEffects(effects);
}

// Joins the handles of bonuses and of effects into one list, so a single Remove on the holder
// takes both back.
void Append(std::vector<Ref<IBonusData>>& to, const std::vector<Ref<IBonusData>>& granted) {
    to.insert(to.end(), granted.begin(), granted.end());
}

} // namespace

void TakeBackGrants(std::vector<BonusItem>& grants) {
    // Taken out first: a removal may end the effect that holds the list.
    std::vector<BonusItem> taken = std::move(grants);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Callers read
    // emptiness as "nothing granted".
    grants.clear();
    for (BonusItem& grant : taken)
        if (const Ref<BonusHolder> holder = grant.Holder)
            holder->Remove(grant.Bonuses);
}

void AddBonusByRankEffectConfig::Describe(Fields<AddBonusByRankEffectConfig>& f) {
    f.With(ConfigTypeId{151});
    f.Base<EffectConfig>();
    f("AllowedRanks", &AddBonusByRankEffectConfig::AllowedRanks);
    f("Bonuses", &AddBonusByRankEffectConfig::Bonuses);
    f("Effects", &AddBonusByRankEffectConfig::Effects);
}

Ptr<IEffect> AddBonusByRankEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddBonusByRankEffect>(*this);
}

Routine AddBonusByRankEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses, Effects);
}

// The list is checked before the ship's data. Without a list even a ship that has no data passes,
// while with a list such a ship is refused because it has no rank to compare.
bool AddBonusByRankEffect::IsValidShip(const Ship& ship) const {
    const auto& ranks = KindConfig().AllowedRanks;
    if (!ranks || ranks->empty())
        return true;
    return ship.Data() && std::ranges::find(*ranks, ship.Data()->Rank()) != ranks->end();
}

void AddBonusByRankEffect::OnStart() {
    const Ref<Ship> ship = ShipOf(Target);
    const Ref<BonusHolder> holder = ship ? ship->BonusHolder() : nullptr;
    // A non-null holder implies a non-null ship, so the dereference relies on the holder being
    // tested first.
    if (!holder || !IsValidShip(*ship))
        return;
    const AddBonusByRankEffectConfig& config = KindConfig();
    // The returned handles are dropped on purpose of the design here: this effect has no
    // OnDestroy, so what it grants is not taken back when it ends.
    if (config.Bonuses && !config.Bonuses->empty())
        holder->Add(*config.Bonuses, corvane::SlotKind::None);
    // The holder is tested again because the bonuses just added may have ended the ship.
    if (holder && config.Effects && !config.Effects->empty())
        holder->Add(*config.Effects, corvane::SlotKind::None);
}

void AddBonusToMatesEffectConfig::Describe(Fields<AddBonusToMatesEffectConfig>& f) {
    f.With(ConfigTypeId{152});
    f.Base<EffectConfig>();
    f("SlotKind", &AddBonusToMatesEffectConfig::SlotKind);
    f("ShipConfig", &AddBonusToMatesEffectConfig::ShipConfig);
    f("Bonuses", &AddBonusToMatesEffectConfig::Bonuses);
    f("Effects", &AddBonusToMatesEffectConfig::Effects);
    f("RemoveBonusesOnDestroy", &AddBonusToMatesEffectConfig::RemoveBonusesOnDestroy);
}

Ptr<IEffect> AddBonusToMatesEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddBonusToMatesEffect>(*this);
}

Routine AddBonusToMatesEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses, Effects);
}

// Serves the drones already present first and subscribes for later ones afterwards. With the
// handler attached earlier, a drone spawned into a slot still to be walked would be granted twice,
// once by the event and once by the walk.
void AddBonusToMatesEffect::OnStart() {
    _ship = ShipOf(Target);
    if (!_ship)
        return;
    // Copies: a grant may spawn or end drones.
    const std::vector<Ref<SlotPoint>> slots(_ship->SlotPoints().begin(), _ship->SlotPoints().end());
    for (const Ref<SlotPoint>& slot : slots) {
        if (!slot)
            continue;
        const std::vector<Ref<Ship>> mates = slot->Mates();
        for (const Ref<Ship>& mate : mates)
            if (mate)
                AddBonus(*mate);
    }
    // Tested again after the grants: if one of them ended this effect, OnDestroy has already
    // cleared _ship, and subscribing now would leave a handler that nobody removes.
    if (_ship && _ship->Mates)
        _ship->Mates->SpawnMateEvent.Add(this, &AddBonusToMatesEffect::OnMateSpawned);
}

// The side that comes with the event is ignored, since AddBonus tells the side from the drone's
// body tag.
void AddBonusToMatesEffect::OnMateSpawned(const Ref<Ship>& mate, corvane::SlotKind) {
    if (mate)
        AddBonus(*mate);
}

// Filters first, then grants. With SlotKind Left, a drone whose tag equals LeftMateBodyTag is
// granted and one with another tag is left out. Kinds other than Left and Right skip the tag
// checks, and without a mechanic config Left and Right reach no drone.
void AddBonusToMatesEffect::AddBonus(const Ship& mate) {
    const Ref<BonusHolder> holder = mate.BonusHolder();
    if (!holder)
        return;
    const AddBonusToMatesEffectConfig& config = KindConfig();
    if (config.ShipConfig && !(mate.ConfigLink() == config.ShipConfig))
        return;
    const Ref<Body> body = mate.Body();
    // The conditional produces a temporary string, and binding it to a const reference keeps it
    // alive until the method returns.
    const std::string& tag = body ? body->BodyTag() : std::string();
    const Ptr<MechanicConfig> mechanic = MechanicConfig::Instance();
    if (config.SlotKind == corvane::SlotKind::Left && (!mechanic || tag != mechanic->LeftMateBodyTag))
        return;
    if (config.SlotKind == corvane::SlotKind::Right && (!mechanic || tag != mechanic->RightMateBodyTag))
        return;
    BonusItem item{holder, {}};
    if (config.Bonuses && !config.Bonuses->empty())
        Append(item.Bonuses, holder->Add(*config.Bonuses, corvane::SlotKind::None));
    if (holder && config.Effects && !config.Effects->empty())
        Append(item.Bonuses, holder->Add(*config.Effects, corvane::SlotKind::None));
    // Recorded even when no handles came back. Active looks at the number of items, so one
    // matching drone is enough to keep the effect active.
    _bonusItems.push_back(std::move(item));
}

// Unsubscribes before taking anything back, so a drone spawned during the removals gets no new
// grant. When RemoveBonusesOnDestroy is false the handles are merely forgotten and the bonuses
// stay with their holders.
void AddBonusToMatesEffect::OnDestroy() {
    if (const Ref<Ship> ship = std::exchange(_ship, nullptr); ship && ship->Mates)
        ship->Mates->SpawnMateEvent.Remove(this, &AddBonusToMatesEffect::OnMateSpawned);
    if (KindConfig().RemoveBonusesOnDestroy)
        TakeBackGrants(_bonusItems);
    _bonusItems.clear();
}

void AddBonusToOwnerEffectConfig::Describe(Fields<AddBonusToOwnerEffectConfig>& f) {
    f.With(ConfigTypeId{153});
    f.Base<EffectConfig>();
    f("Bonuses", &AddBonusToOwnerEffectConfig::Bonuses);
    f("RemoveBonusesOnDestroy", &AddBonusToOwnerEffectConfig::RemoveBonusesOnDestroy);
}

Ptr<IEffect> AddBonusToOwnerEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddBonusToOwnerEffect>(*this);
}

Routine AddBonusToOwnerEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses, std::nullopt);
}

void AddBonusToOwnerEffect::OnStart() {
    const Ref<Ship> ship = ShipOf(Target);
    const Ref<Body> owner = ship ? ship->Owner() : nullptr;
    // The holder is remembered rather than looked up again at the end, so the removal goes to the
    // one that issued the handles.
    _ownerHolder = owner ? owner->BonusHolder() : nullptr;
    if (_ownerHolder && KindConfig().Bonuses && !KindConfig().Bonuses->empty())
        _bonuses = _ownerHolder->Add(*KindConfig().Bonuses, corvane::SlotKind::None);
}

// Both members are emptied before Remove runs, so a nested call set off by the removal finds
// nothing left to take back.
void AddBonusToOwnerEffect::OnDestroy() {
    const std::vector<Ref<IBonusData>> bonuses = std::move(_bonuses);
    _bonuses.clear();
    const Ref<BonusHolder> holder = std::exchange(_ownerHolder, nullptr);
    if (KindConfig().RemoveBonusesOnDestroy && holder && !bonuses.empty())
        holder->Remove(bonuses);
}

void AddBonusToShipEffectConfig::Describe(Fields<AddBonusToShipEffectConfig>& f) {
    f.With(ConfigTypeId{154});
    f.Base<EffectConfig>();
    f("Tag", &AddBonusToShipEffectConfig::Tag);
    f("TagConfig", &AddBonusToShipEffectConfig::TagConfig);
    f("Bonuses", &AddBonusToShipEffectConfig::Bonuses);
    f("RemoveBonusesOnDestroy", &AddBonusToShipEffectConfig::RemoveBonusesOnDestroy);
}

Ptr<IEffect> AddBonusToShipEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddBonusToShipEffect>(*this);
}

Routine AddBonusToShipEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses, std::nullopt);
}

void AddBonusToShipEffect::OnStart() {
    const AddBonusToShipEffectConfig& config = KindConfig();
    if (!config.Bonuses || config.Bonuses->empty())
        return;
    // Both sets, read once and walked as a copy: a grant may end ships and change the sets.
    std::vector<Ref<Ship>> ships;
    // The raw pointers are wrapped in Ref before the first grant is made, because grants can end
    // ships that are still waiting in the list.
    for (Ship* ship : ShipTagsManager::Get(config.Tag.value_or(std::string()), config.TagConfig))
        ships.emplace_back(ship);
    for (const Ref<Ship>& ship : ships) {
        const Ref<BonusHolder> holder = ship ? ship->BonusHolder() : nullptr;
        if (holder)
            _items.push_back({holder, holder->Add(*config.Bonuses, corvane::SlotKind::None)});
    }
}

// With RemoveBonusesOnDestroy false, only the handles go and the ships keep their bonuses after
// the effect.
void AddBonusToShipEffect::OnDestroy() {
    if (KindConfig().RemoveBonusesOnDestroy)
        TakeBackGrants(_items);
    _items.clear();
}

void AddBoosterEffectConfig::Describe(Fields<AddBoosterEffectConfig>& f) {
    f.With(ConfigTypeId{155});
    f.Base<EffectConfig>();
    f("BoosterType", &AddBoosterEffectConfig::BoosterType);
    f("Count", &AddBoosterEffectConfig::Count);
    f("PremiumAdditive", &AddBoosterEffectConfig::PremiumAdditive);
    f("MaxCount", &AddBoosterEffectConfig::MaxCount);
}

Ptr<IEffect> AddBoosterEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddBoosterEffect>(*this);
}

// A premium player gets Count plus PremiumAdditive: with 2 and 1 that is 3, against 2 for others.
// The cap is only handed on, not applied here. Nothing is taken back when the effect ends.
void AddBoosterEffect::OnStart() {
    const AddBoosterEffectConfig& config = KindConfig();
    int32_t count = config.Count;
    if (const Ref<IPlayerManager> player = AppController::Player(); player && player->Premium())
        count += config.PremiumAdditive;
    if (const Ref<IGameplayOverdriveSystem> overdrive = Context ? Context->Overdrive() : nullptr)
        overdrive->Add(config.BoosterType, count, config.MaxCount);
}

void AddMateEffectConfig::Describe(Fields<AddMateEffectConfig>& f) {
    f.With(ConfigTypeId{163});
    f.Base<EffectConfig>();
    f("SlotKind", &AddMateEffectConfig::SlotKind);
    f("MateConfig", &AddMateEffectConfig::MateConfig);
    f("Level", &AddMateEffectConfig::Level);
    f("AddStageLevel", &AddMateEffectConfig::AddStageLevel);
}

Ptr<IEffect> AddMateEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddMateEffect>(*this);
}

void AddMateEffect::OnStart() {
    _owner = ShipOf(Target);
    if (!_owner)
        return;
    if (_owner->Mates) {
        // Attached before UseItem below, since the drone is known to this effect only through the
        // spawn event. An early return further down leaves the subscription in place until
        // OnDestroy removes it.
        _owner->Mates->SpawnMateEvent.Add(this, &AddMateEffect::OnSpawnMate);
        _subscribed = true;
    }
    const AddMateEffectConfig& config = KindConfig();
    int32_t level = config.Level;
    const Ptr<MateConfig> mate = config.MateConfig.Load();
    if (!mate || !mate->ShipConfig)
        return;
    if (Context && config.AddStageLevel)
        level += Context->Options().MissionStageLevel();
    const Ptr<SlotList> slots = _owner->Slots();
    if (!slots)
        return;
    Ptr<SlotData> slot;
    // Takes the first drone slot of the configured side, whether or not it already holds an item.
    for (const Ptr<SlotData>& each : *slots)
        if (each && each->Config.Type == ItemSlotType::Mate && each->Config.Kind == config.SlotKind) {
            slot = each;
            break;
        }
    if (!slot)
        return;
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> item = items ? items->GetFakeItem(mate, 1, level) : nullptr;
    // Attached before the item reaches the slot or UseItem, so the callback is in place by the
    // time the item is applied.
    if (item)
        item->AddApplyCallback(&MateManager::ApplyItem);
    slots->SetItemToSlot(slot->Id(), item, AppController::Limit().Get());
    // Only the new item: applying them all again would grant every item's bonuses and spawn every drone twice.
    if (_owner && item)
        _owner->UseItem(*slot);
}

// Other drones can spawn on the same ship, so only one with the configured ship config is adopted.
// The subscription ends with that first match; otherwise a later drone of the same config would
// replace it, and the end would kill the wrong one.
void AddMateEffect::OnSpawnMate(const Ref<Ship>& mate, corvane::SlotKind) {
    const Ptr<MateConfig> config = KindConfig().MateConfig.Load();
    if (!mate || !config || !(mate->ConfigLink() == config->ShipConfig))
        return;
    ForgetMate();
    _mate = mate;
    _mateBody = mate->Body();
    if (_mateBody)
        _mateBody->DeathEvent.Add(this, &AddMateEffect::OnMateDeath);
    Unsubscribe();
}

void AddMateEffect::OnMateDeath(Body&, DamageReason, bool) {
    ForgetMate();
}

// Removes the death handler and returns the drone it was holding, or null. OnDestroy uses the
// result to kill the drone, while the other callers only want the hold dropped.
Ref<Ship> AddMateEffect::ForgetMate() {
    if (const Ref<Body> body = std::exchange(_mateBody, nullptr))
        body->DeathEvent.Remove(this, &AddMateEffect::OnMateDeath);
    return std::exchange(_mate, nullptr);
}

void AddMateEffect::Unsubscribe() {
    // Reached both after a match and from OnDestroy, so the flag lets only the first call remove
    // the handler.
    if (!std::exchange(_subscribed, false))
        return;
    if (_owner && _owner->Mates)
        _owner->Mates->SpawnMateEvent.Remove(this, &AddMateEffect::OnSpawnMate);
}

// Unsubscribe needs _owner, so it runs before the owner is cleared. ForgetMate detaches the death
// handler before Kill, so the kill does not call back into OnMateDeath.
void AddMateEffect::OnDestroy() {
    Unsubscribe();
    _owner = nullptr;
    // A drone that died meanwhile is forgotten: its pooled object may fly as another ship by now.
    if (const Ref<Ship> mate = ForgetMate())
        if (const Ref<Body> body = mate->Body())
            body->Kill(DamageReason::Timeout);
}

// Nothing refers to this object by name; constructing it at static initialization is its whole
// use. Being const, it has internal linkage, so other source files can define the same name.
const Registered<AddBonusByRankEffectConfig, AddBonusToMatesEffectConfig, AddBonusToOwnerEffectConfig,
                 AddBonusToShipEffectConfig, AddBoosterEffectConfig, AddMateEffectConfig>
    registered;

} // namespace corvane
