// The mode manager's half of a flight: the checks before the start request, the pushed start that begins the battle,
// and the local result that ends it.

#include "base/log.h"
#include "base/text.h"
#include "game/app/app_controller.h"
#include "game/battle/gameplay_complete_holder.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/i_ship_manager.h"
#include "game/battle/ships/ship_config.h"
#include "game/economy/shop/i_shop_manager.h"
#include "game/economy/shop/shop_item_config_price.h"
#include "game/engine_utils/sound/i_sound_manager.h"
#include "game/mechanics/mechanic_config.h"
#include "game/missions/mission_complexity_helper.h"
#include "game/modes/complexity_modifier_config.h"
#include "game/modes/mode_data.h"
#include "game/modes/mode_manager.h"
#include "game/modes/mode_point_data.h"
#include "game/server/events/social_events.h"
#include "game/server/session/i_server_manager.h"

namespace corvane {
namespace {

// Answers a failed start with false and 0. An empty callback is allowed and simply hears nothing.
void Refuse(const Callback<void(bool, uint64_t)>& callback) {
    if (callback)
        callback(false, 0);
}

} // namespace

// Shared by both start requests. The mode comes back through the second parameter once it is found
// and available, even if the point then turns out to be missing; so callers test the returned
// point, not the mode.
Ptr<ModePointData> ModeManager::CheckedPoint(const StartMissionInfo& info, Ptr<ModeConfig>& mode) const {
    const Ref<IModeData> data = Mode(info.Mode);
    if (!data || !data->Available())
        return nullptr;
    mode = data->Config();
    return data->GetPointData(info.Point);
}

// A check that fails answers the callback at once and sends nothing. When all pass, the callback
// is moved into the server call, so it must not be used after that.
void ModeManager::StartMission(const StartMissionInfo& info,
                               std::optional<std::vector<ConfigId<PowerUpConfig>>> powerUps,
                               Callback<void(bool, uint64_t)> callback) {
    Ptr<ModeConfig> mode;
    const Ptr<ModePointData> point = CheckedPoint(info, mode);
    if (!point)
        return Refuse(callback);
    // The point's own price, or the mode's; a helper's price is the invitation's business.
    const Ptr<ShopItemConfigPrice> price = GetPrice(*point, info.Complexity, false);
    // A flight without a price skips the shop. One with a price is refused when there is no shop,
    // no real price, or CheckPrice says no.
    if (price) {
        const Ref<IShopManager> shop = AppController::Shop();
        const Ptr<ShopItemConfigPrice> real = shop ? shop->GetRealPrice(*price) : nullptr;
        if (!real || !shop->CheckPrice(*real))
            return Refuse(callback);
    }
    const Ptr<ShipData> ship = point->PlayerShip(info.Complexity);
    if (!ship || !ship->Config)
        return Refuse(callback);
    _serverManager->StartMission(mode, point->Config()->Number, info.Complexity, info.IsCoop,
                                 ConfigId<ShipConfig>(ship->Config), OrEmpty(powerUps), std::move(callback));
}

// Unlike StartMission this looks at no price and passes no power-ups, but the mode, point and ship
// must still be there.
void ModeManager::StartRevengeMission(const StartMissionInfo& info, uint64_t flightId,
                                      Callback<void(bool, uint64_t)> callback) {
    Ptr<ModeConfig> mode;
    const Ptr<ModePointData> point = CheckedPoint(info, mode);
    // A missing point gives a null ship, so the one test below covers both.
    const Ptr<ShipData> ship = point ? point->PlayerShip(info.Complexity) : nullptr;
    if (!ship || !ship->Config)
        return Refuse(callback);
    _serverManager->StartRevengeMission(mode, info.Point, info.Complexity, info.IsCoop,
                                        ConfigId<ShipConfig>(ship->Config), static_cast<int64_t>(flightId),
                                        std::move(callback));
}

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
    // The starter is the master. If player 7 starts with assistant 9, the device of 7 is master
    // with companion 9, and that of 9 is not, with companion 7.
    const bool isMaster = _serverManager->Uid() == data.Starter;
    const PlayerId companion = isMaster ? data.Assistant : data.Starter;
    std::optional<std::string> room = data.Room;
    // The fallback name puts the starter first, not the local player, so both devices arrive at
    // the same room. If the starter is not real, the room stays as it was sent.
    if ((!room || room->empty()) && data.Starter.IsReal())
        room = data.Starter.ToString() + "x" + data.Assistant.ToString();
    std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers;
    // An id that loads no modifier is left out, so the list holds no null entries.
    for (const ResourceId id : OrEmpty(data.ComplexityModifiers))
        if (Ptr<ComplexityModifierBaseConfig> modifier = ConfigId<ComplexityModifierBaseConfig>(id.Id).Load())
            modifiers.push_back(std::move(modifier));
    std::optional<CarrierDescriptor> carrier;
    PlayerId carrierOwner = PlayerId::Invalid;
    if (data.StartMissionCarrierData) {
        carrier = data.StartMissionCarrierData->CarrierDescriptor;
        carrierOwner = data.StartMissionCarrierData->CarrierOwner;
    }
    StartMissionProcess(data.Flight, mode->GetPointData(data.Point), complexity, companion, room, isMaster,
                        carrierOwner, carrier, std::move(modifiers), data.BonusShip);
}

