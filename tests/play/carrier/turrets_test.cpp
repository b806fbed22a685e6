/*
 * Drives the core and turret rules through a booted client and its local server, comparing what
 * the turret manager answers with what the server keeps. A test boots through the fixture, which
 * gates the story by the core and then subscribes to the manager's four events. Server-side
 * changes run as a turn, and the client is then run for a moment so that it can take in what was
 * pushed. The event names gather in one shared list, so tests clear it before a step whose events
 * they compare in full. A restart fetches the manager anew and subscribes again, which separates
 * what the server keeps from what lives in the client's memory.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_stats_bonus.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/mode_config.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/story_core.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Looks a turret up by its short name in the mechanics config, skipping empty entries. An unknown
// name records a failure without ending the test and gives null, which callers that go straight
// through the result would then dereference.
Ptr<TurretConfig> Named(std::string_view name) {
    for (const std::optional<TurretsInfo>& info : OrEmpty(CarrierMechanicsConfig::Instance()->TurretsList))
        if (info && info->Turret.Config()->ShortName() == name)
            return info->Turret.Config();
    ADD_FAILURE() << "no turret " << name;
    return nullptr;
}

// Turns a list into names so that a mismatch prints readably and order can be compared. A null
// turret becomes "-", which keeps its place in the list.
std::vector<std::string> Names(const std::vector<Ptr<TurretConfig>>& turrets) {
    std::vector<std::string> names;
    for (const Ptr<TurretConfig>& turret : turrets)
        names.push_back(turret ? turret->ShortName() : "-");
    return names;
}

// Fixture for the tests below. Boot has to come first in a test: until Watch has run, turrets is
// null and nothing is recorded.
class Turrets : public testing::Test {
protected:
    // The listeners write into this fixture, and the driver's last restart still raises the events.
    ~Turrets() override {
        // This body runs before the members are destroyed. They go in reverse order of
        // declaration, so events is gone by the time client shuts down, and a listener still
        // subscribed then would push into a dead vector.
        for (Token& token : tokens)
            token.Dispose();
    }

    // On a story that waits for the core.
    void Boot() {
        // Watching comes last, so the list starts empty whatever the boot and the gating have
        // raised.
        client.Boot();
        GateTheStoryByTheCore(client);
        Watch();
    }

    void Restart() {
        // The restart has to finish before Watch asks for the turret manager, since the pointer
        // and the tokens held from before belong to the earlier run of the app.
        Runner::RestartApp("");
        client.WaitForRestart();
        GateTheStoryByTheCore(client);
        Watch();
    }

    // What the server does when the core rises or a turret is granted, pushed as it would push it.
    void OnServer(const std::function<void(Turn&)>& change) {
        // The change runs on the server under the player's uid; the second of client time after it
        // lets a push arrive before the caller checks anything.
        client.Server().Change(Uid(), change);
        client.Run(1);
    }
    void SetCoreLevel(int32_t level) {
        OnServer([level](Turn& turn) {
            // The level is written before the push, so that the pushed player carries it. No
            // upgrade rule is consulted here, which lets a test jump from level 1 straight to 5.
            turn.Me().Player().CoreLevel = level;
            turn.Me().PushPlayer();
        });
    }
    // The story played up to a point, the last one at that complexity.
    void PlayStory(int32_t points, MissionComplexity complexity) {
        // Pushed as the server keeps it, so that the client follows.
        OnServer([=](Turn& turn) {
            // With 3 points at Normal, points 1 and 2 are stored as Easy and point 3 as Normal,
            // each with a count of 1. Points past the last are left as they were, so a shorter
            // story played later does not erase a longer one.
            const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
            for (int32_t number = 1; number <= points; ++number) {
                ServerData::MapModePoint point;
                point.number = number;
                point.count = 1;
                point.complexity = static_cast<int32_t>(number == points ? complexity : MissionComplexity::Easy);
                ModeProgress::Set(turn, story, point);
            }
        });
    }
    void Grant(std::string_view turret) {
        // The id is resolved before the turn and captured by value, so the server's side needs
        // nothing from the client's config objects.
        const ResourceId id = Named(turret)->ToResourceId();
        OnServer([id](Turn& turn) {
            // Name lookup before :: passes over functions, so Grant here means the server's Grant
            // and not this method of the same name.
            Grant::Context context{.Turn = turn};
            Grant::Turret(context, id);
        });
    }

    // The manager is fetched again on each call because a restart replaces it. The list is cleared
    // before subscribing, so it holds just what is raised from here on.
    void Watch() {
        turrets = AppController::Turret();
        events.clear();
        // The listeners have no owner and capture this, so their life is bounded by the tokens
        // alone; the destructor disposes of them for that reason.
        tokens = {turrets->NewChangedEvent.Subscribe(Owner::None(), [this] { events.push_back("new"); }),
                  turrets->NewBuyChangedEvent.Subscribe(Owner::None(), [this] { events.push_back("buy"); }),
                  turrets->TurretsChangedEvent.Subscribe(Owner::None(), [this] { events.push_back("turrets"); }),
                  turrets->CoreLevelEvent.Subscribe(Owner::None(), [this] { events.push_back("level"); })};
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Declared first and so destroyed last, after the members that its events write to.
    ClientDriver client;
    Ref<ITurretManager> turrets;
    std::vector<std::string> events;
    std::vector<Token> tokens;
};

TEST_F(Turrets, TwoUpgradesBeforeTheAnswerRaiseTheCoreOnceAndMarkItsFreeTurret) {
    Boot();
    EXPECT_EQ(turrets->CoreLevel(), 1);
    EXPECT_TRUE(turrets->HasTurret(Named("Bolt"))) << "free from the first level";
    EXPECT_FALSE(turrets->HasTurret(Named("Lance")));
    PlayStory(3, MissionComplexity::Normal);

    std::vector<RewardResultBase::List> answers;
    // Both calls are made before the client runs again, so the second arrives while the first is
    // still unanswered. Were each to raise the core, the level would end at 3 instead of 2.
    for (int call = 0; call < 2; ++call)
        turrets->CoreLevelUpgrade(
            {Owner::None(), [&](const RewardResultBase::List& rewards) { answers.push_back(rewards); }});
    client.WaitUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(turrets->CoreLevel(), 2) << "one request for both";
    EXPECT_EQ(AppController::Player()->MakePlayerInfo().CoreLevel, 2) << "the player's card shows the new level";
    ASSERT_EQ(answers[0].size(), 1u) << "the coin pouch of level 2";
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_THAT(events, testing::Contains("level"));
    EXPECT_TRUE(turrets->IsNewTurret(Named("Lance")));
    EXPECT_TRUE(turrets->HasTurret(Named("Lance")));
    EXPECT_FALSE(turrets->IsNewTurret(Named("Bolt")));

    Restart();
    EXPECT_EQ(turrets->CoreLevel(), 2);
    EXPECT_TRUE(turrets->HasTurret(Named("Lance")));
    EXPECT_FALSE(turrets->IsNewTurret(Named("Lance"))) << "marks live only in memory";
}

// The server raises the core no further than the story's progress and the chapter's stars allow.
TEST_F(Turrets, TheServerRaisesTheCoreOnlyAsFarAsTheStoryAllows) {
    Boot();
    // Applies an upgrade request directly in a server turn, past any check of the client's. It
    // sets the starting level itself, so each call stands apart from the result of the one before.
    // It gives true just when the level rose by exactly one; a refusal is caught and leaves done
    // false.
    const auto upgrade = [&](int32_t level) {
        bool done = false;
        SetCoreLevel(level);
        client.Server().Change(Uid(), [&](Turn& turn) {
            const auto request = Make<CoreLevelUpgradeRequest>(1);
            const auto answer = Make<CoreLevelUpgradeResponse>();
            try {
                Handlers::Apply(turn, *request, *answer);
                done = turn.Me().Player().CoreLevel == level + 1;
            } catch (const Refusal&) {
            }
        });
        return done;
    };
    // Points 1 to 5 at Easy hold one star each and point 6 at Hard holds three, 8 in all against
    // the 6 that level 3 asks.
    PlayStory(6, MissionComplexity::Hard);
    EXPECT_TRUE(upgrade(1)) << "progress 6 reaches level 3";
    EXPECT_TRUE(upgrade(2)) << "with 5 + 3 stars";
    EXPECT_FALSE(upgrade(3)) << "progress 6 reaches no level above 3";
    // A clear of every point before a level at Easy gives its stars; with points 1 to 5 never cleared, point 6 holds
    // 1 of the 6 stars that level 3 asks.
    PlayStory(6, MissionComplexity::Easy);
    // Overwrites points 1 to 5 with records that carry just a number, which takes their stars away
    // while point 6 keeps the progress at 6. The refusal below therefore comes from the stars and
    // not from the progress.
    OnServer([](Turn& turn) {
        const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
        for (int32_t number = 1; number < 6; ++number) {
            ServerData::MapModePoint never;
            never.number = number;
            ModeProgress::Set(turn, story, never);
        }
    });
    EXPECT_FALSE(upgrade(2)) << "1 star of the 6 that level 3 asks";

    // The story map's last point caps the level that the core can reach at all.
    const Ptr<MultiplyPointMode> story = MechanicConfig::Instance()->StoryModeConfig.Load().As<MultiplyPointMode>();
    ASSERT_TRUE(story);
    // The test edits a loaded config that the manager reads too, so the guard puts the last point
    // back when the body ends, by whichever way it leaves.
    struct Restore {
        Ptr<MultiplyPointMode> story;
        int32_t last;
        ~Restore() { story->MaxPoint = last; }
    } restore{story, story->MaxPoint};
    EXPECT_EQ(turrets->MaxCoreLevel(), 4) << "the story's point 13 falls short of level 5's progress";
    story->MaxPoint = 9;
    EXPECT_EQ(turrets->MaxCoreLevel(), 3) << "progress 6 is the last that point 9 reaches";
    story->MaxPoint = -1;
    EXPECT_EQ(turrets->MaxCoreLevel(), 5) << "a map without a last point caps nothing";
}

TEST_F(Turrets, ALevelThatRisesWhileTheGameRunsMarksWhatItUnlocksOnce) {
    Boot();
    // The restart after this makes level 3 the starting point that later rises are measured from,
    // and drops any marks held in memory.
    SetCoreLevel(3);
    Restart();
    EXPECT_FALSE(turrets->HasNewTurrets(nullptr)) << "nothing is marked at start-up";
    EXPECT_FALSE(turrets->HasNewBuyableTurrets(nullptr));

    SetCoreLevel(5);
    EXPECT_EQ(events, (std::vector<std::string>{"level"})) << "the next query sets the marks";
    events.clear();
    // One query settles both kinds of mark: asking about a new turret also marks Sunspear as
    // buyable, hence "buy" beside "new". The next query, for Sunspear, then raises nothing.
    EXPECT_TRUE(turrets->IsNewTurret(Named("Breaker")));
    EXPECT_EQ(events, (std::vector<std::string>{"buy", "new"}));
    events.clear();
    EXPECT_TRUE(turrets->IsNewBuyableTurret(Named("Sunspear")));
    EXPECT_TRUE(events.empty()) << "a second query finds nothing new";
    for (const char* older : {"Bolt", "Hammer", "Lance", "Prism"}) {
        EXPECT_FALSE(turrets->IsNewTurret(Named(older))) << older;
        EXPECT_FALSE(turrets->IsNewBuyableTurret(Named(older))) << older;
    }
    EXPECT_TRUE(turrets->HasNewBuyableTurrets(Named("Sunspear")->TurretClass.Config()));
    EXPECT_FALSE(turrets->HasNewBuyableTurrets(Named("Bolt")->TurretClass.Config()));

    // Sunspear holds a buyable mark and Hammer holds no mark, yet both removals raise their event,
    // so a listener cannot take the event as proof that a mark was there.
    turrets->RemoveNewBuyableTurret(Named("Sunspear"));
    turrets->RemoveNewTurret(Named("Hammer"));
    EXPECT_EQ(events, (std::vector<std::string>{"buy", "new"})) << "even for a turret without a mark";
    EXPECT_FALSE(turrets->IsNewBuyableTurret(Named("Sunspear")));
    SetCoreLevel(5);
    EXPECT_FALSE(turrets->IsNewBuyableTurret(Named("Sunspear"))) << "the same level marks nothing again";
}

TEST_F(Turrets, AGrantedTurretIsOwnedAndNewAndNoLongerForSale) {
    Boot();
    SetCoreLevel(5);
    // Besides checking the mark, this query makes the manager set its marks now. Left out, their
    // events could mix with those of the grant that the test compares below.
    EXPECT_TRUE(turrets->IsNewBuyableTurret(Named("Sunspear")));
    events.clear();
    Grant("Sunspear");
    EXPECT_EQ(events, (std::vector<std::string>{"new", "buy", "turrets"}));
    EXPECT_TRUE(turrets->HasTurret(Named("Sunspear")));
    EXPECT_TRUE(turrets->IsNewTurret(Named("Sunspear")));
    EXPECT_FALSE(turrets->IsNewBuyableTurret(Named("Sunspear")));

    // A free turret that the server also lists as owned is one turret.
    OnServer([](Turn& turn) { turn.Me().Model().carrier->turrets->push_back(Named("Bolt")->ToResourceId()); });
    // The turn above calls no push of its own; starting again has the client take the owned list
    // afresh, with Bolt both free and listed.
    Restart();
    EXPECT_THAT(Names(turrets->GetTurretsByClass(Named("Bolt")->TurretClass.Config())),
                testing::ElementsAre("Bolt", "Breaker", "Hammer"));
    EXPECT_TRUE(turrets->HasTurret(Named("Sunspear")));
}

// A box gives a turret of its rank that the player lacks, and its alternative once there is none.
TEST_F(Turrets, ATurretBoxGivesAMissingTurretOfItsRankOrItsAlternative) {
    Boot();
    const auto box = ResourceSystem::Create<TurretProvider>("carrier/Box");
    box->AlternativeReward = ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
    // The player is at level 1, inside this entry's range of 1 to 3. Hammer is the one turret of
    // rank B here, so the first opening has a single possible result and the test does not hang on
    // a draw.
    box->TurretsByLevel.emplace(
        1, TurretsByLevelEntry{.MaxCoreLevel = 3,
                               .MinCoreLevel = 1,
                               .Turrets = std::vector<TurretConfigLink>{ConfigId<TurretConfig>(Named("Hammer")),
                                                                        ConfigId<TurretConfig>(Named("Bolt"))}});
    std::vector<Ptr<RewardResponse>> records;
    // Each opening replaces records with those of its own context, so the size of 1 checked after
    // the second opening does not count the first.
    const auto open = [&](Rank rank) {
        OnServer([&](Turn& turn) {
            Grant::Context context{.Turn = turn};
            Grant::TurretFromBox(context, *box, rank, ResourceId(7));
            records = context.Records;
        });
    };
    open(Rank::B);
    ASSERT_EQ(records.size(), 1u);
    const auto turret = records[0].As<TurretRewardResponse>();
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->TurretId, Named("Hammer")->ToResourceId());
    EXPECT_EQ(turret->TurretBoxId, ResourceId(7));
    EXPECT_TRUE(turrets->HasTurret(Named("Hammer")));
    EXPECT_TRUE(turrets->IsNewTurret(Named("Hammer")));

    open(Rank::B);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].As<CurrencyRewardResponse>()) << "the only turret of rank B is owned";
    open(Rank::C);
    EXPECT_TRUE(records.at(0).As<CurrencyRewardResponse>()) << "Bolt is free at this level";
}

// At level 3: owned and free by energy, then on sale by price, then locked by level. Lance, granted before its level
// made it free, is listed once.
TEST_F(Turrets, TheInventoryListsWhatCanBeInstalledFirst) {
    Boot();
    Grant("Lance");
    SetCoreLevel(3);
    // A null class means no filter, so all six turrets come back: Bolt and Lance are owned, Prism
    // and Hammer are on sale, Breaker and Sunspear are locked.
    EXPECT_THAT(Names(turrets->GetTurretsByClass(nullptr)),
                testing::ElementsAre("Bolt", "Lance", "Prism", "Hammer", "Breaker", "Sunspear"));
    EXPECT_TRUE(turrets->TurretAvailable(Named("Prism"))) << "unlocked, to be bought once installed";
    EXPECT_FALSE(turrets->TurretAvailable(Named("Breaker")));
    EXPECT_FALSE(turrets->HasTurret(Named("Prism")));
    EXPECT_EQ(turrets->UnlockTurretLevel(Named("Sunspear")), 5);
    EXPECT_TRUE(Named("Prism")->GetSlotData()->IsShopItem);
    EXPECT_FALSE(Named("Lance")->GetSlotData()->IsShopItem);
}

TEST_F(Turrets, AnArrangementKeepsTheClassBonusWhileItBuysBetterTurrets) {
    Boot();
    SetCoreLevel(5);
    const Ptr<TurretClassConfig> beams = Named("Lance")->TurretClass.Config();
    PlatformStatsBonus bonus;
    bonus.MinTurretsCount.emplace();
    // A later entry for one class replaces an earlier one: two beams are wanted, not three.
    for (const int32_t count : {1, 2})
        bonus.MinTurretsCount->push_back(
            PlatformStatsEntry{.TurretClass = ConfigId<TurretClassConfig>(beams->ConfigId()), .MinCount = count});
    bonus.MinTurretsCount->push_back(PlatformStatsEntry{.MinCount = 3});
    // The second argument bounds the total cost and the third the number of turrets. With 10 to
    // spend on 3 places, two beams meet the class minimum and Bolt fills the last place. With 2 to
    // spend no beam is bought and Bolt stands alone, so the minimum gives way to the budget.
    EXPECT_THAT(Names(turrets->GetBestTurrets(bonus, 10, 3)), testing::ElementsAre("Prism", "Prism", "Bolt"));
    EXPECT_THAT(Names(turrets->GetBestTurrets(bonus, 2, 3)), testing::ElementsAre("Bolt"));
    EXPECT_TRUE(turrets->GetBestTurrets(bonus, 10, 0).empty());
    EXPECT_TRUE(turrets->GetBestTurrets(bonus, 1, 3).empty());
    // Sunspear is for sale at this level and not owned, so the choice takes in turrets still to be
    // bought. One point less to spend rules it out and leaves Breaker.
    EXPECT_EQ(turrets->GetBestTurret(6, nullptr), Named("Sunspear")) << "the highest rank that fits";
    EXPECT_EQ(turrets->GetBestTurret(5, nullptr), Named("Breaker")) << "of equal rank the dearer";
    EXPECT_EQ(turrets->GetLowCostTurret(bonus, 3, {}), Named("Lance"));
}

TEST_F(Turrets, StatsFollowTheCoreLevelThroughItsMultipliers) {
    Boot();
    EXPECT_FLOAT_EQ(turrets->GetDamageMult(3), 1.3f);
    // Level 9 gives the same 1.8 that the hit points of level 5 use below.
    EXPECT_FLOAT_EQ(turrets->GetHpMult(9), 1.8f);
    // The three parts add up to 47, which the damage multiplier of level 5 brings to 75.2; for the
    // hit points below, 220 times 1.8 is 396.
    EXPECT_FLOAT_EQ(turrets->GetMiddleDamage(5), 1.6f * (24 + 15 + 8));
    EXPECT_FLOAT_EQ(Named("Bolt")->CurrentHitPoints(5), 1.8f * (120 + 60 + 40));
    // The calls above are given their level, while GetLimit takes none and reads the player's own,
    // so the core has to stand at 5 for the 900 entry to apply.
    SetCoreLevel(5);
    const auto limiter = Make<CoreLevelLimiterConfig>();
    limiter->Params = {CoreLevelLimiterConfig::CapacityParam{1, 100}, CoreLevelLimiterConfig::CapacityParam{5, 900}};
    EXPECT_EQ(limiter->GetLimit(), 900) << "the capacity at the player's core level";
}

TEST_F(Turrets, AReadyCoreRewardIsTakenOneAtATime) {
    Boot();
    // Two and a half hours hold two full rewards of 3600 seconds each, with half an hour over.
    client.Clock.Advance(TimeSpan::FromHours(2.5));
    client.Run(1);
    const DateTime before = AppController::Player()->LastCoreRewardTime();
    std::optional<bool> taken;
    RewardResults rewards;
    AppContainerHolder::Container()->Get<IServerManager>()->ApplyCoreReward(
        {Owner::None(), [&](bool ok, RewardResults results) {
             taken = ok;
             rewards = std::move(results);
         }});
    client.WaitUntil([&] { return taken.has_value(); });
    EXPECT_TRUE(*taken);
    EXPECT_FALSE(rewards.empty()) << "the salvage of level 1";
    // Taking one reward moves the time on by one hour from its old value, not to the present, so
    // the second reward and the spare half hour are kept.
    EXPECT_EQ(AppController::Player()->LastCoreRewardTime(), before.AddSeconds(3600)) << "one box of the two";
}

} // namespace
} // namespace corvane
