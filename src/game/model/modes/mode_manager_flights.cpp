// The mode manager's half of a flight: the checks before the start request, the pushed start that begins the battle,
// and the local result that ends it.

#include "base/log.h"
#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/controller/gameplay_score_patrol.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_data.h"
#include "game/model/modes/mode_manager.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/generated_patrol_stage.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/tournament_mode.h"
#include "game/model/social/i_info_manager.h"

namespace corvane {
namespace {

// Reports a refused start as false with flight 0. The callback may be empty, in which case the
// refusal is silent.
void Refuse(const Callback<void(bool, uint64_t)>& callback) {
    if (callback)
        callback(false, 0);
}

} // namespace

// Mode is written as soon as the mode proves available, so it can be set even when the point turns
// out null. Callers must therefore judge by the returned point, not by mode.
Ptr<ModePointData> ModeManager::CheckedPoint(const StartMissionInfo& info, Ptr<ModeConfig>& mode) const {
    const Ref<IModeData> data = Mode(info.Mode);
    if (!data || !data->Available())
        return nullptr;
    mode = data->Config();
    return data->GetPointData(info.Point);
}

// Only checks and sends the request. A refusal answers the callback at once; otherwise the
// callback is handed to the server manager. The battle itself begins later, in OnStartMission,
// when the server pushes the start.
void ModeManager::StartMission(const StartMissionInfo& info,
                               std::optional<std::vector<ConfigId<PowerUpConfig>>> powerUps,
                               Callback<void(bool, uint64_t)> callback) {
    Ptr<ModeConfig> mode;
    const Ptr<ModePointData> point = CheckedPoint(info, mode);
    if (!point)
        return Refuse(callback);
    // The point's own price, or the mode's; a helper's price is the invitation's business.
    const Ptr<ShopItemConfigPrice> price = GetPrice(*point, info.Complexity, false);
    // No price at all means nothing to check, and the start goes on.
    if (price) {
        const Ref<IShopManager> shop = AppController::Shop();
        const Ptr<ShopItemConfigPrice> real = shop ? shop->GetRealPrice(*price) : nullptr;
        // Without a shop the real price is null and the first test refuses, so the shop is not
        // touched in the second. The price is only checked here; nothing is taken from the player
        // by this method.
        if (!real || !shop->CheckPrice(*real))
            return Refuse(callback);
    }
    const Ptr<ShipData> ship = point->PlayerShip(info.Complexity);
    if (!ship || !ship->Config)
        return Refuse(callback);
    // The ship travels as its config id, which is why a ship without a config was refused above.
    // Absent power-ups are sent as an empty list.
    _serverManager->StartMission(mode, point->Config()->Number, info.Complexity, info.IsCoop,
                                 ConfigId<ShipConfig>(ship->Config), OrEmpty(powerUps), std::move(callback));
}

// Unlike StartMission, this looks at no price and takes no power-ups. It names the flight it
// answers with flightId.
void ModeManager::StartRevengeMission(const StartMissionInfo& info, uint64_t flightId,
                                      Callback<void(bool, uint64_t)> callback) {
    Ptr<ModeConfig> mode;
    const Ptr<ModePointData> point = CheckedPoint(info, mode);
    // A missing point yields a null ship, so the one test below covers both.
    const Ptr<ShipData> ship = point ? point->PlayerShip(info.Complexity) : nullptr;
    if (!ship || !ship->Config)
        return Refuse(callback);
    _serverManager->StartRevengeMission(mode, info.Point, info.Complexity, info.IsCoop,
                                        ConfigId<ShipConfig>(ship->Config), static_cast<int64_t>(flightId),
                                        std::move(callback));
}

// Turns the pushed start into local terms: which of the two players this one is, the room, the
// modifiers and the carrier. An unknown mode ends it here, an unknown point in
// StartMissionProcess.
void ModeManager::OnStartMission(const StartMissionEventResponse& event) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // A start that comes during a battle is dropped, not kept for later.
    if (_cheating || (gameplay && gameplay->IsRunning()) || !event.Data)
        return;
    const StartMissionEventResponse::StartMissionData& data = *event.Data;
    const Ref<IModeData> mode = Mode(ConfigId<ModeConfig>(data.Mode.Id));
    if (!mode)
        return;
    const MissionComplexity complexity = MissionComplexityHelper::IntToComplexity(data.Complexity);
    // The starter is the master and the companion is the other player. If A starts with B as
    // assistant, A's client is master with companion B, and B's client is not master and has
    // companion A.
    const bool isMaster = _serverManager->Uid() == data.Starter;
    const PlayerId companion = isMaster ? data.Assistant : data.Starter;
    std::optional<std::string> room = data.Room;
    // The fallback name is built from starter and assistant, not from self and companion, so both
    // clients arrive at the same room. Ids that print as 12 and 34 give 12x34 on either side.
    if ((!room || room->empty()) && data.Starter.IsReal())
        room = data.Starter.ToString() + "x" + data.Assistant.ToString();
    std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers;
    // An id that loads no config is left out, so the list holds no nulls.
    for (const ResourceId id : OrEmpty(data.ComplexityModifiers))
        if (Ptr<ComplexityModifierBaseConfig> modifier = ConfigId<ComplexityModifierBaseConfig>(id.Id).Load())
            modifiers.push_back(std::move(modifier));
    // Without carrier data the descriptor stays empty and the owner stays Invalid; the owner is
    // used later for the enemy and the enemy's rating.
    std::optional<CarrierDescriptor> carrier;
    PlayerId carrierOwner = PlayerId::Invalid;
    if (data.StartMissionCarrierData) {
        carrier = data.StartMissionCarrierData->CarrierDescriptor;
        carrierOwner = data.StartMissionCarrierData->CarrierOwner;
    }
    StartMissionProcess(data.Flight, mode->GetPointData(data.Point), complexity, companion, room, isMaster,
                        carrierOwner, carrier, std::move(modifiers), data.BonusShip);
}

