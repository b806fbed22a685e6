/*
 * Checks the entries of the rewards popup one kind at a time: elite items, item slots, halved
 * rewards, level rows, buildings, premium and cards. A test fills a CommonRewardsContainer, Show
 * opens it and waits until taps are accepted, and Current fetches the entry on display as the
 * class the test expects. Taps then either finish a running sequence or leave a finished entry,
 * and once the last entry is left the container's callback raises Called. Currency that waits for
 * its flight is followed through the additional value of the currency data, which is shared by the
 * whole client and has to return to zero.
 */
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/info_reward_popup_items.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/rewards/item_reward_popup_item.h"
#include "game/presentation/kit/rewards/level_rewards_popup_item.h"
#include "game/presentation/kit/rewards/multi_reward_popup_item.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace corvane {
namespace {

// Item("drones", "Wasp") loads Assets/Editor/Configs/drones/Wasp.asset, so the folder and the file
// name have to match the asset exactly.
Ptr<ItemConfig> Item(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<ItemConfig>(AssetResolver::MakeId(
        std::string("Assets/Editor/Configs/") + std::string(file) + "/" + std::string(name) + ".asset"));
}

Ptr<RewardResultItem> ItemResult(const Ptr<ItemConfig>& config) {
    return Make<RewardResultItem>(ConfigId<ItemConfig>(config->ConfigId()), 1, std::vector<ConfigId<IRewardObject>>{});
}

// The group matters to the level entry alone among these tests: rewards with the same group share
// a row, and the row's level text comes from it. Elsewhere the default of 0 is enough.
Ptr<RewardResultCurrency> Coins(int32_t value, int32_t group = 0) {
    auto result = Make<RewardResultCurrency>(AppController::Currency()->FreeCurrency()->Config(), value,
                                             std::vector<ConfigId<IRewardObject>>{});
    result->Group = group;
    return result;
}

Ptr<RewardResultCurrency> Crystals(int32_t value, int32_t group = 0) {
    auto result = Make<RewardResultCurrency>(AppController::Currency()->CrystalCurrency()->Config(), value,
                                             std::vector<ConfigId<IRewardObject>>{});
    result->Group = group;
    return result;
}

class PopupEntries : public testing::Test, public Object {
protected:
    PopupEntries() { Client.Boot(); }

    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    // Has to be called after the container is filled and before any Tap or Current. It returns
    // with the popup open, the input lock gone and two more frames run, so that a tap sent next is
    // taken.
    void Show(const CommonRewardsContainer& container) {
        container.ShowRewards({this, [this] { ++Called; }});
        // Shown just after the start, it can be open while the window manager still holds the taps for the lobby coming
        // in.
        Client.WaitUntil([] {
            return Popup() && Popup()->State() == WindowState::Open && !AppController::Window()->IsInputLocked();
        });
        // The popup takes taps from the frame after it is open.
        Client.Step(2);
    }
    // Waits for the class, not for a particular entry. When two neighbours in a container share a
    // class, this can return at once with the earlier one, so such tests wait for a further sign,
    // such as the item index or the entry's data.
    template <class T>
    Ref<T> Current() {
        Client.WaitUntil([] { return Popup() && dynamic_cast<T*>(Popup()->CurrentItem().Get()); });
        return Ref<T>(dynamic_cast<T*>(Popup()->CurrentItem().Get()));
    }
    // Taps the popup's own tap area and runs one frame so that the result can be read. The popup
    // must exist at this moment, because it is used without a wait.
    void Tap() {
        Client.Tap(Ref<SceneObject>(Popup()->Node().Find("Tap")));
        Client.Step();
    }
    static std::string Text(const Component& entry, std::string_view path) {
        return entry.Node().Find(path)->GetComponent<Label>()->Text();
    }
    // The object at the path needs a CanvasGroup of its own; the alpha of its parents does not
    // enter into the result.
    static float Alpha(const Component& entry, std::string_view path) {
        return entry.Node().Find(path)->GetComponent<CanvasGroup>()->Alpha;
    }
    // Negative while a reward is kept out of the displayed balance: coins of 30 and 20 waiting to
    // fly give -50. Zero means that nothing is held back.
    static int32_t HeldBack(const Ptr<ICurrencyData>& currency) { return currency->AdditionalValue(); }

