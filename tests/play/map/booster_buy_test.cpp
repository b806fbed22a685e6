/*
 * Drives the booster popup through a whole client and its local server, and reads the outcome from
 * the scene's labels and buttons. Open hands the popup its prices, its power-ups and a Play
 * callback that records each choice in played, so a test can compare what was tapped with what was
 * passed on. Boot has to come first, since SetCoins and Open both reach into AppController.
 * SetCoins comes before Open in the tests that need a given balance. The last test opens the popup
 * by itself, because Open waits for two rows and that test expects none.
 */
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The id is derived from the asset's path, so the same name gives an equal id wherever it is made;
// the comparisons with played rest on that. The name is the file's, without folder or extension.
ConfigId<PowerUpConfig> PowerUp(std::string_view name) {
    return ConfigId<PowerUpConfig>(AssetResolver::MakeId(Args("Assets/Editor/Configs/power_ups/{0}.asset", name)));
}

// The popup that the priced briefings open, opened here as they will: Overcharge offered first, its coin price given
// before its crystal one.
class BoosterBuy : public testing::Test {
protected:
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this function
    // alone.
    void Open() {
        const auto parameters = Make<BoosterBuyPresenterParameters>();
        // The mission's own price, 5 energy, which the play button shows as "Play <sprite=2> 5".
        parameters->Currency =
            ConfigId<CurrencyConfig>(AppController::Currency()->EnergyCurrency()->Config()->ConfigId());
        parameters->CurrencyValue = 5;
        // Four power-ups make two rows of two prices each: row 0 is Overcharge, row 1 the shielded
        // start.
        parameters->PowerUps = {PowerUp("OverchargeCoinsPowerUp"), PowerUp("ShieldedStartPowerUp"),
                                PowerUp("OverchargePowerUp"), PowerUp("ShieldedStartCrystalPowerUp")};
        parameters->Play = [this](const std::vector<ConfigId<PowerUpConfig>>& chosen) {
            played.push_back(chosen);
            return true;
        };
        ASSERT_TRUE(PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(Config()), parameters, false));
        // Popup() is null until the popup is in the world, and it is looked up anew at each call.
        client.WaitUntil([this] { return Popup() && Rows().size() == 2; });
        client.Run(0.5f);
    }
    static uint32_t Config() {
        return AssetResolver::MakeId("Assets/Editor/Configs/booster_presenters/BoosterBuyPresenter.asset");
    }
    Ref<BoosterBuyPopup> Popup() { return client.GetWorld().FindComponent<BoosterBuyPopup>(); }
    std::vector<Ref<BoosterBuyPopupItem>> Rows() { return client.GetWorld().FindComponents<BoosterBuyPopupItem>(); }
    // The path is relative to the popup's node and must lead to a node with a Label, as neither
    // step is checked for null.
    std::string TextOf(std::string_view path) { return Popup()->Node().Find(path)->GetComponent<Label>()->Text(); }
    static ButtonController& Option(const Ref<BoosterBuyPopupItem>& row, std::string_view name) {
        return *row->Node().Find(Args("Options/{0}", name))->GetComponent<ButtonController>();
    }
    // Wallet::Change takes a difference, not a balance: going from 1000 to 700 passes -300. The
    // wait lets the client catch up with the server, so that a popup opened next sees the new
    // value.
    void SetCoins(int32_t value) {
        const Ptr<ICurrencyData> coins = AppController::Currency()->CreditCurrency();
        const ResourceId currency(coins->Config()->ConfigId());
        const int32_t now = coins->Value();
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, currency, value - now); });
        client.WaitUntil([&] { return coins->Value() == value; });
    }

    ClientDriver client;
    // One entry for each call of Play; an empty entry means that Play was tapped with nothing
    // chosen.
    std::vector<std::vector<ConfigId<PowerUpConfig>>> played;
};

