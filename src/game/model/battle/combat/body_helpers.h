#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"
#include "game/model/battle/combat/body_layer.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Body;
class Ship;

// Kills its body when a ship with one of the tags dies, as the escorts of a boss do.
class WaitForTargetDeath final : public Component {
public:
    std::vector<std::string> Tags;

    static void Describe(Fields<WaitForTargetDeath>& f);
    // Tags from a stage's spawn data: split at ";" and ",", trimmed, empty parts dropped.
    void SetTags(std::string_view text);
    // Tags for one spawn only: the object gets its authored tags back when it goes back to its pool.
    void SetSpawnTags(std::vector<std::string> tags);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShipDeath(Ship& ship, DamageReason reason);

    Ref<Body> _body;
    // The authored tags while a spawn's own are in force.
    std::optional<std::vector<std::string>> _templateTags;
};

// Kills a body when its animator enters the state that carries this behaviour.
class KillBodyAnimatorBehaviour final : public AnimatorBehaviour {
public:
    static void Describe(Fields<KillBodyAnimatorBehaviour>& f);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;

private:
    // The id of the body in the animated object's exposed property table.
    int32_t _target = 0;
    DamageReason _reason = DamageReason::Damage;
};

// Shows and hides named groups of objects; templates bind it to clip events and controls.
class ElementsHidingHelper final : public Component {
public:
    struct Category {
        std::string Name;
        std::vector<Ref<SceneObject>> Elements;

        static void Describe(Fields<Category>& f);
    };

    // What an unknown name acts on: nothing.
    static const Category EmptyCategory;

    std::vector<Category> Categories;

    static void Describe(Fields<ElementsHidingHelper>& f);

    void ShowAll();
    void HideAll();
    void Show(const std::string& categoryName);
    void Hide(const std::string& categoryName);

private:
    const Category& Find(const std::string& name) const;
    static void SetActive(const Category& category, bool active);
};

} // namespace corvane