    ClientDriver Client;
    int Called = 0;
};

TEST_F(PopupEntries, EliteResultsComeShipsFirstThenSkinsThenDronesEachWithItsAdjustedType) {
    const Ptr<ItemConfig> drone = Item("drones", "Wasp");
    const Ptr<ItemConfig> skin = Item("ship_skins", "KestrelAce");
    const Ptr<ItemConfig> ship = Item("ships", "Kestrel");
    // The order is mixed on purpose for the sorting: drone, coins, skin, ship, crystals have to
    // come out as ship, skin, drone and one currency entry.
    const std::vector<Ptr<RewardResultBase>> rewards = {ItemResult(drone), Coins(10), ItemResult(skin),
                                                        ItemResult(ship), Crystals(5)};

    const Ptr<CommonRewardsContainer> container =
        ItemHelper::OpenEliteWindow(rewards, EliteType::Craft, {}, false, false, true);
    ASSERT_EQ(container->Items().size(), 4u);
    // The requested type Craft survives for the drone alone. The ship falls back to Default and
    // the skin becomes Skin, whatever was asked for.
    const std::pair<Ptr<ItemConfig>, EliteType> expected[] = {
        {ship, EliteType::Default}, {skin, EliteType::Skin}, {drone, EliteType::Craft}};
    for (size_t i = 0; i < 3; ++i) {
        const auto data = container->Items()[i].PopupData.As<ItemRewardPopupItemData>();
        ASSERT_TRUE(data) << i;
        EXPECT_EQ(data->ItemConfig, expected[i].first) << i;
        EXPECT_EQ(data->EliteType, expected[i].second) << i;
        EXPECT_EQ(container->Items()[i].Prefab, UIPrefabConfig::Instance()->ItemEvolveRewardsItem.Id());
    }
    const auto currency = container->Items()[3].PopupData.As<MultiRewardPopupItemData>();
    ASSERT_TRUE(currency) << "the first currency, as an ordinary entry";
    // Index 1 is Coins(10), the earlier of the two currencies in the input. Five rewards thus make
    // four entries, as the crystals get none of their own.
    EXPECT_EQ(currency->RewardResults.front().Data, rewards[1]);

    // With other flags, a result list of nothing but currency leaves the container empty. Its
    // callback is then not run either, so a caller cannot count on being called back in that case.
    const Ptr<CommonRewardsContainer> none =
        ItemHelper::OpenEliteWindow({Coins(10)}, EliteType::Default, {this, [this] { ++Called; }}, false, true, false);
    EXPECT_TRUE(none->Items().empty());
    // Gives a popup the time to appear; checked straight away, its absence would prove little.
    Client.Run(0.5f);
    EXPECT_FALSE(Popup()) << "an empty container shows nothing";
    EXPECT_EQ(Called, 0);
}

TEST_F(PopupEntries, TheItemEntryPlaysItsSlotInAtEachShowingAndATapJumpsToItsEnd) {
    const Ptr<ItemConfig> drone = Item("drones", "Wasp");
    const Ptr<ItemConfig> ship = Item("ships", "Kestrel");
    CommonRewardsContainer container;
    // Added as drone, ship and skin, and shown in that order. The rest of the test depends on it
    // when it counts its taps.
    for (const Ptr<ItemConfig>& item : {drone, ship, Item("ship_skins", "KestrelAce")})
        ItemResult(item)->AddTo(container, false);
    Show(container);

    const Ref<ItemRewardPopupItem> entry = Current<ItemRewardPopupItem>();
    EXPECT_EQ(Text(*entry, "Layout/Title"), "New drone");
    EXPECT_EQ(Text(*entry, "Name"), "Wasp");
    const Ref<SceneObject> slot(entry->Node().Find("Slot"));
    // Place marks where the slot comes to rest. Its position is read once here and serves for both
    // showings, so it must not move with the slot.
    const Vector3 place = entry->Node().Find("Place")->Position();
    EXPECT_FALSE(entry->Finished()) << "the slot is still on its way";
    EXPECT_NE(slot->Position(), place);
    Tap();
    EXPECT_TRUE(entry->Finished());
    EXPECT_EQ(Alpha(*entry, "Slot"), 1) << "the tap jumped to the end";
    EXPECT_EQ(slot->Position(), place);

    // As a pooled view is given its next data: its first sequence is spent, so it needs one of its own.
    auto again = Make<ItemRewardPopupItemData>();
    again->ItemConfig = ship;
    // The same live entry gets new data without leaving the popup. The title changes at once and
    // the slot is hidden again at alpha 0, which shows that the sequence starts from its
    // beginning.
    entry->SetData(again);
    EXPECT_EQ(Text(*entry, "Layout/Title"), "New ship");
    EXPECT_EQ(Alpha(*entry, "Slot"), 0);
    EXPECT_FALSE(entry->Finished());
    // This time the sequence runs out without a tap, and it has to end in the same state that the
    // tap jumped to before.
    Client.WaitUntil([&] { return entry->Finished(); });
    EXPECT_EQ(Alpha(*entry, "Slot"), 1);
    EXPECT_EQ(slot->Position(), place);
    EXPECT_FALSE(entry->Node().Find("Ace")->IsActive());
    // A new ship shows its three stats without change, and the one ability of its rank.
    for (std::string_view stat : {"Stats/First", "Stats/Second", "Stats/Third"}) {
        EXPECT_TRUE(entry->Node().Find(stat)->IsActive()) << stat;
        EXPECT_FALSE(entry->Node().Find(std::string(stat) + "/Delta")->IsActive()) << "no growth to show: " << stat;
    }
    const auto abilities = entry->Node().Find("Abilities")->GetComponentsInChildren<InfoAbilityItem>();
    ASSERT_EQ(abilities.size(), 1u);
    EXPECT_EQ(abilities[0]->Title->Text(), "Aegis");
    EXPECT_EQ(Alpha(*entry, "Abilities"), 1) << "the abilities faded in with the name";
    // Setting the same data again would give two ability lines if the earlier one stayed in place;
    // the count has to remain 1.
    entry->SetData(again);
    EXPECT_EQ(entry->Node().Find("Abilities")->GetComponentsInChildren<InfoAbilityItem>().size(), 1u)
        << "a second showing takes its lines back first";
    Client.WaitUntil([&] { return entry->Finished(); });
    // The first entry is finished, so this tap leaves it for the next one in the container.
    Tap();
    Tap(); // The container's own ship, cut short,
    Tap(); // and left.
    const Ref<ItemRewardPopupItem> skin = Current<ItemRewardPopupItem>();
    // The ship's entry is an ItemRewardPopupItem as well, so the class alone does not tell that
    // the skin has arrived. The elite type in its data does.
    Client.WaitUntil([&] { return skin->GetData() && skin->GetData()->EliteType == EliteType::Skin; });
    EXPECT_EQ(Text(*skin, "Layout/Title"), "New look");
    EXPECT_FALSE(skin->Node().Find("Name")->IsActive()) << "a skin shows no name";
    EXPECT_TRUE(skin->Node().Find("Ace")->IsActive());
    Client.WaitUntil([&] { return skin->Finished(); });
    EXPECT_EQ(Alpha(*skin, "Ace"), 1);
    Tap();
    Client.WaitUntil([&] { return Called == 1; });
}

TEST_F(PopupEntries, TheDoubleEntryHalvesEachRewardAndLightsUpStepByStepIgnoringTaps) {
    auto data = Make<DoubleRewardPopupItemData>();
    // Odd and even values together show the rounding: 5 becomes 2, 9 becomes 4, 4 becomes 2 and 3
    // becomes 1. The paid and the free side each get the half, so a 5 is shown as 2 and 2.
    for (int32_t value : {5, 9, 4, 3})
        data->Rewards.push_back(Coins(value));
    CommonRewardsContainer container;
    container.Add(UIPrefabConfig::Instance()->DoubleRewardsItem.Id(), data);
    Show(container);
    const Ref<DoubleRewardPopupItem> entry = Current<DoubleRewardPopupItem>();

    ASSERT_EQ(entry->PaidSlots().size(), 4u);
    ASSERT_EQ(entry->FreeSlots().size(), 4u);
    const int32_t halves[] = {2, 4, 2, 1}; // Rounded toward zero.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entry->PaidSlots()[i]->SlotItemData()->Count, halves[i]) << i;
        EXPECT_EQ(entry->FreeSlots()[i]->SlotItemData()->Count, halves[i]) << i;
        // Three fit into an upper row; the fourth goes below.
        const std::string row = i < 3 ? "Up" : "Down";
        // The slots must be direct children of their row. Indexes 0 to 2 are looked for under Up
        // and index 3 under Down, on both sides.
        EXPECT_EQ(entry->PaidSlots()[i]->Node().Parent(), entry->Node().Find("Layout/Paid/" + row)) << i;
        EXPECT_EQ(entry->FreeSlots()[i]->Node().Parent(), entry->Node().Find("Layout/Free/" + row)) << i;
    }
    // After the plus: the second light, then a step for each free reward.
    Client.WaitUntil([&] { return entry->Node().Find("Layout/Plus")->IsActive(); });
    // Taken on the frame in which the plus is seen active, so the measured time covers just the
    // steps after it.
    const double plus = Time::PreciseNow();
    Tap();
    Tap();
    EXPECT_FALSE(entry->Finished()) << "taps wait for the lights";
    Client.WaitUntil([&] { return entry->Finished(); });
    // Six steps of 0.15 make 0.9. The two taps came right after the plus, so a tap that skipped
    // even one step would bring the time to 0.75, outside the tolerance of 0.05.
    EXPECT_NEAR(Time::PreciseNow() - plus, (2 + 4) * 0.15, 0.05);
    // The end of the lights does not close the entry by itself; it takes the tap that follows.
    EXPECT_EQ(Called, 0);
    Tap();
    Client.WaitUntil([&] { return Called == 1; });
}

