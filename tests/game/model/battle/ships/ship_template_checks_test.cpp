/*
 * Compiles a small set of content and checks the errors reported for ship templates that lack a
 * NetworkId or a drone mount. Errors writes the settings, three ship configs and their templates,
 * compiles them and returns the messages; the test feeds it a table of player and enemy templates.
 * The whole list is compared, so an extra message fails a row just as a missing one does.
 */
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

// A player's ship and an enemy, with the templates that each config names, and a drone, whose hull the player flies
// but which has no drones of its own.
std::vector<std::string> Errors(std::string_view player, std::string_view enemy) {
    TestContent content;
    // The settings are copied from the real assets, so the small content set compiles under the
    // same settings.
    std::ifstream settings(SourceRoot() / "assets" / "settings.json");
    std::stringstream text;
    text << settings.rdbuf();
    content.Write("settings.json", text.str());
    content.Write("configs/ships.yaml", R"(type: ShipConfig
records:
  Hawk: {SlotType: Ship, ControlType: Player}
  Raider: {SlotType: Ship, ControlType: Enemy}
  Wisp: {ControlType: Player}
)");
    // Wisp has the ControlType Player but no SlotType and no mounts, and it must raise no error in
    // any row. This keeps the mount rule from spreading to drones.
    content.Write("ships/wisp.yaml", "Ship: {Config: Wisp}\nNetworkId: {}\n");
    content.Write("ships/hawk.yaml", player);
    content.Write("ships/raider.yaml", enemy);
    return content.Compile().Errors;
}

TEST(ShipTemplateChecks, ShipTemplatesNeedNetworkIdsOnTheRootAndOnThePlayersDroneMounts) {
    const std::string enemy = "Ship: {Config: Raider}\nNetworkId: {}\n";
    // The children key stands at the root level, so this text can be appended to a template that
    // ends in a line break.
    const std::string mounts = "children:\n"
                               "  left: {SlotPoint: {Type: Drone, Kind: Left}, NetworkId: {}}\n"
                               "  right: {SlotPoint: {Type: Drone, Kind: Right}, NetworkId: {}}\n";
    const std::string player = "Ship: {Config: Hawk}\nNetworkId: {}\n";
    const std::string noRootId{"ships/raider.yaml:1: the ship template 'ships/raider' needs a NetworkId on its root"};
    const std::string noMount{"ships/hawk.yaml:1: the player ship template 'ships/hawk' needs a Drone SlotPoint of "
                              "Kind Left and one of Kind Right, each with a NetworkId"};
    // The faulty player templates have no mounts, a right mount without a NetworkId, and a right
    // mount of the wrong type. They give the same single message, which states the whole
    // requirement and not the part that is missing.
    const struct {
        std::string player, enemy;
        std::vector<std::string> errors;
    } cases[] = {
        {player + mounts, enemy, {}},
        // An enemy needs no drone mounts.
        {player + mounts, "Ship: {Config: Raider}\n", {noRootId}},
        {player, enemy, {noMount}},
        {player + "children:\n  left: {SlotPoint: {Type: Drone, Kind: Left}, NetworkId: {}}\n"
                  "  right: {SlotPoint: {Type: Drone, Kind: Right}}\n",
         enemy,
         {noMount}},
        {player + "children:\n  left: {SlotPoint: {Type: Drone, Kind: Left}, NetworkId: {}}\n"
                  "  right: {SlotPoint: {Type: BaseWeapon, Kind: Right}, NetworkId: {}}\n",
         enemy,
         {noMount}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Errors(c.player, c.enemy), c.errors) << c.player << "\n--\n" << c.enemy;
}

} // namespace
} // namespace corvane
