#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/faults.h"
#include "play/carrier/carrier_views.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<ButlerManager> Butler() {
    return AppContainerHolder::Container()->Get<ButlerManager>();
}

// A new account: no butler hired, 20 crystals, and the hiring costs 10 of them.
class ButlerScreens : public testing::Test {
protected:
    ButlerScreens() { client.ServerSetup.AllowsCheats = true; }

    void Boot() {
        client.Boot();
        client.Run(2);
        if (client.CanTap("welcome_window.template/Frame/Body/Ok") || Hands::Sees("Ready for launch"))
            client.Tap("OK");
        client.Run(1);
        for (int i = 0; i < 3 && !AppController::Window().As<WindowManager>()->OpenedWindows().empty(); ++i) {
            client.Back();
            client.Run(1);
        }
    }

    Ref<ButlerPopup> TapBuilding() {
        client.Tap("Carrier/Butler/Button");
        client.WaitUntil([] { return ActiveView<ButlerPopup>() != nullptr; });
        client.Run(0.5f);
        return ActiveView<ButlerPopup>();
    }

    Ref<ButlerScreen> Hire() {
        const Ref<ButlerPopup> popup = TapBuilding();
        EXPECT_TRUE(ViewShows(*popup, "Frame/Body/Start")) << "the hiring, while it is open";
        client.Tap(popup->Node().Find("Frame/Body/Start/Hire"));
        client.WaitUntil([] { return CarrierScreen<ButlerScreen>() != nullptr; });
        client.Run(1.5f);
        return CarrierScreen<ButlerScreen>();
    }

    ClientDriver client;
};

