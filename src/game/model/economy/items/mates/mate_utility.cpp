/*
 * Answers questions about drones for screens and other managers, without keeping any state. Slots
 * are read from the player's fleet or, on request, from the preset of the running battle, and are
 * matched to the drone manager's records. Other helpers link a drone with its evolution card, pass
 * its new mark to the item manager and open the inspection screen. The upgrade costs come from
 * formulas: experience and a base price depend on the level, the credit price rounds the base
 * price, and the crystal price combines both.
 */
#include "game/model/economy/items/mates/mate_utility.h"

#include "base/error.h"
#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/upgrade/upgrade_utils.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The test is called only for drone slots that exist, so it need not check for null or for the
// slot type. It must still allow for a slot without an item.
template <class Test>
Ptr<SlotData> FirstMateSlot(const SlotList& slots, Test test) {
    for (const Ptr<SlotData>& slot : slots)
        if (slot && slot->Config.Type == ItemSlotType::Mate && test(*slot))
            return slot;
    return nullptr;
}

template <class Test>
Ptr<SlotData> FirstMateSlot(Test test) {
    const Ref<IShipManager> ships = AppController::Ship();
    return ships ? FirstMateSlot(ships->Slots(), test) : nullptr;
}

// The slots that the battle was started with; none outside a battle.
const SlotList* BattleSlots() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    const Ptr<ShipPreset> preset = context ? context->Options().Preset : nullptr;
    return preset && preset->Slots() ? preset->Slots().Get() : nullptr;
}

} // namespace

Ptr<SlotData> MateUtility::GetMateSlotByKind(SlotKind slotKind, bool isGameplay) {
    const auto ofKind = [slotKind](const SlotData& slot) { return slot.Config.Kind == slotKind; };
    // A battle is asked for its own preset, and there is no fallback to the fleet: outside a
    // battle the result is null.
    if (isGameplay) {
        const SlotList* slots = BattleSlots();
        return slots ? FirstMateSlot(*slots, ofKind) : nullptr;
    }
    return FirstMateSlot(ofKind);
}

Ptr<MateData> MateUtility::GetMateDataByKind(SlotKind slotKind) {
    const Ptr<SlotData> slot = GetMateSlotByKind(slotKind);
    const Ref<IMateManager> mates = AppController::Mate();
    if (!slot || !slot->Item || !mates)
        return nullptr;
    // Matches the item object and not its id, so a slot that holds a different object for the same
    // drone finds no record.
    for (const Ptr<MateData>& mate : mates->Mates())
        if (mate && mate->Item == slot->Item)
            return mate;
    return nullptr;
}

Ptr<MateData> MateUtility::MateBetterIgnoreUsed() {
    const Ref<IMateManager> mates = AppController::Mate();
    if (!mates)
        return nullptr;
    const Ptr<MateData> left = GetMateDataByKind(SlotKind::Left);
    const Ptr<MateData> right = GetMateDataByKind(SlotKind::Right);
    Ptr<MateData> best;
    float bestPower = 0;
    for (const Ptr<MateData>& mate : mates->Mates()) {
        // An empty slot gives null for left or right, which excludes nothing, as the drone itself
        // is known to exist by then.
        if (!mate || !mate->Unlocked() || mate == left || mate == right)
            continue;
        const float power = mate->Power();
        // The first candidate is taken whatever its power, even 0. After that only a greater power
        // wins, so of equal drones the earliest in the collection stays.
        if (!best || power > bestPower) {
            best = mate;
            bestPower = power;
        }
    }
    return best;
}

SecureParamValues MateUtility::CalcValues(const ItemConfig& config, Rank rank, int32_t level) {
    const Ptr<ItemRankInfo> info = config.GetRankInfo(rank);
    // A rank that the config does not list has no weight to calculate with and yields zero values.
    if (!info)
        return SecureParamValues::Zero;
    return Magic::CalcValues(config.StatGroup, rank, level, 0, info->BaseValuesWeight);
}

