#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/battle/ships/i_ship_manager.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/mechanics/mechanic_config.h"
#include "game/mechanics/stats/stat_param.h"
#include "game/server/requests/cheat_request_factory.h"
#include "game/server/session/i_connection_manager.h"
#include "game/ui/utility/ship_utility.h"
#include "game/ui/widgets/buttons/button_controller.h"
#include "game/ui/widgets/buttons/button_upgrade_controller.h"
#include "game/ui/widgets/text/number_formatter.h"
#include "game/ui/widgets/text/ui_rank.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class UpgradeButton : public testing::Test {
protected:
    UpgradeButton() {
        client.ServerSetup.AllowsCheats = true;
        client.Options.Settings["Debug.Gallery"] = "true";
        client.Boot();
    }

    void AddCoins(int32_t count) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddCurrency(
            count, ResourceId(ConfigId<CurrencyConfig>(AppController::Currency()->CreditCurrency()->Config())),
            {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
    }

    // A new object on the gallery's canvas, its component added while it is hidden.
    template <class T>
    Ref<T> Make(std::string name) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), client.Find("Gallery"));
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    ClientDriver client;
};

TEST_F(UpgradeButton, TheButtonShowsWhileTheShipCanBePaidForAndLeadsToItsInspection) {
    const Ref<ButtonUpgradeController> upgrade = Make<ButtonUpgradeController>("Upgrade");
    const Ref<ButtonController> button = Make<ButtonController>("UpgradeButton");
    upgrade->UpgradeButton = button;
    const int32_t coins = AppController::Currency()->CreditCurrency()->Value();
    AddCoins(-coins);
    upgrade->Node().SetActive(true);
    const Ptr<ShipData> ship = AppController::Ship()->PlayerShip();
    ASSERT_FALSE(ShipUtility::IsUpgradeCurrencyEnough(ship.Get()));
    EXPECT_EQ(upgrade->CanUpgrade(), button->Node().IsActive());
    const bool withoutCoins = upgrade->CanUpgrade();

    AddCoins(1000000);
    ASSERT_TRUE(ShipUtility::IsUpgradeCurrencyEnough(ship.Get()));
    upgrade->Repaint();
    EXPECT_TRUE(upgrade->CanUpgrade());
    EXPECT_TRUE(button->Node().IsActive()) << "no tutorial holds the prologue";

    // The ship comes first; its inspection screen is still to come.
    client.ExpectLog("the ship inspection screen");
    upgrade->OnClick();

    AddCoins(-1000000);
    upgrade->Repaint();
    EXPECT_EQ(upgrade->CanUpgrade(), withoutCoins);
}

TEST_F(UpgradeButton, ARankIsWrittenInItsColourAndWhiteWithoutOne) {
    const Ptr<RankInfo> s = MechanicConfig::GetRankInfo(Rank::S);
    ASSERT_TRUE(s);
    EXPECT_EQ(UIRank::GetRankWithFormat(Rank::S, 20),
              "<color=" + ColorUtility::ToRGBHex(s->RankColor) + "><size=20>S</size></color>");
    EXPECT_EQ(UIRank::GetRankWithFormat(Rank::X, 18), "<color=#FFFFFF><size=18>X</size></color>");
}

} // namespace
} // namespace corvane
