#include "game/model/battle/effects/modes/choice_effects.h"

#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/effects/reward_effects.h"
#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ChoiceEffectsTest : public TriggerFixture {};

// The value is a share of the summed weights. For 1 and 3, a value of 0.5 points at 2 of 4; the
// first entry reaches only to 1, so index 1 is drawn. At value 1 the point is 4, which the second
// entry already reaches, so a trailing entry of weight 0 is not drawn.
TEST_F(ChoiceEffectsTest, TheDrawWalksTheWeightsInOrder) {
    RandomEffectConfig config;
    const auto weighted = [](std::vector<float> weights) {
        std::vector<std::optional<RandomEffectConfig::Item>> items;
        for (const float weight : weights)
            if (weight < 0)
                items.emplace_back();
            else
                items.push_back(RandomEffectConfig::Item{.Weight = weight});
        return items;
    };
    struct Case {
        std::string Name;
        std::vector<float> Weights; // Below 0: an absent entry.
        float Value;
        int Drawn; // -1 for none.
    };
    for (const Case& c : {Case{"1 and 3 at half", {1, 3}, 0.5f, 1}, Case{"all nothing", {0, 0}, 0.7f, 0},
                          Case{"at the very top", {1, 3, 0}, 1, 1}, Case{"at the bottom", {1, 3}, 0, 0},
                          Case{"an absent entry", {-1, 2}, 0.1f, 1}, Case{"no entries", {}, 0.5f, -1}}) {
        config.RandomItems = weighted(c.Weights);
        const RandomEffectConfig::Item* drawn = config.Draw(c.Value);
        int index = -1;
        // The drawn item is recognised by its address, so Draw has to return a pointer into
        // RandomItems itself. A null result matches no entry and leaves -1.
        for (size_t i = 0; i < config.RandomItems->size(); ++i)
            if ((*config.RandomItems)[i] && &*(*config.RandomItems)[i] == drawn)
                index = static_cast<int>(i);
        EXPECT_EQ(index, c.Drawn) << c.Name;
    }
    config.RandomItems.reset();
    EXPECT_EQ(config.Draw(0.5f), nullptr) << "absent items draw nothing";
}

TEST_F(ChoiceEffectsTest, ADrawnEntryGrantsItsEffectsAndBonusesOnlyWithAHolder) {
    const Ptr<RandomEffectConfig> config = Record<RandomEffectConfig>(EffectType::Instant);
    // With a single entry of weight 1 the draw is certain, so the test does not depend on the
    // random value. Its one effect and two bonuses make up the 3 grants.
    RandomEffectConfig::Item item{.Weight = 1};
    item.Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    item.Bonuses = std::vector<BonusConfigLink>{Reward(), Reward()};
    config->RandomItems = std::vector<std::optional<RandomEffectConfig::Item>>{item};
    const Holders ship = SpawnShip();
    ship.Effects->Add(config, SlotKind::None, true);
    EXPECT_EQ(Granted(ship), 3u);
    Steps(1);
    EXPECT_EQ(Granted(ship), 3u) << "nothing is undone when it goes";

    // This node has an effect holder but no bonus holder. Adding the config must cope with that
    // and must not create a bonus holder on the way.
    const Made bare = Spawn({.Before = [](SceneObject& node, Body&) { node.AddComponent<EffectHolder>(); }});
    bare.Node->GetComponent<EffectHolder>()->Add(config, SlotKind::None, true);
    EXPECT_TRUE(bare.Node->GetComponents<BonusHolder>().empty());
}

TEST_F(ChoiceEffectsTest, AModeTakesItsFirstEntryEvenWhenEmptyAndOtherModesTheDefaults) {
    const Ptr<ModeEffectConfig> config = Record<ModeEffectConfig>(EffectType::Instant);
    const auto entry = [](uint32_t mode, std::optional<std::vector<BonusConfigLink>> bonuses) {
        ModeEffectConfig::Item item;
        item.Mode = ModeConfigLink(ConfigId<ModeConfig>(mode));
        item.Bonuses = std::move(bonuses);
        return std::optional<ModeEffectConfig::Item>(item);
    };
    const BonusConfigLink first = Reward();
    // The leading absent entry has to be skipped. Mode 11 has an empty bonus list and no effect
    // list, while mode 12 occurs twice with different list lengths, which shows which entry was
    // used.
    config->ModeEffects = std::vector<std::optional<ModeEffectConfig::Item>>{
        std::nullopt, entry(11, std::vector<BonusConfigLink>{}), entry(12, std::vector<BonusConfigLink>{first}),
        entry(12, std::vector<BonusConfigLink>{Reward(), Reward()})};
    config->DefaultBonuses = std::vector<BonusConfigLink>{Reward(), Reward(), Reward()};
    config->DefaultEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    EXPECT_EQ(config->GetBonuses(11)->size(), 0u);
    EXPECT_FALSE(config->GetEffects(11)) << "the entry's own absent list, not the defaults";
    EXPECT_EQ(*config->GetBonuses(12), std::vector<BonusConfigLink>{first}) << "only the first entry counts";
    EXPECT_EQ(config->GetBonuses(13)->size(), 3u);

    // This battle has no mode, and no entry for it.
    const Holders ship = SpawnShip();
    ship.Effects->Add(config, SlotKind::None, true);
    EXPECT_EQ(Granted(ship), 4u);
}

TEST_F(ChoiceEffectsTest, GlobalMakersJoinTheDropsWhileTheEffectLives) {
    const Ptr<AddGlobalCollectableSettingsEffectConfig> config =
        Record<AddGlobalCollectableSettingsEffectConfig>(EffectType::TimeLimited, 1);
    const auto maker = [](uint32_t id) {
        return CollectableSettings{CollectableReason::Death, CollectableMakerLink(ConfigId<CollectableMaker>(id))};
    };
    config->GlobalCollectables = std::vector<CollectableSettings>{maker(71), maker(72)};
    const Holders ship = SpawnShip();
    // Maker 72 is in the list before the effect adds 71 and 72. Taking out every 72 at the end
    // would also lose the one that was there first, so one removal per added maker is expected.
    StandIns->GlobalMakers = {72};
    ship.Effects->Add(config, SlotKind::None, true);
    EXPECT_EQ(StandIns->GlobalMakers, (std::vector<uint32_t>{72, 71, 72}));
    Run(1.1f);
    EXPECT_EQ(StandIns->GlobalMakers, (std::vector<uint32_t>{72})) << "each of its own taken out once";
    config->GlobalCollectables.reset();
    ship.Effects->Remove(ship.Effects->Add(config, SlotKind::None, true));
    EXPECT_EQ(StandIns->GlobalMakers, (std::vector<uint32_t>{72})) << "an absent list changes nothing";
}

} // namespace
} // namespace corvane