// The way in on a new account: the building offers the hiring, and the hire opens the butler's screen at work.
TEST_F(ButlerScreens, TheBuildingHiresTheButlerAndHisScreenShowsHimAtWork) {
    Boot();
    const Ref<ButlerPopup> popup = TapBuilding();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(ViewShows(*popup, "Frame/Body/Start"));
    EXPECT_FALSE(ViewShows(*popup, "Frame/Body/Offers")) << "no fuel before the hiring";
    const std::string hire = ViewText(*popup, "Frame/Body/Start/Hire/Content/Text");
    EXPECT_EQ(hire.find("Hire"), 0u);
    EXPECT_EQ(hire.substr(hire.size() - 3), " 10") << "with its price in crystals: " << hire;
    EXPECT_EQ(popup->Node().Find("Frame/Body/Gives/Rewards")->Children().size(), 1u) << "the butler's day";
    popup->ActionClose();
    client.Run(1);

    const Ref<ButlerScreen> screen = Hire();
    ASSERT_TRUE(screen);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 10);
    EXPECT_TRUE(Butler()->Active());
    EXPECT_TRUE(ViewShows(*screen, "Safe/Status/Timer"));
    EXPECT_EQ(ViewText(*screen, "Safe/Status/Timer/Text").rfind("Off duty in 23h", 0), 0u);
    EXPECT_EQ(ViewText(*screen, "Safe/Status/Title"), "The butler is on duty");
    EXPECT_TRUE(screen->MessageVisible()) << "a second after the idle clip began";
    EXPECT_EQ(screen->LastMessage(), "butler_status_working");
    EXPECT_FALSE(ViewButton(*screen, "Safe/Actions/Collect")->ClickEnabled) << "nothing gathered yet";
    EXPECT_FALSE(ViewButton(*screen, "Safe/More/Archive")->ClickEnabled);
    // Nothing gathered against a hold that has no room yet: the bar reads 0/0 and is drawn empty, not full.
    EXPECT_EQ(ViewText(*screen, "Safe/Status/Gathered/Progress/Text"), "0/0");
    EXPECT_EQ(RectTransform::On(*screen->Node().Find("Safe/Status/Gathered/Progress/Track/Fill"))->Width(), 0.0f);

    // Hired once for good: the building now leads to his screen, and his popup offers the fuel packs.
    client.Back();
    client.WaitUntil([] { return CarrierScreen<ButlerScreen>() == nullptr; });
    client.Run(1);
    client.Tap("Carrier/Butler/Button");
    client.WaitUntil([] { return CarrierScreen<ButlerScreen>() != nullptr; });
    client.Run(1);
    client.Tap(CarrierScreen<ButlerScreen>()->Node().Find("Safe/Actions/Refuel"));
    client.WaitUntil([] { return ActiveView<ButlerPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<ButlerPopup> fuel = ActiveView<ButlerPopup>();
    EXPECT_FALSE(ViewShows(*fuel, "Frame/Body/Start"));
    EXPECT_TRUE(ViewShows(*fuel, "Frame/Body/Offers"));
    EXPECT_FALSE(ViewShows(*fuel, "Frame/Body/Offers/First/Slot/Bonus")) << "no bonus on the single day";
    EXPECT_TRUE(ViewShows(*fuel, "Frame/Body/Offers/Second/Slot/Bonus"));
    EXPECT_EQ(ViewText(*fuel, "Frame/Body/Offers/Second/Slot/Bonus/Text"), "+25%");
}

// While the butler works a generator, the reactor's popup leads to his screen.
TEST_F(ButlerScreens, TheReactorsPopupOfAWorkingButlerLeadsToHisScreen) {
    Boot();
    Hire();
    client.Back();
    client.WaitUntil([] { return CarrierScreen<ButlerScreen>() == nullptr; });
    client.Run(1);
    client.Tap("Stage0/GeneratorButton/Button");
    client.WaitUntil([] { return ActiveView<GeneratorDescriptionPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<GeneratorDescriptionPopup> popup = ActiveView<GeneratorDescriptionPopup>();
    ASSERT_TRUE(ViewShows(*popup, "Butler")) << "the butler works the generator";
    client.Tap(popup->Node().Find("Butler"));
    client.WaitUntil([] { return CarrierScreen<ButlerScreen>() != nullptr; });
    EXPECT_EQ(ActiveView<GeneratorDescriptionPopup>(), nullptr);
}

// Hours of work pile up crates and tech points; collect hands them over once, and the archive keeps the day.
TEST_F(ButlerScreens, CollectHandsOverWhatWasGatheredOnceAndTheArchiveKeepsIt) {
    Boot();
    Hire();
    client.Clock.Advance(TimeSpan::FromHours(2.5));
    client.Run(1.5f);
    Ref<ButlerScreen> screen = CarrierScreen<ButlerScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(ViewText(*screen, "Safe/Status/Boxes/Count"), "2");
    EXPECT_EQ(screen->LastMessage(), "butler_status_ready_working");
    const Ref<ButtonController> collect = ViewButton(*screen, "Safe/Actions/Collect");
    EXPECT_TRUE(collect->ClickEnabled);

    // A collection whose answer is withheld holds the screen, and a second tap sends nothing.
    client.Server().Plan("CollectButlerRewardRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(&collect->Node()));
    client.Run(1);
    screen->ActionCollect();
    client.Run(1);
    EXPECT_EQ(client.Server().FaultTally().Seen["CollectButlerRewardRequest"], 1);
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Butler()->RewardCount() == 0; });
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "ButlerPoints"), 0);
    EXPECT_GT(CurrencyOnServer(client, "TechPoints"), 0);
    // The rewards popup takes its taps until it is gone.
    for (int i = 0; i < 6 && !AppController::Window().As<WindowManager>()->OpenedWindows().empty(); ++i) {
        client.Back();
        client.Run(1);
    }
    screen = CarrierScreen<ButlerScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(ViewText(*screen, "Safe/Status/Boxes/Count"), "0");
    EXPECT_FALSE(ViewShows(*screen, "Safe/Status/Gathered/Progress/Full"))
        << "an empty hold without a limit is not full";
    EXPECT_TRUE(ViewButton(*screen, "Safe/More/Archive")->ClickEnabled);
    client.Tap(screen->Node().Find("Safe/More/Archive"));
    client.WaitUntil([] { return ActiveView<ButlerArchivePopup>() != nullptr; });
    ASSERT_EQ(ActiveView<ButlerArchivePopup>()->Items().size(), 1u);
    EXPECT_FALSE(ActiveView<ButlerArchivePopup>()->Items()[0]->Items().empty());
}

