#include "game/presentation/screens/offer_windows/lab_offers.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/system/load_window.h"
#include "play/offer_windows/offer_window_fixture.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

class LabOffersScreen : public OfferWindowTest {
protected:
    LabOffersScreen() : OfferWindowTest("SupplyDeal") {}

    Ref<CommonPopupContainerView> Open() { return OpenFromShop<CommonPopupContainerView>("LabDeal"); }

    static Ref<LabOfferView> Page(const Ref<CommonPopupContainerView>& popup) {
        const Ref<RoundPageItem> page = popup->Scroll()->CurrentPageItem();
        return page ? page->Node().GetComponentInChildren<LabOfferView>() : nullptr;
    }

    // What the page shows of its ability groups: each description with its abilities' titles.
    static Groups ShownGroups(const Ref<LabOfferView>& page) {
        Groups groups;
        for (const auto& [description, slots] : page->Abilities()) {
            std::vector<std::string> titles;
            for (const auto& [ability, slot] : slots)
                titles.push_back(ability->Title);
            groups.emplace_back(description, std::move(titles));
        }
        return groups;
    }

    static int Counted(const Ref<LabOfferView>& page) {
        return page->Slots().empty() ? 0 : page->Slots()[0]->SlotItemData()->Count;
    }
};

// The panel's laboratory supplies open a page for each pack. The research pack grants half the tech points' cap of
// 5000: its big slot shows 2500, and with those points the fifth level of each technology, and its ability, is in
// reach, in two groups that take turns. The timer counts down the offer's two days and the old price is the store
// price before its 50% discount.
TEST_F(LabOffersScreen, AMainOfferShowsTheTechPointsItGrantsAndTheAbilitiesTheyReach) {
    const Ref<CommonPopupContainerView> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Scroll()->ItemCount(), 2);
    const Ref<LabOfferView> page = Page(popup);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->TitleText()->Text(), "Research Chips");
    EXPECT_TRUE(client.Sees("Half the store"));
    EXPECT_EQ(page->TimerText()->Text().rfind("Ends in 1d 23h", 0), 0u) << page->TimerText()->Text();
    EXPECT_EQ(page->Slots().size(), 3u) << "the main reward and two more";
    EXPECT_EQ(Counted(page), 2500);
    EXPECT_EQ(page->NewPriceText()->Text(), "$4.99");
    EXPECT_EQ(page->OldPriceText()->Text(), "9.98") << "before the 50% discount";
    EXPECT_EQ(ShownGroups(page), (Groups{{"Your fighters could learn",
                                          {"ability_lab_plating_ward_title", "ability_lab_ordnance_edge_title"}},
                                         {"Your reactor could unlock", {"ability_lab_reactor_surge_title"}}}));
    EXPECT_TRUE(page->Cycling()) << "two groups take turns";
    client.Run(0.5f);
    EXPECT_EQ(page->AbilitiesDescText()->Text(), "Your fighters could learn");
    EXPECT_TRUE(page->Abilities()[0].second[0].second->IsActive());
    EXPECT_FALSE(page->Abilities()[1].second[0].second->IsActive());
    client.Run(3.5f);
    EXPECT_EQ(page->AbilitiesDescText()->Text(), "Your reactor could unlock");
    EXPECT_FALSE(page->Abilities()[0].second[0].second->IsActive());
    EXPECT_TRUE(page->Abilities()[1].second[0].second->IsActive());
}

