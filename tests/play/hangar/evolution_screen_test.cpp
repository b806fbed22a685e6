/*
 * Checks the evolution screen from its card arithmetic up to the server's state. The first test
 * needs no client and feeds a table to the cards bar; the others share a fixture that boots a
 * client with a local server, grants items and currencies by cheats, opens the screen for a config
 * and presses its button. Results are read on three sides: the widgets, the items and currencies
 * that the server holds, and the requests in the client's log. A test has to call Boot before any
 * other helper, and give the resources before opening the screen.
 */
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/evolution/cards_favorite_presenter.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_blocks.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/faults.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace corvane {
namespace {

template <class T>
Ptr<T> Config(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

// A missing label and a hidden one both read as empty, so comparing with a text also checks that
// the label is on show.
std::string TextOf(const Ref<Label>& label) {
    return label && label->Node().IsActiveInHierarchy() ? label->Text() : std::string();
}

// The cards bar of the evolution screen, as a table: own cards, universal cards, required, owned, universal allowed.
TEST(EvolutionCardsBar, OwnCardsComeFirstAndUniversalOnesMakeUpTheRest) {
    // The first five fields are the input of EvolutionCardsBar::Of, and the rest are what it has
    // to return.
    struct Case {
        int32_t Own, Universal, Required;
        bool Owned, Allowed;
        int32_t Primary, Secondary, Used;
        std::string Text;
    };
    // In the first row 5 own and 10 universal cards put the second mark at 15, and 12 - 5 = 7
    // universal ones are used. In the third, 9 are missing but only 2 exist, so 2 are used and the
    // text counts 3 + 2 = 5. The texts stop at the required number: 15 cards still read "12/12".
    const std::vector<Case> cases{
        {5, 10, 12, true, true, 5, 15, 7, "12/12"}, // the handle then chooses from 2 to 5 own cards
        {15, 0, 12, true, true, 15, 0, 0, "12/12"}, // more own cards than needed: the bar is full
        {3, 2, 12, true, true, 3, 5, 2, "5/12"},    // short
        {4, 9, 10, true, false, 0, 0, 6, "4"},      // at the top rank, the own count alone
        {7, 20, 10, false, false, 7, 0, 0, "7/10"}, // crafting counts blueprints only
    };
    for (const Case& c : cases) {
        const EvolutionCardsBar bar = EvolutionCardsBar::Of(c.Own, c.Universal, c.Required, c.Owned, c.Allowed);
        EXPECT_EQ(bar.Primary, c.Primary) << c.Text;
        EXPECT_EQ(bar.Secondary, c.Secondary) << c.Text;
        EXPECT_EQ(bar.Max, c.Required) << c.Text;
        EXPECT_EQ(bar.UniversalUsed, c.Used) << c.Text;
        EXPECT_EQ(bar.Text, c.Text);
    }
}

// Boot is a method and not a constructor here, so each test calls it as its first step.
class EvolutionScreen : public testing::Test {
protected:
    void Boot() {
        // The cheats have to be allowed for AddItem, which sends a cheat request.
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(1);
        CloseOpenWindows(client);
    }

    // Goes through the client's own connection, so the client learns of the items as well as the
    // server. The callback writes to a local variable, which is why the method stays until the
    // answer has come.
    void AddItem(std::string_view path, int32_t count) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            count, ResourceId(ConfigUtils::IdOf(path)), {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(1);
    }

    Ref<EvolutionWindow> Open(const Ptr<ItemConfig>& item) {
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. Callers that go on to use the screen can assert on the
        // result.
        EXPECT_TRUE(EvolutionPresenterFactory::Open(item, true));
        client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
        client.Run(1);
        return hangar::Screen<EvolutionWindow>();
    }

    void Tap(const Ref<ButtonController>& button) { client.Tap(Ref<SceneObject>(&button->Node())); }

    // Taps the rewards popup away, and waits for what comes after it.
    void CloseRewards() {
        // Waits for the popup first; otherwise the loop below would find nothing open and end
        // before the answer came.
        client.WaitUntil(hangar::RewardsOpen);
        // Stops after 20 taps, so a popup that stays open cannot hang the test.
        for (int taps = 0; taps < 20 && hangar::RewardsOpen(); ++taps) {
            client.TapAt({270, 480});
            client.Run(0.5f);
        }
        client.Run(1);
    }

    // What the server holds of an item config: the highest rank and the count of its pieces.
    std::pair<Rank, int32_t> OnServer(std::string_view path) {
        const uint32_t config = ConfigUtils::IdOf(path);
        // An item that the server does not have is reported as no rank and a count of 0.
        std::pair<Rank, int32_t> held{Rank::None, 0};
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        // The callback only reads, and fills the result by reference before Change returns.
        client.Server().Change(uid, [&](Turn& turn) {
            for (const ServerData::Item& item : *turn.Me().Model().items)
                if (item.Config.Id == config) {
                    // Relies on the order of the Rank values, with None below the real ranks and a
                    // better rank comparing greater.
                    held.first = std::max(held.first, item.Rank);
                    held.second += item.Count;
                }
        });
        return held;
    }

    // Matches the request's name up to its closing quote, so a longer name with the same beginning
    // is not counted. It depends on "requestId" following directly after "request" in the logged
    // text.
    int Sent(std::string_view request) const {
        return client.Lines.Count(Args(R"("request":"{0}","requestId")", request));
    }

    ClientDriver client;
};

TEST_F(EvolutionScreen, KestrelEvolvesOnceForItsCardsAndCrystalsAndTheScreenClosesAfterTheRewards) {
    Boot();
    const Ptr<ShipConfig> kestrel = Config<ShipConfig>("ships/Kestrel");
    AddItem("evolution_cards/KestrelCard", 5);
    // Adds the difference to 20, whatever the account starts with, so that the check for 0 at the
    // end means the full price was taken.
    AddCurrency(client, "Crystals", 20 - HeldCurrency("Crystals"));
    const Ref<EvolutionWindow> screen = Open(kestrel);
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(screen->EvolutionTitle), "Evolve");
    EXPECT_EQ(TextOf(screen->MaxLevelValue), "+20") << "rank B lifts the cap from 20 to 40";
    EXPECT_EQ(TextOf(screen->NeedResourcesText), "Your ship is ready to evolve");
    EXPECT_TRUE(screen->EvolutionButton->ClickEnabled);
    EXPECT_EQ(screen->EvolutionButton->GetState(), ButtonState::CallToAction);
    EXPECT_NE(screen->EvolutionButton->Text->Text().find("20"), std::string::npos)
        << "the crystals on the button: " << screen->EvolutionButton->Text->Text();
    // All five own cards are set to be spent, as there are no universal ones to take their place.
    EXPECT_EQ(screen->BaseValue(), 5);

    // A second press while the first waits sends nothing more: the button is off until the answer. Both come in one
    // frame, as the local server's answer may be read in the very next one.
    screen->ActionEvolution();
    screen->ActionEvolution();
    CloseRewards();
    // Checked after the rewards have closed, when a second request would have been logged too.
    EXPECT_EQ(Sent("EvoluteRequest"), 1);
    EXPECT_EQ(OnServer("ships/Kestrel").first, Rank::B);
    EXPECT_EQ(OnServer("evolution_cards/KestrelCard").second, 0);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0);
    EXPECT_FALSE(hangar::Screen<EvolutionWindow>()) << "the screen closes with the rewards popup";
}

TEST_F(EvolutionScreen, TheStatRowsShowTheNextRankAndTheAbilityLinesWhatARankBrings) {
    Boot();
    const Ptr<ShipConfig> kestrelConfig = Config<ShipConfig>("ships/Kestrel");
    const Ref<EvolutionWindow> screen = Open(kestrelConfig);
    ASSERT_TRUE(screen);
    // The rows say now what the inspection says now, and then what rank B makes of the same level.
    const std::vector<InfoStatIconItem::Data> inspected = InspectionItemInfo::GetStats(kestrelConfig);
    // Both sizes are asserted before the loop, which indexes the two lists side by side.
    ASSERT_EQ(screen->StatItems.size(), 3u);
    ASSERT_EQ(inspected.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Ref<InfoStatIconItem>& row = screen->StatItems[i];
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->Node().IsActiveInHierarchy()) << "a ship shows all three of its stats";
        // The rows show whole numbers, so the inspection's value is rounded first: 1199.6 would be
        // expected as "1200".
        EXPECT_EQ(row->CurrentValue()->Text(), std::to_string(std::lround(inspected[i].CurrentValue))) << i;
    }
    EXPECT_EQ(screen->StatItems[1]->CurrentValue()->Text(), "1200") << "Kestrel's hit points at level 1 of rank C";
    const Ref<InfoStatIconItem>& hitpoints = screen->StatItems[1];
    EXPECT_TRUE(hitpoints->DeltaValue()->Node().IsActive()) << "rank B adds to them";
    // The delta has to agree with the next value on the same row: if that reads 1500, the delta is
    // "+300".
    EXPECT_EQ(hitpoints->DeltaValue()->Text(), "+" + std::to_string(std::stol(hitpoints->NextValue()->Text()) - 1200));
    EXPECT_GT(std::stol(hitpoints->NextValue()->Text()), 1200);
    EXPECT_EQ(screen->AbilityRows(), 0u) << "rank B brings no ability Kestrel lacks";
    EXPECT_FALSE(screen->AbilitiesContainer->IsActive());

    // Vanta built at its first rank, B, brings the pulse, drawn as the inspection's full line; drawn again, the line is
    // not doubled.
    const Ptr<ShipConfig> vanta = Config<ShipConfig>("ships/Vanta");
    // The second pass repeats the same call on the same screen; lines kept from the first would
    // make two rows and fail the counts.
    for (int shown = 0; shown < 2; ++shown) {
        screen->SetEvolutionSection(*vanta, Rank::B, false, false);
        ASSERT_EQ(screen->AbilityRows(), 1u);
        EXPECT_TRUE(screen->AbilitiesContainer->IsActive());
        const std::vector<Ref<InfoAbilityItem>> lines =
            screen->AbilitiesContainer->GetComponentsInChildren<InfoAbilityItem>();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->ObjectAbility(), Config<AbilityConfig>("abilities/VantaPulse"));
        EXPECT_EQ(lines[0]->Title->Text(), "Pulse");
        EXPECT_NE(lines[0]->Description->Text().find("ring of force"), std::string::npos)
            << lines[0]->Description->Text();
    }
    client.Back();
    client.WaitUntil([&] { return hangar::Screen<EvolutionWindow>() == nullptr; });
}