// Gathers the battle's options, records the flight, tells the listeners and starts the battle. An
// early return comes before the flight is recorded, so it leaves no entry behind and raises no
// start event.
void ModeManager::StartMissionProcess(uint64_t flightId, const Ptr<ModePointData>& point, MissionComplexity complexity,
                                      PlayerId companion, const std::optional<std::string>& room, bool isMaster,
                                      PlayerId carrierOwner, const std::optional<CarrierDescriptor>& carrier,
                                      std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers, bool bonusShip) {
    if (!point)
        return;
    IModeImplementation& mode = point->Mode();
    const Ptr<ModeConfig> modeConfig = mode.Config();
    // A patrol is known by the type of its data. Its stage must be written before the battle
    // starts, since the waves are made for each start and not stored in the config.
    const auto* patrol = dynamic_cast<const PatrolModeData*>(&mode);
    if (patrol && !PreparePatrolStage(*patrol, *point))
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    GameplayOptions options(ships ? ships->GetPreset(point->PlayerShip(complexity)) : nullptr, point, complexity);
    options.FlightId = flightId;
    // Read at the start, against the result the point has now: result 1 at complexity 2 is a first
    // pass, result 2 at complexity 2 is not.
    options.FirstPass = static_cast<int32_t>(point->ComplexityResult()) < static_cast<int32_t>(complexity);
    const bool together = modeConfig->CoopType != ModeCoopType::None;
    // Coop needs both a mode that allows it and a valid companion. The room depends on the mode
    // alone, so it is passed even when Coop is false.
    options.Coop = together && companion != PlayerId::Invalid;
    options.Master = isMaster;
    if (together)
        options.Room = room;
    if (const Ref<IInfoManager> info = AppController::Info()) {
        options.Companion = info->User(companion);
        options.CompanionPreset = info->Preset(companion);
        options.Enemy = info->User(carrierOwner);
    }
    options.Carrier = carrier;
    options.IsBonusShip = bonusShip;
    // Null for any other gameplay type, so the tournament options below keep their defaults there.
    const Ref<TournamentManager> tournament = modeConfig->GameplayType == ModeGameplayType::Tournament
                                                  ? AppContainerHolder::GetOptional<TournamentManager>()
                                                  : nullptr;
    if (tournament) {
        // A push that names the bonus ship already is believed; otherwise the ship flown says it.
        if (dynamic_cast<const TournamentModeData*>(&mode) && !bonusShip && options.Preset && options.Preset->Ship())
            options.IsBonusShip = tournament->IsRolled(ConfigId<ShipConfig>(options.Preset->Ship()->Config));
        options.TournamentLeague = tournament->League();
        options.TournamentEnemyRating = tournament->GetRating(carrierOwner);
        options.TournamentPlayerRating = tournament->Rating();
    }
    // The point's own modifiers come first and the server's are added after them; repeats are not
    // removed.
    options.ComplexityModifiers = point->GetModifiers(complexity);
    for (Ptr<ComplexityModifierBaseConfig>& modifier : modifiers)
        options.ComplexityModifiers.push_back(std::move(modifier));
    // Recorded before the battle starts, because OnModeMissionFinished needs the entry to tell
    // which mode a result belongs to.
    _flightModes[flightId] = modeConfig;
    // Listeners hear of the start before the mode's own hook and before the battle begins.
    OnModeMissionStarted(modeConfig);
    mode.StartGameplay();
    // A patrol battle counts its score in series and hands the patrol's record to the result.
    std::vector<Ptr<IGameplaySystem>> systems;
    if (patrol)
        systems.push_back(Make<GameplayScorePatrol>());
    // The options are moved, so nothing may read them after this call.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->StartGame(std::move(options), std::move(systems));
}

