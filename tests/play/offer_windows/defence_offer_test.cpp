#include "game/presentation/screens/offer_windows/defence_offer.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/system/load_window.h"
#include "play/offer_windows/offer_window_fixture.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

class DefenceOfferScreen : public OfferWindowTest {
protected:
    // The Bastion of a new pilot's carrier gets the free Bolt turret, so that it has hit points to count.
    DefenceOfferScreen() : OfferWindowTest("SupplyDeal") {
        const Ptr<TurretConfig> bolt = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt")).Load();
        const Ptr<IPlatformData> bastion = AppController::Carrier()->CarrierDraft().GetPlatform(0);
        EXPECT_TRUE(bastion && AppController::Platform()->PlatformUpdate(bastion->Id(), bolt, 0));
        client.WaitUntil([] {
            const Ptr<IPlatformData> platform = AppController::Carrier()->CarrierDraft().GetPlatform(0);
            return platform && !platform->TurretConfigs().empty() && platform->TurretConfigs()[0];
        });
    }

    Ref<DefenceOfferPopup> Open() { return OpenFromShop<DefenceOfferPopup>("BulwarkDeal"); }

    static std::string Pack(const Ref<DefenceOfferPopup>& popup) {
        return popup->SelectedItem()->ShopItemConfig->ShortName();
    }

    static std::vector<bool> ShownSlots(const Ref<DefenceOfferPopup>& popup) {
        std::vector<bool> shown;
        for (const Ref<UniSlot>& slot : popup->UniSlots())
            shown.push_back(slot->Node().IsActiveInHierarchy());
        return shown;
    }

    // The hit points of the carrier's one platform with these stats in place of its own.
    static float StageZeroWith(const PlatformStatsConfig& stats) {
        const Ptr<IPlatformData> platform = AppController::Carrier()->CarrierDraft().GetPlatform(0);
        return GearScoreHelper::CalcPlatformHitpoints(stats, platform->TurretConfigs(),
                                                      AppController::Turret()->CoreLevel(), platform->EnergyLevel(),
                                                      platform->Geometry()->Rank);
    }
};

Ptr<PlatformStatsConfig> Stats(std::string_view name) {
    return ResourceSystem::Load<PlatformStatsConfig>(ConfigUtils::IdOf("platform_stats/" + std::string(name)));
}

