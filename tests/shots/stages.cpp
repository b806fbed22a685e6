#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/gameplay_manager.h"
#include "shots/shot.h"
#include "support/client/battle_flight.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace corvane {
namespace {

// Each story stage in its first minute at Easy, pictured mid-wave: the first moment after the opening seconds with six
// enemies and hostile shots on the screen at once, or the minute's end. The picture holds at least six, and the
// player's hull at about a tenth of the canvas's width.
TEST(Shots, StagesMidWave) {
    for (int32_t point = 1; point <= 13; ++point) {
        SCOPED_TRACE(testing::Message() << "point " << point);
        ClientDriver client;
        client.ServerSetup.ShapeNewAccount = [point](ServerData& model) {
            CompletedUpTo(model, point - 1, ClientDriver::Epoch);
            model.items->push_back(
                {.Config = ResourceId(ConfigUtils::IdOf("ships/Halcyon")), .Id = ItemId(40), .Count = 1});
        };
        client.Boot();
        for (const char* missing : {"sending a body's hit points to the co-op partner",
                                    "telling the co-op partner that a body is about to be destroyed",
                                    "destroying a networked object through the co-op objects registry"})
            client.AllowLog(missing);
        Object owner;
        const Ref<Ship> ship = FlyStory(client, owner, point);
        ASSERT_TRUE(ship);
        Pilot pilot(client);
        pilot.Fly(3);
        int seen = 0;
        pilot.FlyUntil([&] { return (seen = CountOnScreen().Total()) >= 6; }, 57);
        pilot.Lift();
        const float width = HullWidthShare(*ship);
        char name[32];
        std::snprintf(name, sizeof name, "stage-%02d-mid-wave", point);
        Shot(name);
        EXPECT_GE(seen, 6) << "enemies and their fire on the screen";
        EXPECT_GT(width, 0.09f) << "the hull's share of the width";
        EXPECT_LT(width, 0.13f) << "the hull's share of the width";
        AppController::Gameplay()->AbortGame();
    }
}

} // namespace
} // namespace corvane
