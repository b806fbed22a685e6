/*
 * Reduces pieces of game state to single floats that a condition can compare with a configured
 * value. A container calculator fetches its manager in Calc, reads the current state and keeps
 * nothing between calls; its Subscribe hooks an event that tells the listener to calculate again.
 * The two client calculators take no container and offer no subscription. The registration at the
 * end lists the classes of both kinds.
 */
#include "game/model/mechanics/conditions/calcers.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"

#include <algorithm>

namespace corvane {
namespace {

// Any change of any item: levels and ranks come with the items.
Token OnItemChange(const Action& callback, IContainer& container) {
    // The changed item is dropped and the callback runs for any of them, so a listener may be
    // called although its number is the same. The callback is captured by value because the
    // subscription outlives this call.
    return container.Get<IItemManager>()->ItemChangeEvent.Subscribe(Owner::None(),
                                                                    [callback](const Ptr<ItemData>&) { callback(); });
}

// Lets a product without a condition count as available.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

} // namespace

float AvailableDronesLevelCalcerConfig::Calc(IContainer& container) const {
    int32_t levels = 0;
    // A drone at level 7 of 10 adds 3 and one at its maximum adds 0, so the sum reaches 0 when
    // nothing is left to upgrade, and also when no drone is owned. Entries without data or config
    // are passed over.
    for (const Ptr<MateData>& drone : container.Get<IMateManager>()->OwnedMates())
        if (drone && drone->Config)
            levels += drone->Config->MaxMaxLevel() - drone->Level();
    return static_cast<float>(levels);
}

// The sum spans all drones, so one general item event is enough and no drone needs a subscription
// of its own.
Token AvailableDronesLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return OnItemChange(callback, container);
}

void AvailableDronesLevelCalcerConfig::Describe(Fields<AvailableDronesLevelCalcerConfig>& f) {
    // No two classes in this file share a type number. They take 1270 to 1283, though not in the
    // order of the classes, so look through all of them before choosing another.
    f.With(ConfigTypeId{1275});
    f.Base<CalcerConfig>();
}

float AvailableShipsLevelCalcerConfig::Calc(IContainer& container) const {
    int32_t levels = 0;
    // The same sum as for the drones, over ships: levels 3 of 5 and 5 of 8 give 2 + 3 = 5.
    for (const Ptr<ShipData>& ship : container.Get<IShipManager>()->OwnedShips())
        if (ship && ship->Config)
            levels += ship->Config->MaxMaxLevel() - ship->Level();
    return static_cast<float>(levels);
}

Token AvailableShipsLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return OnItemChange(callback, container);
}

void AvailableShipsLevelCalcerConfig::Describe(Fields<AvailableShipsLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1276});
    f.Base<CalcerConfig>();
}

float BattlePassScoresCalcerConfig::Calc(IContainer& container) const {
    int32_t scores = 0;
    // Passes that are not active add nothing, so the sum can fall when a pass ends, without any
    // score being lost.
    for (const Ptr<BattlePassData>& pass : container.Get<IBattlePassManager>()->GetAll())
        if (pass && pass->Active())
            scores += pass->Score();
    return static_cast<float>(scores);
}

Token BattlePassScoresCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // The event names the pass that changed, but the sum covers all the active ones, so the id is
    // ignored and the listener calculates the whole again.
    return container.Get<IBattlePassManager>()->ChangeEvent.Subscribe(
        Owner::None(), [callback](corvane::ConfigId<BattlePassConfig>) { callback(); });
}

void BattlePassScoresCalcerConfig::Describe(Fields<BattlePassScoresCalcerConfig>& f) {
    f.With(ConfigTypeId{1277});
    f.Base<CalcerConfig>();
}

float CarrierShieldTimeCalcerConfig::Calc(IContainer& container) const {
    const DateTime finish = container.Get<CarrierManager>()->ShieldFinishTime();
    const DateTime now = AppController::Time()->SystemTimeUTC();
    // The result depends on the clock as well as on the shield: a finish 90 seconds ahead gives 90
    // now and 60 half a minute later. The comparison keeps a finish in the past from giving a
    // negative number.
    return finish > now ? static_cast<float>((finish - now).TotalSeconds()) : 0.0f;
}

