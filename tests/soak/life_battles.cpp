#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/screens/battle/crystal_buy_window.h"
#include "game/presentation/screens/battle/pause_popup.h"
#include "soak/life.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <iostream>

namespace corvane {

bool Lifetime::StartBattle(const std::string& kind, const Object& waiting, const Answered& answered) {
    // Drawn for every kind, so that a seed plays the same lives whichever kinds the modes' state lets through.
    const MissionComplexity complexity = Complexities[Draw(0, 2)];
    if (kind == "solo") {
        AppController::Mode()->StartMission({.Mode = Story(), .Point = Draw(1, 5), .Complexity = complexity},
                                            std::nullopt, answered);
        return true;
    }
    if (kind == "raid")
        return StartRaid(complexity, waiting, answered);
    if (kind == "challenge")
        return StartChallenge(answered);
    if (kind == "patrol" || kind == "survey")
        return StartOnTheEventsMap(kind, waiting, answered);
    if (kind == "tournament")
        return StartTournamentRaid(waiting, answered);
    if (kind == "defence")
        return StartPlaytest(waiting, answered);
    if (kind == "revenge")
        return StartRevenge(waiting, answered);
    throw std::invalid_argument("no battle of the kind " + kind);
}

bool Lifetime::StartAt(const IModeData& mode, const ModePointData& point, MissionComplexity at,
                       const Answered& answered) {
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(mode.Config()->ConfigId()), .Point = point.Config()->Number, .Complexity = at},
        std::nullopt, answered);
    return true;
}

Ptr<ModePointData> Lifetime::OpenPoint(const IModeData& mode, MissionComplexity at) {
    std::vector<Ptr<ModePointData>> points;
    for (const Ptr<ModePointData>& point : mode.Points())
        if (point && point->Config() && mode.IsPointAvailable(*point, at) && point->PlayerShip(at))
            points.push_back(point);
    return points.empty() ? nullptr : points[static_cast<size_t>(Draw(0, static_cast<int>(points.size()) - 1))];
}

bool Lifetime::StartRaid(MissionComplexity complexity, const Object& waiting, const Answered& answered) {
    std::optional<bool> found;
    const Ref<IServerManager> asked = AppController::Server();
    asked->FindCarrier(Raids(), 1, complexity, {&waiting, [&](const std::optional<FindCarrierData>& data) {
                                                    found = data && data->CarrierDescriptor;
                                                }});
    // A restart on the way (a sign-in after a lost answer that finds the model out of date) takes the answer
    // with the manager that asked for it, and the game that comes up may open a screen of its own, such as
    // the craft screen of an unfinished amulet: the player begins again from there.
    Await([&] { return found.has_value() || Optional<IServerManager>() != asked; }, ToAnswer, "a carrier to raid");
    if (!found || !*found)
        return false;
    AppController::Mode()->StartMission({.Mode = Raids(), .Point = 1, .Complexity = complexity}, std::nullopt,
                                        answered);
    return true;
}

bool Lifetime::StartChallenge(const Answered& answered) {
    const Ref<ChallengesModeData> challenges =
        AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    if (!challenges || !challenges->Available())
        return false;
    for (int32_t slot = 0; slot < challenges->SlotCount(); ++slot)
        for (const MissionComplexity at : Complexities)
            if (const Ptr<ModePointData> point = challenges->GetPointBySlot(slot);
                point && point->Config() && challenges->IsPointAvailable(*point, at) && point->PlayerShip(at))
                return StartAt(*challenges, *point, at, answered);
    return false;
}

