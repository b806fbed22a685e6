/*
 * Checks how a GameplayContext treats the systems handed to it: which one holds the slot of its
 * kind, when a registered default joins them, and in what order Init, Start and Dispose reach
 * them. The doubles write into one vector owned by the test, so calls to different systems read as
 * a single sequence. Init runs while the context is being constructed, which is why the log
 * already has entries before Start is called. The second test changes the static registry of
 * defaults and has to put it back after building a context.
 */
#include "game/battle/controller/gameplay_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Notes what the context does to it, in the order it happens, into a log that several systems share.
class LoggingScore final : public Object, public IGameplayScoreSystem {
public:
    // The log is held by reference, so the test's vector must outlive the system. The name is the
    // prefix that tells two systems of the same kind apart.
    LoggingScore(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

    void Init(IGameplayContext&) override { _log.push_back(_name + ".Init"); }
    void Start() override { _log.push_back(_name + ".Start"); }
    void Dispose() override { _log.push_back(_name + ".Dispose"); }
    float Distance() const override { return 0; }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Dispose is not overridden here, so the quests leave no entry in the log when the context is
// disposed.
class LoggingQuests final : public Object, public IGameplayQuestSystem {
public:
    explicit LoggingQuests(std::vector<std::string>& log) : _log(log) {}

    void Init(IGameplayContext&) override { _log.push_back("quests.Init"); }
    void Start() override { _log.push_back("quests.Start"); }
    void SetResult(IMissionResult&) override {}

private:
    std::vector<std::string>& _log;
};

// Keeps the default collide system, which needs a running world, out of the way.
class QuietCollide final : public Object, public IGameplayCollideSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void AddContact(const CollisionContact&) override {}
};

TEST(GameplayContext, GivenSystemsComeFirstFillTheirSlotsAndAreStartedAndDisposedInOrder) {
    std::vector<std::string> log;
    auto patrolScore = Make<LoggingScore>(log, "patrol");
    auto secondScore = Make<LoggingScore>(log, "second");
    auto quests = Make<LoggingQuests>(log);
    GameplayContext context(GameplayOptions{},
                            {nullptr, Ptr<IGameplaySystem>(patrolScore), Ptr<IGameplaySystem>(secondScore),
                             Ptr<IGameplaySystem>(quests), Ptr<IGameplaySystem>(Make<QuietCollide>())});

    // Four of the five entries handed over are real, and the tag system's default brings the count
    // back to five.
    EXPECT_EQ(context.Systems().size(), 5u)
        << "null entries are dropped, given kinds get no default, and the tag system's default comes after them";
    EXPECT_EQ(context.Score().Get(), patrolScore.Get()) << "the first system of a kind holds the slot";
    EXPECT_EQ(context.Quest().Get(), quests.Get());
    // Both score systems are initialised although one slot exists for them: losing the slot does
    // not take a system out of the calls that follow.
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Init", "second.Init", "quests.Init"}));

    log.clear();
    context.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Start", "second.Start", "quests.Start"}));

    log.clear();
    context.Dispose();
    EXPECT_TRUE(context.Disposed());
    EXPECT_EQ(log, (std::vector<std::string>{"patrol.Dispose", "second.Dispose"}));
    EXPECT_EQ(context.Score().Get(), patrolScore.Get()) << "the slots keep their systems";

    log.clear();
    context.Dispose();
    EXPECT_TRUE(log.empty()) << "a second dispose finds no systems";
}

// Logs nothing: the test tells it by its pointer and by its place in Systems().
class LoggingTargets final : public Object, public IGameplayTargetSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    uint32_t GetLaserMask(BodyLayer) const override { return 0; }
};

TEST(GameplayContext, AKindLeftOutGetsItsRegisteredDefaultAfterTheGivenSystems) {
    // Stands in for a kind's own registration, and takes it back afterwards.
    GameplayContext::RegisterDefault(
        GameplaySystemKind::Target,
        {[](IGameplaySystem& system) { return dynamic_cast<IGameplayTargetSystem*>(&system); },
         [] { return Ptr<IGameplaySystem>(Make<LoggingTargets>()); }});
    std::vector<std::string> log;
    auto score = Make<LoggingScore>(log, "score");
    auto quests = Make<LoggingQuests>(log);
    const auto collide = Ptr<IGameplaySystem>(Make<QuietCollide>());
    GameplayContext context(GameplayOptions{}, {Ptr<IGameplaySystem>(score), Ptr<IGameplaySystem>(quests), collide});
    // An empty entry takes the default back. The registry is static, so a default left in it would
    // reach contexts built later, and a count such as the five systems in the test above would
    // come out as six.
    GameplayContext::RegisterDefault(GameplaySystemKind::Target, {});

    // The defaults follow in the order of their kinds: the tag system's, then this one.
    ASSERT_EQ(context.Systems().size(), 5u);
    // The list holds IGameplaySystem pointers, so the cast compares both sides as the same base
    // class.
    EXPECT_EQ(context.Systems()[0].Get(), static_cast<IGameplaySystem*>(score.Get()));
    EXPECT_TRUE(context.Target()) << "the default fills the slot";
    // Indices 0 to 2 are the given systems and 3 is the tag system's default, which puts this one
    // at 4.
    EXPECT_EQ(context.Systems()[4].Get(), static_cast<IGameplaySystem*>(context.Target().Get()));

    auto targets = Make<LoggingTargets>();
    GameplayContext::RegisterDefault(
        GameplaySystemKind::Target,
        {[](IGameplaySystem& system) { return dynamic_cast<IGameplayTargetSystem*>(&system); },
         [] { return Ptr<IGameplaySystem>(Make<LoggingTargets>()); }});
    // Three given systems and the tag system's default make four; a fifth would mean that the
    // registered target default had been created as well.
    GameplayContext given(GameplayOptions{}, {Ptr<IGameplaySystem>(targets), Ptr<IGameplaySystem>(quests), collide});
    GameplayContext::RegisterDefault(GameplaySystemKind::Target, {});
    EXPECT_EQ(given.Systems().size(), 4u) << "a given system of the kind suppresses its default";
    EXPECT_EQ(given.Target().Get(), targets.Get());
}

} // namespace
} // namespace corvane
