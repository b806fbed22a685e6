#include "coop_pair/coop_flight.h"

#include "coop_pair/battle_watch.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/network/network_effects.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/laser.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/message_base.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"
#include "game/presentation/screens/battle/gameplay_ally.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "platform/render/png.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"
#include "support/client/pilot.h"
#include "support/failures.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <source_location>
#include <sstream>

namespace corvane::CoopFlight {
namespace {

// A check of the flight that does not hold: reported with its message, as the test's assertion was, and the step that
// made it goes no further.
bool Holds(bool condition, std::string_view why, std::source_location where = std::source_location::current()) {
    if (!condition)
        ReportFailure(why, where);
    return condition;
}

} // namespace

void Tell(std::string_view name, const std::string& value) {
    std::cout << Prefix << name << ' ' << value << std::endl;
}

namespace {

// Patience, in seconds of play, which the pacing makes seconds of the wall clock.
constexpr float ToBeInvited = 60;
constexpr float ToStart = 60;
constexpr float ToDebrief = 30;
// How long after a co-op's time its start may still come over a slow link.
const TimeSpan LateStart = TimeSpan::FromSeconds(30);
// Every wait is this many times as long under faults, where a request may wait out its time-out before it is sent
// again.
float Slack = 1;
// Under faults a question that a failure to reach the server asks is answered as a player would: try again.
bool TriesAgain = false;

// What the partner has told of the bond so far, as the pair passes it on to this side's input: one line "partner
// step" for each of its "bonds", "lost" and "back". Read between frames without waiting, so that the battle flies on
// meanwhile. Each side plays on a clock of its own, which a busy machine slows apart from the other's: a fixed stretch
// of play on one side says nothing of how far the other has come.
class PartnerSteps {
public:
    int Heard() {
        for (pollfd input{STDIN_FILENO, POLLIN, 0}; poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;) {
            char text[256];
            const ssize_t size = read(STDIN_FILENO, text, sizeof text);
            if (size <= 0)
                break;
            _pending.append(text, static_cast<size_t>(size));
        }
        for (size_t end; (end = _pending.find('\n')) != std::string::npos; _pending.erase(0, end + 1))
            _heard += _pending.compare(0, end, "partner step") == 0 ? 1 : 0;
        return _heard;
    }

private:
    std::string _pending;
    int _heard = 0;
};

// Steps until the condition holds, for at most that many seconds of play.
void Await(ClientDriver& client, const std::function<bool()>& condition, float patience) {
    client.WaitUntil(
        [&] {
            if (const Ref<ServerErrorWindow> window = ServerErrorWindow::Top(); window && TriesAgain)
                if (const Ref<SceneObject> ok = window->Node().Find("Popup/Frame/Body/Choices/Ok");
                    ok && ok->IsActiveInHierarchy())
                    client.Tap(ok);
            return condition();
        },
        patience);
}

// The stage that the pair flies opens, on both sides alike, with an enemy before any zone and then a zone of its own
// that holds a second one, ahead of whatever the stage itself brings; the zone ends by itself at its end.
void OpenWithAZoneOfOne(const GameplayOptions& options) {
    const Ptr<GameMissionConfig> mission = options.Mission.Config();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    if (!stage)
        return;
    stage->CheckArrays();
    const auto ship = [](float x, float at) {
        SpawnShipConfig entry;
        entry.Data.Position = Vector3(x, at, 0);
        entry.SpeedMultiplier = 1;
        return entry;
    };
    stage->Ships->push_back(ship(-1.5f, 1));
    TriggerCustomZoneConfig zone;
    zone.SetPosition(2);
    zone.ZoneSize = 2;
    zone.WaitForAllEnemiesDeath = false;
    zone.ForceWaitForEndZone = true;
    stage->TriggersCustomZone->push_back(zone);
    stage->Ships->push_back(ship(1.5f, 3));
}

// The stage that the laser flight flies holds nothing but one enemy on player 2's side of the screen, so that no
// other ship crosses the beam or is hit by it.
void HoldOneForTheBeam(const GameplayOptions& options) {
    const Ptr<GameMissionConfig> mission = options.Mission.Config();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    if (!stage)
        return;
    stage->CheckArrays();
    stage->Ships->clear();
    stage->Objects->clear();
    stage->TriggersCustomZone->clear();
    stage->TriggersBossFight->clear();
    stage->TriggersBossVersus->clear();
    SpawnShipConfig entry;
    entry.Data.Position = Vector3(1.5f, 1, 0);
    entry.SpeedMultiplier = 1;
    stage->Ships->push_back(entry);
}

// The bond, made alike in both clients so that each finds the other's by its id: a network effect whose bonus for
// the owner's ship is "lead" and for the partner's "mate", each with one effect that travels and lasts.
Ptr<BonusConfig> MakeBond() {
    uint32_t id = 0x7C0A0000;
    const auto bonus = [&id](const std::string& name, std::vector<EffectConfigLink> effects) {
        const Ptr<BonusConfig> made = ResourceSystem::Create<BonusConfig>("CoopPair/" + name, ++id);
        made->EffectConfigs = std::move(effects);
        return made;
    };
    const auto lasting = [&id](const std::string& name) {
        const Ptr<NetworkSwitchEffectConfig> made =
            ResourceSystem::Create<NetworkSwitchEffectConfig>("CoopPair/" + name, ++id);
        made->Params.Type = EffectType::Persistent;
        return made;
    };
    const Ptr<BonusConfig> lead = bonus("lead", {lasting("lead_effect")});
    const Ptr<BonusConfig> mate = bonus("mate", {lasting("mate_effect")});
    const Ptr<NetworkEffectConfig> effect = ResourceSystem::Create<NetworkEffectConfig>("CoopPair/bond_effect", ++id);
    effect->Params.Type = EffectType::Persistent;
    effect->LocalBonus = lead;
    effect->RemoteBonus = mate;
    effect->PauseOnSecondPlayerDeath = true;
    return bonus("bond", {effect});
}

bool DebriefingIsUp() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return dynamic_cast<DebriefingWindow*>(screen.Get()) != nullptr;
}

ConfigId<ModeConfig> TeamUp() {
    return ConfigId<ModeConfig>(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
}

ConfigId<ModeConfig> Story() {
    return ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}

// Under faults the server may call a flight off before its battle, as when its invitation runs out while a request
// waits out its time-out before it is sent again; elsewhere that fails the test.
struct CalledOff : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Refused(const std::string& why) {
    if (Slack > 1)
        throw CalledOff(why);
    ReportFailure(why);
}

// Once it is answered, the client still reaches the server: a side whose flight was called off has not hung.
void Reaches(ClientDriver& client) {
    bool answered = false;
    const Object waiting; // A late answer finds it gone.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        Make<PingRequest>(PingRequest::Reply(&waiting, [&](const auto&) { answered = true; })));
    Await(client, [&] { return answered; }, ToStart * Slack);
}

// The co-op start as the briefing sends it: a point of the team-up at its tier, or a story point at Hard or Normal.
void SendStart(ClientDriver& client, int storyPoint, bool normal, int teamUpPoint) {
    constexpr MissionComplexity tiers[] = {MissionComplexity::TeamUpGold, MissionComplexity::TeamUpSilver,
                                           MissionComplexity::TeamUpBronze};
    std::optional<bool> started;
    const Object waiting; // A late answer, after the wait has given up, finds it gone.
    const StartMissionInfo mission =
        storyPoint > 0 ? StartMissionInfo{.Mode = Story(),
                                          .Point = storyPoint,
                                          .Complexity = normal ? MissionComplexity::Normal : MissionComplexity::Hard,
                                          .IsCoop = true}
                       : StartMissionInfo{.Mode = TeamUp(),
                                          .Point = teamUpPoint,
                                          .Complexity = tiers[std::clamp(teamUpPoint, 1, 3) - 1],
                                          .IsCoop = true};
    AppController::Mode()->StartMission(mission, std::nullopt, {&waiting, [&](bool ok, uint64_t) { started = ok; }});
    Await(client, [&] { return started.has_value(); }, ToStart * Slack);
    if (!started.value_or(false))
        return Refused("the server refused the co-op start");
}

// The starter begins the flight together. One whose partner is to decline first waits for the server's word of it,
// and then begins again.
void StartTogether(ClientDriver& client, int storyPoint, bool normal, int teamUpPoint, bool decline) {
    std::string go;
    if (!Holds(std::getline(std::cin, go) && go == "go", "player 1 was never told to start"))
        return;
    const auto rejections = [&] { return client.Lines.Count("[CoopManager] CoopRejectedData"); };
    const int before = rejections();
    SendStart(client, storyPoint, normal, teamUpPoint);
    if (!decline || HasFailed())
        return;
    Await(client, [&] { return rejections() > before; }, ToBeInvited * Slack);
    if (rejections() == before)
        return Refused("the partner's decline never came");
    Tell("declined", "1");
    // The partner's own hold on other invitations after its decline passes first.
    client.Run(MechanicConfig::Instance()->CoopDisableOtherInviteTime + 1);
    SendStart(client, storyPoint, normal, teamUpPoint);
}

// The invited player takes the invitation in its window, which opens the briefing, and gets ready there. One that is to
// decline first turns the first invitation down in its window ("Not now"), and takes the next.
void JoinTheStarter(ClientDriver& client, bool decline) {
    Await(client, &FriendInviteWindow::IsOpen, ToBeInvited * Slack);
    if (!FriendInviteWindow::IsOpen())
        return Refused("no invitation window opened");
    client.Run(0.5f); // The notice slides in.
    client.Tap("Notice");
    client.Run(1);
    if (decline) {
        const int rejects = client.Lines.Count("Schedule request (CoopRejectRequest)");
        client.Tap("Not now");
        Await(client, [&] { return !FriendInviteWindow::IsOpen(); }, ToStart * Slack);
        if (client.Lines.Count("Schedule request (CoopRejectRequest)") == rejects)
            return Refused("the decline sent nothing");
        Tell("declined", "1");
        return JoinTheStarter(client, false);
    }
    client.Tap("Fly together");
    const Ref<CoopManager> coop = AppController::Coop();
    Await(client, [&] { return coop->Data() && coop->Data()->Assistant.IsReal(); }, ToStart * Slack);
    if (!coop->Data() || !coop->Data()->Assistant.IsReal())
        return Refused("the invitation was not accepted");
    client.Run(1);
    std::optional<bool> ready;
    const Object waiting; // A late answer, after the wait has given up, finds it gone.
    coop->Ready(*coop->Data(), {&waiting, [&](bool ok) { ready = ok; }});
    Await(client, [&] { return ready.has_value(); }, ToStart * Slack);
    if (!ready.value_or(false))
        return Refused("the server did not take the readiness");
}

// The raid together on a full carrier, whose search offers the carrier of three platforms.
ConfigId<ModeConfig> Raid() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/CarrierTogether"));
}

// The starter raids together as the raid's briefing does with its world choice: it searches for a carrier of the raid
// mode, then starts the raid on it with a partner, at Easy as a raid is flown.
void StartRaidTogether(ClientDriver& client) {
    std::string go;
    if (!Holds(std::getline(std::cin, go) && go == "go", "player 1 was never told to start"))
        return;
    const Object waiting; // A late answer, after the wait has given up, finds it gone.
    std::optional<bool> found;
    AppController::Server()->FindCarrier(
        Raid(), 1, MissionComplexity::Easy,
        {&waiting, [&](const std::optional<FindCarrierData>& data) { found = data && data->CarrierDescriptor; }});
    Await(client, [&] { return found.has_value(); }, ToStart * Slack);
    if (!found.value_or(false))
        return Refused("the search found no carrier to raid");
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = Raid(), .Point = 1, .Complexity = MissionComplexity::Easy, .IsCoop = true}, std::nullopt,
        {&waiting, [&](bool ok, uint64_t) { started = ok; }});
    Await(client, [&] { return started.has_value(); }, ToStart * Slack);
    if (!started.value_or(false))
        return Refused("the server refused the raid together");
}

