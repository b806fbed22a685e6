#include "game/presentation/screens/offers/offer_items.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<IOfferStoreData> TileOffer(std::string_view name) {
    return Ref<IOfferStoreData>(
        AppController::Offer()
            ->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf(std::string("stores/") + std::string(name))))
            .Get());
}

class OfferTiles : public testing::Test {
protected:
    void SetUp() override {
        client.Boot();
        client.Run(2);
    }

    // A tile of the template on the screen shown, given the offer.
    template <class T>
    Ref<T> Tile(std::string_view prefab, std::string_view offer) {
        const Ref<SceneObject> tile =
            client.Spawn(prefab, Ref<SceneObject>(&AppController::Window()->CurrentScreen()->Node()));
        const Ref<T> view = tile->GetComponent<T>();
        view->SetOffer(TileOffer(offer));
        client.Run(0.2f);
        return view;
    }

    // The store tab of the shop, opened from the lobby by taps, with the offers panel over it.
    Ref<OffersPanel> OpenStore() {
        client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
        client.Tap("Frame/Body/Ok");
        client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
        client.Tap("Side/Shop");
        const auto tab = [] {
            const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
            auto* window = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
            return window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
        };
        client.WaitUntil([&] { return tab() != nullptr; });
        client.Run(1);
        return tab()->OffersPanel();
    }

    // The tile under the middle of the panel's pages: the one a tap there reaches.
    static Ref<OfferItemBase> PageShown(OffersPanel& panel) {
        const Ref<SceneObject> hit =
            EventSystem::Get().HitAt(Hands::PointOf(Ref<SceneObject>(&panel.Scroll()->Node())));
        return hit ? hit->GetComponentInParent<OfferItemBase>() : nullptr;
    }

    ClientDriver client;
};

// The double deal's tile shows the rewards of its dearest pack; the starter tile stands the Halcyon as its model and
// strips only the rest; the rank-up tile shows the Kestrel before and after its step.
TEST_F(OfferTiles, EachKindShowsWhatItsOfferHolds) {
    const Ref<OfferItemRewards> rewards = Tile<OfferItemRewards>("offer_rewards_item", "DoubleDeal");
    EXPECT_EQ(rewards->GetRewards().size(), 4u) << "the warlord's pack, of the highest price";
    EXPECT_EQ(rewards->Carousel()->CarouselItemCount(), 4);

    const Ref<OfferItemStarterShip> starter = Tile<OfferItemStarterShip>("offer_starter_item", "StarterHalcyonDeal");
    EXPECT_EQ(starter->Carousel()->CarouselItemCount(), 3) << "the Halcyon is the model, not a tile";
    EXPECT_TRUE(starter->Node().Find("Picture")->GetComponent<Image>()->Sprite());

    const Ref<OfferItemEvolution> evolution = Tile<OfferItemEvolution>("offer_evolution_item", "KestrelRankDeal");
    EXPECT_EQ(evolution->Node().Find("Content/Text")->GetComponent<Label>()->Text(), "Kestrel");
    EXPECT_EQ(evolution->Node().Find("Ranks")->GetComponent<Label>()->Text().find("Rank <color="), 0u);
    EXPECT_EQ(evolution->Node().Find("Before")->GetComponent<UniSlot>()->SlotItemData()->Rank, Rank::C);
    EXPECT_EQ(evolution->Node().Find("After")->GetComponent<UniSlot>()->SlotItemData()->Rank, Rank::B);
    // The words of the step lie beside the slots, within the tile, and their lines fit their room.
    const auto rect = [&](std::string_view path) {
        return RectTransform::On(path.empty() ? evolution->Node() : *evolution->Node().Find(path))->ScreenRect();
    };
    const Ref<Label> ranks = evolution->Node().Find("Ranks")->GetComponent<Label>();
    const Rect words = rect("Ranks");
    for (const std::string_view slot : {"Before", "After"})
        EXPECT_FALSE(words.Overlaps(rect(slot))) << slot << " " << rect(slot).ToString() << " " << words.ToString();
    EXPECT_TRUE(rect("").Contains(words.Min()) && rect("").Contains(words.Max() - Vector2{0.5f, 0.5f}));
    EXPECT_LE(ranks->PreferredHeight(), words.height) << "\"" << ranks->Text() << "\" spills out of its room";

    // The pass tiles promise what the running pass lists for their variant; the ships tile stands the Halcyon between
    // its two drones and strips the first three rewards.
    const Ref<OfferItemBattlePass> pass = Tile<OfferItemBattlePass>("offer_battle_pass_item", "SpringPassDeal");
    EXPECT_EQ(pass->Carousel()->CarouselItemCount(), 3) << "crystals, coins and energy, not the ticket";
    const Ref<OfferItemBattlePass> plus =
        Tile<OfferItemBattlePass>("offer_battle_pass_plus_item", "SpringPassPlusDeal");
    EXPECT_EQ(plus->Carousel()->CarouselItemCount(), 4);
    const Ref<OfferItemShips> ships = Tile<OfferItemShips>("offer_ships_item", "EscortDeal");
    EXPECT_EQ(ships->GetRewards().size(), 4u);
    EXPECT_EQ(ships->Carousel()->CarouselItemCount(), 3);
    for (const char* holder : {"Wing/Ship", "Wing/Left", "Wing/Right"})
        EXPECT_TRUE(ships->Node().Find(holder)->GetComponent<UI3DController>()->Spawned()) << holder;
    // A strip's small slots keep their level plate inside them, off the neighbour and clear of most of the picture:
    // the escort deal's drone shows its level.
    int levels = 0;
    for (const Ref<UniSlot>& slot : ships->Node().Find("Strip")->GetComponentsInChildren<UniSlot>()) {
        const Ref<SceneObject> level = slot->Node().Find("Content/Meta");
        if (!slot->Node().IsActiveInHierarchy() || !level || !level->IsActiveInHierarchy())
            continue;
        ++levels;
        const Rect own = RectTransform::On(slot->Node())->ScreenRect();
        const Rect plate = RectTransform::On(*level)->ScreenRect();
        EXPECT_TRUE(own.Contains(plate.Min()) && own.Contains(plate.Max() - Vector2{0.5f, 0.5f}))
            << plate.ToString() << " outside " << own.ToString();
        EXPECT_LE(plate.width * plate.height, own.width * own.height / 4) << "the plate hides the picture";
    }
    EXPECT_EQ(levels, 1);

    evolution->SetOffer(TileOffer("DoubleDeal"));
    EXPECT_EQ(evolution->Node().Find("Content/Text")->GetComponent<Label>()->Text(), "Double Deal")
        << "an offer that raises no ship shows only the base parts";
}

