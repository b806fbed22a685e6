/*
 * Keeps the battle's running tallies and ticks its AIs. Rewards, tags and mission progress live in
 * the battle data, and the pickup count in the context's score system; without them the calls
 * change no tally and the queries answer 0. AIs sit in a slot table whose freed slots are reused,
 * and registering, unregistering and the update pass all rely on a slot's index staying the same
 * while its AI is registered.
 */
#include "game/model/battle/gameplay_manager.h"

#include "base/log.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/engine_utils/camera/camera_effects.h"
#include "game/ground/engine_utils/vibration.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/pickup_item.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

void GameplayManager::Quake(float power) {
    if (const Ref<CameraEffectHolder> holder = CameraEffectHolder::Instance())
        holder->QuakeEffect(power, Ease::InOutSine, 0, ScreenEffect::EffectDirection::Full, 0, 90, true, false);
}

void GameplayManager::Vibrate(int64_t milliseconds) {
    if (const Ptr<Settings> settings = Settings::Instance(); settings && settings->UseVibration())
        Vibration::Vibrate(milliseconds);
}

float GameplayManager::GetMissionProgress() const {
    // The context's own options come first; the stored ones serve only while there is no context.
    const GameplayOptions* options = _context ? &_context->Options() : _options ? &*_options : nullptr;
    if (!_data || !options)
        return 0;
    const Ptr<GameMissionConfig> mission = options->Mission.Config();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    if (!stage)
        return 0;
    // Stays 0 when there is no stage system, controller or interpreter, and the progress is still
    // computed from it.
    float position = 0;
    if (const Ref<IGameplayStageSystem> system = _context ? _context->Stage() : nullptr;
        system && system->Controller()) {
        if (const StageInterpreter* interpreter = system->Controller()->Interpreter())
            position = interpreter->Position();
    }
    const ModePointType type =
        options->Point && options->Point->Config() ? options->Point->Config()->PointType : ModePointType::Common;
    return _data->MissionProgress(type, position, stage->Length);
}

// The caller has to keep the returned slot in the AI's UpdateToken, since UnregisterAI finds the
// AI by it. Freed slots go out last in, first out: with slots 0 to 2 taken, if 1 leaves, the next
// AI gets 1 and the table stays at three.
int GameplayManager::RegisterAI(AIBase& ai) {
    if (_freeAISlots.empty()) {
        _ais.emplace_back(&ai);
        // Room in the free list for every slot, so that an AI that leaves, at a death, takes no memory.
        if (_freeAISlots.capacity() < _ais.capacity())
            _freeAISlots.reserve(_ais.capacity());
        return static_cast<int>(_ais.size()) - 1;
    }
    const int slot = _freeAISlots.back();
    _freeAISlots.pop_back();
    _ais[static_cast<size_t>(slot)] = &ai;
    return slot;
}

void GameplayManager::UnregisterAI(AIBase& ai) {
    const int slot = ai.UpdateToken;
    // The pointer comparison protects a slot that has since gone to another AI. A repeated call
    // ends here too, because the first one set the token to -1.
    if (slot < 0 || static_cast<size_t>(slot) >= _ais.size() || _ais[static_cast<size_t>(slot)].Get() != &ai)
        return;
    // Emptied rather than erased: erasing would shift the later AIs away from their tokens and
    // upset a pass of UpdateAI that is under way.
    _ais[static_cast<size_t>(slot)] = nullptr;
    _freeAISlots.push_back(slot);
    ai.UpdateToken = -1;
}

void GameplayManager::AddReward(const Ptr<IRewardObject>& reward) {
    if (!reward || !_data)
        return;
    _data->MutableRewards().push_back(reward);
    // Raised after the push, so a listener that asks for the counts already finds the new reward
    // in them.
    RewardsChangeEvent();
}

bool GameplayManager::ApplyCollectable(Collectable& collectable, const Ref<Body>& target) {
    // Held: applying returns the collectable to its pool, and its tags are read after.
    const Ptr<Collectable> held(&collectable);
    if (!collectable.Apply(target))
        return false;
    if (!collectable.Tags.empty())
        AddCollectableTags(collectable.Tags);
    return true;
}

void GameplayManager::AddCollectableTags(const std::vector<TagConfigLink>& tags) {
    if (!_data)
        return;
    std::vector<ResultTagItem>& list = _data->CollectableTags();
    for (const TagConfigLink& tag : tags) {
        if (!tag)
            continue;
        // Entries stay unique by tag: the tags A, B, A on an empty list give A with 2 and B with
        // 1.
        const auto found = std::ranges::find(list, tag, &ResultTagItem::Tag);
        if (found != list.end())
            ++found->Count;
        else
            list.push_back({.Tag = tag, .Count = 1});
    }
}

void GameplayManager::OnPickupItem(PickupItem& item) {
    if (!item.IsCollectable() || !_data || _data->State != GameplayState::Started)
        return;
    if (!item.CollectableTags().empty())
        AddCollectableTags(item.CollectableTags());
    CollectPickupItem(item);
}

void GameplayManager::CollectPickupItem(PickupItem&) {
    if (!_data || _data->State != GameplayState::Started || !_context)
        return;
    if (const Ref<IGameplayScoreSystem> score = _context->Score())
        score->SetPickupItemsCount(score->PickupItemsCount() + 1);
    _needPickupItemsSync = true;
}

int32_t GameplayManager::GetTotalRewardCount() const {
    return _data ? static_cast<int32_t>(_data->Rewards().size()) : 0;
}

int32_t GameplayManager::GetRewardCount(const TagConfigLink& tag) const {
    if (!_data)
        return 0;
    int32_t count = 0;
    // A reward may have no tag list at all, so that is tested before the search.
    for (const Ptr<IRewardObject>& reward : _data->Rewards())
        if (reward && reward->Tags && std::find(reward->Tags->begin(), reward->Tags->end(), tag) != reward->Tags->end())
            ++count;
    return count;
}

void GameplayManager::UpdateAI(float deltaTime) {
    // An AI registered during the pass ticks from the next one.
    const size_t count = _ais.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since an AI's update may register another and make the table
        // reallocate, which would invalidate iterators.
        const Ref<AIBase> ai = _ais[i];
        if (!ai)
            continue;
        try {
            ai->GameplayUpdate(deltaTime);
        } catch (const std::exception& exception) {
            // The catch is inside the loop, so one failing AI does not keep the rest from their
            // tick.
            Log::Error("Broken AI {0}", ai->Node().Name());
            Log::Exception(exception);
            UnregisterAI(*ai);
            ai->Node().Destroy();
        }
    }
}

} // namespace corvane