// A raid on the player's carrier that may still be avenged: one that took a platform, within its time.
Ptr<PVPDefenceLogMission> Avengeable() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return nullptr;
    const DateTime now = AppController::Time()->SystemTimeUTC();
    for (const Ptr<PVPDefenceLogMission>& raid : logs->Defences())
        if (raid && !raid->Revenged && !raid->RevengeResult && now < raid->MaxRevengeTime &&
            raid->DestroyedPlatforms.DestroyedPlatformCount(CarrierMechanicsConfig::Instance()->MaxStageCount) > 0)
            return raid;
    return nullptr;
}

// The starter avenges together the raid that its carrier has had, as the battle logs' revenge starts it with a
// partner: against the raider's carrier, which both then fly as a raid together.
void StartRevengeTogether(ClientDriver& client) {
    std::string go;
    if (!Holds(std::getline(std::cin, go) && go == "go", "player 1 was never told to start"))
        return;
    const Object waiting; // A late answer, after the wait has given up, finds it gone.
    Await(client, [] { return Avengeable() != nullptr; }, ToStart * Slack);
    const Ptr<PVPDefenceLogMission> raid = Avengeable();
    if (!raid)
        return Refused("the carrier has no raid to avenge");
    std::optional<bool> started;
    AppController::Mode()->StartRevengeMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->RevengeModeConfig.Id()),
         .Point = 0,
         .Complexity = MissionComplexity::Easy,
         .IsCoop = true},
        static_cast<uint64_t>(raid->FlightId), {&waiting, [&](bool ok, uint64_t) { started = ok; }});
    Await(client, [&] { return started.has_value(); }, ToStart * Slack);
    if (!started.value_or(false))
        return Refused("the server refused the revenge together");
}