// Fuel bought while he works: what he gathered before it stays counted, on the client as on the server.
TEST_F(ButlerScreens, FuelBoughtAfterHisFirstPointsKeepsThemCounted) {
    Boot();
    Hire();
    // His shift makes a point each 144 seconds.
    client.Clock.Advance(TimeSpan::FromMinutes(5));
    client.Run(1.5f);
    ASSERT_EQ(HeldCurrency("ButlerPoints"), 2);
    const DateTime stop = Butler()->StopTime();
    client.Tap(CarrierScreen<ButlerScreen>()->Node().Find("Safe/Actions/Refuel"));
    client.WaitUntil([] { return ActiveView<ButlerPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap(ActiveView<ButlerPopup>()->Node().Find("Frame/Body/Offers/First/Buy"));
    client.WaitUntil([&] { return Butler()->StopTime() > stop; });
    client.Run(1.5f);
    EXPECT_EQ(CurrencyOnServer(client, "ButlerPoints"), 2);
    EXPECT_EQ(HeldCurrency("ButlerPoints"), 2) << "the points made before the fuel";
}

// A hiring or a collection that the server refuses leaves everything usable and nothing paid.
TEST_F(ButlerScreens, ARefusedHiringOrCollectionPaysNothingAndLeavesTheScreensUsable) {
    Boot();
    client.Server().Plan("BuyRequest", Fault::Refuse);
    const Ref<ButlerPopup> popup = TapBuilding();
    client.Tap(popup->Node().Find("Frame/Body/Start/Hire"));
    // The screen opens whatever the shop said, finds nothing to show, and goes back with the popup.
    client.Run(3);
    ASSERT_TRUE(AppController::Window()->CurrentScreen());
    EXPECT_FALSE(CarrierScreen<ButlerScreen>()) << "back on the play window";
    EXPECT_EQ(AppController::Window()->CurrentScreen()->WindowData()->Prefab.Id,
              UIPrefabConfig::Instance()->PlayWindow.Id().Id);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);
    EXPECT_FALSE(Butler()->Active());
    EXPECT_FALSE(ActiveView<LoadWindow>()) << "the loading window is gone";
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    ASSERT_TRUE(ActiveView<ButlerPopup>());
    EXPECT_TRUE(ViewShows(*ActiveView<ButlerPopup>(), "Frame/Body/Start")) << "the hiring is still open";

    // A hiring whose answer is withheld sends nothing more for a second press, and is paid once when it comes.
    const int bought = client.Server().FaultTally().Seen["BuyRequest"];
    client.Server().Plan("BuyRequest", Fault::Hold);
    const Ref<ButlerPopup> again = ActiveView<ButlerPopup>();
    client.Tap(again->Node().Find("Frame/Body/Start/Hire"));
    client.Run(1);
    again->ActionStart();
    client.Run(1);
    EXPECT_EQ(client.Server().FaultTally().Seen["BuyRequest"], bought + 1);
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return CarrierScreen<ButlerScreen>() != nullptr; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 10) << "paid once";

    // A refused collection hands nothing over, and the next one does.
    client.Clock.Advance(TimeSpan::FromHours(1.5));
    client.Run(1.5f);
    client.Server().Plan("CollectButlerRewardRequest", Fault::Refuse);
    client.Tap(CarrierScreen<ButlerScreen>()->Node().Find("Safe/Actions/Collect"));
    client.Run(2);
    EXPECT_FALSE(ActiveView<LoadWindow>()) << "the loading window is gone";
    EXPECT_EQ(Butler()->RewardCount(), 1);
    EXPECT_TRUE(Butler()->ArchiveIsEmpty());
    ASSERT_TRUE(CarrierScreen<ButlerScreen>());
    EXPECT_TRUE(ViewButton(*CarrierScreen<ButlerScreen>(), "Safe/Actions/Collect")->ClickEnabled);
    client.Tap(CarrierScreen<ButlerScreen>()->Node().Find("Safe/Actions/Collect"));
    // The collection's time comes as an event ahead of its answer, which is what fills the archive.
    client.WaitUntil([] { return Butler()->RewardCount() == 0 && !Butler()->ArchiveIsEmpty(); });
    EXPECT_EQ(Butler()->RewardCount(), 0);
    EXPECT_FALSE(Butler()->ArchiveIsEmpty());
}

} // namespace
} // namespace corvane
