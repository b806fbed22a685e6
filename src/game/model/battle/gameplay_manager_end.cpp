/*
 * Ends a battle and turns its outcome into a mission result. The complete and fail calls pass
 * through one dispatcher, which settles the final state, tells the coop partner, and then either
 * stops the game at once or starts a routine that stops it after a delay. Stopping builds the
 * result and hands it to the quest and game systems before the battle is cleared, because clearing
 * destroys the data it is read from. Aborting clears the battle without building a result. The
 * state in the battle data guards all this: an end is accepted only while it is Started.
 */
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/device/replay_kit_utils.h"
#include "game/model/battle/combat/body_manager.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

namespace {

// Null when there are no options. GetResult reads a null mode as "nothing is restricted", so
// distance, coins and tags are then kept.
Ptr<ModeConfig> ModeOf(const std::optional<GameplayOptions>& options) {
    return options ? options->Mode() : nullptr;
}

// The protection's bubble, else the mode's own end bubble, else the default one when the battle asks for it.
void ShowEndMessage(GameplayManager& gameplay, GameplayState state, const MessageBubbleControllerLink& protectionFail) {
    if (gameplay.ShowMessageWindow(protectionFail))
        return;
    const std::optional<GameplayOptions>& options = gameplay.Options();
    if (options && options->Point && options->Point->ShowExitMessage(gameplay, state))
        return;
    const Ptr<GameplayData>& data = gameplay.Data();
    if (!data || !data->ShowDefaultExitMessages)
        return;
    const MechanicConfig& mechanic = *MechanicConfig::Instance();
    gameplay.ShowMessageWindow(state == GameplayState::Completed ? mechanic.DefaultMissionCompleteMessage
                                                                 : mechanic.DefaultMissionFailedMessage);
}

// The flag exists only so that its initialiser runs and installs the finder. The finder asks
// AppController at each call, so it follows the current gameplay instead of holding on to one.
const bool plugged = [] {
    IGameplayStatus::Find = []() -> Ref<IGameplayStatus> { return AppController::Gameplay(); };
    return true;
}();

} // namespace

// Completed is only a request here: DispatchMissionEnd can still turn it into Failed. Before the
// battle has started, or once it has ended, the call does nothing.
void GameplayManager::CompleteMission(bool earlyExit, bool showMessage, bool asyncExit) {
    if (_data && _data->State == GameplayState::Started)
        DispatchMissionEnd(GameplayState::Completed, earlyExit, showMessage, true, asyncExit, {});
}

void GameplayManager::MissionFail(bool earlyExit, bool showMessage, bool asyncExit,
                                  const MessageBubbleControllerLink& protectionFail) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    if (_sleep)
        WakeUpCoop();
    DispatchMissionEnd(GameplayState::Failed, earlyExit, showMessage, true, asyncExit, protectionFail);
}

// With the delay disallowed the dispatcher shows no end bubble and runs StopGame before returning,
// so the caller must expect the battle to be cleared when this returns.
void GameplayManager::MissionFailWithoutDelay(bool earlyExit, bool showMessage) {
    if (_data && _data->State == GameplayState::Started)
        DispatchMissionEnd(GameplayState::Failed, earlyExit, showMessage, false, false, {});
}

// The state passed in is what the caller asks for; what is stored, sent to the partner and used to
// pick the delay is the final state worked out below.
void GameplayManager::DispatchMissionEnd(GameplayState state, bool earlyExit, bool showMessage, bool allowDelay,
                                         bool asyncExit, const MessageBubbleControllerLink& protectionFail) {
    if (!_data || _data->State > GameplayState::Started)
        return;
    // The exit delay runs at full speed: the check only wakes a sleeping battle, and an ended one never falls asleep.
    if (_sleep)
        CheckCoopPause();
    if (_sleep)
        WakeUpCoop();
    Log::Info("[GAMEPLAY] GameplayManager::DispatchMissionEnd()");
    CancelSpectatorTimer();
    // The order of these checks matters, as a later one overrides an earlier one. A dead local
    // player or unmet goals turn a requested Completed into Failed, and a PvP victory turns even
    // that into Completed. For example, a tournament battle that is asked to fail while one
    // platform has a TurretKillCount of 1 ends as Completed.
    GameplayState final = state;
    if (_data->IsLocalPlayerDead())
        final = GameplayState::Failed;
    if (!IsGoalsCompleted())
        final = GameplayState::Failed;
    if (IsPvpVictory())
        final = GameplayState::Completed;
    // Stored before the message, the network and the result are dealt with: GetResult reads the
    // victory from it, and a second end request arriving from any of those steps is turned away by
    // the state check at the top.
    _data->State = final;
    const Ref<INetworkManager> network = AppController::Network();
    if (network && !network->IsSinglePlayer()) {
        Log::Info("[GAMEPLAY] Send EndMissionMessage to second player");
        network->Send(EndMissionMessage(final == GameplayState::Completed, earlyExit, asyncExit));
        // A status that was set earlier is kept; only an unset one is filled in from the way this
        // mission ends.
        if (_data->CoopStatus == CoopStatus::NotSet)
            _data->CoopStatus = earlyExit ? CoopStatus::Quit : CoopStatus::Normal;
    }
    if (showMessage && allowDelay)
        ShowEndMessage(*this, final, protectionFail);
    // No Keep call is needed on this path, since StopGame builds the result and passes it on
    // immediately.
    if (!allowDelay) {
        StopGame();
        return;
    }
    // The outcome is decided: a game that goes down during the delay must not take the result with it.
    if (const Ref<IGameplayGameSystem> game = _context ? _context->Game() : nullptr)
        game->Keep(*GetResult());
    const float delay = final == GameplayState::Completed ? _data->CompleteExitTimeDelay : _data->FailExitTimeDelay;
    // Stopping the earlier routine first leaves at most one delayed exit pending.
    Global::Stop(_exitRoutine);
    _exitRoutine = Global::Launch(ExitRoutine(delay));
}

