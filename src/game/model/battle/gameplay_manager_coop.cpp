/*
 * Keeps a two-player battle in step: it scales the stronger player's ship, tracks whether the
 * partner is present, slows the battle while both are away and exchanges state messages. Events
 * about ships, connection and spectators update _data and then usually pass through two checks
 * that can be repeated at will. TryFailGameAsSpectator starts the exit timer once both sides are
 * dead spectators, and CheckCoopPause enters or leaves the slow pace. State must be written before
 * these checks are called, since they read it afresh and take no arguments. Events raised on the
 * way can end the battle, so _data is tested again after some of them.
 */
#include "base/log.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_score.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <cmath>

namespace corvane {

namespace {

// The battle's pace while nobody plays, and how long it takes to get there and back.
constexpr float SleepTimeScale = 0.1f;
constexpr float SleepBlendTime = 2;
constexpr float WakeUpBlendTime = 1;
constexpr float SleepWindowLifetime = 30;

// The weaker side's power over the stronger one's, never above 1; 1 where the curve gives no number.
float NormalizationOf(float weakerMax, float strongerCurrent) {
    // The finite test has to come first, as std::min would hand a NaN straight through. A factor
    // of 1.4 becomes 1, while 0.6 stays.
    const float k = Magic::GetCoopNormalizationK(weakerMax, strongerCurrent);
    return std::isfinite(k) ? std::min(k, 1.0f) : 1.0f;
}

bool IsCarrierPoint(const std::optional<GameplayOptions>& options) {
    const Ptr<ModePointConfig> point = options && options->Point ? options->Point->Config() : nullptr;
    return point && point->PointType == ModePointType::Carrier;
}

// True only when the network object exists, so callers may use AppController::Network() right
// after it without their own null test.
bool IsInCoop(const Ptr<GameplayData>& data) {
    const Ref<INetworkManager> network = AppController::Network();
    return data && data->Coop && network && !network->IsSinglePlayer();
}

} // namespace

// Power normalisation

void GameplayManager::OnPlayerEvent(const SetupMessage* message) {
    Log::Info("OnPlayerEvent");
    _coopNormalization = 1;
    if (!IsRunning())
        return;
    const Ref<INetworkManager> network = AppController::Network();
    if (_data->Coop && network) {
        if (!network->IsConnected())
            _data->CoopStatus = CoopStatus::NotConnected;
        else if (!network->IsRemotePlayerConnected())
            _data->CoopStatus = CoopStatus::RemoteNotConnected;
    }
    // The local current power is held against the partner's maximum, not the current value. With
    // 1200 against a maximum of 1000 the local side is scaled; with 900 it keeps 1.
    if (message && static_cast<float>(CurrentPower) > message->MaxPower) {
        // RecalculateNormalization leaves the factor at 1 as long as this flag is unset.
        _remotePowerGot = true;
        _remoteMaxPower = message->MaxPower;
        _remoteCurrentPower = message->CurrentPower;
        _coopNormalization = NormalizationOf(message->MaxPower, static_cast<float>(CurrentPower));
    }
    Log::Info("[GAMEPLAY] Power normalization: \n\tLocalCurrent={0}\n\tLocalMax={1}\n\tRemoteCurrent={2}\n\tRemoteMax={"
              "3}\n\tNormalization={4}",
              CurrentPower, MaxPower, message ? message->CurrentPower : 0.0f, message ? message->MaxPower : 0.0f,
              _coopNormalization);
}

// Works out the factor again for another ship preset, using the partner's stored maximum. It only
// stores the result; RemotePlayerSpawned hands it to the player's ship.
void GameplayManager::RecalculateNormalization(const Ptr<ShipPreset>& current) {
    _coopNormalization = 1;
    const Ptr<ModeConfig> mode = _options ? _options->Mode() : nullptr;
    if (!mode || !mode->NormalizationAllowed || !_remotePowerGot || !IsInCoop(_data) || !current)
        return;
    float currentPower = 0;
    float maxPower = 0;
    if (const Ref<IGameplayShipPowerSystem> power = _context ? _context->ShipPower() : nullptr)
        power->CalculateShipsPower(*current, currentPower, maxPower);
    // The members hold whole numbers, so 1250.7 is kept as 1250, but the comparison below uses the
    // unrounded value.
    CurrentPower = static_cast<int32_t>(currentPower);
    MaxPower = static_cast<int32_t>(maxPower);
    if (currentPower > _remoteMaxPower)
        _coopNormalization = NormalizationOf(_remoteMaxPower, currentPower);
    Log::Info(
        "Recalculate power normalization: \n\tLocalCurrent={0}\n\tLocalMax={1}\n\tRemoteCurrent={2}\n\tRemoteMax={"
        "3}\n\tNormalization={4}",
        currentPower, maxPower, _remoteCurrentPower, _remoteMaxPower, _coopNormalization);
}

// The partner's ship

void GameplayManager::RemotePlayerSpawned(const Ref<Ship>& ship, const ShipSpawnData& data) {
    if (!ship)
        return;
    if (const Ref<Body>& body = ship->Body()) {
        // Removing before adding leaves a single subscription when the same ship is announced
        // again. This happens even if the battle is not running; the handler makes that test
        // itself.
        body->DeathEvent.Remove(this, &GameplayManager::OnRemotePlayerShipDeathEvent);
        body->DeathEvent.Add(this, &GameplayManager::OnRemotePlayerShipDeathEvent);
    }
    if (!IsRunning())
        return;
    Log::Info("Remote player spawned");
    // A spawn proves that the partner is back. Left set, the warning would make CheckCoopPause go
    // on treating them as absent.
    _remoteLeaveWarning = false;
    // A replaced ship must no longer report its sleep as the partner's.
    if (const Ref<Ship>& old = _data->RemotePlayerShip; old && old != ship)
        old->SleepChangedEvent.RemoveAll(this);
    ship->SleepChangedEvent.RemoveAll(this);
    ship->SleepChangedEvent.Add(this, &GameplayManager::RemotePlayerSleepChangedEvent);
    _data->RemotePlayerShip = ship;
    RemotePlayerSpawnEvent(ship);
    // Listeners of the spawn event may have ended the battle, so the earlier IsRunning test no
    // longer vouches for _data.
    if (!_data)
        return;
    if (const Ref<Ship>& own = _data->PlayerShip)
        own->SetNormalization(_coopNormalization);
    CheckCoopPause();
    if (const Ref<IGameplaySocialSystem> social = _context ? _context->Social() : nullptr)
        social->RemoteShipConfigIds().push_back(data.ShipConfigId);
}

void GameplayManager::RemotePlayerSleepChangedEvent(bool sleep) {
    RemotePlayerSleepEvent(sleep);
    CheckCoopPause();
}

// The flag is ignored, because CheckCoopPause reads the sleep state of both ships itself.
void GameplayManager::OnShipSleepChanged(bool) {
    CheckCoopPause();
}

void GameplayManager::OnRemotePlayerShipDeathEvent(Body& body, DamageReason, bool) {
    body.DeathEvent.Remove(this, &GameplayManager::OnRemotePlayerShipDeathEvent);
    if (!IsRunning())
        return;
    Log::Info("Remote player is dead");
    // Only the watched ship: a dead ship that was replaced meanwhile changes nothing.
    const Ref<Ship> ship = body.Ship();
    if (ship)
        ship->SleepChangedEvent.RemoveAll(this);
    // A body that no longer has a ship is taken for the watched one. The pointer is cleared before
    // the two checks below, as CheckCoopPause reads a null ship as an absent partner.
    if (!ship || _data->RemotePlayerShip == ship)
        _data->RemotePlayerShip = nullptr;
    TryFailGameAsSpectator();
    CheckCoopPause();
}

// Presence of the partner

void GameplayManager::NetworkOnRemoteLeaveWarningEvent() {
    if (!IsRunning())
        return;
    Log::Info("Remote player leave warning");
    _remoteLeaveWarning = true;
    // Only an unset status is replaced, so an earlier cause is kept. NetworkOnRemoteRestoreEvent
    // in turn clears only the status set here.
    if (_data->CoopStatus == CoopStatus::NotSet)
        _data->CoopStatus = CoopStatus::RemoteConnectionLost;
    CheckCoopPause();
}

void GameplayManager::NetworkOnRemoteRestoreEvent() {
    if (!IsRunning())
        return;
    Log::Info("Remote player restore");
    if (_data->CoopStatus == CoopStatus::RemoteConnectionLost)
        _data->CoopStatus = CoopStatus::NotSet;
    _remoteLeaveWarning = false;
    CheckCoopPause();
}

void GameplayManager::OnLeaveEvent(bool isLocal) {
    if (!IsRunning())
        return;
    if (isLocal) {
        Log::Info("OnLeaveEvent: Local player leave");
        return;
    }
    if (_data->State != GameplayState::Started)
        return;
    // A copy of the pointer keeps this battle's data alive while the partner's ship is destroyed
    // and lets the test below notice that the battle was changed or ended meanwhile.
    const Ptr<GameplayData> data = _data;
    // Set before the ship is destroyed, so a death handler that reaches TryFailGameAsSpectator
    // already sees the partner as a spectator.
    data->IsRemoteSpectator = true;
    // The player now fights alone, so the reduced power no longer applies.
    if (const Ref<Ship>& own = data->PlayerShip)
        own->SetNormalization(1);
    if (const Ref<Ship> remote = data->RemotePlayerShip)
        if (const Ref<Body>& body = remote->Body())
            body->BeforeNetworkDestroy(DamageReason::Destroy);
    if (_data != data)
        return;
    DispatchRemoteLeaveEvent();
    TryFailGameAsSpectator();
    CheckCoopPause();
}

// The flag is raised before the event goes out, so repeated or nested calls do not announce the
// departure again.
void GameplayManager::DispatchRemoteLeaveEvent() {
    if (std::exchange(_remoteLeaveDispatched, true))
        return;
    const Ref<INetworkManager> network = AppController::Network();
    Log::Info("OnLeaveEvent: IsRemotePlayerConnected={0}", network && network->IsRemotePlayerConnected());
    RemotePlayerLeaveEvent();
}

void GameplayManager::OnDisconnectedEvent(DisconnectReason reason) {
    Log::Info("disconnect event - {0}", static_cast<int32_t>(reason));
    if (_data && _data->State != GameplayState::None) {
        if (_data->CoopStatus == CoopStatus::NotSet)
            _data->CoopStatus = CoopStatus::ConnectionLost;
        // Unsubscribed while the ship is still known, since the pointer is dropped just below.
        if (const Ref<Ship> remote = _data->RemotePlayerShip)
            remote->SleepChangedEvent.RemoveAll(this);
        _data->RemotePlayerShip = nullptr;
        // A lost connection counts as the partner giving up. Without this, a dead local spectator
        // would wait for a partner who cannot answer, as the exit timer needs both sides to be
        // spectators.
        _data->IsRemoteSpectator = true;
        RemotePlayerLeaveEvent();
    }
    TryFailGameAsSpectator();
}

// Spectators

void GameplayManager::StartSpectator() {
    if (!IsRunning())
        return;
    Log::Info("Start spectator");
    // Set before the message and the check below, since TryFailGameAsSpectator does nothing for a
    // local player who is not a spectator.
    _data->IsSpectator = true;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(SpectatorChangeMessage(true));
    TryFailGameAsSpectator();
    CheckCoopPause();
}

// Called after many events; a timer that is already running makes further calls return at once.
// Without a mechanic config the delay is 0.
void GameplayManager::TryFailGameAsSpectator() {
    if (!_data || _spectatorAllDeathTimer)
        return;
    if (!_data->IsSpectator || !_data->IsLocalPlayerDead() || !_data->IsRemotePlayerDead() || !_data->IsRemoteSpectator)
        return;
    Log::Info("[GAMEPLAY] Local player is spectator, remote is spectator, start exit timer");
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    _spectatorAllDeathTimer = Global::Launch(SpectatorExitRoutine(mechanic ? mechanic->CoopMissionExitDelay : 0));
}

// Waits, then tests everything again, since a player may have come back during the delay. If so,
// it only logs, and a later TryFailGameAsSpectator can start a new timer.
Routine GameplayManager::SpectatorExitRoutine(float delay) {
    const Ref<GameplayManager> self = this;
    const Ptr<GameplayData> data = _data;
    co_yield WaitSeconds(delay);
    // Comparing the data as well as the manager stops a timer from one battle from ending the next
    // one.
    if (!self || self->_data != data)
        co_return;
    // Cleared before the mission ends, so that the finished timer neither blocks a new one nor
    // gets stopped from inside its own run by CancelSpectatorTimer.
    self->_spectatorAllDeathTimer = nullptr;
    Log::Info("[GAMEPLAY] Exit timer call");
    if (data->IsSpectator && data->IsLocalPlayerDead() && data->IsRemotePlayerDead() && data->IsRemoteSpectator) {
        // ProcessEndMission stored this result when the partner's end message came in.
        if (self->_remoteCompletedMission) {
            Log::Info("[GAMEPLAY] Local player is spectator, remote player complete mission");
            self->CompleteMission(true, true, false);
        } else {
            Log::Info("[GAMEPLAY] Local player is spectator, remote player dead, fail mission");
            self->MissionFail(true, true, false);
        }
        co_return;
    }
    Log::Info("[GAMEPLAY] WTF: _data.IsSpectator={0}, _data.IsLocalPlayerDead={1}, _data.IsRemotePlayerDead={2}",
              data->IsSpectator, data->IsLocalPlayerDead(), data->IsRemotePlayerDead());
}

void GameplayManager::CancelSpectatorTimer() {
    Global::Stop(_spectatorAllDeathTimer);
    _spectatorAllDeathTimer = nullptr;
}

// Co-op sleep

void GameplayManager::CheckCoopPause() {
    if (!IsInCoop(_data) || IsCarrierPoint(_options))
        return;
    const Ref<Ship>& own = _data->PlayerShip;
    const Ref<Ship>& remote = _data->RemotePlayerShip;
    const bool localAbsent = !own || own->Sleep();
    const bool remoteAbsent = !remote || remote->Sleep() || _remoteLeaveWarning;
    if (localAbsent) {
        // An ended battle runs its exit delay at full speed.
        if (remoteAbsent && !_sleep && _data->State <= GameplayState::Started)
            SleepCoop();
        else if (!remoteAbsent && _sleep)
            WakeUpCoop();
    } else if (_sleep) {
        WakeUpCoop();
    }
}

void GameplayManager::SleepCoop() {
    if (!_data)
        return;
    _sleep = true;
    Log::Info("[GAMEPLAY] Want coop pause: PSN={0}, RPSN={1}, RLW={2}", !_data->PlayerShip, !_data->RemotePlayerShip,
              _remoteLeaveWarning);
    // Half way back from the last sleep the scale is a blend: the pace to return to stays the one saved then.
    if (Time::Unscaled() >= _wakeUpBlendEnd)
        _data->LastTimeScale = Time::Scale();
    Tempo::SetTimeScale(SleepTimeScale, SleepBlendTime);
    if (_data->IsSpectator && !_loadingWindowWanted) {
        _loadingWindowWanted = true;
        // The window may be handed over later than this call. If the battle has woken by then, the
        // callback hides the window instead of keeping it.
        ISystemWindows::Current->ShowLoad({this,
                                           [this](ILoadWindow& window) {
                                               if (_loadingWindowWanted)
                                                   _loadingWindow = &window;
                                               else
                                                   window.Hide();
                                           }},
                                          SleepWindowLifetime, {});
    }
}

void GameplayManager::WakeUpCoop() {
    _sleep = false;
    Tempo::SetTimeScale(_data ? _data->LastTimeScale : 1, WakeUpBlendTime);
    // Measured on the unscaled clock, because the game's own scale is changing during the blend.
    _wakeUpBlendEnd = Time::Unscaled() + WakeUpBlendTime;
    HideSleepWindow();
}

void GameplayManager::HideSleepWindow() {
    // Dropping the wish covers a window that has not been delivered yet; the exchange below covers
    // one that has, and empties the member before Hide runs.
    _loadingWindowWanted = false;
    if (const Ref<ILoadWindow> window = std::exchange(_loadingWindow, nullptr))
        window->Hide();
}

// Messages

void GameplayManager::NetworkOnReceivedEvent(const MessageBase& message) {
    if (!IsRunning())
        return;
    // The type decides which cast is used, so each branch must name exactly the class that its
    // message type stands for.
    const MessageType& kind = message.Type();
    if (kind == MessageType::SpectatorChangeMessage) {
        _data->IsRemoteSpectator = static_cast<const SpectatorChangeMessage&>(message).Value;
        if (_data->State == GameplayState::Started) {
            TryFailGameAsSpectator();
            CheckCoopPause();
        }
    } else if (kind == MessageType::EndMissionMessage) {
        ProcessEndMission(static_cast<const EndMissionMessage&>(message));
    } else if (kind == MessageType::EmojiMessage) {
        EmojiEvent(static_cast<const EmojiMessage&>(message).EmojiId);
    } else if (kind == MessageType::KillsSyncMessage) {
        if (const Ref<GameplayScoreBase> score = _context ? _context->Score().As<GameplayScoreBase>() : nullptr)
            score->OnKillSync(static_cast<const KillsSyncMessage&>(message).Kills);
    } else if (kind == MessageType::CustomCounterSyncMessage) {
        if (const Ref<GameplayScoreBase> score = _context ? _context->Score().As<GameplayScoreBase>() : nullptr)
            score->OnCustomCounterSync(static_cast<const CustomCounterSyncMessage&>(message).Counter);
    } else if (kind == MessageType::PickupItemSyncMessage) {
        const int32_t count = static_cast<const PickupItemSyncMessage&>(message).ItemsCount;
        // The shared count only grows: with 5 items here, a message with 3 is ignored and one with
        // 7 is taken over.
        if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr;
            score && score->PickupItemsCount() < count)
            score->SetPickupItemsCount(count);
    } else if (kind == MessageType::OffScreenShipsSyncMessage) {
        // Merging does not raise _needShipsPassedSync, so a received list is not sent back and
        // forth between the two sides.
        _data->AddUniqueOffScreenShips(static_cast<const OffScreenShipsSyncMessage&>(message).Ships);
        CheckOffScreenShips();
    } else if (kind == MessageType::CarrierPlatformChoosedMessage) {
        CoopChangedPlatform(static_cast<const CarrierPlatformChoosedMessage&>(message).Stages);
    }
}