// The one component of that kind in the world, active or not; null when there is none.
template <class T>
Ref<T> FindAny(ClientDriver& client) {
    for (const Ref<SceneObject>& root : client.GetWorld().Roots())
        for (const Ref<T>& found : root->template GetComponentsInChildren<T>(Inactive::Include))
            if (found)
                return found;
    return nullptr;
}

std::string Joined(const std::vector<int32_t>& stages, const std::string& between = ",") {
    std::string text;
    for (const int32_t stage : stages)
        text += (text.empty() ? "" : between) + std::to_string(stage);
    return text.empty() ? "-" : text;
}

// The raid together, from the carrier's arrival until the first platform attacked has fallen and the carrier has gone
// on to the next. Player 1 chooses, by a tap on a marker or by letting the choice's time run out; player 2 waits for
// the order that comes over the relay. A carrier of one platform offers no choice: both sides attack it at once, and
// the raid ends, won, when it falls.
//
// Under faults a side may lose its relay link on the way and fly on alone: its shared turrets then hear nothing of
// the partner's hits, so each side brings down its own, and a battle that the game ends (a partner's raid whose time
// runs out, or a player 2 alone when the host has gone) ends the flight well. The battle's objects go with its scene,
// so that nothing of them is read once it has ended.
void FlyRaid(ClientDriver& client, const Setup& setup, const PartnerWatch& partner) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const float patience = ToStart * Slack;
    Await(client, [&] { return gameplay->Carrier() || !gameplay->IsRunning(); }, patience);
    const Ref<CarrierBehaviour> carrier = gameplay->Carrier();
    const Ref<GameplayCarrierUI> choice = FindAny<GameplayCarrierUI>(client);
    // The battle has gone, and its scene with it: under faults an end of its own, else a failure.
    const auto gone = [&] { return !gameplay->IsRunning() || !carrier || !choice; };
    const auto ended = [&](const char* where) {
        if (!setup.UnderFaults)
            return false;
        Tell("partner", partner.IsThere() ? "1" : "0");
        Tell("ended", where);
        return true;
    };
    if (gone() && ended("before-carrier"))
        return;
    if (!Holds(static_cast<bool>(carrier), "the raid has no carrier"))
        return;
    if (!Holds(static_cast<bool>(choice), "the raid has no platform choice"))
        return;
    // Its own ship outlasts whatever the carrier throws at it.
    Await(client, [&] { return !!gameplay->Data()->PlayerShip || gone(); }, patience);
    if (gone() && ended("before-ship"))
        return;
    if (!Holds(static_cast<bool>(gameplay->Data()->PlayerShip), "the raid has no ship of this side"))
        return;
    gameplay->Data()->PlayerShip->Body()->ChangeMaxHitpoints(1e9f);
    const bool lone = carrier->Descriptor() && std::ranges::count_if(OrEmpty(carrier->Descriptor()->Platforms),
                                                                     [](const PlatformDescriptor& platform) {
                                                                         return platform.Geometry.Valid();
                                                                     }) == 1;

    // The platforms that the carrier attacks, in turn, and whether the choice came again once the order was fixed.
    std::vector<int32_t> attacks;
    bool panelAgain = false;
    bool partnerSeen = false;
    // When the choice was first shown on this side, and when its order was fixed, by the unscaled clock of play.
    std::optional<double> shownAt, fixedAt;
    const auto watch = [&] {
        if (gone())
            return true;
        if (!shownAt && choice->Showed())
            shownAt = Time::Unscaled();
        if (!fixedAt && choice->Stages())
            fixedAt = Time::Unscaled();
        if (const int32_t stage = carrier->CurrentStage() - 1;
            stage >= 0 && (attacks.empty() || attacks.back() != stage))
            attacks.push_back(stage);
        panelAgain = panelAgain || (!attacks.empty() && choice->Showed());
        // Told as soon as it is seen, so that a kill of the side can follow the partner's arrival.
        if (!partnerSeen && partner.IsThere())
            Tell("partner", "1");
        partnerSeen = partnerSeen || partner.IsThere();
        return false;
    };
    if (setup.Player == 1 && setup.RaidMarker >= 0 && !lone) {
        Await(
            client, [&] { return watch() || (choice->Showed() && carrier->ComplexityAnimationFinished()); }, patience);
        if (gone() && ended("in-choice"))
            return;
        if (!Holds(choice->Showed(), "the platform choice was never shown"))
            return;
        const std::vector<Ref<PlatformComplexityInfo>>& markers = carrier->PlatformComplexityInfos();
        if (!Holds(static_cast<size_t>(setup.RaidMarker) < markers.size(), "the carrier has no such marker"))
            return;
        const Ref<PlatformComplexityInfo> marker = markers[static_cast<size_t>(setup.RaidMarker)];
        if (!Holds(marker && marker->ClickableObject(), "the marker takes no tap"))
            return;
        client.Tap(Ref<SceneObject>(&marker->ClickableObject()->Node()));
    }
    Await(client, [&] { return watch() || !attacks.empty(); }, patience);
    if (gone() && ended("in-choice"))
        return;
    if (!Holds(!attacks.empty(), "the carrier attacked no platform"))
        return;
    if (!Holds(lone || static_cast<bool>(choice->Stages()), "the carrier attacks without an order"))
        return;
    Tell("order", lone ? "-" : Joined(*choice->Stages()));
    std::ostringstream chosen;
    chosen << std::fixed << std::setprecision(2);
    if (shownAt && fixedAt)
        chosen << *fixedAt - *shownAt;
    else
        chosen << -1;
    Tell("choice", chosen.str() + " " + std::to_string(carrier->ChoosingTime()));

    // The platform's turrets and the devices that must fall are shared with the partner's copy. So only player 1
    // strikes them, as its shots would, and player 2 holds its fire: its copies must fall by the hit points and deaths
    // that come over the relay, turrets first, then what stands of the platform's devices, until its platform too has
    // fallen and its carrier goes on as the host's does.
    const Ref<PlatformSlot> first = carrier->Slots()[static_cast<size_t>(attacks.front())];
    const Ref<Body> own = gameplay->Data()->PlayerShip->Body();
    const Ref<Ship> ownShip = gameplay->Data()->PlayerShip;
    struct Shared {
        Ref<ObstacleSlot> Obstacle;
        bool Worn = false;            // It lost hit points while it stood.
        std::optional<bool> FellHere; // Once it has fallen: by this side's damage, or by the partner's.
    };
    std::vector<Shared> shared;
    for (const Ref<ObstacleSlot>& obstacle : first->Obstacles())
        if (obstacle && obstacle->Body() && obstacle->Body()->IsNetworkItem())
            shared.push_back({obstacle, false, std::nullopt});
    const Object listening;
    for (Shared& turret : shared)
        turret.Obstacle->Body()->DeathEvent.Add(&listening, [&turret](Body&, DamageReason reason, bool local) {
            turret.FellHere = local && IsCommonDamage(reason);
        });
    // A hit of a third of what it can take, once a second, from this side's ship: the hit points leave a tenth of a
    // second after a hit and cross a link of 150 ms, so that a partner whose frames a loaded machine stretches still
    // has frames between them to see each turret worn before the death that follows.
    double lastHit = -1;
    const auto strike = [&](const Ref<ObstacleSlot>& obstacle) {
        const Ref<Body> body = obstacle ? obstacle->Body() : nullptr;
        if (obstacle && !obstacle->Dead() && obstacle->Enabled() && body && !body->IsDead())
            body->ApplyDamage({DamageType::Unknown, body->HitpointsMax() / 3}, body->Node().Position().XY(), true,
                              DamageReason::Damage, own);
    };
    const auto due = [&] {
        if (Time::Unscaled() - lastHit < 1.0)
            return false;
        lastHit = Time::Unscaled();
        return true;
    };
    // Alone: the relay link is lost, or the partner has gone from the battle (its client killed), so that no hit of
    // the partner's comes over it any more.
    const auto alone = [&] {
        const Ref<INetworkManager> network = AppController::Network();
        return !network || !network->IsConnected() || (partnerSeen && !partner.IsThere());
    };
    // Both ships hold their fire, so that only the measured hits wear the turrets down, a third at a time, and each
    // side has time to hear of the hit points between them.
    ownShip->PauseWeapons(true, SlotPointMask::All, false);
    Await(
        client,
        [&] {
            if (watch())
                return true;
            if ((setup.Player == 1 || (setup.UnderFaults && alone())) && due())
                for (const Shared& turret : shared)
                    strike(turret.Obstacle);
            for (Shared& turret : shared)
                if (const Ref<Body> body = turret.Obstacle ? turret.Obstacle->Body() : nullptr;
                    !turret.FellHere && body && !body->IsDead())
                    turret.Worn = turret.Worn || body->Hitpoints() < body->HitpointsMax();
            return std::ranges::all_of(shared, [](const Shared& turret) { return !!turret.FellHere; });
        },
        patience);
    if (gone() && ended("at-turrets"))
        return;
    // Player 2 holds its fire until its platform has fallen too, so that nothing of its own brings its copies down.
    const bool firesAtDevices = setup.Player == 1;
    if (firesAtDevices)
        ownShip->PauseWeapons(false, SlotPointMask::All, false);
    const auto fell = [&](bool here) {
        return std::ranges::count_if(shared, [here](const Shared& turret) { return turret.FellHere == here; });
    };
    const auto worn = std::ranges::count_if(shared, [](const Shared& turret) { return turret.Worn; });
    Tell("turrets", Joined({static_cast<int32_t>(shared.size()), static_cast<int32_t>(fell(true)),
                            static_cast<int32_t>(fell(false)), static_cast<int32_t>(worn)},
                           " "));
    Await(
        client,
        [&] {
            if (watch())
                return true;
            if ((setup.Player == 1 || (setup.UnderFaults && alone())) && due())
                for (const Ref<ObstacleSlot>& obstacle : first->Obstacles())
                    strike(obstacle);
            return first->Dead();
        },
        patience);
    if (gone() && ended("at-platform"))
        return;
    // Once a revenge has ended: each side tells the end that it reported.
    const auto debriefed = [&] {
        Tell("ended", "1");
        Await(client, &DebriefingIsUp, ToDebrief * Slack);
        if (!Holds(DebriefingIsUp(), "no debriefing after the revenge"))
            return;
        const std::string report = client.Lines.Last("(CompleteMissionRequest){");
        Tell("outcome", report.find("isVictory=True") != std::string::npos ? "victory" : "defeat");
        Tell("completions", std::to_string(client.Lines.Count("(CompleteMissionRequest){")));
    };
    if (lone) {
        // Its fall ends the battle, and its scene with it: the battle's data tells how.
        Await(
            client, [&] { return gone() || (gameplay->Data() && gameplay->Data()->State != GameplayState::Started); },
            patience);
        const Ptr<GameplayData> data = gameplay->Data();
        if (!Holds(data && data->State == GameplayState::Completed, "the lone platform never fell"))
            return;
        Tell("attacks", Joined(attacks));
        Tell("panel", panelAgain ? "1" : "0");
        Tell("partner", partnerSeen ? "1" : "0");
        if (setup.Revenge)
            debriefed();
        return;
    }
    if (!Holds(first->Dead(), "the first platform attacked never fell"))
        return;
    if (!firesAtDevices && ownShip && !setup.Revenge)
        ownShip->PauseWeapons(false, SlotPointMask::All, false);
    Await(client, [&] { return watch() || attacks.size() > 1; }, patience);
    if (gone() && ended("after-platform"))
        return;
    Tell("attacks", Joined(attacks));
    Tell("panel", panelAgain ? "1" : "0");
    Tell("partner", partnerSeen ? "1" : "0");
    if (!setup.Revenge)
        return;

    // A revenge is flown to its end: player 1's hits bring down each platform in turn, player 2 still holds its fire,
    // and each side tells the end that it reported. The battle's objects go with its scene, so nothing of them is read
    // once it has gone.
    Await(
        client,
        [&] {
            if (watch())
                return true;
            if (setup.Player == 1 && due())
                if (const Ref<PlatformSlot> slot = carrier->GetCurrentSlot())
                    for (const Ref<ObstacleSlot>& obstacle : slot->Obstacles())
                        strike(obstacle);
            return false;
        },
        patience * 3);
    if (!Holds(!gameplay->IsRunning(), "the revenge did not end in time"))
        return;
    debriefed();
}

