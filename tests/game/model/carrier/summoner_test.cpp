/*
 * Runs a summoner in a single-player game and checks when its summons appear, how many may live
 * and how they end. Each summon is made from a template held by the asset manager and announced by
 * the network's object registry, whose event switches it on and records the time. The tests shape
 * the shared config first, then create the summoner, let time pass and read spawnedAt and
 * Summons(). spawnedAt keeps the whole history, while Summons() loses a summon when it dies.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/devices/simple_summoner.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/objects_manager.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The id joins two places that must agree: the template is stored under it in the assets, and the
// summoner's stats link to it.
constexpr uint32_t SummonTemplate = 71;

// A summoner on a battle of one, whose summons go through the objects registry as in a raid.
class SummonerTest : public BattleFixture {
protected:
    SummonerTest() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        AppController::Set(Service::Of<IAssetManager>(assets));
        network->Init(*container, {});
        AppController::Set(Service::Of<INetworkManager>(network));
        network->StartGame({.SinglePlayer = true});
        // The template is inactive, so the handler has to activate each object, or the summons
        // would never come alive in the scene.
        network->Objects().ObjectSpawnEvent.Add(network.Get(), [this](Ref<SceneObject> object) {
            object->SetActive(true);
            spawnedAt.push_back(Time::Now());
        });
        // The template is stored before a summoner exists, since summoning looks it up by id.
        assets->Objects[SummonTemplate] = Ptr<Object>(Template().Get());
        config->Stats.emplace();
        config->Stats->push_back(Make<SummonerStats>(
            SummonTemplates({SceneObjectLinkSafe(AssetId<SceneObject>(SummonTemplate))}), false, 1.0f));
    }

    ~SummonerTest() override {
        network->OnShutdown();
        MainThread::Release();
    }

    // A ship with a body and its summon part.
    static Ref<SceneObject> Template() {
        const Ref<SceneObject> root = SceneObject::Create("summon");
        root->SetActive(false);
        root->AddComponent<Ship>();
        const Ref<Body> body = root->AddComponent<Body>();
        SetField(*body, "HitpointsMax", 20.0f);
        SetField(*root->AddComponent<SimpleSummonerProjectile>(), "Body", body);
        return root;
    }

    // The optional callback runs while the node is still inactive, so the fields it sets are in
    // place when the component starts.
    Ref<SimpleSummoner> Summoner(float startDelay, std::function<void(SimpleSummoner&)> before = {}) {
        const Ref<SceneObject> node = SceneObject::Create("summoner");
        node->SetActive(false);
        node->SetPosition(Vector3(50, 80, 0));
        const Ref<SimpleSummoner> summoner = node->AddComponent<SimpleSummoner>();
        SetField(*summoner, "StartDelay", startDelay);
        SetField(*summoner, "ParentPosition", true);
        if (before)
            before(*summoner);
        node->SetActive(true);
        // As the device slot does: set up while paused, then switched on.
        summoner->Init(config);
        summoner->SetPause(false);
        return summoner;
    }

    // Rounds to the nearest whole step, since a quotient just below a whole number would lose a
    // step if it were cut off.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }

    // Seconds between one summon and the next.
    std::vector<float> Gaps() const {
        std::vector<float> gaps;
        // Starting at 1 keeps i - 1 valid and gives no gaps for zero or one summon.
        for (size_t i = 1; i < spawnedAt.size(); ++i)
            gaps.push_back(std::round((spawnedAt[i] - spawnedAt[i - 1]) * 100) / 100);
        return gaps;
    }

    Ptr<HeldAssets> assets = Make<HeldAssets>();
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> network = Make<NetworkManager>();
    Ptr<SummonerDeviceConfig> config = Make<SummonerDeviceConfig>();
    std::vector<float> spawnedAt;
};

TEST_F(SummonerTest, ABurstOfThreeAtRateTwoComesHalfASecondApartThenWaitsItsInterval) {
    // A rate of 2 means 0.5 seconds within a burst, and the interval of 5 separates bursts.
    // Summons fall at about 2, 2.5, 3, 8, 8.5 and 9 seconds. The next would come at 14, after the
    // 12.1 that are run, which leaves six summons and five gaps.
    config->FireModes.emplace(1,
                              TurretFireMode{.MaxShootsAtOnce = 3, .FireRate = 2, .FireInterval = 5, .StartDelay = 1});
    // The summoner's own delay is 0, which would stop it without a fire mode. Here the fire mode's
    // StartDelay of 1 applies.
    const Ref<SimpleSummoner> summoner = Summoner(0);
    const float start = Time::Now();
    Seconds(12.1f);
    ASSERT_EQ(spawnedAt.size(), 6u);
    EXPECT_NEAR(spawnedAt[0] - start, 2, 3 * Time::FixedDelta + 0.001f) << "the first comes after two start delays";
    const std::vector<float> expected{0.5f, 0.5f, 5, 0.5f, 0.5f};
    const std::vector<float> gaps = Gaps();
    ASSERT_EQ(gaps.size(), expected.size());
    // A wait ends in the first step at or after its time.
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], Time::FixedDelta + 0.001f) << "gap " << i;
    EXPECT_EQ(summoner->Summons().size(), 6u);
}

TEST_F(SummonerTest, WithoutAStartDelayOrAReloadTheSummonerStops) {
    // This summoner has ended without a summon, so it adds nothing to the count taken for the
    // second one below.
    Summoner(0);
    Seconds(3);
    EXPECT_TRUE(spawnedAt.empty()) << "a start delay of 0 ends the routine at once";

    (*config->Stats)[0]->SetSpawnReload(0);
    Summoner(0.5f);
    Seconds(5);
    EXPECT_EQ(spawnedAt.size(), 1u) << "a reload of 0 ends it after the first";
}

TEST_F(SummonerTest, ACapHoldsTheSummonsUntilOneDies) {
    // The cap is set before the summoner starts. With a reload of one second, five seconds would
    // otherwise bring more than two summons.
    const Ref<SimpleSummoner> summoner =
        Summoner(0.5f, [](SimpleSummoner& s) { SetField(s, "MaxProjectileCount", 2); });
    Seconds(5);
    ASSERT_EQ(summoner->Summons().size(), 2u);
    EXPECT_EQ(spawnedAt.size(), 2u);
    summoner->Summons().front()->Node().GetComponent<Body>()->Kill(DamageReason::Damage);
    EXPECT_EQ(summoner->Summons().size(), 1u);
    // Slightly more than one reload, enough for one replacement.
    Seconds(1.1f);
    EXPECT_EQ(spawnedAt.size(), 3u);
}

// A summon that plays a death clip loses the immortality forced on it before it is killed, as one without does.
TEST_F(SummonerTest, APauseKillsTheSummonsThroughTheirDeathClipEvenWhenMadeImmortal) {
    const Ref<SimpleSummoner> summoner = Summoner(0.5f);
    // The first summon comes after two delays of 0.5, at about one second, and the next is due a
    // second later, so exactly one exists here.
    Seconds(1.1f);
    ASSERT_EQ(summoner->Summons().size(), 1u);
    const Ref<SceneObject> summon(&summoner->Summons().front()->Node());
    const Ref<Body> body = summon->GetComponent<Body>();
    const Ref<AnimationPlayer> player = summon->AddComponent<AnimationPlayer>();
    player->PlayAutomatically = false;
    const auto idle = Make<AnimationClip>(), death = Make<AnimationClip>();
    idle->SetLength(5);
    // The idle clip loops and would not end by itself, so the death clip has to replace it for the
    // summon to die.
    idle->Wrap = ClipWrap::Loop;
    death->SetLength(0.3f);
    const Ref<SimpleSummonerProjectile> part = summon->GetComponent<SimpleSummonerProjectile>();
    SetField(*part, "Animation", player);
    SetField(*part, "Clip", death);
    player->Play(idle);
    body->SetImmortal(true);

    summoner->SetPause(true);
    EXPECT_FALSE(body->IsDead()) << "the death clip plays first";
    Seconds(0.5f);
    // The body may already be destroyed along with its object, which leaves the reference empty,
    // so that is tested before IsDead() is called.
    EXPECT_TRUE(!body || body->IsDead()) << "killed, and gone";
    EXPECT_TRUE(summoner->Summons().empty());
    const size_t before = spawnedAt.size();
    Seconds(3);
    EXPECT_EQ(spawnedAt.size(), before) << "paused, it holds";
}

TEST_F(SummonerTest, TheEndOfTheMissionDestroysEverySummonAndTheSummoner) {
    const Ref<SimpleSummoner> summoner = Summoner(0.5f);
    Seconds(2.1f);
    ASSERT_FALSE(summoner->Summons().empty());
    // References are copied out first because the finish empties the summoner's own list, and the
    // objects could not be checked afterwards.
    std::vector<Ref<SceneObject>> summons;
    for (const Ref<SummonerProjectile>& summon : summoner->Summons())
        summons.emplace_back(&summon->Node());
    Gameplay->MissionFinishEvent();
    EXPECT_TRUE(summoner->Summons().empty()) << "every summon died at once";
    // The summons die inside the event, but the summoner itself is gone only after a step.
    Steps();
    EXPECT_FALSE(summoner);
    // A summon may have been destroyed or just switched off, and both count as removed from the
    // scene.
    for (const Ref<SceneObject>& summon : summons)
        EXPECT_TRUE(!summon || !summon->IsActiveInHierarchy());
}

} // namespace
} // namespace corvane
