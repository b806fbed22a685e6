#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/scenes/scene_controller.h"

#include <vector>

namespace corvane {

class Label;

// A developer's scene for measuring weapon load: copies of one weapon template, with or without colliders, are put on
// a line, and an overlay shows the frame rate and the live bullets. Only a launch option reaches it.
class WeaponTestScene final : public SceneController {
public:
    // How often the shown rate changes, in real seconds.
    static constexpr double RatePeriod = 0.3;

    static void Describe(Fields<WeaponTestScene>& f);

    Routine Ready(Ptr<OpenSceneParameters> parameters) override;

    // A new weapon at a random point of the line; with no owner, on the local player's layer.
    void CreateNextGun(const Ref<SceneObject>& prefab);
    // Every weapon goes back to its pool or is destroyed.
    void Clear();
    void CreateWithColliders() { CreateNextGun(_prefab); }
    void CreateWithoutColliders() { CreateNextGun(_prefabNoCollider); }

    int Fps() const { return _fps; }
    const std::vector<Ref<SceneObject>>& Weapons() const { return _weaponList; }
    // Counts one frame at the real time given; the rate is the frames since the last change over the time since.
    void CountFrame(double now);
    // Starts counting afresh from the real time given.
    void ResetRate(double now) {
        _frames = 0;
        _lastTime = now;
    }

private:
    void OnStart() override;
    void OnTick() override;
    void BuildOverlay();

    SceneObjectLink _weaponPrefab;
    SceneObjectLink _weaponNoColliderPrefab;
    Ref<SceneObject> _spawnPosStart;
    Ref<SceneObject> _spawnPosEnd;
    int _frames = 0;
    double _lastTime = -1;
    int _fps = 0;
    Ref<SceneObject> _prefab;
    Ref<SceneObject> _prefabNoCollider;
    std::vector<Ref<SceneObject>> _weaponList;
    Ref<Label> _label;
    bool _ready = false;
};

} // namespace corvane