bool Lifetime::StartOnTheEventsMap(const std::string& kind, const Object& waiting, const Answered& answered) {
    // Its button switches its event on first, as the join screen does.
    const Ref<IGameEventManager> events = AppController::GameEvent();
    const Ref<IGameEventData> event =
        events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(
                     ConfigUtils::IdOf(kind == "patrol" ? "game_events/NightPatrol" : "game_events/DeepSurvey")))
               : nullptr;
    if (event && event->Status() == GameEventStatus::CanActivate) {
        event->Activate();
        // A switch that the server refused leaves the event as it was, and the mode closed.
        Ping();
        if (!Runner::Initialized() || event->Status() != GameEventStatus::Active)
            return false;
    }
    Ref<IModeData> mode = AppController::Mode()->ModeOfType(
        static_cast<int32_t>(kind == "patrol" ? ModeGameplayType::Patrol : ModeGameplayType::Universal));
    // The survey's screen asks for its day, and flies its tutorial until the first points come.
    if (const Ref<UniversalEventModeData> survey = mode.As<UniversalEventModeData>()) {
        if (survey->Available())
            survey->UpdateModeInfo();
        if (survey->IsTutorialActive())
            mode = survey->TutorialMode();
    }
    if (!mode || !mode->Available())
        return false;
    // The patrol's window shows its league and leaderboard first. They are three answers in a row (the
    // league, its top pilots' profiles, which go out on its way, and the bonus ships), any of which may meet
    // a fault, and a sign-in after it may wait out the login service's time-out: each has the patience of
    // one answer.
    if (const Ref<PatrolModeData> patrol = mode.As<PatrolModeData>()) {
        bool shown = false;
        patrol->GetPatrolInfo({&waiting, [&] { shown = true; }});
        Await([&] { return shown || !patrol || !Runner::Initialized(); }, 3 * ToAnswer, "the patrol's league");
        if (!Runner::Initialized())
            return false;
    }
    const Ptr<ModePointData> point = OpenPoint(*mode, MissionComplexity::Easy);
    return point && StartAt(*mode, *point, MissionComplexity::Easy, answered);
}