// The stage's one enemy, once it is alive here.
Ref<Ship> HeldEnemy(ClientDriver& client) {
    for (const Ref<SceneObject>& root : client.GetWorld().Roots())
        for (const Ref<Ship>& ship : root->GetComponentsInChildren<Ship>()) {
            const Ref<NetworkId> id = ship ? ship->Node().GetComponent<NetworkId>() : nullptr;
            if (id && id->EnemyId != 0 && ship->Body() && !ship->Body()->IsDead())
                return ship;
        }
    return nullptr;
}

// Player 2's laser at the one enemy of the stage, on both sides alike: player 2's ship (its own here, or its copy)
// mounts the sample's line laser in its first base mount, every other gun of both ships and the enemy's are silent,
// and the enemy is held still in the beam with plenty of hit points. Each side then tells what the enemy lost here a
// second over a stretch of the beam: on player 2's side its own laser's damage, on player 1's the losses that the
// partner's body tells of, since the copy of the laser deals none.
void FlyLaser(ClientDriver& client, const Setup& setup, const PartnerWatch& partner) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const float patience = ToStart * Slack;
    const auto own = [&] { return gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr; };
    const auto second = [&] {
        return gameplay->Data() ? setup.Player == 2 ? gameplay->Data()->PlayerShip : gameplay->Data()->RemotePlayerShip
                                : nullptr;
    };
    Await(client, [&] { return (own() && partner.IsThere() && second()) || !gameplay->IsRunning(); }, patience);
    if (!Holds(own() && second(), "both ships never met in the battle"))
        return;
    own()->Body()->ChangeMaxHitpoints(1e9f);
    for (const Ref<Ship>& ship : {own(), gameplay->Data()->RemotePlayerShip})
        if (ship)
            ship->PauseWeapons(true, SlotPointMask::All, false);

    // Its own ship keeps swaying a little, as a player's finger never rests: a ship that stays put falls asleep.
    const Vector3 rest = own()->Position();
    const float since = Time::Now();
    const auto sway = [&] {
        if (const Ref<Ship> ship = own())
            ship->SetPosition(rest + Vector3(0.15f * std::sin(2 * (Time::Now() - since)), 0, 0));
    };
    // The enemy, held still straight above player 2's ship as this side sees it, without its movement or guns.
    Ref<Ship> enemy;
    const auto hold = [&] {
        sway();
        if (!enemy) {
            enemy = HeldEnemy(client);
            if (!enemy)
                return;
            enemy->SetAI(AIBaseLink());
            enemy->PauseWeapons(true, SlotPointMask::All, false);
            // Plenty for the flight, and few enough that a float still counts a step's 0.4 exactly.
            enemy->Body()->ChangeMaxHitpoints(1e4f);
        }
        const Rect screen = GameCamera::ScreenRect();
        const Vector3 at = second() ? second()->Position() : Vector3();
        enemy->SetPosition({at.x, screen.YMin() + screen.height * 0.7f, enemy->Position().z});
    };
    // Plays on, holding the enemy on every frame, until the condition holds, the battle ends or the seconds of play
    // have passed; true when the condition held.
    const auto play = [&](float seconds, const std::function<bool()>& until) {
        const double began = Time::Unscaled();
        bool met = false;
        client.WaitUntil(
            [&] {
                hold();
                met = until();
                return met || !gameplay->IsRunning() || Time::Unscaled() - began >= seconds;
            },
            seconds + 5);
        return met;
    };
    const auto never = [] { return false; };
    if (!Holds(play(patience, [&] { return !!enemy; }), "the stage's enemy never came"))
        return;
    // Both sides hold it before the beam can reach it, so that neither side's copy falls before it has its hit points.
    play(2, never);
    if (!Holds(gameplay->IsRunning(), "the battle ended before the beam"))
        return;

    const Ref<SlotPoint> mount = [&] {
        const std::vector<Ref<SlotPoint>> slots = second()->GetSlots(SlotPointType::BaseWeapon);
        return slots.empty() ? nullptr : slots.front();
    }();
    if (!Holds(static_cast<bool>(mount), "player 2's ship has no base mount"))
        return;
    const SceneObjectLink laserLink(
        AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/common/battle/weapons/laser.template")));
    if (!Holds(static_cast<bool>(laserLink.Config()), "the content has no laser"))
        return;
    // At unit multipliers, whatever the ship's stats: the laser's own 2 a tick at 10 ticks a second. Its burst is made
    // endless, so that the loss is measured in one stretch of the beam.
    WeaponData data;
    data.Level = mount->Data().Level;
    mount->ClearWeapon();
    mount->SpawnWeapon(laserLink, second()->Body(), data);
    mount->Pause(false, SlotPointMask::BaseWeapon, false);
    const Ref<Laser> laser = mount->Weapon().As<Laser>();
    if (!Holds(static_cast<bool>(laser), "the mount holds no laser"))
        return;
    laser->FireLength = 0;

    // Whether the beam here, its owner's or the copy, ends at the enemy now.
    const auto touches = [&] {
        return laser->Started() && laser->Visible() && laser->LastCollideHit &&
               laser->LastCollideHit->OwnerBody() == enemy->Body();
    };
    if (!Holds(play(10, touches), "the beam never reached the enemy"))
        return;
    // The partner's losses come over the relay, a little later than the beam's.
    play(1, never);
    const float from = Time::Now();
    const float before = enemy->Body()->Hitpoints();
    bool touchedAll = true;
    play(2.5f, [&] {
        touchedAll = touchedAll && touches();
        return false;
    });
    if (!Holds(gameplay->IsRunning(), "the battle ended under the beam"))
        return;
    const float lost = before - enemy->Body()->Hitpoints();
    const float seconds = Time::Now() - from;
    if (!Holds(seconds > 0, "the beam took no time"))
        return;
    std::ostringstream beam;
    beam << std::fixed << std::setprecision(2) << lost / seconds << ' ' << (touchedAll ? 1 : 0);
    Tell("beam", beam.str());
    // The partner may still be measuring: it keeps its ship and its copy of the enemy a while longer.
    play(4, never);
}