TEST_F(PopupEntries, LevelRowsFollowTheirGroupsFirstAppearanceWithTheOffsetAndOnlyAllowedCurrenciesWait) {
    const Ptr<ICurrencyData> coins = AppController::Currency()->FreeCurrency();
    const Ptr<ICurrencyData> crystals = AppController::Currency()->CrystalCurrency();
    auto data = Make<LevelRewardsPopupItemData>();
    // Group 3 appears first and gathers 30 and 20, so it forms the first row with two slots. Group
    // 1 follows with one slot, although its number is lower.
    data->LevelRewards = {Coins(30, 3), Crystals(4, 1), Coins(20, 3)};
    // Added to the group for the level text: group 3 reads Level 4 and group 1 reads Level 2.
    data->LevelOffset = 1;
    data->FlyCurrency = true;
    // The set holds config ids, and just that of the coins. The crystals are still shown in their
    // row but stay out of the flight.
    data->AllowFlyCurrencies = std::set<uint32_t>{coins->Config()->ConfigId()};
    CommonRewardsContainer container;
    container.Add(UIPrefabConfig::Instance()->LevelRewardsItem.Id(), data);
    Show(container);
    const Ref<LevelRewardsPopupItem> entry = Current<LevelRewardsPopupItem>();

    ASSERT_EQ(entry->Items().size(), 2u);
    EXPECT_EQ(entry->Items()[0]->LevelText()->Text(), "Level 4");
    EXPECT_EQ(entry->Items()[1]->LevelText()->Text(), "Level 2");
    EXPECT_TRUE(entry->Items()[0]->LevelText()->Node().IsActive());
    EXPECT_EQ(entry->Items()[0]->Slots().size(), 2u);
    EXPECT_EQ(entry->Items()[1]->Slots().size(), 1u);
    EXPECT_FALSE(entry->Node().Find("Layout/Bar/Progress")->IsActive()) << "no maximum, no bar";
    EXPECT_EQ(data->ChestCount, 2) << "a chest for each row";
    // The sum of both coin rewards in the row, 30 and 20, is taken off the displayed balance while
    // the entry waits.
    EXPECT_EQ(HeldBack(coins), -50);
    EXPECT_EQ(HeldBack(crystals), 0) << "crystals may not fly, so they are not held back";

    // Closed by the framework before its flight: what it held back comes back.
    AppController::Window()->CloseAllWindows();
    Client.WaitUntil([] { return !Popup(); });
    EXPECT_EQ(HeldBack(coins), 0);
    EXPECT_EQ(Called, 0);
}

