/*
 * Shows rewards that rest on real player state, as the server first grants a drone or a platform
 * through cheat requests. A grant is recognised by comparing the platforms before and after the
 * request, and the result is turned into a reward entry of the popup. One test queues an entry of
 * every kind listed in its expected types and taps through them in order. The others open a
 * platform entry alone, to follow its install action into the editor and to check its picture. The
 * grants have to arrive before an entry is built, because the entry is made from the platform's
 * own id, geometry, stats and levels.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/info_reward_popup_items.h"
#include "game/presentation/kit/rewards/item_reward_popup_item.h"
#include "game/presentation/kit/rewards/level_rewards_popup_item.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_editor/platform_selection.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

namespace corvane {
namespace {

// The caller names the config class it expects, so one helper serves items, rewards, groups and
// modifiers. Config<ItemConfig>("drones", "Moth") loads Assets/Editor/Configs/drones/Moth.asset.
template <class T>
Ptr<T> Config(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<T>(
        AssetResolver::MakeId("Assets/Editor/Configs/" + std::string(file) + "/" + std::string(name) + ".asset"));
}

// The server grants a drone and a platform; the popup then shows every kind of entry that came in with them, and the
// player taps through them all.
class RewardKinds : public testing::Test, public Object {
protected:
    RewardKinds() {
        // Set ahead of Boot, as the grants in these tests are sent as cheat requests and the
        // server has to accept them.
        Client.ServerSetup.AllowsCheats = true;
        Client.Boot();
    }

    // Sends the request and runs the client for half a second, so the reply can reach the models
    // before the caller reads them. It does not report whether the request succeeded; callers look
    // at the player's data for that.
    void Send(CheatRequestFactory::Request request) {
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(std::move(request));
        Client.Run(0.5f);
    }
    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    static std::string Text(const Component& entry, std::string_view path) {
        return entry.Node().Find(path)->GetComponent<Label>()->Text();
    }

    // The platform that the reward brings, applied by the server as a cheat; null if none came.
    Ptr<IPlatformData> WinPlatform(const IRewardObject& reward) {
        // The request returns no platform, so the new one is found as the id that was not there
        // before. Ids are copied because the collection itself changes with the grant. If several
        // new platforms came, the last in the list is returned.
        std::set<PlatformId> before;
        for (const Ptr<IPlatformData>& platform : AppController::Platform()->Platforms())
            before.insert(platform->Id());
        Send(CheatRequestFactory::ApplyReward(1, ResourceId(reward.ConfigId())));
        Ptr<IPlatformData> won;
        for (const Ptr<IPlatformData>& platform : AppController::Platform()->Platforms())
            if (!before.contains(platform->Id()))
                won = platform;
        return won;
    }

    // The rewards popup with the won platform's entry, once it is open.
    Ref<PlatformRewardPopupItem> ShowPlatformEntry(const IPlatformData& won, bool rare) {
        CommonRewardsContainer container;
        // The result is rebuilt from the data of the platform the player already owns, with an
        // empty list of turrets. Its id is the real one, which the install test relies on when it
        // compares the selection.
        Make<RewardResultPlatform>(won.Id(), won.Geometry(), won.Stats(), std::vector<Ptr<TurretConfig>>{}, won.Level(),
                                   won.EnergyLevel(), std::vector<ConfigId<IRewardObject>>{})
            ->AddTo(container, rare);
        container.ShowRewards({});
        Ref<PlatformRewardPopupItem> entry;
        // The entry is assigned inside the condition, so the wait ends with it already in hand. It
        // stays null while the popup is not yet open or shows an entry of another class.
        Client.WaitUntil([&] {
            const Ref<CommonRewardsPopup> popup = Popup();
            if (popup && popup->State() == WindowState::Open)
                entry =
                    Ref<PlatformRewardPopupItem>(dynamic_cast<PlatformRewardPopupItem*>(popup->CurrentItem().Get()));
            return static_cast<bool>(entry);
        });
        return entry;
    }

    ClientDriver Client;
};

TEST_F(RewardKinds, EachNewKindOfEntryShowsInTurnAndTapsLeadThroughThemAll) {
    const Ptr<ItemConfig> drone = Config<ItemConfig>("drones", "Moth");
    const Ptr<IRewardObject> crate = Config<IRewardObject>("rewards", "EarlyPlatformCrate");
    ASSERT_TRUE(drone && crate);
    // Taken before both requests are sent. A snapshot made after them would already contain the
    // new platform, and none would be found.
    std::set<PlatformId> before;
    for (const Ptr<IPlatformData>& platform : AppController::Platform()->Platforms())
        before.insert(platform->Id());
    Send(CheatRequestFactory::CheatAddItem(1, ResourceId(drone->ConfigId())));
    Send(CheatRequestFactory::ApplyReward(1, ResourceId(crate->ConfigId())));
    Ptr<IPlatformData> won;
    for (const Ptr<IPlatformData>& platform : AppController::Platform()->Platforms())
        if (!before.contains(platform->Id()))
            won = platform;
    ASSERT_TRUE(AppController::Item()->Item(*drone)) << "the drone is the player's";
    // Has to stop the test here if nothing came, since the entries below read through the pointer.
    ASSERT_TRUE(won) << "and so is a new platform";

    CommonRewardsContainer container;
    // The order in which the container is filled from here on is the order of the expected types
    // further down; moving one of these calls means moving its type too.
    Make<RewardResultItem>(ConfigId<ItemConfig>(drone->ConfigId()), 1, std::vector<ConfigId<IRewardObject>>{})
        ->AddTo(container, false);
    Make<RewardResultPlatform>(won->Id(), won->Geometry(), won->Stats(), std::vector<Ptr<TurretConfig>>{}, won->Level(),
                               won->EnergyLevel(), std::vector<ConfigId<IRewardObject>>{})
        ->AddTo(container, true);
    auto coins = Make<RewardResultCurrency>(AppController::Currency()->FreeCurrency()->Config(), 40,
                                            std::vector<ConfigId<IRewardObject>>{});
    // The group config adds its own entry to the container: from the one coin result it makes the
    // level entry that comes third in the expected list.
    Config<RewardResultGroupBaseConfig>("reward_groups", "LevelChests")->Add(container, {coins});
    auto doubled = Make<DoubleRewardPopupItemData>();
    doubled->Rewards = {coins};
    container.Add(UIPrefabConfig::Instance()->DoubleRewardsItem.Id(), doubled);
    container.AddPremium(false, "");
    auto core = Make<CoreImprovementsRewardPopupItemData>();
    core->Title = "building_reward_core_title";
    core->CoreLevel = 2;
    container.Add(UIPrefabConfig::Instance()->CoreImprovementsItem.Id(), core);
    container.AddBuilding({}, "building_reward_core_title", "Core level 1", "Core level 2", "building_reward_evolve",
                          0);
    container.AddRewardView<IBattlePassOfferRewardView>(
        UIPrefabConfig::Instance()->BattlePassRewardItem.Id(),
        Make<BattlePassOfferRewardPresenter>(Config<ItemConfig>("boosters", "SpringPassTicket"), true, false));
    // The amulet is made by hand and not granted, so unlike the drone and the platform it needs
    // nothing from the server. One modifier is set on it for the entry to work with.
    auto amulet = Make<AmuletData>(7, nullptr);
    amulet->Modifiers = {Config<ComplexityModifierBaseConfig>("complexity_modifiers", "SecondWind")};
    container.AddRewardView<IAmuletRewardPopupView>(
        AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/ui/rewards/amulet_reward_entry.template")),
        Make<AmuletRewardPresenter>(amulet));
    // A local captured by reference, so the callback has to run before the test returns; the wait
    // below ends only after it has.
    int called = 0;
    container.ShowRewards({this, [&] { ++called; }});

    const std::vector<std::type_index> expected = {typeid(ItemRewardPopupItem),
                                                   typeid(PlatformRewardPopupItem),
                                                   typeid(LevelRewardsPopupItem),
                                                   typeid(DoubleRewardPopupItem),
                                                   typeid(PremiumRewardsPopupItem),
                                                   typeid(CoreImprovementsRewardPopupItem),
                                                   typeid(BuildingEvolutionRewardPopupItem),
                                                   typeid(BattlePassOfferRewardView),
                                                   typeid(AmuletRewardPopupView)};
    std::vector<std::type_index> seen;
    int taps = 0;
    // The condition does the playing as well as the waiting. Each time it is asked it records a
    // new entry, taps once and returns false, until the popup is gone and the callback has run.
    Client.WaitUntil([&] {
        const Ref<CommonRewardsPopup> popup = Popup();
        // Covers two moments: before the popup appears the counter is 0 and the wait goes on, and
        // after it closes the counter ends the wait.
        if (!popup)
            return called > 0;
        const Ref<RewardPopupItem> item = popup->CurrentItem();
        // No tap is sent while the popup is opening or between entries, so the count of taps holds
        // just those made with an entry on display.
        if (popup->State() != WindowState::Open || !item)
            return false;
        const RewardPopupItem& entry = *item;
        // True on the first sight of an entry, before any tap has reached it, so the checks inside
        // run once for each entry. It relies on neighbouring entries being of different classes.
        if (seen.empty() || seen.back() != std::type_index(typeid(entry))) {
            seen.emplace_back(typeid(entry));
            // The crate decides the platform's level, so the expected text is built from the won
            // platform instead of being written out.
            if (const auto platform = dynamic_cast<PlatformRewardPopupItem*>(item.Get()))
                EXPECT_EQ(Text(*platform, "Layout/Level"), "Level " + CommonUtility::ToRomanNumeral(won->Level()));
            if (const auto premium = dynamic_cast<PremiumRewardsPopupItem*>(item.Get()))
                EXPECT_EQ(Text(*premium, "Layout/Header"), "Premium is on");
            // The presenter was made with true and false, and the view has to show the plus mark
            // and leave the previous mark hidden.
            if (const auto pass = dynamic_cast<BattlePassOfferRewardView*>(item.Get())) {
                EXPECT_TRUE(pass->Node().Find("Layout/Marks/Plus")->IsActive());
                EXPECT_FALSE(pass->Node().Find("Layout/Marks/Previous")->IsActive());
            }
        }
        Client.Tap(Ref<SceneObject>(popup->Node().Find("Tap")));
        ++taps;
        return false;
    });
    // Compares the whole sequence, so an entry that is missing, repeated or out of place fails
    // here.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(called, 1);
    // Nine entries left by one tap each would give exactly nine. A higher count shows that a tap
    // on a running entry finished it first and did not skip it.
    EXPECT_GT(taps, static_cast<int>(expected.size())) << "some entries wanted more than one tap";
}

// Installing a won platform while the carrier has room for it goes to the platform editor of the first stage, through
// the router, with the won platform selected.
TEST_F(RewardKinds, InstallingAWonPlatformGoesToTheFirstStagesEditor) {
    const Ptr<IPlatformData> won = WinPlatform(*Config<IRewardObject>("rewards", "EarlyPlatformCrate"));
    ASSERT_TRUE(won);

    const Ref<PlatformRewardPopupItem> entry = ShowPlatformEntry(*won, false);
    // Calls the action directly, without a tap on the button, so what is tested is the way from
    // the action to the editor.
    entry->ActionInstall();
    EXPECT_EQ(Client.Lines.Count("opened from the platform reward entry"), 0) << "the entry goes through the router";
    Ref<PlatformEditorWindow> editor;
    // The cast gives null while another screen is current, so the wait covers both the change of
    // screen and the opening of the editor.
    Client.WaitUntil([&] {
        editor = Ref<PlatformEditorWindow>(
            dynamic_cast<PlatformEditorWindow*>(AppController::Window()->CurrentScreen().Get()));
        return editor && editor->State() == WindowState::Open;
    });
    // Stages count from zero here, so 0 is the first one.
    EXPECT_EQ(editor->ShownStage(), 0);
    EXPECT_EQ(PlatformSelection::Selected, won->Id());
}

// A won platform's entry shows the platform's own picture, since the interface's camera does not draw the model that
// its slot builds.
TEST_F(RewardKinds, AWonPlatformsEntryShowsItsPicture) {
    const Ptr<IPlatformData> won = WinPlatform(*Config<IRewardObject>("rewards", "CitadelPlatform"));
    // The geometry is checked together with the platform because the next lines read its name and
    // its icon.
    ASSERT_TRUE(won && won->Geometry());
    // Makes sure that this reward brought the citadel. With another geometry the picture could
    // equal the one in the template, and the last check would prove nothing.
    ASSERT_EQ(won->Geometry()->ShortName(), "CitadelGeometry");

    const Ref<PlatformRewardPopupItem> entry = ShowPlatformEntry(*won, true);
    Client.Run(0.5f);
    const Ref<SceneObject> picture = entry->Node().Find("Layout/Platform/Picture");
    // Asks for the whole chain of parents to be active as well; a picture that is active under a
    // hidden parent would not be seen.
    ASSERT_TRUE(picture && picture->IsActiveInHierarchy());
    const Ptr<Sprite>& shown = picture->GetComponent<Image>()->Sprite();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, won->Geometry()->Icon.Config()) << "the citadel's, not the template's bastion";
}
} // namespace
} // namespace corvane
