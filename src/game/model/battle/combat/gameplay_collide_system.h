#pragma once

#include "base/object.h"
#include "engine/physics/layer_matrix.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/battle/combat/collision_contact.h"
#include "game/model/battle/controller/i_gameplay_systems.h"

#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class Body;
class Bullet;

// Turns the contacts of a physics step into damage once the step is over: body against body trades hits (or shows a
// blocked one), and loot touched by a ship's body is picked up. Each pair counts once a step, whichever side reported
// it, and one contact that throws costs only itself.
class GameplayCollideSystem final : public Object, public IGameplayCollideSystem, public ILateFixedUpdateListener {
public:
    // What each side of a collision takes.
    struct Amounts {
        float ToFirst = 0;
        float ToSecond = 0;
    };

    // The layer matrix that every battle starts from; effects may change the live one during a battle. The content's
    // table sets it at start-up.
    static void SetStartMatrix(LayerMatrix matrix) { _startMatrix = std::move(matrix); }

    GameplayCollideSystem();

    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;
    void AddContact(const CollisionContact& contact) override;
    void OnLateFixedUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Collision; }

    // By default layers: bullets may always be hit, the partner's craft never here, and nothing by the partner's.
    static bool IsAllowDamageTo(const Body& to, const Body& from);
    // Both sides trade as many hits as it takes to destroy the weaker one, or one hit with DamageOnce on either side.
    // `hitpoints` are hit points plus shield, `damage` what each side receives per hit.
    static Amounts CalcDamage(float hitpoints0, float hitpoints1, bool once0, bool once1, bool allow0, bool allow1,
                              float damage0, float damage1);
    static void AddBonusFromBullet(const Bullet* bullet, Body* body);

    size_t BufferedCount() const { return _contacts.size(); }

private:
    static constexpr size_t InitialCapacity = 100;

    void ProcessContact(const CollisionContact& contact);
    void ProcessBodyCollisions(Body& b0, Body& b1, Vector2 point);

    static inline std::optional<LayerMatrix> _startMatrix;

    std::vector<CollisionContact> _contacts;
    bool _disposed = false;
};

} // namespace corvane