TEST_F(PopupEntries, ALevelFlightEndsTheEntryAfterItsDelayAndATapMeanwhileFliesNothingMore) {
    const Ptr<ICurrencyData> coins = AppController::Currency()->FreeCurrency();
    auto data = Make<LevelRewardsPopupItemData>();
    // One reward and so one group. This is the counterpart of the rows above, where two groups
    // made the level texts visible.
    data->LevelRewards = {Coins(30, 2)};
    // A maximum above zero brings up the progress bar, which stays hidden in the test before,
    // where neither value is set.
    data->Progress = 3;
    data->ProgressMax = 5;
    data->FlyCurrency = true;
    CommonRewardsContainer container;
    container.Add(UIPrefabConfig::Instance()->LevelRewardsItem.Id(), data);
    Show(container);
    const Ref<LevelRewardsPopupItem> entry = Current<LevelRewardsPopupItem>();
    EXPECT_FALSE(entry->Items()[0]->LevelText()->Node().IsActive()) << "one group shows no level";
    EXPECT_TRUE(entry->Node().Find("Layout/Bar/Progress")->IsActive());
    EXPECT_FALSE(entry->Finished());

    Tap();
    // Read after the tap that starts the flight, so it is the start of the delay being measured.
    const double flown = Time::PreciseNow();
    Client.Run(0.2f);
    // Comes about 0.2 into the delay. If it restarted the wait, the callback would come near 0.8,
    // later than the 0.7 that the tolerance below allows.
    Tap();
    Client.WaitUntil([&] { return Called == 1; });
    EXPECT_NEAR(Time::PreciseNow() - flown, 0.6, 0.1) << "the tap in the delay armed no second timer";
    // The callback is tied to the delay and not to the landing, so the held back coins may return
    // to zero a little after it.
    Client.WaitUntil([&] { return HeldBack(coins) == 0; });
}

