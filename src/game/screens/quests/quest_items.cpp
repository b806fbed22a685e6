/*
 * Shows one quest as a list entry and carries its button through to the claim. SetData subscribes
 * to the quest and draws it, and later changes redraw it through UpdateContent. A click either
 * goes to the task or asks the quest manager to finish the quest, with a load window up while the
 * claim is pending. The claim's end, a refusal, a reset or disabling the item closes that window,
 * and the end of the animation tells the screen whether to keep the item.
 */
#include "game/screens/quests/quest_items.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/app/app_controller.h"
#include "game/content/strings/string_system.h"
#include "game/quests/kinds/quest_kind.h"
#include "game/quests/quest_manager_config.h"
#include "game/ui/widgets/buttons/button_controller.h"
#include "game/ui/widgets/progress/progress_bar.h"
#include "game/ui/windows/load_window.h"

namespace corvane {

void BaseQuestItem::Describe(Fields<BaseQuestItem>& f) {
    f("Content", &BaseQuestItem::Content);
    f.Method("OnButtonClick", &BaseQuestItem::OnButtonClick);
}

void QuestItem::Describe(Fields<QuestItem>& f) {
    f.Base<BaseQuestItem>();
    f("Button", &QuestItem::Button);
    f("CollectLabel", &QuestItem::CollectLabel);
    f("CompletedText", &QuestItem::CompletedText);
    f("GoLabel", &QuestItem::GoLabel);
    f("ProgressBar", &QuestItem::ProgressBar);
    f("QuestDescText", &QuestItem::QuestDescText);
    f("QuestNameText", &QuestItem::QuestNameText);
    f("QuestProgressText", &QuestItem::QuestProgressText);
}

void DailyQuestItem::Describe(Fields<DailyQuestItem>& f) {
    f.Base<QuestItem>();
}

void AchievementQuestItem::Describe(Fields<AchievementQuestItem>& f) {
    f.Base<QuestItem>();
}

const Registered<DailyQuestItem> registeredDaily;
const Registered<AchievementQuestItem> registeredAchievement;

// Leaves the old quest before it joins the new one, so the item listens to one quest at a time and
// setting the same quest twice adds no second handler. With null data the widgets keep what they
// showed.
void QuestItem::SetData(const Ptr<IQuestData>& data) {
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
    _questData = data;
    if (_questData)
        _questData->ChangeEvent.Add(this, &QuestItem::OnQuestChanged);
    UpdateContent();
}

// Stops listening but keeps the quest itself, so QuestData still answers afterwards.
void QuestItem::ResetData() {
    CloseLoadWindow();
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
}

void QuestItem::OnDisable() {
    // An item that is hidden during a claim must not leave the load window over the screen.
    CloseLoadWindow();
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
}

// Gives a string key, which UpdateContent localizes. The quest's custom label wins if it is set
// and not empty; a completed quest whose custom label is empty falls back to CollectLabel.
std::string QuestItem::ButtonTextKey() const {
    const Ptr<IQuestConfig> config = _questData ? _questData->Config() : nullptr;
    if (!config)
        return GoLabel;
    if (_questData->Completed())
        return config->CustomCollectLabel && !config->CustomCollectLabel->empty() ? *config->CustomCollectLabel
                                                                                  : CollectLabel;
    return config->CustomGoToLabel && !config->CustomGoToLabel->empty() ? *config->CustomGoToLabel : GoLabel;
}

// NotSet means that the quest leaves the choice to the item: CallToAction once completed, Normal
// before that.
ButtonState QuestItem::GetButtonState() const {
    const Ptr<IQuestConfig> config = _questData ? _questData->Config() : nullptr;
    if (!config)
        return ButtonState::Normal;
    if (_questData->Completed())
        return config->CustomCollectButtonState == ButtonState::NotSet ? ButtonState::CallToAction
                                                                       : config->CustomCollectButtonState;
    return config->CustomGoToButtonState == ButtonState::NotSet ? ButtonState::Normal : config->CustomGoToButtonState;
}

std::string QuestItem::GetQuestName(const IQuestData& data) const {
    const Ptr<IQuestConfig> config = data.Config();
    return config ? LocalizedOrKey(config->NameFormattedLocalized()) : std::string();
}

// Adds the place in the chain to the plain name: index 2 in a chain of five gives "Name (3/5)".
// Without a quest manager or a config the suffix is (0/1).
std::string AchievementQuestItem::GetQuestName(const IQuestData& data) const {
    int32_t position = 0, count = 1;
    if (const Ref<IQuestManager> quests = AppController::Quests(); quests && data.Config()) {
        const ConfigId<IQuestConfig> id(data.Config());
        position = quests->IndexInChain(id) + 1;
        if (const Ptr<QuestChainConfig> chain = quests->Chain(id); chain && chain->QuestConfigs)
            count = static_cast<int32_t>(chain->QuestConfigs->size());
    }
    return Args("{0} ({1}/{2})", QuestItem::GetQuestName(data), position, count);
}

// Redraws the whole item from the quest's current state. Each widget is optional, so a prefab may
// leave some out.
void QuestItem::UpdateContent() {
    if (!_questData)
        return;
    const bool completed = _questData->Completed();
    if (Button) {
        Button->Node().SetActive(true);
        Button->SetEnabledVisual(true, true, true);
        Button->SetLabel(LocalizedOrKey(ButtonTextKey()));
        Button->SetState(GetButtonState());
    }
    // The completed mark and the progress label take turns: one is shown exactly when the other is
    // hidden.
    if (CompletedText)
        CompletedText->SetActive(completed);
    if (QuestProgressText)
        QuestProgressText->Node().SetActive(!completed);
    if (QuestNameText)
        QuestNameText->SetText(GetQuestName(*_questData));
    if (QuestDescText)
        QuestDescText->SetText(_questData->Description());
    UpdateProgress();
    // The casts drop any fraction, so a count of 2.7 out of 5 reads 2/5.
    if (QuestProgressText)
        QuestProgressText->SetText(
            Args("{0}/{1}", static_cast<int64_t>(_questData->Count()), static_cast<int64_t>(_questData->NeedCount())));
}

// The two steps are independent, so a completed quest always ends on a full bar.
void QuestItem::UpdateProgress() {
    if (!ProgressBar || !_questData)
        return;
    if (!ApproximatelyEqual(_questData->Count(), _questData->NeedCount()))
        ProgressBar->SetData(_questData->Count(), _questData->NeedCount(), true);
    // Overrides the step above: a completed quest at 12 of 10 is first set to 12/10 and then to
    // 1/1.
    if (_questData->Completed())
        ProgressBar->SetData(1, 1, true);
}

void QuestItem::OnButtonClick() {
    if (!_questData)
        return;
    if (!_questData->Completed()) {
        _questData->Goto();
        return;
    }
    const Ref<IQuestManager> quests = AppController::Quests();
    // When Finish returns false no claim is pending, so no load window is asked for.
    if (!quests || !quests->Finish(_questData))
        return;
    // Set before the window is requested, as the callback below reads it to decide whether the
    // window may stay.
    _claiming = true;
    // Removing first keeps a second click from adding a second handler.
    quests->FinishFailedEvent.RemoveAll(this);
    quests->FinishFailedEvent.Add(this, &QuestItem::OnFinishFailed);
    LoadWindow::Show({this,
                      [this](LoadWindow& window) {
                          if (_claiming)
                              _loadPopup = &window;
                          else
                              window.Hide();
                      }},
                     20, {});
}

// A refused claim leaves the quest claimable, and nothing may keep the screen blocked.
void QuestItem::OnFinishFailed(const Ptr<IQuestData>& quest) {
    // The event belongs to the manager and names the quest that failed, so a failure of some other
    // quest leaves this item's window up.
    if (quest.Get() == _questData.Get())
        CloseLoadWindow();
}

// Ends the wait for a claim, and does no harm when none is pending. The flag is cleared first, so
// a window that opens later hides itself.
void QuestItem::CloseLoadWindow() {
    _claiming = false;
    if (const Ref<IQuestManager> quests = AppController::Quests())
        quests->FinishFailedEvent.RemoveAll(this);
    // The exchange empties the field before Hide runs, so a call that comes back in finds no
    // window to hide again.
    if (const Ref<LoadWindow> window = std::exchange(_loadPopup, nullptr))
        window->Hide();
}

// Plays nothing here: the rewards are unused and the finish is reported within this same call.
void QuestItem::StartCompleteAnimation(const RewardResultBase::List&, const Ptr<IQuestData>& nextData) {
    CloseLoadWindow();
    OnMoveCompleted(nextData);
}

void QuestItem::StartExpireAnimation() {
    CloseLoadWindow();
    OnMoveCompleted(nullptr);
}

// With a next quest the item is reused: it drops the old one, draws the new one and reports false.
// With none it reports true, which asks the screen to take it out. The report comes last, so a
// listener sees the item already showing its new quest.
void QuestItem::OnMoveCompleted(const Ptr<IQuestData>& nextData) {
    if (nextData) {
        ResetData();
        SetData(nextData);
        FinishAnimationEventEmit(false);
        return;
    }
    FinishAnimationEventEmit(true);
}

} // namespace corvane
