/*
 * Chooses between a ship's base and ace look, and turns a ship's level and rank into its base
 * stats. The look getters share one decision: they ask AppliedSkin, and a null answer means the
 * base look. In ShipData, level and rank writes meet in Change, which marks the stats stale and
 * tells the listeners; the stats are worked out again only when somebody next reads them. The
 * Describe functions bind the members to field names, and the object at the end registers the four
 * config types.
 */
#include "game/model/battle/ships/ship_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>

namespace corvane {

void BonusRankCoefficient::Describe(Fields<BonusRankCoefficient>& f) {
    f("Rank", &BonusRankCoefficient::Rank);
    f("Coefficient", &BonusRankCoefficient::Coefficient);
}

// A ship config answers with itself. The const_cast hands out a mutable pointer from a const
// method, so a write through the result changes this very config.
Ptr<ShipConfig> ShipConfig::GetShipConfig() const {
    return Ptr<ShipConfig>(const_cast<ShipConfig*>(this));
}

// Null means the base look. With force set, forceAceValue decides alone: (true, true) gives the
// ace look to a player who doesn't own the skin, and (true, false) gives the base look even to one
// who does. Without force, forceAceValue is ignored and ownership decides.
Ptr<ShipSkinConfig> ShipConfig::AppliedSkin(bool force, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AceSkin.Load();
    if (!skin)
        return nullptr;
    const bool applies = force ? forceAceValue : skin->IsUnloked();
    return applies ? skin : nullptr;
}

// An applied skin's prefab is returned even when its link is empty. The other getters below fall
// back to the base look when the skin leaves their field unset.
SceneObjectLink ShipConfig::GetShipPrefab(bool force, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(force, forceAceValue);
    return skin ? skin->SkinShipPrefab : ShipPrefab;
}

SceneObjectLink ShipConfig::GetShipUIPrefab(bool force, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(force, forceAceValue);
    return skin && skin->SkinShipUIPrefab ? skin->SkinShipUIPrefab : ShipUIPrefab;
}

// The skin's text comes first, then ShipUSPDescription, then the plain Description, with empty
// texts passed over. The result refers into the config that it came from, so it must not be kept
// longer than that config.
const std::string& ShipConfig::GetDescription(bool force, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(force, forceAceValue);
    if (skin && !skin->Description.empty())
        return skin->Description;
    return ShipUSPDescription.empty() ? Description : ShipUSPDescription;
}

// The fallback is made for each field apart: a skin without an icon shows the ship's own icon
// while its pilot pictures can still be the ace ones.
SpriteLink ShipConfig::GetIcon(bool forceAce, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(forceAce, forceAceValue);
    return skin && skin->SkinIcon ? skin->SkinIcon : Icon;
}

SpriteLink ShipConfig::GetShipPilot(bool forceAce, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(forceAce, forceAceValue);
    return skin && skin->ShipPilot ? skin->ShipPilot : ShipPilot;
}

SpriteLink ShipConfig::GetShipPilotSmall(bool forceAce, bool forceAceValue) const {
    const Ptr<ShipSkinConfig> skin = AppliedSkin(forceAce, forceAceValue);
    return skin && skin->ShipPilotSmall ? skin->ShipPilotSmall : ShipPilotSmall;
}

// Base brings in the item fields that the ship inherits, so only the ship's own are listed after
// it.
void ShipConfig::Describe(Fields<ShipConfig>& f) {
    f.With(ConfigTypeId{1256});
    f.Base<ItemConfig>();
    f("ShipPilot", &ShipConfig::ShipPilot);
    f("ShipPilotSmall", &ShipConfig::ShipPilotSmall);
    f("Specialization", &ShipConfig::Specialization);
    f("ControlType", &ShipConfig::ControlType);
    f("DefaultLevel", &ShipConfig::DefaultLevel);
    f("DefaultAI", &ShipConfig::DefaultAI);
    f("DefaultPath", &ShipConfig::DefaultPath);
    f("DefaultSplineAI", &ShipConfig::DefaultSplineAI);
    f("DefaultEntrySpline", &ShipConfig::DefaultEntrySpline);
    f("DefaultSpline", &ShipConfig::DefaultSpline);
    f("ShipPrefab", &ShipConfig::ShipPrefab);
    f("ShipUIPrefab", &ShipConfig::ShipUIPrefab);
    f("LifeRelayLimitConfig", &ShipConfig::LifeRelayLimitConfig);
    f("ShipLevelToAnimator", &ShipConfig::ShipLevelToAnimator);
    f("ShipUnlockDescription", &ShipConfig::ShipUnlockDescription);
    f("ShipUSPDescription", &ShipConfig::ShipUSPDescription);
    f("MateExperienceBonusCoefficients", &ShipConfig::MateExperienceBonusCoefficients);
    f("TechPointsBonusCoefficients", &ShipConfig::TechPointsBonusCoefficients);
    f("AceSkin", &ShipConfig::AceSkin);
    f("LOD", &ShipConfig::LOD);
}

// Without an item manager the skin counts as not owned, so an unforced look is then the base one.
bool ShipSkinConfig::IsUnloked() const {
    const Ref<IItemManager> items = AppController::Item();
    if (!items)
        return false;
    const Ptr<ItemData> item = items->Item(corvane::ConfigId<ItemConfig>(ConfigId()));
    return item && item->Count() > 0;
}

// Starts from the common item slot and overrides parts of it. Without a UIPrefabConfig instance,
// InfoPrefab stays as ItemSlotData left it.
Ptr<UnislotData> ShipSkinConfig::GetSlotData() const {
    const Ptr<UnislotData> slot = ItemSlotData();
    slot->Count = 0;
    slot->NeedGlow = true;
    slot->IsAce = true;
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PopupSmallInfo;
    return slot;
}

void ShipSkinConfig::Describe(Fields<ShipSkinConfig>& f) {
    f.With(ConfigTypeId{1257});
    f.Base<ItemConfig>();
    f("SkinIcon", &ShipSkinConfig::SkinIcon);
    f("CorrespondingAvatar", &ShipSkinConfig::CorrespondingAvatar);
    f("SkinShipUIPrefab", &ShipSkinConfig::SkinShipUIPrefab);
    f("SkinShipPrefab", &ShipSkinConfig::SkinShipPrefab);
    f("ShipPilot", &ShipSkinConfig::ShipPilot);
    f("ShipPilotSmall", &ShipSkinConfig::ShipPilotSmall);
}

void SkinCondition::Describe(Fields<SkinCondition>& f) {
    f("Config", &SkinCondition::Config);
}

// The config must not be null. It has to be stored before SetRank, whose argument is read from the
// member because the parameter has been moved from by then. The raw level starts at 0, which
// EffectiveLevel raises to 1.
ShipData::ShipData(Ptr<ShipConfig> config, bool forceAceSkin) {
    SetLevel(0);
    Config = std::move(config);
    SetRank(Config->MinRank());
    ForceAceSkin = forceAceSkin;
}

void ShipData::SetLevel(int32_t level) {
    _level = level;
    Change();
}

void ShipData::SetRank(corvane::Rank rank) {
    _rank = rank;
    Change();
}

// The stale mark is set before the event, so a listener that reads BaseValues gets the new stats.
// Writing a level and then a rank raises two events, and listeners of the first still see the old
// rank.
void ShipData::Change() {
    _baseValuesDirty = true;
    ChangeEvent(*this);
}

int32_t ShipData::MaxLevel() const {
    return MechanicConfig::GetStatBonusConfig(Config->StatGroup, _rank).MaxLevel;
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
// With a cap of 10, level 0 gives 1 and level 12 gives 10; with a cap of 0 the result is 1. The
// stored level is left as it is.
int32_t ShipData::EffectiveLevel() const {
    return std::clamp(_level, 1, std::max(1, MaxLevel()));
}

// ForceAceSkin can only switch the ace look on: when it is false, an owned skin still counts,
// unlike a forced false in AppliedSkin.
bool ShipData::IsAceSkin() const {
    if (ForceAceSkin)
        return true;
    const Ptr<ShipSkinConfig> skin = Config->AceSkin.Load();
    return skin && skin->IsUnloked();
}

// The reference is to the cached set, which a later read overwrites after a level or rank change.
// Copy it to keep the values.
const SecureParamValues& ShipData::BaseValues() {
    CheckBaseValues();
    return _baseValues;
}

void ShipData::CheckBaseValues() {
    if (!_baseValuesDirty)
        return;
    // Cleared before the work, so a ship without rank info logs its error once and then stays at
    // zero until the next change, instead of logging at every read.
    _baseValuesDirty = false;
    _baseValues = SecureParamValues::Zero;
    Ptr<ItemRankInfo> info = Config->GetRankInfo(_rank);
    // A rank that the config doesn't list borrows the info of the lowest rank.
    if (!info)
        info = Config->GetRankInfo(Config->MinRank());
    if (!info) {
        Log::Error("Empty RankInfo for rank {0} and config: {1}", _rank, Config->ToString());
        return;
    }
    // The rank is taken from the info rather than from _rank: after the fallback the two differ,
    // and the rank must belong with the weight that is passed beside it.
    _baseValues = Magic::CalcValues(Config->StatGroup, info->Rank, EffectiveLevel(), 0, info->BaseValuesWeight);
}

Ptr<ItemRankInfo> ShipData::GetNextRankInfo() const {
    return Config->GetNextRankInfo(_rank);
}

void ShipUnlockItem::Describe(Fields<ShipUnlockItem>& f) {
    f("ShipName", &ShipUnlockItem::ShipName);
    f("Config", &ShipUnlockItem::Config);
    f("BossImage", &ShipUnlockItem::BossImage);
    f("Point", &ShipUnlockItem::Point);
    f("Complexity", &ShipUnlockItem::Complexity);
}

void ShipBuyEntry::Describe(Fields<ShipBuyEntry>& f) {
    f("ShipConfig", &ShipBuyEntry::ShipConfig);
    f("ShopItem", &ShipBuyEntry::ShopItem);
}

void ShipManagerConfig::Describe(Fields<ShipManagerConfig>& f) {
    f.With(ConfigTypeId{1258});
    f("Slots", &ShipManagerConfig::Slots);
    f("SetupSlotTryMax", &ShipManagerConfig::SetupSlotTryMax);
    f("ShipUpgradeCreditPriceValues", &ShipManagerConfig::ShipUpgradeCreditPriceValues);
    f("ShipUpgradeCrystalPriceValues", &ShipManagerConfig::ShipUpgradeCrystalPriceValues);
    f("ShipsBuyNow", &ShipManagerConfig::ShipsBuyNow);
    f("ShipUnlockOpenRule", &ShipManagerConfig::ShipUnlockOpenRule);
    f("InspectionShip", &ShipManagerConfig::InspectionShip);
    f("ShipUnlocks", &ShipManagerConfig::ShipUnlocks);
    f("UniversalCards", &ShipManagerConfig::UniversalCards);
    f("EvolutionCards", &ShipManagerConfig::EvolutionCards);
    f("EvolutionPrices", &ShipManagerConfig::EvolutionPrices);
    f("EvolutionCurrency", &ShipManagerConfig::EvolutionCurrency);
}

// Entries may be empty and are skipped. The pointer leads into the manager config's own list, so
// it is good only while that list stands unchanged. The manager config must be available, since
// Instance() is used unchecked.
const ShipUnlockItem* ShipManagerConfig::FindUnlockInfo(const ShipConfig& shipConfig) {
    for (const std::optional<ShipUnlockItem>& entry : Instance()->ShipUnlocks)
        if (entry && entry->Config.ConfigId() == shipConfig.ConfigId())
            return &*entry;
    return nullptr;
}

// Ships are matched by config id, as in FindUnlockInfo, but the link is returned by value and an
// empty one means that no entry sells the ship.
ShopItemConfigLink ShipManagerConfig::GetBuyNow(const ShipConfig& shipConfig) const {
    for (const std::optional<ShipBuyEntry>& entry : ShipsBuyNow)
        if (entry && entry->ShipConfig.ConfigId() == shipConfig.ConfigId())
            return entry->ShopItem;
    return {};
}

namespace {
// Constructed during static initialisation, so the types are registered without any call from
// elsewhere.
const Registered<ShipConfig, ShipSkinConfig, SkinCondition, ShipManagerConfig> registered;
}

} // namespace corvane
