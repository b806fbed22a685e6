#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/amulets/amulet_abilities_presenter.h"
#include "game/presentation/screens/amulets/amulet_available_craft_presenter.h"
#include "game/presentation/screens/amulets/amulet_craft_view.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "local_server/core/turn.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Googletest builds a new fixture for each test, so each gets its own client and nothing bought in
// one carries over to the next.
class AmuletCraft : public testing::Test {
protected:
    // Buys StarCharm as the available-craft window does, and waits for its craft screen.
    Ref<AmuletCraftView> Boot() {
        // This is part of the server's setup, so it is set before Boot.
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(1);
        CloseOpenWindows();
        // Adds the difference and not a flat 15, so the balance ends at exactly 15 whatever the
        // player starts with: 4 held adds 11, and 20 held adds -5. The tests' later checks for 0
        // depend on this.
        AddCurrency(client, "Crystals", 15 - HeldCurrency("Crystals"));
        AppContainerHolder::Container()->Get<IAmuletManager>()->Craft(
            ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StarCharm")), {});
        // Craft is handed an empty second argument, so the appearance of the craft screen is what
        // tells that the purchase went through.
        client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() != nullptr; });
        client.Run(1);
        return hangar::Screen<AmuletCraftView>();
    }

    void Tap(const Ref<ButtonController>& button) { client.Tap(Ref<SceneObject>(&button->Node())); }

    // Reads the amulet from the server's model and not from the client's copy. Each pass of the
    // loop overwrites the result, so with several amulets the last one is returned, and with none
    // a default one. The tests that call it hold a single amulet.
    ServerData::Amulet OnServer() {
        ServerData::Amulet found;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        // The callback writes to a local by reference and the result is returned straight after,
        // so this relies on Change running it before it returns.
        client.Server().Change(uid, [&](Turn& turn) {
            for (const ServerData::Amulet& amulet : OrEmpty(turn.Me().Model().amulets))
                found = amulet;
        });
        return found;
    }

    ClientDriver client;
};

// Boot has spent all the crystals, so the button being enabled below depends on the marks alone
// and not on whether the reroll can be paid.
TEST_F(AmuletCraft, MarkedAbilitiesPriceTheirRerollByTheirCount) {
    const Ref<AmuletCraftView> screen = Boot();
    ASSERT_TRUE(screen);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0) << "the amulet was paid once";
    ASSERT_TRUE(OnServer().inprogress);
    const Ref<ButtonController> reroll = screen->AbilitiesRerollButton();
    // A lambda, so that the text is read anew at each check and not once before the taps.
    const auto label = [&] { return reroll->Text->Text(); };
    EXPECT_FALSE(reroll->ClickEnabled) << "nothing marked";
    EXPECT_EQ(label(), "Mark to reroll");
    EXPECT_NE(screen->ShipRerollButton()->Text->Text().find("5"), std::string::npos)
        << screen->ShipRerollButton()->Text->Text();
    // The sample prices one ability at 3 crystals and two or more at 5.
    struct Step {
        // Index into the screen's ability views.
        int Card;
        bool Enabled;
        // Looked for inside the label, which may hold other text too. It is not read when the
        // button is expected to be disabled.
        std::string Price;
    };
    // Each step taps one card and builds on the marks left by the step before: {0} costs 3, {0, 1}
    // costs 5, {1} costs 3 again, and the last tap leaves no marks and a disabled button. The
    // third step shows that the price follows the count and not which card is marked.
    for (const Step& step : std::vector<Step>{{0, true, "3"}, {1, true, "5"}, {0, true, "3"}, {1, false, ""}}) {
        client.Tap(Ref<SceneObject>(&screen->AbilityViews()[static_cast<size_t>(step.Card)]->Node()));
        client.Run(0.3f);
        EXPECT_EQ(reroll->ClickEnabled, step.Enabled) << step.Card;
        if (step.Enabled)
            EXPECT_NE(label().find(step.Price), std::string::npos) << label();
        else
            EXPECT_EQ(label(), "Mark to reroll");
    }
    EXPECT_FALSE(screen->AbilityViews()[0]->IsChecked()) << "a second tap unmarks";
}

