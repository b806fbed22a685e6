#include "game/presentation/screens/offers/unlock_ship_popup.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/podium.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<UnlockShipPopup> UnlockPopup() {
    const std::vector<Ref<UnlockShipPopup>> shown = World::Current().FindComponents<UnlockShipPopup>();
    for (const Ref<UnlockShipPopup>& popup : shown)
        if (popup->Node().IsActiveInHierarchy() && popup->State() == WindowState::Open)
            return popup;
    return nullptr;
}

std::string TextOf(const Ref<UnlockShipPopup>& popup, std::string_view path) {
    return popup->Node().Find(path)->GetComponent<Label>()->Text();
}

bool Shown(const Ref<UnlockShipPopup>& popup, std::string_view path) {
    return popup->Node().Find(path)->IsActiveInHierarchy();
}

ConfigId<ShipConfig> Ship(std::string_view name) {
    return ConfigId<ShipConfig>(ConfigUtils::IdOf(std::string("ships/") + std::string(name)));
}

class UnlockShipScreen : public testing::Test {
protected:
    void SetUp() override {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
        CloseOpenWindows(client);
    }

    void Open(Ptr<WindowData> data) {
        AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->UnlockShip.Id(), std::move(data), false, false);
        client.WaitUntil([] { return UnlockPopup() != nullptr; });
    }

    ServerData::Item OnServer(ConfigId<ShipConfig> ship) {
        ServerData::Item found{};
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
                if (item.Config == ResourceId(ship.Id))
                    found = item;
        });
        return found;
    }

    ClientDriver client;
};

// A ship told of before a mission is shown quietly; a fresh unlock calls to action, and leads to the hangar's
// inspection where the game has one. Each shows the ship's pilot, name and word and only the unlock objects.
TEST_F(UnlockShipScreen, TheUnlockFormTellsOfTheShipAndCallsToActionOnlyAfterAFreshUnlock) {
    struct Case {
        bool Briefing;
        ButtonState State;
        const char* Button;
        const char* Heading;
    };
    for (const Case& c : {Case{true, ButtonState::Normal, "Got it", "Yours for this mission"},
                          Case{false, ButtonState::CallToAction, "To the hangar", "Now in your hangar"}}) {
        SCOPED_TRACE(c.Briefing ? "briefing" : "fresh unlock");
        auto data = Make<UnlockShipPopup::Data>();
        data->ShipConfig = Ship("Vanta");
        data->Briefing = c.Briefing;
        Open(data);
        const Ref<UnlockShipPopup> popup = UnlockPopup();
        EXPECT_EQ(TextOf(popup, "Frame/Body/Heading/Title"), "Vanta");
        EXPECT_EQ(TextOf(popup, "Frame/Body/Unlock/Title"), c.Heading);
        EXPECT_EQ(TextOf(popup, "Frame/Body/Button/Content/Text"), c.Button);
        EXPECT_EQ(popup->Node().Find("Frame/Body/Button")->GetComponent<ButtonController>()->GetState(), c.State);
        EXPECT_TRUE(Shown(popup, "Frame/Body/Unlock"));
        EXPECT_FALSE(Shown(popup, "Frame/Body/Buy"));
        EXPECT_FALSE(Shown(popup, "Frame/Body/Evolution"));
        EXPECT_TRUE(popup->Node().Find("Frame/Body/Stage/Ship")->GetComponent<UI3DController>()->Spawned())
            << "the ship's model stands on the podium";
        ExpectPodiumDrawn(popup->Node(), "Frame/Body/Stage/Podium");
        client.Tap("Frame/Body/Button");
        client.WaitUntil([] { return UnlockPopup() == nullptr; });
        client.Run(0.5f);
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        EXPECT_EQ(screen && dynamic_cast<InspectionView*>(screen.Get()) != nullptr, !c.Briefing)
            << "only a fresh unlock leads to the ship's inspection";
        CloseOpenWindows(client);
    }
}