Routine GameplayManager::ExitRoutine(float delay) {
    const Ref<GameplayManager> self = this;
    const Ptr<GameplayData> data = _data;
    co_yield WaitSeconds(delay);
    // A battle aborted or stopped meanwhile has a fresh data object, or none.
    if (self && self->_data == data && data->State > GameplayState::Started) {
        // The handle is dropped first because StopGame stops _exitRoutine, which would otherwise
        // be the very routine that is running this call.
        self->_exitRoutine = nullptr;
        self->StopGame();
    }
}

// Every condition must hold: in a coop mode the local player is alive, the score system, if there
// is one, reports its goals met, and fewer ships than the limit have got away off screen. Without
// battle data nothing counts as completed.
bool GameplayManager::IsGoalsCompleted() const {
    if (!_data)
        return false;
    const Ref<INetworkManager> network = AppController::Network();
    const Ptr<ModeConfig> mode = ModeOf(_options);
    if (network && !network->IsSinglePlayer() && mode && mode->CoopType != ModeCoopType::None &&
        _data->IsLocalPlayerDead())
        return false;
    if (_context)
        if (const Ref<IGameplayScoreSystem> score = _context->Score(); score && !score->IsGoalsCompleted())
            return false;
    // A limit below 1 switches the off-screen rule off.
    if (_data->OffScreenShipsLimit < 1)
        return true;
    // Reaching the limit already fails: with a limit of 3, two escaped ships still pass and the
    // third does not.
    return _data->OffscreenShipsCount() < _data->OffScreenShipsLimit;
}

// A valid tournament league decides alone, and the point type is then not looked at. One turret
// kill on any platform wins there, while a carrier point needs one completed platform. Other
// battles have no PvP victory.
bool GameplayManager::IsPvpVictory() const {
    if (!_data || !_options)
        return false;
    if (_options->TournamentLeague.Valid())
        return std::ranges::any_of(_data->PlatformData, [](const PlatformInfo& p) { return p.TurretKillCount > 0; });
    const Ptr<ModePointConfig> point = _options->Point ? _options->Point->Config() : nullptr;
    if (point && point->PointType == ModePointType::Carrier)
        return std::ranges::any_of(_data->PlatformData, [](const PlatformInfo& p) { return p.Completed; });
    return false;
}

