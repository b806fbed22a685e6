/*
 * Checks the counter of overdrive charges and the bonuses a player's ship receives when it spawns.
 * The first two tests use a GameplayOverdrive directly and count its change events. The third
 * fills in a mission and options, builds a GameplayContext from them, raises spawn events on it
 * and reads the bonuses from each ship's holder. Every spawn there uses a new ship with holders of
 * its own, so each list shows the result of one event.
 */
#include "game/model/battle/controller/gameplay_booster.h"

#include "effects/effects_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/complexity_modifier_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(GameplayOverdrive, AdditionalChargesGoFirstAndAnEmptyUseChangesNothing) {
    GameplayOverdrive overdrive;
    Object listener;
    int changes = 0;
    overdrive.ChangeEvent.Add(&listener, [&] { ++changes; });
    overdrive.Add(BoosterType::Additional, 2);
    overdrive.Add(BoosterType::Primary, 1);
    ASSERT_EQ(overdrive.Count(), 3);
    // The two additions raise the event as well, so the count starts again here to hold only what
    // the uses raise.
    changes = 0;

    // The order is read from the totals below: two Additional charges go first and count as
    // GameplayCount 2, then the Primary one as Count 1. The fourth use finds nothing left.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(overdrive.Use());
    EXPECT_FALSE(overdrive.Use());
    EXPECT_EQ(changes, 3) << "a refused use raises nothing";
    EXPECT_EQ(overdrive.AllUsedCount(), 3);
    // The mate ability works with no charges left and is counted apart, so the total goes from 3
    // to 4, that is 1 + 2 + 1.
    overdrive.UseMateAbility();
    const UsedBoosterItem used = overdrive.GetUsedBoosterItem();
    EXPECT_EQ(used.Count, 1);
    EXPECT_EQ(used.GameplayCount, 2);
    EXPECT_EQ(used.MateCount, 1);
    EXPECT_EQ(overdrive.AllUsedCount(), 4);

    MissionResult result(1);
    overdrive.Complete(result);
    EXPECT_EQ(result.Overdrive.GameplayCount, 2);

    overdrive.Dispose();
    // Without the Dispose before it, this addition would raise the event and bring the count to 4.
    overdrive.Add(BoosterType::Primary, 1);
    EXPECT_EQ(changes, 3) << "disposing drops the listeners";
}

TEST(GameplayOverdrive, AMaximumCutsWhatIsAddedButStillTells) {
    struct Case {
        int held, add, max, count;
    };
    // The maximum applies to the total of both types: 2 held and 5 added stop at 3. It limits only
    // the addition, so 4 held stay 4 and are not cut down to 3. A maximum of 0 means no limit, 1 +
    // 5 = 6.
    for (const Case c : {Case{2, 5, 3, 3}, Case{3, 5, 3, 3}, Case{4, 5, 3, 4}, Case{1, 5, 0, 6}, Case{0, 2, 3, 2}}) {
        GameplayOverdrive overdrive;
        overdrive.Add(BoosterType::Additional, c.held);
        Object listener;
        int changes = 0;
        overdrive.ChangeEvent.Add(&listener, [&] { ++changes; });
        overdrive.Add(BoosterType::Primary, c.add, c.max);
        EXPECT_EQ(overdrive.Count(), c.count) << c.held << " held, max " << c.max;
        // One event is raised in every case, even with 3 or 4 held, where the count does not move.
        EXPECT_EQ(changes, 1);
    }
}

class GameplayBoosterTest : public EffectsFixture {
protected:
    // Each call gives a config of its own, so the lists below can tell the bonuses apart by
    // address.
    Ptr<BonusConfig> Lasting() { return Bonus({Record<ParamValuesEffectConfig>()}); }

    // The order of the holder is kept, so comparing the result checks the order of granting and
    // any repeats, not just which bonuses are there.
    static std::vector<BonusConfig*> Configs(const BonusHolder& holder) {
        std::vector<BonusConfig*> configs;
        for (const Ref<IBonusData>& bonus : holder.Bonuses())
            configs.push_back(bonus->Config().Get());
        return configs;
    }
};