// A strip tile's name keeps its line, descenders and all, half a grid step off the slots of the strip under it: the
// pass's name ran into its slots.
TEST_F(OfferTiles, TheNameKeepsClearOfTheStrip) {
    const std::pair<std::string_view, std::string_view> tiles[] = {
        {"offer_battle_pass_item", "SpringPassDeal"}, {"offer_battle_pass_plus_item", "SpringPassPlusDeal"},
        {"offer_rewards_item", "DoubleDeal"},         {"offer_ships_item", "EscortDeal"},
        {"offer_starter_item", "StarterHalcyonDeal"},
    };
    for (const auto& [prefab, offer] : tiles) {
        const Ref<OfferItemRewards> tile = Tile<OfferItemRewards>(prefab, offer);
        const Ref<Label> title = tile->Node().Find("Content/Text")->GetComponent<Label>();
        const Rect room = RectTransform::On(title->Node())->ScreenRect();
        const Rect line = Rect::FromCenter(room.Center(), {room.width, title->PreferredHeight()});
        int slots = 0;
        for (const Ref<UniSlot>& slot : tile->Node().Find("Strip")->GetComponentsInChildren<UniSlot>()) {
            if (!slot->Node().IsActiveInHierarchy())
                continue;
            ++slots;
            const Rect own = RectTransform::On(slot->Node())->ScreenRect();
            EXPECT_FALSE(line.Expanded(4).Overlaps(own))
                << offer << ": \"" << title->Text() << "\" " << line.ToString() << " over " << own.ToString();
        }
        EXPECT_GT(slots, 0) << offer;
    }
}

// The plate tells what is taken off the old price (the offer holds the share that is paid), and an offer that never
// expires has no countdown and no clock, while a timed one counts down in two units.
TEST_F(OfferTiles, ThePlateShowsTheCutAndOnlyTimedOffersCountDown) {
    struct Case {
        const char* prefab;
        const char* offer;
        const char* plate;
        bool counts;
    };
    for (const Case& c : {Case{"offer_rewards_item", "DoubleDeal", "-50%", false},
                          Case{"offer_evolution_item", "KestrelRankDeal", "-40%", false},
                          Case{"offer_starter_item", "StarterHalcyonDeal", "-60%", true}}) {
        SCOPED_TRACE(c.offer);
        const Ref<OfferItemBase> tile = Tile<OfferItemBase>(c.prefab, c.offer);
        EXPECT_EQ(tile->Node().Find("Discount/Text")->GetComponent<Label>()->Text(), c.plate);
        EXPECT_TRUE(tile->Node().Find("Discount")->IsActiveInHierarchy());
        const std::string timer = tile->Node().Find("Timer/Text")->GetComponent<Label>()->Text();
        if (c.counts)
            EXPECT_NE(timer.find("d "), std::string::npos) << timer;
        else
            EXPECT_EQ(timer, " ") << "never expires";
        EXPECT_EQ(tile->Node().Find("Timer")->IsActiveInHierarchy(), c.counts) << "the clock shows with a countdown";
    }
}