// The ally panel of this side's battle, once it stands: the partner's portrait, not the panel of the help screen.
Ref<GameplayAlly> Ally(ClientDriver& client) {
    for (const Ref<SceneObject>& root : client.GetWorld().Roots())
        for (const Ref<GameplayAlly>& ally : root->GetComponentsInChildren<GameplayAlly>(Inactive::Include))
            if (ally && !ally->IsHelp())
                return ally;
    return nullptr;
}

// A tap on the partner's portrait on the ally panel, where the player's finger goes to answer what the panel shows,
// once the pilot's finger has let go of the screen.
void TapThePortrait(ClientDriver& client, Pilot& pilot) {
    pilot.Lift();
    const Ref<GameplayAlly> ally = Ally(client);
    client.Tap(ally ? ally->Node().Find("Wrap/Mate") : nullptr);
}

// Player 2's ship is lost; its ally panel asks the partner for help ("Help me!"), player 1's panel shows the call
// ("Help!") and its tap answers it, and player 2 takes the life on offer in its confirmation, which the server counts
// and brings its ship back with. Each taps its panel as a player would, and tells what it did.
void RaiseThePartner(ClientDriver& client, const Setup& setup, Pilot& pilot, const std::function<bool()>& over) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const float patience = ToStart * Slack;
    const auto flyUntil = [&](const std::function<bool()>& until) {
        return pilot.FlyUntil([&] { return over() || until(); }, patience);
    };
    const auto state = [&] {
        const Ref<GameplayAlly> ally = Ally(client);
        return ally ? ally->State() : AllyState::Default;
    };
    // Under faults the partner may be gone meanwhile (its client killed, or the relay link lost): the side then flies
    // on alone, as in every other flight.
    const auto missed = [&](const char* why) {
        if (!setup.UnderFaults)
            ReportFailure(why);
    };
    if (setup.Player == 2) {
        pilot.FlyUntil(over, 2);
        if (const Ref<Ship> ship = gameplay->Data()->PlayerShip; ship && ship->Body() && !over())
            ship->Body()->Kill(DamageReason::Damage);
        flyUntil([&] { return state() == AllyState::RequestHelp; });
        if (over() || state() != AllyState::RequestHelp)
            return missed("no call for help was offered to the lost ship");
        TapThePortrait(client, pilot);
        Tell("resurrect", "asked");
        flyUntil([&] {
            const Ref<GameplayAlly> ally = Ally(client);
            return ally && ally->ResurrectConfirmation && ally->ResurrectConfirmation->IsActiveInHierarchy();
        });
        // The battle may end meanwhile, under faults, its loading window then over the panel: there is nothing left
        // to take.
        flyUntil([] { return Hands::CanTap("Ally/Wrap/Confirm/Take"); });
        if (over())
            return;
        pilot.Lift();
        client.Tap(Ally(client)->ResurrectConfirmation->Find("Take"));
        flyUntil([&] {
            const Ref<Ship>& ship = gameplay->Data()->PlayerShip;
            return ship && ship->Body() && !ship->Body()->IsDead() && ship->Node().IsActiveInHierarchy();
        });
        if (!over())
            Tell("resurrect", "back");
        return;
    }
    flyUntil([&] { return state() == AllyState::NeedHelp; });
    if (over() || state() != AllyState::NeedHelp)
        return missed("the partner's call for help never came");
    TapThePortrait(client, pilot);
    Tell("resurrect", "helped");
}