SecureParamValues MateUtility::CalcValuesByLevel(const MateData& mateData, int32_t level) {
    return mateData.Item && mateData.Item->Config ? CalcValues(*mateData.Item->Config, mateData.Rank(), level)
                                                  : SecureParamValues::Zero;
}

// No rank is set, so the damage is for the rank that ship data starts with, unlike
// MateData::Power, which uses the item's. Levels below 1 count as 1.
float MateUtility::GetMateDamage(const MateConfig& config, int32_t level) {
    const Ptr<ShipConfig> ship = config.ShipConfig.Load();
    if (!ship)
        return 0;
    ShipData data(ship, false);
    data.SetLevel(std::max(1, level));
    return data.BaseValues().DamageMultiplier;
}

const PresenterConfigLinkSafe&
MateUtility::GetInspectionPresenter(Ptr<InspectionDronePresenterParameters>& parameters) {
    const PresenterConfigLinkSafe& link = MateManagerConfig::Instance()->InspectionDrone;
    parameters = PresenterConfigExtensions::GetParameters<InspectionDronePresenterParameters>(
        link.Id().Valid() ? link.Config() : nullptr);
    return link;
}

void MateUtility::OpenInspection(bool selectRight, bool pushCurrentToStack) {
    Ptr<InspectionDronePresenterParameters> parameters;
    const PresenterConfigLinkSafe& link = GetInspectionPresenter(parameters);
    // Without a valid id there is no config to open and no parameters to fill in, so the call ends
    // with a logged error.
    if (!link.Id().Valid()) {
        Log::Error("[MateUtility] The content links no drone inspection screen");
        return;
    }
    parameters->SelectRight = selectRight;
    link.Config()->Open(parameters, pushCurrentToStack);
}

// Matches by item id, and the item must not be null; IsEquipped checks that before it calls.
Ptr<SlotData> MateUtility::GetMateSlotByData(const MateData& mateData) {
    const ItemId id = mateData.Item->Id;
    return FirstMateSlot([id](const SlotData& slot) { return slot.Item && slot.Item->Id == id; });
}

bool MateUtility::IsEquipped(const ItemConfig& mate, SlotKind& slotKind) {
    // Set before the first return, so a false result leaves None and not the caller's old value.
    slotKind = SlotKind::None;
    const Ref<IMateManager> mates = AppController::Mate();
    const Ptr<MateData> data = mates ? mates->Mate(mate) : nullptr;
    if (!data || !data->Item)
        return false;
    const Ptr<SlotData> slot = GetMateSlotByData(*data);
    if (!slot)
        return false;
    slotKind = slot->Config.Kind;
    return true;
}

// Takes either an owned card or a card's config, so callers can pass whichever they hold; an
// object of another kind gives null.
Ptr<EvolutionCardConfig> MateUtility::GetEvolutionCardConfig(const Ptr<Object>& evolutionCard) {
    if (const auto item = evolutionCard.As<ItemData>())
        return item->Config.As<EvolutionCardConfig>();
    return evolutionCard.As<EvolutionCardConfig>();
}

Ptr<EvolutionCardConfig> MateUtility::GetEvolutionCardFromMate(const ItemConfig& mate) {
    for (const EvolutionCardConfigLink& link : MateManagerConfig::Instance()->EvolutionCards) {
        const Ptr<EvolutionCardConfig> card = link.Load();
        if (card && card->EvolutedItem.ConfigId() == mate.ConfigId())
            return card;
    }
    return nullptr;
}

Ptr<ItemData> MateUtility::GetEvolutionItem(const ItemConfig& mate) {
    const Ptr<EvolutionCardConfig> card = GetEvolutionCardFromMate(mate);
    return card ? AppController::Item()->Item(*card) : nullptr;
}

