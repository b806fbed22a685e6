/*
 * Tests the shared inspection logic without its real screens, by giving the presenters recording
 * views and small test subclasses. A test raises a view's signals as a player's taps would, the
 * presenter answers by calling the view's setters, and the recorded values and counters are then
 * compared. The drone data is real: it comes from the booted client, and items are added through
 * cheat requests to the server. The slot inventory is tested as a spawned component, using the
 * object list that a presenter delivered. OnOpen has to come before the signals are raised, and
 * OnClose ends the listening.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_presenter.h"
#include "game/presentation/screens/inspection/inspection_state_monitor.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Typed as ItemConfig because it loads cards as well as drones; the file argument picks the
// folder.
Ptr<ItemConfig> Drone(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<ItemConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/" + std::string(file) + "/" + std::string(name) + ".asset"));
}

// Asks the manager on each call, so the result is the player's present data for that drone,
// whether it is built or not.
Ptr<Object> DroneData(std::string_view name) {
    return AppController::Mate()->Mate(*Drone("drones", name));
}

// What the presenter told the screen, as the real view would keep it.
class RecordingView final : public Object, public IInspectionView {
public:
    // The signals handed to the presenter are the public fields below, so calling view.Equip() in
    // a test reaches the presenter's handler.
    Signal<>& EquipEvent() override { return Equip; }
    Signal<>& CraftEvent() override { return Craft; }
    Signal<>& EvolutionEvent() override { return Evolution; }
    Signal<const Ptr<Object>&>& ObjectChanged() override { return Changed; }
    void ActionClose() override {}
    void SetSale(bool) override {}
    void SetShipState(InspectionState state) override { State = state; }
    // Kept in the order own cards, universal cards, required cards. {5, 2, 7} thus means five of
    // the drone's own and two universal ones towards a price of seven.
    void SetProgress(float count, float universal, float required, bool next) override {
        Progress = {count, universal, required};
        HasNext = next;
    }
    void SetEquippedState(bool equipped, bool owned) override { Equipped = {equipped, owned}; }
    void SetCraftState(bool hasCraft, bool canCraft) override { CraftState = {hasCraft, canCraft}; }
    void SetAbilities(const Ptr<Object>& object) override { Abilities = object; }
    // Keeps the list for the inventory test and counts the call. The two getters are not recorded,
    // since nothing here draws slots.
    void SetObjects(const std::vector<Ptr<Object>>& objects, SlotDataGetter, ScrollDataGetter) override {
        Objects = objects;
        ++Layouts;
    }
    // Stores the object first and then raises Changed, so a handler that looks at the view already
    // finds the new selection. Tests call this directly to stand for a tap on another slot, and
    // the presenter's reaction runs before it returns.
    void SetObject(const Ptr<Object>& object) override {
        Selected = object;
        Changed(object);
    }
    void UpdateObject(const Ptr<Object>& object) override { Updated.push_back(object); }
    void Sort(const std::vector<Ptr<Object>>&) override { ++Sorts; }

    Signal<> Equip, Craft, Evolution;
    Signal<const Ptr<Object>&> Changed;
    // Starts from -1 so that a state expected by a test has to come from a call of SetShipState.
    InspectionState State = static_cast<InspectionState>(-1);
    std::array<float, 3> Progress{};
    bool HasNext = false;
    std::pair<bool, bool> Equipped, CraftState;
    Ptr<Object> Abilities, Selected;
    std::vector<Ptr<Object>> Objects, Updated;
    int Layouts = 0, Sorts = 0;
};

// The drones of the sample under the framework, with nothing of a drone screen's own.
class DronePages final : public InspectionPresenter<MateConfig> {
public:
    // A default ConfigId means that no particular drone is asked for, and the first of the list is
    // then selected.
    explicit DronePages(ConfigId<MateConfig> asked)
        : InspectionPresenter(AppController::Item(), AppController::Shop(), AppController::View()), _asked(asked) {}

    int Equips = 0;

protected:
    ConfigId<MateConfig> GetSelected() override { return _asked; }
    // A null result from the manager means the drone is not there. GetObject makes the same
    // lookup, so the two agree.
    bool ContainsItem(ConfigId<MateConfig> config) override { return static_cast<bool>(Mates()->Mate(config)); }
    Ptr<Object> GetObject(ConfigId<MateConfig> config) override { return Mates()->Mate(config); }
    // An object that is not drone data gives an empty id instead of being dereferenced.
    ConfigId<MateConfig> GetConfig(const Ptr<Object>& object) override {
        const Ptr<MateData> mate = object.As<MateData>();
        return mate ? ConfigId<MateConfig>(mate->Config->ConfigId()) : ConfigId<MateConfig>();
    }
    // The manager's sorting decides which drone comes first, and so which one is shown when none
    // was asked for.
    std::vector<Ptr<Object>> GetObjects() override {
        std::vector<Ptr<Object>> objects;
        for (const Ptr<MateData>& mate : Mates()->GetSortedMates())
            objects.push_back(mate);
        return objects;
    }
    Ptr<Object> GetScrollData(const Ptr<Object>& object) override { return object; }
    Ptr<UnislotData> GetSlotData(const Ptr<Object>& object) override { return object.As<MateData>()->GetSlotData(); }
    // Goes by the base class's current selection, not by an argument, so the answer changes as
    // soon as another drone is selected.
    bool IsOwned() override { return Mates()->OwnedMate(_selected); }
    bool IsEquipped(ConfigId<MateConfig>) override { return false; }
    bool IsSale() override { return false; }
    Ptr<ItemData> GetEvolutionItem() override { return MateUtility::GetEvolutionItem(*_selected.Load()); }
    // The card price of the given rank, which is 7 for rank B in the sample. It becomes the third
    // number of Progress for an owned drone.
    int32_t GetRequireCount(Rank rank) override {
        return MateManagerConfig::Instance()->GetEvolutionPrice(rank)->CardPrice;
    }
    // Counts the call and equips nothing, so the player's state stays as it was.
    void Equip(ConfigId<MateConfig>) override { ++Equips; }

private:
    static Ref<IMateManager> Mates() { return AppController::Mate(); }
    ConfigId<MateConfig> _asked;
};

// A page view that keeps what it was told.
class RecordingPage final : public Object, public IInspectionItemView {
public:
    Signal<>& OpenSourceEvent() override { return Source; }
    Signal<>& OpenEvolutionEvent() override { return Evolution; }
    Signal<>& OpenStatsInfo() override { return Stats; }
    Signal<>& CreditBuyEvent() override { return Credit; }
    Signal<>& CrystalBuyEvent() override { return Crystal; }
    void Clear() override {}
    void Destroy() override {}
    void SetItemSourceState(bool, bool, const std::string&) override { ++SourceSetups; }
    void SetItemSourceRemaining(TimeSpan) override {}
    void SetBuyDescription(const std::string&) override {}
    void SetCrystalButtonState(const Ptr<CurrencyConfig>&, int32_t, int32_t, bool) override {}
    void Lock() override { ++Locks; }
    void SetButtonsState(bool) override {}
    void SetMaxLevelState(bool) override {}
    void SetMaxLevel(int32_t, int32_t, bool) override {}
    void SetFullUpgradeState(bool) override {}
    // Owned and locked redraws share one counter. The tests compare it with an earlier reading, so
    // either kind counts as a refresh.
    void SetOwnedState(const Ptr<Object>&) override { ++Refreshes; }
    void SetLockedState(const Ptr<Object>&) override { ++Refreshes; }
    void SetStats(const std::vector<InfoStatIconItem::Data>&) override {}
    void PlayUpgradeFX() override { ++Effects; }

    Signal<> Source, Evolution, Stats, Credit, Crystal;
    int SourceSetups = 0, Locks = 0, Refreshes = 0, Effects = 0;
};

// Wasp's page, whose upgrade answers only when the test says.
class WaspPage final : public InspectionItemPresenter<RecordingPage> {
public:
    // The last argument is the key of the warning shown when an upgrade is asked for while another
    // one is still waiting.
    WaspPage()
        : InspectionItemPresenter(AppController::Item(), AppController::Time(), AppController::View(),
                                  AppController::Window(), "inspection_upgrade_wait") {}

    // The answer to the upgrade under way. The page stays locked until the test calls it with true
    // for success or false for a refusal.
    Callback<void(bool)> Pending;
    int Upgrades = 0;

protected:
    Ptr<Object> Data() override { return DroneData("Wasp"); }
    bool IsOwned() override { return true; }
    Ptr<ItemConfig> GetItemConfig() override { return Drone("drones", "Wasp"); }
    std::string GetBuyDescription() override { return {}; }
    std::vector<InfoStatIconItem::Data> GetStats() override { return {}; }
    bool IsMaxLevel() override { return false; }
    int32_t GetCurrentRankMaxLevel() override { return 20; }
    Ptr<ItemRankInfo> GetNextRankInfo() override { return nullptr; }
    // A price of 1 in the credit currency and a true result, so the upgrade is not stopped at its
    // price and reaches UpgradeByCredit.
    bool CheckCreditPrice(ItemUpgradePrice& price) override {
        price.Value = 1;
        price.Currency = CurrencyManagerConfig::Instance()->CreditCurrency.Load();
        return true;
    }
    bool CheckCrystalPrice(ItemUpgradePrice& price) override { return CheckCreditPrice(price); }
    int32_t ConfirmTextSize() override { return 17; }
    Color ConfirmTextColor() override { return Color::White; }
    // Sends nothing. It counts the request and keeps the callback, which leaves the test in charge
    // of when the answer comes. The crystal path ends here too, so Upgrades counts both kinds.
    void UpgradeByCredit(Callback<void(bool)> callback) override {
        ++Upgrades;
        Pending = std::move(callback);
    }
    void UpgradeByCrystal(Callback<void(bool)> callback) override { UpgradeByCredit(std::move(callback)); }
    bool IsCardCollect() override { return false; }
    void DoOpen(RecordingPage&) override {}
    void DoClose(RecordingPage&) override {}
    void DoRefresh(RecordingPage&) override {}
};

class InspectionFramework : public testing::Test {
protected:
    // The permission is part of the server's setup and is given before the boot. AddItem() depends
    // on it.
    InspectionFramework() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
    }

    // Returns only after the wait for the answer, because the callback writes to a local of this
    // method. The short run afterwards lets the change reach the presenters before a test looks at
    // them.
    void AddItem(std::string_view file, std::string_view name, int32_t count) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            count, ResourceId(Drone(file, name)->ConfigId()), {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(0.2f);
    }

    static ConfigId<MateConfig> Named(std::string_view name) {
        return ConfigId<MateConfig>(Drone("drones", name)->ConfigId());
    }

    ClientDriver client;
};

TEST_F(InspectionFramework, TheStateOfTheShownDroneFollowsItsCardsAndACraftWinsOverEvolution) {
    RecordingView view;
    // The empty id leaves the choice to the presenter, which should fall back to the head of the
    // sorted list.
    const auto pages = Make<DronePages>(ConfigId<MateConfig>());
    pages->OnOpen(view);
    ASSERT_EQ(view.Layouts, 1);
    ASSERT_FALSE(view.Objects.empty());
    EXPECT_EQ(view.Selected, view.Objects.front()) << "with none asked for, the first drone";
    EXPECT_EQ(pages->Selected(), Named("Wasp"));
    EXPECT_EQ(view.Abilities, view.Selected) << "the strip is handed the shown drone";
    EXPECT_EQ(view.State, InspectionState::Evolution) << "owned, without the 7 cards of rank B";
    EXPECT_EQ(view.Progress, (std::array<float, 3>{0, 0, 7}));
    EXPECT_TRUE(view.HasNext);
    EXPECT_EQ(view.CraftState, std::make_pair(false, false));

    // Its own cards count towards the next rank; enough of them make it ready.
    AddItem("evolution_cards", "WaspCard", 5);
    // Raising the signal again with the same drone makes the presenter work out its state afresh
    // from the cards now held.
    view.Changed(view.Selected);
    EXPECT_EQ(view.Progress, (std::array<float, 3>{5, 0, 7}));
    AddItem("evolution_cards", "UniversalDroneCard", 2);
    view.Changed(view.Selected);
    EXPECT_EQ(view.Progress, (std::array<float, 3>{5, 2, 7})) << "the universal cards apart";
    // Five own cards and two universal ones make exactly the seven required, so reaching the price
    // is enough.
    EXPECT_EQ(view.State, InspectionState::Upgrade);

    // A drone still to build shows its blueprints against the craft's price, and the craft state wins.
    view.SetObject(DroneData("Moth"));
    EXPECT_EQ(pages->Selected(), Named("Moth"));
    EXPECT_EQ(view.State, InspectionState::Craft);
    EXPECT_EQ(view.Progress, (std::array<float, 3>{0, 0, 10}));
    // The pair reads as having a craft and being able to pay for it: Moth can be built, but none
    // of its ten blueprints is there yet.
    EXPECT_EQ(view.CraftState, std::make_pair(true, false));
    AddItem("evolution_cards", "MothCard", 10);
    view.Changed(view.Selected);
    EXPECT_EQ(view.CraftState, std::make_pair(true, true)) << "ten blueprints pay for it";

    // The slot of the shown drone equips it; an item change of the drone redraws its slot and sorts again.
    view.Equip();
    EXPECT_EQ(pages->Equips, 1);
    // Read just before the change, so that redraws caused by the earlier additions do not matter.
    const int sorts = view.Sorts;
    // The cheat adds the drone itself instead of crafting it, so the ten blueprints are not spent.
    // They show up as the 10 in the progress below, now against the price of rank B.
    AddItem("drones", "Moth", 1);
    EXPECT_EQ(view.Sorts, sorts + 1);
    ASSERT_FALSE(view.Updated.empty());
    EXPECT_EQ(view.Updated.back(), DroneData("Moth"));
    EXPECT_EQ(view.State, InspectionState::Upgrade) << "built, its blueprints count towards rank B";
    EXPECT_EQ(view.Progress, (std::array<float, 3>{10, 2, 7}));

    pages->OnClose(view);
    // Adding an item is what caused a new sort a moment ago, so an unchanged counter shows that
    // closing cut the connection.
    AddItem("evolution_cards", "WaspCard", 1);
    EXPECT_EQ(view.Sorts, sorts + 1) << "a closed screen listens to nothing";
}

TEST_F(InspectionFramework, AnAskedDroneIsSelectedAndTheInventoryLaysOutReusesAndSortsItsSlots) {
    RecordingView view;
    const auto pages = Make<DronePages>(Named("Moth"));
    pages->OnOpen(view);
    EXPECT_EQ(view.Selected, DroneData("Moth"));

    // The inventory is not wired to the presenter. The pages above serve to deliver a real list of
    // drones in view.Objects.
    const Ref<SceneObject> root = client.Spawn("inspection_inventory");
    const Ref<InspectionInventory> inventory = root->GetComponent<InspectionInventory>();
    ASSERT_TRUE(inventory);
    std::vector<Ptr<Object>> clicked;
    const auto slotData = [](const Ptr<Object>& object) { return object.As<MateData>()->GetSlotData(); };
    const auto click = [&clicked](const Ptr<Object>& object) { clicked.push_back(object); };
    const PrefabId tile = UIPrefabConfig::Instance()->UniSlot115.Id();
    inventory->SetData({}, tile, slotData, click);
    EXPECT_FALSE(inventory->EmptyLabel->IsActive()) << "an empty list hides the label, as the screens have it";
    inventory->SetData(view.Objects, tile, slotData, click);
    ASSERT_EQ(inventory->Slots().size(), 3u) << "a slot for each drone of the sample";
    EXPECT_TRUE(inventory->EmptyLabel->IsActive());
    EXPECT_EQ(inventory->Slots()[1]->Node().Name(), root->Name() + "_1");
    // Kept in order to tell later whether the same slot was used again or a new one was made in
    // its place.
    const Ref<UniSlot> first = inventory->Slots()[0];

    // The event carries the slot that was tapped, and the inventory has to translate it into the
    // object laid out there, here the second drone.
    inventory->Slots()[1]->ClickEvent(*inventory->Slots()[1]);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], view.Objects[1]);

    // Two of the three drones are passed in swapped order. This moves the slot of the second one
    // to the front of the grid, while its index in Slots() stays 1.
    inventory->Sort({view.Objects[1], view.Objects[0]});
    EXPECT_EQ(inventory->Slots()[1]->Node().SiblingIndex(), 0) << "the grid follows the order given";
    EXPECT_EQ(inventory->Slots()[0], first) << "the list itself keeps its order";

    inventory->SetData({view.Objects[0]}, tile, slotData, click);
    ASSERT_EQ(inventory->Slots().size(), 1u) << "the surplus slot goes back";
    EXPECT_EQ(inventory->Slots()[0], first) << "the first is used again";
    inventory->ResetData();
    EXPECT_TRUE(inventory->Slots().empty());
    pages->OnClose(view);
}

TEST_F(InspectionFramework, AnUpgradeLocksItsPageUntilTheAnswerAndARefusalUnlocksItWithoutTheEffect) {
    RecordingPage view;
    const auto page = Make<WaspPage>();
    page->OnOpen(view);
    // Opening the page draws it already, so later redraws are measured from this reading.
    const int refreshes = view.Refreshes;
    view.Credit();
    EXPECT_EQ(page->Upgrades, 1);
    EXPECT_TRUE(page->Locked());
    EXPECT_EQ(view.Locks, 1);
    // The crystal signal is used for the second tap, which shows that the lock covers both ways of
    // paying and not just the one in progress.
    view.Crystal();
    client.Run(0.5f);
    EXPECT_EQ(page->Upgrades, 1) << "a second tap while the first waits sends nothing";
    EXPECT_TRUE(client.Sees("Wait for the upgrade under way.")) << "it shows the locked warning";
    EXPECT_EQ(view.Refreshes, refreshes);

    // Stands for the server's refusal. The callback is the one stored by the first tap, as the
    // second never reached the upgrade.
    page->Pending(false);
    EXPECT_FALSE(page->Locked());
    EXPECT_EQ(view.Effects, 0);
    EXPECT_EQ(view.Refreshes, refreshes + 1) << "a refusal unlocks and redraws the page";
    // A new tap stores a new callback, so the success below answers the second upgrade and not the
    // refused one.
    view.Credit();
    page->Pending(true);
    EXPECT_EQ(page->Upgrades, 2) << "the page works again";
    EXPECT_EQ(view.Effects, 1);

    // An owned drone has no source at first: the first second builds it and stops the ticking.
    client.Run(1.2f);
    EXPECT_EQ(view.SourceSetups, 1);
    // This stretch spans at least two more whole seconds. A ticking that went on setting up the
    // source would raise the count above 1.
    client.Run(2.2f);
    EXPECT_EQ(view.SourceSetups, 1);
    page->OnClose(view);
}

} // namespace
} // namespace corvane
