/*
 * Two handlers that count their calls are registered for the same currency, and the purchase
 * window is opened before and after the newer one leaves. The shop is then locked by two holders
 * and released one at a time.
 */
#include "game/model/economy/currency/buy_currency_manager.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Counting final : public Object, public IBuyCurrencyHandler {
public:
    void OnBuyCurrency(const Ptr<CurrencyConfig>&, Action) override { ++Calls; }
    int Calls = 0;
};

TEST(BuyCurrency, TheLatestHandlerOpensUntilItLeavesAndTheLockHoldsWhileAnyHolderRemains) {
    BuyCurrencyManager manager;
    const auto crystals = ConfigBase::Create(ClassOf<CurrencyConfig>(), 7, "Crystals").As<CurrencyConfig>();
    const auto coins = ConfigBase::Create(ClassOf<CurrencyConfig>(), 8, "Coins").As<CurrencyConfig>();
    const auto first = Make<Counting>();
    const auto shop = Make<Counting>();
    manager.AddHandler(first, crystals);
    manager.AddHandler(shop, crystals);
    manager.OpenBuyCurrencyWindow(crystals, {});
    manager.RemoveHandler(shop, crystals);
    manager.OpenBuyCurrencyWindow(crystals, {});
    manager.OpenBuyCurrencyWindow(coins, {});
    // The first crystals call went to shop, the second to first once shop had left. The coins call
    // reached neither, since both registered for crystals.
    EXPECT_EQ(first->Calls, 1);
    EXPECT_EQ(shop->Calls, 1);

    // Holders are told apart by address, not by value: both ints are 0, yet releasing one keeps
    // the other's lock.
    const int amulets = 0, platforms = 0;
    manager.LockShop(&amulets);
    manager.LockShop(&platforms);
    manager.UnLockShop(&amulets);
    EXPECT_TRUE(manager.IsShopLocked());
    manager.UnLockShop(&platforms);
    EXPECT_FALSE(manager.IsShopLocked());
}

} // namespace
} // namespace corvane