Token CarrierShieldTimeCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return container.Get<CarrierManager>()->ShieldChangedEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void CarrierShieldTimeCalcerConfig::Describe(Fields<CarrierShieldTimeCalcerConfig>& f) {
    f.With(ConfigTypeId{1278});
    f.Base<CalcerConfig>();
}

float FullRobberyCalcerConfig::Calc(IContainer& container) const {
    const std::vector<Ptr<PVPDefenceLogMission>>& defences = container.Get<BattleLogManager>()->Defences();
    const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance();
    const int32_t stages = mechanics ? mechanics->MaxStageCount : 0;
    // The newest raid comes first.
    const auto held = std::ranges::find_if(defences, [stages](const Ptr<PVPDefenceLogMission>& defence) {
        return defence && defence->DestroyedPlatforms.DestroyedPlatformCount(stages) <
                              defence->DestroyedPlatforms.ActivePlatformCount(stages);
    });
    return static_cast<float>(held - defences.begin());
}

Token FullRobberyCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return container.Get<BattleLogManager>()->PVPLogsChangedEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void FullRobberyCalcerConfig::Describe(Fields<FullRobberyCalcerConfig>& f) {
    f.With(ConfigTypeId{1279});
    f.Base<CalcerConfig>();
}

float MaxPlayerShipRankCalcerConfig::Calc(IContainer& container) const {
    // Starts from None so that a ship of any higher rank replaces it. The comparison and the
    // result both use the enum's numbers, so renumbering Rank would change what configured values
    // mean.
    Rank best = Rank::None;
    for (const Ptr<ShipData>& ship : container.Get<IShipManager>()->OwnedShips())
        if (ship && ship->Rank() > best)
            best = ship->Rank();
    return static_cast<float>(static_cast<int32_t>(best));
}

Token MaxPlayerShipRankCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return OnItemChange(callback, container);
}

void MaxPlayerShipRankCalcerConfig::Describe(Fields<MaxPlayerShipRankCalcerConfig>& f) {
    f.With(ConfigTypeId{1280});
    f.Base<CalcerConfig>();
}

float PlatformsCountCalcerConfig::Calc(IContainer& container) const {
    // Counts by the platform manager. The stage calculator below calls a method of the same name
    // on the carrier manager, so the two numbers are not interchangeable.
    return static_cast<float>(container.Get<IPlatformManager>()->PlatformCount());
}

Token PlatformsCountCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return container.Get<IPlatformManager>()->PlatformChangedEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void PlatformsCountCalcerConfig::Describe(Fields<PlatformsCountCalcerConfig>& f) {
    f.With(ConfigTypeId{1281});
    f.Base<CalcerConfig>();
}

float StagesCountCalcerConfig::Calc(IContainer& container) const {
    return static_cast<float>(container.Get<CarrierManager>()->PlatformCount());
}

Token StagesCountCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // Follows the stage data and not PlatformChangedEvent, because the count comes from the
    // carrier manager.
    return container.Get<CarrierManager>()->StageDataChangedEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void StagesCountCalcerConfig::Describe(Fields<StagesCountCalcerConfig>& f) {
    f.With(ConfigTypeId{1282});
    f.Base<CalcerConfig>();
}

float CoreLevelCalcerConfig::Calc(IContainer& container) const {
    return static_cast<float>(container.Get<ITurretManager>()->CoreLevel());
}

Token CoreLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // The event passes no level, so the listener has to call Calc for the new one.
    return container.Get<ITurretManager>()->CoreLevelEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void CoreLevelCalcerConfig::Describe(Fields<CoreLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1274});
    f.Base<CalcerConfig>();
}

float LabLevelCalcerConfig::Calc(IContainer& container) const {
    return static_cast<float>(container.Get<ITechnologyManager>()->LabLevel());
}

Token LabLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return container.Get<ITechnologyManager>()->LabLevelChangeEvent.Subscribe(Owner::None(),
                                                                              [callback] { callback(); });
}

void LabLevelCalcerConfig::Describe(Fields<LabLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1270});
    f.Base<CalcerConfig>();
}

float MinTechnologyLevelCalcerConfig::Calc(IContainer& container) const {
    const std::vector<Ptr<TechnologyData>>& technologies = container.Get<ITechnologyManager>()->Technologies();
    // Empty until the first technology is seen. Starting from 0 instead would hide any higher
    // minimum: levels 4, 2 and 7 must give 2.
    std::optional<int32_t> lowest;
    for (const Ptr<TechnologyData>& technology : technologies)
        if (technology && (!lowest || technology->Value < *lowest))
            lowest = technology->Value;
    return static_cast<float>(lowest.value_or(0));
}

