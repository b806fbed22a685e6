#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/connection/item_id.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/mechanics/stats/param_values.h"

namespace corvane {

class EvolutionCardConfig;
class ItemConfig;
class ItemData;
class MateConfig;
class MateData;
class SlotData;
struct InspectionDronePresenterParameters;
enum class SlotKind : int32_t;

// What the screens show and check of drones: their evolution cards, their new marks and the costs of their levels.
// The server prices a drone's level with the same formulas.
namespace MateUtility {

// The fleet's first drone slot of the kind, or in battle with `isGameplay` the battle preset's; none without slots.
Ptr<SlotData> GetMateSlotByKind(SlotKind slotKind, bool isGameplay = false);
// The drone in the fleet's first drone slot of the kind; none without such a slot or drone.
Ptr<MateData> GetMateDataByKind(SlotKind slotKind);
// The strongest unlocked drone in neither the left nor the right slot; the first of equals.
Ptr<MateData> MateBetterIgnoreUsed();
// The fleet's first drone slot that holds the drone's item.
Ptr<SlotData> GetMateSlotByData(const MateData& mateData);
// Whether the player's drone of the config sits in a drone slot, and in which; None when it does not.
bool IsEquipped(const ItemConfig& mate, SlotKind& slotKind);

// The card config of an item or of an item's config; none for anything that is not an evolution card.
Ptr<EvolutionCardConfig> GetEvolutionCardConfig(const Ptr<Object>& evolutionCard);
// The drone's own card: the first of the drone cards that evolves it.
Ptr<EvolutionCardConfig> GetEvolutionCardFromMate(const ItemConfig& mate);
// The player's item of the drone's card; none when there is no card or none is owned.
Ptr<ItemData> GetEvolutionItem(const ItemConfig& mate);
// The drone that the card evolves, when it is one.
Ptr<MateConfig> GetMateFromEvolutionCard(const Ptr<Object>& evolutionCard);

bool IsNewMate(const MateData* mate);
void NoteNewMate(const MateData* mate);
// Whether the player can pay for the drone's next level, in experience and in currency.
bool IsCanUpgrade(const MateData* mate);

// The drone inspection screen through its presenter config, on the right drone slot when asked.
void OpenInspection(bool selectRight = false, bool pushCurrentToStack = false);
// The inspection's presenter config, and its default parameters. A link that names no config throws.
const PresenterConfigLinkSafe& GetInspectionPresenter(Ptr<InspectionDronePresenterParameters>& parameters);

// The drone's stats at a rank and level, the zero set without a rank info; not converted for display.
SecureParamValues CalcValues(const ItemConfig& config, Rank rank, int32_t level);
SecureParamValues CalcValuesByLevel(const MateData& mateData, int32_t level);
// The damage of the drone's ship at the level, at least 1.
float GetMateDamage(const MateConfig& config, int32_t level);

int32_t GetMateUpgradeExperience(int32_t level);
float GetMateBasePriceValueByLevel(int32_t level);
int32_t GetMateUpgradeCreditPrice(int32_t level);
// The credit price of reaching the level, in the drone upgrade currency.
ItemUpgradePrice GetMateUpgradePrice(int32_t level);
int32_t GetMateUpgradeCrystalPrice(int32_t level);
// The levels after startLevel, count of them, in crystals, with the drone crystal-upgrade discounts.
ItemUpgradePrice GetMateUpgradeCrystalPrice(int32_t startLevel, int32_t count);

} // namespace MateUtility
} // namespace corvane