TEST_F(PopupEntries, ABuildingEvolvesBetweenItsTextsAndATapJumpsToTheEndOfTheEvolution) {
    // Has to stand before the popup is shown, as the second building below names a clip that its
    // model lacks and the message for it is expected.
    Client.AllowLog("There is no clip no_such_clip");
    CommonRewardsContainer container;
    container.AddBuilding({}, "building_reward_core_title", "Core level 2", "Core level 3", "building_reward_evolve",
                          0);
    container.AddBuilding({}, "building_reward_core_title", "Before", "After", "no_such_clip", 0);
    Show(container);
    const Ref<BuildingEvolutionRewardPopupItem> entry = Current<BuildingEvolutionRewardPopupItem>();
    // Lets a frame pass so that the evolution has begun before the first caption is read.
    Client.Step();
    EXPECT_EQ(Text(*entry, "Layout/Title"), "Core evolved");
    EXPECT_EQ(entry->Caption()->Text(), "Core level 2");
    EXPECT_FALSE(entry->Finished());
    // The first tap moves the caption to the after-text and finishes the entry but does not leave
    // it. A second tap is needed for that.
    Tap();
    Client.Step();
    EXPECT_EQ(entry->Caption()->Text(), "Core level 3");
    EXPECT_TRUE(entry->Finished());
    Tap();

    // A clip that the model does not have leaves the before-text for the after-text at once.
    const Ref<BuildingEvolutionRewardPopupItem> second = Current<BuildingEvolutionRewardPopupItem>();
    Client.Step();
    EXPECT_EQ(second->Caption()->Text(), "After");
    Tap();
    Client.WaitUntil([&] { return Called == 1; });
}