Token MinTechnologyLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // One changed technology can raise or lower the minimum, and which one it was does not settle
    // the result, so the argument is dropped and all are read again.
    return container.Get<ITechnologyManager>()->TechnologyChangeEvent.Subscribe(
        Owner::None(), [callback](const Ptr<TechnologyData>&) { callback(); });
}

void MinTechnologyLevelCalcerConfig::Describe(Fields<MinTechnologyLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1271});
    f.Base<CalcerConfig>();
}

float StarsCalcerConfig::Calc(IContainer& container) const {
    const Ref<IModeManager> modes = container.Get<IModeManager>();
    int32_t stars = 0;
    // An unset list gives 0 stars. Modes with 3 and 5 stars in the chapter give 8, and a mode
    // listed twice is counted twice.
    for (const ModeConfigLinkSafe& link : OrEmpty(Modes))
        if (const Ref<IModeData> mode = modes->Mode(corvane::ConfigId<ModeConfig>(link.Config()->ConfigId())))
            stars += mode->GetStars(Chapter);
    return static_cast<float>(stars);
}

Token StarsCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // Stars are read from the mode manager, but the signal comes from the gameplay manager and is
    // not limited to the listed modes.
    return container.Get<GameplayManager>()->MissionFinishEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void StarsCalcerConfig::Describe(Fields<StarsCalcerConfig>& f) {
    f.With(ConfigTypeId{1272});
    f.Base<CalcerConfig>();
    f("Modes", &StarsCalcerConfig::Modes);
    f("Chapter", &StarsCalcerConfig::Chapter);
}

float LocalisationCalcerConfig::Calc() const {
    const DeviceLanguage current = StringSystem::Strings->CurrentLanguage();
    // Gives a number so that the shared comparison can serve a yes-or-no question: Equal with 1
    // asks for a listed language and Equal with 0 for any other. An unset list matches no
    // language.
    return std::ranges::find(OrEmpty(Languages), current) != OrEmpty(Languages).end() ? 1.0f : 0.0f;
}

void LocalisationCalcerConfig::Describe(Fields<LocalisationCalcerConfig>& f) {
    f.With(ConfigTypeId{1273});
    f.Base<ClientCalcerConfig>();
    f("Languages", &LocalisationCalcerConfig::Languages);
}

// Stops at the first available product, as one is enough. The products' conditions are full
// conditions and may use client calculators themselves, so they must not lead back to this
// calculator with the same offer, or the check could recurse without end.
float StoreItemsAvailableCalcerConfig::Calc() const {
    const Ptr<MultiOfferStoreConfig> offer = OfferConfig.Config();
    for (const std::optional<OfferStoreBlockInfo>& slot : OrEmpty(offer->Slots)) {
        if (!slot)
            continue;
        for (const std::optional<OfferStoreItemInfo>& item : OrEmpty(slot->Items))
            if (item && Holds(item->Condition) &&
                (!item->CheckShopItemCondition || Holds(item->Item.Config()->Condition)))
                return 1.0f;
    }
    return 0.0f;
}

void StoreItemsAvailableCalcerConfig::Describe(Fields<StoreItemsAvailableCalcerConfig>& f) {
    f.With(ConfigTypeId{1283});
    f.Base<ClientCalcerConfig>();
    f("OfferConfig", &StoreItemsAvailableCalcerConfig::OfferConfig);
}

namespace {
// Has to name each class above; a calculator added to this file belongs here too.
const Registered<AvailableDronesLevelCalcerConfig, AvailableShipsLevelCalcerConfig, BattlePassScoresCalcerConfig,
                 CarrierShieldTimeCalcerConfig, FullRobberyCalcerConfig, MaxPlayerShipRankCalcerConfig,
                 PlatformsCountCalcerConfig, StagesCountCalcerConfig, StoreItemsAvailableCalcerConfig,
                 CoreLevelCalcerConfig, LabLevelCalcerConfig, MinTechnologyLevelCalcerConfig, StarsCalcerConfig,
                 LocalisationCalcerConfig>
    registered;
}

} // namespace corvane
