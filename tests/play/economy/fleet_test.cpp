/*
 * Covers the fleet from the single slot list up to the loadout that the client and the server
 * share. The Fleet tests drive the ship manager of a booted client, and compare its presets and
 * events, the slot requests it sends and the slots that the server ends up with. Much rests on
 * pointer identity: a preset is a snapshot, so a change that matters gives a new object and one
 * that does not keeps the old. The FleetSlots tests work on a list and previews of their own, so
 * nothing reaches the player's slots, and the last test only compiles content.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/social_manager_config.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

template <class T>
Ptr<T> FleetConfig(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

// The sample fleet: the ship in slot 0, drones in 1 (left) and 2 (right), a booster in 3, where a new account holds
// its shield boosters.
constexpr int32_t ShipSlot = 0;
// These ids have to match the slot ids in the content, as the server's slots are compared with
// them by number.
constexpr int32_t LeftSlot = 1;
constexpr int32_t RightSlot = 2;
constexpr int32_t BoosterSlot = 3;

class Fleet : public testing::Test {
protected:
    Fleet() { client.ServerSetup.AllowsCheats = true; }

    // The ship manager exists only after the boot, and a restart replaces it, so tests that
    // restart have to fetch ships again.
    void Boot() {
        client.Boot();
        ships = AppController::Ship();
    }

    // Waits for the cheat's answer and then runs on, so that the item and what follows from it
    // have reached the ship manager before the test continues.
    void AddItem(std::string_view path) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            1, ResourceId(ConfigUtils::IdOf(path)), {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(2);
    }

    // Counts only what the client has sent: the pattern needs a request id right after the name.
    // The count covers the whole test, restarts included.
    int Sent(std::string_view request) const {
        return client.Lines.Count(Args(R"("request":"{0}","requestId")", request));
    }

    // Slot id to item id of the non-empty slots that the server holds.
    std::map<int32_t, int64_t> OnServer() {
        std::map<int32_t, int64_t> slots;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Slot& slot : *turn.Me().Model().slots)
                if (slot.item != ItemId())
                    slots[slot.id] = slot.item.Id;
        });
        return slots;
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static Ptr<ItemData> Owned(std::string_view path) {
        return AppController::Item()->Item(*FleetConfig<ItemConfig>(path));
    }

    ClientDriver client;
    Ref<IShipManager> ships;
};

TEST_F(Fleet, ChoosingAnotherOwnedShipSendsOneSlotRequestThatSurvivesARestart) {
    Boot();
    const Ptr<ItemData> kestrel = Owned("ships/Kestrel");
    ASSERT_EQ(ships->PlayerShip()->Config, FleetConfig<ShipConfig>("ships/Kestrel"));
    EXPECT_EQ(ships->Preset()->Ship(), ships->PlayerShip());
    EXPECT_EQ(ships->Slots().Slot(ShipSlot)->Item, kestrel);
    EXPECT_EQ(Sent("SetupSlotRequest"), 0) << "the login's slots are taken as they are";
    const Ptr<ShipData> halcyon = ships->ShipData(*FleetConfig<ItemConfig>("ships/Halcyon"));
    ASSERT_TRUE(halcyon);
    // Ship data exists for every ship that these tests ask for, owned or not, so ownership has to
    // be asked separately.
    EXPECT_FALSE(ships->OwnedShip(*halcyon, true));

    // A ship bought while the game runs announces itself; those owned at the start did not.
    AddItem("ships/Halcyon");
    ASSERT_TRUE(ships->OwnedShip(*halcyon, true));
    // Owned, but not yet listed as unlocked. A freshly bought ship stays out of the list until its
    // popup has been shown, while the ship owned from the start is in it.
    EXPECT_THAT(ships->UnlockedShips(), testing::Not(testing::Contains(halcyon->Config)))
        << "the unlock popup shows it first";
    EXPECT_THAT(ships->UnlockedShips(), testing::Contains(ships->PlayerShip()->Config));

    int changes = 0;
    const Token token =
        ships->ShipChangeEvent.Subscribe(Owner::None(), [&](const Ptr<ShipData>& from, const Ptr<ShipData>& to) {
            ++changes;
            EXPECT_EQ(from->Config, FleetConfig<ShipConfig>("ships/Kestrel"));
            EXPECT_EQ(to, halcyon);
        });
    // Kept to show below that the change of ship builds a new preset and leaves the old one with
    // its ship.
    const Ptr<ShipPreset> before = ships->Preset();
    ships->SetPlayerShip(halcyon);
    // The same ship again changes nothing: the two calls together give one event and one request.
    ships->SetPlayerShip(halcyon);
    client.Run(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Sent("SetupSlotRequest"), 1);
    EXPECT_NE(ships->Preset(), before) << "a new ship is a new loadout";
    EXPECT_EQ(ships->Preset()->Ship(), halcyon);
    EXPECT_EQ(before->Ship()->Config, FleetConfig<ShipConfig>("ships/Kestrel")) << "an old preset keeps its snapshot";
    EXPECT_EQ(OnServer(), (std::map<int32_t, int64_t>{{ShipSlot, Owned("ships/Halcyon")->Id.Id},
                                                      {BoosterSlot, Owned("boosters/ShieldBooster")->Id.Id}}));

    Runner::RestartApp("");
    client.WaitForRestart();
    // The old reference belongs to the run that has ended.
    ships = AppController::Ship();
    EXPECT_EQ(ships->PlayerShip()->Config, FleetConfig<ShipConfig>("ships/Halcyon"));
    EXPECT_EQ(Sent("SetupSlotRequest"), 1) << "the restored ship is not sent again";
}

TEST_F(Fleet, ADroneMovedToTheOtherSideLeavesItsOldSlotOnBothEnds) {
    Boot();
    const Ptr<ItemData> kestrel = Owned("ships/Kestrel");
    const Ptr<ItemData> wasp = Owned("drones/Wasp");
    const int64_t boosters = Owned("boosters/ShieldBooster")->Id.Id;
    // Collects one entry for each slot that changes, so the order and the number of steps in a
    // move can be checked.
    std::vector<ItemSlotType> changed;
    const Token token =
        ships->SlotChangeEvent.Subscribe(Owner::None(), [&](ItemSlotType type) { changed.push_back(type); });

    ships->SetMate(SlotKind::Left, wasp);
    client.Run(3);
    EXPECT_EQ(ships->GetMate(SlotKind::Left), wasp);
    ASSERT_EQ(ships->Preset()->Mates.size(), 1u);
    EXPECT_EQ(ships->Preset()->Mates[0]->Item, wasp);

    // This overload takes a drone off if it sits in the given slot. The right slot is empty, so
    // the call has no effect, while the item overload two lines down really moves the drone.
    ships->SetMate(SlotKind::Right, MateData(wasp));
    EXPECT_EQ(ships->GetMate(SlotKind::Left), wasp) << "the drone form toggles: equipped elsewhere, nothing to clear";
    ships->SetMate(SlotKind::Right, wasp);
    client.Run(3);
    EXPECT_EQ(ships->GetMate(SlotKind::Left), nullptr);
    EXPECT_EQ(ships->GetMate(SlotKind::Right), wasp);
    EXPECT_EQ(changed, std::vector<ItemSlotType>(3, ItemSlotType::Mate)) << "filled left, emptied left, filled right";
    // One request for each of the two moves. The server empties the old slot by itself, as its
    // slot map below shows, so a second request for that slot is not needed.
    EXPECT_EQ(Sent("SetupSlotRequest"), 2) << "only the target of each move";
    EXPECT_EQ(OnServer(), (std::map<int32_t, int64_t>{
                              {ShipSlot, kestrel->Id.Id}, {RightSlot, wasp->Id.Id}, {BoosterSlot, boosters}}));

    // Without a side, the drone comes off wherever it is equipped, here on the right.
    ships->SetMate(MateData(wasp));
    client.Run(3);
    EXPECT_EQ(ships->GetMate(SlotKind::Right), nullptr) << "an equipped drone comes off";
    EXPECT_EQ(OnServer(), (std::map<int32_t, int64_t>{{ShipSlot, kestrel->Id.Id}, {BoosterSlot, boosters}}));
}

TEST_F(Fleet, AnUpgradeMakesANewLoadoutAndTheFleetListPutsTheCurrentShipFirst) {
    Boot();
    const Ptr<ShipData> kestrel = ships->PlayerShip();
    const Ptr<ShipData> halcyon = ships->ShipData(*FleetConfig<ItemConfig>("ships/Halcyon"));
    const Ptr<ShipData> vanta = ships->ShipData(*FleetConfig<ItemConfig>("ships/Vanta"));
    EXPECT_EQ(ships->GetSortedShips(false), (std::vector<Ptr<ShipData>>{kestrel, halcyon, vanta}))
        << "owned first, then the smaller unlock point: a new pilot cannot pay for the Vanta's shop item";
    const ResourceId crystals(ConfigUtils::IdOf("currencies/Crystals"));
    // Wallet::Change() takes a difference, so this sets the balance to exactly 80: from 20 it adds
    // 60. That is enough for the Vanta's shop item and changes its place in the list.
    client.Server().Change(Uid(),
                           [&](Turn& turn) { Wallet::Change(turn, crystals, 80 - Wallet::Count(turn, crystals)); });
    client.Run(2);
    EXPECT_EQ(ships->GetSortedShips(false), (std::vector<Ptr<ShipData>>{kestrel, vanta, halcyon}))
        << "a ship for sale now comes before the smaller unlock point";
    // With true the list is cut down to the ships that the player owns.
    EXPECT_EQ(ships->GetSortedShips(true), std::vector<Ptr<ShipData>>{kestrel});
    // A negative id stands for a generated player, and the answer is our own preset object, not a
    // copy.
    EXPECT_EQ(AppController::Info()->Preset(PlayerId(-4)), ships->Preset()) << "generated players fly ours";
    EXPECT_EQ(AppController::Info()->Preset(PlayerId(Uid())), ships->Preset());

    std::vector<Ptr<ShipData>> levelled;
    const Token token =
        ships->ShipLevelChangeEvent.Subscribe(Owner::None(), [&](const Ptr<ShipData>& s) { levelled.push_back(s); });
    // An avatar that a ship unlocks at its level 2, and one that needs the ship that the player does not own.
    DefaultAvatarConfig avatar;
    avatar.ShipForUnlock = ShipConfigLink(ConfigId<ShipConfig>(FleetConfig<ShipConfig>("ships/Kestrel")));
    avatar.UnlockLevel = 2;
    DefaultAvatarConfig vantaAvatar;
    vantaAvatar.ShipForUnlock = ShipConfigLink(ConfigId<ShipConfig>(FleetConfig<ShipConfig>("ships/Vanta")));
    // Level 0 takes the level out of the question, so only the missing ship can keep this avatar
    // locked.
    vantaAvatar.UnlockLevel = 0;
    EXPECT_FALSE(avatar.Unlocked()) << "level 1";
    EXPECT_FALSE(vantaAvatar.Unlocked());

    const Ptr<ShipPreset> before = ships->Preset();
    std::optional<bool> done;
    // The level changes only once the server has answered, so the checks wait for the callback.
    ships->Upgrade(kestrel, {Owner::None(), [&](bool ok) { done = ok; }});
    client.WaitUntil([&] { return done.has_value(); });
    ASSERT_EQ(done, true);
    EXPECT_EQ(kestrel->Level(), 2);
    EXPECT_TRUE(avatar.Unlocked());
    avatar.NeedAce = true;
    EXPECT_FALSE(avatar.Unlocked()) << "without the ace skin";
    EXPECT_EQ(levelled, std::vector<Ptr<ShipData>>{kestrel});
    EXPECT_NE(ships->Preset(), before) << "the sums of the old loadout are of level 1";
    // No drone is slotted, so the sums of the new loadout are just the ship's own values at level
    // 2.
    EXPECT_EQ(ships->Preset()->Values(), kestrel->BaseValues());

    AddItem("ships/Halcyon");
    ships->SetPlayerShip(halcyon);
    client.Run(3);
    // The chosen ship leads, then comes the other owned one, and the ship that is only for sale
    // falls behind both.
    EXPECT_EQ(ships->GetSortedShips(false), (std::vector<Ptr<ShipData>>{halcyon, kestrel, vanta}));
}

// The loadout of a ship that a mission asks for: that ship's own item in the ship slot, the other slots as they are.
TEST_F(Fleet, AnotherShipsPresetTakesItsOwnItemAndCopiesTheOtherSlots) {
    Boot();
    const Ptr<ItemData> wasp = Owned("drones/Wasp");
    ships->SetMate(SlotKind::Left, wasp);
    client.Run(3);
    const Ptr<ShipData> halcyon = ships->ShipData(*FleetConfig<ItemConfig>("ships/Halcyon"));

    const Ptr<ShipPreset> unowned = ships->GetPreset(halcyon);
    EXPECT_EQ(unowned->Ship(), halcyon);
    // The slot is left empty and not filled with the Kestrel, so the preset shows that the ship is
    // asked for but not owned.
    EXPECT_EQ(unowned->Slots()->Slot(ShipSlot)->Item, nullptr) << "the player has no Halcyon";
    EXPECT_EQ(unowned->Slots()->Slot(LeftSlot)->Item, wasp);
    EXPECT_EQ(ships->Slots().Slot(ShipSlot)->Item, Owned("ships/Kestrel")) << "the player's slots stay";

    AddItem("ships/Halcyon");
    // The earlier preset does not change, so a new one is asked for now that the item exists.
    const Ptr<ShipPreset> owned = ships->GetPreset(halcyon);
    EXPECT_EQ(owned->Slots()->Slot(ShipSlot)->Item, Owned("ships/Halcyon"));
    ASSERT_EQ(owned->Mates.size(), 1u);
    EXPECT_EQ(owned->Mates[0]->Item, wasp);
    EXPECT_EQ(ships->PlayerShip()->Config, FleetConfig<ShipConfig>("ships/Kestrel")) << "asking changes nothing";
    EXPECT_EQ(Sent("SetupSlotRequest"), 1) << "the drone's alone";

    // The ace skin finds its ship; the empty id finds none, though the Halcyon has no skin.
    const ConfigId<ShipSkinConfig> ace(ConfigUtils::IdOf("ship_skins/KestrelAce"));
    EXPECT_EQ(ships->ShipBySkin(ace), ships->PlayerShip());
    EXPECT_EQ(ships->ShipBySkin(ConfigId<ShipSkinConfig>()), nullptr);
    // The lookup by skin works through the configs: it finds the Kestrel although the player does
    // not have the skin.
    EXPECT_FALSE(ships->HasSkin(ConfigId<ShipConfig>(FleetConfig<ShipConfig>("ships/Kestrel"))));
}

// A level that the server gives a slotted drone, with no request of the fleet's, reaches the loadout's sums; a change
// of an item in no slot leaves the loadout as it is.
TEST_F(Fleet, AChangedItemInASlotMakesANewLoadout) {
    // The boosters stay out of their slot here, as an item held in none.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { WithoutBoosters(model); };
    Boot();
    const Ptr<ItemData> wasp = Owned("drones/Wasp");
    ships->SetMate(SlotKind::Left, wasp);
    client.Run(3);
    // Raises the item in the server's model and pushes it, which is how a change arrives that the
    // fleet did not ask for. Both steps are needed: without the push the running client would not
    // learn of the new level.
    const auto raise = [&](std::string_view path) {
        const ResourceId config(ConfigUtils::IdOf(path));
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (ServerData::Item& item : *turn.Me().Model().items)
                if (item.Config == config) {
                    item.Level += 4;
                    Inventory::Push(turn, item, 0);
                }
        });
        client.Run(2);
    };
    // The pointer is kept so that "same loadout" can be checked by identity, and the sums are
    // copied to compare them later.
    const Ptr<ShipPreset> slotted = ships->Preset();
    const SecureParamValues before = slotted->MateValues();
    // Comes first as the counter-check: an item outside the slots is raised in the same way, and
    // the preset object must stay the same.
    raise("boosters/ShieldBooster");
    EXPECT_EQ(ships->Preset(), slotted) << "the boosters are in no slot";
    raise("drones/Wasp");
    // Level 1 raised by 4. The ASSERT makes sure the change has arrived before the loadout is
    // judged by it.
    ASSERT_EQ(wasp->Level, 5);
    EXPECT_NE(ships->Preset(), slotted);
    EXPECT_NE(ships->Preset()->MateValues(), before);
    // The Wasp is the only drone in a slot, so the drone sum equals its own values.
    EXPECT_EQ(ships->Preset()->MateValues(), wasp->CalcValues());
}

TEST_F(Fleet, TheLoadoutCarriesTheCurrentShipsAmuletUntilTheServerRemovesIt) {
    Boot();
    // Edits the model without an event, so the client sees the amulet only after logging in again,
    // hence the restart.
    client.Server().Change(Uid(), [&](Turn& turn) {
        *turn.Me().Model().amulets = {
            {.equipped = true,
             .amuletResId = ResourceId(ConfigUtils::IdOf("amulets/StarCharm")),
             .shipResId = ResourceId(ConfigUtils::IdOf("ships/Kestrel")),
             .inprogress = false,
             .id = 1,
             .modifiers = std::vector{ResourceId(ConfigUtils::IdOf("complexity_modifiers/ShieldedStart"))}}};
    });
    Runner::RestartApp("");
    client.WaitForRestart();
    ships = AppController::Ship();
    ASSERT_TRUE(ships->Preset()->Amulet());
    EXPECT_EQ(ships->Preset()->Amulet()->Id, 1u);

    // This time the client keeps running, so the model is changed and the event is pushed with the
    // id of the amulet given above.
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Model().amulets->clear();
        AmuletRemovedEventResponse event;
        event.AmuletId = 1;
        turn.Me().Push(event);
    });
    // The amulet is part of the preset's snapshot, so the manager has to build a new preset. The
    // wait therefore asks for the preset anew each time.
    client.WaitUntil([&] { return ships->Preset()->Amulet() == nullptr; });
    EXPECT_EQ(ships->Preset()->Ship(), ships->PlayerShip());
}

// A slot list of its own over previews, so that nothing of the player's changes.
class FleetSlots : public Fleet {
protected:
    void SetUp() override {
        // The previews and the limit check below need a running session. A fatal failure in
        // SetUp() makes the framework skip the test body.
        Boot();
        config = Make<ShipManagerConfig>();
        for (const auto& [id, type, kind] : {std::tuple{ShipSlot, ItemSlotType::Ship, SlotKind::Center},
                                             std::tuple{LeftSlot, ItemSlotType::Mate, SlotKind::Left},
                                             std::tuple{RightSlot, ItemSlotType::Mate, SlotKind::Right}})
            config->Slots.push_back(SlotConfig{.Id = static_cast<int16_t>(id), .Type = type, .Kind = kind});
        // A drone slot whose limit condition fails, whichever way the real limit stands.
        auto locked = Make<LimitCondition>();
        locked->LimitConfig = LimitConfigLink(ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/WeeklyGifts")));
        // The limit is checked while Not still has its default, and the result becomes Not. If the
        // limit holds, the condition is inverted and fails; if it does not, the condition stays as
        // it is and fails too.
        locked->Not = AppController::Limit()->Check(locked.Get());
        ASSERT_FALSE(AppController::Limit()->Check(locked.Get()));
        config->Slots.push_back(
            SlotConfig{.Id = Locked, .Type = ItemSlotType::Mate, .Kind = SlotKind::Right, .LimitCondition = locked});
        // Built only after the last slot has been added to the config.
        slots = Make<SlotList>(*config);
        events = slots->ChangeEvent.Subscribe(Owner::None(),
                                              [this](const Ptr<SlotData>& slot) { seen.push_back(slot->Id()); });
        ship = Preview("ships/Kestrel", 1);
        drone = Preview("drones/Wasp", 1);
    }

    // A preview is an item that the player does not own, so tests can give it any count or level
    // without a request.
    static Ptr<ItemData> Preview(std::string_view path, int32_t count, int32_t level = 1) {
        return AppController::Item()->GetFakeItem(FleetConfig<ItemConfig>(path), count, level);
    }
    // Clears the record first, so seen holds the slots changed by the latest call alone, in order.
    bool Set(int32_t slot, const Ptr<ItemData>& item) {
        seen.clear();
        return slots->SetItemToSlot(slot, item, AppController::Limit().Get());
    }
    Ptr<ItemData> In(int32_t slot) const { return slots->Slot(slot)->Item; }

    static constexpr int16_t Locked = 4;
    Ptr<ShipManagerConfig> config;
    Ptr<SlotList> slots;
    Token events;
    std::vector<int32_t> seen;
    Ptr<ItemData> ship;
    Ptr<ItemData> drone;
};

TEST_F(FleetSlots, AnItemMovesOutOfItsOldSlotUnlessTheNewOneRefusesIt) {
    EXPECT_TRUE(Set(ShipSlot, ship));
    EXPECT_TRUE(Set(LeftSlot, drone));
    // A move gives two events, slot 1 and then slot 2, so a listener does not see the drone in
    // both slots at once.
    EXPECT_TRUE(Set(RightSlot, drone));
    EXPECT_EQ(seen, (std::vector<int32_t>{LeftSlot, RightSlot})) << "the old slot empties first";
    EXPECT_EQ(In(LeftSlot), nullptr);

    // Whether the target accepts the item is settled before the old slot is touched. Otherwise a
    // refused move would cost the drone its place on the right.
    EXPECT_FALSE(Set(Locked, drone));
    EXPECT_FALSE(Set(9, drone)) << "no such slot";
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(In(RightSlot), drone) << "a refused move unequips nothing";

    // The result tells whether something changed and not whether the item is in place, so setting
    // the same item again gives false and raises no event.
    EXPECT_FALSE(Set(RightSlot, drone)) << "the item it holds already";
    EXPECT_FALSE(Set(LeftSlot, Preview("drones/Moth", 0))) << "no count";
    EXPECT_TRUE(seen.empty());

    // A ship in a drone slot leaves its own slot, and empties the drone slot.
    EXPECT_TRUE(Set(RightSlot, ship));
    EXPECT_EQ(seen, (std::vector<int32_t>{ShipSlot, RightSlot}));
    EXPECT_EQ(In(ShipSlot), nullptr);
    EXPECT_EQ(In(RightSlot), nullptr);
    // By now the ship is in no slot and the left one is already empty, so nothing is left to
    // change and the result is false.
    EXPECT_FALSE(Set(LeftSlot, ship)) << "an empty drone slot stays empty";

    // Without a limit manager the condition is not asked, which is the way to get a drone into the
    // locked slot for the next check.
    ASSERT_TRUE(slots->SetItemToSlot(Locked, drone, nullptr)) << "no limits without a limit manager";
    EXPECT_TRUE(Set(Locked, nullptr)) << "a locked slot can still be emptied";
}

TEST_F(FleetSlots, APresetSumsItsInputsOnceAndKeepsThem) {
    // A preset without a ship is allowed: its lists are empty and its sums are zero, so callers
    // need no special case.
    const auto empty = Make<ShipPreset>(nullptr, slots);
    EXPECT_TRUE(empty->ShipAbilities().empty());
    EXPECT_TRUE(empty->Mates.empty());
    EXPECT_EQ(empty->MateValues(), SecureParamValues::Zero);

    ASSERT_TRUE(Set(LeftSlot, drone));
    const auto shipData = Make<ShipData>(FleetConfig<ShipConfig>("ships/Kestrel"), false);
    // This ship data is made by hand and not by the ship manager, so its level has to be set here.
    shipData->SetLevel(1);
    const auto preset = Make<ShipPreset>(shipData, slots);
    ASSERT_EQ(preset->MateConfigs().size(), 1u);
    EXPECT_EQ(preset->MateConfigs()[0], drone->Config);
    const SecureParamValues mates = preset->MateValues();
    EXPECT_NE(mates, SecureParamValues::Zero);
    EXPECT_EQ(preset->ItemValues(), SecureParamValues::Zero);
    // No items and no amulet add to the sums, so the total is the ship's base plus the drones.
    EXPECT_EQ(preset->Values(), shipData->BaseValues() + mates);

    // Changes the item that the preset was built from. The sums read earlier must stay, while a
    // preset built afterwards from the same slots takes level 10.
    drone->Level = 10;
    EXPECT_EQ(preset->MateValues(), mates) << "a snapshot";
    EXPECT_NE(Make<ShipPreset>(shipData, slots)->MateValues(), mates);
}

// The fleet cannot start without an open ship slot, and the drones need a slot on each side.
TEST(FleetContent, AFleetWithoutAnOpenShipSlotOrADroneSlotOnEachSideIsRefused) {
    // Compiles a fresh copy of the real assets in which only the fleet config is replaced, so each
    // case stands alone and an error can come only from the given slots.
    const auto errors = [](std::string_view slots) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        // The evolution fields are written along with the slots, because the whole file is
        // replaced and the slots alone are what the cases vary.
        content.Write("configs/ShipManagerConfig.yaml",
                      "EvolutionCurrency: Crystals\nEvolutionPrices: [{Rank: B}, {Rank: A}, {Rank: S}]\nSlots:\n" +
                          std::string(slots));
        return content.Compile().Errors;
    };
    const std::string left = "  - {Id: 1, Type: Mate, Kind: Left}\n";
    const std::string right = "  - {Id: 2, Type: Mate, Kind: Right}\n";
    const std::string ship = "  - {Id: 0, Type: Ship}\n";
    // A ship slot behind a limit condition does not count as open, since the fleet would have no
    // place for a ship while the limit fails.
    const std::string locked = "  - {Id: 3, Type: Ship, LimitCondition: {LimitConfig: WeeklyGifts}}\n";
    const std::vector<std::string> noShip{"configs/ShipManagerConfig.yaml:1: the fleet needs a Ship slot without a "
                                          "LimitCondition"};
    const std::vector<std::string> noSide{"configs/ShipManagerConfig.yaml:1: the fleet needs a Mate slot of Kind Left "
                                          "and one of Kind Right"};
    // The locked slot does no harm as long as an open one is there too. The lists are compared
    // whole, so any further error would fail the case as well.
    EXPECT_EQ(errors(locked + ship + left + right), std::vector<std::string>());
    EXPECT_EQ(errors(locked + left + right), noShip);
    EXPECT_EQ(errors(ship + left), noSide);
    // The type counts together with the side: a booster slot on the left does not replace the
    // missing drone slot.
    EXPECT_EQ(errors(ship + right + "  - {Id: 1, Type: Booster, Kind: Left}\n"), noSide);
}

} // namespace
} // namespace corvane