TEST_F(GameplayBoosterTest, EachSpawnGetsItsOwnListsAndALinkListedTwiceComesOnce) {
    const Ptr<BonusConfig> start = Lasting(), both = Lasting(), respawn = Lasting(), modifier = Lasting();
    const Ptr<GameMissionConfig> mission = ResourceSystem::Create<GameMissionConfig>("Missions/M", 7001);
    mission->PlayerBonuses = {BonusConfigLink(start), BonusConfigLink(both)};
    mission->PlayerResurectBonuses = {BonusConfigLink(respawn)};
    GameMissionComplexityOption easy;
    easy.Complexity = MissionComplexity::Easy;
    // The bonus named both is now in the mission's list and in the list of the chosen complexity,
    // which makes it the link listed twice.
    easy.PlayerBonuses = {BonusConfigLink(both)};
    mission->ComplexityOptions = {{easy}};
    const Ptr<ComplexityModifierConfig> extra = ResourceSystem::Create<ComplexityModifierConfig>("Modifiers/X", 7002);
    // This list is for respawns only, so its bonus must be missing after the normal spawn and
    // present after the resurrection.
    extra->AdditionalReSpawnBonuses = {BonusConfigLink(modifier)};

    GameplayOptions options;
    options.Mission = GameMissionConfigLink(mission);
    options.Complexity = MissionComplexity::Easy;
    options.ComplexityModifiers = {extra};
    GameplayContext context(options, {Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});

    const Holders first = SpawnHolders({.Layer = BodyLayer::LocalPlayer, .Inactive = true});
    const Ref<Ship> ship = first.Object.Node->AddComponent<Ship>();
    ship->OnPrepare();
    // With the amulet's spawn bonus after the battle's lists.
    const Ptr<BonusConfig> charm = Lasting();
    const Ptr<ComplexityModifierBaseConfig> charmModifier = Make<ComplexityModifierBaseConfig>();
    charmModifier->AdditionalSpawnBonuses = std::vector{BonusConfigLink(charm)};
    const Ptr<AmuletData> amulet = Make<AmuletData>(1, nullptr);
    amulet->Modifiers = {charmModifier};
    const Ptr<MechanicConfig> mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
    StatParam row;
    // The row and the hull below carry the same stat group, so the ship's stats are taken from
    // this row; each has a single rank entry.
    row.Group = StatGroup::ShipPlayer;
    row.StatBonuses = std::vector<StatParamRank>{StatParamRank{}};
    row.Base.Hitpoints = 100;
    mechanics->StatParams = {row};
    const Ptr<ShipConfig> hull = Make<ShipConfig>();
    hull->StatGroup = StatGroup::ShipPlayer;
    hull->ItemRankInfo = std::vector<Ptr<ItemRankInfo>>{Make<ItemRankInfo>()};
    const Ptr<ShipData> data = Make<ShipData>(hull, false);
    ShipSpawnData spawned;
    spawned.Layer = BodyLayer::LocalPlayer;
    spawned.SpeedMultiplier = 1;
    ship->SetData(data, spawned, Make<ShipPreset>(data, Make<SlotList>(), std::vector<Ptr<TechnologyData>>(), amulet),
                  nullptr);
    // The ship must have its data by now, because the amulet reaches it through the preset. The
    // result is start, then both once although two lists name it, then charm.
    context.RaiseSpawnPlayerEvent(ship, SpawnType::Normal);
    EXPECT_EQ(Configs(*first.Bonuses), (std::vector<BonusConfig*>{start.Get(), both.Get(), charm.Get()}));

    const Holders second = SpawnHolders({.Layer = BodyLayer::LocalPlayer, .Inactive = true});
    const Ref<Ship> again = second.Object.Node->AddComponent<Ship>();
    again->OnPrepare();
    // This ship is given no data and so no amulet, and charm is absent. The bonus both is not in
    // the mission's resurrection list; it comes from the complexity option, which applies to
    // either kind of spawn.
    context.RaiseSpawnPlayerEvent(again, SpawnType::PaidResurrect);
    EXPECT_EQ(Configs(*second.Bonuses), (std::vector<BonusConfig*>{respawn.Get(), both.Get(), modifier.Get()}))
        << "the respawn lists, the complexity's own, then the modifier's";

    context.Dispose();
    const Holders third = SpawnHolders({.Layer = BodyLayer::LocalPlayer, .Inactive = true});
    const Ref<Ship> late = third.Object.Node->AddComponent<Ship>();
    late->OnPrepare();
    // The event is still raised on the disposed context, with the spawn type that gave the first
    // ship its bonuses, so an empty holder shows that nothing answers it any more.
    context.RaiseSpawnPlayerEvent(late, SpawnType::Normal);
    EXPECT_TRUE(Configs(*third.Bonuses).empty()) << "a disposed booster no longer listens";
}

} // namespace
} // namespace corvane