TEST_F(BoosterBuy, PutsCrystalsFirstAndEnablesACurrencyOnlyWhenAllOfItCanBePaid) {
    client.Boot();
    SetCoins(700); // Less than the 800 that both coin power-ups cost together.
    Open();
    const auto rows = Rows();
    EXPECT_EQ(TextOf("Play/Content/Text"), "Play <sprite=2> 5") << "the mission's own price on play";
    EXPECT_FALSE(Popup()->Node().Find("Cost")->IsActive()) << "no extra cost before a choice";
    EXPECT_TRUE(Option(rows[0], "First").ClickEnabled) << "a crystal option is never disabled";
    EXPECT_NE(Option(rows[0], "First").Node().GetComponentInChildren<Label>()->Text().find("<sprite=1>"),
              std::string::npos)
        << "the crystal option stands first though its coin price was given first";
    EXPECT_FALSE(Option(rows[0], "Second").ClickEnabled) << "700 coins cannot pay both coin power-ups";
    EXPECT_FALSE(Option(rows[0], "Third").Node().IsActive()) << "two power-ups and none: three options";
}

TEST_F(BoosterBuy, JoinsTheTotalsOfTwoCurrenciesAndPlaysTheChoiceInRowOrder) {
    client.Boot();
    // 900 covers the 800 of both coin power-ups, so the coin option tapped below is enabled.
    SetCoins(900);
    Open();
    const auto rows = Rows();
    for (const Ref<BoosterBuyPopupItem>& row : rows) {
        EXPECT_EQ(Option(row, "None").GetState(), ButtonState::CallToAction) << "none is chosen before any tap";
        EXPECT_EQ(Option(row, "First").GetState(), ButtonState::Normal);
    }
    // The rows are tapped last one first, so the cost text and the played list can only match if
    // they follow the rows and not the taps.
    client.Tap(Ref<SceneObject>(&Option(rows[1], "Second").Node())); // Shielded start for 300 coins.
    client.Tap(Ref<SceneObject>(&Option(rows[0], "First").Node()));  // Overcharge for 5 crystals.
    client.Run(0.3f);
    EXPECT_EQ(Option(rows[0], "None").GetState(), ButtonState::Normal);
    EXPECT_EQ(Option(rows[0], "First").GetState(), ButtonState::CallToAction);
    EXPECT_TRUE(Popup()->Node().Find("Cost")->IsActive());
    EXPECT_EQ(TextOf("Cost/Text"), "<size=-12><sprite=1></size> 5 +<size=-12><sprite=0></size> 300")
        << "in the order in which the walk over the rows meets the currencies";
    client.Tap("Play");
    client.Run(0.3f);
    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], (std::vector{PowerUp("OverchargePowerUp"), PowerUp("ShieldedStartPowerUp")}));
    EXPECT_TRUE(Popup()) << "the popup stays open for its opener to close";

    client.Tap(Ref<SceneObject>(&Option(rows[1], "None").Node()));
    client.Run(0.3f);
    EXPECT_EQ(TextOf("Cost/Text"), "<size=-12><sprite=1></size> 5") << "back to none takes the power-up out";
}

TEST_F(BoosterBuy, ARowTemplateWithoutItsItemIsNamedAndThePopupStillPlays) {
    client.Boot();
    // The row as a careless edit could leave it; the loaded template is the one the popup's link resolves to.
    const Ptr<SceneObject> row = client.Load<SceneObject>("map/booster_row");
    // Done before the popup opens, so that the rows made from this template come without the
    // component.
    row->GetComponent<BoosterBuyPopupItem>()->DestroyNow();
    client.ExpectLog("the booster popup's row template 'booster_row' has no BoosterBuyPopupItem");
    const auto parameters = Make<BoosterBuyPresenterParameters>();
    parameters->PowerUps = {PowerUp("OverchargePowerUp"), PowerUp("ShieldedStartPowerUp")};
    parameters->Play = [this](const std::vector<ConfigId<PowerUpConfig>>& chosen) {
        played.push_back(chosen);
        return true;
    };
    ASSERT_TRUE(PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(Config()), parameters, false));
    // Waits for the popup alone, since no row with an item will appear.
    client.WaitUntil([this] { return Popup() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(Rows().empty());
    client.Tap("Play");
    client.Run(0.3f);
    // The expected value is one call with an empty list, not an absence of calls.
    EXPECT_EQ(played, (std::vector<std::vector<ConfigId<PowerUpConfig>>>{{}})) << "nothing chosen, nothing lost";
}

} // namespace
} // namespace corvane
