/*
 * Gives the effect tests live ships that carry an effect holder and a bonus holder, along with
 * quick ways to make the records those holders take. A test makes a record, sets the fields it
 * cares about, adds it through Effects or Bonuses and moves time on with Run.
 */
#pragma once

#include "../ships/ship_fixture.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/effects/effect_holder.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

// Ships with both holders, and effect and bonus records made in the test's own config store.
class KindsFixture : public ShipFixture {
protected:
    template <class T>
    Ptr<T> Record(EffectType type = EffectType::Persistent, float limit = 0) {
        // The counter goes up before the path is built, so two records of one test never share a
        // path.
        const Ptr<T> config = ResourceSystem::Create<T>(Args("Effects/K{0}", ++_ids), _ids);
        config->Params.Type = type;
        config->Params.Limit = limit;
        return config;
    }

    Ptr<BonusConfig> Bonus(std::vector<EffectConfigLink> effects) {
        const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>(Args("Bonuses/K{0}", ++_ids), _ids);
        bonus->EffectConfigs = std::move(effects);
        bonus->GroupPriority = 1;
        return bonus;
    }

    // Live, with its holders; `parts` adds more before the ship gathers them.
    Ref<Ship> Crewed(std::vector<Mount> mounts = {}, const std::string& name = "ship", Vector2 at = {50, 50},
                     BodyLayer layer = BodyLayer::NormalEnemy, std::function<void(SceneObject&)> parts = {}) {
        // The extra parts run after both holders are on the node, so they can already find them.
        // The check is needed because calling an empty function object throws.
        const Ref<Ship> ship = MakeShip(std::move(mounts), name, at, [parts](SceneObject& node) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
            if (parts)
                parts(node);
        });
        Live(ship, layer);
        return ship;
    }

    static Ref<EffectHolder> Effects(const Ref<Ship>& ship) { return ship->Node().GetComponent<EffectHolder>(); }
    static Ref<BonusHolder> Bonuses(const Ref<Ship>& ship) { return ship->Node().GetComponent<BonusHolder>(); }

    // Seconds of fixed steps.
    void Run(float seconds) { Steps(static_cast<int>(seconds / Time::FixedDelta + 0.5f)); }

private:
    // Shared by effects and bonuses. GoogleTest builds a new fixture for each test, so the count
    // starts again here every time.
    uint32_t _ids = 7000;
};

} // namespace corvane
