#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_score.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/quests/kinds/client_counted_quests.h"
#include "game/model/quests/kinds/gameplay_quests.h"
#include "game/model/quests/kinds/server_counted_quests.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sets a config's field by its stored name, as authored content does.
template <class T, class V>
void SetField(T& config, std::string_view name, V value) {
    // V comes from the type of the argument and nothing converts it to the field's type, so a
    // float field needs 150.0f and not 150. An unknown name ends only this function, and the
    // calling test runs on with the field unchanged.
    const FieldInfo* field = ClassOf<T>().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(config))) = value;
}

template <class TQuest, class TConfig>
Ptr<TQuest> MakeQuest(const Ptr<TConfig>& config) {
    // A config that makes another class yields a null pointer as well as the failed expectation,
    // because EXPECT_TRUE does not leave the function.
    const Ptr<TQuest> quest = config->MakeQuest().template As<TQuest>();
    EXPECT_TRUE(quest) << "the kind makes its own quest class";
    return quest;
}

TEST(QuestKinds, AQuestCompletesAtItsNeededCountAndTellsOnlyOfCountsThatMoved) {
    auto config = Make<KillEnemiesQuestConfig>();
    config->Count = 3;
    const Ptr<IQuestData> quest = MakeQuest<KillEnemiesQuest>(config);
    ASSERT_TRUE(quest);
    EXPECT_TRUE(MakeQuest<SpendCurrencyQuest>(Make<SpendCurrencyQuestConfig>()));
    EXPECT_TRUE(MakeQuest<ResetModeQuest>(Make<ResetModeQuestConfig>()));
    int changes = 0;
    quest->ChangeEvent.Add(Owner::None(), [&](IQuestData&) { ++changes; });

    quest->UpdateData({.Count = 2.5f});
    EXPECT_FALSE(quest->Completed());
    EXPECT_EQ(changes, 1);
    quest->UpdateData({.Count = 2.5f, .Expire = DateTime(2030, 1, 1)});
    EXPECT_EQ(changes, 1) << "a new expiry alone";
    EXPECT_EQ(quest->ExpireTime(), DateTime(2030, 1, 1));
    // 2.5000002f is the next float above 2.5, so the two differ in their last bit and only a
    // comparison with a tolerance treats them as equal.
    quest->UpdateData({.Count = 2.5000002f});
    EXPECT_EQ(changes, 1) << "float noise is no change";
    quest->UpdateData({.Count = 3});
    EXPECT_TRUE(quest->Completed());
    EXPECT_EQ(changes, 2);
}

// A bonus in force with a config of these client tags.
class TaggedBonus final : public Object, public IBonusData {
public:
    explicit TaggedBonus(Ptr<BonusConfig> config) : _config(std::move(config)) {}

    int Id() const override { return 1; }
    const Ptr<BonusConfig>& Config() const override { return _config; }
    SlotKind GetSlotKind() const override { return SlotKind::None; }
    const std::vector<Ptr<IEffect>>& Effects() const override { return _effects; }
    IEffectLimited* TimeEffect() const override { return nullptr; }
    bool Paused() const override { return false; }
    BonusVisualType VisualType() const override { return BonusVisualType::Hidden; }
    bool SkipNetwork() const override { return true; }
    bool IsBox() const override { return false; }
    bool GlobalPause() const override { return false; }
    bool GlobalPauseTarget() const override { return false; }
    int GroupPriority() const override { return 1; }
    const BonusGroupConfigLink& GroupConfig() const override { return _group; }
    void Destroy() override {}
    Ref<IBonusData> Handle() override { return this; }

private:
    Ptr<BonusConfig> _config;
    std::vector<Ptr<IEffect>> _effects;
    BonusGroupConfigLink _group;
};

// The battle's overdrive, score, booster and quest systems, so the context adds no defaults of those kinds.
class StandInSystems final : public GameplayScore,
                             public IGameplayOverdriveSystem,
                             public IGameplayBoosterSystem,
                             public IGameplayQuestSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void Dispose() override {}
    int32_t Count() const override { return 0; }
    int32_t AllUsedCount() const override { return overdriveUsed; }
    void Add(BoosterType, int32_t) override {}
    void Add(BoosterType, int32_t, int32_t) override {}
    bool Use() override { return false; }
    void UseMateAbility() override {}
    UsedBoosterItem GetUsedBoosterItem() const override { return {}; }
    void Complete(MissionResult&) override {}
    void Complete(GameplayCompleteHolder&) override {}
    float Distance() const override { return distance; }
    bool IsGoalsCompleted() const override { return true; }
    void SetResult(IMissionResult&) override {}

    // Tests write these two directly; the quests see them through AllUsedCount and Distance.
    int32_t overdriveUsed = 0;
    float distance = 0;
};

