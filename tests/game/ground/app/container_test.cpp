/*
 * Exercises the container that starts managers in order of their requirements and shuts them down
 * again, and the singletons tied to a scene. Fake managers write their starts and stops into one
 * shared string, so most tests compare a whole life cycle as text: a letter for a start, a tilde
 * before it for a shutdown, an exclamation mark for completion. The fixture registers a, b and c
 * in that order, and a test sets their hooks before calling Start.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/singleton.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Shared by all managers and outliving each test, so the fixture clears it first.
std::string trace;

// The letter makes each instantiation a type of its own, which lets requirements by type tell the
// managers apart.
template <char Name>
class Manager : public Object, public IManager {
public:
    std::function<void(Dependencies&)> Needs;
    std::function<void(Action ready)> OnInit = [](Action ready) { ready(); };

    void Declare(Dependencies& needs) override { Needs ? Needs(needs) : void(); }
    void Init(IContainer&, Action ready) override {
        trace += Name;
        OnInit(ready);
    }
    void OnShutdown() override {
        // Written before the throw, so the shutdown is recorded although it fails.
        trace += {'~', Name};
        throw Error("a failing shutdown stops nothing");
    }
};

struct Plain : Object, IInstant {};
struct OfScene : Object, ISceneInstant, IShutdownListener {
    void OnShutdown() override { trace += "~s"; }
};

class Container : public testing::Test {
protected:
    Container() {
        trace.clear();
        _module.AddManager(_a);
        _module.AddManager(_b);
        _module.AddManager(_c);
        AppContainerHolder::SetContainer(_container);
    }
    ~Container() override { AppContainerHolder::ReleaseInstance(); }

    void Start() {
        _container->Initialize(_module, {Owner::None(), [] { trace += "!"; }});
    }

    Ptr<Manager<'a'>> _a = Make<Manager<'a'>>();
    Ptr<Manager<'b'>> _b = Make<Manager<'b'>>();
    Ptr<Manager<'c'>> _c = Make<Manager<'c'>>();
    Ref<Manager<'c'>> _injected;
    AppModule _module;
    Ptr<AppContainer> _container = Make<AppContainer>();
    LogCapture _log;
};

TEST_F(Container, StartsByRequirementsOneAtATimeAndShutsDownAgainstRegistration) {
    Action ready;
    // Asking for c by injection puts a behind it, so the order becomes b, c, a instead of a, b, c.
    _a->Needs = [&](Dependencies& needs) { needs.Inject(_injected, "_injected"); };
    _b->OnInit = [&](Action action) { ready = action; };
    _container->ManagersInitialized.Add(Owner::None(), [](IContainer&) { trace += "?"; });
    Start();
    EXPECT_EQ(trace, "b");
    EXPECT_TRUE(_injected == _c);

    ready();
    // The second call must do nothing; otherwise one manager could advance the queue twice.
    ready();
    _container->Release();
    EXPECT_EQ(trace, "bca!?~c~b~a");
    // The fixture still owns c, so it is the release that empties the injected reference, not the
    // end of the object.
    EXPECT_FALSE(_injected);
}

TEST_F(Container, ACycleIsReportedBeforeAnyInit) {
    _a->Needs = [](Dependencies& needs) { needs.Require<Manager<'b'>>(); };
    _b->Needs = [](Dependencies& needs) { needs.Require<Manager<'a'>>(); };
    EXPECT_THROW(Start(), StateError);
    // Even c, which is outside the cycle, has not been started.
    EXPECT_EQ(trace, "");
    EXPECT_EQ(_log.Count("Can't insert manager"), 2);
}

TEST_F(Container, AReadyActionAfterReleaseStartsNothing) {
    Action ready;
    _a->OnInit = [&](Action action) { ready = action; };
    Start();
    _container->Release();
    ready();
    // All three are shut down, although b and c were never started, and the late action does not
    // start b.
    EXPECT_EQ(trace, "a~c~b~a");
}

TEST_F(Container, AThrowingInitIsNamedAndHoldsTheQueue) {
    _b->OnInit = [](Action) { throw Error("no config"); };
    Start();
    // Since b never reports ready, c is not started and completion is not announced.
    EXPECT_EQ(trace, "ab");
    EXPECT_TRUE(_log.Has("no config (" + TypeName(typeid(Manager<'b'>))));
}

TEST_F(Container, InstantsAreMadeOnRequestAndThoseOfASceneGoWithIt) {
    Start();
    EXPECT_FALSE(_container->TryGet<Plain>());
    const LazyProvider<OfScene> provider;
    // Holding the old object keeps its address from being reused, so the comparison with the new
    // one below is meaningful.
    const Ptr<OfScene> held = provider.Instance().Lock();
    const Ref<Plain> plain = _container->Get<Plain>();

    AppContainerHolder::ReleaseScene();
    EXPECT_EQ(trace, "abc!~s");
    EXPECT_FALSE(provider.Instance() == held);
    EXPECT_TRUE(_container->Get<Plain>() == plain);

    AppContainerHolder::ReleaseInstance();
    EXPECT_FALSE(provider.GetOptional());
    EXPECT_THROW(provider.Instance(), NullError);
}

TEST_F(Container, AModuleCompletesItselfFromKnownImplementations) {
    _a->Needs = [](Dependencies& needs) { needs.Require<Manager<'d'>>(); };
    // Nobody registers d; the container makes it from this factory because a requires it. It
    // starts after b and c, and a follows it.
    _module.AddDependencies({{ServiceType::Of<Manager<'d'>>(), [] { return Service::Of(Make<Manager<'d'>>()); }}});
    Start();
    EXPECT_EQ(trace, "bcda!");
}

struct Fleeting : BehaviourSingleton<Fleeting> {};
struct Lasting : BehaviourSingleton<Lasting> {
    static constexpr bool DontDestroySingleton = true;
};

TEST(Singletons, AComponentIsFoundBeforeOneIsMadeAndOnlyAMarkedOneOutlivesItsScene) {
    World world;
    const auto placed = SceneObject::Create("placed")->AddComponent<Fleeting>();
    // GetOptional does not search the scene, so the placed component becomes known only through
    // Instance.
    EXPECT_FALSE(Fleeting::GetOptional());
    EXPECT_EQ(&Fleeting::Instance(), placed.Get());
    const Ref<Lasting> lasting = &Lasting::Instance();

    world.ReplaceScenes("Next");
    EXPECT_FALSE(Fleeting::GetOptional());
    EXPECT_EQ(&Lasting::Instance(), lasting.Get());
}

} // namespace
} // namespace corvane