Ptr<MateConfig> MateUtility::GetMateFromEvolutionCard(const Ptr<Object>& evolutionCard) {
    const Ptr<EvolutionCardConfig> card = GetEvolutionCardConfig(evolutionCard);
    return card ? card->EvolutedItem.Load().As<MateConfig>() : nullptr;
}

bool MateUtility::IsNewMate(const MateData* mate) {
    return mate && AppController::Item()->IsNew(ConfigId<ItemConfig>(mate->Config->ConfigId()));
}

void MateUtility::NoteNewMate(const MateData* mate) {
    if (!mate)
        return;
    const Ref<IItemManager> items = AppController::Item();
    // The mark is passed on only when the item manager has an item of this config; a placeholder
    // made by the drone manager is not used for it.
    if (const Ptr<ItemData> item = items->Item(*mate->Config))
        items->NoteNewItem(item);
}

bool MateUtility::IsCanUpgrade(const MateData* mate) {
    return mate && UpgradeUtils::IsEnough(*mate->Config);
}

int32_t MateUtility::GetMateUpgradeExperience(int32_t level) {
    // Levels above 100 skip the formula and its cap. Level 10 gives 474.1, rounded to 474; levels
    // 84 to 100 are held at 40000, and level 101 jumps to 50000.
    if (level > 100)
        return 50000;
    const auto l = static_cast<float>(level);
    return RoundToInt(std::min(5.97136f * l * l - 24.8936f * l + 125.904f, 40000.0f));
}

float MateUtility::GetMateBasePriceValueByLevel(int32_t level) {
    if (level > 100)
        return 20000;
    // The curve is evaluated four levels ahead: level 10 uses b = 14 and gives about 259.6. The
    // cap of 10000 applies up to level 100 only.
    const auto b = static_cast<float>(level + 4);
    const float p = 0.00068f * b * b * b * b - 0.09412f * b * b * b + 4.76844f * b * b - 38.43032f * b + 95.2f;
    return std::min(p, 10000.0f);
}

int32_t MateUtility::GetMateUpgradeCreditPrice(int32_t level) {
    const float p = GetMateBasePriceValueByLevel(level);
    // Rounds to tens up to 1000 and to hundreds above: level 10 goes from 259.6 to 260, and level
    // 25 from 1176.4 to 1200.
    const int32_t step = p > 1000 ? 100 : 10;
    return step * RoundToInt(p / static_cast<float>(step));
}

ItemUpgradePrice MateUtility::GetMateUpgradePrice(int32_t level) {
    return {GetMateUpgradeCreditPrice(level), MechanicConfig::Instance()->MateUpgradeCurrency.Load(), {}};
}

int32_t MateUtility::GetMateUpgradeCrystalPrice(int32_t level) {
    // Uses the base price before its rounding to credits. Level 10 gives (259.6 + 474) / 500 =
    // 1.47, so 2 crystals; rounding up keeps even level 1 at 1 crystal.
    return CeilToInt((GetMateBasePriceValueByLevel(level) + static_cast<float>(GetMateUpgradeExperience(level))) /
                     500.0f);
}

ItemUpgradePrice MateUtility::GetMateUpgradeCrystalPrice(int32_t startLevel, int32_t count) {
    int32_t value = 0;
    // Sums the levels to be reached, without the current one. Each is rounded up by itself: from
    // level 1 with a count of 2, levels 2 and 3 cost 1 each, 2 in all, where their joint sum would
    // round to 1. A count of 0 costs nothing.
    for (int32_t level = startLevel + 1; level <= startLevel + count; ++level)
        value += GetMateUpgradeCrystalPrice(level);
    // The discount tag only travels with the price; nothing is taken off the value here.
    return {value,
            CurrencyManagerConfig::Instance()->CrystalCurrency.Load(),
            {MechanicConfig::Instance()->DiscountForBrobotUpgradeByCrystalTag}};
}

} // namespace corvane
