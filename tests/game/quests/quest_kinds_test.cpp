/*
 * Plays quest kinds through simulated battles without a server or a scene. A config makes its
 * quest, a stub battle acts as the gameplay context and raises the events that the quest listens
 * to, and the test then reads the quest's count or result and asks OnMissionComplete whether the
 * battle fulfilled it. The order matters: the battle's options are set first, then the quest
 * begins, and only then do ships spawn, because spawning raises its event at once. Plain data
 * updates and link matching are tested without a battle.
 */
#include "base/fields/fields.h"
#include "game/battle/ships/ship.h"
#include "game/modes/mode_point_data.h"
#include "game/quests/kinds/client_counted_quests.h"
#include "game/quests/kinds/gameplay_quests.h"
#include "game/quests/kinds/server_counted_quests.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sets a config's field by its stored name, as authored content does.
template <class T, class V>
void SetField(T& config, std::string_view name, V value) {
    // The value is written through an untyped pointer, so V must be exactly the field's type.
    // Hence 150.0f and not 150 for a float field.
    const FieldInfo* field = ClassOf<T>().FindField(name);
    // A failed assertion leaves just this function; the calling test goes on.
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(config))) = value;
}

template <class TQuest, class TConfig>
Ptr<TQuest> MakeQuest(const Ptr<TConfig>& config) {
    // The cast gives an empty pointer if the config makes another class. The check below records
    // that but does not stop the test.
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
    // This literal is the next float above 2.5, so an exact comparison would report a change.
    quest->UpdateData({.Count = 2.5000002f});
    EXPECT_EQ(changes, 1) << "float noise is no change";
    // Reaching the needed count of 3 exactly is enough.
    quest->UpdateData({.Count = 3});
    EXPECT_TRUE(quest->Completed());
    EXPECT_EQ(changes, 2);
}

// One battle: its options, overdrive and distance, and the player's ship as it spawns.
class Battle : public Object, public IGameplayContext, public IGameplayOverdriveSystem, public IGameplayScoreSystem {
public:
    const GameplayOptions& Options() const override { return options; }
    Ref<IGameplayOverdriveSystem> Overdrive() const override {
        // The battle is its own overdrive and score system. The accessor is const while the
        // reference is not, hence the cast.
        return Ref<IGameplayOverdriveSystem>(const_cast<Battle*>(this));
    }
    Ref<IGameplayScoreSystem> Score() const override { return Ref<IGameplayScoreSystem>(const_cast<Battle*>(this)); }
    void Init(IGameplayContext&) override {}
    void Start() override {}
    int32_t AllUsedCount() const override { return overdriveUsed; }
    float Distance() const override { return distance; }

    // A new ship of that many hit points, at full health unless told otherwise.
    Ptr<Ship> Spawn(float maxHitPoints, float hitPoints = -1) {
        // The new body and bonus holder replace the previous ones, so Damage, SetHitPoints and
        // AddBonus act on the latest ship.
        body = Make<Body>();
        bonuses = Make<BonusHolder>();
        body->HitpointsMax = maxHitPoints;
        // Any negative value means full health, while 0 is kept as 0.
        body->Hitpoints = hitPoints < 0 ? maxHitPoints : hitPoints;
        auto ship = Make<Ship>(Ref<Body>(body), Ref<BonusHolder>(bonuses));
        // Raised last, when the body already has its hit points, so a listener can read them in
        // its handler.
        PlayerShipSpawnEvent(Ref<Ship>(ship), SpawnType::Normal);
        return ship;
    }
    // Lowers the hit points before either event, so listeners see the new value. They are not held
    // at 0: after 100 and then 1 damage a ship of 100 stands at -1.
    void Damage(float amount) {
        body->Hitpoints -= amount;
        body->DamageEvent(*body, {.Damage = {amount}});
        body->HitpointsChangedEvent(*body);
    }
    // Raises no damage event, only the change of hit points.
    void SetHitPoints(float value) {
        body->Hitpoints = value;
        body->HitpointsChangedEvent(*body);
    }
    void AddBonus(std::vector<uint32_t> tags) {
        auto bonus = Make<Bonus>();
        bonus->Config = Make<BonusConfig>();
        // The tag list is optional and must be created before tags are added.
        bonus->Config->ClientTags.emplace();
        for (const uint32_t tag : tags)
            bonus->Config->ClientTags->push_back(ClientTagConfigLinkSafe(ConfigId<ClientTagConfig>(tag)));
        bonuses->AddEvent(*bonus);
    }