// One battle: its options and systems, and the player's ship as it spawns.
class Battle : public Object {
public:
    // A new ship of that many hit points, at full health unless told otherwise. Its object stays inactive: only its
    // parts and their events take part.
    Ptr<Ship> Spawn(float maxHitPoints, float hitPoints = -1) {
        const Ref<SceneObject> object = SceneObject::Create("Ship");
        object->SetActive(false);
        // body and bonuses follow the newest ship, so Damage, SetHitPoints and AddBonus act on
        // that one after a respawn.
        body = object->AddComponent<Body>();
        bonuses = object->AddComponent<BonusHolder>();
        const Ref<Ship> ship = object->AddComponent<Ship>();
        ship->OnPrepare();
        body->ChangeMaxHitpoints(maxHitPoints);
        body->ChangeHitpoints(hitPoints < 0 ? maxHitPoints : hitPoints);
        // The event comes last, when the parts are in place and the health is set, so a quest that
        // reads the ship at spawn sees its starting hit points, such as 40 of 200.
        context->PlayerShipSpawnEvent(ship, SpawnType::Normal);
        return Ptr<Ship>(ship.Get());
    }
    void Damage(float amount) {
        body->ChangeHitpoints(body->Hitpoints() - amount);
        body->DamageEvent(*body, {.Damage = {DamageType::Base, amount}});
        body->HitpointsChangedEvent(*body, DamageReason::Damage);
    }
    // Raises no DamageEvent, and passes DamageReason::Damage even when the value goes up, as in
    // the step from 20 to 80 percent in the distance test.
    void SetHitPoints(float value) {
        body->ChangeHitpoints(value);
        body->HitpointsChangedEvent(*body, DamageReason::Damage);
    }
    void AddBonus(std::vector<uint32_t> tags) {
        auto config = Make<BonusConfig>();
        config->ClientTags.emplace();
        for (const uint32_t tag : tags)
            config->ClientTags->push_back(ClientTagConfigLinkSafe(ConfigId<ClientTagConfig>(tag)));
        // The bonus lives on the stack until this function returns, so a quest has to read the
        // tags while the event runs and cannot keep the reference for later.
        TaggedBonus bonus(config);
        bonuses->AddEvent(bonus);
    }

    template <class TQuest>
    void Begin(TQuest& quest) {
        // Each call makes a new context from the options as they are now, so options.Point has to
        // be set beforehand. The systems object stays the same for every Begin of one battle, and
        // its distance and overdrive count carry over.
        context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                     static_cast<IGameplayScoreSystem*>(systems.Get()))});
        quest.Init(*context);
        quest.Start();
    }

    World world;
    GameplayOptions options;
    Ptr<StandInSystems> systems = Make<StandInSystems>();
    Ptr<GameplayContext> context;
    Ref<Body> body;
    Ref<BonusHolder> bonuses;
};

TEST(QuestKinds, ShipMaxHealthOfDamageIsNotEnoughButOnePointMoreIsEvenInADefeat) {
    auto config = Make<ReceiveDamagePerHealthQuestConfig>();
    const auto quest = MakeQuest<ReceiveDamagePerHealthQuest>(config);
    auto battle = Make<Battle>();
    battle->Begin(*quest);
    const Ptr<Ship> first = battle->Spawn(100);
    battle->Damage(60);
    const Ptr<Ship> second = battle->Spawn(100);
    // The second ship alone has now taken 100, its maximum. Counted over both ships the damage
    // would be 160 and would already have passed.
    battle->Damage(100);
    EXPECT_EQ(quest->GameplayCount(), 0) << "each ship counts anew, and exactly its maximum is not more";
    battle->Damage(1);
    EXPECT_EQ(quest->GameplayCount(), 1);
    EXPECT_TRUE(quest->OnMissionComplete(false));
    EXPECT_EQ(quest->Count(), 0) << "the quest's own count waits for the server";
}

TEST(QuestKinds, AConcreteDamageThresholdAddsUpOverTheShipsOfABattle) {
    auto config = Make<ReceiveDamagePerHealthQuestConfig>();
    SetField(*config, "_counterMode", ReceiveDamagePerHealthQuestConfig::DamageCounterMode::MoreThanConcreteValue);
    SetField(*config, "_damageThresholdValue", 150.0f);
    const auto quest = MakeQuest<ReceiveDamagePerHealthQuest>(config);
    auto battle = Make<Battle>();
    battle->Begin(*quest);
    const Ptr<Ship> first = battle->Spawn(100);
    battle->Damage(100);
    const Ptr<Ship> second = battle->Spawn(100);
    battle->Damage(50);
    EXPECT_FALSE(quest->OnMissionComplete(true)) << "150 is not more than 150";

    battle->Begin(*quest);
    const Ptr<Ship> third = battle->Spawn(100);
    battle->Damage(151);
    EXPECT_TRUE(quest->OnMissionComplete(true)) << "a new battle starts from nothing and can pass it";
}

