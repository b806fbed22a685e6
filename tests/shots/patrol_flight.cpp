/*
 * Plays one patrol session from briefing to debriefing, then changes the account on the local
 * server to reach the screens of a pilot without free keys. The order is essential: the same Play
 * button is pressed twice, and it leads to the booster popup while keys are left and to the
 * key-need popup once they are used. Full screens are awaited through PatrolScreen, while popups
 * are looked up as components in the client's world. The pass popup comes last and is opened
 * directly through its presenter.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/patrol/patrol_briefing.h"
#include "game/presentation/screens/patrol/patrol_debriefing.h"
#include "game/presentation/screens/patrol/patrol_popups.h"
#include "game/presentation/screens/patrol/patrol_shop.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Asks for the current screen on every call and gives null when that screen is not a T. Callers
// therefore wait for a non-null result before they dereference it, and do not keep the screen
// across steps.
template <class T>
Ref<T> PatrolScreen() {
    return AppController::Window()->CurrentScreen().As<T>();
}

// Puts the name into the config path before looking up its id: "PatrolBattlePass" becomes
// "patrol_flight_presenters/PatrolBattlePass".
ConfigId<AbstractPresenterConfig> PatrolPresenter(std::string_view name) {
    return ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf(Args("patrol_flight_presenters/{0}", name)));
}

// A pilot in the middle of a patrol shift: a sector's briefing, its booster popup, the debriefing of a won flight,
// then with the day's free keys used the key-need popup, the key shop and the patrol pass popup.
TEST(Shots, PatrolFlight) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Boot();
    const Ref<PatrolModeData> patrol =
        AppController::Mode()->ModeAs<PatrolModeData>(ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol")));
    ASSERT_TRUE(patrol);
    // Set by the callback below, which holds it by reference. The wait keeps the client running
    // until the callback has come, so the briefing's point data is read only after the patrol info
    // has arrived.
    bool fetched = false;
    patrol->GetPatrolInfo({Owner::None(), [&] { fetched = true; }});
    client.WaitUntil([&] { return fetched; });
    client.Run(1);
    CloseWindowsUntilNoneIsOpen(client);

    patrol->OpenBriefing(patrol->GetPointData(1), MissionComplexity::None, true);
    client.WaitUntil([] { return PatrolScreen<PatrolBriefingView>() != nullptr; });
    client.Run(1.5f);
    Shot("patrol-briefing");

    // This Play does not start the flight yet; the booster popup comes between, and its own Play
    // button does.
    client.Tap(Ref<SceneObject>(&PatrolScreen<PatrolBriefingView>()->PlayButton()->Node()));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<BoosterBuyPopup>() != nullptr; });
    client.Run(1);
    client.Tap(Ref<SceneObject>(client.GetWorld().FindComponent<BoosterBuyPopup>()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Data is checked before its state because there may be no battle yet while the client is
    // still loading one. The explicit limit of 30 bounds the wait for the start.
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    // Ends the battle at once instead of flying it; passing true makes it a won one, as the
    // debriefing needs.
    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return PatrolScreen<PatrolDebriefingScreen>() != nullptr; }, 30);
    client.Run(2.5f);
    Shot("patrol-debriefing");

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Done only after the first flight, since used-up keys would have put the key-need popup in
    // place of the booster popup above. The crystals are there for the purchase in the key shop
    // further down.
    client.Server().Change(uid, [](Turn& turn) {
        Limits::Raise(turn, ResourceId(ConfigUtils::IdOf("limits/PatrolFreeKeys")), 3);
        Wallet::Change(turn, ResourceId(ConfigUtils::IdOf("currencies/Crystals")), 40);
    });
    client.Run(1);
    client.Tap(Ref<SceneObject>(PatrolScreen<PatrolDebriefingScreen>()->Node().Find("Safe/Buttons/Retry")));
    client.WaitUntil([] { return PatrolScreen<PatrolBriefingView>() != nullptr; });
    client.Run(1);
    client.Tap(Ref<SceneObject>(&PatrolScreen<PatrolBriefingView>()->PlayButton()->Node()));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<PatrolKeyNeedView>() != nullptr; });
    client.Run(1);
    Shot("patrol-key-need");

    client.Tap("Get keys");
    client.WaitUntil([] { return PatrolScreen<PatrolShopView>() != nullptr; });
    client.Run(1.5f);
    Shot("patrol-key-shop");
    client.Tap(Ref<SceneObject>(&PatrolScreen<PatrolShopView>()->CrystalButton()->Node()));
    // Short on purpose, to catch the screen just after the purchase tap; the longer run after the
    // picture lets it finish before the pass opens.
    client.Run(0.4f);
    Shot("patrol-key-shop-flight");
    client.Run(2);

    // Asserting the result makes a refused opening fail here instead of in the wait that follows.
    ASSERT_TRUE(PresenterConfigExtensions::Open(PatrolPresenter("PatrolBattlePass"), false));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<PatrolBattlePassView>() != nullptr; });
    client.Run(1);
    Shot("patrol-pass");
}

} // namespace
} // namespace corvane