TEST_F(EvolutionScreen, ARefusedEvolutionTakesNothingAndLeavesTheScreenUsable) {
    Boot();
    AddItem("evolution_cards/KestrelCard", 5);
    AddCurrency(client, "Crystals", 20 - HeldCurrency("Crystals"));
    const Ref<EvolutionWindow> screen = Open(Config<ShipConfig>("ships/Kestrel"));
    // Planned before the tap, so that the refusal meets this very request.
    client.Server().Plan("EvoluteRequest", Fault::Refuse);
    client.AllowLog("EvoluteRequest");
    client.AllowLog("Evolute");
    Tap(screen->EvolutionButton);
    // A fixed run and not a wait, since a refusal opens no popup that could be waited for.
    client.Run(2);
    EXPECT_FALSE(hangar::RewardsOpen());
    // Compared with the reference from before the tap, so a screen that closed and opened anew
    // would not pass.
    EXPECT_EQ(hangar::Screen<EvolutionWindow>(), screen) << "the screen stays";
    EXPECT_FALSE(screen->EvolutionButton->ClickEnabled) << "until a refill, as a failed evolution leaves it";
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled()) << "no lock is held";
    // Rank, cards and crystals are all as they were before the tap: C, 5 and 20.
    EXPECT_EQ(OnServer("ships/Kestrel").first, Rank::C);
    EXPECT_EQ(OnServer("evolution_cards/KestrelCard").second, 5);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);
    client.Back();
    client.WaitUntil([&] { return hangar::Screen<EvolutionWindow>() == nullptr; });
}

