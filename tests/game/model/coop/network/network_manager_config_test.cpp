/*
 * Checks two things about the network configuration: how its region bits turn into the list of
 * region codes, and that its byte form keeps all fields in a fixed order through a write, a read
 * and a second write.
 */
#include "game/model/coop/network/network_manager_config.h"

#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Region = NetworkManagerConfig::Region;

// The bits are 1 for us, 2 for eu, 4 for asia, 8 for jp and 16 for au, so 20 is 4 + 16 and gives
// "asia;au". Unknown bits are skipped, and if no known bit remains the answer is "eu".
TEST(NetworkManagerConfigTest, TheCloudRegionsAreTheirCodesInValueOrder) {
    const struct {
        int32_t Bits;
        const char* Ids;
    } cases[] = {
        {3, "us;eu"}, {20, "asia;au"}, {0, "eu"}, {32, "eu"}, {31, "us;eu;asia;jp;au"}, {8 | 64, "jp"},
    };
    NetworkManagerConfig config;
    for (const auto& test : cases) {
        config.CloudRegions = static_cast<Region>(test.Bits);
        EXPECT_EQ(config.CloudRegionIds(), test.Ids) << test.Bits;
    }
    EXPECT_EQ(NetworkManagerConfig::RegionToString(Region::Japan), "jp");
    EXPECT_EQ(NetworkManagerConfig::RegionToString(Region::America | Region::Asia), "eu") << "no single region";
}

// The fields hold mostly different small values, so that two swapped ones show up in the bytes.
TEST(NetworkManagerConfigTest, ItsByteFormIsItsSeventeenFieldsInOrder) {
    NetworkManagerConfig config;
    config.Version = 2;
    config.UseCloud = true;
    config.PlayerTtl = 1;
    config.WaitRoomTimeout = 2;
    config.ApplicationVersion = "1.4";
    config.ReconnectWaitTimeout = 3;
    config.ReconnectRetryTimeout = 4;
    config.PlayerBackgroundTimeout = 5;
    config.EventsTimeout = 6;
    config.LobbyServerAddress = "";
    config.ApplicationId = "app";
    config.CloudRegions = Region::Europe | Region::Australia;
    config.LimitAppPauseInGame = -1;
    config.HpChangeTimeout = 0.5f;
    config.FastPositionSendTimeout = 0.25f;
    config.PositionInterpolateSteps = 2;
    FastBufferWriter writer;
    config.Serialize(writer);
    const Bytes data = writer.ToArray();
    // The regions are 2 + 16 = 18, written as 92. The first 04ffffffff is the application name
    // that was never set, the second the pause limit of -1.
    EXPECT_EQ(ToHex(data), "82"
                           "01"
                           "81"
                           "82"
                           "83"
                           "312e34"
                           "83"
                           "84"
                           "85"
                           "86"
                           "80"
                           "04ffffffff"
                           "83"
                           "617070"
                           "92"
                           "04ffffffff"
                           "0000003f"
                           "0000803e"
                           "00000040");

    FastBufferReader reader(data);
    NetworkManagerConfig read;
    read.Deserialize(reader);
    // Nothing may be left over: a field written but not read would show here.
    EXPECT_EQ(reader.Remaining(), 0u);
    FastBufferWriter again;
    read.Serialize(again);
    // Comparing the second encoding checks every field without an equality for the type.
    EXPECT_EQ(ToHex(again.ToArray()), ToHex(data));
    EXPECT_FALSE(read.LobbyServerApplicationName) << "none stays none";
    EXPECT_EQ(read.LobbyServerAddress, "") << "and empty stays empty";
    EXPECT_EQ(read.CloudRegionIds(), "eu;au");
}

} // namespace
} // namespace corvane