void GameplayManager::ProcessEndMission(const EndMissionMessage& message) {
    if (!_data)
        return;
    // Stored ahead of the returns, because SpectatorExitRoutine may need the result later, even
    // after an early exit.
    _remoteCompletedMission = message.Result;
    if (message.EarlyExit) {
        if (_data->CoopStatus == CoopStatus::NotSet)
            _data->CoopStatus = CoopStatus::RemoteQuit;
        return;
    }
    if (_data->State != GameplayState::Started)
        return;
    Log::Info("[GAMEPLAY] Remote player completed mission");
    _data->IsRemoteCompleteMission = !message.DisableAutoExit;
    // A player who has no ship and has not turned spectator is not taken out of the battle here.
    if (!message.DisableAutoExit && (_data->PlayerShip || _data->IsSpectator)) {
        Log::Info("[GAMEPLAY] Complete mission for local player");
        CompleteMission(true, true, false);
    }
}

// Sends what has changed since the last call. The exchange lowers the pickup flag as it reads it,
// so an unchanged count is not sent again.
void GameplayManager::SendCountersSyncMessages() {
    if (!_data || _data->State != GameplayState::Started || !_context)
        return;
    const Ref<INetworkManager> network = AppController::Network();
    if (!network)
        return;
    if (const Ref<GameplayScoreBase> score = _context->Score().As<GameplayScoreBase>())
        score->OnSendCounterSync(*network);
    if (std::exchange(_needPickupItemsSync, false))
        if (const Ref<IGameplayScoreSystem> score = _context->Score())
            network->Send(PickupItemSyncMessage(score->PickupItemsCount()));
    SendSyncOffscreenShips();
}

void GameplayManager::SendSyncOffscreenShips() {
    // The flag is tested last: if the battle is not in the Started state, the exchange is not
    // reached and the request stays pending. The whole list goes out each time, and the receiver
    // adds only the ships it lacks.
    if (!_data || _data->State != GameplayState::Started || !std::exchange(_needShipsPassedSync, false))
        return;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(OffScreenShipsSyncMessage(_data->OffScreenShips()));
}

void GameplayManager::SendEmoji(int32_t emojiId) {
    if (IsInCoop(_data))
        AppController::Network()->Send(EmojiMessage(emojiId));
}

void GameplayManager::SendPlatformChosedMessage(const std::vector<int32_t>& stages) {
    if (IsInCoop(_data))
        AppController::Network()->Send(CarrierPlatformChoosedMessage(stages));
}

} // namespace corvane