TEST_F(PopupEntries, PremiumFromAnOfferShowsNeitherItsOneTimeNorItsTotalLineAndOneTapLeavesEachForm) {
    CommonRewardsContainer container;
    // The flag picks the form: true gives the offer header without the one-time and total lines,
    // false the purchase header with both.
    container.AddPremium(true, "");
    container.AddPremium(false, "");
    Show(container);
    const Ref<PremiumRewardsPopupItem> offer = Current<PremiumRewardsPopupItem>();
    EXPECT_EQ(Text(*offer, "Layout/Header"), "Premium came with your offer");
    EXPECT_FALSE(offer->Node().Find("Layout/OneTime")->IsActive());
    EXPECT_FALSE(offer->Node().Find("Layout/FullTime")->IsActive());
    EXPECT_EQ(Text(*offer, "Layout/Daily/Text"), "50 crystals every day");
    Tap();

    const Ref<PremiumRewardsPopupItem> bought = Current<PremiumRewardsPopupItem>();
    // Both forms are the same class, so Current may be satisfied by the offer that is still up.
    // Index 1 tells that the second entry is on display before its texts are read.
    Client.WaitUntil([&] { return Popup()->CurrentItemIndex() == 1; });
    EXPECT_EQ(Text(*bought, "Layout/Header"), "Premium is on");
    EXPECT_TRUE(bought->Node().Find("Layout/OneTime")->IsActive());
    EXPECT_TRUE(bought->Node().Find("Layout/FullTime")->IsActive());
    EXPECT_EQ(Text(*bought, "Layout/FullTime/Text"), "1800 crystals in all") << "the total from its own key";
    Tap();
    Client.WaitUntil([&] { return Called == 1; });
}

TEST_F(PopupEntries, ACurrencyANewShipAndACardShowInTurnAndATapOnARunningClipFinishesItBeforeMovingOn) {
    CommonRewardsContainer container;
    Coins(300)->AddTo(container, false);
    ItemResult(Item("ships", "Kestrel"))->AddTo(container, false);
    const auto card = Make<RewardResultItem>(
        ConfigId<ItemConfig>(AssetResolver::MakeId("Assets/Editor/Configs/card_decks/NebulaDrift.asset")), 1,
        std::vector<ConfigId<IRewardObject>>{});
    container.AddRewardView<ICardRewardView>(UIPrefabConfig::Instance()->CardRewardsItem.Id(),
                                             Make<CardRewardPresenter>(std::vector<Ptr<RewardResultBase>>{card}));
    Show(container);

    std::vector<std::type_index> seen;
    // The limit of 40 ends the loop if an entry refuses to go away; otherwise it stops when the
    // popup is gone. Frames without a current entry count towards the limit as well.
    for (int taps = 0; taps < 40 && Popup(); ++taps) {
        const Ref<RewardPopupItem> entry = Popup()->CurrentItem();
        if (!entry) {
            Client.Step();
            continue;
        }
        const RewardPopupItem& shown = *entry;
        // Compares with the latest class recorded, so an entry that takes several taps is listed
        // once. Two neighbours of one class would also count once, which is why the three entries
        // here differ in class.
        if (seen.empty() || seen.back() != std::type_index(typeid(shown))) {
            seen.emplace_back(typeid(shown));
            EXPECT_FALSE(entry->Finished()) << seen.size() << ": its clip is still running when it comes in";
            EXPECT_EQ(Called, 0) << "the callback waits for the last entry";
        }
        // Has to be read before the tap, because the tap itself may finish the clip.
        const bool running = !entry->Finished();
        // Goes to the client directly instead of through Tap, so no frame runs before the check
        // below. It sees what the tap alone did to the popup.
        Client.Tap(Ref<SceneObject>(Popup()->Node().Find("Tap")));
        if (running)
            EXPECT_EQ(Popup() ? Popup()->CurrentItem() : nullptr, entry) << "a tap first finishes the running clip";
        // Gives the popup a few frames to bring in the next entry or to close before it is looked
        // at again.
        Client.Step(3);
    }
    const std::vector<std::type_index> expected = {typeid(MultiRewardPopupItem), typeid(ItemRewardPopupItem),
                                                   typeid(CardRewardView)};
    EXPECT_EQ(seen, expected);
    Client.WaitUntil([] { return !Popup(); });
    // Read after the popup is gone, so it also shows that the callback did not run a second time
    // while closing.
    EXPECT_EQ(Called, 1);
}

} // namespace
} // namespace corvane