// Can be called at any time: missing data is replaced by the empty data object, and the parts fed
// by the options, the score system or the social system are skipped when those are absent.
Ptr<MissionResult> GameplayManager::GetResult() const {
    const Ptr<GameplayData>& data = _data ? _data : GameplayData::Empty();
    auto result = Make<MissionResult>(data->FlightId);
    // Victory comes straight from the state, so the state has to be final before a final result is
    // built.
    result->SetIsVictory(data->State == GameplayState::Completed);
    result->SetFirstPass(data->FirstPass);
    const Ptr<ModeConfig> mode = ModeOf(_options);
    if (_options) {
        result->SetPoint(_options->Point);
        result->SetComplexity(_options->Complexity);
        result->SetCarrier(_options->Carrier);
        // The raided player, whom a raid's debriefing shows.
        result->SetEnemy(_options->Enemy);
        result->SetTournamentLeague(_options->TournamentLeague);
        if (_options->Point)
            result->SetChapter(_options->Point->Chapter());
    }
    const IGameplayContext* context = _context.Get();
    if (const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr) {
        // Where the mode forbids distance or coins, the result carries 0 whatever the score system
        // has counted.
        result->Distance = !mode || mode->DistanceAllowed ? score->Distance() : 0;
        result->Scores = score->Scores();
        const bool coins = !mode || mode->CoinsAllowed;
        result->Coins = coins ? score->Coins() : 0;
        result->TechCoins = coins ? score->TechCoins() : 0;
        result->Spawns = score->Spawns();
        result->Kills = score->Kills();
        result->Deaths = score->Deaths();
        result->Damages = score->Damage();
        result->PlayerDamage = score->PlayerDamage();
        result->Heal = score->Heal();
        // With a score system present the counters exist even if none were raised, so an empty set
        // differs from an absent one.
        auto& counters = result->CustomCounters.emplace();
        for (const auto& [tag, count] : score->CustomCounters())
            counters[ConfigId<TagConfig>(tag)] = count;
    }
    result->CoopState = data->CoopStatus;
    if (const Ref<IGameplaySocialSystem> social = context ? context->Social() : nullptr) {
        result->SetLocalShipConfigIds(social->LocalShipConfigIds());
        // The partner's side of the battle, as far as this side saw it.
        result->SetRemoteShipConfigIds(social->RemoteShipConfigIds());
        result->SetLocalSlots(social->LocalSlots());
        result->SetRemoteSlots(social->RemoteSlots());
        // The partner and the ship that it flew, for the debriefing's card of the wingmate.
        result->SetRemoteUserInfo(Ptr<IUserInfo>(social->RemoteUserInfo().Get()));
        result->SetRemoteShip(social->RemoteShip());
    }
    result->SetLocalShip(data->StartPreset);
    result->SetMaster(data->Master);
    // Stays without a value when the battle has no platforms, so the result tells "no platforms"
    // by absence and not by an empty list.
    WireArray<std::optional<PlatformInfo>> platforms;
    if (!data->PlatformData.empty()) {
        platforms.emplace();
        for (const PlatformInfo& platform : data->PlatformData)
            platforms->push_back(platform);
    }
    result->SetPlatformData(std::move(platforms));
    result->CarrierGearScore = data->CarrierGearScore;
    result->ShipGearScore = data->ShipGearScore;
    // The result owns copies: the teardown that follows empties the battle's lists.
    if (!mode || mode->EnemiesTagAllowed)
        result->Enemies = data->EnemyTags();
    else
        result->Enemies.reset();
    if (!mode || mode->CollectablesTagAllowed)
        result->Collectables = data->CollectableTags();
    else
        result->Collectables.reset();
    // Rewards go only with a victory that is already in the state; in other cases the field is
    // cleared.
    if (result->IsVictory() && (!mode || mode->RewardsAllowed))
        result->Rewards = data->Rewards();
    else
        result->Rewards.reset();
    return result;
}

// The victory flag is replaced after GetResult has decided on the rewards. A battle that is still
// Started therefore reports a PvP victory without rewards.
Ptr<MissionResult> GameplayManager::GetIntermediateResult() const {
    Ptr<MissionResult> result = GetResult();
    result->SetIsVictory(IsPvpVictory());
    return result;
}

void GameplayManager::SendIntermediateMissionResult() {
    if (_context)
        if (const Ref<IGameplayGameSystem> game = _context->Game())
            game->SendIntermediateResult(*GetIntermediateResult());
}

// The order is the point here: timers and the exit routine stop first, the result is built and
// delivered next, then listeners hear of the stop, and only after that is the battle cleared.
void GameplayManager::StopGame() {
    if (_data && _data->State != GameplayState::Starting)
        MissionFinishEvent();
    // With no battle under way there is no result to deliver, so this path only empties the data
    // and the AI lists.
    if (!_data || _data->State == GameplayState::None) {
        (_data ? _data : GameplayData::Empty())->Destroy();
        ReleaseAI();
        return;
    }
    if (ReplayKitUtils::IsRecording()) {
        Log::Info("[GAMEPLAY] Stopping video recording...");
        ReplayKitUtils::StopRecording();
    }
    Log::Info("[GAMEPLAY] GameplayManager::StopGame()");
    EffectGlobalValues::Cleanup();
    _matchingTimer->Stop();
    CancelSpectatorTimer();
    HideSleepWindow();
    _sleep = false;
    Global::Stop(_exitRoutine);
    const Ptr<GameplayData> data = _data;
    const Ptr<GameplayContext> context = _context;
    // Must come before ClearBattle, which destroys the data and disposes the context that the
    // result is read from.
    const Ptr<MissionResult> result = GetResult();
    if (context) {
        if (const Ref<IGameplayQuestSystem> quests = context->Quest())
            quests->SetResult(*result);
        if (const Ref<IGameplayGameSystem> game = context->Game())
            game->Complete(*result);
    }
    LoopManager::Unregister(this);
    // Raised while the battle data and context are still in place, so listeners can still read
    // them.
    GameStopEvent();
    _messageBubbleManager.Clear();
    ClearBattle();
    if (const Ref<ISoundManager> sound = AppContainerHolder::GetOptional<ISoundManager>())
        sound->SetPauseState(false);
    _screenAwake = false;
}

