#pragma once

#include "base/signal.h"

namespace corvane {

class IGameplayContext;
class IMissionResult;

// One concern of a battle. Initialised when the battle is set up, started when its scene and network are ready.
class IGameplaySystem {
public:
    virtual ~IGameplaySystem() = default;

    // May not rely on the other systems being initialised yet.
    virtual void Init(IGameplayContext& context) = 0;
    // The player's ship is about to spawn.
    virtual void Start() = 0;
};

// The overdrive charges of the battle.
class IGameplayOverdriveSystem : public IGameplaySystem {
public:
    // Charges used in the whole battle.
    virtual int32_t AllUsedCount() const = 0;
};

// What the battle scores.
class IGameplayScoreSystem : public IGameplaySystem {
public:
    // Flown so far; grows while the player's ship exists.
    virtual float Distance() const = 0;
};

// Lets the player's open quests count during the battle.
class IGameplayQuestSystem : public IGameplaySystem {
public:
    // Before the result is completed: writes the quests that the battle completed into it.
    virtual void SetResult(IMissionResult& result) = 0;
};

} // namespace corvane
