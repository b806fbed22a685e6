#pragma once

#include "effects_fixture.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {

// Ships and bodies that carry effects which grant: what they grant is a bonus made of one probe, so that counting the
// bonuses in force counts the firings.
class TriggerFixture : public EffectsFixture {
protected:
    // A body with both holders; with a ship of this control type unless none is asked for.
    // `parts` is put under the object before the ship gathers its parts.
    Holders SpawnShip(std::optional<ShipType> type = ShipType::Enemy, Plan plan = {},
                      std::function<void(SceneObject&)> parts = {}) {
        const int index = ++_ships;
        const Ptr<ShipConfig> config =
            type ? ResourceSystem::Create<ShipConfig>(Args("Ships/S{0}", index), 9000 + index) : nullptr;
        if (config)
            config->ControlType = *type;
        plan.Before = [config, parts](SceneObject& node, Body&) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
            if (parts)
                parts(node);
            if (!config)
                return;
            const Ref<Ship> ship = node.AddComponent<Ship>();
            SetField(*ship, "Config", ShipConfigLink(ConfigId<ShipConfig>(config->ConfigId())));
            ship->OnPrepare();
        };
        const Made made = Spawn(plan);
        return {made, made.Node->GetComponent<EffectHolder>(), made.Node->GetComponent<BonusHolder>()};
    }

    // What a trigger grants: a fresh bonus of one persistent probe.
    Ptr<BonusConfig> Reward() { return Bonus({Record<ProbeEffectConfig>()}); }

    template <class T>
    Ptr<T> Trigger(float minTime = 0) {
        const Ptr<T> config = Record<T>();
        config->MinTime = minTime;
        config->Bonuses = std::vector<BonusConfigLink>{Reward()};
        return config;
    }

    static size_t Granted(const Holders& object) { return object.Bonuses ? object.Bonuses->Bonuses().size() : 0; }

    static void Hit(const Holders& object, float value, DamageReason reason = DamageReason::Damage,
                    DamageType type = DamageType::Base) {
        object.Object.Body->ApplyDamage({type, value}, {50, 50}, true, reason, nullptr);
    }

    template <class T>
    static T* As(const Ptr<IEffect>& effect) {
        return dynamic_cast<T*>(effect.Get());
    }

private:
    int _ships = 0;
};

} // namespace corvane
