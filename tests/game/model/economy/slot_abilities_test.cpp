/*
 * Tests which abilities a drone gets from its rank, how replacement entries swap them, and what
 * happens when the item is applied to a ship. The fixture makes the ability records, one config
 * with a single rank info and one item, and the tests read these through the rank info or through
 * the item. Records are looked up by id in the resource system that the base fixture sets up, so a
 * test can load one again and change it before applying. Two things outlive a test and need care:
 * the list that the callbacks write to, and the app container that the battle test installs.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "support/log_watch.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// A drone whose rank C has an active ability 1, an unavailable active ability 2, a missing ability 9 and a passive
// ability 3; rank B has no rank info. Ability 4 is a replacement.
class SlotAbilities : public BalanceConfigs {
protected:
    SlotAbilities() {
        // The fire rates are ten times the ids, so a list of stats shows which abilities it came
        // from.
        Ability(1, AbilityType::Active, 10);
        Ability(2, AbilityType::Active, 20)->AvailableCondition = Make<Condition>(); // forced false
        Ability(3, AbilityType::Passive, 30);
        Ability(4, AbilityType::Active, 40);
        _config = ResourceSystem::Create<BoosterConfig>("Items/Drone", 50);
        const auto info = Make<ItemRankInfo>();
        // Abilities 2 and 9 drop out for different reasons, one by its condition and one because
        // no record has its id. They stand between 1 and 3 so that the filter has to go on past
        // them.
        info->Abilities = {Link(1), Link(2), Link(9), Link(3)};
        _config->ItemRankInfo.emplace({info});
        // The item keeps the rank it starts with, and that rank has to find the single entry
        // above. Its id 5 comes back in the text that the first callback records.
        _item = Make<ItemData>(ItemId(5), _config, 1);
    }

    // The record is registered under its id, so a later load by that id gives this same object and
    // a change made to it reaches the item.
    static Ptr<AbilityConfig> Ability(uint32_t id, AbilityType type, float fireRate) {
        const auto ability = ResourceSystem::Create<AbilityConfig>(Args("Abilities/A{0}", id), id);
        ability->Type = type;
        ability->AbilityStats.Add.FireRateMultiplier = fireRate;
        return ability;
    }
    // A link carries just an id, so one can be made to an ability that does not exist, such as 9,
    // or to none at all with 0.
    static AbilityConfigLink Link(uint32_t id) { return ConfigId<AbilityConfig>(id); }
    static std::vector<uint32_t> Ids(const std::vector<AbilityConfigLink>& links) {
        std::vector<uint32_t> ids;
        for (const AbilityConfigLink& link : links)
            ids.push_back(link.Id().Id);
        return ids;
    }
    static SlotConfig Slot(ItemSlotType type, SlotKind kind) {
        SlotConfig slot;
        slot.Type = type;
        slot.Kind = kind;
        return slot;
    }
    // The slot type is fixed to Mate, which is why a Ship slot matches none of these entries.
    static ReplaceSlotAbilitiesInfo Replace(SlotKind kind, AbilityType type, uint32_t ability) {
        ReplaceSlotAbilitiesInfo info;
        info.SlotType = ItemSlotType::Mate;
        info.Kind = kind;
        info.AbilityType = type;
        info.Ability = Link(ability);
        return info;
    }
    // The same entry behind a pointer, the form in which a modifier's list holds it and in which
    // an entry can be null.
    static Ptr<ReplaceSlotAbilitiesInfo> Record(SlotKind kind, AbilityType type, uint32_t ability) {
        return Make<ReplaceSlotAbilitiesInfo>(Replace(kind, type, ability));
    }

    Ptr<BoosterConfig> _config;
    Ptr<ItemData> _item;
};

TEST_F(SlotAbilities, OfARankAreThoseThatExistAndAreAvailableWithTheirStats) {
    const Ptr<ItemRankInfo> info = _config->GetRankInfo(Rank::C);
    EXPECT_THAT(Ids(info->AvailableAbilities()), testing::ElementsAre(1u, 3u));
    std::vector<float> fireRates;
    for (const EffectParamValues& stats : info->AbilitiesStats())
        fireRates.push_back(stats.Add.FireRateMultiplier);
    // The stats go through the same filter in the same order: 20 is absent because ability 2 is.
    EXPECT_THAT(fireRates, testing::ElementsAre(10, 30));
}

TEST_F(SlotAbilities, AreReplacedByTheFirstEntryForTheSlotsTypeAndSide) {
    const SlotConfig left = Slot(ItemSlotType::Mate, SlotKind::Left);
    const std::vector<ReplaceSlotAbilitiesInfo> none;
    // For the left side the first entry is passed over and the second takes out active ability 1
    // and puts in 4. The third would match too, but the search has ended, so passive ability 3
    // stays and the result is 4, 3.
    const std::vector<ReplaceSlotAbilitiesInfo> active = {Replace(SlotKind::Right, AbilityType::Passive, 4),
                                                          Replace(SlotKind::Left, AbilityType::Active, 4),
                                                          Replace(SlotKind::Left, AbilityType::Passive, 4)};
    // With id 0 passive ability 3 is removed and nothing comes in its place, which leaves 1.
    const std::vector<ReplaceSlotAbilitiesInfo> emptied = {Replace(SlotKind::Left, AbilityType::Passive, 0)};
    struct Case {
        const char* Name;
        // This is a reference, so the lists have to be named locals that live as long as the
        // table.
        const std::vector<ReplaceSlotAbilitiesInfo>& Info;
        SlotConfig Slot;
        std::vector<uint32_t> Expected;
    };
    const Case cases[] = {
        {"no replacements", none, left, {1, 3}},
        {"the first for the left side takes the active ones' place", active, left, {4, 3}},
        {"a replacement without an ability only removes", emptied, left, {1}},
        {"another slot type is left alone", active, Slot(ItemSlotType::Ship, SlotKind::Left), {1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Ids(_item->GetAbilities(c.Info, c.Slot)), testing::ElementsAreArray(c.Expected)) << c.Name;

    // The list has an entry that matches the left slot, yet ability 4 does not appear:
    // replacements work on a rank's abilities and do not supply any to a rank that has no info.
    _item->Rank = Rank::B;
    EXPECT_TRUE(_item->GetAbilities(active, left).empty()) << "a rank without a rank info has no abilities";
}

// The callbacks' record of what they were told.
std::vector<std::string> heard;
// Records the arguments and the number of abilities in the slot, which proves that the slot was
// filled before the callbacks ran.
void First(ItemData& item, SceneObject& ship, int32_t level, int32_t infoLevel, SlotData& slot) {
    heard.push_back(
        Args("first {0} {1} {2} {3} {4}", item.Id.Id, ship.Name(), level, infoLevel, slot.Abilities.size()));
}
void Second(ItemData&, SceneObject&, int32_t, int32_t, SlotData&) {
    heard.push_back("second");
}

TEST_F(SlotAbilities, ApplyingFillsTheSlotAndRunsEachCallbackOnce) {
    // The list is a global, so texts from an earlier run would spoil the exact comparison at the
    // end.
    heard.clear();
    EXPECT_TRUE(_item->AddApplyCallback(&First));
    EXPECT_TRUE(_item->AddApplyCallback(&Second));
    EXPECT_FALSE(_item->AddApplyCallback(&First)) << "registered at most once";
    EXPECT_EQ(_item->ApplyCallbackCount(), 2u);

    SlotData slot(Slot(ItemSlotType::Mate, SlotKind::Left));
    {
        LogWatch log;
        log.Expect("Can't apply mate to NULL");
        log.Expect("No BonusHolder Bare");
        _item->Apply(nullptr, 3, 4, slot);
        // This ship exists but has no BonusHolder, so it is refused like the null one, before the
        // slot or a callback is touched.
        const auto bare = Make<SceneObject>("Bare");
        _item->Apply(bare.Get(), 3, 4, slot);
    }
    EXPECT_TRUE(heard.empty()) << "nothing is applied to a ship that cannot take it";
    EXPECT_TRUE(slot.Abilities.empty());

    const auto ship = Make<SceneObject>("Ship");
    ship->AddComponent<BonusHolder>();
    // The entry's type says what to remove, not what comes in: active ability 4 replaces passive
    // ability 3. The new one goes to the front, so 1, 3 becomes 4, 1.
    const std::vector<ReplaceSlotAbilitiesInfo> replace = {Replace(SlotKind::Left, AbilityType::Passive, 4)};
    _item->Apply(ship.Get(), 3, 4, slot, replace);
    EXPECT_THAT(Ids(slot.Abilities), testing::ElementsAre(4u, 1u));
    // The text reads as item 5, the ship's name, level 3, info level 4 and two abilities.
    // Callbacks run in the order in which they were added.
    EXPECT_THAT(heard, testing::ElementsAre("first 5 Ship 3 4 2", "second"));
}

// The systems of a battle that needs none of them.
class QuietBattle final : public Object,
                          public IGameplayQuestSystem,
                          public IGameplayCollideSystem,
                          public IGameplayCollectableSystem {
public:
    // One object answers for three systems, and its methods do nothing, so no bonus can come from
    // them.
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void SetResult(IMissionResult&) override {}
    void AddContact(const CollisionContact&) override {}
    void GenerateAndSpawn(Vector3, const CollectableMaker&, CollectableReason) override {}
    void AddGlobalSettings(const CollectableSettings&) override {}
    void RemoveGlobalSettings(const CollectableSettings&) override {}
};

TEST_F(SlotAbilities, InARunningBattleTheAbilitiesThatItsComplexityAllowsGiveTheirBonusesOnTheSlotsSide) {
    ResourceSystem::Create<BonusConfig>("Bonuses/One", 61);
    ResourceSystem::Create<BonusConfig>("Bonuses/Three", 63);
    // Bonus 61 belongs to ability 1 and 63 to ability 3, so the id of a bonus tells which ability
    // gave it.
    ResourceSystem::Load<AbilityConfig>(1)->BonusConfig = BonusConfigLink(ConfigId<BonusConfig>(61));
    const Ptr<AbilityConfig> third = ResourceSystem::Load<AbilityConfig>(3);
    third->BonusConfig = BonusConfigLink(ConfigId<BonusConfig>(63));
    third->Complexities = 1; // Easy only

    const auto ship = Make<SceneObject>("Ship");
    const Ref<BonusHolder> holder = ship->AddComponent<BonusHolder>();
    SlotData slot(Slot(ItemSlotType::Mate, SlotKind::Right));
    _item->Apply(ship.Get(), 3, 4, slot);
    EXPECT_TRUE(holder->Bonuses().empty()) << "outside a battle";

    const Ptr<AppContainer> container = Make<AppContainer>();
    const Ptr<GameplayManager> gameplay = Make<GameplayManager>();
    container->Add<GameplayManager>(gameplay);
    // Apply is not handed the battle; it finds the gameplay manager through this global holder.
    AppContainerHolder::SetContainer(container);
    GameplayOptions options;
    options.Complexity = MissionComplexity::Normal;
    const Ptr<QuietBattle> quiet = Make<QuietBattle>();
    // The cast names the interface through which the object becomes an IGameplaySystem, so the
    // conversion need not choose among its three bases.
    gameplay->SetContext(Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                            static_cast<IGameplayQuestSystem*>(quiet.Get()))}));
    // The ship, slot and levels are those of the first call. The running battle is the only
    // difference, so the bonus must come from it.
    _item->Apply(ship.Get(), 3, 4, slot);
    const std::vector<Ref<IBonusData>> bonuses = holder->Bonuses();
    ASSERT_EQ(bonuses.size(), 1u) << "ability 3 is for easy battles only, and 2 is unavailable";
    EXPECT_EQ(bonuses[0]->Config()->ConfigId(), 61u);
    EXPECT_EQ(bonuses[0]->GetSlotKind(), SlotKind::Right);
    // The context and the container are global state and are taken down here so that later tests
    // start outside a battle.
    gameplay->SetContext(nullptr);
    AppContainerHolder::ReleaseInstance();
}

TEST_F(SlotAbilities, OfAFlightAreTheModifiersReplacementsInListOrder) {
    const auto one = Make<ComplexityModifierConfig>(), two = Make<ComplexityModifierConfig>(),
               none = Make<ComplexityModifierConfig>();
    one->ReplaceSlotAbilities = {{Record(SlotKind::Left, AbilityType::Active, 4)}};
    two->ReplaceSlotAbilities = {
        {Record(SlotKind::Right, AbilityType::Passive, 1), nullptr, Record(SlotKind::Left, AbilityType::Passive, 3)}};
    // A modifier without a list, a null modifier and a null entry inside a list are each skipped.
    // The order of the rest matters, since the first matching entry wins when abilities are
    // replaced.
    const std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers = {one, none, nullptr, two};
    std::vector<std::pair<SlotKind, uint32_t>> gathered;
    for (const ReplaceSlotAbilitiesInfo& info : ComplexityModifierBaseConfig::GatherReplaceSlotAbilities(modifiers))
        gathered.emplace_back(info.Kind, info.Ability.Id().Id);
    EXPECT_THAT(gathered, testing::ElementsAre(testing::Pair(SlotKind::Left, 4u), testing::Pair(SlotKind::Right, 1u),
                                               testing::Pair(SlotKind::Left, 3u)));
    EXPECT_TRUE(ComplexityModifierBaseConfig::GatherReplaceSlotAbilities({}).empty());
}

} // namespace
} // namespace corvane
