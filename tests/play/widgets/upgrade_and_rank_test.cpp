/*
 * Drives a booted client and its test server to check what the game derives from an account:
 * whether an upgrade is offered, what counts as equipped, and how ranks, rewards, items and ship
 * stats are shown. The fixture boots the client in its constructor, so the AppController services
 * that the tests read are there from the first line of a test. Tests of the button spawn it and
 * its controller hidden, wire them, set the coins and only then activate the controller. The other
 * tests call the utility classes directly and compare their answers with the account's own records
 * or with configs.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/utility/modes_utility.h"
#include "game/presentation/kit/utility/stub_item.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/button_upgrade_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "play/widgets/prologue_tutorial.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class UpgradeButton : public testing::Test {
protected:
    UpgradeButton() {
        // Both settings go in before Boot. Spawn later looks for an object named Gallery to use as
        // the parent of what it creates.
        client.ServerSetup.AllowsCheats = true;
        client.Options.Settings["Debug.Gallery"] = "true";
        client.Boot();
    }

    // The count may be negative: the tests pass the negated balance to empty the account, and take
    // back what they added in the same way.
    void AddCoins(int32_t count) {
        AddCurrency(client, ConfigId<CurrencyConfig>(AppController::Currency()->CreditCurrency()->Config()), count);
    }

    // A new object on the gallery's canvas, its component added while it is hidden.
    template <class T>
    Ref<T> Spawn(std::string name) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), client.Find("Gallery"));
        // The object is left inactive on return, so that a test can set the component's fields,
        // such as the controller's UpgradeButton, before it activates the object itself.
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    // googletest builds a new fixture for each TEST_F, so every test here boots a client of its
    // own.
    ClientDriver client;
};

TEST_F(UpgradeButton, TheButtonShowsWhileTheShipCanBePaidForAndLeadsToItsInspection) {
    const Ref<ButtonUpgradeController> upgrade = Spawn<ButtonUpgradeController>("Upgrade");
    // Nothing in the test activates this button after Spawn hides it. If it is active later, the
    // controller has shown it.
    const Ref<ButtonController> button = Spawn<ButtonController>("UpgradeButton");
    upgrade->UpgradeButton = button;
    const int32_t coins = AppController::Currency()->CreditCurrency()->Value();
    // Adding the negated balance empties the account whatever it started with: 500 coins get -500
    // and leave 0. The assertion on the ship below depends on this.
    AddCoins(-coins);
    upgrade->Node().SetActive(true);
    const Ptr<ShipData> ship = AppController::Ship()->PlayerShip();
    ASSERT_FALSE(ShipUtility::IsUpgradeCurrencyEnough(ship.Get()));
    // The two are compared with each other, not with false, because a ship that can't be paid for
    // doesn't by itself settle what CanUpgrade answers. The answer is kept for the comparison at
    // the end.
    EXPECT_EQ(upgrade->CanUpgrade(), button->Node().IsActive());
    const bool withoutCoins = upgrade->CanUpgrade();

    AddCoins(1000000);
    ASSERT_TRUE(ShipUtility::IsUpgradeCurrencyEnough(ship.Get()));
    // The balance changed after the controller was activated, so the test asks for the repaint
    // itself and doesn't rely on the controller noticing the coins.
    upgrade->Repaint();
    EXPECT_TRUE(upgrade->CanUpgrade());
    EXPECT_TRUE(button->Node().IsActive()) << "no tutorial holds the prologue";

    // The ship comes first: its inspection screen is asked for, whose template lies in a bundle that this fixture
    // leaves closed.
    client.ExpectLog(
        "Can't find bundle for asset 'Assets/Bundles/ui/screens/inspection/inspection_ship_screen.template'");
    // Both log rules have to stand before the click, since the messages come while the click is
    // handled or during the half second that follows.
    client.AllowLog("Prefab is null.");
    upgrade->OnClick();
    client.Run(0.5f);

    // Without the million the account is back at the balance at which withoutCoins was read, so
    // CanUpgrade has to give that same answer again.
    AddCoins(-1000000);
    upgrade->Repaint();
    EXPECT_EQ(upgrade->CanUpgrade(), withoutCoins);
}

TEST_F(UpgradeButton, ThePrologueHidesTheButtonUntilItFinishes) {
    const auto tutorial = Make<PrologueTutorial>();
    // The tutorial service is replaced before the controller is spawned and activated, so the
    // controller meets a running prologue from its first paint.
    AppController::Set(Service::Of<ITutorialManager>(tutorial));
    const Ref<ButtonUpgradeController> upgrade = Spawn<ButtonUpgradeController>("Upgrade");
    const Ref<ButtonController> button = Spawn<ButtonController>("UpgradeButton");
    upgrade->UpgradeButton = button;
    AddCoins(1000000);
    upgrade->Node().SetActive(true);
    // The coins suffice and CanUpgrade says so, yet the button stays hidden: the prologue holds
    // back the display and not the answer of CanUpgrade.
    EXPECT_TRUE(upgrade->CanUpgrade());
    EXPECT_FALSE(button->Node().IsActive());

    // The flag is cleared before the event is raised, so a listener that reads it finds the
    // prologue over. No Repaint follows, which means that the event alone has to bring the button
    // up.
    tutorial->Prologue = false;
    tutorial->PrologueFinishEvent();
    EXPECT_TRUE(button->Node().IsActive());
    AddCoins(-1000000);
}

// The account flies the Kestrel and holds the Wasp drone outside its slots.
TEST_F(UpgradeButton, OnlyTheFlownShipAndASlottedDroneAreEquipped) {
    const Ptr<ShipData> kestrel = AppController::Ship()->PlayerShip();
    EXPECT_TRUE(ShipUtility::IsEquipped(kestrel));
    // A second ShipData made from the flown ship's config doesn't count as equipped, and neither
    // does the bare config: sharing a config with the flown ship is not enough.
    EXPECT_FALSE(ShipUtility::IsEquipped(Make<ShipData>(kestrel->Config, false)));
    EXPECT_FALSE(ShipUtility::IsEquipped(kestrel->Config));
    const auto card = ResourceSystem::Load<EvolutionCardConfig>(ConfigUtils::IdOf("evolution_cards/KestrelCard"));
    // The card leads to the player's own ship object, not to a copy. An object that is no
    // evolution card, here a ship config, gives null.
    EXPECT_EQ(ShipUtility::GetShipFromEvolutionCard(card), kestrel);
    EXPECT_EQ(ShipUtility::GetShipFromEvolutionCard(kestrel->Config), nullptr);

    const Ptr<ItemData> wasp = AppController::Item()->Item(ConfigId<ItemConfig>(ConfigUtils::IdOf("drones/Wasp")));
    // The kind starts as Center so that the check for None proves a write: IsEquipped has to reset
    // its out parameter even when it returns false.
    SlotKind kind = SlotKind::Center;
    EXPECT_FALSE(MateUtility::IsEquipped(*wasp->Config, kind));
    EXPECT_EQ(kind, SlotKind::None);
    AppController::Ship()->SetMate(SlotKind::Right, wasp);
    // The slot is read only after three seconds of running, which leaves the change of drone time
    // to be carried through.
    client.Run(3);
    EXPECT_TRUE(MateUtility::IsEquipped(*wasp->Config, kind));
    EXPECT_EQ(kind, SlotKind::Right);
    EXPECT_TRUE(MateUtility::GetMateSlotByKind(SlotKind::Right));
    EXPECT_FALSE(MateUtility::GetMateSlotByKind(SlotKind::Right, true)) << "no battle, no battle preset";
}

TEST_F(UpgradeButton, ARankIsWrittenInItsColourAndWhiteWithoutOne) {
    // The expected colour is read from the rank's own info, so a new colour in the config doesn't
    // break the test. Only the order of the tags and the size are fixed here.
    const Ptr<RankInfo> s = MechanicConfig::GetRankInfo(Rank::S);
    ASSERT_TRUE(s);
    EXPECT_EQ(UIRank::GetRankWithFormat(Rank::S, 20),
              "<color=" + ColorUtility::ToRGBHex(s->RankColor) + "><size=20>S</size></color>");
    EXPECT_EQ(UIRank::GetRankWithFormat(Rank::X, 18), "<color=#FFFFFF><size=18>X</size></color>");
}

// The account holds the Kestrel and the Wasp drone, not the Vanta.
TEST_F(UpgradeButton, AResultShowsAsWhatItGaveAtTheHeldLevelOrAtTheLowestRankWhenNotHeld) {
    const auto result = [](std::string_view path, int32_t count) {
        return Make<RewardResultItem>(ConfigId<ItemConfig>(ConfigUtils::IdOf(path)), count,
                                      std::vector<ConfigId<IRewardObject>>{});
    };
    const Ptr<ShipData> vanta = StubItem::GetObjectFromReward(result("ships/Vanta", 1)).As<ShipData>();
    ASSERT_TRUE(vanta);
    EXPECT_EQ(vanta->Level(), 0);
    EXPECT_EQ(vanta->Rank(), vanta->Config->MinRank());

    const Ptr<Object> wasp = StubItem::GetObjectFromReward(result("drones/Wasp", 3));
    ASSERT_TRUE(wasp.As<MateData>());
    const Ptr<ItemData> held = AppController::Item()->Item(ConfigId<ItemConfig>(ConfigUtils::IdOf("drones/Wasp")));
    // The stub takes its level from the held drone but carries the Reward id, which marks it as a
    // shown reward and not as the player's item.
    EXPECT_EQ(wasp.As<MateData>()->Item->Level, held->Level);
    EXPECT_EQ(wasp.As<MateData>()->Item->Id.Id, static_cast<int64_t>(StubItemId::Reward));

    // A drone's damage is that of its ship from level 1 up; a rank without stats gives none.
    const Ptr<MateConfig> waspConfig = held->Config.As<MateConfig>();
    ASSERT_TRUE(waspConfig);
    // Levels 0 and 1 have to agree, which pins the lower end of the scale, while 20 against 1
    // shows that the level counts above it.
    EXPECT_EQ(MateUtility::GetMateDamage(*waspConfig, 0), MateUtility::GetMateDamage(*waspConfig, 1));
    EXPECT_GT(MateUtility::GetMateDamage(*waspConfig, 20), MateUtility::GetMateDamage(*waspConfig, 1));
    EXPECT_EQ(MateUtility::CalcValues(*waspConfig, Rank::X, 5).Hitpoints, 0);

    // A result made without an item has nothing to build a stub from, so the very same object
    // comes back.
    const Ptr<RewardResultItem> unknown = Make<RewardResultItem>();
    EXPECT_EQ(StubItem::GetObjectFromReward(Ptr<RewardResultBase>(unknown)), Ptr<Object>(unknown));
}

// A ship config, an item of the player's and an item reward result each fill a slot from their own records; a result
// takes the type of the config that it names.
TEST_F(UpgradeButton, ConfigsItemsAndItemResultsFillTheirSlots) {
    const auto config = [](std::string_view path) { return ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path)); };
    const auto result = [](std::string_view path, int32_t count) {
        return Make<RewardResultItem>(ConfigId<ItemConfig>(ConfigUtils::IdOf(path)), count,
                                      std::vector<ConfigId<IRewardObject>>{});
    };
    // Shown goes to both GetItemType and GetSlotData. A Count of 0 means that the case makes no
    // claim about the slot's count.
    struct Case {
        Ptr<Object> Shown;
        ItemType Type;
        int32_t Count;
    };
    // The booster's case below expects a count of 2, so it depends on the account holding exactly
    // two of them. Its type is Unknown, and its slot must still get a title and an icon.
    const Ptr<ItemData> booster =
        AppController::Item()->Item(ConfigId<ItemConfig>(ConfigUtils::IdOf("boosters/ShieldBooster")));
    ASSERT_TRUE(booster);
    const Case cases[] = {
        {config("ships/Vanta"), ItemType::ShipSkin, 0},
        {booster, ItemType::Unknown, 2},
        {result("ships/Vanta", 1), ItemType::ShipSkin, 1},
        {result("drones/Moth", 4), ItemType::ItemConfig, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonUtility::GetItemType(c.Shown), c.Type);
        const Ptr<UnislotData> slot = CommonUtility::GetSlotData(c.Shown);
        EXPECT_FALSE(slot->Title.empty()) << ToString(c.Type);
        EXPECT_TRUE(slot->Icon().Valid()) << ToString(c.Type);
        if (c.Count > 0)
            EXPECT_EQ(slot->Count, c.Count);
    }
    const Ptr<RewardResultItem> unknown =
        Make<RewardResultItem>(ConfigId<ItemConfig>(), 3, std::vector<ConfigId<IRewardObject>>{});
    // An empty config id leaves the type Unknown and the title empty, but the count of 3 still
    // reaches the slot.
    EXPECT_EQ(CommonUtility::GetItemType(unknown), ItemType::Unknown);
    EXPECT_TRUE(CommonUtility::GetSlotData(unknown)->Title.empty());
    EXPECT_EQ(CommonUtility::GetSlotData(unknown)->Count, 3);
    // Null counts as Item and not as Unknown, and its slot is an empty object that can be read,
    // not a null pointer.
    EXPECT_EQ(CommonUtility::GetItemType(nullptr), ItemType::Item);
    EXPECT_TRUE(CommonUtility::GetSlotData(nullptr)->Title.empty());

    // A platform that a purchase gave shows as the platform result that it is.
    const auto platform = Make<RewardResultPlatform>(
        PlatformId(4), ResourceSystem::Load<PlatformConfig>(ConfigUtils::IdOf("platforms/CitadelGeometry")), nullptr,
        std::vector<Ptr<TurretConfig>>{}, 3, 0, std::vector<ConfigId<IRewardObject>>{});
    EXPECT_EQ(CommonUtility::GetItemType(platform), ItemType::Platform);
    const Ptr<UnislotData> platformSlot = CommonUtility::GetSlotData(platform);
    EXPECT_EQ(platformSlot->Title, "platform_reward_title");
    EXPECT_EQ(platformSlot->Rank, Rank::B);

    // A player shows as the avatar that they chose.
    const auto pilot = Make<UserInfo>(PlayerId(7), AvatarId(1), CountryId(), "Wren", DateTime());
    EXPECT_EQ(CommonUtility::GetItemType(pilot), ItemType::UserInfo);
    const Ptr<UnislotData> pilotSlot = CommonUtility::GetSlotData(pilot);
    // The expected icon takes the same way through SetIcon as a slot's icon does. It is asserted
    // valid first, because two missing icons would also compare equal.
    UnislotData avatar;
    avatar.SetIcon(AvatarId(1).Icon());
    ASSERT_TRUE(avatar.Icon().Valid());
    EXPECT_EQ(pilotSlot->Icon(), avatar.Icon());
}

// Story point 7 waits for a Halcyon of rank B; the others take whatever ship the player flies.
TEST_F(UpgradeButton, AModePointAsksForItsShipOrThePlayersOwn) {
    const Ref<IModeData> story = AppController::Mode()->Mode(ConfigId<ModeConfig>(ConfigUtils::IdOf("modes/Story")));
    ASSERT_TRUE(story);
    const Ptr<ShipData> flown = AppController::Ship()->PlayerShip();
    EXPECT_EQ(ModesUtility::GetRequiredShip(story.Get(), 1), flown);
    // Without a mode there is no point to look up, so even number 7 falls back to the flown ship.
    EXPECT_EQ(ModesUtility::GetRequiredShip(nullptr, 7), flown);
    const Ptr<ShipData> required = ModesUtility::GetRequiredShip(story.Get(), 7);
    ASSERT_TRUE(required);
    EXPECT_EQ(required->Config->ShortName(), "Halcyon");
}

// A ship of a rank info reads as the throw-away ship of that rank does, in the numbers that the player sees.
TEST_F(UpgradeButton, AShipsStatsByRankAreItsStatsAsThePlayerReadsThem) {
    const Ptr<ShipData> ship = AppController::Ship()->PlayerShip();
    const Ptr<ItemRankInfo> info = ship->Config->GetRankInfo(ship->Rank());
    ASSERT_TRUE(info);
    // The raw stats at level 7 are the reference: passed through WrapParamValues they have to
    // equal what CalcValuesByRank gives for the same rank and level.
    const SecureParamValues raw = ShipUtility::CalcValues(ship->Config, ship->Rank(), 7);
    const SecureParamValues shown = ShipUtility::CalcValuesByRank(ship->Config->StatGroup, *info, 7);
    EXPECT_EQ(shown, CommonUtility::WrapParamValues(raw));
    // These two checks keep the equality above from passing for nothing: the wrapping must change
    // the damage multiplier, and level 1 must differ from level 7.
    EXPECT_NE(shown.DamageMultiplier, raw.DamageMultiplier) << "the display factor applies";
    EXPECT_NE(shown, ShipUtility::CalcValuesByRank(ship->Config->StatGroup, *info, 1)) << "the level counts";
}

} // namespace
} // namespace corvane