// What the player holds of each currency, a "currency" line each.
void TellCurrencies() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        Tell("currency", currency->Config()->ShortName() + " " + std::to_string(currency->Value()));
}

// A killed life signs in again: whatever it left behind comes back by itself, and a battle that it finds itself back
// in, it leaves.
void ComeBack(ClientDriver& client) {
    client.Run(3);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay(); gameplay->IsRunning()) {
        gameplay->MissionFailWithoutDelay(true, false);
        Await(client, [&] { return !gameplay->IsRunning(); }, ToDebrief * Slack);
        if (!Holds(!gameplay->IsRunning(), "the battle that the comeback found did not end"))
            return;
    }
    TellCurrencies();
    Tell("done", "1");
}

// Player 1 takes the bond, and each side tells the bonuses that both ships show of it, through two losses and returns
// of player 2. False when the partner stopped telling its steps, and the side's flight is over.
bool ShareTheBond(const Setup& setup, Pilot& pilot, GameplayManager& gameplay, const Ptr<BonusConfig>& bond,
                  const std::function<bool()>& over) {
    if (setup.Player == 1)
        gameplay.Data()->PlayerShip->BonusHolder()->Add(bond, SlotKind::None);
    // Both ways over the link: player 1's bonus is told to player 2, whose copy of the bond gives player 2's
    // own ship its bonus, which is told back.
    const std::string lead = "bond,lead";
    const std::string own = setup.Player == 1 ? lead : "mate";
    const std::string partner = setup.Player == 1 ? "mate" : lead;
    const auto bonds = [&] {
        return BondsOf(gameplay.Data()->PlayerShip) + " " + BondsOf(gameplay.Data()->RemotePlayerShip);
    };
    // Each side takes its next step once the partner has told the one before: player 2 dies once player 1
    // has told the bonds (or the last return), and comes back once player 1 has told the loss; player 1 looks
    // for each once player 2 has told it. A side then waits only for the link, however far apart the two
    // clocks run.
    PartnerSteps steps;
    const auto partnerHas = [&](int told) {
        return Holds(pilot.FlyUntil([&] { return over() || steps.Heard() >= told; }, ToStart),
                     "the partner never told its step of the bond");
    };
    // Player 1's bond is on its way once player 1 has seen it on both ships.
    if (setup.Player == 2 && !partnerHas(1))
        return false;
    pilot.FlyUntil([&] { return over() || bonds() == own + " " + partner; }, 10);
    Tell("bonds", bonds());
    // Player 2 is lost twice and comes back each time, staying a while each way so that the other side sees
    // both; each side tells what it holds once the loss, and then the return, has reached it.
    const auto partnerAlive = [&] {
        const Ref<Ship>& ship = gameplay.Data()->RemotePlayerShip;
        return ship && ship->Body() && !ship->Body()->IsDead() && ship->Node().IsActiveInHierarchy();
    };
    for (int life = 0; life < 2 && !over(); ++life) {
        // The steps that each side tells: "bonds", then "lost" and "back" for each life.
        const int lostStep = 2 + 2 * life;
        if (!partnerHas(setup.Player == 2 ? lostStep - 1 : lostStep))
            return false;
        if (setup.Player == 2) {
            pilot.FlyUntil(over, 3);
            if (const Ref<Ship> ship = gameplay.Data()->PlayerShip)
                ship->Body()->Kill(DamageReason::Destroy);
        } else {
            pilot.FlyUntil([&] { return over() || !partnerAlive(); }, 10);
        }
        const std::string lost = setup.Player == 1 ? "bond -" : "- bond";
        pilot.FlyUntil([&] { return over() || bonds() == lost; }, 10);
        Tell("lost", bonds());
        if (!partnerHas(setup.Player == 2 ? lostStep : lostStep + 1))
            return false;
        if (setup.Player == 2) {
            pilot.FlyUntil(over, 3);
            gameplay.ResurrectPlayer(SpawnType::RemoteResurrect);
        } else {
            pilot.FlyUntil([&] { return over() || partnerAlive(); }, 10);
        }
        pilot.FlyUntil([&] { return over() || bonds() == own + " " + partner; }, 10);
        Tell("back", bonds());
    }
    return true;
}

} // namespace

