#include "engine/assets/bundle_file.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/ground/windows/window_transition.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/store_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/offer_windows/defence_offer.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/system/load_window.h"
#include "play/shops/thousand_goods.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/paths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace corvane {
namespace {

ShopsWindow* OpenShops() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}

Ref<StoreTab> OpenStoreTab() {
    ShopsWindow* shops = OpenShops();
    return shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
}

template <class T>
bool WindowOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (dynamic_cast<T*>(window.Get()))
            return true;
    return false;
}

// The screen, or a waiting window in its place.
template <class T>
bool ShownOrWaiting() {
    return WindowOpen<T>() || WindowOpen<LoadWindow>();
}

// A view, also one inside a popup's shell, or a waiting window.
template <class T>
bool ActiveOrWaiting() {
    for (const Ref<T>& view : World::Current().FindComponents<T>())
        if (view->Node().IsActiveInHierarchy())
            return true;
    return WindowOpen<LoadWindow>();
}

class ShopsSpeed : public testing::Test {
protected:
    void ToTheLobby() {
        client.Boot();
        client.Run(2);
        CloseOpenWindows();
        client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
        client.Run(1);
    }

    // The store tab's pager turned to the offer, and its tile tapped.
    void TapShopOffer(std::string_view offer) {
        const Ref<RoundPageScroll> pager =
            OpenStoreTab()->OffersPanel()->Node().GetComponentInChildren<RoundPageScroll>();
        for (const Ptr<IOfferStoreData>& candidate : AppController::Offer()->Offers())
            if (candidate->Config()->ShortName() == offer)
                pager->SetPage(candidate.As<Object>(), false);
        client.Run(0.5f);
        client.Tap(Ref<SceneObject>(&pager->CurrentPageItem()->Node().GetComponentInChildren<OfferItemBase>()->Node()));
    }

    ClientDriver client;
};

// A tap on the shop button, on the header's "+" and on an offer's tile shows its screen, or its waiting state (the
// fade of a screen change, or a waiting window), in the very next frame; and the second opening of each, closed in
// between, reads nothing from the bundles.
TEST_F(ShopsSpeed, EachTapShowsItsScreenInTheNextFrameAndASecondOpeningReadsNoFile) {
    ToTheLobby();
    struct Opening {
        const char* What;
        std::function<void()> Tap;
        std::function<bool()> Shown;
        std::function<void()> Close;
    };
    const auto back = [&] { client.Back(); };
    const std::vector<Opening> openings = {
        {"the shop", [&] { client.Tap("Side/Shop"); },
         [] { return ActiveOrWaiting<ShopsWindow>() || WindowTransition::IsShowActive(); },
         [&] { client.Tap("Safe/Header/Back"); }},
        {"the wallet", [&] { client.Tap("Safe/Header/Currencies"); }, [] { return ActiveOrWaiting<CurrenciesPopup>(); },
         back},
    };
    for (const Opening& opening : openings)
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(fmt::format("{}, opening {}", opening.What, time));
            const uint64_t before = BundleFile::ReadsSoFar();
            opening.Tap();
            int frames = 1;
            for (client.Step(); !opening.Shown() && frames < 120; ++frames)
                client.Step();
            std::cerr << opening.What << ", opening " << time << ": shown after " << frames << " frame(s)\n";
            EXPECT_EQ(frames, 1) << "shown in the frame after the tap";
            client.Run(1.5f);
            if (time == 2)
                EXPECT_EQ(BundleFile::ReadsSoFar() - before, 0u) << "assets read";
            else
                std::cerr << opening.What << ": " << BundleFile::ReadsSoFar() - before
                          << " assets read on the first opening\n";
            opening.Close();
            client.Run(1.5f);
        }

    // An offer's window from the store tab, twice.
    client.Tap("Side/Shop");
    client.WaitUntil([] { return OpenStoreTab() != nullptr; });
    client.Run(1);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(fmt::format("the defence offer, opening {}", time));
        TapShopOffer("BulwarkDeal");
        const uint64_t before = BundleFile::ReadsSoFar();
        client.Step();
        EXPECT_TRUE(ShownOrWaiting<DefenceOfferPopup>()) << "in the frame after the tap";
        client.Run(1.5f);
        if (time == 2)
            EXPECT_EQ(BundleFile::ReadsSoFar() - before, 0u) << "assets read";
        client.Back();
        client.Run(1.5f);
    }
}