TEST(QuestKinds, TaggedBonusesCountEachTagAndSurviveARespawn) {
    auto config = Make<ActivateCounterAttackNTimesQuestConfig>();
    SetField(*config, "_tagConfig", ClientTagConfigLinkSafe(ConfigId<ClientTagConfig>(7)));
    SetField(*config, "_neededActivationCount", 3);
    const auto quest = MakeQuest<ActivateCounterAttackNTimesQuest>(config);
    auto battle = Make<Battle>();
    battle->Begin(*quest);
    const Ptr<Ship> first = battle->Spawn(100);
    // Each matching tag counts, not each bonus: {7, 7} brings 2 and {8} nothing, so the quest
    // stands at 2 of 3 when the second ship spawns. The 7 in {8, 7} is the third, which gives one
    // completion in GameplayCount.
    battle->AddBonus({7, 7});
    battle->AddBonus({8});
    const Ptr<Ship> second = battle->Spawn(100);
    EXPECT_EQ(quest->GameplayCount(), 0);
    battle->AddBonus({8, 7});
    EXPECT_EQ(quest->GameplayCount(), 1);
    EXPECT_TRUE(quest->OnMissionComplete(false));
}

// One run of the distance quest. Percentages are of a ship with 200 hit points, threshold is the
// distance needed to succeed, and expected is the distance that Result must report.
struct DistanceCase {
    const char* name;
    bool withoutDamage;
    float threshold;
    float startPercent;
    // Hit points set at each distance, and a respawn at full health where the value is negative.
    std::vector<std::pair<float, float>> changes;
    float endDistance;
    float expected;
};

TEST(QuestKinds, TheDistanceQuestMeasuresTheLowOrUndamagedStretches) {
    // A low stretch runs from the change that brings health to 25 percent or less until the one
    // that lifts it above: low at 100 and back up at 250 gives 150. In the undamaged mode the
    // distance counts from the last change, so a change at 150 leaves 250 of 400.
    const DistanceCase cases[] = {
        {"undamaged, no change at all", true, 100, 100, {}, 400, 400},
        {"undamaged since the last change", true, 100, 100, {{150, 90}}, 400, 250},
        {"low from the start", false, 100, 20, {}, 400, 400},
        {"full health is never low, whatever the result needed", false, 150, 100, {}, 400, 0},
        {"a low stretch and its end", false, 100, 100, {{100, 20}, {250, 80}}, 400, 150},
        {"a respawn at full health ends the stretch", false, 100, 100, {{100, 20}, {300, -1}}, 400, 200},
        {"exactly the percent bound is low", false, 100, 25, {}, 400, 400},
    };
    for (const DistanceCase& c : cases) {
        auto config = Make<ClientDistanceQuestConfig>();
        SetField(*config, "_mode", ClientDistanceQuestConfig::CheckMode::DistanceCheck);
        SetField(*config, "_thresholdValue", c.threshold);
        SetField(*config, "_withoutDamage", c.withoutDamage);
        SetField(*config, "_maximumHpPercentThreshold", 25.0f);
        const auto quest = MakeQuest<ClientDistanceQuest>(config);
        auto battle = Make<Battle>();
        battle->Begin(*quest);
        std::vector<Ptr<Ship>> ships{battle->Spawn(200, c.startPercent * 2)};
        for (const auto& [distance, percent] : c.changes) {
            // The distance has to be set before the health change, because the event is the
            // quest's moment to note where a stretch begins or ends.
            battle->systems->distance = distance;
            if (percent < 0)
                ships.push_back(battle->Spawn(200));
            else
                battle->SetHitPoints(percent * 2);
        }
        battle->systems->distance = c.endDistance;
        // A stretch still open at the end counts up to the current distance. The expected values
        // are whole numbers that a float holds exactly, so plain equality is enough.
        EXPECT_EQ(quest->Result(), c.expected) << c.name;
        EXPECT_EQ(quest->OnMissionComplete(false), c.expected >= c.threshold) << c.name;
    }
}

Ptr<ModePointData> PointNumbered(int16_t number) {
    auto config = Make<ModePointConfig>();
    config->Number = number;
    return Make<ModePointData>(nullptr, config);
}

TEST(QuestKinds, OnlyAWonBattleWithoutOverdriveCompletesTheVictoryQuest) {
    auto config = Make<VictoryWithoutAbilitiesQuestConfig>();
    const auto quest = MakeQuest<VictoryWithoutAbilitiesQuest>(config);
    for (const auto [victory, used, completes] :
         {std::tuple(false, 0, false), std::tuple(true, 1, false), std::tuple(true, 0, true)}) {
        auto battle = Make<Battle>();
        battle->options.Point = PointNumbered(1);
        battle->systems->overdriveUsed = used;
        battle->Begin(*quest);
        EXPECT_EQ(quest->OnMissionComplete(victory), completes) << victory << used;
    }
}

TEST(QuestKinds, OnlyTheSocialNetworksOwnSiteOpensInItsApplication) {
    // The host decides, without regard to letter case and with www allowed. notfacebook.com merely
    // ends in the same letters, and the fourth address has the name only in its path.
    for (const auto [url, own] :
         {std::pair("https://facebook.com/corvane", true), std::pair("HTTPS://WWW.FACEBOOK.COM/Corvane", true),
          std::pair("https://notfacebook.com/corvane", false), std::pair("https://example.org/facebook.com/", false),
          std::pair("", false)})
        EXPECT_EQ(GoToUrlQuest::IsSocialNetworkLink(url), own) << url;
}

} // namespace
} // namespace corvane
