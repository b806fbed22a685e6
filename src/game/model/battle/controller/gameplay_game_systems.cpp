/*
 * Ends a battle: the MissionResult becomes a holder, the holder goes to whoever completes it, and
 * the lobby opens with a wait on that same holder. MakeHolder and LoadLobby are the shared halves
 * of this path, and the server and local systems differ in the step between them. The editor
 * system stands apart: it follows the player's ship and exits at the end. Init has to run before a
 * result comes in, or the overdrive and the score are left out of it.
 */
#include "game/model/battle/controller/gameplay_game_systems.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/kept_mission_result.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/open_scene_parameters.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_data.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/debriefing_parameters.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

namespace {

const GameplayDefaultSystem<GameplayGameSystemServer, IGameplayGameSystem> registered(GameplaySystemKind::Game);

} // namespace

void GameplayGameBase::Init(IGameplayContext& context) {
    Overdrive = context.Overdrive();
    Score = context.Score();
}

Ptr<GameplayCompleteHolder> GameplayGameBase::MakeHolder(MissionResult& result) {
    if (Overdrive)
        Overdrive->Complete(result);
    // Made after the overdrive has completed the result, so that the data is taken from the
    // finished result.
    auto holder = Make<GameplayCompleteHolder>(result.ToData());
    holder->SetMission(Ptr<IMissionResult>(&result));
    if (Score)
        Score->Complete(*holder);
    return holder;
}

// A null holder still loads the lobby, but with nothing to wait for and no debriefing, since the
// mission, its point and its mode are all reached through the holder.
void GameplayGameBase::LoadLobby(const Ptr<GameplayCompleteHolder>& complete) {
    auto parameters = Make<OpenSceneParameters>();
    if (complete)
        parameters->ServerWaiter = WaitWhile([complete] { return complete->KeepWaiting(); });
    if (const Ptr<WindowData>& last = WindowBase::LastLobbyWindow) {
        parameters->OverrideBaseData = last;
        parameters->OverrideBaseWindow = last->Prefab;
    }
    const Ptr<IMissionResult>& mission = complete ? complete->Mission() : nullptr;
    const Ptr<ModePointData> point = mission ? mission->Point() : nullptr;
    // A mission without a point, a point without a mode, or a mode that allows no result window
    // leaves the presenter as it is.
    if (const Ptr<ModeConfig> mode = point && point->HasMode() ? point->Mode().Config() : nullptr;
        mode && mode->ResultWindowAllowed) {
        parameters->OverridePresenter = mode->DebriefingPresenter.Id();
        parameters->OverrideParameters = DebriefingPresenter::ParametersFor(mode->DebriefingPresenter.Id(), complete);
    }
    if (const Ref<ISceneManager> scenes = AppController::Scene())
        scenes->LoadLobbyScene(std::move(parameters));
}

void GameplayGameSystemServer::Complete(MissionResult& result) {
    const Ptr<GameplayCompleteHolder> holder = MakeHolder(result);
    if (const Ref<IServerManager> server = AppController::Server())
        server->CompleteMission(holder, {});
    LoadLobby(holder);
}

// The battle goes on after this, so there is no holder, no score completion and no lobby.
void GameplayGameSystemServer::SendIntermediateResult(MissionResult& result) {
    if (Overdrive)
        Overdrive->Complete(result);
    if (const Ref<IServerManager> server = AppController::Server())
        server->SendIntermediateMissionResult(result.ToData(), {});
}

void GameplayGameSystemServer::Keep(MissionResult& result) {
    if (Overdrive)
        Overdrive->Complete(result);
    // The result is filed under the server's Uid, so without a server manager nothing is kept.
    if (const Ref<IServerManager> server = AppController::Server())
        KeptMissionResult::Keep(server->Uid(), result.ToData());
}

void GameplayGameLocal::Complete(MissionResult& result) {
    const Ptr<GameplayCompleteHolder> holder = MakeHolder(result);
    // No server answers here, so the system calls the holder back itself, before the lobby starts
    // to wait on it.
    holder->Callback({});
    LoadLobby(holder);
}

void GameplayGameEditor::Init(IGameplayContext& context) {
    _context = &context;
    context.PlayerShipSpawnEvent.Add(this, &GameplayGameEditor::OnPlayerShipSpawn);
}

void GameplayGameEditor::Dispose() {
    if (_context)
        _context->PlayerShipSpawnEvent.RemoveAll(this);
}

void GameplayGameEditor::OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType) {
    PlayerShip = ship;
}

void GameplayGameEditor::Complete(MissionResult&) {
    Runner::Exit();
}

} // namespace corvane
