/*
 * Covers two rules of what reward windows show about abilities. The first test asks ItemHelper
 * directly for the abilities of a drone at given ranks. The second opens a real rewards popup with
 * an amulet, waits until its view has finished, and then gives that same view a smaller amulet to
 * see that nothing of the first stays in sight. Both run on a variant of the sample content that
 * adds the drone, its abilities and the amulet template.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A drone whose ranks share one ability and add others, some of which no rank list may show; and an amulet entry
// with three ability views.
const SampleVariant& TestGame() {
    // Being static, the variant is built on first use and shared by the tests of this process.
    static const SampleVariant game({
        {"configs/test_abilities.yaml", R"(type: AbilityConfig
records:
  Shared: {Title: ability_wasp_burst_title, Type: Passive}
  Added: {Title: ability_wasp_burst_title, Type: Active}
  Secret: {Title: ability_wasp_burst_title, Type: Hidden}
  Quiet: {Title: ability_wasp_burst_title, Type: Passive, HideNewRank: true}
)"},
        {"configs/test_drones.yaml", R"(type: MateConfig
records:
  Ranked:
    SlotType: Mate
    Title: item_wasp_title
    Icon: drone_wasp
    StatGroup: MateG1
    ShipConfig: WaspHull
    ItemRankInfo:
      - {Rank: C, MaxLevel: 20, Abilities: [Shared, Secret]}
      - {Rank: B, MaxLevel: 40, Abilities: [Added, Shared, Secret, Quiet]}
)"},
        {"ui/rewards_test/amulet_views.yaml", R"(RectTransform: {Anchor: Stretch}
AmuletRewardPopupView: {_abilityViews: [A0, A1, A2], _hideCanvasDuration: 0.1}
children:
  A0: {RectTransform: {}, AmuletAbilityView: {}}
  A1: {RectTransform: {}, AmuletAbilityView: {}}
  A2: {RectTransform: {}, AmuletAbilityView: {}}
)"},
    });
    return game;
}

Ptr<AbilityConfig> Ability(std::string_view name) {
    // The id follows from the file and the record: Shared in configs/test_abilities.yaml is
    // test_abilities/Shared.asset. Renaming either one above means changing the names used here.
    return ResourceSystem::Load<AbilityConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/test_abilities/" + std::string(name) + ".asset"));
}

Ptr<ComplexityModifierBaseConfig> Modifier(std::string_view name) {
    // These modifiers are not among the files that TestGame adds, so the test needs configs of
    // these names in the content beneath it.
    return ResourceSystem::Load<ComplexityModifierBaseConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/complexity_modifiers/" + std::string(name) + ".asset"));
}

class EliteAbilities : public testing::Test, public Object {
protected:
    EliteAbilities() {
        // Client and server get the same package, and get it before Boot, so that both know the
        // added configs. The drone can be loaded only after that.
        Client.Options.Package = Client.ServerSetup.Package = TestGame().Package();
        Client.Boot();
        Drone =
            ResourceSystem::Load<ItemConfig>(AssetResolver::MakeId("Assets/Editor/Configs/test_drones/Ranked.asset"));
    }

    ClientDriver Client;
    Ptr<ItemConfig> Drone;
};

TEST_F(EliteAbilities, UpToARankEachShownAbilityComesOnceHighestRankFirstAndAStepAddsOnlyWhatIsNew) {
    ASSERT_TRUE(Drone);
    using List = std::vector<Ptr<AbilityConfig>>;
    // Rank B lists Added, Shared, Secret and Quiet. Secret goes for its Hidden type and Quiet for
    // HideNewRank, and Shared, which rank C lists again, is not repeated. The parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(ItemHelper::FindAbilities(*Drone, Rank::B), (List{Ability("Added"), Ability("Shared")}))
        << "no hidden one, none kept from rank lists, and the shared one once";
    EXPECT_EQ(ItemHelper::FindAbilities(*Drone, Rank::C), List{Ability("Shared")});
    EXPECT_TRUE(ItemHelper::FindAbilities(*Drone, Rank::None).empty());
    // Shared is known from rank C already, so the step to B brings Added alone.
    EXPECT_EQ(ItemHelper::FindNewAbilities(*Drone, Rank::C, Rank::B), List{Ability("Added")});
    EXPECT_EQ(ItemHelper::FindNewAbilities(*Drone, Rank::None, Rank::C), List{Ability("Shared")})
        << "a rank without info takes nothing away";
}

TEST_F(EliteAbilities, AReusedAmuletViewHidesTheAbilityViewsThatTheNextAmuletDoesNotFill) {
    Client.AllowLog("the ability views of the amulet reward entry");
    const AssetId<SceneObject> views(AssetResolver::MakeId("Assets/Bundles/ui/rewards_test/amulet_views.template"));
    auto three = Make<AmuletData>(1, nullptr);
    // Three modifiers fill the three ability views of the template, so each of them has something
    // to lose to the next amulet.
    three->Modifiers = {Modifier("ShieldedStart"), Modifier("SecondWind"), Modifier("Overcharge")};
    auto one = Make<AmuletData>(2, nullptr);
    one->Modifiers = {Modifier("SecondWind")};
    CommonRewardsContainer container;
    container.AddRewardView<IAmuletRewardPopupView>(views, Make<AmuletRewardPresenter>(three));
    container.ShowRewards();
    Ref<AmuletRewardPopupView> view;
    // The popup opens some steps after ShowRewards, so the search runs again on each check. A
    // failed cast gives null, and the wait goes on until an amulet view is there and has finished.
    Client.WaitUntil([&] {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = dynamic_cast<CommonRewardsPopup*>(window.Get()))
                view = Ref<AmuletRewardPopupView>(dynamic_cast<AmuletRewardPopupView*>(popup->CurrentItem().Get()));
        return view && view->Finished();
    });
    for (const char* name : {"A0", "A1", "A2"})
        EXPECT_TRUE(view->Node().Find(name)->IsActive()) << name;

    auto data = Make<RewardPopupViewData<IAmuletRewardPopupView>>();
    data->Presenter = Make<AmuletRewardPresenter>(one);
    // Releases the view and fills it again without a new spawn, as reuse does. With one modifier,
    // A0 must stay while A1 and A2, lit by the first amulet, must go.
    view->Release();
    view->SetData(data);
    EXPECT_TRUE(view->Node().Find("A0")->IsActive());
    EXPECT_FALSE(view->Node().Find("A1")->IsActive());
    EXPECT_FALSE(view->Node().Find("A2")->IsActive());
    // SetData has to reset the finished state. If the old one stayed, the wait below would pass at
    // once and prove nothing.
    EXPECT_FALSE(view->Finished()) << "the crafting plays again";
    Client.WaitUntil([&] { return view->Finished(); });
}

} // namespace
} // namespace corvane
