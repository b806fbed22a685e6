/*
 * Drives a booted client through the shop's store tab and checks how its scrolled grid treats
 * tiles whose rows come and go. The fixture opens the tab, the free functions find the current
 * window, its tab and one of its stacks, and ScrollTo moves the list between its ends. One test
 * carries a purchase through with the good's tile absent, comparing the model item, the server's
 * balances and the header. The other rebuilds a stack with chosen numbers of goods and checks the
 * cells that fill up its last row.
 */
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "play/shops/thousand_goods.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Null while no screen is open or another kind of screen is current, so it can be polled during a
// transition. The pointer is borrowed: callers ask again instead of keeping it.
ShopsWindow* GridWindow() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}

Ref<StoreTab> GridTab() {
    ShopsWindow* window = GridWindow();
    return window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
}

// A missing window, content or tab comes back as null, which lets OpenTheStoreTab wait on this one
// call until the stack exists.
Ref<StoreStack> GridStack(std::string_view store) {
    const Ref<StoreTab> tab = GridTab();
    return tab ? tab->Stack(ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf(store))) : nullptr;
}

int ActiveChildren(const SceneObject& parent) {
    int active = 0;
    for (const Ptr<SceneObject>& child : parent.Children())
        active += child->IsActive() ? 1 : 0;
    return active;
}

// The store tab over a sample whose second store holds a thousand goods, below the hangar store's three.
class StoreGrid : public testing::Test {
protected:
    void OpenTheStoreTab() {
        // Client and server get the same package, and before Boot, so that both know the same
        // goods.
        client.Options.Package = client.ServerSetup.Package = ThousandGoods().Package();
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
        CloseOpenWindows();
        client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
        client.Tap("Side/Shop");
        client.WaitUntil([] { return GridStack("bulk_store/BulkStore") != nullptr; }, 600);
        client.Run(1);
    }

    // 1 is the top of the list, 0 its bottom.
    void ScrollTo(float position) {
        // Needs an open store tab, as GridTab() is used here without a null check.
        GridTab()->Node().Find("List")->GetComponent<ScrollView>()->SetNormalizedPosition(1, position);
        // The steps let the list act on its new position, since callers look up tiles straight
        // afterwards.
        client.Step(2);
    }

    ClientDriver client;
};

// A good bought whose row leaves the view before the server answers still ends its purchase: it is paid once, its
// crystals reach the header from the list's edge, and when its row comes back its tile shows what it costs now and
// can be bought again. While the purchase waits, the tile that takes the good back keeps it disabled.
TEST_F(StoreGrid, AGoodBoughtWhileItsRowIsOutOfViewEndsItsPurchaseAndIsRedrawnWhenItComesBack) {
    OpenTheStoreTab();
    const Ref<StoreStack> hangar = GridStack("stores/HangarStore");
    const uint32_t tin = ConfigUtils::IdOf("shop_items/StoreCrystalTin");
    // The model's item is there whether or not a tile is, so Processing and UsageCount can be
    // followed while the row is out of view.
    const Ptr<IStoreItem> item =
        AppController::Offer()
            ->Store<StoreData>(ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("stores/HangarStore")))
            ->StoreItem(ConfigId<ShopItemConfig>(ResourceSystem::Load<ShopItemConfig>(tin)));
    ASSERT_TRUE(item && hangar->Tile(tin));
    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");

    // Planned before the tap, so the purchase stays pending through all the scrolling until
    // ReleaseHeld.
    client.Server().Plan("BuyRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(&hangar->Tile(tin)->PriceButton()->Node()));
    ScrollTo(0);
    EXPECT_FALSE(hangar->Tile(tin)) << "its row left the view";
    ScrollTo(1);
    ASSERT_TRUE(hangar->Tile(tin));
    EXPECT_FALSE(hangar->Tile(tin)->PriceButton()->ButtonController()->ClickEnabled) << "back in view, still waiting";
    // The row must be gone again before the release: the purchase then ends with no tile to show
    // it, which the two asserts below make sure of.
    ScrollTo(0);
    ASSERT_TRUE(item->Processing());
    ASSERT_FALSE(hangar->Tile(tin));

    client.Server().ReleaseHeld();
    client.WaitUntil([&] { return !item->Processing(); });
    // Time for the crystals to reach the header, whose counter is read below apart from the
    // server's balance.
    client.Run(3);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 200);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 10);
    const Ref<UICurrencyItem> counter =
        GridWindow()->Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    EXPECT_EQ(counter->Value(), crystals + 10) << "the header got the crystals";

    ScrollTo(1);
    // Looked up anew, because the lookup gave null while the row was away.
    const Ref<StoreStackItem> tile = hangar->Tile(tin);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->PriceButton()->ButtonController()->ClickEnabled) << "the purchase ended";
    const std::string price = tile->Node().Find("Buy/Content/Text")->GetComponent<Label>()->Text();
    EXPECT_NE(price.find("300"), std::string::npos) << price;
    client.Tap(Ref<SceneObject>(&tile->PriceButton()->Node()));
    client.WaitUntil([&] { return item->UsageCount() == 2; });
    // Both purchases together: 200 for the first and 300 for the second make 500.
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 500);
}

