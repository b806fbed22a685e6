/*
 * Plays one story flight in which the player's ship is killed twice, and follows both ways back
 * into the battle. The fixture boots a client with its server, shapes the account and the
 * resurrection price, and leaves the test to call Fly first and SetCrystals after it. The test
 * then acts through the windows' own handlers. Results arrive some frames later, so each action is
 * followed by a wait on the state it should lead to, and ships and windows are looked up anew
 * instead of being kept across a wait.
 */
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/crystal_buy_window.h"
#include "game/presentation/screens/battle/life_relay_popup_view.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

int32_t OwnedCrystals() {
    return AppController::Currency()->CrystalCurrency()->Value();
}

int32_t Halcyon() {
    return ConfigUtils::IdOf("ships/Halcyon");
}

// Gives null in three cases alike: no window of this prefab, one that is not in the Open state,
// and one that is not a T. That lets a wait poll it both for a window to appear and for it to go
// away.
template <class T>
Ref<T> OpenWindow(PrefabId prefab) {
    const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(prefab);
    return window && window->State() == WindowState::Open ? Ref<T>(dynamic_cast<T*>(window.Get())) : nullptr;
}

// A story flight whose ship is lost twice: the first time with too few crystals for the offer, the second time with
// nobody pressing anything. Besides the Kestrel that it flies, the player owns the Halcyon, and the sample story limits
// no life relay of its own, only each ship's; it allows two resurrections here.
class SecondLife : public testing::Test {
protected:
    SecondLife() {
        client.ChecksMirror = false; // The story's price is changed at run time, and a restart does not know it.
        // Has to be set before Boot, so that the account already owns the Halcyon when the client
        // comes up.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            model.items->push_back({.Config = ResourceId(Halcyon()), .Id = ItemId(40), .Count = 1});
        };
        client.Boot();
        client.WaitUntil([] {
            const Ptr<ShopItemConfig> pack = ShopManagerConfig::Instance()->BuyCrystalShopItems.at(1).Load();
            return AppController::Shop()->GetFormattedPrice(pack) != "???";
        });
        const auto reprice = [] {
            const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()).Load();
            mode->PaidResurrects->front()->PaidResurrectPrices->at(0)->Value = 30;
            // The sample allows one resurrection a battle, and a life relay is one too.
            mode->ResurrectPlayerLimitConfig.Load()->Max = 2;
            return mode;
        };
        // The same edit runs once inside a server turn and once here, so that both sides go by a
        // price of 30 and a limit of two.
        client.Server().Change(Uid(), [&](Turn&) { reprice(); });
        story = reprice();
        gameplay = AppController::Gameplay();
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // The wallet takes a difference, not a balance: with 120 owned and a value of 0 it is changed
    // by -120. The balance is read on the client before the turn, so it has to be settled when
    // this is called.
    void SetCrystals(int32_t value) {
        const ResourceId currency(AppController::Currency()->CrystalCurrency()->Config()->ConfigId());
        const int32_t now = OwnedCrystals();
        client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, currency, value - now); });
        client.WaitUntil([&] { return OwnedCrystals() == value; });
    }

    void Fly() {
        // Empty means no answer yet, which the wait must tell apart from an answer of false.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(story->ConfigId()), .Point = 1, .Complexity = MissionComplexity::Easy},
            std::nullopt, {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // The living player ship, or null.
    Ref<Ship> Alive() const {
        // Read from the gameplay data at each call, because a reference taken before a death need
        // not be the ship that flies after it.
        const Ref<Ship> ship = gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
        return ship && ship->Body() && !ship->Body()->IsDead() ? ship : nullptr;
    }

    // The config names a presenter here, so the prefab is looked up through it; Offer() passes its
    // id on directly.
    static PrefabId Purchase() {
        return PresenterConfigExtensions::GetPrefab(UIPrefabConfig::Instance()->CrystalBuyPresenter.Id());
    }
    static PrefabId Relay() {
        return PresenterConfigExtensions::GetPrefab(MechanicConfig::Instance()->LifeRelayPresenter.Id());
    }
    static Ref<ResurrectWindow> Offer() {
        return OpenWindow<ResurrectWindow>(UIPrefabConfig::Instance()->ResurrectWindow.Id());
    }

    // Declared first and so destroyed last, after the references below have been released.
    ClientDriver client;
    Ptr<ModeConfig> story;
    Ref<GameplayManager> gameplay;
};

TEST_F(SecondLife, APurchasedPackRevivesTheShipAndAtTheNextDeathTheLifeRelaySendsInTheSecondShip) {
    Fly();
    // With nothing owned, the price of 30 cannot be met, which turns the click on revive into a
    // purchase.
    SetCrystals(0);
    const Ref<Ship> first = Alive();
    ASSERT_TRUE(first);
    // The config is kept for comparison, as it still identifies the ship type once this ship is
    // dead.
    const Ptr<ShipConfig> flown = first->Config();

    // Too few crystals: the pay button offers the first fifty-pack, and buying it pays the offer and revives.
    first->Body()->Kill(DamageReason::Damage);
    client.WaitUntil([&] { return Offer() != nullptr; }, 5);
    ASSERT_TRUE(Offer());
    Offer()->OnReviveClick();
    client.WaitUntil([&] { return OpenWindow<CrystallBuyWindow>(Purchase()) != nullptr; }, 5);
    const Ref<CrystallBuyWindow> shop = OpenWindow<CrystallBuyWindow>(Purchase());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->CrystallCount->Text(), "50");
    EXPECT_EQ(shop->Price->Text(), "$7.99") << "the smallest pack";
    // Opening the purchase window must not revive by itself; only the completed purchase may.
    EXPECT_FALSE(Alive());
    shop->OnBuyButtonPressed();
    client.WaitUntil([&] { return Alive() && !Offer() && !OpenWindow<CrystallBuyWindow>(Purchase()); }, 10);
    ASSERT_TRUE(Alive()) << "the purchase revived the ship";
    EXPECT_EQ(Alive()->Config(), flown);
    EXPECT_EQ(OwnedCrystals(), 20) << "50 bought, 30 paid";
    // A further second shows that the revival holds. The second half needs a running battle, hence
    // the fatal assertion.
    client.Run(1);
    ASSERT_EQ(gameplay->Data()->State, GameplayState::Started);

    // The next death is left alone: the countdown runs out, the life relay offers the other owned ship and sends it.
    Alive()->Body()->Kill(DamageReason::Damage);
    client.WaitUntil([&] { return Offer() != nullptr; }, 5);
    ASSERT_TRUE(Offer());
    // This limit is longer than the others because the offer's whole countdown has to pass first.
    client.WaitUntil([&] { return OpenWindow<LifeRelayPopupView>(Relay()) != nullptr; }, 30);
    const Ref<LifeRelayPopupView> relay = OpenWindow<LifeRelayPopupView>(Relay());
    ASSERT_TRUE(relay) << "the countdown ran out without a life relay";
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Started) << "the mission waits for the relay";
    ASSERT_TRUE(relay->SelectedShip());
    // Taken before the popup is confirmed, since the popup is expected to close and the config is
    // compared afterwards.
    const Ptr<ShipConfig> second = relay->SelectedShip()->Config;
    EXPECT_EQ(second->ConfigId(), Halcyon()) << "the ship that was lost is not offered";
    relay->ActionBackUp();
    client.WaitUntil([&] { return Alive() && !OpenWindow<LifeRelayPopupView>(Relay()); }, 10);
    ASSERT_TRUE(Alive()) << "the life relay sent in no ship";
    EXPECT_EQ(Alive()->Config(), second);
    client.Run(1);
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Started);
    EXPECT_EQ(OwnedCrystals(), 20) << "the sample's life relay is free";
    // The battle is still running at this point, so it is ended before the fixture is torn down.
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
