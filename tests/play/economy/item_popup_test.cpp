#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/presentation/screens/craft_brobot/craft_drone_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

// What an item shown as a reward or an offer opens when it is tapped. A new pilot owns the Kestrel, which can still
// evolve, and two shield boosters, which have no ranks; the Moth is not owned.

namespace corvane {
namespace {

class ItemPopup : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    static void Open(std::string_view path) {
        const Ptr<ItemConfig> config = ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path));
        ASSERT_TRUE(config) << path;
        AppContainerHolder::Container()->Get<ItemPopupInteractor>()->OpenPopup(config.Get());
    }

    ClientDriver client;
};

// The craft window of the item, once it is open.
Ref<CraftDroneWindow> CraftWindow() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (const auto found = Ref<CraftDroneWindow>(dynamic_cast<CraftDroneWindow*>(window.Get())))
            return found;
    return nullptr;
}

TEST_F(ItemPopup, AnItemThatIsNotOwnedOpensTheCraftWindow) {
    Open("drones/Moth");
    client.WaitUntil([] { return CraftWindow() != nullptr; });
    EXPECT_EQ(CraftWindow()->Title()->Text(), "Moth");
    EXPECT_FALSE(CraftWindow()->OfferButton().Panel()->IsActive()) << "opened from a popup, it names no source";
}

TEST_F(ItemPopup, AnOwnedItemThatCanStillEvolveOpensTheCraftWindow) {
    Open("ships/Kestrel");
    client.WaitUntil([] { return CraftWindow() != nullptr; });
    EXPECT_EQ(CraftWindow()->Title()->Text(), "Kestrel");
}

TEST_F(ItemPopup, AnOwnedItemWithoutRanksOpensItsInfoAndNoConfigOpensNothing) {
    client.ExpectLog("the full info popup of an item");
    Open("boosters/ShieldBooster");
    AppContainerHolder::Container()->Get<ItemPopupInteractor>()->OpenPopup(nullptr);
    client.Run(1);
}

} // namespace
} // namespace corvane