// The store's offers panel marks the dot of the page shown, and only the dots of its offers show.
TEST_F(OfferTiles, ThePanelMarksTheDotOfThePageShown) {
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
    client.Tap("Side/Shop");
    const auto tab = [] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        auto* window = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
        return window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
    };
    client.WaitUntil([&] { return tab() != nullptr; });
    client.Run(1);
    const Ref<OffersPanel> panel = tab()->OffersPanel();
    const auto marked = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < panel->Selectors().size(); ++i)
            if (panel->Selectors()[i]->Node().IsActiveInHierarchy())
                shown.push_back(panel->Selectors()[i]->Selected() ? 1 : 0);
        return shown;
    };
    ASSERT_EQ(panel->OfferCount(), 12);
    EXPECT_EQ(marked(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    panel->Scroll()->SetPage(2, false);
    client.Run(0.5f);
    EXPECT_EQ(marked(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A finger held on a page keeps it from turning: the tile under it keeps its offer, so the tap opens what was tapped.
// Once the finger lifts the pages turn again after a period.
TEST_F(OfferTiles, APageWaitsForTheFingerOnIt) {
    const Ref<OffersPanel> panel = OpenStore();
    ASSERT_GT(panel->OfferCount(), 1);
    const Vector2 point = Hands::PointOf(Ref<SceneObject>(&panel->Scroll()->Node()));
    const auto tileOffer = [&] {
        const Ref<OfferItemBase> tile = PageShown(*panel);
        return tile ? tile->Offer() : nullptr;
    };
    const Ref<IOfferStoreData> first = tileOffer();
    ASSERT_TRUE(first);

    client.PressAt(point);
    client.Run(13); // Two periods of the turn.
    EXPECT_EQ(panel->Scroll()->CurrentIndex(), 0);
    EXPECT_EQ(tileOffer(), first);
    client.MoveTo(point + Vector2(0, 400)); // Off the panel, so that the release opens nothing.
    client.ReleaseAt(point + Vector2(0, 400));
    client.Run(7);
    EXPECT_EQ(panel->Scroll()->CurrentIndex(), 1);
    EXPECT_NE(tileOffer(), first);
}

// Every page of the store shows what its offer gives, beside its name: its rewards in a strip, or the ship it raises.
TEST_F(OfferTiles, EveryPageOfTheStoreShowsWhatItsOfferGives) {
    const Ref<OffersPanel> panel = OpenStore();
    ASSERT_GT(panel->OfferCount(), 1);
    for (int page = 0; page < panel->OfferCount(); ++page) {
        panel->Scroll()->SetPage(page, false);
        client.Run(0.3f);
        const Ref<OfferItemBase> tile = PageShown(*panel);
        ASSERT_TRUE(tile && tile->Offer()) << "page " << page;
        const std::string name = tile->Offer()->Config()->ToString();
        const auto* rewards = dynamic_cast<const OfferItemRewards*>(tile.Get());
        const auto* evolution = dynamic_cast<const OfferItemEvolution*>(tile.Get());
        if (rewards)
            EXPECT_GT(rewards->Carousel() ? rewards->Carousel()->CarouselItemCount() : 0, 0) << name;
        else
            EXPECT_TRUE(evolution && evolution->Node().Find("Before")->IsActiveInHierarchy())
                << name << " shows only its name";
    }
}

// Keeps the offers that the log is told of.
class OfferLog final : public Object, public ILoggingManager {
public:
    struct Entry {
        std::string Name;
        OfferedItem Item;
        OfferAction Action;
        uint32_t OfferId;
    };

    void Error(const std::string&) override {}
    void Assert(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Log(const std::string&) override {}
    void Exception(const std::exception&) override {}
    void Buy(const std::string&, const std::string&) override {}
    void Offer(const std::string& name, const OfferedItem& item, OfferAction action, uint32_t offerId) override {
        Entries.push_back({name, item, action, offerId});
    }
    void Rate(int) override {}

    std::vector<Entry> Entries;
};

// A tile whose offer opens its own window tells the log so, with the offer and its first item; one whose offer opens
// through a presenter leaves that to the presenter's window and tells nothing.
TEST_F(OfferTiles, OpeningAnOffersWindowFromItsTileIsLogged) {
    const auto log = Make<OfferLog>();
    const Ptr<ILoggingManager> before = std::exchange(LoggingSystem::Logging, log);
    const Ref<OfferItemRewards> tile = Tile<OfferItemRewards>("offer_rewards_item", "DoubleDeal");
    tile->ActionClickView();
    client.Run(0.5f);
    const Ref<OfferItemBase> deck = Tile<OfferItemBase>("offer_item", "NebulaDeckDeal");
    deck->ActionClickView();
    client.Run(0.5f);
    LoggingSystem::Logging = before;

    ASSERT_EQ(log->Entries.size(), 1u);
    const OfferLog::Entry& entry = log->Entries[0];
    const Ref<IOfferStoreData> offer = TileOffer("DoubleDeal");
    EXPECT_EQ(entry.Name, "DoubleDeal");
    EXPECT_EQ(entry.OfferId, offer->Config()->ConfigId());
    EXPECT_EQ(entry.Action, OfferAction::OpenWindow);
    EXPECT_EQ(entry.Item.ShortName, "OfferDoubleWarlord") << "the first of its three packs";
    EXPECT_EQ(entry.Item.ConfigId, ConfigUtils::IdOf("shop_items/OfferDoubleWarlord"));
    EXPECT_EQ(entry.Item.Currency, std::optional<std::string>("RealMoney"));
}

} // namespace
} // namespace corvane