// The first mark is used up by the reroll, so a tap during the flip makes a new mark and does not
// remove the old one. The test checks that this mark survives the end of the flip, both in the
// price and on the card.
TEST_F(AmuletCraft, ACardMarkedWhileTheAbilitiesFlipShowsTheMarkThatTheNextRerollPrices) {
    const Ref<AmuletCraftView> screen = Boot();
    ASSERT_TRUE(screen);
    // Boot leaves 0 crystals, so this pays for exactly one reroll of one ability.
    AddCurrency(client, "Crystals", 3);
    client.Run(1);
    const Ref<AmuletAbilityView> card = screen->AbilityViews()[0];
    client.Tap(Ref<SceneObject>(&card->Node()));
    client.Run(0.3f);
    Tap(screen->AbilitiesRerollButton());
    // Without this wait the second tap could land before the flip starts, and the case would not
    // be tested.
    client.WaitUntil([&] { return card->Animation() && card->Animation()->IsPlaying(); });
    client.Tap(Ref<SceneObject>(&card->Node()));
    // The craft button being enabled again is the sign that the reroll is over.
    client.WaitUntil([&] { return screen->CraftButton()->ClickEnabled; });
    client.Run(0.3f);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0) << "one reroll paid";
    const Ref<ButtonController> reroll = screen->AbilitiesRerollButton();
    ASSERT_TRUE(reroll->ClickEnabled) << "the mark made during the flip counts";
    EXPECT_NE(reroll->Text->Text().find("3"), std::string::npos) << reroll->Text->Text();
    EXPECT_TRUE(card->IsChecked()) << "and the card shows it";
}

// Follows an amulet to its end: a paid ship reroll, the skipped roulette, the confirmation, the
// rewards and the closing of the screen.
TEST_F(AmuletCraft, TheShipRerollStopsOnTheServersShipAndCompletingShowsTheAmuletAndCloses) {
    const Ref<AmuletCraftView> screen = Boot();
    AddCurrency(client, "Crystals", 5);
    client.Run(1);
    Tap(screen->ShipRerollButton());
    // The skip control appears while the roulette runs, so the two disabled buttons are checked
    // only after it is shown.
    client.WaitUntil([&] { return screen->SkipShown(); });
    EXPECT_FALSE(screen->BackButton()->ClickEnabled) << "no leaving while the roulette runs";
    EXPECT_FALSE(screen->CraftButton()->ClickEnabled);
    screen->ActionSkipShipAnimation();
    client.Run(0.5f);
    EXPECT_FALSE(screen->SkipShown());
    EXPECT_FALSE(screen->Carousel().Running());
    EXPECT_TRUE(screen->CraftButton()->ClickEnabled) << "the controls come back";
    EXPECT_TRUE(screen->BackButton()->ClickEnabled);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0) << "one reroll paid";
    // The client's copy of the amulet, compared with the server's below, so that a roulette
    // stopping on another ship than the one stored would fail.
    const Ptr<AmuletData> amulet = AppContainerHolder::Container()->Get<IAmuletManager>()->Amulets().front();
    EXPECT_EQ(ConfigId<ShipConfig>(amulet->ShipConfig).Id, OnServer().shipResId.Id);

    Tap(screen->CraftButton());
    client.WaitUntil([] { return hangar::OpenedContent<PopupYesNo>() != nullptr; });
    client.Tap(hangar::OpenedContent<PopupYesNo>()->Node().Find("Choices/Yes"));
    client.WaitUntil(hangar::RewardsOpen);
    EXPECT_FALSE(OnServer().inprogress) << "the server holds it finished";
    // Each tap moves the rewards on. The bound of 20 keeps the loop from running forever if the
    // popup does not close.
    for (int taps = 0; taps < 20 && hangar::RewardsOpen(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() == nullptr; });
}

// Leaving with Back does not complete the amulet, which is why the craft screen is expected to
// come back by itself after the restart.
TEST_F(AmuletCraft, AnUnfinishedAmuletReopensItsCraftScreenAfterARestartAndListsWhatItCanRoll) {
    ASSERT_TRUE(Boot());
    client.Back();
    client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() == nullptr; });
    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() != nullptr; });
    client.Run(1);
    // Fetched again after the restart, because the screen returned by Boot belonged to the app
    // before it.
    const Ref<AmuletCraftView> screen = hangar::Screen<AmuletCraftView>();
    EXPECT_EQ(screen->AbilityViews()[0]->Title()->Text().empty(), false) << "its abilities are shown";
    screen->ActionShowAbilities();
    client.WaitUntil([] { return hangar::OpenedContent<AmuletAbilitiesView>() != nullptr; });
    EXPECT_EQ(hangar::OpenedContent<AmuletAbilitiesView>()->AbilityViewCount(), 4) << "two lists of two, each once";
}

