/*
 * Checks how a presenter config is opened, how a popup carries a presenter for its content, and
 * when a game event may show its banner. The fixture boots a client, loads the interface bundle,
 * clears the windows, loads the lobby scene and keeps the link to the play window's presenter. The
 * tests go from such a link to its prefab, its parameters and its open window, and then run the
 * client for a while, as opening finishes in later frames. The event test also reads the stored
 * settings, which decide whether a banner may open again.
 */
#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/game_events/game_event_presenter_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/lobby/play_window_presenter.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// A parameter record that the play window's presenter does not accept, for the checks on a wrong
// kind.
struct OtherParameters : Object, IPresenterParameters {};

class Presenters : public testing::Test {
protected:
    Presenters() {
        Client.Boot();
        // The optional tells "not answered yet" from "answered with failure", so the wait ends
        // either way.
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        Client.WaitUntil([&] { return loaded.has_value(); });
        AppController::Window()->CloseAllWindows();
        Client.LoadScene("Lobby");
        Client.Step();
        Link = UIPrefabConfig::Instance()->PlayWindowPresenter;
    }

    ClientDriver Client;
    PresenterConfigLinkSafe Link;
};

TEST_F(Presenters, AConfigOpensItsViewWithItsDefaultsUnlessGivenItsOwnKindOfParameters) {
    EXPECT_EQ(PresenterConfigExtensions::GetPrefab(Link), UIPrefabConfig::Instance()->PlayWindow.Id());
    EXPECT_TRUE(PresenterConfigExtensions::CanOpen(Link));
    // An explicit null is refused, while leaving the argument out, as in the line above, takes the
    // defaults.
    EXPECT_FALSE(PresenterConfigExtensions::CanOpen(Link, nullptr));
    EXPECT_FALSE(PresenterConfigExtensions::CanOpen(Link, Make<OtherParameters>()));

    Ptr<OtherParameters> other;
    // The answer is false because the config's record is of another kind, yet the output is still
    // filled with a default record of the asked kind.
    EXPECT_FALSE(PresenterConfigExtensions::TryGetParameters(Link, other));
    EXPECT_TRUE(other); // The default record.
    const Ptr<PlayWindowPresenterParameters> defaults =
        PresenterConfigExtensions::GetParameters<PlayWindowPresenterParameters>(Link);
    EXPECT_EQ(defaults->MaxVisibleOffers, 4);

    // The defaults are a new record each time, so a caller may change its own; its callback waits for the open screen.
    bool opened = false;
    defaults->Callback = {Owner::None(), [&] { opened = true; }};
    // The callback was set on the record fetched before, so a freshly fetched one must still be
    // without it.
    EXPECT_FALSE(PresenterConfigExtensions::GetParameters<PlayWindowPresenterParameters>(Link)->Callback);
    ASSERT_TRUE(PresenterConfigExtensions::Open(Link, defaults, false));
    EXPECT_FALSE(opened);
    Client.Run(1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Client.Sees("500")); // The coins and crystals of a new account, not the kit's sample numbers.
    EXPECT_TRUE(Client.Sees("20"));
    EXPECT_FALSE(Client.Sees("12,480"));

    EXPECT_FALSE(PresenterConfigExtensions::Open(PresenterConfigLink(), false));
    EXPECT_EQ(PresenterConfigExtensions::GetPrefab(PresenterConfigLink()), PrefabId::Invalid);
}

TEST_F(Presenters, APopupFromTheViewManagerCarriesItsPresenterToItsContent) {
    ASSERT_TRUE(PresenterConfigExtensions::Open(Link, false));
    Client.Run(0.5f);
    // The presenter handed over is null, and the popup's inner data must still be of the kind that
    // carries one for this view.
    const Ptr<Popup::Data> data = AppController::View()->OpenPopup<IPlayWindowView>(
        PopupYesNo::Prefab().Id(), Ptr<IWindowPresenter<IPlayWindowView>>(), false);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->InnerData.As<PopupContentViewData<IPlayWindowView>>());
    Client.Run(0.5f);
    // The predicate returns false for every prefab, and the answer is still true while the popup
    // is up, so it does not pick the windows to count.
    EXPECT_TRUE(AppController::Window()->IsAnyWindowOpen([](PrefabId) { return false; }));
    Client.Back();
    Client.Run(0.5f);
    EXPECT_FALSE(AppController::Window()->IsAnyWindowOpen([](PrefabId) { return false; }));
    EXPECT_FALSE(AppController::Window()->IsInputLocked());
}

// A game event's banner needs the event's presenter config. An event without one shows no banner and stores no start;
// one with it opens its banner once for each start; a link to an event that is not there is a fault of the content,
// from every operation.
TEST_F(Presenters, AGameEventsBannerNeedsItsEventAndThatEventsPresenter) {
    const uint32_t supply = ConfigUtils::IdOf("game_events/MorningSupply");
    ASSERT_TRUE(AppController::GameEvent()->GameEvent(ConfigId<AbstractGameEventConfig>(supply)));
    auto banner = Make<OpenWindowGameEventPresenterConfig>();
    banner->GameEventConfig = AbstractGameEventConfigLinkSafe(ConfigId<AbstractGameEventConfig>(supply));
    EXPECT_EQ(banner->ViewPrefab(), PrefabId::Invalid);
    EXPECT_FALSE(banner->CanOpen());
    EXPECT_FALSE(banner->Open(false));
    EXPECT_FALSE(Settings::Instance()->HasTimeByConfig(supply)) << "nothing opened, so no start is stored";

    const uint32_t pass = ConfigUtils::IdOf("game_events/SpringPass");
    const Ref<IGameEventData> run = AppController::GameEvent()->GameEvent(ConfigId<AbstractGameEventConfig>(pass));
    // The rest needs an event that is running at the client's time.
    ASSERT_NE(run->Status(), GameEventStatus::Inactive);
    banner->GameEventConfig = AbstractGameEventConfigLinkSafe(ConfigId<AbstractGameEventConfig>(pass));
    EXPECT_TRUE(banner->ViewPrefab().Valid());
    ASSERT_TRUE(banner->CanOpen());
    EXPECT_TRUE(banner->Open(false));
    Client.Run(0.5f);
    EXPECT_EQ(Client.GetWorld().FindComponents<SimpleGameEventWindow>().size(), 1u);
    // The stored value is the start time of this run. It is what the next CanOpen is refused by,
    // as this start has then been shown.
    EXPECT_EQ(Settings::Instance()->GetTimeByConfig(pass), run->StartTime());
    EXPECT_FALSE(banner->CanOpen()) << "once for this start";

    // Looking up the unknown id logs this path, so the line is announced before the operations
    // run.
    Client.ExpectLog("1/7/9171.json");
    banner->GameEventConfig = AbstractGameEventConfigLinkSafe(ConfigId<AbstractGameEventConfig>(9171));
    // The calls are wrapped in functions because the matcher has to make each call itself to catch
    // what it throws.
    const std::function<void()> operations[] = {[&] { banner->ViewPrefab(); }, [&] { banner->CanOpen(); },
                                                [&] { banner->Open(false); }};
    for (const auto& operation : operations)
        EXPECT_THAT(operation, testing::ThrowsMessage<NullError>(testing::HasSubstr("Config not found")));
}

} // namespace
} // namespace corvane