void ModeManager::StartMissionProcess(uint64_t flightId, const Ptr<ModePointData>& point, MissionComplexity complexity,
                                      PlayerId companion, const std::optional<std::string>& room, bool isMaster,
                                      PlayerId, const std::optional<CarrierDescriptor>& carrier,
                                      std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers, bool bonusShip) {
    // The point number was pushed by the server and may match no point of the mode.
    if (!point)
        return;
    IModeImplementation& mode = point->Mode();
    const Ptr<ModeConfig> modeConfig = mode.Config();
    // The patrol's generated stage and the tournament's ratings join here once those modes exist; until then a
    // point of theirs starts as a plain one.
    const Ref<IShipManager> ships = AppController::Ship();
    GameplayOptions options{.Point = point, .Complexity = complexity};
    options.Preset = ships ? ships->GetPreset(point->PlayerShip(complexity)) : nullptr;
    options.FlightId = flightId;
    // Compares the enum values as numbers, so their order matters: a stored result of 1 makes a
    // flight at 2 a first pass, while a result of 2 or more does not.
    options.FirstPass = static_cast<int32_t>(point->ComplexityResult()) < static_cast<int32_t>(complexity);
    const bool together = modeConfig->CoopType != ModeCoopType::None;
    // The room is set for any mode with co-op, even when there is no companion; Coop needs both.
    options.Coop = together && companion != PlayerId::Invalid;
    options.Master = isMaster;
    if (together)
        options.Room = room;
    options.Carrier = carrier;
    options.IsBonusShip = bonusShip;
    // The point's own modifiers come first, then the pushed ones are appended.
    options.ComplexityModifiers = point->GetModifiers(complexity);
    for (Ptr<ComplexityModifierBaseConfig>& modifier : modifiers)
        options.ComplexityModifiers.push_back(std::move(modifier));
    // Noted before anything can end the flight, because OnModeMissionFinished finds the mode by
    // this number.
    _flightModes[flightId] = modeConfig;
    // Listeners hear of the start before the mode's own hook and before the battle begins.
    OnModeMissionStarted(modeConfig);
    mode.StartGameplay();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->StartGame(std::move(options));
}

void ModeManager::OnModeMissionStarted(const Ptr<ModeConfig>& modeConfig) {
    ModeMissionStartEvent(modeConfig);
    // Without a configured sound the sound manager is not even asked for.
    const SoundEventsChainLink& sound = MechanicConfig::Instance()->StartMissionSound;
    if (const Ref<ISoundManager> sounds = sound ? AppController::Sound() : nullptr)
        sounds->Execute(sound.Config().Get(), nullptr);
}

void ModeManager::OnModeMissionFinished(const LocalCompleteMissionEventResponse& event) {
    if (!event.Complete)
        return;
    const MissionResultData& result = event.Complete->LocalResult();
    // Set before the flight is looked up, so the last result counts even when the flight is
    // unknown.
    _hasResult = true;
    _lastVictoryResult = result.IsVictory;
    const auto flight = _flightModes.find(result.Flight);
    if (flight == _flightModes.end()) {
        Log::Warning("[ModeManager] A result for the unknown flight {0}", result.Flight);
        return;
    }
    // Copied before the erase, which invalidates the iterator. As the entry is gone before the
    // event, a repeated result for the same flight ends in the warning above and raises no second
    // event.
    const Ptr<ModeConfig> mode = flight->second;
    _flightModes.erase(flight);
    ModeMissionFinishEvent(mode);
}

} // namespace corvane
