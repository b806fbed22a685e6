#pragma once

#include "engine/scene/component.h"

namespace corvane {

class IGameplayContext;

// The base of the battle's components: bodies, weapons, AIs, the stage, collectables and the HUD. Each finds the
// battle's systems through its context, which it takes from the running battle on first use and keeps for its life,
// since it belongs to that battle's scene.
class GameplayBehaviour : public Component {
public:
    // Both are null while no battle has a context.
    IGameplayContext* ContextNullable() const;
    IGameplayContext* Context() const { return ContextNullable(); }

private:
    mutable Ref<IGameplayContext> _context;
};

} // namespace corvane