void Outlast(GameplayData& battle) {
    constexpr float Unkillable = 1e9f;
    battle.OffScreenShipsLimit = 0;
    if (const Ref<Ship>& ship = battle.PlayerShip; ship && ship->Body() && ship->Body()->HitpointsMax() < Unkillable)
        ship->Body()->ChangeMaxHitpoints(Unkillable);
}

// The seconds of play of its battle and the battle's state, and the peer messages that this side has sent, by kind, as
// "Kind:count" with a comma between.
void TellSent(const GameplayManager& gameplay) {
    if (const Ref<GameplayData> data = gameplay.Data())
        Tell("played", fmt::format("{:.3f} {}", data->GameplayTime, ToString(data->State)));
    std::string sent;
    for (const auto& [id, kind] : MessageType::Messages())
        if (kind->SentCount() > 0)
            sent += fmt::format("{}{}:{}", sent.empty() ? "" : ",", kind->Name(), kind->SentCount());
    Tell("sent", sent.empty() ? "-" : sent);
}

void Fly(const Setup& setup) {
    // The system's, before the driver's clock takes its place.
    const DateTime now = setup.UnixTime != 0 ? TimeUtils::FromUnixTime(setup.UnixTime) : DateTime::UtcNow();
    ClientDriver client(setup.DataRoot, static_cast<uint64_t>(setup.Player));
    client.Options.Settings["Server.Url"] = setup.ServerUrl;
    // The server runs in another process on the wall clock, and the link between them has real delays.
    client.Clock.Set(now);
    client.WaitsForThreads = false;
    client.PacesToWallClock = true;
    client.Pace = setup.Pace;
    if (setup.Prepare)
        setup.Prepare(client);
    if (setup.UnderFaults) {
        client.AllowLog("[NM] Disconnect DisconnectedCause");
        Slack = 2;
        TriesAgain = true;
    }
    // The sign-in too may meet a lost connection, whose window a player under faults answers by trying again.
    client.Launch();
    // Under faults the sign-in may be cut and begun again several times while every client of a soak signs in at
    // once: as long as its start is allowed.
    Await(client, &ClientDriver::IsBooted, (setup.UnderFaults ? ToStart : Driver::DefaultPatience) * Slack);
    const Ptr<BonusConfig> bond = setup.Bond ? MakeBond() : nullptr;
    Tell("uid", std::to_string(AppController::Server()->Uid().Id));
    const Ptr<IUserInfo> self = AppController::Info()->User(AppController::Server()->Uid());
    Tell("avatar", std::to_string(self ? self->Avatar().Id : -1));
    if (setup.Comeback)
        return ComeBack(client);

    const Object owner;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    PartnerWatch partner;
    BattleWatch watch;
    bool shaped = false;
    try {
        if (setup.Player == 1 && setup.Revenge)
            StartRevengeTogether(client);
        else if (setup.Player == 1 && setup.Raid)
            StartRaidTogether(client);
        else if (setup.Player == 1)
            StartTogether(client, setup.StoryPoint, setup.StoryNormal, setup.TeamUpPoint, setup.Decline);
        else
            JoinTheStarter(client, setup.Decline);
        if (HasFailed())
            return;
        // A co-op that is past its time will not start any more: once a late start could no longer be on its way,
        // the side stops waiting for it.
        const Ref<CoopManager> coop = AppController::Coop();
        std::optional<DateTime> expire;
        const auto started = [&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; };
        Await(
            client,
            [&] {
                if (gameplay->Options() && !shaped && !setup.Raid) {
                    shaped = true; // Before the battle begins, when its stage reads its script. A raid's is its own.
                    if (setup.Laser)
                        HoldOneForTheBeam(*gameplay->Options());
                    else
                        OpenWithAZoneOfOne(*gameplay->Options());
                }
                if (gameplay->Data()) {
                    // The battle's own registry of networked objects is there from its start.
                    partner.Follow(owner);
                    watch.Follow(owner);
                }
                if (coop->Data())
                    expire = coop->Data()->Expire;
                return started() || (!gameplay->Data() && expire && DateTime::UtcNow() > *expire + LateStart);
            },
            ToStart * Slack);
        if (!started())
            Refused(gameplay->Data() || !expire || DateTime::UtcNow() <= *expire + LateStart
                        ? "the battle never began"
                        : "the co-op's time ran out before its battle began");
        if (HasFailed())
            return;
    } catch (const std::exception& off) {
        // A wait that ran out is a flight called off too, under faults; the side ends well if it still reaches the
        // server. Anything else that was thrown on the way is a fault of the game, and fails the side.
        const bool ranOut =
            dynamic_cast<const StateError*>(&off) && std::string_view(off.what()).starts_with("Still waiting");
        if (!setup.UnderFaults || !(dynamic_cast<const CalledOff*>(&off) || ranOut))
            throw;
        Tell("calledoff", off.what());
        Reaches(client);
        Tell("done", "1");
        return;
    }
    Tell("flight", std::to_string(gameplay->Data()->FlightId));
    if (setup.Laser) {
        FlyLaser(client, setup, partner);
        if (!HasFailed())
            Tell("done", "1");
        return;
    }
    if (setup.Raid) {
        FlyRaid(client, setup, partner);
        if (!HasFailed())
            Tell("done", "1");
        return;
    }

    Pilot pilot(client);
    pilot.LetEnemiesPass = setup.LetsPass && setup.Player == 2;
    bool partnerSeen = false;
    const auto over = [&] {
        partnerSeen = partnerSeen || partner.IsThere();
        if (!gameplay->IsRunning())
            return true;
        if (setup.Outlast && gameplay->Data())
            Outlast(*gameplay->Data());
        watch.Step();
        return false;
    };
    pilot.FlyUntil(over, setup.ShotAfter);
    if (!over()) {
        pilot.FlyUntil([&] { return over() || partnerSeen; }, ToStart);
        Tell("partner", partnerSeen ? "1" : "0");
        Tell("portrait", std::to_string(PortraitShown()));
        if (setup.Resurrect && partnerSeen)
            RaiseThePartner(client, setup, pilot, over);
        if (bond && partnerSeen && !ShareTheBond(setup, pilot, *gameplay, bond, over))
            return;
        if (!setup.Shot.empty()) {
            WritePng(setup.Shot, *TakePicture());
            Tell("shot", setup.Shot.string());
        }
        if (setup.StopAfter > 0) {
            pilot.FlyUntil(over, setup.StopAfter);
            pilot.Lift();
            TellSent(*gameplay);
            Tell("done", "1");
            return;
        }
    }
    if (!Holds(pilot.FlyUntil(over, setup.BattleSeconds), "the battle did not end in time"))
        return;
    pilot.Lift();
    Tell("ended", "1");

    Await(client, &DebriefingIsUp, ToDebrief * Slack);
    if (!Holds(DebriefingIsUp(), "no debriefing after the battle"))
        return;
    const std::string report = client.Lines.Last("(CompleteMissionRequest){");
    Tell("outcome", report.find("isVictory=True") != std::string::npos ? "victory" : "defeat");
    Tell("completions", std::to_string(client.Lines.Count("(CompleteMissionRequest){")));
    if (const size_t kills = report.find(" kills="); kills != std::string::npos)
        Tell("reported", std::to_string(std::atoi(report.c_str() + kills + 7)));
    client.Run(2); // What the answer pays reaches the counters.
    TellCurrencies();
    Tell("done", "1");
}

} // namespace corvane::CoopFlight
