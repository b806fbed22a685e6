/*
 * Checks how a GameplayContext builds its list of systems from the ones it is given and from
 * registered defaults, and how it then drives them. The doubles either write to one shared log, so
 * that a single vector shows the order across systems, or do nothing. The first test follows given
 * systems through construction, Start and two Disposes. The second swaps the default registered
 * for one kind and looks at contexts built with and without a given system of that kind.
 */
#include "game/model/battle/controller/gameplay_context.h"

#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/controller/gameplay_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Notes what the context does to it, in the order it happens, into a log that several systems share.
class LoggingScore final : public GameplayScore {
public:
    // The log is held by reference and must outlive the system; the tests declare it before the
    // systems and the context, so it is destroyed after them.
    LoggingScore(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

    void Init(IGameplayContext&) override { _log.push_back(_name + ".Init"); }
    void Start() override { _log.push_back(_name + ".Start"); }
    void Dispose() override { _log.push_back(_name + ".Dispose"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Unlike LoggingScore it does not log a dispose, which is why the expected dispose log names the
// two scores and no quests.
class LoggingQuests final : public Object, public IGameplayQuestSystem {
public:
    explicit LoggingQuests(std::vector<std::string>& log) : _log(log) {}

    void Init(IGameplayContext&) override { _log.push_back("quests.Init"); }
    void Start() override { _log.push_back("quests.Start"); }
    void SetResult(IMissionResult&) override {}

private:
    std::vector<std::string>& _log;
};

// Keeps the default collide system, which needs a running world, and the default loot system out of the way, so that
// the counts below see only the defaults under test.
class QuietCollide final : public Object, public IGameplayCollideSystem, public IGameplayCollectableSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void AddContact(const CollisionContact&) override {}
    void GenerateAndSpawn(Vector3, const CollectableMaker&, CollectableReason) override {}
    void AddGlobalSettings(const CollectableSettings&) override {}
    void RemoveGlobalSettings(const CollectableSettings&) override {}
};

Ptr<IGameplaySystem> Quiet() {
    const Ptr<QuietCollide> quiet = Make<QuietCollide>();
    // The class has two interface bases, so the cast names the one through which the system
    // pointer is taken. The first test reaches its expected pointer through Collide(), the same
    // interface.
    return Ptr<IGameplaySystem>(static_cast<IGameplayCollideSystem*>(quiet.Get()));
}

TEST(GameplayContext, GivenSystemsComeFirstFillTheirSlotsAndAreStartedAndDisposedInOrder) {
    std::vector<std::string> log;
    auto patrolScore = Make<LoggingScore>(log, "patrol");
    auto secondScore = Make<LoggingScore>(log, "second");
    auto quests = Make<LoggingQuests>(log);
    // With the null dropped, the given systems take indices 0 to 3: patrol, second, quests, quiet.
    // The collide system is therefore expected at 3.
    GameplayContext context(GameplayOptions{},
                            {nullptr, Ptr<IGameplaySystem>(patrolScore), Ptr<IGameplaySystem>(secondScore),
                             Ptr<IGameplaySystem>(quests), Quiet()});

    // An ASSERT, since the next line indexes entry 3 and must not run on a shorter list.
    ASSERT_GE(context.Systems().size(), 4u);
    EXPECT_EQ(context.Systems()[3].Get(), static_cast<IGameplaySystem*>(context.Collide().Get()))
        << "null entries are dropped";
    // Whatever stands from index 4 on was made by the context itself.
    for (size_t i = 4; i < context.Systems().size(); ++i) {
        IGameplaySystem* made = context.Systems()[i].Get();
        EXPECT_FALSE(dynamic_cast<IGameplayScoreSystem*>(made) || dynamic_cast<IGameplayQuestSystem*>(made) ||
                     dynamic_cast<IGameplayCollideSystem*>(made))
            << "given kinds get no default";
    }
    EXPECT_EQ(context.Score().Get(), patrolScore.Get()) << "the first system of a kind holds the slot";
    EXPECT_EQ(context.Quest().Get(), quests.Get());
    // Start has not been called yet, so these entries come from the constructor. The second score
    // is initialised too, although it holds no slot.
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Init", "second.Init", "quests.Init"}));

    log.clear();
    context.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Start", "second.Start", "quests.Start"}));

    log.clear();
    context.Dispose();
    EXPECT_TRUE(context.Disposed());
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Dispose", "second.Dispose"}));
    EXPECT_EQ(context.Score().Get(), patrolScore.Get()) << "the slots keep their systems";

    // Score() still returns its system here, so an empty log shows that Dispose walks the list and
    // not the slots.
    log.clear();
    context.Dispose();
    EXPECT_TRUE(log.empty()) << "a second dispose finds no systems";
}

// Logs nothing; its concrete type alone tells the test's default from any other target system.
class LoggingTargets final : public Object, public IGameplayTargetSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    uint32_t GetLaserMask(BodyLayer) override { return 0; }
};

TEST(GameplayContext, AKindLeftOutGetsItsRegisteredDefaultAfterTheGivenSystems) {
    // Stands in for the kind's own registration, which is put back at the end.
    struct PutBack {
        // Restoring in a destructor also covers an ASSERT that returns early. The registry is
        // static, so a changed entry would otherwise reach later tests.
        ~PutBack() { GameplayDefaultSystem<GameplayTargetSystem, IGameplayTargetSystem>{GameplaySystemKind::Target}; }
    } putBack;
    // The first function tells whether a system is of the kind, the second makes the default. Both
    // must be registered before the context is constructed.
    GameplayContext::RegisterDefault(
        GameplaySystemKind::Target,
        {[](IGameplaySystem& system) { return dynamic_cast<IGameplayTargetSystem*>(&system); },
         [] { return Ptr<IGameplaySystem>(Make<LoggingTargets>()); }});
    std::vector<std::string> log;
    auto score = Make<LoggingScore>(log, "score");
    auto quests = Make<LoggingQuests>(log);
    const auto collide = Quiet();
    GameplayContext context(GameplayOptions{}, {Ptr<IGameplaySystem>(score), Ptr<IGameplaySystem>(quests), collide});
    // Clearing the entry now does not affect the context above, which took its default during
    // construction.
    GameplayContext::RegisterDefault(GameplaySystemKind::Target, {});

    ASSERT_GE(context.Systems().size(), 4u);
    EXPECT_EQ(context.Systems()[0].Get(), static_cast<IGameplaySystem*>(score.Get()));
    EXPECT_TRUE(dynamic_cast<LoggingTargets*>(context.Target().Get())) << "the default fills the slot";
    const auto made = std::ranges::find(context.Systems(), static_cast<IGameplaySystem*>(context.Target().Get()),
                                        &Ptr<IGameplaySystem>::Get);
    // The three given systems hold indices 0 to 2, so the default can stand at 3 at the earliest.
    EXPECT_GE(made - context.Systems().begin(), 3) << "after the given systems";

    auto targets = Make<LoggingTargets>();
    // Registered again so that a default is on offer; without it the count of one below would
    // prove nothing.
    GameplayContext::RegisterDefault(
        GameplaySystemKind::Target,
        {[](IGameplaySystem& system) { return dynamic_cast<IGameplayTargetSystem*>(&system); },
         [] { return Ptr<IGameplaySystem>(Make<LoggingTargets>()); }});
    GameplayContext given(GameplayOptions{}, {Ptr<IGameplaySystem>(targets), Ptr<IGameplaySystem>(quests), collide});
    GameplayContext::RegisterDefault(GameplaySystemKind::Target, {});
    // A default made beside the given system would bring the count to 2.
    EXPECT_EQ(std::ranges::count_if(given.Systems(),
                                    [](const Ptr<IGameplaySystem>& system) {
                                        return dynamic_cast<IGameplayTargetSystem*>(system.Get()) != nullptr;
                                    }),
              1)
        << "a given system of the kind suppresses its default";
    EXPECT_EQ(given.Target().Get(), targets.Get());
}

} // namespace
} // namespace corvane
