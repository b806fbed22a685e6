/*
 * Pictures the rewards popup through its stages, then the reward slots in their sizes. One test
 * runs three parts in a row on the same client: a popup of three entries, a popup with a turret,
 * and a row of slot tiles under the root canvas. Each popup is built in a container, shown, looked
 * up on the canvas and moved on by taps. Windows are closed between the parts, so that a lookup or
 * picture does not meet the popup before it.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<RewardResultCurrency> ShotCurrency(const Ptr<ICurrencyData>& currency, int32_t value) {
    return Make<RewardResultCurrency>(currency->Config(), value, std::vector<ConfigId<IRewardObject>>{});
}

// Null when no currency has the key "coins"; ShotCurrency reads the config without a test, so the
// currency has to be there.
Ptr<ICurrencyData> ShotCoins() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->Key == "coins")
            return currency;
    return nullptr;
}

// Searches again on each call, so the second popup needs its own lookup. The result is empty when
// no popup stands under the root canvas, which the test asserts against.
Ref<CommonRewardsPopup> OpenPopup() {
    return UIRoot::RootCanvas()->Node().GetComponentInChildren<CommonRewardsPopup>();
}

TEST(Shots, Rewards) {
    ClientDriver client;
    client.Boot();
    AppController::Window()->CloseAllWindows();
    client.Run(0.5f);

    // Three entries: a reveal of one reward, a table of three, and coins alone.
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewardsGroup(container, {ShotCurrency(currencies->CrystalCurrency(), 50)});
    CommonRewardsContainerExtensions::AddRewardsGroup(container,
                                                      {ShotCurrency(ShotCoins(), 300),
                                                       ShotCurrency(currencies->CrystalCurrency(), 20),
                                                       ShotCurrency(currencies->EnergyCurrency(), 5)},
                                                      true);
    CommonRewardsContainerExtensions::AddRewardsGroup(container, {ShotCurrency(ShotCoins(), 1000)}, true);
    container.ShowRewards();
    client.Run(1.5f);
    const Ref<CommonRewardsPopup> popup = OpenPopup();
    ASSERT_TRUE(popup);
    Shot("rewards-reveal");
    // Taps until the popup leaves entry 0, three times at most, because one tap may not be enough.
    // The index test keeps a surplus tap from moving the table on before its picture.
    for (int tap = 0; tap < 3 && popup->CurrentItemIndex() == 0; ++tap) {
        popup->ActionBackClick();
        client.Run(0.7f);
    }
    client.Run(1);
    Shot("rewards-table");
    popup->ActionBackClick();
    // Kept short, to catch the rewards while they are still on their way.
    client.Run(0.4f);
    Shot("rewards-flight");
    // Indexes count from 0, so 2 is the third entry, the coins alone.
    client.WaitUntil([&] { return popup->CurrentItemIndex() == 2; }, 5);
    client.Run(1);
    Shot("rewards-last");
    AppController::Window()->CloseAllWindows();
    client.Run(0.5f);

    // A turret out of its box, revealed and then in the table.
    auto turret = Make<RewardResultTurret>();
    // The reward names both the turret and the box it came from, each by the id of its config
    // path.
    turret->Turret = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt"));
    turret->TurretBox = ConfigId<RewardTurretBox>(ConfigUtils::IdOf("rewards/BeamTurretBox"));
    CommonRewardsContainer turrets;
    CommonRewardsContainerExtensions::AddRewardsGroup(turrets, {turret});
    turrets.ShowRewards();
    client.Run(1.5f);
    const Ref<CommonRewardsPopup> turretPopup = OpenPopup();
    ASSERT_TRUE(turretPopup);
    Shot("rewards-turret");
    turretPopup->ActionBackClick();
    client.Run(1.5f);
    Shot("rewards-turret-table");
    AppController::Window()->CloseAllWindows();
    client.Run(0.5f);

    // Every slot size, each with a coin reward.
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<SceneObject> row = SceneObject::Create("Sizes", Ref<SceneObject>(&UIRoot::RootCanvas()->Node()));
    row->AddComponent<RectTransform>();
    // Ten tiles, 100 apart: the first stands at -420 and the last at -420 + 9 * 100 = 480.
    float x = -420;
    for (const SceneObjectLinkSafe* link :
         {&prefabs->UniSlot115, &prefabs->ResultUniSlot115, &prefabs->ResultUniSlot97, &prefabs->ResultUniSlot85,
          &prefabs->ResultUniSlot75, &prefabs->ResultUniSlot60, &prefabs->TurretUniSlot, &prefabs->CoreTurretUniSlot,
          &prefabs->LabAbilityUniSlot97, &prefabs->LabAbilityUniSlot66}) {
        const Ref<SceneObject> tile = client.Spawn(link->Config()->Name(), row);
        tile->SetLocalPosition({x, 0, 0});
        x += 100;
        // A tile without a UniSlot stays as spawned but keeps its place in the row, since x has
        // already moved on.
        if (const Ref<UniSlot> slot = tile->GetComponent<UniSlot>()) {
            const Ptr<RewardResultCurrency> coins = ShotCurrency(ShotCoins(), 250);
            slot->SetData(coins, coins->GetSlotData(), {});
        }
    }
    client.Run(0.5f);
    Shot("slot-sizes");
}

} // namespace
} // namespace corvane
