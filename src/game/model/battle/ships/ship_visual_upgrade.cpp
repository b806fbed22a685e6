/*
 * Shows or hides parts of a ship to suit its level and the mission's complexity, and turns
 * animator states into events of the ship's life. ShipVisualUpgrade applies the level in OnStart
 * and the complexity in OnEnable, both through SetActive. The animator behaviours look up the Ship
 * on the animator's own node: entering one of three states kills its body, and leaving a state can
 * reset its sleep.
 */
#include "game/model/battle/ships/ship_visual_upgrade.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {

void ShipLevelConfig::Describe(Fields<ShipLevelConfig>& f) {
    f("LevelFrom", &ShipLevelConfig::LevelFrom);
    f("LevelTo", &ShipLevelConfig::LevelTo);
    f("Visuals", &ShipLevelConfig::Visuals);
}

void ShipComplexityConfig::Describe(Fields<ShipComplexityConfig>& f) {
    f("Complexity", &ShipComplexityConfig::Complexity);
    f("Visuals", &ShipComplexityConfig::Visuals);
}

void ShipVisualUpgrade::Describe(Fields<ShipVisualUpgrade>& f) {
    f("LevelConfigs", &ShipVisualUpgrade::LevelConfigs);
    f("ComplexityConfigs", &ShipVisualUpgrade::ComplexityConfigs);
    f("Ship", &ShipVisualUpgrade::_ship);
}

void ShipVisualUpgrade::OnPrepare() {
    _ship = Node().GetComponent<Ship>();
}

void ShipVisualUpgrade::OnStart() {
    // Without a ship or its data at this point, the level visuals stay as they were.
    if (_ship && _ship->Data())
        ApplyLevelConfig(_ship->Data()->EffectiveLevel());
}

void ShipVisualUpgrade::OnEnable() {
    if (IGameplayContext* context = ContextNullable())
        ApplyComplexityConfig(context->Options().Complexity);
}

// Both ends of a range count, and configs that do not match are switched off. With ranges 1 to 5
// and 6 to 10, level 6 hides the first and shows the second. A visual listed in several configs
// ends as the last of them sets it.
void ShipVisualUpgrade::ApplyLevelConfig(int level) {
    for (const ShipLevelConfig& config : LevelConfigs)
        SetActive(config.Visuals, config.LevelFrom <= level && level <= config.LevelTo);
}

void ShipVisualUpgrade::ApplyComplexityConfig(MissionComplexity complexity) {
    for (const ShipComplexityConfig& config : ComplexityConfigs)
        SetActive(config.Visuals, CheckComplexity(config.Complexity, complexity));
}

void ShipVisualUpgrade::SetActive(const std::vector<Ref<SceneObject>>& visuals, bool active) {
    for (const Ref<SceneObject>& visual : visuals)
        if (visual)
            visual->SetActive(active);
}

// Here current is the config's bit mask and target the mission's complexity. A mask of 0 fits
// every mission; otherwise it must hold all the wanted bits: 6 accepts 2, as 6 & 2 is 2, but
// refuses 1, as 6 & 1 is 0.
bool ShipVisualUpgrade::CheckComplexity(MissionComplexity current, MissionComplexity target) {
    const auto bits = static_cast<int32_t>(current);
    const auto wanted = static_cast<int32_t>(target);
    return bits == 0 || (bits & wanted) == wanted;
}

// Animator behaviours

void ShipAnimatorBehaviour::Describe(Fields<ShipAnimatorBehaviour>& f) {
    f.Base<AnimatorBehaviour>();
}

void ShipAnimatorBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    // The object's state AI changer hears of the new state first, also of one that kills the ship.
    if (const Ref<StateAIChanger> changer = animator.Node().GetComponent<StateAIChanger>())
        changer->OnAnimationStateChanged(state);
    // Set in each branch that goes on; any other state returns before the ship is looked up.
    DamageReason reason;
    if (state.Is(KillStateId))
        reason = DamageReason::Damage;
    else if (state.Is(KillTimeoutStateId))
        reason = DamageReason::Timeout;
    else if (state.Is(EndMissionStateId))
        reason = DamageReason::Destroy;
    else
        return;
    const Ref<Ship> ship = animator.Node().GetComponent<Ship>();
    if (ship && ship->Body())
        ship->Body()->Kill(reason);
}

void ShipAnimatorBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    if (!state.Is(ReadyStateId))
        return;
    if (const Ref<Ship> ship = animator.Node().GetComponent<Ship>())
        ship->ResetSleep();
}

void ResetSleepShipAnimatorBehaviour::Describe(Fields<ResetSleepShipAnimatorBehaviour>& f) {
    f.Base<AnimatorBehaviour>();
}

// Unlike ShipAnimatorBehaviour, resets the sleep on leaving whichever state it is attached to.
void ResetSleepShipAnimatorBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (const Ref<Ship> ship = animator.Node().GetComponent<Ship>())
        ship->ResetSleep();
}

const Registered<ShipLevelConfig, ShipComplexityConfig, ShipVisualUpgrade, ShipAnimatorBehaviour,
                 ResetSleepShipAnimatorBehaviour>
    registered;

} // namespace corvane
