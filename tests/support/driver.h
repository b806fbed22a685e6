#pragma once

#include "base/math/random.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/world.h"
#include "support/hands.h"
#include "support/log_watch.h"
#include "support/test_content.h"

namespace corvane {

// Runs a world with no display for a test, on a virtual clock and a seeded random source. An error or an exception
// that is logged fails the test unless it was expected. What the driver cannot do, it throws for.
//
//     Driver driver;
//     driver.Compile({{"battle/arena.scene.yaml", "children: {ship: {Ship: {Hull: 3}}}"}});
//     driver.LoadScene("arena");
//     const Ref<Ship> ship = driver.Get<Ship>("ship");
//     driver.WaitUntil([&] { return !ship; });
class Driver : public Hands {
public:
    static constexpr float FrameTime = 1.0f / 60;
    static constexpr float DefaultPatience = 30; // Virtual seconds.

    explicit Driver(uint64_t seed = 1) : _random(seed) {}

    // Content. Each of these opens every bundle of the package. Compiling needs the content compiler, which only the
    // tests link (driver_content.cpp).

    void Compile(const TestContent::Sources& sources);
    void OpenPackage(const std::filesystem::path& package);

    Ref<Scene> LoadScene(std::string pathOrName, LoadSceneMode mode = LoadSceneMode::Single);

    // An asset or a template by the tail of its path, without the extension: "ship" or "kit/button".
    template <class T>
    Ptr<T> Load(std::string_view name) {
        for (const std::string& path : PathsEndingIn(name)) {
            if (Ptr<T> asset = AssetLibrary::Current().Load<T>(path))
                return asset;
        }
        throw KeyError(Args("There is no {0} named '{1}'", TypeName(typeid(T)), name));
    }
    // A live copy of a template.
    Ref<SceneObject> Spawn(std::string_view name, Ref<SceneObject> parent = nullptr);

    // Objects

    // The first object, active or not, whose path ends in this one. Active ones come first.
    Ref<SceneObject> Find(std::string_view path) const;
    template <class T>
    Ref<T> Get(std::string_view path) const {
        if (const Ref<T> component = Find(path)->GetComponent<T>())
            return component;
        throw KeyError(Args("'{0}' has no {1}", path, TypeName(typeid(T))));
    }

    // Time

    void Step(int frames = 1) override;
    void Run(float seconds);
    // Steps until the condition holds, and returns how many frames that took. The patience counts the seconds that the
    // frames gave the world, which a driver paced by the wall clock makes longer than a frame's time each.
    int WaitUntil(const std::function<bool()>& condition, float patience = DefaultPatience);
    int WaitFor(const Ptr<Wait>& wait, float patience = DefaultPatience);

    void ExpectLog(std::string text) { _log.Expect(std::move(text)); }
    void AllowLog(std::string text) { _log.Allow(std::move(text)); }

    World& GetWorld() { return _world; }

protected:
    // Steps the world by that many seconds, which the waits count.
    void StepWorld(float seconds);

    // Then compiled content is opened beside that package, and does not take its place.
    virtual bool HasPackageOfItsOwn() const { return false; }

private:
    void CompileAndOpen();
    static std::vector<std::string> PathsEndingIn(std::string_view name);

    LogWatch _log;
    ScopedRandom _random;
    // Shared, so that a program without the compiler destroys a driver without naming the content's destructor.
    std::shared_ptr<TestContent> _content;
    World _world;
    double _stepped = 0; // Seconds that the world has been stepped by.
};

} // namespace corvane
