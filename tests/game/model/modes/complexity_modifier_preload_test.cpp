/*
 * Follows preloading from a complexity modifier down to the effects of its bonuses, and from a
 * battle scene to the modifiers of its flight and amulet. A counting effect config puts its own
 * name into a static list when its preload runs, so the tests can compare which effects were
 * reached and in what order. The fixture's helpers build the chain from effect to bonus to
 * ability, and its destructor empties the list for the next test.
 */
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/scenes/game_scene.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Counts the preloads that reach it, by name.
class CountedPreloadConfig final : public EffectConfig, public IEffectPreload {
public:
    // Shared by all instances, so that one list keeps the order across several configs.
    static inline std::vector<std::string> Preloaded;

    Ptr<IEffect> MakeEffect() const override { return nullptr; }
    Routine PreloadEnumerator() const override {
        // ConfigPath gives back the name passed to Create, so the effect made as "shield" is
        // logged as "shield".
        Preloaded.push_back(ConfigPath());
        co_return;
    }

    static void Describe(Fields<CountedPreloadConfig>& f) {
        f.With(ConfigTypeId{9141});
        f.Base<EffectConfig>();
    }
};

// An object at namespace scope, so its constructor has run before the first test creates a config
// of this type.
const Registered<CountedPreloadConfig> registered;

class ComplexityModifierPreloadTest : public BattleFixture {
protected:
    ~ComplexityModifierPreloadTest() override { CountedPreloadConfig::Preloaded.clear(); }

    // Uses up two ids, id for the effect and id + 1 for the bonus. The log shows the effect's
    // name, without " bonus".
    BonusConfigLink Bonus(const std::string& name, uint32_t id) {
        const Ptr<CountedPreloadConfig> effect = ResourceSystem::Create<CountedPreloadConfig>(name, id);
        const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>(name + " bonus", id + 1);
        bonus->EffectConfigs = std::vector{EffectConfigLink(effect)};
        return BonusConfigLink(bonus);
    }

    // Takes id + 2 for the ability on top of the two that Bonus uses: 7420 gives effect 7420,
    // bonus 7421 and ability 7422. Callers have to space their ids at least three apart.
    Ptr<ReplaceSlotAbilitiesInfo> Replacing(const std::string& name, uint32_t id, bool available) {
        const Ptr<AbilityConfig> ability = ResourceSystem::Create<AbilityConfig>(name + " ability", id + 2);
        ability->BonusConfig = Bonus(name, id);
        // An ability left without a condition counts as available, so only the unavailable case
        // needs one, forced to false.
        if (!available) {
            const Ptr<Condition> never = Make<Condition>();
            never->ForceResult = true;
            never->ForceResultValue = false;
            ability->AvailableCondition = never;
        }
        const Ptr<ReplaceSlotAbilitiesInfo> info = Make<ReplaceSlotAbilitiesInfo>();
        info->Ability = AbilityConfigLink(ability);
        return info;
    }
};

TEST_F(ComplexityModifierPreloadTest, SpawnAndRespawnBonusesThenTheAvailableReplacingAbilities) {
    const Ptr<ComplexityModifierConfig> modifier = Make<ComplexityModifierConfig>();
    modifier->AdditionalSpawnBonuses = std::vector{Bonus("spawn", 7400)};
    modifier->AdditionalReSpawnBonuses = std::vector{Bonus("respawn", 7410)};
    // The null entry in the middle has to be passed over, and "locked" drops out by its condition,
    // which leaves "shield" as the one replacing ability preloaded.
    modifier->ReplaceSlotAbilities =
        std::vector{Replacing("shield", 7420, true), Ptr<ReplaceSlotAbilitiesInfo>(), Replacing("locked", 7430, false)};
    EXPECT_TRUE(RunToEnd(modifier->PreloadEnumerator()));
    EXPECT_EQ(CountedPreloadConfig::Preloaded, (std::vector<std::string>{"spawn", "respawn", "shield"}));
}

TEST_F(ComplexityModifierPreloadTest, TheBattleScenePreloadsTheFlightsModifiersAndThenTheAmulets) {
    ResourceSystem::CreateSingleton<MechanicConfig>();
    const Ptr<ComplexityModifierConfig> flight = Make<ComplexityModifierConfig>();
    flight->AdditionalSpawnBonuses = std::vector{Bonus("flight", 7440)};
    const Ptr<ComplexityModifierConfig> charm = Make<ComplexityModifierConfig>();
    charm->AdditionalSpawnBonuses = std::vector{Bonus("amulet", 7450)};
    GameplayOptions options;
    options.ComplexityModifiers = {flight};
    // The options go in through the context's constructor, so the fixture's context is disposed
    // and a new one is set and started in its place.
    Context->Dispose();
    Context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                 static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    Gameplay->SetContext(Context);
    Context->Start();
    const Ptr<AmuletData> amulet = Make<AmuletData>(1, nullptr);
    // The null after the real modifier must be tolerated, as a null replacing ability is.
    amulet->Modifiers = {charm, nullptr};
    const Ptr<ShipConfig> hull = Make<ShipConfig>();
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->Preset =
        Make<ShipPreset>(Make<ShipData>(hull, false), Make<SlotList>(), std::vector<Ptr<TechnologyData>>(), amulet);
    Gameplay->SetData(data);

    const Ref<GameScene> scene = SceneObject::Create("battle scene")->AddComponent<GameScene>();
    std::vector<float> progress;
    // A local, so that it outlives the preload to which its address is passed.
    Object listener;
    EXPECT_TRUE(RunToEnd(scene->Preload({&listener, [&](float value) { progress.push_back(value); }})));
    EXPECT_EQ(CountedPreloadConfig::Preloaded, (std::vector<std::string>{"flight", "amulet"}));
    // The floats are compared exactly, so the scene has to report these very values and in this
    // order.
    EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.4f, 0.7f, 0.8f})) << "a ship config without a template";
}

} // namespace
} // namespace corvane
