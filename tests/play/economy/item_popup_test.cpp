#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/presentation/screens/craft_brobot/craft_drone_window.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "play/hangar/hangar_windows.h"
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

    static Ref<Popup> Shell() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<Popup>(dynamic_cast<Popup*>(window.Get()));
                popup && popup->State() == WindowState::Open)
                return popup;
        return nullptr;
    }

    ClientDriver client;
};

TEST_F(ItemPopup, AnItemThatIsNotOwnedOpensTheCraftWindow) {
    Open("drones/Moth");
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() != nullptr; });
    EXPECT_EQ(hangar::Opened<CraftDroneWindow>()->Title()->Text(), "Moth");
}

TEST_F(ItemPopup, AnOwnedItemThatCanStillEvolveOpensTheCraftWindow) {
    Open("ships/Kestrel");
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() != nullptr; });
    EXPECT_EQ(hangar::Opened<CraftDroneWindow>()->Title()->Text(), "Kestrel");
}

TEST_F(ItemPopup, AnOwnedItemWithoutRanksOpensItsInfoAndNoConfigOpensNothing) {
    AppContainerHolder::Container()->Get<ItemPopupInteractor>()->OpenPopup(nullptr);
    client.Run(1);
    EXPECT_FALSE(Shell());
    Open("boosters/ShieldBooster");
    client.WaitUntil([] { return Shell() && Shell()->Inner(); });
    const Ref<PopupContent> content = Shell()->Inner();
    const auto* info = dynamic_cast<PopupInfo*>(content.Get());
    ASSERT_TRUE(info) << "the full info popup, as the item's slot names no other";
    const Ptr<ItemData> shown = info->Shown().As<ItemData>();
    ASSERT_TRUE(shown) << "the player's own item";
    EXPECT_EQ(shown->Config->ConfigId(), ConfigUtils::IdOf("boosters/ShieldBooster"));
    EXPECT_EQ(shown->Count(), 2);
}

} // namespace
} // namespace corvane
