#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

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

// One launch of the client that flies story point 4 with the same seed and the same finger: pressed under the ship
// and swept from side to side and up and down on a fixed script, a frame at a time from the battle's start.
std::vector<uint64_t> Fly(uint64_t seed) {
    Object listener;
    ClientDriver client(seed);
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    bool began = false;
    gameplay->MissionStartEvent.Add(&listener, [&] { began = true; });
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy}, std::nullopt,
        {&listener, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value() && began; });
    EXPECT_TRUE(started.value_or(false));

    std::vector<uint64_t> frames;
    const Vector2 middle{270, 240};
    client.PressAt(middle);
    const int count = static_cast<int>(FlightSeconds / Driver::FrameTime);
    for (int frame = 0; frame < count; ++frame) {
        const float t = static_cast<float>(frame) * Driver::FrameTime;
        client.MoveTo(middle + Vector2(std::sin(t * 1.3f) * 160, std::sin(t * 0.7f) * 120));
        frames.push_back(HashOfBattle(client.GetWorld()));
        if (!gameplay->IsRunning())
            break;
    }
    client.ReleaseAt(middle);
    client.ChecksMirror = false; // The flight is left unfinished.
    return frames;
}

TEST(SameBattle, TheSameSeedAndTheSameInputGiveTheSameBattleFrameByFrame) {
    const std::vector<uint64_t> first = Fly(7);
    const std::vector<uint64_t> second = Fly(7);
    ASSERT_EQ(first.size(), static_cast<size_t>(FlightSeconds / Driver::FrameTime));
    ASSERT_EQ(second.size(), first.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(first[frame], second[frame]) << "the battles part at frame " << frame;
    EXPECT_NE(first.front(), first.back()) << "the battle moves";
}

} // namespace
} // namespace corvane
