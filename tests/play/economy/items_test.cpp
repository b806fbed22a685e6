/*
 * Drives a client against a local server and checks that the items each side holds agree, from the
 * first login through stacking, emptying, restarts, game events and craft offers. Most changes go
 * out as a cheat request through the connection manager, and the scenarios then read the result
 * from the client's item manager, from a copy of the server's model, or from both. The managers
 * are reached through the application's container, so a scenario boots the client before it asks
 * for one. An item that runs out stays on the client with a negative id until a restart, which
 * explains many of the id checks.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config_popup_data.h"
#include "game/model/economy/items/item_manager.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gmock/gmock.h>

#include <map>

namespace corvane {
namespace {

// The file of each record that the scenarios name.
std::string PathOf(std::string_view name) {
    // A name has to be a key here before a scenario uses it, because the result of find is
    // dereferenced directly. "Kestrel" gives "ships/Kestrel". The transparent std::less<> lets
    // find take a string_view without building a string first.
    static const std::map<std::string, std::string, std::less<>> files = {
        {"Kestrel", "ships"},
        {"Halcyon", "ships"},
        {"Vanta", "ships"},
        {"KestrelAce", "ship_skins"},
        {"Wasp", "drones"},
        {"Moth", "drones"},
        {"MothCard", "evolution_cards"},
        {"KestrelCard", "evolution_cards"},
        {"ShieldBooster", "boosters"},
        {"ConvoyBadge", "boosters"},
        {"NebulaRing", "card_decks"},
        {"NebulaDeck", "card_decks"},
        {"UniversalShipCard", "evolution_cards"},
    };
    return files.find(name)->second + "/" + std::string(name);
}

// Goes from name to path to id and loads nothing, so it also serves for items that the player does
// not own.
ConfigId<ItemConfig> Id(std::string_view name) {
    return ConfigId<ItemConfig>(ConfigUtils::IdOf(PathOf(name)));
}

// Loads the config under the type the caller names; the default is enough where ItemConfig's own
// members will do, as when two configs are compared.
template <class T = ItemConfig>
Ptr<T> Named(std::string_view name) {
    return ConfigId<T>(ConfigUtils::IdOf(PathOf(name))).Load();
}

// Each test gets a fixture, and so a driver, of its own. Boot is left to the test body, which
// leaves room to change ServerSetup before the server starts.
class Items : public testing::Test {
protected:
    // Set in the constructor to come ahead of Boot, since Add works through a cheat request.
    Items() { client.ServerSetup.AllowsCheats = true; }

    // Through the server, as a reward or a purchase would; a negative count takes pieces away.
    bool Add(std::string_view item, int32_t count) {
        // Empty until the answer's callback has run, which is what the wait below looks for. The
        // callback writes to this local by reference, so the method must not return before then.
        std::optional<bool> ok;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
            CheatRequestFactory::CheatAddItem(count, ResourceId(Id(item).Id), {Owner::None(), [&] { ok = true; }}));
        client.WaitUntil([&] { return ok.has_value(); });
        // Runs the client on after the answer, so that callers look at the items once the
        // consequences of the change have had time to arrive.
        client.Run(2);
        return *ok;
    }

    // Change is used here only to read: the items are copied out during the turn, so the caller's
    // vector does not depend on the model afterwards.
    std::vector<ServerData::Item> OnServer() {
        std::vector<ServerData::Item> items;
        client.Server().Change(Uid(), [&](Turn& turn) { items = *turn.Me().Model().items; });
        return items;
    }

    // Copies the whole model, for Inventory::Count, which works on a model rather than on a turn.
    Ptr<ServerData> OnServerModel() {
        const auto model = Make<ServerData>();
        client.Server().Change(Uid(), [&](Turn& turn) { *model = turn.Me().Model(); });
        return model;
    }

    std::vector<ServerData::Slot> SlotsOnServer() {
        std::vector<ServerData::Slot> slots;
        client.Server().Change(Uid(), [&](Turn& turn) { slots = *turn.Me().Model().slots; });
        return slots;
    }

    // What the client holds with a count is what the server holds.
    void ExpectMirror() {
        // The local vector named client hides the driver of the same name in this method; OnServer
        // still uses the driver. Each tuple holds id, config, count, rank and level, so a right
        // count under a wrong id or rank still fails.
        std::vector<std::tuple<int64_t, uint32_t, int32_t, Rank, int32_t>> client, server;
        // Emptied items stay in the client's list with count 0 and a fake id that the server does
        // not know, so they are left out. The server's side is not filtered: a record with count 0
        // there would show up as a difference.
        for (const Ptr<ItemData>& item : AppController::Item()->Items())
            if (item->Count() > 0)
                client.emplace_back(item->Id.Id, item->Config->ConfigId(), item->Count(), item->Rank, item->Level);
        for (const ServerData::Item& item : OnServer())
            server.emplace_back(item.Id.Id, item.Config.Id, item.Count, item.Rank, item.Level);
        // Order is ignored, since an item that is used again keeps its old place on the client.
        EXPECT_THAT(client, testing::UnorderedElementsAreArray(server));
    }

    // Asked of the container on each call and not kept, so it also works after a restart.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // The scenarios reach the craft popup's registration through the concrete class.
    static Ref<ItemManager> Manager() { return AppController::Item().As<ItemManager>(); }

    // The windows open over the base menu, by the names of their templates.
    std::vector<std::string> OpenWindows() {
        // Running first gives a window that is due the time to open. An empty result therefore
        // means that nothing opened within that time, not just that nothing was open at the moment
        // of the call.
        client.Run(0.5f);
        std::vector<std::string> names;
        for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
            names.push_back(window->Node().Name());
        return names;
    }

    // Waits as OpenWindows does, so that a window still about to open is closed as well.
    void CloseWindows() {
        client.Run(0.5f);
        CloseOpenWindows(client);
    }

    static constexpr std::string_view CraftPopup = "Assets/Bundles/ui/screens/craft_brobot/craft_brobot_popup.template";

    // As content that has the craft popup would: the base menu checks for it.
    struct CraftOnTheBaseMenu {
        // The config is a shared instance, so the change would outlast the test without the
        // destructor. That empties the list and does not put back an earlier content, so the guard
        // fits where the list was empty before. As a local of the test it goes before the
        // fixture's driver does.
        CraftOnTheBaseMenu() {
            ItemManagerConfig::Instance()->CraftPopupCheckedWindows = {UIPrefabConfig::Instance()->PlayWindow};
        }
        ~CraftOnTheBaseMenu() { ItemManagerConfig::Instance()->CraftPopupCheckedWindows.clear(); }
    };

    ClientDriver client;
};

// Checks the first login's items, then the arithmetic of stats: first on a real ship, then on a
// config made up here with chosen weights, and last on ship data whose level and rank are set by
// hand.
TEST_F(Items, OfANewAccountAreRealShipsDronesAndGoodsAtTheirLowestRank) {
    client.Boot();
    const Ref<IItemManager> items = AppController::Item();
    std::vector<std::tuple<int64_t, std::string, int32_t, Rank, int32_t>> seen;
    for (const Ptr<ItemData>& item : items->Items())
        seen.emplace_back(item->Id.Id, item->Config->ShortName(), item->Count(), item->Rank, item->Level);
    EXPECT_THAT(seen, testing::ElementsAre(testing::FieldsAre(1, "Kestrel", 1, Rank::C, 1),
                                           testing::FieldsAre(2, "Wasp", 1, Rank::C, 1),
                                           testing::FieldsAre(3, "ShieldBooster", 2, Rank::C, 1)));
    // The pairs are slot number and item id. The drone, item 2, is in neither slot.
    EXPECT_THAT(SlotsOnServer(),
                testing::ElementsAre(testing::FieldsAre(0, ItemId(1)), testing::FieldsAre(3, ItemId(3))))
        << "the ship in its slot, and the boosters in theirs";
    EXPECT_FALSE(items->IsNew(Id("Kestrel"))) << "what a login brings is never new";

    const Ptr<ItemData> kestrel = items->Item(ItemId(1));
    EXPECT_EQ(kestrel->MaxLevel(), 20);
    const SecureParamValues stats = kestrel->CalcValues();
    EXPECT_FLOAT_EQ(stats.Hitpoints, 1200) << "level 1 of rank C is the base";
    EXPECT_FLOAT_EQ(stats.FireRateMultiplier, 1);
    // Level 3 is two steps above the base at 90 hit points each: 1200 + 180 = 1380. The level is
    // written straight into the client's own item, so it goes back to 1 below to agree with the
    // server again.
    kestrel->Level = 3;
    EXPECT_FLOAT_EQ(kestrel->CalcValues().Hitpoints, 1200 + 2 * 90);
    kestrel->Level = 1;

    // The stats are computed again only when level, level shift or rank change: a changed weight shows only then.
    const auto ranked = ConfigBase::Create(ClassOf<ShipConfig>(), 424242, "Ships/Probe").As<ShipConfig>();
    // The probe's config has rank info for B alone, which is what lets the step to rank A below
    // find none.
    ranked->StatGroup = StatGroup::ShipPlayer;
    const auto info = Make<ItemRankInfo>();
    info->Rank = Rank::B;
    info->BaseValuesWeight.Hitpoints = 1;
    ranked->ItemRankInfo = {{info}};
    // An item of rank B at level 2 that no manager knows. Its hit points are 1200 base + 270 for
    // three levels' worth at weight 1 + 300 for rank B + 90 for the second level = 1860.
    ItemData probe(ItemId(-9), ranked, Rank::B, 1, 2, 0.0f, 0);
    EXPECT_FLOAT_EQ(probe.CalcValues().Hitpoints, 1200 + 90 * 3 + 300 + 90) << "B spreads three levels' worth";
    // Without the weight the sum would be 1590, so 1860 below can only be the stored result.
    info->BaseValuesWeight.Hitpoints = 0;
    EXPECT_FLOAT_EQ(probe.CalcValues().Hitpoints, 1860) << "unchanged, so not computed again";
    probe.Rank = Rank::A;
    EXPECT_FLOAT_EQ(probe.CalcValues().Hitpoints, 1860) << "no rank info for A: the last values stay";
    probe.Rank = Rank::B;
    // Level 2 with a shift of 1 counts as level 3, two steps of 90. With the weight now 0 the 270
    // falls away: 1200 + 300 + 180 = 1680.
    probe.LevelShift = 1;
    EXPECT_FLOAT_EQ(probe.CalcValues().Hitpoints, 1200 + 300 + 90 * 2) << "computed again, without the weight";

    const Ptr<ShipConfig> ship = kestrel->Config.As<ShipConfig>();
    ShipData data(ship, false);
    // The raw level starts at 0, while the effective level does not go below 1.
    EXPECT_EQ(data.Level(), 0);
    EXPECT_EQ(data.EffectiveLevel(), 1);
    data.SetLevel(25);
    EXPECT_EQ(data.EffectiveLevel(), 20) << "held to rank C's cap";
    // The level comes back to 25 without a second SetLevel, so the cap is applied when the level
    // is read and the raw value is kept. The hit points then are 1200 + 270 + 800 + 24 × 90 =
    // 4430.
    data.SetRank(Rank::A);
    EXPECT_EQ(data.EffectiveLevel(), 25);
    // Rank A spreads six levels' worth over the two weighted stats, and adds its own.
    EXPECT_FLOAT_EQ(data.BaseValues().Hitpoints, 1200 + 90 * 6 * 0.5f + 800 + 90 * 24);
    EXPECT_EQ(Named<MateConfig>("Wasp")->GetShipConfig()->ShortName(), "WaspHull");
}

// Follows one stack of cards from 3 to 5, to nothing and back to 1, and checks at each stage which
// lookups, by id or by config, still find it.
TEST_F(Items, FollowTheServersEventsThroughStackingEmptyingAndReuse) {
    client.Boot();
    const Ref<IItemManager> items = AppController::Item();
    std::vector<std::pair<int64_t, int32_t>> changes;
    // Id and count are read inside the callback, so the list keeps them as they were at each
    // event. The negative id in the third entry shows that the fake id is already in place when
    // listeners hear of the emptying.
    items->ItemChangeEvent.Add(Owner::None(),
                               [&](const Ptr<ItemData>& item) { changes.emplace_back(item->Id.Id, item->Count()); });
    ASSERT_TRUE(Add("KestrelCard", 3));
    ASSERT_TRUE(Add("KestrelCard", 2));
    // Kept through the whole test: the later comparisons with this pointer show that the same
    // object is emptied and filled again, and not replaced.
    const Ptr<ItemData> cards = items->Item(Id("KestrelCard"));
    EXPECT_EQ(cards->Id, ItemId(4));
    EXPECT_EQ(cards->Count(), 5) << "a stacking config is one item";
    EXPECT_TRUE(items->IsNew(Id("KestrelCard")));
    EXPECT_EQ(cards->Config.As<EvolutionCardConfig>()->GetDefaultRank(), Rank::S) << "a ship's card";

    EXPECT_THROW(
        client.Server().Change(Uid(), [&](Turn& turn) { Inventory::Take(turn, ResourceId(Id("KestrelCard").Id), 6); }),
        Refusal)
        << "more than the player owns";
    // A refused Take must leave the stack whole; it does not hand over the five that are there.
    EXPECT_EQ(Inventory::Count(*OnServerModel(), ResourceId(Id("KestrelCard").Id)), 5);
    ASSERT_TRUE(Add("KestrelCard", -5));
    EXPECT_EQ(cards->Count(), 0);
    EXPECT_LT(cards->Id.Id, 0) << "an emptied item keeps its place under a fake id";
    EXPECT_EQ(items->Item(Id("KestrelCard")), cards);
    EXPECT_EQ(items->Count(Id("KestrelCard")), 0);
    // The lookup by the old id has to forget the item while the lookup by config keeps it.
    EXPECT_EQ(items->Item(ItemId(4)), nullptr);

    ASSERT_TRUE(Add("KestrelCard", 1));
    EXPECT_EQ(items->Item(Id("KestrelCard")), cards) << "the emptied item is used again";
    EXPECT_EQ(cards->Count(), 1);
    // The regained item has some real id; the test does not require the old 4.
    EXPECT_GE(cards->Id.Id, 1);
    EXPECT_EQ(items->Item(cards->Id), cards);
    // One event for each Add, in order: 3 cards, 5 cards, emptied, 1 card. The refused Take leaves
    // no entry.
    EXPECT_THAT(changes, testing::ElementsAre(testing::Pair(4, 3), testing::Pair(4, 5),
                                              testing::Pair(testing::Lt(0), 0), testing::Pair(cards->Id.Id, 1)));
    ExpectMirror();
}

TEST_F(Items, UsedUpLeaveTheirSlotAndAFreshLoginAgreesWithTheMirror) {
    client.Boot();
    const Ref<IItemManager> items = AppController::Item();
    ASSERT_TRUE(Add("Kestrel", -1));
    // The slot stays in the list with an empty id, so slot 0 is vacated and not removed.
    EXPECT_THAT(SlotsOnServer(),
                testing::ElementsAre(testing::FieldsAre(0, ItemId()), testing::FieldsAre(3, ItemId(3))));
    EXPECT_EQ(items->Rank(Id("Kestrel")), Rank::C) << "an emptied item still tells its rank";
    ASSERT_TRUE(Add("Halcyon", 1));
    // The second grant is answered like the first, and the count still stays at 1.
    ASSERT_TRUE(Add("Halcyon", 1));
    EXPECT_EQ(items->Count(Id("Halcyon")), 1) << "a single item is held once";
    ASSERT_TRUE(Add("Vanta", 1));
    EXPECT_EQ(items->Item(Id("Vanta"))->Rank, Rank::B) << "Vanta starts at B";
    ExpectMirror();

    Runner::RestartApp("");
    client.WaitForRestart();
    ExpectMirror();
    // The emptied ship lived on in the running client alone. A login builds the items from the
    // server's records, where it no longer is. The manager is asked for anew, since the earlier
    // reference was taken before the restart.
    EXPECT_EQ(AppController::Item()->Item(Id("Kestrel")), nullptr);
}

// The configs are loaded once and asked again after the skin is granted, so the ship's look
// follows ownership at the time of the call.
TEST_F(Items, AnAceSkinChangesTheShipsLookOnceItIsOwned) {
    client.Boot();
    const Ptr<ShipConfig> ship = Named<ShipConfig>("Kestrel");
    const Ptr<ShipSkinConfig> skin = Named<ShipSkinConfig>("KestrelAce");
    EXPECT_EQ(ship->GetIcon(), ship->Icon);
    // With the first flag set, the second decides the look in place of ownership: true gives the
    // skin's icon before it is owned, and false, further down, gives the ship's own icon
    // afterwards.
    EXPECT_EQ(ship->GetIcon(true, true), skin->SkinIcon) << "forced on, owned or not";
    EXPECT_EQ(ship->GetDescription(), "item_kestrel_usp");
    ASSERT_TRUE(Add("KestrelAce", 1));
    EXPECT_TRUE(skin->IsUnloked());
    EXPECT_EQ(ship->GetIcon(), skin->SkinIcon);
    EXPECT_EQ(ship->GetIcon(true, false), ship->Icon);
    EXPECT_EQ(ship->GetDescription(), "item_kestrel_ace_desc");
    EXPECT_TRUE(ShipData(ship, false).IsAceSkin());
}

// One condition is changed field by field between calls to Check, which works because each call
// reads the fields as they stand.
TEST_F(Items, ConditionsHearOfTheirItemsAndCompareRanks) {
    client.Boot();
    const auto condition = Make<Condition>();
    condition->ForceResult = false;
    condition->CheckItemRankConditions = true;
    const auto rank = Make<ItemRankCondition>();
    rank->ItemConfig = ItemConfigLink(Id("Vanta"));
    rank->Rank = Rank::B;
    condition->ItemRankConditions = {{rank}};
    EXPECT_FALSE(condition->Check()) << "not owned";
    int heard = 0;
    // The callback is expected to fire for the item the condition names and for no other: granting
    // boosters leaves the counter at 0, and granting Vanta brings it to 1.
    condition->AddChangeCallback({Owner::None(), [&] { ++heard; }});
    ASSERT_TRUE(Add("ShieldBooster", 1));
    EXPECT_EQ(heard, 0) << "another item";
    ASSERT_TRUE(Add("Vanta", 1));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(condition->Check());
    // Vanta is owned at B, which met the demand for B but falls short of A.
    rank->Rank = Rank::A;
    EXPECT_FALSE(condition->Check());
    // Turns the comparison round: B is not above A, so the same pair of ranks now passes.
    rank->More = false;
    EXPECT_TRUE(condition->Check());
    // Measures the item against its own highest rank instead of the rank set above, and B is still
    // below S.
    rank->NeedMaxRankIgnoreRank = true;
    rank->More = true;
    EXPECT_FALSE(condition->Check()) << "Vanta's highest rank is S";
}

// Slot data can come from a config or from an owned item, and what it shows depends on the place
// it is made for. The cards are granted first because the config's slot data shows the count the
// player owns.
TEST_F(Items, ShowInTheirSlotsAsTheirKindSays) {
    client.Boot();
    ASSERT_TRUE(Add("KestrelCard", 5));
    const Ptr<UnislotData> card = Named<EvolutionCardConfig>("KestrelCard")->GetSlotData();
    EXPECT_EQ(card->Count, 5);
    EXPECT_EQ(card->CountFormat(), "x{0}");
    EXPECT_TRUE(card->IsRecipe);
    EXPECT_EQ(card->InfoPrefab, UIPrefabConfig::Instance()->PopupInfo);
    EXPECT_EQ(Named<EvolutionCardConfig>("UniversalShipCard")->GetSlotData()->InfoPrefab,
              UIPrefabConfig::Instance()->PopupSmallInfo)
        << "a universal card gets the small popup";
    // Made from the owned item this time; it has to show the same count and format as the one from
    // the config.
    const Ptr<UnislotData> piece = AppController::Item()->Item(Id("KestrelCard"))->GetSlotData();
    EXPECT_EQ(piece->Count, 5);
    EXPECT_EQ(piece->CountFormat(), "x{0}");
    EXPECT_EQ(piece->Description, "item_kestrel_card_desc");

    const Ptr<UnislotData> skin = Named<ShipSkinConfig>("KestrelAce")->GetSlotData();
    EXPECT_TRUE(skin->IsAce && skin->NeedGlow);
    EXPECT_EQ(skin->Count, 0);

    const Ptr<CardItemConfig> ring = Named<CardItemConfig>("NebulaRing");
    // The same card has two looks: in a deck it shows back, shirt and side text, while among
    // rewards the back and the text are empty and the debriefing icon is used.
    const Ptr<UnislotData> inDeck = ring->GetSlotDataForCardSlot();
    EXPECT_EQ(inDeck->BackSprite, AssetId<Sprite>(ring->Back));
    EXPECT_EQ(inDeck->Shirt, AssetId<Sprite>(ring->Shirt));
    EXPECT_FALSE(inDeck->SideText.empty());
    EXPECT_NE(inDeck->SideText, ring->Title) << "the title is localised";
    EXPECT_EQ(inDeck->CountFormat(), "x{0}");
    const Ptr<UnislotData> inRewards = ring->GetSlotData();
    EXPECT_EQ(inRewards->BackSprite, AssetId<Sprite>());
    EXPECT_EQ(inRewards->Icon(), AssetId<Sprite>(ring->DebriefingIcon));
    EXPECT_TRUE(inRewards->SideText.empty());
    ASSERT_TRUE(Add("NebulaRing", 2));
    // The carousel shows no count even though two rings are owned.
    EXPECT_EQ(ring->GetSlotDataCarousel()->Count, 0);
}

// With two rings held the deck lacks two cards at 15 each, so the price is 30 in the currency of
// the single card.
TEST_F(Items, ADeckPricesItsMissingCards) {
    client.Boot();
    const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>("NebulaDeck");
    ASSERT_TRUE(Add("NebulaRing", 2));
    const int32_t missing = deck->MissingCount(*AppController::Item());
    EXPECT_EQ(missing, 2);
    const Ptr<ShopItemConfigPrice> price = deck->LackingCardsPrice(missing);
    EXPECT_EQ(price->Value, 30);
    EXPECT_EQ(price->CurrencyConfig, deck->LackingCardPrice->CurrencyConfig);
    // The config is shared, so the total must go into a price object of its own. If it were
    // written back, the next call would multiply 30 instead of 15.
    EXPECT_EQ(deck->LackingCardPrice->Value, 15) << "the config is left alone";
}

TEST_F(Items, OfAGameEventAreGrantedOnlyWhileItRunsAndNameItsRun) {
    client.Boot();
    const ResourceId badge(Id("ConvoyBadge").Id);
    // The refusal thrown inside the turn comes out of Change, and the count read afterwards shows
    // that nothing was granted.
    EXPECT_THROW(client.Server().Change(Uid(), [&](Turn& turn) { Inventory::Grant(turn, badge, 1); }), Refusal)
        << "the convoy runs from Friday";
    EXPECT_EQ(Inventory::Count(*OnServerModel(), badge), 0);

    // The driver's clock starts on a Wednesday at noon, so two days later it is Friday and the
    // convoy runs.
    client.StayInBackground(TimeSpan::FromDays(2));
    ASSERT_TRUE(Add("ConvoyBadge", 3));
    const Ref<IItemManager> items = AppController::Item();
    ASSERT_EQ(items->Count(Id("ConvoyBadge")), 3);
    const auto convoy = ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/WeekendConvoy"));
    const Ref<IGameEventData> run = AppContainerHolder::Container()->Get<IGameEventManager>()->GameEvent(convoy);
    ASSERT_TRUE(run);
    // The start of the run is stamped on the item. That stamp is what sets this week's badges
    // apart from last week's, though both have the same config.
    EXPECT_EQ(items->Item(Id("ConvoyBadge"))->EventTime, run->StartTime());
    ExpectMirror();

    client.StayInBackground(TimeSpan::FromDays(7));
    client.WaitUntil([&] { return items->Count(Id("ConvoyBadge")) == 0; }); // once the rule has turned
    EXPECT_EQ(items->Count(Id("ConvoyBadge")), 0) << "last week's badges are not seen in this run";
    // Unlike a stack that is used up, badges of a past run are not found by their config at all.
    EXPECT_EQ(items->Item(Id("ConvoyBadge")), nullptr);
    EXPECT_THROW(client.Server().Change(Uid(), [&](Turn& turn) { Inventory::Take(turn, badge, 1); }), Refusal)
        << "nor can they be spent";
    ASSERT_TRUE(Add("ConvoyBadge", 1));
    EXPECT_EQ(items->Count(Id("ConvoyBadge")), 1) << "nor do they carry over on the server";
    // One and not four: the three badges of the earlier run do not add to the new one.
    EXPECT_EQ(Inventory::Count(*OnServerModel(), badge), 1);
}

// The sample offers a drone whose blueprints are all there on its play window.
TEST_F(Items, WhoseCraftTheSampleOffersOnThePlayWindow) {
    client.Boot();
    CloseWindows(); // the welcome
    // Ten cards are the full price of the craft; the next scenario shows that nine are not enough.
    ASSERT_TRUE(Add("MothCard", 10));
    const auto* rules = Manager()->RegisteredCraftPopup(Id("Moth"));
    ASSERT_NE(rules, nullptr);
    // The offer comes with a single rule, the one for the play window. The guard for the base menu
    // is not used here.
    EXPECT_EQ(rules->size(), 1u);
    EXPECT_THAT(OpenWindows(), testing::ElementsAre(CraftPopup));
}

TEST_F(Items, WhoseCraftTheCardsCompleteOfferItOnTheBaseMenuUntilTheyAreOwned) {
    client.Boot();
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this line and
    // empty the list again before anything is checked.
    const CraftOnTheBaseMenu checked;
    CloseWindows(); // the welcome
    ASSERT_TRUE(Add("MothCard", 9));
    EXPECT_EQ(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr) << "nine cards do not pay the craft";
    const Ptr<ChestConfig> nebula = ConfigId<ChestConfig>(ConfigUtils::IdOf("chests/NebulaChest")).Load();
    // The chest's check is tried twice, here with nine cards and later with ten, to show that it
    // depends on the same price as the offer on the menu.
    nebula->CheckGoal();
    EXPECT_TRUE(OpenWindows().empty()) << "nor does the chest offer it";

    // As while a reward is shown: the registration waits.
    Manager()->WaitRegisterAutoCraftPopup(true);
    ASSERT_TRUE(Add("MothCard", 1));
    // A null result means that no popup is registered for the item. An empty list, as here, means
    // that it is registered but has no rule yet to open it, so no window appears until the wait is
    // lifted.
    const auto* rules = Manager()->RegisteredCraftPopup(Id("Moth"));
    ASSERT_NE(rules, nullptr) << "the card that completes the price registers the popup";
    EXPECT_TRUE(rules->empty());
    EXPECT_TRUE(OpenWindows().empty());
    Manager()->WaitRegisterAutoCraftPopup(false);
    client.Run(0.1f);
    // Fetched again, because lifting the wait changes the registration that the earlier pointer
    // was taken from.
    rules = Manager()->RegisteredCraftPopup(Id("Moth"));
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->size(), 1u);
    const auto data = rules->front()->Data().As<ItemConfigPopupData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ItemConfig, Named("Moth"));
    EXPECT_THAT(OpenWindows(), testing::ElementsAre(CraftPopup));

    // A chest whose main item is the drone offers the same craft.
    CloseWindows();
    nebula->CheckGoal();
    EXPECT_THAT(OpenWindows(), testing::ElementsAre(CraftPopup));

    // The player's close dismisses it.
    AppController::Window()->OpenedWindows().at(0)->ActionClose();
    // The close needs some frames to run its course before the registration is looked at.
    client.Run(0.5f);
    EXPECT_EQ(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr);
    EXPECT_TRUE(OpenWindows().empty());
}

// Takes the offer through its life: registered by the cards, registered again by a restart,
// withdrawn by the craft, and kept away afterwards although the cards are back.
TEST_F(Items, WhoseCraftPopupIsWithdrawnWhenCraftedAndStaysAwayOnceDismissed) {
    client.Boot();
    const CraftOnTheBaseMenu checked;
    CloseWindows();
    ASSERT_TRUE(Add("MothCard", 10));
    ASSERT_NE(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr);

    // A start with the cards already held registers it once the application is initialised.
    Runner::RestartApp("again");
    // No card is added after this restart, so the registration must come from the cards that the
    // login brings.
    client.WaitForRestart();
    client.Run(0.5f);
    ASSERT_NE(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr);

    // Crafting the drone withdraws the popup; the drone is new and its record holds the real item.
    const Ptr<MateData> record = AppController::Mate()->Mate(*Named<MateConfig>("Moth"));
    // Tells three states apart: empty while the shop has not answered, then true or false for
    // whether the purchase went through. The record above is fetched before the purchase, so it
    // must pick up the real item later.
    std::optional<bool> bought;
    AppController::Shop()->Buy(
        ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/MothCraft")).Load(),
        {Owner::None(), [&](const IShopManager::Results& results) { bought = results.has_value(); }});
    client.WaitUntil([&] { return bought.has_value(); });
    client.Run(0.5f);
    ASSERT_EQ(bought, true);
    // The client has run on since the shop's answer, giving the withdrawal time to happen.
    EXPECT_EQ(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr);
    EXPECT_TRUE(Manager()->IsNew(Id("Moth")));
    EXPECT_EQ(record->Item, Manager()->Item(Id("Moth")));
    EXPECT_GE(record->Item->Id.Id, 1);
    EXPECT_EQ(record->Item->ApplyCallbackCount(), 1u);

    // Emptied and regained, the drone keeps one apply callback.
    ASSERT_TRUE(Add("Moth", -1));
    // The record keeps its item through the emptying, so the negative id is visible here, and a
    // real one returns with the next grant.
    EXPECT_LT(record->Item->Id.Id, 0);
    ASSERT_TRUE(Add("Moth", 1));
    EXPECT_GE(record->Item->Id.Id, 1);
    EXPECT_EQ(record->Item->ApplyCallbackCount(), 1u) << "registered at most once";

    // Without the drone and with the cards again, a dismissed popup is not registered again, even after a restart.
    ASSERT_TRUE(Add("Moth", -1));
    // The state that first registered the popup is back, no drone and ten cards, so only the
    // remembered dismissal can keep it away.
    ASSERT_TRUE(Add("MothCard", 10));
    EXPECT_EQ(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr) << "taking the offer dismissed it";
    // The dismissal has to outlive the running application, otherwise the cards held at login
    // would register the popup as they did after the first restart.
    Runner::RestartApp("again");
    client.WaitForRestart();
    client.Run(0.5f);
    EXPECT_EQ(Manager()->RegisteredCraftPopup(Id("Moth")), nullptr);
}

// Needs no cheats, since the account is shaped before it first logs in. The three records have an
// unknown config, a count of 0, and a count of 3 for an item held singly.
TEST(ItemsAtLogin, AnUnknownConfigIsLoggedAndSkippedAndBadCountsAreMended) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        model.items->push_back({.Config = ResourceId(987654321), .Id = ItemId(50), .Count = 1});
        model.items->push_back({.Config = ResourceId(Id("KestrelCard").Id), .Id = ItemId(51), .Count = 0});
        model.items->push_back({.Config = ResourceId(Id("Halcyon").Id), .Id = ItemId(52), .Count = 3});
    };
    // Both messages are announced ahead of Boot, because the records are read during the login.
    client.ExpectLog("Please, update client. Not exist config: 987654321");
    client.ExpectLog("Item count < 1");
    client.Boot();
    const Ref<IItemManager> items = AppController::Item();
    EXPECT_EQ(items->Item(ItemId(50)), nullptr);
    // The record with count 0 is dropped and not raised to 1, while the count of 3 below is cut to
    // 1 and its item kept.
    EXPECT_EQ(items->Item(ItemId(51)), nullptr);
    EXPECT_EQ(items->Item(ItemId(52))->Count(), 1) << "a single item holds one whatever the server says";
}

} // namespace
} // namespace corvane
