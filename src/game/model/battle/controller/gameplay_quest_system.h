#pragma once

#include "base/object.h"
#include "game/model/battle/controller/i_gameplay_systems.h"

#include <vector>

namespace corvane {

class IGameplayQuest;
class IQuestManager;

// Lets the player's open quests of the battle kinds count during a battle, and reports those it completed in the
// mission result.
class GameplayQuestSystem final : public Object, public IGameplayQuestSystem {
public:
    // Takes the quests that are open now, in the quest manager's order.
    void Init(IGameplayContext& context) override;
    void Start() override;
    // Asks each quest once; a completed one is reported with its battle count.
    void SetResult(IMissionResult& result) override;

private:
    std::vector<Ptr<IGameplayQuest>> _gameplayQuests;
    Ref<IGameplayContext> _context;
    Ref<IQuestManager> _questManager;
};

} // namespace corvane
