/*
 * Pictures the deep survey event: its map button, pass, missions, briefing, rules, banner and
 * shop. The pass is reached by taps from the lobby and the other parts mostly through their
 * presenter configs, all in one client, so that windows laid over a screen are closed before the
 * next part opens. Where a picture depends on more than the screen being up, the wait looks at the
 * state behind it, such as a path at rest, an active bonus period or an item already listed. The
 * clock is fixed before boot because the event on show depends on the date.
 */
#include "engine/graphics/screen.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/universal_event/universal_event_briefing.h"
#include "game/presentation/screens/universal_event/universal_event_missions.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// False both when there is no current screen and when it is of another type, so it can be polled
// during a change of screens.
template <class T>
bool ScreenIs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen && dynamic_cast<T*>(screen.Get()) != nullptr;
}

// The deep survey after the spring season: its button on the story map, its pass and the pass's wall, the tutorial's
// missions, point 1's briefing before and after the day's bonus ships are drawn, its rules and its banner.
TEST(Shots, UniversalEvent) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    client.Tap("PLAY");
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>(); });
    client.Run(1.5f);
    Shot("survey-map-button");

    client.Tap("Survey/Button");
    client.WaitUntil([] { return ScreenIs<BattlePassScreen>(); });
    // Once the path has come to rest on the point reached.
    client.WaitUntil([] {
        // The sub-scene may not be there yet when the pass is first shown, so it is checked before
        // Moving() is asked.
        const auto* pass = dynamic_cast<BattlePassScreen*>(AppController::Window()->CurrentScreen().Get());
        return pass && pass->SubScene() && !pass->SubScene()->Moving();
    });
    client.Run(0.5f);
    Shot("survey-pass");
    // Up the path to the wall, whose button says that the survey's pass sells no premium track.
    const auto* pass = dynamic_cast<BattlePassScreen*>(AppController::Window()->CurrentScreen().Get());
    const Ref<SceneObject> middle = pass->Node().Find("Safe/Middle");
    // Found once and kept as a reference; its place on screen is read anew on each turn of the
    // loop below. The assert guards the first of these reads.
    const Ref<SceneObject> get = pass->SubScene()->Node().Find("Map/Path/Wall/Get");
    ASSERT_TRUE(get);
    // Drags the path by 300 at a time until the button's y is no more than the screen's height
    // less 400, or until six drags are made. On a screen 1920 high the bound is 1520: a button at
    // 2300 that follows the drags exactly goes to 2000, 1700 and 1400, and the loop ends after
    // three.
    for (int drags = 0; drags < 6 && Hands::PointOf(get).y > Screen::Area().height - 400; ++drags) {
        client.DragAt(Hands::PointOf(middle), {0, -300});
        // The second of running lets the path come to rest, so that the next check reads a settled
        // position.
        client.Run(1);
    }
    Shot("survey-pass-wall");
    client.Tap(get);
    client.Run(1);
    Shot("survey-pass-not-on-sale");
    // Time for the message from the tap to pass before another screen is opened.
    client.Run(3);

    // Opened with true and then awaited as the current screen, as the shop is further down. The
    // rules pass false and are cleared away by CloseOpenWindows.
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("universal_event_presenters/SurveyMissionsPresenter")),
        true));
    client.WaitUntil([] { return ScreenIs<UniversalEventMissionsScreen>(); });
    client.Run(1);
    Shot("survey-missions");

    client.Tap("Safe/List/One/Content/Play");
    client.WaitUntil([] { return ScreenIs<UniversalEventBriefingView>(); });
    client.Run(1);
    Shot("survey-briefing");
    client.Tap("Safe/Body/Rerolls/Free");
    // The wait is on the mode's data and not on the view: the draw has taken effect once the bonus
    // period is active. The data may be null, so it is checked first. The run after it gives the
    // view time to show the ships.
    client.WaitUntil([] {
        const Ref<UniversalEventModeData> event =
            AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
        return event && event->IsBonusShipsPeriodActive();
    });
    client.Run(2);
    Shot("survey-briefing-bonus");

    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("universal_event_presenters/SurveyRulesPresenter")),
        false));
    client.Run(1);
    Shot("survey-rules");
    CloseOpenWindows(client);

    // The banner needs two things: the event's live data, and the presenter config that knows the
    // banner's prefab and builds its presenter from that data.
    const Ref<IGameEventData> survey = AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/DeepSurvey")));
    const Ptr<AbstractGameEventPresenterConfig> banner =
        ConfigId<AbstractGameEventPresenterConfig>(ConfigUtils::IdOf("universal_event_presenters/SurveyBanner")).Load();
    ASSERT_TRUE(banner);
    // Opened through the view manager with the prefab and presenter put together here, where the
    // other windows leave that to PresenterConfigExtensions::Open.
    AppController::View()->OpenWindow<IGameEventBannerView>(
        banner->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(banner->MakePresenter(survey)), false);
    client.Run(1);
    Shot("survey-banner");
    CloseOpenWindows(client);

    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("universal_event_presenters/SurveyShopPresenter")), true));
    client.WaitUntil([] { return ScreenIs<UniversalEventShopView>(); });
    client.Run(1.5f);
    Shot("survey-shop");

    const auto crate = ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/SurveySupplyCrate"));
    // The shop's screen can be up before its items are, so this waits for the crate's own view.
    client.WaitUntil([&] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto* shop = dynamic_cast<UniversalEventShopView*>(screen.Get());
        return shop && shop->ItemView(crate);
    });
    // Every link of this chain is dereferenced without a check; it relies on the wait above, which
    // ended with both the shop and the crate's view present.
    client.Tap(Ref<SceneObject>(dynamic_cast<UniversalEventShopView*>(AppController::Window()->CurrentScreen().Get())
                                    ->ItemView(crate)
                                    ->Node()
                                    .Find("Info")));
    client.Run(1);
    Shot("survey-shop-rates");
}

} // namespace
} // namespace corvane