// The last row of a stack is completed with empty tiles of their own, which stand in the cells after the last good,
// show neither slot nor price, and are there only while that row is in view. A rebuild gives the old ones back.
TEST_F(StoreGrid, TheLastRowIsCompletedWithEmptyTilesThatStandAfterTheLastGood) {
    OpenTheStoreTab();
    const Ref<StoreStack> bulk = GridStack("bulk_store/BulkStore");
    const Ref<GridLayout> grid = bulk->Container()->GetComponent<GridLayout>();
    const int columns = grid->CellsInALine();
    // With a single column, columns - 1 would be 0 and no case would expect an empty tile.
    ASSERT_GE(columns, 2) << "a row holds more than one tile";
    // A copy taken before the first UpdateStore, as each case cuts its list from the full one. The
    // longest needs 100 * columns + 1 goods, so a thousand suffice for up to 9 columns.
    const std::vector<StoreItemData> goods = bulk->Goods();

    struct Case {
        int Goods, Empty;
    };
    // With 3 columns the cases are 7 goods and 2 empty tiles, the same again, 6 and 0, 0 and 0,
    // then 301 and 2. The repeat rebuilds over empty tiles already standing, and the full row and
    // the empty store must then clear them.
    for (const Case& c : {Case{2 * columns + 1, columns - 1}, Case{2 * columns + 1, columns - 1}, Case{2 * columns, 0},
                          Case{0, 0}, Case{100 * columns + 1, columns - 1}}) {
        SCOPED_TRACE(testing::Message() << c.Goods << " goods in rows of " << columns);
        GridTab()->UpdateStore(ThousandGoodsStore(), std::vector<StoreItemData>(goods.begin(), goods.begin() + c.Goods),
                               {});
        ScrollTo(0);
        // An assert, because the loop below indexes EmptyItems() up to this count.
        ASSERT_EQ(static_cast<int>(bulk->EmptyItems().size()), c.Empty);
        EXPECT_EQ(ActiveChildren(*bulk->Container()), static_cast<int>(bulk->Tiles().size()) + c.Empty)
            << "no tile of an earlier rebuild is left in the grid";
        // Also keeps the case of no goods away from Tiles().back(), which needs at least one tile.
        if (c.Empty == 0)
            continue;
        const Ref<StoreStackItem> last = bulk->Tiles().back();
        // FirstCell plus the number of tiles is the cell after the last tile: with 7 goods, a
        // first cell of 3 and 4 tiles give 7.
        EXPECT_EQ(bulk->FirstCell() + static_cast<int>(bulk->Tiles().size()), c.Goods) << "the last good is in view";
        // One cell and one gap. With 3 columns and 7 goods, the last good takes the row's first
        // cell and the empty tiles lie one and two steps to its right, at the same height.
        const float step = grid->CellSize().x + grid->Spacing().x;
        for (int index = 0; index < c.Empty; ++index) {
            const Ref<SceneObject>& empty = bulk->EmptyItems()[static_cast<size_t>(index)];
            ASSERT_TRUE(empty->IsActiveInHierarchy());
            EXPECT_EQ(RectTransform::Of(*empty).OffsetMin(),
                      RectTransform::Of(last->Node()).OffsetMin() + Vector2(step * static_cast<float>(index + 1), 0));
            const Ref<StoreStackItem> tile = empty->GetComponent<StoreStackItem>();
            EXPECT_FALSE(tile->Slot()->Node().IsActive() || tile->PriceButton()->Node().IsActive());
        }
        // Only a long list is sure to have its last row out of view from the top; a short one may
        // fit whole.
        if (c.Goods > 100) {
            ScrollTo(1);
            for (const Ref<SceneObject>& empty : bulk->EmptyItems())
                EXPECT_FALSE(empty->IsActive()) << "the last row is out of view";
        }
    }
}

} // namespace
} // namespace corvane
