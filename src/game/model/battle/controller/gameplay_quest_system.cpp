/*
 * Carries the open battle quests through one battle: Init picks them and hands them the context,
 * Start sets them going, and SetResult asks each for its outcome. The quest list links the three
 * steps, so Init must come first.
 */
#include "game/model/battle/controller/gameplay_quest_system.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/missions/mission_result.h"
#include "game/model/quests/kinds/gameplay_quests.h"

namespace corvane {

const GameplayDefaultSystem<GameplayQuestSystem, IGameplayQuestSystem> registered(GameplaySystemKind::Quest);

void GameplayQuestSystem::Init(IGameplayContext& context) {
    _context = Ref<IGameplayContext>(&context);
    _questManager = AppContainerHolder::Get<IQuestManager>();
    _gameplayQuests.clear();
    for (const Ptr<IQuestData>& quest : _questManager->Quests()) {
        // Quests completed before the battle are left out, so they are not reported again.
        if (quest->Completed())
            continue;
        // The cast gives null for quests of other kinds, which are skipped.
        if (const Ptr<IGameplayQuest> gameplay = quest.As<IGameplayQuest>()) {
            gameplay->Init(context);
            _gameplayQuests.push_back(gameplay);
        }
    }
}

void GameplayQuestSystem::Start() {
    for (const Ptr<IGameplayQuest>& quest : _gameplayQuests)
        quest->Start();
}

void GameplayQuestSystem::SetResult(IMissionResult& result) {
    std::vector<ClientQuestInfo> completed;
    for (const Ptr<IGameplayQuest>& quest : _gameplayQuests)
        if (quest->OnMissionComplete(result.IsVictory()))
            completed.push_back(
                {.Quest = quest->Config()->ToResourceId(), .Count = static_cast<int32_t>(quest->GameplayCount())});
    // Emptied so that a second call asks no quest twice.
    _gameplayQuests.clear();
    result.SetCompletedGameplayQuests(std::move(completed));
}

} // namespace corvane
