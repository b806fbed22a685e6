/*
 * Fills one rewards container with six different kinds of entry, shows it in the rewards popup and
 * saves a picture of each. The helpers load configs by asset path and build currency rewards; the
 * entries go into the container first, and ShowRewards then presents them in one popup. From there
 * the popup is driven by taps, and its item index tells when it has moved on. The list of picture
 * names has to keep the order in which the entries were added.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Builds the asset id from a folder and a name: "drones" and "Wasp" give
// Assets/Editor/Configs/drones/Wasp.asset.
template <class T>
Ptr<T> Config(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<T>(
        AssetResolver::MakeId("Assets/Editor/Configs/" + std::string(file) + "/" + std::string(name) + ".asset"));
}

// Searches the currencies by key and gives null when none is "coins". Currency reads the config
// straight from what it gets, so the test needs that currency to exist.
Ptr<ICurrencyData> Coins() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->Key == "coins")
            return currency;
    return nullptr;
}

// Only the level rewards below set a group; the other rewards stay in group 0.
Ptr<RewardResultCurrency> Currency(const Ptr<ICurrencyData>& currency, int32_t value, int32_t group = 0) {
    auto result = Make<RewardResultCurrency>(currency->Config(), value, std::vector<ConfigId<IRewardObject>>{});
    result->Group = group;
    return result;
}

// The entries of the rewards popup that present one thing each: a drone, a doubled offer, levels, premium, the
// core's evolution and a pass.
TEST(Shots, RewardEntries) {
    ClientDriver client;
    client.Boot();
    AppController::Window()->CloseAllWindows();
    client.Run(0.5f);

    const Ref<ICurrencyManager> currencies = AppController::Currency();
    CommonRewardsContainer container;
    Make<RewardResultItem>(ConfigId<ItemConfig>(Config<ItemConfig>("drones", "Wasp")->ConfigId()), 1,
                           std::vector<ConfigId<IRewardObject>>{})
        ->AddTo(container, false);
    auto doubled = Make<DoubleRewardPopupItemData>();
    doubled->Rewards = {Currency(Coins(), 600), Currency(currencies->CrystalCurrency(), 40),
                        Currency(currencies->EnergyCurrency(), 10), Currency(Coins(), 200)};
    container.Add(UIPrefabConfig::Instance()->DoubleRewardsItem.Id(), doubled);
    auto levels = Make<LevelRewardsPopupItemData>();
    // Two rewards share group 3 (300 coins and 15 crystals), and 500 coins stand alone in group 4.
    levels->LevelRewards = {Currency(Coins(), 300, 3), Currency(currencies->CrystalCurrency(), 15, 3),
                            Currency(Coins(), 500, 4)};
    levels->Progress = 7;
    levels->ProgressMax = 10;
    container.Add(UIPrefabConfig::Instance()->LevelRewardsItem.Id(), levels);
    container.AddPremium(false, "");
    auto core = Make<CoreImprovementsRewardPopupItemData>();
    core->Title = "building_reward_core_title";
    core->CoreLevel = 2;
    container.Add(UIPrefabConfig::Instance()->CoreImprovementsItem.Id(), core);
    container.AddRewardView<IBattlePassOfferRewardView>(
        UIPrefabConfig::Instance()->BattlePassRewardItem.Id(),
        Make<BattlePassOfferRewardPresenter>(Config<ItemConfig>("boosters", "SpringPassTicket"), true, false));
    container.ShowRewards();
    client.Run(2.5f);
    const Ref<CommonRewardsPopup> popup = UIRoot::RootCanvas()->Node().GetComponentInChildren<CommonRewardsPopup>();
    ASSERT_TRUE(popup);
    for (const char* name : {"reward-entry-drone", "reward-entry-double", "reward-entry-levels", "reward-entry-premium",
                             "reward-entry-core", "reward-entry-pass"}) {
        Shot(name);
        const int32_t index = popup->CurrentItemIndex();
        // At most four taps, 2.4 seconds in all, since one tap may not be enough to leave an
        // entry. The popup is tested before its index is read, so the loop also ends once the
        // reference is empty.
        for (int tap = 0; tap < 4 && popup && popup->CurrentItemIndex() == index; ++tap) {
            popup->ActionBackClick();
            client.Run(0.6f);
        }
        // Gives the next entry time to come in before its picture.
        client.Run(2);
    }
}

} // namespace
} // namespace corvane
