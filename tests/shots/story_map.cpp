/*
 * Pictures the story map, its chapter list and the booster purchase popup from a client driven in
 * the test. For the map, the account is shaped before the client boots, and each screen is awaited
 * by type and given time to run before its shot. The popup needs no such account: it is opened
 * from its presenter config with parameters filled in by hand.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/map/chapters_presenter.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "local_server/modes/mode_progress.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pilot who has cleared the first three sectors, one of them at Hard.
void Cleared(ServerData& model) {
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    ServerData::Mode& mode = ModeProgress::Record(model, story, ClientDriver::Epoch);
    // Gives points 1, 2 and 3 the complexities Easy, Hard and Easy, each with a count of 1.
    for (int32_t number = 1; number <= 3; ++number) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        point->complexity = static_cast<int32_t>(number == 2 ? MissionComplexity::Hard : MissionComplexity::Easy);
        point->count = 1;
        mode.points->push_back(point);
    }
}

template <class T>
bool Showing() {
    return AppController::Window()->CurrentScreen().Is<T>();
}

TEST(Shots, StoryMap) {
    ClientDriver client;
    // Set before Boot, so that the account the client starts with already holds the three points.
    client.ServerSetup.ShapeNewAccount = Cleared;
    client.AllowLog("the lobby camera");
    client.Boot();

    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    // The type check ends the wait as soon as the map is the current screen; the second of running
    // after it lets the map settle before the picture.
    client.WaitUntil([] { return Showing<StoryMapWindow>(); });
    client.Run(1);
    Shot("story-map");

    // As the portal does while the map is up.
    AppController::Window()->CurrentScreen().As<StoryMapWindow>()->SwitchChapter(2);
    client.Run(1.5f);
    Shot("story-map-chapter-2");

    client.Tap("Chapters");
    client.WaitUntil([] { return Showing<ChaptersWindow>(); });
    client.Run(1);
    Shot("chapters");
}

TEST(Shots, BoosterPopup) {
    ClientDriver client;
    client.Boot();
    const auto parameters = Make<BoosterBuyPresenterParameters>();
    parameters->Currency = ConfigId<CurrencyConfig>(AppController::Currency()->EnergyCurrency()->Config()->ConfigId());
    parameters->CurrencyValue = 5;
    // Each name is joined into a config path, so "ShieldedStartPowerUp" becomes
    // "Assets/Editor/Configs/power_ups/ShieldedStartPowerUp.asset". The list's order is the order
    // in PowerUps.
    for (const char* name :
         {"OverchargePowerUp", "OverchargeCoinsPowerUp", "ShieldedStartCrystalPowerUp", "ShieldedStartPowerUp"})
        parameters->PowerUps.emplace_back(
            AssetResolver::MakeId(std::string("Assets/Editor/Configs/power_ups/") + name + ".asset"));
    ASSERT_TRUE(
        PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(AssetResolver::MakeId(
                                            "Assets/Editor/Configs/booster_presenters/BoosterBuyPresenter.asset")),
                                        parameters, false));
    client.Run(1);
    Shot("booster-popup");
}

} // namespace
} // namespace corvane