// The store tab with a store of a thousand goods keeps alive only the tiles that its list can show, and scrolling its
// list through them allocates nothing once a first pass has warmed it.
TEST_F(ShopsSpeed, AStoreOfAThousandGoodsKeepsOnlyItsVisibleTilesAndScrollsWithoutAllocating) {
    client.Options.Package = client.ServerSetup.Package = ThousandGoods().Package();
    ToTheLobby();
    client.Tap("Side/Shop");
    const ConfigId<AbstractStoreConfig> bulk = ThousandGoodsStore();
    const auto start = std::chrono::steady_clock::now();
    const int frames = client.WaitUntil([&] { return OpenStoreTab() && OpenStoreTab()->Stack(bulk); }, 600);
    std::cerr << "the store tab with its thousand goods shown after " << frames << " frames, "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    client.Run(1);
    const Ref<ScrollView> list = OpenStoreTab()->Node().Find("List")->GetComponent<ScrollView>();
    ASSERT_TRUE(list);
    const auto liveTiles = [] {
        size_t live = 0;
        for (const Ref<StoreStackItem>& tile : World::Current().FindComponents<StoreStackItem>())
            if (tile->Node().IsActiveInHierarchy())
                ++live;
        return live;
    };
    const auto scrollThrough = [&](int frames) {
        for (int frame = 0; frame <= frames; ++frame) {
            list->SetNormalizedPosition(1, 1.0f - static_cast<float>(frame) / static_cast<float>(frames));
            client.Step();
        }
    };
    std::cerr << "live tiles at the top: " << liveTiles() << "\n";
    scrollThrough(120);
    const size_t idle = AllocationsOf([&] { client.Step(120); });
    const size_t scrolling = AllocationsOf([&] { scrollThrough(120); });
    std::cerr << "live tiles at the bottom: " << liveTiles() << ", allocations in 120 idle frames: " << idle
              << ", in 120 scrolling frames: " << scrolling << "\n";
    // The rows that the viewport can show, a row on either side and the one cut at each edge.
    const Ref<StoreStack> stack = OpenStoreTab()->Stack(bulk);
    const RectTransform& viewport = *list->Node().Find("Viewport")->GetComponent<RectTransform>();
    const Ref<GridLayout> grid = stack->Container()->GetComponent<GridLayout>();
    const auto rowsInView = static_cast<size_t>(viewport.Height() / (grid->CellSize().y + grid->Spacing().y)) + 4;
    EXPECT_LE(liveTiles(), rowsInView * static_cast<size_t>(grid->CellsInALine()))
        << "only the tiles of the rows in view";

    // The lobby behind the shop allocates on its own every frame, and by a varying amount, so the tab's own share is
    // taken apart: the rows in view are given their tiles before each frame, which then finds nothing left to do.
    size_t ownShare = 0;
    size_t rebound = 0;
    for (int frame = 0; frame <= 120; ++frame) {
        list->SetNormalizedPosition(1, static_cast<float>(frame) / 120.0f);
        const int first = stack->FirstCell();
        ownShare += AllocationsOf([&] { stack->ShowRowsIn(viewport); });
        rebound += static_cast<size_t>(std::abs(stack->FirstCell() - first));
        client.Step();
    }
    std::cerr << "the store tab's own allocations over 120 scrolling frames: " << ownShare << ", for " << rebound
              << " goods scrolled in\n";
    EXPECT_GT(rebound, 900u) << "the scroll went through the goods";
    EXPECT_EQ(ownShare, 0u) << "a tile that takes the good scrolling in, price and plate included";
    // Back at the top, the first tile shows the first good's price, written as ever, and its purchases left.
    const Ref<StoreStackItem> firstTile =
        stack->FirstCell() == 0 && !stack->Tiles().empty() ? stack->Tiles().front() : nullptr;
    ASSERT_TRUE(firstTile);
    const Ptr<CurrencyConfig> coins = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins")).Load();
    const Ptr<PriceItemData>& price = stack->Goods().front().PriceData;
    ASSERT_TRUE(coins && price && price->Price);
    EXPECT_EQ(firstTile->PriceButton()->ButtonController()->Text->Text(),
              fmt::format("<size=17><sprite={}></size> {}", coins->TextIconId, price->Price->Value));
    EXPECT_EQ(firstTile->PriceButton()->Node().Find("Plate/Text")->GetComponent<Label>()->Text(), "Left: 3");
}

} // namespace
} // namespace corvane
