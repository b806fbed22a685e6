/*
 * Checks the marks on a ship's tile: new, equipped, augmented and selected. The test first gives
 * the player a ship through a cheat request, because a new mark needs a ship that was just
 * received, and then spawns tiles under the root canvas and reads which of their child nodes are
 * active. Selecting the tile changes more than its look, since it also clears the new mark behind
 * it.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<ShipConfig> Ship(std::string_view name) {
    return ResourceSystem::Load<ShipConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/ships/" + std::string(name) + ".asset"));
}

class InspectionTile : public testing::Test, public Object {
protected:
    InspectionTile() {
        // Must be set before Boot, which starts the server with this setup. The test gets its ship
        // by a cheat request.
        Client.ServerSetup.AllowsCheats = true;
        Client.Boot();
    }

    Ref<InspectionUniSlot> Tile(const Ptr<ShipData>& ship) {
        const Ref<SceneObject> object =
            Client.Spawn("inspection_uni_slot", Ref<SceneObject>(&UIRoot::RootCanvas()->Node()));
        const Ref<InspectionUniSlot> tile = object->GetComponent<InspectionUniSlot>();
        // The marks are read right after this call without a step, so SetData has to set them
        // itself.
        tile->SetData(ship, CommonUtility::GetSlotData(ship), {});
        return tile;
    }
    static bool Shown(const Ref<InspectionUniSlot>& tile, std::string_view path) {
        return tile->Node().Find(path)->IsActive();
    }

    ClientDriver Client;
};

TEST_F(InspectionTile, SelectingANewShipClearsItsMarkOnceAndDeselectingOnlyDropsTheBorder) {
    const Ptr<ShipConfig> halcyon = Ship("Halcyon");
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::CheatAddItem(1, ResourceId(halcyon->ConfigId()), {this, [&] { answered = true; }}));
    // The answer comes later, and the tile must not be built before the ship has arrived, or there
    // would be no new mark to clear.
    Client.WaitUntil([&] { return answered; });
    Client.Step();

    const Ref<InspectionUniSlot> fresh = Tile(Make<ShipData>(halcyon, false));
    // A precondition: if the ship were not new, the checks that its mark disappears would pass
    // without showing anything.
    ASSERT_TRUE(ShipUtility::IsNewShip(fresh->Data().As<ShipData>().Get()));
    EXPECT_TRUE(Shown(fresh, "Content/New"));
    EXPECT_FALSE(Shown(fresh, "Content/Equipped")) << "not the ship that flies";
    EXPECT_FALSE(Shown(fresh, "Augmented")) << "no amulet on it";

    fresh->UpdateSelect(true);
    EXPECT_TRUE(Shown(fresh, "Content/Selected"));
    EXPECT_FALSE(Shown(fresh, "Content/New"));
    // Asks the game state and not the tile, so a mark that was merely hidden would fail here.
    EXPECT_FALSE(ShipUtility::IsNewShip(fresh->Data().As<ShipData>().Get())) << "the mark is cleared for good";

    fresh->UpdateSelect(false);
    EXPECT_FALSE(Shown(fresh, "Content/Selected"));

    // The counterpart to the first tile: the ship in use must show the mark that the other one
    // lacks.
    const Ref<InspectionUniSlot> flying = Tile(AppController::Ship()->PlayerShip());
    EXPECT_TRUE(Shown(flying, "Content/Equipped"));
}

} // namespace
} // namespace corvane