// Drops the battle from whatever state it is in. Quests and the game system receive no result, and
// GameStopEvent is not raised.
void GameplayManager::AbortGame() {
    Log::Info("[GAMEPLAY] AbortGame");
    // Listeners hear of a finish only if the battle got beyond Starting.
    if (_data && _data->State != GameplayState::Starting && _data->State != GameplayState::None)
        MissionFinishEvent();
    LoopManager::Unregister(this);
    // The battle-wide counters and the timers go with the battle, so that the next one starts clean.
    EffectGlobalValues::Cleanup();
    Global::Stop(_exitRoutine);
    Global::Stop(_accelerateRoutine);
    _matchingTimer->Stop();
    CancelSpectatorTimer();
    HideSleepWindow();
    _sleep = false;
    ClearBattle();
    _screenAwake = false;
}

// Shared by StopGame and AbortGame. Anything still wanted from the battle has to be read before
// this call.
void GameplayManager::ClearBattle() {
    // Comes first because it reaches the background speed through the data that the next step
    // destroys.
    UnsubscribeBattle();
    if (_data)
        _data->Destroy();
    // Nothing of the battle flies on: the shots go back to their pool and every body left dies with the battle. The
    // next battle makes its bonus records anew.
    if (const Ref<BulletPool> bullets = BulletPool::GetOptional())
        bullets->PushAll();
    BodyManager::KillAllBodies();
    BonusHolder::ClearPool();
    // The check keeps a context that has already been disposed from being disposed twice.
    if (const Ptr<GameplayContext> context = _context; context && !context->Disposed())
        context->Dispose();
    ReleaseAI();
}

void GameplayManager::UnsubscribeBattle() {
    if (_data && _data->BackgroundSpeed)
        _data->BackgroundSpeed->ChangeEvent.RemoveAll(this);
    if (const Ref<INetworkManager> network = AppController::Network())
        network->ReceivedEvent.RemoveAll(this);
    if (const Ref<IServerStatusProvider> status = AppController::ServerStatus())
        status->StatusChanged.Remove(this, &GameplayManager::ServerCheckerOnChangedEvent);
}

// Ends the battle through the normal calls, so the usual checks, message and delay apply. Without
// a battle it only raises the finish event.
void GameplayManager::DebugStopGame(bool win) {
    if (!_data || _data->State == GameplayState::None) {
        MissionFinishEvent();
        return;
    }
    if (!win) {
        MissionFail(false, true, false);
        return;
    }
    // Emptying the list keeps escaped ships from turning the win into a failure in
    // IsGoalsCompleted. A dead player or unmet score goals can still do so.
    _data->ClearOffscreenShips();
    CompleteMission(false, true, false);
}

// Returns a default Situation unless a battle is running at a known point; the mode alone may be
// left unset when the options have none.
GameplayManager::Situation GameplayManager::CurrentSituation() const {
    Situation situation;
    if (!IsRunning() || !_options || !_options->Point)
        return situation;
    if (const Ptr<ModeConfig> mode = _options->Mode())
        situation.Mode = mode->ConfigId();
    situation.Point = _options->Point->Number();
    situation.Complexity = static_cast<int>(_options->Complexity);
    return situation;
}

// Returns no value without a context, options or a background config, so callers must handle a
// battle without border colours. The pair holds the back colour first, then the front one.
std::optional<std::pair<Color, Color>> GameplayManager::BorderColors() const {
    if (!Context() || !_options)
        return std::nullopt;
    const Ptr<StageBackgroundParamsConfig> background = _options->Background.Config();
    if (!background)
        return std::nullopt;
    Color back, front;
    background->GetBorderColor(_options->Complexity, back, front);
    return std::pair(back, front);
}

// Called from ClearBattle, and from StopGame on the path that returns before ClearBattle.
void GameplayManager::ReleaseAI() {
    _ais.clear();
    _freeAISlots.clear();
}

} // namespace corvane
