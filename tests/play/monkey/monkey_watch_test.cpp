#include "engine/canvas/events/event_system.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Load final : public Object, public ILoadingProgress {};

// A load whose cover is never taken away keeps the player waiting as surely as a lock on the input: the monkey's
// verdict names it, and lets it go once the cover goes.
TEST(MonkeyWatch, ALoadingScreenLeftStandingIsNotSettled) {
    ClientDriver client(1);
    client.Boot();
    Monkey monkey(client, 1);
    ASSERT_EQ(monkey.Unsettled(), "");
    const Ptr<Load> load = Make<Load>();
    AppController::Loading()->Show(load);
    EXPECT_NE(monkey.Unsettled(2).find("the loading screen still covers the game"), std::string::npos);
    AppController::Loading()->Hide(load);
    EXPECT_EQ(monkey.Unsettled(2), "");
}

// The lock that a closing window holds keeps taps off it; with the lock lifted, the press and the click of a tap on the
// popup as it fades out are named, and a tap while it stands open is not.
TEST(MonkeyWatch, ATapOnAWindowOnItsWayOutIsNamed) {
    ClientDriver client(1);
    client.Boot();
    CloseAllWindows(client);
    ByTap("Safe/Header/Currencies")(client);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const Ref<CurrenciesPopup> content = client.GetWorld().FindComponent<CurrenciesPopup>();
    ASSERT_TRUE(content);
    Ref<WindowBase> wallet;
    for (Ref<SceneObject> object(&content->Node()); object && !wallet; object = object->Parent())
        wallet = object->GetComponent<WindowBase>();
    ASSERT_TRUE(wallet && wallet->State() == WindowState::Open);
    const Ref<SceneObject> item = wallet->Node().Find("Frame/Body/currencies_popup/Basic/currencies_item");
    const Ref<SceneObject> close = wallet->Node().Find("Frame/Top/Close");
    ASSERT_TRUE(item && close);
    TapWatch watch;
    client.Tap(item);
    client.Run(0.5f);
    EXPECT_EQ(watch.Strays(), std::vector<std::string>{}) << "the wallet stands open";
    // The currency's info, which the tap opened over the wallet.
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (opened != wallet)
            windows->CloseWindow(*opened, true);
    client.Run(0.5f);

    windows->CloseWindow(*wallet, false);
    ASSERT_EQ(wallet->State(), WindowState::Closing);
    AppController::Input()->UnLockUIInput(windows.Get());
    client.TapAt(Hands::PointOf(close));
    const std::string where = close->Path() + " in " + wallet->Node().Name() + ", which is closing";
    ASSERT_EQ(watch.Strays().size(), 2u);
    EXPECT_TRUE(watch.Strays()[0].starts_with("a press reached " + where)) << watch.Strays()[0];
    EXPECT_TRUE(watch.Strays()[1].starts_with("a click reached " + where)) << watch.Strays()[1];
}

// A thing in the world belongs to no window: a tap on it is named while the window manager holds the input, here with
// the world's own hold lifted as the map gives way to the base menu between the press and the click, and the press on
// the map that stood open is not.
TEST(MonkeyWatch, ATapOnTheWorldWhileTheWindowsHoldTheInputIsNamed) {
    ClientDriver client(1);
    client.Boot();
    CloseAllWindows(client);
    BattleshipClickRouter::OpenStoryMap();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    client.Run(1);
    Ref<SceneObject> point;
    for (const Ref<StoryMapNode>& node : client.GetWorld().FindComponents<StoryMapNode>())
        if (!point && Reachable(Ref<SceneObject>(&node->Node())))
            point = &node->Node();
    ASSERT_TRUE(point);
    TapWatch watch;
    client.PressAt(Hands::PointOf(point));
    EXPECT_EQ(watch.Strays(), std::vector<std::string>{}) << "the map stands open";

    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    BattleshipClickRouter::OpenBaseMenu();
    ASSERT_TRUE(windows->IsInputLocked());
    EventSystem::Get().UnblockWorld(windows.Get());
    client.ReleaseAt(Hands::PointOf(point));
    ASSERT_EQ(watch.Strays().size(), 1u);
    EXPECT_TRUE(watch.Strays()[0].starts_with("a click reached " + point->Path() + " in the world while the windows"))
        << watch.Strays()[0];
}

// The question that the base menu's quit button asks: its answer that quits is left alone, and the one that stays is
// not, in English and in a language that the monkey may have chosen itself.
TEST(MonkeyWatch, TheAnswerThatQuitsIsLeftAloneInEveryLanguage) {
    ClientDriver client(1);
    client.Boot();
    Monkey monkey(client, 1);
    for (const DeviceLanguage language : {DeviceLanguage::English, DeviceLanguage::Russian}) {
        SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(language));
        if (language != DeviceLanguage::English) {
            Settings::Instance()->SetSelectedLanguage(language);
            client.WaitForRestart();
        }
        CloseAllWindows(client);
        ASSERT_TRUE(monkey.Avoided(*Hands::FindControl("Safe/Header/Quit")));
        client.Tap("Safe/Header/Quit");
        client.WaitUntil([] { return Hands::CanTap("Choices/Yes") && Hands::CanTap("Choices/No"); });
        EXPECT_TRUE(monkey.Avoided(*Hands::FindControl("Choices/Yes")));
        EXPECT_FALSE(monkey.Avoided(*Hands::FindControl("Choices/No")));
        client.Tap("Choices/No");
        client.Run(1);
    }
}

} // namespace
} // namespace corvane