TEST_F(EvolutionScreen, TheHandleChoosesHowManyOwnCardsTheEvolutionSpends) {
    Boot();
    AddItem("evolution_cards/KestrelCard", 5);
    AddCurrency(client, "Crystals", 20 - HeldCurrency("Crystals"));
    // A first evolution, from C to B, only to reach the rank whose price leaves the handle a
    // choice. It uses up the 5 cards and 20 crystals given above, so the amounts below start from
    // nothing.
    Tap(Open(Config<ShipConfig>("ships/Kestrel"))->EvolutionButton);
    CloseRewards();
    // At rank B, A takes 10 cards: 5 own and 10 universal leave a choice of 0 to 5 own ones.
    AddItem("evolution_cards/KestrelCard", 5);
    AddItem("evolution_cards/UniversalShipCard", 10);
    AddCurrency(client, "Crystals", 60 - HeldCurrency("Crystals"));
    const Ref<EvolutionWindow> screen = Open(Config<ShipConfig>("ships/Kestrel"));
    // Makes sure that the price is covered before the button is pressed.
    ASSERT_EQ(HeldCurrency("Crystals"), 60);
    ASSERT_TRUE(screen->CardsProgressbar->HandlerVisible());
    EXPECT_EQ(screen->BaseValue(), 5) << "the handle starts at the upper end";
    EXPECT_EQ(screen->RightSlot()->Node().IsActive(), true);
    // Three own cards leave 10 - 3 = 7 to the universal ones, so 5 - 3 = 2 own and 10 - 7 = 3
    // universal cards must remain on the server.
    screen->CardsProgressbar->HandlerChange(3);
    EXPECT_EQ(screen->BaseValue(), 3);
    Tap(screen->EvolutionButton);
    CloseRewards();
    EXPECT_EQ(OnServer("ships/Kestrel").first, Rank::A);
    EXPECT_EQ(OnServer("evolution_cards/KestrelCard").second, 2) << "three of its own";
    EXPECT_EQ(OnServer("evolution_cards/UniversalShipCard").second, 3) << "and seven universal ones";
}