// A list whose card template spawned fewer cards than the amulet has abilities.
class ShortAbilityList final : public IAmuletAbilitiesView {
public:
    // Keeps the title alone, which is enough to tell whether the presenter filled the card.
    struct Card final : IAmuletAbilityView {
        void SetChecked(bool) override {}
        void SetIcon(AssetId<Sprite>) override {}
        void SetTitle(const std::string& value) override { Title = value; }
        void SetDescription(const std::string&) override {}
        std::string Title;
    };

    explicit ShortAbilityList(int32_t spawned) : _spawned(spawned) {}

    void ActionClose() override {}
    int32_t AbilityViewCount() const override { return static_cast<int32_t>(Cards.size()); }
    // Grants at most the spawned number: a request for 4 with 2 spawned leaves 2 cards. Resizing
    // may move the cards, so references from GetAbilityView do not outlast it.
    void SetAbilityViewCount(int32_t count) override { Cards.resize(static_cast<size_t>(std::min(count, _spawned))); }
    // Uses at, so an index past the last card throws and fails the test's EXPECT_NO_THROW instead
    // of reading out of bounds.
    IAmuletAbilityView& GetAbilityView(int32_t index) override { return Cards.at(static_cast<size_t>(index)); }

    std::vector<Card> Cards;

private:
    int32_t _spawned;
};

// The client is booted here without buying anything, and the presenter works on the amulet's
// config directly.
TEST_F(AmuletCraft, TheAbilitiesListFillsTheCardsItHasWhenItsTemplateSpawnsFewer) {
    client.Boot();
    client.Run(1);
    const Ptr<AmuletConfig> charm = ConfigId<AmuletConfig>(ConfigUtils::IdOf("amulets/StarCharm")).Load();
    ASSERT_TRUE(charm);
    AmuletAbilitiesPresenter presenter(*charm);
    ASSERT_EQ(presenter.Modifiers().size(), 4u);
    // Both counts are below the amulet's 4 abilities. With 0 any access to a card would throw, and
    // with 2 the third would.
    for (const int32_t spawned : {0, 2}) {
        ShortAbilityList view(spawned);
        EXPECT_NO_THROW(presenter.OnOpen(view)) << spawned << " cards";
        ASSERT_EQ(view.Cards.size(), static_cast<size_t>(spawned));
        for (const ShortAbilityList::Card& card : view.Cards)
            EXPECT_FALSE(card.Title.empty());
    }
}

TEST_F(AmuletCraft, TheAvailableCraftWindowOpensOnlyWhileTheAmuletCanBePaidAndBuysItOnce) {
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(1);
    CloseOpenWindows();
    const Ptr<AbstractPresenterConfig> offer = ResourceSystem::Load<AbstractPresenterConfig>(
        ConfigUtils::IdOf("amulet_available_craft_presenters/StarCharmAvailable"));
    ASSERT_TRUE(offer);
    // One crystal short of the price of 15, so that adding a single crystal below is what lets the
    // window open.
    AddCurrency(client, "Crystals", 14 - HeldCurrency("Crystals"));
    client.Run(0.5f);
    EXPECT_FALSE(offer->CanOpen()) << "14 crystals do not pay for it";
    AddCurrency(client, "Crystals", 1);
    client.Run(0.5f);
    ASSERT_TRUE(offer->Open(false));
    client.WaitUntil([] { return hangar::Opened<AmuletAvailableCraftView>() != nullptr; });
    client.Tap("Forge it");
    client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() != nullptr; });
    EXPECT_FALSE(hangar::Opened<AmuletAvailableCraftView>()) << "the window closes once the purchase is sent";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0);
    EXPECT_TRUE(OnServer().inprogress);
    EXPECT_EQ(AppContainerHolder::Container()->Get<IAmuletManager>()->Amulets().size(), 1u) << "bought once";
}

} // namespace
} // namespace corvane