// The panel's bulwark deal opens on the Citadel pack in the first colour: its three rewards revealed one after another,
// only the platform, of rank S, glowing; its coin price without a former one; the carrier's defence now and with the
// Citadel fitted in place of the Bastion. The arrows wrap round the three packs.
TEST_F(DefenceOfferScreen, ThePackShowsItsRewardsPriceAndDefenceAndTheArrowsWrapRound) {
    const Ref<DefenceOfferPopup> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Pack(popup), "DefenceCitadelOffer");
    EXPECT_EQ(popup->OfferItemName()->Text(), "Citadel Pack");
    EXPECT_EQ(ShownSlots(popup), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(popup->UniSlots()[0]->SlotItemData()->NeedGlow) << "rank S glows";
    EXPECT_FALSE(popup->UniSlots()[1]->SlotItemData()->NeedGlow) << "rank B does not";
    EXPECT_EQ(popup->Price()->Text(), "300");
    EXPECT_FALSE(popup->OldPrice()->Node().IsActive()) << "no discount on the coin price";

    const float bastion = StageZeroWith(*Stats("BastionStats"));
    const float citadel = StageZeroWith(*Stats("CitadelStats"));
    ASSERT_GT(citadel, bastion);
    EXPECT_EQ(popup->HitpointsBefore()->Text(), NumberFormatter::SetNumToK(std::nearbyint(bastion)));
    EXPECT_EQ(popup->HitpointsAfter()->Text(), NumberFormatter::SetNumToK(std::nearbyint(citadel)));
    const Color first = popup->HitpointsAfter()->Color();
    EXPECT_EQ(popup->OfferItemName()->Color(), first);

    // Each slot waits its turn: the first at once, the second a reveal step later.
    client.Tap("Frame/Body/Pager/Previous");
    EXPECT_EQ(Pack(popup), "DefenceFortressOffer") << "previous from the first shows the last";
    EXPECT_EQ(ShownSlots(popup), (std::vector<bool>{true, true, true, true}));
    EXPECT_LT(popup->UniSlots()[3]->View->CanvasGroupAlpha(), 1.0f);
    client.Run(1);
    EXPECT_EQ(popup->UniSlots()[3]->View->CanvasGroupAlpha(), 1.0f);
    EXPECT_NE(popup->OfferItemName()->Color(), first) << "each pack its colour";
    // The Fortress pack's two platform crates on the carrier's one platform: the Citadel's hit points.
    EXPECT_EQ(popup->HitpointsAfter()->Text(), NumberFormatter::SetNumToK(std::nearbyint(citadel)));
    client.Tap("Frame/Body/Pager/Next");
    EXPECT_EQ(Pack(popup), "DefenceCitadelOffer") << "next from the last shows the first";
    client.Tap("Frame/Body/Pager/Next");
    EXPECT_EQ(Pack(popup), "DefenceTurretOffer");
    EXPECT_EQ(ShownSlots(popup), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(popup->HitpointsAfter()->Text(), popup->HitpointsBefore()->Text()) << "no platform in the pack";
}

// The platforms take the offered stats greedily: only stats that beat a platform's own replace them, each once.
TEST_F(DefenceOfferScreen, OfferedStatsCountOnlyWhereTheyBeatAPlatformAndOnlyOnce) {
    const Ptr<PlatformStatsConfig> bastion = Stats("BastionStats");
    const Ptr<PlatformStatsConfig> citadel = Stats("CitadelStats");
    const int32_t own = DefenceOfferPopup::GearScore({});
    EXPECT_EQ(own, static_cast<int32_t>(std::nearbyint(StageZeroWith(*bastion))));
    EXPECT_EQ(DefenceOfferPopup::GearScore({bastion}), own) << "no better than its own";
    EXPECT_EQ(DefenceOfferPopup::GearScore({bastion, citadel}),
              static_cast<int32_t>(std::nearbyint(StageZeroWith(*citadel))))
        << "the best of the pool, wherever it lies";
}

// A pack that the player cannot pay opens the currency purchase and locks nothing. The pooled popup opens again on the
// pack last shown, and one tap on next moves one pack. Buy, tapped twice, pays the Citadel pack once, closes the popup
// onto the rewards, and leaves the server's deal its other two packs.
TEST_F(DefenceOfferScreen, AShortageOpensTheCurrencyPurchaseAndAPackIsPaidOnce) {
    WindowManager::SetPoolEnabled(true);
    Ref<DefenceOfferPopup> popup = Open();
    client.Tap("Frame/Body/Pager/Previous");
    ASSERT_EQ(Pack(popup), "DefenceFortressOffer");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    ASSERT_LT(crystals, 90);
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return !World::Current().FindComponents<CurrencyBuyPopup>().empty(); });
    EXPECT_EQ(OpenWindowOf<DefenceOfferPopup>(), popup) << "still open under the prompt";
    EXPECT_FALSE(OpenWindowOf<LoadWindow>());
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    CloseOpenWindows();
    client.Run(0.5f);

    // Again on the deal's own window, as the offer manager opens it.
    const Ref<DefenceOfferPopup> before = popup;
    const Ref<IOfferStoreData> deal = popup->Data()->Offer;
    AppController::Window()->OpenWindow(deal->GetUiInfo()->UIPrefab.Id(), Make<OfferPopupData>(deal), false, false);
    client.WaitUntil([] { return OpenWindowOf<DefenceOfferPopup>() != nullptr; });
    client.Run(0.6f);
    popup = OpenWindowOf<DefenceOfferPopup>();
    ASSERT_EQ(popup.Get(), before.Get()) << "the same popup, from the pool";
    EXPECT_EQ(Pack(popup), "DefenceFortressOffer") << "on the pack last shown";
    client.Tap("Frame/Body/Pager/Next");
    ASSERT_EQ(Pack(popup), "DefenceCitadelOffer") << "one pack on";

    const int32_t coins = CurrencyOnServer(client, "Coins");
    ASSERT_GE(coins, 300);
    client.Tap("Frame/Body/Buy");
    popup->ActionBuy(); // a second tap before the answer
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(OpenWindowOf<DefenceOfferPopup>()) << "the popup closed on the answer";
    EXPECT_FALSE(OpenWindowOf<LoadWindow>());
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 300 + 100);
    client.WaitUntil([&] { return deal->Items() && deal->Items()->size() == 2u; });
    EXPECT_EQ((*deal->Items())[0]->ShopItemConfig->ShortName(), "DefenceTurretOffer");
}

} // namespace
} // namespace corvane
