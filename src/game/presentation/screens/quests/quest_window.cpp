/*
 * Shows the quest list one item at a time and keeps it in step with what the presenter reports.
 * SetQuests replaces the whole list and starts a routine that calls CreateQuestItem for the
 * providers in turn, with a short wait between two; TakeQuest uses the same method to add a single
 * item later. FinishQuest and ExpireQuest only start an item's animation, and the item leaves when
 * its FinishAnimationEvent comes back with true. Listed items go out through ReleaseItem, whether
 * one leaves or the whole list is cleared.
 */
#include "game/presentation/screens/quests/quest_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/screens/quests/quest_items.h"

#include <algorithm>

namespace corvane {

void QuestWindow::Describe(Fields<QuestWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("DailyTimerText", &QuestWindow::DailyTimerText);
    f("EmptyDailyTimerString", &QuestWindow::EmptyDailyTimerString);
    f("EmptyLabelDaily", &QuestWindow::EmptyLabelDaily);
    f("EmptyLabelDailyTimer", &QuestWindow::EmptyLabelDailyTimer);
    f("QuestItemShowSound", &QuestWindow::QuestItemShowSound);
    f("QuestsContent", &QuestWindow::QuestsContent);
    f.Method("OnBackPressed", &QuestWindow::OnBackPressed);
}

const Registered<QuestWindow> registered;

void QuestWindow::AfterClose() {
    ScreenView<IQuestsView>::AfterClose();
    ClearQuests();
}

void QuestWindow::ReleaseItem(const Ref<BaseQuestItem>& item) {
    if (!item)
        return;
    // The reset comes before the despawn, so that a pooled item does not go back with this quest's
    // data or a running animation.
    item->ResetData();
    item->FinishAnimationEvent.RemoveAll(this);
    // An item with no pool marker has no pool to return to and is destroyed instead.
    if (const Ref<PoolMarker> marker = item->Node().GetComponent<PoolMarker>())
        marker->Despawn();
    else
        item->Node().Destroy();
}

void QuestWindow::ClearQuests() {
    StopRoutine(_showQuestsAnimateRoutine);
    // Closing the window comes through here as well, so the new number also retires a callback
    // that is still pending then.
    ++_listShown;
    // The exchange empties _questItems before the first release, so that code reached from a reset
    // or a despawn finds no half-released list.
    for (const Ref<BaseQuestItem>& item : std::exchange(_questItems, {}))
        ReleaseItem(item);
}

void QuestWindow::UpdateEmptyLabel() {
    if (EmptyLabelDaily)
        EmptyLabelDaily->SetActive(_questItems.empty());
}

// The label for an empty list stays as it was until the new list has been shown; OnQuestsShown
// then updates it.
void QuestWindow::SetQuests(const std::vector<Ptr<IQuestProvider>>& quests) {
    ClearQuests();
    _showQuestsAnimateRoutine = StartRoutine(ShowQuests(this, quests));
}

// Static, with its own reference and its own vector, because it runs on across several waits: the
// caller's list may be gone by the next step, and so may the window.
Routine QuestWindow::ShowQuests(Ref<QuestWindow> window, std::vector<Ptr<IQuestProvider>> quests) {
    const uint32_t shown = window->_listShown;
    const Action done{window.Get(), [window, shown] {
                          if (window && window->_listShown == shown)
                              window->OnQuestsShown();
                      }};
    bool taken = false;
    for (size_t i = 0; i < quests.size(); ++i) {
        if (!window)
            co_return;
        const bool last = i + 1 == quests.size();
        // The call stands left of the "or" so that it runs whatever taken holds. With 7 quests,
        // entries 0 to 6 appear 0.05 seconds apart, 0 to 4 ask for the sound, and only entry 6 can
        // take the callback.
        taken = window->CreateQuestItem(quests[i], static_cast<int32_t>(i), last, i < SoundItems, done) || taken;
        if (!last)
            co_yield WaitSeconds(ItemInterval);
    }
    // Covers an empty list and a last entry that could not be created, since no animation will
    // report the end for them.
    if (window && !taken)
        window->OnQuestsShown();
}

// A list that a later one replaced before its last item appeared does not come here.
void QuestWindow::OnQuestsShown() {
    UpdateEmptyLabel();
    // Showing() reads this handle, so clearing it marks the list as complete.
    _showQuestsAnimateRoutine = nullptr;
}

bool QuestWindow::CreateQuestItem(const Ptr<IQuestProvider>& provider, int32_t index, bool isLast, bool needSound,
                                  Action completeCallback) {
    if (!provider)
        return false;
    if (QuestItemShowSound && needSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(QuestItemShowSound.Config().Get(), Ref<Object>(this));
    const SceneObjectLink link = provider->ItemPrefab();
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    if (!prefab) {
        Log::Error("A quest entry has no item template");
        return false;
    }
    const Ref<SceneObject> parent =
        QuestsContent ? Ref<SceneObject>(&QuestsContent->Node()) : Ref<SceneObject>(&Node());
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
    const Ref<BaseQuestItem> item = spawned ? spawned->GetComponent<BaseQuestItem>() : nullptr;
    if (!item) {
        Log::Error("The quest item template {0} has no quest item", link.Path());
        if (spawned)
            spawned->Destroy();
        return false;
    }
    spawned->SetSiblingIndex(index);
    _questItems.push_back(item);
    // A pooled item may come round again, so an old subscription goes first and one animation end
    // is reported once.
    item->FinishAnimationEvent.RemoveAll(this);
    item->FinishAnimationEvent.Add(this, &QuestWindow::OnFinishAnimation);
    // By now the item is listed and subscribed, so an event raised while it takes its data reaches
    // OnFinishAnimation.
    provider->InitQuestItem(*item);
    // Both animations belong to the item's content, so that the item's reset ends them before its pool hands it out
    // again.
    const Ref<RectTransform> content = item->Content;
    if (const Ref<CanvasGroup> group = item->ContentCanvasGroup()) {
        group->Alpha = 0;
        if (content)
            Tweens::Between(content, 0.0f, 1.0f, 0.1f, [group](float alpha) {
                if (group)
                    group->Alpha = alpha;
            });
        else
            group->Alpha = 1;
    }
    Ref<Tween> scale;
    if (content) {
        const Ref<SceneObject> node = &content->Node();
        // Read before the item is enlarged, as this is the size the tween has to end on.
        const Vector3 own = node->LocalScale();
        scale = Tweens::Between(content, own * 1.1f, own, 0.06f,
                                [node](Vector3 value) {
                                    if (node)
                                        node->SetLocalScale(value);
                                })
                    ->SetDelay(0.07f)
                    ->SetEase(Ease::OutQuad);
        // The tween waits 0.07 seconds, so the enlarged size is set directly for that time. An
        // item of scale 1 starts at 1.1 and is back at 1 after 0.13 seconds, just after the 0.1
        // second fade.
        node->SetLocalScale(own * 1.1f);
    }
    if (!completeCallback || !isLast)
        return false;
    // Without content there is no tween to wait for, and the callback runs before this method
    // returns.
    if (scale)
        scale->OnComplete(std::move(completeCallback));
    else
        completeCallback();
    return true;
}

void QuestWindow::SetDailyQuestsRemaining(TimeSpan remaining) {
    if (!DailyTimerText || !EmptyLabelDaily)
        return;
    const std::string time = CommonUtility::FormatTimeSpan(remaining, 2, true, " ");
    DailyTimerText->SetText(Localized("lobby_quests_reset_text", time));
    if (EmptyLabelDailyTimer && !EmptyDailyTimerString.empty())
        EmptyLabelDailyTimer->SetText(Localized(EmptyDailyTimerString, time));
}

Ref<BaseQuestItem> QuestWindow::FindItem(const Ptr<IQuestData>& quest) const {
    if (!quest)
        return nullptr;
    const Ptr<IQuestConfig> config = quest->Config();
    // Quests match by config and not by data object, so another data object with the same config
    // still finds the row. Entries without quest data are passed over.
    const auto found = std::ranges::find_if(_questItems, [&](const Ref<BaseQuestItem>& item) {
        return item && item->QuestData() && item->QuestData()->Config().Get() == config.Get();
    });
    return found == _questItems.end() ? nullptr : *found;
}

void QuestWindow::FinishQuest(const RewardResultBase::List& rewards, const Ptr<IQuestData>& quest,
                              const Ptr<IQuestData>& nextQuest) {
    if (const Ref<BaseQuestItem> item = FindItem(quest))
        item->StartCompleteAnimation(rewards, nextQuest);
}

void QuestWindow::ExpireQuest(const Ptr<IQuestData>& quest) {
    if (const Ref<BaseQuestItem> item = FindItem(quest))
        item->StartExpireAnimation();
}

void QuestWindow::TakeQuest(const Ptr<IQuestProvider>& quest, int32_t index) {
    // The empty callback makes this a lone item: it appears with sound and animation but does not
    // count as the end of a list.
    CreateQuestItem(quest, index, true, true, {});
    UpdateEmptyLabel();
}

// The list may have become empty, and then shows its label.
void QuestWindow::OnFinishAnimation(BaseQuestItem& item, bool needRemove) {
    if (!needRemove)
        return;
    const auto found =
        std::ranges::find_if(_questItems, [&](const Ref<BaseQuestItem>& each) { return each.Get() == &item; });
    if (found == _questItems.end())
        return;
    // Keeps the item alive past the erase, which drops the list's reference and invalidates found.
    const Ref<BaseQuestItem> removed = *found;
    _questItems.erase(found);
    ReleaseItem(removed);
    UpdateEmptyLabel();
}

} // namespace corvane
