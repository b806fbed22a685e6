/*
 * Checks how many dice board boxes a reward bundle pays for, and how drop rates are written as
 * text. The fixture builds a small config world in memory: three currencies, four currency
 * rewards, a bundle that links to them by id, and two priced boxes. ResourceSystem and
 * LaunchSettings are process-wide, so the destructor releases what the constructor set up.
 */
#include "base/files.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/screens/dice_board/box_reward_popup.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Keys (1) buy the free box, stars (2) the bonus box; a bundle pays 30 keys in two parts, 25 stars and 100 coins (3).
class DiceBoardBoxCounts : public testing::Test {
protected:
    // The order matters: the config manager has to be installed before ResourceSystem creates any
    // config, and the rewards get their ids before the bundle links to them.
    DiceBoardBoxCounts() {
        LaunchSettings::Set("Configs.SignKey", "Key");
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        for (const uint32_t id : {1u, 2u, 3u})
            ResourceSystem::Create<CurrencyConfig>(Args("Currencies/C{0}", id), id);
        Pays(20, 1, 20);
        Pays(21, 1, 10);
        Pays(22, 2, 25);
        Pays(23, 3, 100);
        _bundle = ResourceSystem::Create<RewardContainer>("Rewards/Bundle", 30);
        _bundle->Rewards.emplace();
        for (const uint32_t id : {20u, 21u, 22u, 23u})
            _bundle->Rewards->push_back(IRewardObjectLink(ConfigId<IRewardObject>(id)));
        _free = Item(1, 10, true);
        _bonus = Item(2, 10, false);
    }

    // Clears the global state, so that the next test can create the same ids again.
    ~DiceBoardBoxCounts() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
        LaunchSettings::Clear();
    }

    static void Pays(uint32_t id, uint32_t currency, int32_t count) {
        const Ptr<RewardCurrency> reward = ResourceSystem::Create<RewardCurrency>(Args("Rewards/R{0}", id), id);
        reward->Config = CurrencyConfigLinkSafe(ConfigId<CurrencyConfig>(currency));
        reward->Count = count;
    }

    // Makes a shop item with a price in one currency and a condition whose outcome is fixed to
    // `unlocked`. A test can lock or unlock the box later by writing ForceResultValue alone.
    static Ptr<ShopItemConfig> Item(uint32_t currency, int32_t price, bool unlocked) {
        const auto item = Make<ShopItemConfig>();
        item->Price = Make<ShopItemConfigPrice>();
        item->Price->CurrencyConfig = CurrencyConfigLinkSafe(ConfigId<CurrencyConfig>(currency));
        item->Price->Value = price;
        item->Condition = Make<Condition>();
        item->Condition->ForceResult = true;
        item->Condition->ForceResultValue = unlocked;
        return item;
    }

    Ptr<RewardContainer> _bundle;
    Ptr<ShopItemConfig> _free;
    Ptr<ShopItemConfig> _bonus;

private:
    // Members are built in the order of declaration, so _dir must stand above _reader, whose paths
    // come from it. All of them are ready before the constructor body uses them.
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir / "package", _dir / "cache", "1.0");
};

TEST_F(DiceBoardBoxCounts, ABundleCountsTheFreeBoxesAndTheBonusOnesOnlyWhileUnlocked) {
    // The keys come in parts of 20 and 10, and 30 / 10 gives 3 free boxes. The coins match neither
    // box's currency and add nothing.
    EXPECT_EQ(DedurazudBoxContainerRewardPresenterParameters::BoxCount(*_bundle, _free.Get(), _bonus.Get()), 3)
        << "the stars count for nothing while the bonus boxes are locked";
    // Unlocked, the 25 stars at 10 each add 2 bonus boxes, as the remainder of 5 buys none: 3 + 2
    // = 5. With the free box priced 0 only those 2 remain, and the zero price must not be divided
    // by.
    _bonus->Condition->ForceResultValue = true;
    EXPECT_EQ(DedurazudBoxContainerRewardPresenterParameters::BoxCount(*_bundle, _free.Get(), _bonus.Get()), 5);
    _free->Price->Value = 0;
    EXPECT_EQ(DedurazudBoxContainerRewardPresenterParameters::BoxCount(*_bundle, _free.Get(), _bonus.Get()), 2)
        << "a free box priced 0 counts no free boxes";
    EXPECT_EQ(DedurazudBoxContainerRewardPresenterParameters::BoxCount(*_bundle, nullptr, nullptr), 0);
    // Reward 21 pays 10 keys, the price of one free box, so the 0 comes from its kind and not from
    // too small an amount.
    const Ptr<RewardCurrency> single = ResourceSystem::Load<RewardCurrency>(21);
    EXPECT_EQ(DedurazudBoxContainerRewardPresenterParameters::BoxCount(*single, _free.Get(), _bonus.Get()), 0)
        << "a reward that is no bundle";
}

// The text is weight / total x 100, rounded to two decimals: 2 of 3 is 66.666..., shown as 66.67.
// A total of 0 gives 0.00 even for a weight of 3, so no division by zero reaches the text.
TEST(DiceBoardDropRates, RatesAreSharesInPercentAndNothingForWeightsThatSumToNothing) {
    const struct {
        float Weight;
        float Total;
        std::string_view Text;
    } cases[] = {{1, 4, "25.00"}, {2, 4, "50.00"}, {1, 3, "33.33"}, {2, 3, "66.67"}, {0, 0, "0.00"}, {3, 0, "0.00"}};
    for (const auto& row : cases)
        EXPECT_EQ(DedurazudBoxDropRatePresenter::RateText(row.Weight, row.Total), row.Text)
            << row.Weight << " of " << row.Total;
}

} // namespace
} // namespace corvane