bool Lifetime::StartTournamentRaid(const Object& waiting, const Answered& answered) {
    const Ref<TournamentManager> tournament = Optional<TournamentManager>();
    if (!tournament || !tournament->IsActive() || !tournament->CanAttack() || tournament->IsLocked())
        return false;
    // Its table and history come first, then the enemies, and the briefing shows the enemy's carrier.
    bool rated = false;
    bool logged = false;
    bool listed = false;
    const Token rating = tournament->CheckRating({&waiting, [&] { rated = true; }});
    const Token history = tournament->CheckHistory({&waiting, [&] { logged = true; }});
    // A restart takes the manager, and the answers with it: the Ref reads null once it is gone.
    Await([&] { return (rated && logged) || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
          "the tournament's table");
    // A restart on the way leaves the game that comes up with a tournament of its own.
    if (!Runner::Initialized() || !tournament || Optional<TournamentManager>() != tournament)
        return false;
    const Token listing = tournament->CheckEnemies({&waiting, [&] { listed = true; }});
    Await([&] { return listed || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
          "the tournament's enemies");
    std::vector<Ptr<TournamentUser>> enemies;
    if (tournament && Optional<TournamentManager>() == tournament)
        enemies = tournament->Enemies();
    const Ptr<ShipConfig> ship = Named<ShipConfig>("ships/Kestrel");
    if (enemies.empty() || !enemies.front()->User || !ship) {
        Say(Args("note the tournament offers {0} enemies", enemies.size()));
        return false;
    }
    const PlayerId enemy = enemies.front()->User->Uid();
    // Now and then the briefing's reroll of the bonus ships first.
    if (Draw(0, 1) == 0 && RerollTournamentShips())
        Ping();
    if (!Runner::Initialized() || !tournament)
        return false;
    // The player reads the list for over a minute, so that the raid's button, which checks the enemies'
    // rating changes first, asks for them again: one life at a time, while no fault has struck such an ask
    // yet.
    if (Ask("linger") == "ok") {
        constexpr float Linger = 61;
        const auto begun = std::chrono::steady_clock::now();
        Await(
            [&] {
                return !tournament || std::chrono::steady_clock::now() - begun > std::chrono::duration<float>(Linger);
            },
            2 * Linger, "a minute on the enemies' list");
        AtRest();
    }
    if (!tournament || Optional<TournamentManager>() != tournament)
        return false;
    bool rechecked = false;
    const Token ratings = tournament->CheckEnemiesRating({&waiting, [&] { rechecked = true; }});
    Await([&] { return rechecked || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
          "the enemies' rating changes");
    if (!tournament || Optional<TournamentManager>() != tournament)
        return false;
    bool carried = false;
    tournament->GetCarrier(enemy, {&waiting, [&](const CarrierDescriptor*) { carried = true; }});
    Await([&] { return carried || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
          "the enemy's carrier");
    if (!tournament || Optional<TournamentManager>() != tournament)
        return false;
    tournament->Attack(enemy, ship, {}, answered);
    return true;
}

bool Lifetime::StartPlaytest(const Object& waiting, const Answered& answered) {
    const Ref<CarrierManager> carrier = AppController::Carrier();
    auto stages = carrier ? carrier->CarrierDraft().BuildStages() : std::nullopt;
    if (!stages)
        return false;
    std::optional<uint64_t> flown;
    AppController::Server()->SelfAttack(std::move(*stages), {&waiting, [&](uint64_t id) { flown = id; }});
    // Its request is not sent again after a cut, which leaves the callback uncalled: the loading window
    // goes after a while, and the player taps again later. A held answer comes once the soak lets it go.
    try {
        Await([&] { return flown.has_value(); }, ToAnswer, "the playtest's start");
    } catch (const Stuck&) {
        Ping();
        Frames(3);
    }
    // A player whose tap was lost taps again.
    if (auto again = !flown && Runner::Initialized() ? carrier->CarrierDraft().BuildStages() : std::nullopt) {
        AppController::Server()->SelfAttack(std::move(*again), {&waiting, [&](uint64_t id) { flown = id; }});
        try {
            Await([&] { return flown.has_value(); }, ToAnswer, "the playtest's start again");
        } catch (const Stuck&) {
            Ping();
            Frames(3);
        }
    }
    if (!flown)
        return false;
    answered(*flown != 0, *flown);
    return true;
}

bool Lifetime::StartRevenge(const Object& waiting, const Answered& answered) {
    const Ptr<PVPDefenceLogMission> raid = Raided();
    if (!raid)
        return false;
    std::optional<bool> found;
    const Ref<IServerManager> asked = AppController::Server();
    asked->GetCarrierByFightId(
        raid->FlightId, {&waiting, [&](const std::optional<FindCarrierData>& data) { found = data.has_value(); }});
    // A restart on the way takes the answer with the manager that asked for it: the player begins again from
    // the screen that the new game shows.
    Await([&] { return found.has_value() || Optional<IServerManager>() != asked; }, ToAnswer, "the raider's carrier");
    if (!found || !*found)
        return false;
    AppController::Mode()->StartRevengeMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->RevengeModeConfig.Id()),
         .Point = 0,
         .Complexity = MissionComplexity::Easy},
        static_cast<uint64_t>(raid->FlightId), answered);
    return true;
}

bool Lifetime::RerollTournamentShips() {
    const Ref<TournamentManager> tournament = Optional<TournamentManager>();
    if (!tournament || !tournament->IsActive() || !tournament->CanAttack())
        return false;
    if (const Ptr<ShopItemConfigPrice> price = tournament->RerollPrice(); price && !Affordable(price))
        return false;
    tournament->RerollShips(false, {});
    return true;
}

Ptr<PVPDefenceLogMission> Lifetime::Raided() {
    const auto avengeable = []() -> Ptr<PVPDefenceLogMission> {
        const Ref<BattleLogManager> logs = AppController::BattleLogs();
        const DateTime now = AppController::Time()->SystemTimeUTC();
        for (const Ptr<PVPDefenceLogMission>& raid : logs ? logs->Defences() : std::vector<Ptr<PVPDefenceLogMission>>())
            if (raid && !raid->Revenged && !raid->RevengeResult && now < raid->MaxRevengeTime &&
                raid->DestroyedPlatforms.DestroyedPlatformCount(CarrierMechanicsConfig::Instance()->MaxStageCount) > 0)
                return raid;
        return nullptr;
    };
    if (const Ptr<PVPDefenceLogMission> raid = avengeable())
        return raid;
    // A raid on a carrier whose stages stand empty takes nothing, and leaves nothing to avenge: its news is what
    // the wait is for.
    const auto heard = [] {
        const Ref<BattleLogManager> logs = AppController::BattleLogs();
        return logs ? logs->Defences().size() : 0;
    };
    const size_t before = heard();
    if (Ask("raided") != "ok")
        return nullptr;
    // The news comes at once on a stream that is open. One that a cut or the server's restart has closed, with
    // nothing on its way, the game finds closed only at its next request, which signs in again and catches up on
    // the news, as a player's next tap does; its own ping is minutes apart.
    Ping();
    Await([&] { return avengeable() || heard() > before || !Runner::Initialized(); }, ToAnswer,
          "the news of a raid on the carrier");
    return Runner::Initialized() ? avengeable() : nullptr;
}

bool Lifetime::Battle(const std::string& kind, const std::function<bool(GameplayManager&)>& purpose) {
    using Wall = std::chrono::steady_clock;
    // Where a battle's time goes, on the wall clock, for its log.
    Wall::time_point mark = Wall::now();
    std::string took;
    const auto phase = [&](std::string_view name) {
        took += Args(" {0} {1:F2} s", name, std::chrono::duration<double>(Wall::now() - mark).count());
        mark = Wall::now();
    };
    // As a player would, from a screen that is up: not while a restart or the last battle's way out loads, nor
    // while a start that a screen asked for is unanswered, as its loading window covers the screen then.
    AtRest();
    phase("screen");
    const Doing doing(_doing, kind == "solo" ? "solo battle" : kind);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (gameplay->IsRunning()) {
        Leave(*gameplay);
        Await(&Booted, ToBoot, "the screen after a battle");
    }
    const Object waiting;
    std::optional<bool> started;
    uint64_t flight = 0;
    const Callback<void(bool, uint64_t)> answered{&waiting, [&](bool ok, uint64_t id) {
                                                      started = ok;
                                                      flight = id;
                                                  }};
    // A battle may end within the frames that begin it, its result on its way (a start whose answer was held past
    // its time-out meets the reconnection as the battle comes in), and even before its start's wait is over (the
    // playtest, whose start the game flies at once and tells the server of later): its result is counted from
    // before the start.
    const int results = Tallied("Schedule request (CompleteMissionRequest)");
    if (!StartBattle(kind, waiting, answered)) {
        std::cerr << Args("[Soak] No {0} battle to fly now", kind) << std::endl;
        return false;
    }
    // A restart on the way takes the start's answer with the manager that asked for it: the player begins again
    // from the screen that the new game shows.
    const auto restarted = [&] { return Optional<GameplayManager>() != gameplay; };
    Await([&] { return started.has_value() || restarted(); }, ToAnswer, "the start of a battle");
    phase("answer");
    if (!started) {
        std::cerr << Args("[Soak] The {0} battle's start went with a restart before its answer", kind) << std::endl;
        Await(&Booted, ToBoot, "the screen after a restart that took the start");
        return true;
    }
    if (!*started) {
        std::cerr << Args("[Soak] The {0} battle's start was refused", kind) << std::endl;
        return true;
    }
    // The battle that begins is the answered flight's; a restart now takes it as it took the start.
    const auto over = [&] {
        return gameplay->Data() && gameplay->Data()->FlightId == flight && !gameplay->IsRunning() &&
               Tallied("Schedule request (CompleteMissionRequest)") > results;
    };
    try {
        Await(
            [&] {
                return restarted() || over() ||
                       (gameplay->Data() && gameplay->Data()->FlightId == flight &&
                        gameplay->Data()->State == GameplayState::Started);
            },
            ToAnswer, "the battle's beginning");
    } catch (const Stuck& stuck) {
        throw Stuck(Args("{0}; {1}", stuck.what(), Holding(*gameplay, flight)));
    }
    if (restarted()) {
        std::cerr << Args("[Soak] The flight {0} went with a restart before it began", flight) << std::endl;
        // The managers are gone until the next run has made its own: what the player does next waits for it.
        Await(&Booted, ToBoot, "the screen after a restart that took the start");
        return true;
    }
    if (over()) {
        std::cerr << Args("[Soak] The flight {0} ended as it began, and sent its result", flight) << std::endl;
        Await(&Booted, ToBoot, "the screen after a battle that ended as it began");
        return true;
    }
    phase("load");
    Pilot pilot(Client());
    if (purpose) {
        const bool held = pilot.FlyUntil([&] { return !gameplay->IsRunning() || purpose(*gameplay); }, LongFlight);
        pilot.Lift();
        if (!held)
            std::cerr << Args("[Soak] The {0} battle ended, or ran out of time, short of its purpose", kind)
                      << std::endl;
        if (held && _operationDies && gameplay->IsRunning())
            return true;
    } else {
        pilot.FlyUntil([&] { return !gameplay->IsRunning(); },
                       static_cast<float>(_setup.Steady ? Draw(1, 3) : Draw(1, 6)));
        pilot.Lift();
    }
    phase("flight");
    if (gameplay->IsRunning())
        Leave(*gameplay);
    phase("end");
    ++_battles;
    std::cerr << Args("[Soak] Battle {0} ({1}) took:{2}", _battles, kind, took) << std::endl;
    Say(Args("battle {0} {1}", kind, _battles));
    SayMemory();
    return true;
}

std::string Lifetime::Holding(const GameplayManager& gameplay, uint64_t flight) {
    const Ptr<GameplayData>& data = gameplay.Data();
    if (!data)
        return Args("flight {0} answered, and the game holds no battle", flight);
    const char* how = data->FlightId != flight             ? "no battle of it came"
                      : data->State == GameplayState::None ? "its battle ended before it began"
                                                           : "its battle is still on its way in";
    return Args("flight {0} answered, {1}; the game holds flight {2} in state {3}", flight, how, data->FlightId,
                ToString(data->State));
}

void Lifetime::Unpause() {
    for (float waited = 0; waited < ToAnswer; waited += Driver::FrameTime) {
        bool paused = false;
        const Ref<IWindowManager> windows = Optional<IWindowManager>();
        for (const Ref<WindowBehaviour>& window :
             windows ? windows->OpenedWindows() : std::vector<Ref<WindowBehaviour>>()) {
            if (const Ref<PausePopup> pause = window.As<PausePopup>()) {
                paused = true;
                pause->OnContinueClick();
            }
            if (const Ref<CrystallBuyWindow> purchase = window.As<CrystallBuyWindow>()) {
                paused = true;
                if (purchase->State() == WindowState::Open)
                    purchase->OnCloseButtonPressed();
            }
            paused = paused || window.As<TimerAfterPausePopup>();
        }
        if (!paused)
            return;
        Client().Step(1);
    }
}

void Lifetime::Leave(GameplayManager& gameplay) {
    // Held by a Ref, which reads as null once a restart has destroyed the manager: the reference would dangle.
    const Ref<GameplayManager> flown(&gameplay);
    const auto gone = [&] { return !flown || Optional<GameplayManager>() != flown; };
    Unpause();
    if (gone())
        return;
    const int sent = Tallied("(CompleteMissionRequest){");
    // The steady client mostly goes on from the debriefing, which loads no lobby on the way. A tutorial's point that
    // was lost or left stays ahead, so its battles are won; the draws are the same either way.
    if (Draw(0, 9) < (_setup.Steady ? 8 : 5))
        gameplay.DebugStopGame(Draw(0, 1) == 0 || _winsItsBattles);
    else if (_winsItsBattles)
        gameplay.DebugStopGame(true);
    else
        gameplay.MissionFailWithoutDelay(true, false);
    Await([&] { return gone() || !flown->IsRunning(); }, ToAnswer, "the battle's end");
    Await([&] { return Tallied("(CompleteMissionRequest){") > sent || gone(); }, ToAnswer, "the battle's result");
}

} // namespace corvane