// All the checks come before the first write, so a false return leaves the shared stage as it was.
bool ModeManager::PreparePatrolStage(const PatrolModeData& patrol, const ModePointData& point) {
    const Ptr<ModePointConfig> pointConfig = point.Config();
    // A point config is a record of its mode; it is named by the mode and its number.
    const std::string name = patrol.Config()->ToString() + "/" + std::to_string(pointConfig->Number);
    const Ptr<GameMissionConfig> mission = point.Mission().Load();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Load() : nullptr;
    if (!stage) {
        Log::Error("Empty stage in point: {0}", name);
        return false;
    }
    // The rift config depends on the point's number and the player's league, so the same point can
    // have other waves in another league.
    const Ptr<RiftStageConfig> rift = patrol.TypedConfig().GetRiftConfig(pointConfig->Number, patrol.League());
    if (!rift) {
        Log::Error("Empty rift config in point: {0}", name);
        return false;
    }
    // The waves hang on the run of the event, so every start of a point at a league within one run flies the same.
    const Ref<IGameEventManager> events = AppController::GameEvent();
    const Ref<IGameEventData> event = events ? events->GameEvent(patrol.TypedConfig().GameEvent.Id()) : nullptr;
    // Without the event the present time takes its place, and the waves then follow the moment of
    // the start instead of the run.
    const DateTime base = event ? event->StartTime() : AppController::Time()->SystemTimeUTC();
    // The seed joins number, league and start time: point 3 at league 2 gets the same seed again
    // as long as the event's start time stays the same.
    const GeneratedPatrolStage generated(*rift, GeneratedPatrolStage::Seed(pointConfig->Number, patrol.League(), base));
    // The stage is the database's shared record: the script stays in it until the next patrol start.
    stage->Ships = generated.Ships;
    stage->Objects = generated.Objects;
    stage->ShipPrefabs = generated.ShipPrefabs;
    stage->ObjectPrefabs = generated.ObjectPrefabs;
    stage->TriggersBossFight = generated.BossFight;
    stage->TriggersBossVersus = generated.BossVersus;
    stage->TriggersCustomZone = generated.CustomZones;
    stage->TriggersCustomEvent = generated.CustomEvents;
    stage->TriggersTutorialZone = generated.TutorialZones;
    stage->ShipCount = generated.ShipCount;
    return true;
}

// The event goes out first, then the configured sound. Without a sound link or a sound manager the
// start is silent, but the event has still been raised.
void ModeManager::OnModeMissionStarted(const Ptr<ModeConfig>& modeConfig) {
    ModeMissionStartEvent(modeConfig);
    const SoundEventsChainLink& sound = MechanicConfig::Instance()->StartMissionSound;
    if (const Ref<ISoundManager> sounds = sound ? AppController::Sound() : nullptr)
        sounds->Execute(sound.Config().Get(), nullptr);
}

// Result flags are set before the flight is looked up, so a result for an unknown flight still
// updates HasResult and LastVictoryResult; only the finish event is withheld.
void ModeManager::OnModeMissionFinished(const LocalCompleteMissionEventResponse& event) {
    if (!event.Complete)
        return;
    const MissionResultData& result = event.Complete->LocalResult();
    _hasResult = true;
    _lastVictoryResult = result.IsVictory;
    const auto flight = _flightModes.find(result.Flight);
    if (flight == _flightModes.end()) {
        Log::Warning("[ModeManager] A result for the unknown flight {0}", result.Flight);
        return;
    }
    // The mode is copied out because erasing destroys the map's entry. Erasing before the event
    // means that a second result for the same flight ends in the warning above and listeners hear
    // of the finish once.
    const Ptr<ModeConfig> mode = flight->second;
    _flightModes.erase(flight);
    ModeMissionFinishEvent(mode);
}

} // namespace corvane
