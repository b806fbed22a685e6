/*
 * Follows reward icons from their start to the counter that receives them. While icons are in the
 * air, the amount they carry is held back as a negative AdditionalValue on the currency, and Shown
 * adds it to the true value to get what a counter displays. Probe stands in for such a counter and
 * records the calls it gets. The tests end flights in different ways, by landing, kill, completion
 * and scene load, and expect the held amount to be back at zero after each. The last test compiles
 * the flight config by itself and needs no client.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// A counter that writes down what it is told.
class Probe final : public Object, public IFlyIconTarget {
public:
    // A config of 0 makes a default target, one that is tied to no currency.
    Probe(int32_t priority, uint32_t config = 0, bool ready = true)
        : _priority(priority), _config(ConfigId<ConfigBase>(config)), _ready(ready) {}

    int32_t Priority() const override { return _priority; }
    void OnStart() override { Heard.push_back("start"); }
    void OnFly(AssetId<Sprite>, int32_t count, int32_t delta) override {
        Counts.push_back(count);
        Deltas.push_back(delta);
    }
    void OnFlyOver(int32_t count) override { Over.push_back(count); }
    void OnFinish() override { ++Finished; }
    // A fixed point, so that icons have somewhere to fly without a node on the canvas.
    Vector3 Position() const override { return {300, 500, 0}; }
    const ConfigBaseLink& CurrencyConfig() const override { return _config; }
    bool Ready() const override { return _ready; }

    std::vector<std::string> Heard;
    std::vector<int32_t> Counts, Deltas, Over;
    int Finished = 0;

private:
    int32_t _priority;
    ConfigBaseLink _config;
    bool _ready;
};

class FlyingIcons : public testing::Test, public Object {
protected:
    FlyingIcons() {
        client.Boot();
        flights = AppController::FlyIcon();
        crystals = AppController::Currency()->CrystalCurrency();
    }

    // Counts the icon nodes still on the canvas by their name, so icons that were left behind show
    // up as well.
    int IconsLeft() const {
        int left = 0;
        for (const Ptr<SceneObject>& child : UIRoot::FlyIconCanvas()->Node().Children())
            left += child->Name() == "Fly";
        return left;
    }
    // AdditionalValue is negative while something is held back: 10 crystals in flight lower this
    // by 10, although Value itself has not changed.
    int32_t Shown() const { return crystals->Value() + crystals->AdditionalValue(); }

    ClientDriver client;
    Ref<FlyIconManager> flights;
    Ptr<ICurrencyData> crystals;
};

TEST_F(FlyingIcons, TheHighestTargetReceivesAndADefaultOneMustBeReady) {
    const uint32_t id = crystals->Config()->ConfigId();
    Probe five(5, id), one(1, id), three(3, id);
    // The order of registration, 5, 1, 3, differs from the order of priority, so neither the first
    // nor the last one registered can pass for the highest by chance.
    for (Probe* probe : {&five, &one, &three})
        flights->RegisterFlyIconTarget(*probe);
    EXPECT_EQ(flights->GetFlyIconTarget(id), &five);
    flights->UnregisterFlyIconTarget(five);
    EXPECT_EQ(flights->GetFlyIconTarget(id), &three);

    // Both are default targets. The busy one has the higher priority, 9 against 1, but is not
    // ready, so the low one is chosen.
    Probe low(1), busy(9, 0, false);
    flights->RegisterFlyIconTarget(low);
    flights->RegisterFlyIconTarget(busy);
    EXPECT_EQ(flights->GetDefaultFlyIconTarget(), &low);
    // The manager is given references to these locals, so they are taken out before they go out of
    // scope.
    for (Probe* probe : {&one, &three, &low, &busy})
        flights->UnregisterFlyIconTarget(*probe);
}

TEST_F(FlyingIcons, IconCountsStaggerAndRadii) {
    EXPECT_EQ(flights->GetNumParticles(10), 2);
    EXPECT_EQ(flights->GetNumParticles(1), 1);
    EXPECT_EQ(flights->GetNumParticles(40), 8);
    EXPECT_EQ(flights->GetNumBattlePassParticles(40), 20);
    const Ptr<CurrencyConfig> coins = AppController::Currency()->FreeCurrency()->Config();
    EXPECT_EQ(flights->GetNumParticles(*coins, 5000), 20);
    EXPECT_FLOAT_EQ(flights->CurrencyWaitTime(coins, 5000), 1.2f) << "the stagger is capped";
    EXPECT_EQ(flights->GetNumParticles(*crystals->Config(), 3), 3) << "one icon a crystal, up to the minimum";
    EXPECT_EQ(flights->GetNumParticles(*crystals->Config(), 10), 4);
    // The currency radius takes the larger value, the item radius the smaller.
    EXPECT_FLOAT_EQ(flights->GetFlyIconRadius(1), 24);
    EXPECT_FLOAT_EQ(flights->GetFlyIconRadius(10), 60);
    EXPECT_FLOAT_EQ(flights->GetFlyItemRadius(1), 10);
    EXPECT_FLOAT_EQ(flights->GetFlyItemRadius(8), 40);
}

TEST_F(FlyingIcons, HonestIconsLandTheirShareAndTheCounterClimbsToTheTrueAmount) {
    // A priority of 100 is meant to put the probe ahead of other targets for crystals. The later
    // tests do the same.
    Probe target(100, crystals->Config()->ConfigId());
    flights->RegisterFlyIconTarget(target);
    const int32_t before = Shown();
    std::vector<int32_t> arrived;
    // Four icons for 10 crystals make a step of 3, which is 2.5 rounded up. Three icons bring 9
    // and the last adds the 1 that is left, although the target is told 3 each time.
    const Ref<TweenSequence> flight = flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0}, true,
                                                           {this, [&](int32_t i, int32_t n) { arrived.push_back(n); }});
    ASSERT_TRUE(flight);
    EXPECT_EQ(Shown(), before - 10) << "held back until the icons land";
    EXPECT_EQ(IconsLeft(), 4);
    ASSERT_EQ(target.Deltas, std::vector<int32_t>{10});
    EXPECT_EQ(target.Counts, std::vector<int32_t>{before - 10});
    // The reference turns null once the sequence has ended, which is how these tests wait for a
    // landing.
    client.WaitUntil([&] { return !flight; });
    EXPECT_EQ(target.Over, (std::vector<int32_t>{3, 3, 3, 3})) << "each icon carries the step";
    EXPECT_EQ(arrived.size(), 4u);
    EXPECT_EQ(Shown(), before) << "the last icon lands only what was left";
    EXPECT_EQ(crystals->AdditionalValue(), 0);
    EXPECT_EQ(target.Finished, 1);
    EXPECT_EQ(IconsLeft(), 0);
    flights->UnregisterFlyIconTarget(target);
}

TEST_F(FlyingIcons, AKilledFlightGivesBackAtOnceAndFinishesItsTargetOnce) {
    Probe target(100, crystals->Config()->ConfigId());
    flights->RegisterFlyIconTarget(target);
    const int32_t before = Shown();
    Ref<TweenSequence> flight = flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0});
    // Long enough for the flight to be under way, so the kill has to give back what has not landed
    // yet.
    client.Run(0.9f);
    flight->Kill();
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(crystals->AdditionalValue(), 0);
    EXPECT_EQ(target.Finished, 1);
    // The amounts are right straight after the kill, but the icon nodes are looked for after one
    // more step.
    client.Step();
    EXPECT_EQ(IconsLeft(), 0);

    // Completing instead runs every arrival that was left.
    flight = flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0});
    flight->Complete();
    // Checked without a step in between: Complete must have run the arrivals before it returns.
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(target.Finished, 2);

    // A target that goes mid-flight is skipped, and the currency still lands.
    {
        // Its priority of 200 beats the 100 of target, so the flight starts towards this probe. It
        // is unregistered before the closing brace destroys it, and the flight must then get by
        // without it.
        Probe gone(200, crystals->Config()->ConfigId());
        flights->RegisterFlyIconTarget(gone);
        flight = flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0});
        flights->UnregisterFlyIconTarget(gone);
    }
    client.WaitUntil([&] { return !flight; });
    EXPECT_EQ(Shown(), before);
    flights->UnregisterFlyIconTarget(target);
}

TEST_F(FlyingIcons, WithoutATargetNothingFliesAndNothingIsHeldBack) {
    const int32_t before = Shown();
    // The expected message is announced before the call that logs it.
    client.ExpectLog("FlyIcon target is null");
    EXPECT_FALSE(flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0}, true, {}, nullptr, nullptr));
    EXPECT_EQ(Shown(), before);
}

TEST_F(FlyingIcons, ASceneLoadDropsTheManagerAndTheCountersShowTheTrueAmountsAgain) {
    Probe target(100, crystals->Config()->ConfigId());
    flights->RegisterFlyIconTarget(target);
    const int32_t before = Shown();
    flights->AddAdditionalValue(crystals->Config(), -7); // As a screen holds back what it will fly later.
    // The 10 in flight add to the 7 held by hand, which makes the 17 below. After 0.2 s no icon
    // has landed yet.
    ASSERT_TRUE(flights->FlyCurrency(crystals->Config(), 10, {0, 0, 0}));
    client.Run(0.2f);
    EXPECT_EQ(Shown(), before - 17);
    bool loaded = false;
    AppController::Scene()->LoadLobbyScene(nullptr, {this, [&] { loaded = true; }});
    client.WaitUntil([&] { return loaded; });
    // The reference is null from here on, so there is no manager left to unregister the target
    // from.
    EXPECT_FALSE(flights) << "the manager lives for one scene";
    EXPECT_EQ(crystals->AdditionalValue(), 0);
    EXPECT_EQ(Shown(), before);
}

TEST_F(FlyingIcons, ItemGroupsFlyOneAfterAnotherToTheDefaultTarget) {
    // Two different ids keep the groups apart, since icons of the same item are summed into one
    // flight.
    const std::vector<Ptr<ItemConfig>> items = {ResourceSystem::Create<BoosterConfig>("Items/TestFlyA", 9101),
                                                ResourceSystem::Create<BoosterConfig>("Items/TestFlyB", 9102)};
    Probe target(1);
    flights->RegisterFlyIconTarget(target);
    const auto data = [&](const Ptr<ItemConfig>& item, int32_t count) {
        const auto fly = Make<FlyIconData>();
        fly->Reward = Make<RewardResultItem>(ConfigId<ItemConfig>(item), count, std::vector<ConfigId<IRewardObject>>{});
        return fly;
    };
    // The counts 2 and 3 of the first item become one group of 5, and the second item makes a
    // group of 1. The last entry has no reward and adds no group.
    const Ref<TweenSequence> all =
        flights->FlyReward({data(items[0], 2), data(items[1], 1), data(items[0], 3), Make<FlyIconData>()});
    client.Step();
    // Both groups announce themselves at once, although the second one takes off later.
    EXPECT_EQ(target.Heard, (std::vector<std::string>{"start", "start"}));
    ASSERT_EQ(target.Deltas.size(), 1u) << "the second group starts 0.3 s later";
    EXPECT_EQ(target.Deltas[0], 5) << "the first item's counts summed";
    for (const int32_t count : target.Counts)
        EXPECT_GE(count, 0);
    // Carries the time past the 0.3 s between the groups, so the second one has now reported its
    // single item.
    client.Run(0.35f);
    ASSERT_EQ(target.Deltas.size(), 2u);
    EXPECT_EQ(target.Deltas[1], 1);
    all->Complete();
    EXPECT_EQ(target.Finished, 2);
    client.Step();
    EXPECT_EQ(IconsLeft(), 0);
    flights->UnregisterFlyIconTarget(target);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

TEST(FlyIconContent, AnItemSpeedThatIsNotAboveZeroIsRefused) {
    for (const auto& [yaml, error] : std::vector<std::pair<std::string, std::string>>{
             {"FlyItemIconSpeed: 0\n", "configs/FlyIconManagerConfig.yaml:1: FlyItemIconSpeed must be above 0"},
             {"FlyItemIconScale: 1\n", "configs/FlyIconManagerConfig.yaml:1: FlyItemIconSpeed must be set above 0"}}) {
        // New content for each case, so that the config written for one does not reach the other.
        // The written line replaces the whole copied file, which is why both errors point to its
        // first line.
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write("configs/FlyIconManagerConfig.yaml", yaml);
        // ElementsAre asks for exactly this one error, so a second complaint about the same file
        // would fail too.
        EXPECT_THAT(content.Compile().Errors, testing::ElementsAre(error));
    }
}

} // namespace
} // namespace corvane
