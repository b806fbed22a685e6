#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/engine_utils/sound/sound_container.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/other_threads.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace corvane {
namespace {

constexpr float FlightSeconds = 8;

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

uint64_t Place(uint64_t hash, Vector3 at) {
    return Mix(Mix(hash, Bits(at.x)), Bits(at.y));
}

// Every ship's and every flying bullet's place and hit points, in the order of the scene.
uint64_t HashOfBattle(const World& world) {
    uint64_t hash = 0;
    for (const Ref<Ship>& ship : world.FindComponents<Ship>())
        hash = Mix(Place(hash, ship->Node().Position()), Bits(ship->HitPoints()));
    for (const Ref<Bullet>& bullet : world.FindComponents<Bullet>())
        if (!bullet->InPool)
            hash = Place(hash, bullet->Node().Position());
    return hash;
}

// How the frames run from the start of the mission until its battle begins to play.
enum class WayIn {
    // Frames of a sixtieth of a second, as a device draws them.
    Frames,
    // Frames of one fixed step each, so that the scene is ready on a frame that ends on a step.
    OnTheSteps,
    // Frames of one fixed step each, half a step out of line with the steps, so that the scene is ready between two
    // steps; then a frame of half a step lines them up again.
    BetweenSteps,
};

// A frame of that many seconds, once the other threads are done, as Step waits for them.
void StepFor(ClientDriver& client, float seconds) {
    WaitForOtherThreads();
    client.RunAt(1 / seconds, seconds);
}

// A frame that ends where the fixed steps stand at that fraction of one, from 0 (on a step) to below 1.
void LineUp(ClientDriver& client, float phase) {
    float gap = phase - Time::FixedBlend();
    if (gap <= 0)
        gap += 1;
    StepFor(client, gap * Time::FixedDelta);
}

struct Flight {
    std::vector<uint64_t> Frames;
    size_t MostShips = 0;
};

// One launch of the client that flies story point 1, on an account that has cleared the prologue, with the same
// seed and the same finger: pressed under the ship and swept from side to side and up and down on a fixed script, a
// frame of a sixtieth of a second at a time from the battle's start.
Flight Fly(uint64_t seed, WayIn way, const std::function<void(ClientDriver&)>& meanwhile = {}) {
    Object listener;
    ClientDriver client(seed);
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    bool began = false;
    gameplay->MissionStartEvent.Add(&listener, [&] { began = true; });
    bool sceneReady = false;
    AppController::Scene()->SceneReadyEvent.Add(&listener, [&](SceneController&) { sceneReady = true; });
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy}, std::nullopt,
        {&listener, [&](bool ok, uint64_t) { started = ok; }});
    // The frames count from the battle's start, which the server's answer to the start may follow by some frames.
    if (way == WayIn::Frames) {
        client.WaitUntil([&] { return began; });
    } else {
        bool inLine = way == WayIn::OnTheSteps;
        LineUp(client, inLine ? 0 : 0.5f);
        constexpr int MostFrames = 30 * 50;
        for (int frame = 0; !began && frame < MostFrames; ++frame) {
            if (sceneReady && !inLine) {
                LineUp(client, 0);
                inLine = true;
            } else {
                StepFor(client, Time::FixedDelta);
            }
        }
        EXPECT_TRUE(began) << "the battle begins within half a minute";
    }

    Flight flight;
    const Vector2 middle{270, 240};
    client.PressAt(middle);
    const int count = static_cast<int>(FlightSeconds / Driver::FrameTime);
    for (int frame = 0; frame < count; ++frame) {
        const float t = static_cast<float>(frame) * Driver::FrameTime;
        client.MoveTo(middle + Vector2(std::sin(t * 1.3f) * 160, std::sin(t * 0.7f) * 120));
        if (meanwhile && frame == count / 4)
            meanwhile(client);
        flight.Frames.push_back(HashOfBattle(client.GetWorld()));
        flight.MostShips = std::max(flight.MostShips, client.GetWorld().FindComponents<Ship>().size());
        if (!gameplay->IsRunning())
            break;
    }
    client.ReleaseAt(middle);
    EXPECT_TRUE(started.value_or(false)) << "the server has started the mission";
    client.ChecksMirror = false; // The flight is left unfinished.
    return flight;
}

void ExpectTheSameBattle(const Flight& first, const Flight& second) {
    ASSERT_EQ(first.Frames.size(), static_cast<size_t>(FlightSeconds / Driver::FrameTime));
    ASSERT_EQ(second.Frames.size(), first.Frames.size());
    for (size_t frame = 0; frame < first.Frames.size(); ++frame)
        ASSERT_EQ(first.Frames[frame], second.Frames[frame]) << "the battles part at frame " << frame;
    EXPECT_NE(first.Frames.front(), first.Frames.back()) << "the battle moves";
    EXPECT_GE(first.MostShips, 4u) << "enemies fly in the flight's seconds";
}

TEST(SameBattle, TheSameSeedAndTheSameInputGiveTheSameBattleFrameByFrame) {
    ExpectTheSameBattle(Fly(7, WayIn::Frames), Fly(7, WayIn::Frames));
}

// What the client does beside the battle while it flies, as the answers and pushes of the server make it do at
// moments of their own, draws nothing that the battle would have drawn: the team-up timetable asked for again, a
// new day whose challenges the client asks for once their list has run out, and sounds that pick their clips at
// random or shuffle them, which the settings and the wall clock decide whether to play; each in the second flight only.
TEST(SameBattle, WhatTheLobbyDrawsMeanwhileDoesNotChangeIt) {
    const std::pair<const char*, std::function<void(ClientDriver&)>> cases[] = {
        {"the team-up timetable",
         [](ClientDriver&) { AppContainerHolder::Container()->Get<TeamUpManager>()->RerollPoints({}); }},
        {"the next day's challenges",
         [](ClientDriver& client) {
             client.Clock.Set(ClientDriver::Epoch.Date() + TimeSpan::FromDays(1) + TimeSpan::FromHours(2) +
                              TimeSpan::FromMinutes(1));
         }},
        {"sounds that pick their clips",
         [](ClientDriver&) {
             for (const PlaylistType playlist : {PlaylistType::Random, PlaylistType::Shuffle}) {
                 const Ptr<SoundContainer> sound = Make<SoundContainer>();
                 sound->Playlist = playlist;
                 sound->Clips.resize(4);
                 for (int play = 0; play < 8; ++play)
                     sound->GetClipConfig();
             }
         }},
    };
    const Flight quiet = Fly(7, WayIn::Frames);
    for (const auto& [what, meanwhile] : cases) {
        SCOPED_TRACE(what);
        ExpectTheSameBattle(quiet, Fly(7, WayIn::Frames, meanwhile));
    }
}

// However the frames ran on the way in, a battle begins on a frame that ends on a fixed step, and from there it is
// the same battle: whether the scene was ready on such a frame or play waited for one, and however long the frame
// was that play began in.
TEST(SameBattle, TheWayIntoTheBattleDoesNotChangeIt) {
    ExpectTheSameBattle(Fly(7, WayIn::OnTheSteps), Fly(7, WayIn::BetweenSteps));
}

} // namespace
} // namespace corvane