TEST_F(EvolutionScreen, MothIsCraftedFromItsBlueprintsWhileThePlayerHasNone) {
    Boot();
    AddItem("evolution_cards/MothCard", 10);
    // The blueprints offer the drone on the play window first; the player puts that off.
    client.WaitUntil([] { return Hands::CanTap("Later"); });
    // Puts the offer away so that the screen opened next comes from the test's own call and not
    // from the popup.
    client.Tap("Later");
    client.Run(1);
    // The player owns no such drone yet, so the same screen shows building in place of evolving,
    // and the texts below differ from those for a ship.
    const Ref<EvolutionWindow> screen = Open(Config<MateConfig>("drones/Moth"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(screen->EvolutionTitle), "Build a drone");
    EXPECT_TRUE(screen->CraftIcon->IsActive());
    EXPECT_EQ(TextOf(screen->NeedResourcesText), "You can build this drone");
    EXPECT_EQ(screen->EvolutionButton->GetState(), ButtonState::CallToAction);
    Tap(screen->EvolutionButton);
    CloseRewards();
    // The count tells that one drone was made; the rank in the same pair is not looked at.
    EXPECT_EQ(OnServer("drones/Moth").second, 1);
    EXPECT_EQ(OnServer("evolution_cards/MothCard").second, 0);
    EXPECT_FALSE(hangar::Screen<EvolutionWindow>());
}

TEST_F(EvolutionScreen, TheFavouriteBoxMarksTheShipAndItsCardsInOneSaveAndClearsBoth) {
    Boot();
    const Ptr<ShipConfig> kestrel = Config<ShipConfig>("ships/Kestrel");
    const Ref<EvolutionWindow> screen = Open(kestrel);
    const Ref<CardsFavoriteView> block = screen->CardsFavoriteBlock;
    ASSERT_TRUE(block);
    EXPECT_EQ(TextOf(block->AddToFavoritesText), "Favourite ship: look out for its cards");
    EXPECT_FALSE(block->FavoritesBlockCheckbox->GetState());
    // Other saves may have been sent since boot, so only the difference from this number counts.
    const int before = Sent("UpdateChunkRequest");
    client.Tap(block->FavoritesBlockCheckbox->TargetTransform());
    client.Run(1);
    // Exactly one more request, although two entries change: the ship and its card go out
    // together.
    EXPECT_EQ(Sent("UpdateChunkRequest"), before + 1);
    const Ref<ChunkManager> chunks = AppController::Chunks();
    EXPECT_TRUE(chunks->IsFavorite(kestrel->ConfigId()));
    EXPECT_TRUE(chunks->IsFavorite(ConfigUtils::IdOf("evolution_cards/KestrelCard")));
    // The same tap again turns the box off, and this too must clear both entries with a single
    // save, hence before + 2 and not + 3.
    client.Tap(block->FavoritesBlockCheckbox->TargetTransform());
    client.Run(1);
    EXPECT_EQ(Sent("UpdateChunkRequest"), before + 2);
    EXPECT_FALSE(chunks->IsFavorite(kestrel->ConfigId()));
    EXPECT_FALSE(chunks->IsFavorite(ConfigUtils::IdOf("evolution_cards/KestrelCard")));
}

} // namespace
} // namespace corvane