// A page that the pager clears for another pack gives its reward and ability slots back to the pool, and a popup
// opened again from the pool shows only the slots of its pack.
TEST_F(LabOffersScreen, AClearedPageKeepsNoSlotsOfItsLastPack) {
    WindowManager::SetPoolEnabled(true);
    Ref<CommonPopupContainerView> popup = Open();
    client.Back();
    client.WaitUntil([] { return OpenWindowOf<CommonPopupContainerView>() == nullptr; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(&ShopOffersPanel()
                                     ->Node()
                                     .GetComponentInChildren<RoundPageScroll>()
                                     ->CurrentPageItem()
                                     ->Node()
                                     .GetComponentInChildren<OfferItemBase>()
                                     ->Node()));
    client.WaitUntil([] { return OpenWindowOf<CommonPopupContainerView>() != nullptr; });
    client.Run(0.6f);
    popup = OpenWindowOf<CommonPopupContainerView>();
    const Ref<LabOfferView> page = Page(popup);
    ASSERT_TRUE(page);
    const Ref<SceneObject> abilities = page->Node().Find("Abilities/Slots");
    const Ref<SceneObject> main = page->Node().Find("Rewards/Main");
    const Ref<SceneObject> extra = page->Node().Find("Rewards/Extra");
    EXPECT_EQ(abilities->ChildCount(), 3);
    EXPECT_EQ(main->ChildCount(), 1);
    EXPECT_EQ(extra->ChildCount(), 2);

    page->Clear();
    client.Run(0.1f);
    EXPECT_EQ(abilities->ChildCount(), 0);
    EXPECT_EQ(main->ChildCount(), 0);
    EXPECT_EQ(extra->ChildCount(), 0);
    EXPECT_FALSE(page->Cycling());
}

// Buy, tapped twice, pays the shown pack once through the test store: the server holds the pouch's 100 coins and the
// crystals more, and the 2500 tech points; the popup closes onto the rewards and leaves no loading window.
TEST_F(LabOffersScreen, TheShownPackIsPaidOnce) {
    const Ref<CommonPopupContainerView> popup = Open();
    const Ref<LabOfferView> page = Page(popup);
    ASSERT_TRUE(page);
    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    const int32_t points = CurrencyOnServer(client, "TechPoints");
    client.Tap(page->Node().Find("Buy"));
    page->ActionBuy(); // a second tap before the answer
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(OpenWindowOf<CommonPopupContainerView>()) << "the popup closed on the answer";
    EXPECT_FALSE(OpenWindowOf<LoadWindow>());
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins + 100);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 10);
    EXPECT_EQ(CurrencyOnServer(client, "TechPoints"), points + 2500);
}

// An offer whose packs grant no share of the tech points takes the alternative page, title and profit plate, and
// shows no abilities.
TEST_F(LabOffersScreen, AnOfferWithoutTechPointsTakesTheAlternativePage) {
    const Ptr<LabOffersPresenterConfig> config =
        ResourceSystem::Load<LabOffersPresenterConfig>(ConfigUtils::IdOf("lab_offers_presenters/LabOffers"));
    ASSERT_TRUE(config);
    const auto parameters = Make<LabOffersPresenterParameters>();
    parameters->OfferConfig = {ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/SupplyDeal"))};
    parameters->LabOfferParams = *config->LabOffers;
    parameters->RoundPageItem = config->RoundPageItem.Id();
    const auto presenter =
        Make<LabOffersPresenter>(AppController::Technology(), AppController::Offer(), AppController::Time(),
                                 AppController::Shop(), AppController::Currency(), AppController::Window(), parameters);
    EXPECT_FALSE(presenter->IsMainOffer());
    ASSERT_EQ(presenter->Pages().size(), 2u);
    AppController::View()->OpenWindow<ICommonPopupContainerView>(
        config->ViewPrefab(), Ptr<IWindowPresenter<ICommonPopupContainerView>>(presenter), false);
    client.WaitUntil([] { return OpenWindowOf<CommonPopupContainerView>() != nullptr; });
    client.Run(0.6f);
    const Ref<LabOfferView> page = Page(OpenWindowOf<CommonPopupContainerView>());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->TitleText()->Text(), "Laboratory Crate");
    EXPECT_TRUE(client.Sees("Best value"));
    EXPECT_TRUE(page->Abilities().empty());
    EXPECT_FALSE(page->Node().Find("Abilities"));
}

} // namespace
} // namespace corvane