// The shipyard's Vanta: the button carries the shop's price, a second tap while it waits sends nothing, and once
// paid the popup closes onto the ship's entry in the rewards. The unlock is then announced once on the base menu.
TEST_F(UnlockShipScreen, TheBuyFormSellsTheShipOnceAndTheUnlockIsAnnouncedOnTheBaseMenu) {
    AddCurrency(client, "Crystals", 200 - CurrencyOnServer(client, "Crystals"));
    const Ptr<IItemSource> source = AppContainerHolder::Container()->Get<ItemSourceFactory>()->Create(
        ResourceSystem::Load<ItemConfig>(Ship("Vanta").Id), false);
    ASSERT_TRUE(source && source->Available());
    source->OpenPopup();
    client.WaitUntil([] { return UnlockPopup() != nullptr; });
    Ref<UnlockShipPopup> popup = UnlockPopup();
    EXPECT_TRUE(Shown(popup, "Frame/Body/Buy"));
    EXPECT_FALSE(Shown(popup, "Frame/Body/Unlock"));
    EXPECT_NE(TextOf(popup, "Frame/Body/Button/Content/Text").find("80"), std::string::npos)
        << TextOf(popup, "Frame/Body/Button/Content/Text");
    EXPECT_EQ(TextOf(popup, "Frame/Body/Buy/Text"), "A long-winged striker built for one fast and heavy run.");
    // The Vanta's ranks run from B to S, and the popup says so.
    const std::string ranks = TextOf(popup, "Frame/Body/Buy/Ranks");
    EXPECT_TRUE(ranks.starts_with("Climbs from rank ") && ranks.find(">B<") != std::string::npos &&
                ranks.find(">S<") != std::string::npos && ranks.find(">C<") == std::string::npos)
        << ranks;

    // The answer is held, so that the second tap surely comes while the purchase runs: on a loaded machine it could
    // otherwise come in the frames of the first tap.
    client.Server().Plan("BuyRequest", Fault::Hold);
    client.Tap("Frame/Body/Button");
    popup->ActionButtonClicked(); // a second tap before the answer
    client.Run(0.5f);
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return UnlockPopup() == nullptr; });
    client.WaitUntil([] {
        return World::Current().FindComponents<LoadWindow>().empty() ||
               !World::Current().FindComponents<LoadWindow>()[0]->Node().IsActiveInHierarchy();
    });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 120) << "paid once, and no second Vanta turned into crystals";
    EXPECT_EQ(OnServer(Ship("Vanta")).Count, 1);
    EXPECT_TRUE(client.Sees("Vanta")) << "the rewards show the ship";

    CloseOpenWindows(client);
    client.WaitUntil([] { return UnlockPopup() != nullptr; });
    popup = UnlockPopup();
    EXPECT_TRUE(Shown(popup, "Frame/Body/Unlock")) << "the base menu announces the unlock by itself";
    client.Tap("Frame/Top/Close");
    client.WaitUntil([] { return UnlockPopup() == nullptr; });
    CloseOpenWindows(client);
    client.Run(2);
    EXPECT_EQ(UnlockPopup(), nullptr) << "once";
}

// The Kestrel's rank-up offer: the step from C to B and the sale price beside the old one. Short of crystals the
// currency purchase opens and the offer comes back after it; with them it is paid once and the Kestrel is rank B.
TEST_F(UnlockShipScreen, TheEvolutionOfferShowsItsStepAndComesBackAfterTheCurrencyPurchase) {
    const Ptr<IOfferStoreData> offer =
        AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/KestrelRankDeal")));
    ASSERT_TRUE(offer && offer->Item());
    Open(Make<OfferPopupData>(Ref<IOfferStoreData>(offer.Get())));
    Ref<UnlockShipPopup> popup = UnlockPopup();
    EXPECT_TRUE(Shown(popup, "Frame/Body/Evolution"));
    EXPECT_FALSE(Shown(popup, "Frame/Body/Button")) << "the sale button is the only action";
    EXPECT_EQ(TextOf(popup, "Frame/Body/Heading/Title"), "Kestrel");
    EXPECT_TRUE(client.Sees("Rank C to rank B")) << "the step of rank";
    EXPECT_NE(TextOf(popup, "Frame/Body/Evolution/Sale/Content/Text").find("45"), std::string::npos);
    EXPECT_NE(TextOf(popup, "Frame/Body/Evolution/Was/Text").find("75"), std::string::npos)
        << "the old price of a 40 % discount";

    client.Tap("Frame/Body/Evolution/Sale");
    client.WaitUntil([&] { return client.CanTap("Buy"); });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20) << "nothing is bought short";
    client.Tap("Buy");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<ShopsWindow>(); });
    client.Run(1);
    client.Back();
    client.WaitUntil([] { return UnlockPopup() != nullptr; });
    popup = UnlockPopup();
    EXPECT_TRUE(Shown(popup, "Frame/Body/Evolution")) << "the same offer again";

    AddCurrency(client, "Crystals", 30);
    // The popup takes taps once it has opened again.
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Evolution/Sale"); });
    client.Tap("Frame/Body/Evolution/Sale");
    popup->SaleAction();
    client.WaitUntil([] { return UnlockPopup() == nullptr; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 5);
    EXPECT_EQ(OnServer(Ship("Kestrel")).Rank, Rank::B);

    // Once the rewards are left, the Kestrel's evolution screen follows.
    const auto rewards = [] {
        for (const Ref<CommonRewardsPopup>& shown : World::Current().FindComponents<CommonRewardsPopup>())
            if (shown->Node().IsActiveInHierarchy() && shown->State() == WindowState::Open)
                return shown;
        return Ref<CommonRewardsPopup>();
    };
    client.WaitUntil([&] { return rewards() != nullptr; });
    for (int taps = 0; taps < 20 && rewards(); ++taps) {
        if (const Ref<SceneObject> tap = rewards()->Node().Find("Tap"))
            client.Tap(tap);
        client.Run(0.5f);
    }
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EvolutionWindow>(); });
}

} // namespace
} // namespace corvane
