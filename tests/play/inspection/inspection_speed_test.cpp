/*
 * Checks how smoothly the inspection screen moves on a booted client. The fixture opens the screen
 * and waits until it rests, so both tests start from the same state. One turns the pager by a page
 * and follows a preloaded model from the right-hand place to the centre. The other fills the
 * inventory grid with two hundred entries, sweeps it once to warm it up and counts allocations on
 * a second sweep.
 */
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace corvane {
namespace {

class InspectionSpeed : public testing::Test {
protected:
    // Windows still open after the boot are closed before the screen is requested. The tests use
    // Screen() without a null check, so the constructor has to wait until it is open.
    InspectionSpeed() {
        client.Boot();
        client.Run(2);
        CloseOpenWindows(client);
        ShipUtility::OpenInspection(false);
        client.WaitUntil([] { return Screen() && Screen()->State() == WindowState::Open; });
        client.Run(1);
    }

    static Ref<InspectionView> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        // The cast gives null while another kind of screen is current, which lets the constructor
        // poll this during the opening.
        return screen ? Ref<InspectionView>(dynamic_cast<InspectionView*>(screen.Get())) : nullptr;
    }

    // The model shown on the page of that place of the pager: the left, centre or right one.
    static Ref<SceneObject> ModelOn(std::string_view place) {
        const Ref<SceneObject> page = Screen()->Pages()->Node().Find("Pages/RoundPageItem" + std::string(place));
        // A holder counts only if it and its spawned model are both active, so a page whose model
        // is not there yet yields null.
        for (const Ref<UI3DController>& holder : page->GetComponentsInChildren<UI3DController>())
            if (holder->Node().IsActiveInHierarchy() && holder->Spawned() && holder->Spawned()->IsActiveInHierarchy())
                return holder->Spawned();
        return nullptr;
    }

    ClientDriver client;
};

// The next ship's page and model wait beside the one on show, so a turn brings in what is already there; when it has
// arrived, the page after it has its model as well.
TEST_F(InspectionSpeed, TheNextShipIsShownWithTheModelThatWaitedBesideIt) {
    const Ref<InspectionView> screen = Screen();
    const Ptr<Object> first = screen->SelectedObject();
    const Ref<SceneObject> waiting = ModelOn("Right");
    ASSERT_TRUE(waiting) << "the next ship's model is loaded ahead";
    const Vector3 before = waiting->Position();

    screen->Pages()->NextPage();
    client.Step();
    EXPECT_NE(waiting->Position(), before) << "the next frame already moves the next ship in";
    EXPECT_TRUE(waiting->IsActiveInHierarchy());
    int frames = 1;
    // The cap keeps a pager that never comes to rest from hanging the test.
    while (screen->Pages()->Moving() && frames < 600) {
        client.Step();
        ++frames;
    }
    EXPECT_NE(screen->SelectedObject(), first);
    EXPECT_EQ(ModelOn("Center"), waiting) << "the model that waited is the one shown, not loaded again";
    EXPECT_TRUE(ModelOn("Right")) << "the ship after it is loaded ahead in the same frame";
    RecordProperty("turn_frames", frames);
    std::printf("A turn to the next ship: %d frames until it rests\n", frames);
}

// Two hundred ships in the grid: once each has been on show, scrolling over them allocates nothing. The frames are
// stepped alone, without the driver's own work between them.
TEST_F(InspectionSpeed, AHangarOfTwoHundredScrollsWithoutAllocating) {
    const Ref<InspectionInventory> inventory = Screen()->Inventory();
    std::vector<Ptr<Object>> items;
    for (const Ptr<ShipData>& ship : AppController::Ship()->AllPlayerShipDatas())
        items.push_back(ship);
    ASSERT_FALSE(items.empty());
    // The filler reuses the configs of the first three entries: starting from three ships, sizes
    // 3, 4 and 5 pick entries 0, 1 and 2, and size 6 begins again at 0.
    while (items.size() < 200)
        items.push_back(Make<ShipData>(items[items.size() % 3].As<ShipData>()->Config, false));
    inventory->SetData(
        items, PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/items/inspection_uni_slot.template")),
        [](const Ptr<Object>& item) { return ShipUtility::GetSlotData(*item.As<ShipData>()); },
        [](const Ptr<Object>&) {});
    client.Run(0.5f);
    ASSERT_EQ(inventory->Slots().size(), 200u);

    const Ref<ScrollView> scroll = inventory->Node().Find("Scroll")->GetComponent<ScrollView>();
    RectTransform& content = *scroll->Content;
    const auto sweep = [&](bool measured) {
        size_t allocations = 0;
        for (int step = 0; step <= 100; ++step) {
            // Steps 0 to 100 put the content at 0, 60, 120 and so on up to 6000, which makes 101
            // frames.
            content.SetAnchoredPosition({0, 60.0f * static_cast<float>(step)});
            // The world step alone runs inside the counter; moving the content happens before it
            // and is not counted.
            if (measured)
                allocations += AllocationsOf([&] { client.GetWorld().Step(1 / 60.0f); });
            else
                client.Step();
        }
        return allocations;
    };
    ASSERT_GT(content.Height(), 6000 - 1) << "the sweep goes over the whole grid";
    // This pass takes the one-time cost of slots coming into view, which would otherwise be
    // counted in the measured sweep.
    sweep(false);
    const size_t allocations = sweep(true);
    RecordProperty("scroll_allocations", static_cast<int>(allocations));
    std::printf("Scrolling a hangar of 200 over 101 frames: %zu allocations\n", allocations);
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace corvane