    template <class TQuest>
    void Begin(TQuest& quest) {
        // Can be called again on the same quest to start another battle.
        quest.Init(*this);
        quest.Start();
    }

    GameplayOptions options;
    int32_t overdriveUsed = 0;
    float distance = 0;
    Ptr<Body> body;
    Ptr<BonusHolder> bonuses;
};

TEST(QuestKinds, ShipMaxHealthOfDamageIsNotEnoughButOnePointMoreIsEvenInADefeat) {
    auto config = Make<ReceiveDamagePerHealthQuestConfig>();
    const auto quest = MakeQuest<ReceiveDamagePerHealthQuest>(config);
    auto battle = Make<Battle>();
    battle->Begin(*quest);
    const Ptr<Ship> first = battle->Spawn(100);
    battle->Damage(60);
    const Ptr<Ship> second = battle->Spawn(100);
    battle->Damage(100);
    // The two ships took 60 + 100 = 160 together, more than 100, but neither took more than its
    // own maximum. One more point makes 101 on the second ship.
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
    // Here the ships are summed: 100 + 50 = 150, exactly the threshold and so not enough.
    const Ptr<Ship> first = battle->Spawn(100);
    battle->Damage(100);
    const Ptr<Ship> second = battle->Spawn(100);
    battle->Damage(50);
    EXPECT_FALSE(quest->OnMissionComplete(true)) << "150 is not more than 150";

    battle->Begin(*quest);
    const Ptr<Ship> third = battle->Spawn(100);
    // 151 in this battle alone is above the threshold of 150.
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
    // One bonus with the tag twice counts as two activations, and tag 8 counts for none. The bonus
    // after the respawn brings the third, so the needed 3 are reached over two ships.
    battle->AddBonus({7, 7});
    battle->AddBonus({8});
    const Ptr<Ship> second = battle->Spawn(100);
    EXPECT_EQ(quest->GameplayCount(), 0);
    battle->AddBonus({8, 7});
    EXPECT_EQ(quest->GameplayCount(), 1);
    EXPECT_TRUE(quest->OnMissionComplete(false));
}

struct DistanceCase {
    const char* name;
    bool withoutDamage;
    // Both the quest's threshold and the distance at which the battle is expected to fulfil it.
    float threshold;
    // Percent of the 200 hit points that each ship has, hence the factor 2 where it is used.
    float startPercent;
    // Hit points set at each distance, and a respawn at full health where the value is negative.
    std::vector<std::pair<float, float>> changes;
    float endDistance;
    float expected;
};

TEST(QuestKinds, TheDistanceQuestMeasuresTheLowOrUndamagedStretches) {
    // A stretch still open at the end counts up to the final distance: undamaged since 150 gives
    // 400 - 150 = 250. A closed one counts from its start to its end: low from 100 to 250 gives
    // 150. Low means at most 25 percent, which is 50 of 200 hit points.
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
        // Keeps each ship alive until the case is over, also after a respawn.
        std::vector<Ptr<Ship>> ships{battle->Spawn(200, c.startPercent * 2)};
        for (const auto& [distance, percent] : c.changes) {
            // The distance is set before the health event, so a quest reading it in its handler
            // gets the place of the change.
            battle->distance = distance;
            if (percent < 0)
                ships.push_back(battle->Spawn(200));
            else
                battle->SetHitPoints(percent * 2);
        }
        battle->distance = c.endDistance;
        EXPECT_EQ(quest->Result(), c.expected) << c.name;
        // Victory is passed as false, so the distance alone decides.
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
        // Set before Begin, which hands the battle to the quest.
        battle->options.Point = PointNumbered(1);
        battle->overdriveUsed = used;
        battle->Begin(*quest);
        // The same quest object serves all three battles, so an earlier result must not leak into
        // the next. The first case has no overdrive but is lost, the second is won with one use.
        EXPECT_EQ(quest->OnMissionComplete(victory), completes) << victory << used;
    }
}

TEST(QuestKinds, OnlyTheSocialNetworksOwnSiteOpensInItsApplication) {
    for (const auto [url, own] :
         {std::pair("https://facebook.com/corvane", true), std::pair("HTTPS://WWW.FACEBOOK.COM/Corvane", true),
          std::pair("https://notfacebook.com/corvane", false), std::pair("https://example.org/facebook.com/", false),
          std::pair("", false)})
        EXPECT_EQ(GoToUrlQuest::IsSocialNetworkLink(url), own) << url;
}

} // namespace
} // namespace corvane
