/*
 * Runs the rows of a quest list: what a row shows, what its button does and how it slides away.
 * For a quest row, SetData binds a quest and draws it, and OnButtonClick asks the quest manager to
 * finish it and holds the row in a claiming state. StartCompleteAnimation ends that state,
 * presents the rewards by popup or flying icons, then slides the row out. OnMoveCompleted either
 * brings the row back with the next quest or collapses it, and the finish event carries true when
 * the row has left for good. The daily reward and offer rows share the slide but follow the bonus
 * manager and a show condition instead.
 */
#include "game/presentation/screens/quests/quest_items.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/bonuses/bonus_quests.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/rewards_helper.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/quests/kinds/quest_kind.h"
#include "game/model/quests/quest_helper.h"
#include "game/model/quests/quest_manager_config.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {

void BaseQuestItem::Describe(Fields<BaseQuestItem>& f) {
    f("Content", &BaseQuestItem::Content);
    f.Method("OnButtonClick", &BaseQuestItem::OnButtonClick);
}

void QuestItem::Describe(Fields<QuestItem>& f) {
    // Base brings in the content field and the button method of BaseQuestItem, so a derived row
    // lists just what it adds.
    f.Base<BaseQuestItem>();
    f("_back", &QuestItem::_back);
    f("_completedBack", &QuestItem::_completedBack);
    f("_normalBack", &QuestItem::_normalBack);
    f("Button", &QuestItem::Button);
    f("CollectLabel", &QuestItem::CollectLabel);
    f("CompletedText", &QuestItem::CompletedText);
    f("GoLabel", &QuestItem::GoLabel);
    f("layout", &QuestItem::layout);
    f("layoutMinHeight", &QuestItem::layoutMinHeight);
    f("ProgressBar", &QuestItem::ProgressBar);
    f("QuestCompleteSound", &QuestItem::QuestCompleteSound);
    f("QuestDescText", &QuestItem::QuestDescText);
    f("QuestNameText", &QuestItem::QuestNameText);
    f("QuestProgressText", &QuestItem::QuestProgressText);
    f("RewardSlot", &QuestItem::RewardSlot);
}

void DailyQuestItem::Describe(Fields<DailyQuestItem>& f) {
    f.Base<QuestItem>();
}

void AchievementQuestItem::Describe(Fields<AchievementQuestItem>& f) {
    f.Base<QuestItem>();
}

void DailyQuestRewardItem::Describe(Fields<DailyQuestRewardItem>& f) {
    f.Base<BaseQuestItem>();
    f("_completed", &DailyQuestRewardItem::_completed);
    f("_rewardButton", &DailyQuestRewardItem::_rewardButton);
    f("_back", &DailyQuestRewardItem::_back);
    f("_normalBack", &DailyQuestRewardItem::_normalBack);
    f("_completedBack", &DailyQuestRewardItem::_completedBack);
    f("_openString", &DailyQuestRewardItem::_openString);
    f("_collectString", &DailyQuestRewardItem::_collectString);
}

void BattlePassOfferQuestItem::Describe(Fields<BattlePassOfferQuestItem>& f) {
    f.Base<BaseQuestItem>();
}

// The two base classes are left out, as they serve the four rows listed here through inheritance.
const Registered<DailyQuestItem, AchievementQuestItem, DailyQuestRewardItem, BattlePassOfferQuestItem> registered;

namespace {

// The size the buttons' labels are given; it shows once a label comes back after an empty one.
constexpr float ButtonFontSize = 25;

// An unset sound or a missing sound manager means silence, so callers need no check of their own.
void PlaySound(const SoundEventsChainLink& sound, Object& scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(&scope));
}

void SetBack(const Ref<Image>& back, const SpriteLink& sprite) {
    if (back)
        back->SetSprite(sprite.Config());
}

// Read anew for each slide, so the distance follows the current width instead of one kept from
// start-up.
float ScreenWidth() {
    return static_cast<float>(Screen::Width());
}

} // namespace

// --- BaseQuestItem

void BaseQuestItem::OnCreate() {
    // The canvas group is optional: OnMoveCompleted tests for it before it touches the alpha.
    if (Content)
        _contentCanvasGroup = Content->Node().GetComponent<CanvasGroup>();
}

// The target is an absolute x, counted in screen widths: with screens at 1 and a width of 1080 the
// content ends at x 1080. A row without content gets null, and the caller must then run its
// completion step itself, because no tween will ever call it.
Ref<Tween> BaseQuestItem::MoveContent(float screens, float delay, Ease ease) {
    if (!Content)
        return nullptr;
    // The height is read once and written with every step of the slide, so only x changes.
    const Vector2 from = Content->AnchoredPosition();
    return Tweens::Property(Content, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                            Vector2(screens * ScreenWidth(), from.y), MoveSeconds)
        ->SetDelay(delay)
        ->SetEase(ease);
}

void BaseQuestItem::ResetContent() {
    if (!Content)
        return;
    // The tweens go first; a slide still running would move the content away again after the
    // offsets are restored.
    Tweens::KillAll(Content);
    const Vector2 min = Content->OffsetMin();
    const Vector2 max = Content->OffsetMax();
    // Only the horizontal offsets return to zero. Offsets of (1080, -5) and (1080, 5) become (0,
    // -5) and (0, 5), so the vertical placement of the row survives.
    Content->SetOffsets({0, min.y}, {0, max.y});
    Content->Node().SetLocalScale(Vector3::One);
}

// Tells whether at least one icon took off; StartCompleteAnimation uses the answer to decide if
// the slide has to wait. An empty list gives false.
bool BaseQuestItem::FlyReward(const RewardResultBase::List& rewards, Vector3 startPosition) {
    const Ref<FlyIconManager> flyIcons = AppContainerHolder::GetOptional<FlyIconManager>();
    bool flew = false;
    for (const Ptr<RewardResultBase>& reward : rewards) {
        if (!reward)
            continue;
        // The general flight is tried only for a reward that the manager did not fly itself, so no
        // reward flies twice.
        if (flyIcons && flyIcons->FlyReward(reward, startPosition))
            flew = true;
        else if (FlyOtherReward(reward, startPosition, 1, 0))
            flew = true;
    }
    return flew;
}

Ref<TweenSequence> BaseQuestItem::FlyOtherReward(const Ptr<RewardResultBase>& reward, Vector3 startPosition,
                                                 int32_t itemsCount, float radius) {
    const Ref<FlyIconManager> flyIcons = AppContainerHolder::GetOptional<FlyIconManager>();
    const Ptr<UnislotData> slot = reward ? reward->GetSlotData() : nullptr;
    IFlyIconTarget* target = flyIcons ? flyIcons->GetDefaultFlyIconTarget() : nullptr;
    // A target can exist only when the manager does, so passing this test also covers the use of
    // flyIcons below. The null returned here counts as not flown in FlyReward.
    if (!slot || !slot->Icon().Valid() || !target)
        return nullptr;
    // The icons set out around the start position within the given radius and meet at the target
    // with radius 0. FlyReward asks for one icon and radius 0, so that icon leaves from the exact
    // start.
    return flyIcons->Apply(UIRoot::FlyIconCanvas(), slot->Icon(), 2000, itemsCount,
                           FlyData(1.3f, startPosition, radius), FlyData(0.8f, target->Position(), 0), {}, false, 0.09f,
                           false, false, true);
}

// --- QuestItem

void QuestItem::SetData(const Ptr<IQuestData>& data) {
    // The old quest is let go before the new one is bound. Binding the same quest twice therefore
    // leaves one subscription, not two.
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
    // The cached reward belongs to the previous quest; clearing it makes QuestReward look up the
    // new one on its next call.
    _questReward = nullptr;
    _questData = data;
    if (_questData)
        _questData->ChangeEvent.Add(this, &QuestItem::OnQuestChanged);
    UpdateContent();
}

// Also cancels whatever a finish had started: the slides, the collapse and the wait for a rewards popup, so that a
// pooled item that comes back takes out no other quest's row.
void QuestItem::ResetData() {
    // A rewards popup remembers the number it was opened under. If it opened at 4 and a reset made
    // it 5, its late callback finds the mismatch and leaves the row alone.
    ++_presentation;
    ResetContent();
    // Stopped before the minimum height is restored below, or the collapse would go on shrinking
    // the row.
    Tweens::Kill(_heightTween);
    CloseLoadWindow();
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
    if (layout)
        layout->SetMinHeight(static_cast<float>(layoutMinHeight));
}

void QuestItem::OnDisable() {
    // A row that goes away during a claim must not leave the load window standing over the screen.
    CloseLoadWindow();
    if (_questData)
        _questData->ChangeEvent.RemoveAll(this);
}

const Ptr<IRewardObject>& QuestItem::QuestReward() const {
    // Looked up on first use and kept until SetData clears it. A null result is not remembered, so
    // the next call tries again. The method returns a reference to the cache, which a later
    // SetData changes.
    if (!_questReward && _questData)
        _questReward = QuestHelper::GetQuestReward(*_questData);
    return _questReward;
}

// Gives a string key, not the text; UpdateContent localizes it. An empty custom label counts as
// none, and a quest without a config falls back to GoLabel.
std::string QuestItem::ButtonTextKey() const {
    const Ptr<IQuestConfig> config = _questData ? _questData->Config() : nullptr;
    if (!config)
        return GoLabel;
    if (_questData->Completed())
        return config->CustomCollectLabel && !config->CustomCollectLabel->empty() ? *config->CustomCollectLabel
                                                                                  : CollectLabel;
    return config->CustomGoToLabel && !config->CustomGoToLabel->empty() ? *config->CustomGoToLabel : GoLabel;
}

ButtonState QuestItem::GetButtonState() const {
    const Ptr<IQuestConfig> config = _questData ? _questData->Config() : nullptr;
    if (!config)
        return ButtonState::Normal;
    if (_questData->Completed()) {
        // A reward that does not fit takes the highlight off the button, although the quest is
        // completed.
        if (IsLabFull())
            return ButtonState::Normal;
        return config->CustomCollectButtonState == ButtonState::NotSet ? ButtonState::CallToAction
                                                                       : config->CustomCollectButtonState;
    }
    return config->CustomGoToButtonState == ButtonState::NotSet ? ButtonState::Normal : config->CustomGoToButtonState;
}

// Answers true only when the reward is the technology upgrade currency and would go over its
// limit. If a config, the limiter or the currency data is missing, the answer is false and the
// claim goes ahead.
bool QuestItem::IsLabFull() const {
    const auto currency = QuestReward().As<RewardCurrency>();
    const Ptr<MechanicConfig> mechanics = MechanicConfig::Instance();
    if (!currency || !mechanics || !currency->Config ||
        currency->Config.Id() != mechanics->TechnologyUpgradeCurrency.Id())
        return false;
    const Ptr<CurrencyConfig> config = currency->Config.Load();
    const Ptr<LimiterConfig> limiter = config ? config->Limiter.Load() : nullptr;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> data = limiter && currencies ? currencies->Currency(currency->Config.Id()) : nullptr;
    if (!data)
        return false;
    // The amount granted, not the slot's: a slot shows only what still fits, and would never overfill the store.
    const int32_t limit = limiter->GetLimit();
    // A limit of 0 means no limit. With a limit of 100 and 90 in store, a reward of 10 still fits,
    // since 100 is not above 100, while 11 does not. The sum is taken in 64 bits so that large
    // counts do not wrap.
    return limit != 0 && int64_t{currency->GetRealCount()} + data->Value() > limit;
}

std::string QuestItem::GetQuestName(const IQuestData& data) const {
    const Ptr<IQuestConfig> config = data.Config();
    return config ? LocalizedOrKey(config->NameFormattedLocalized()) : std::string();
}

std::string AchievementQuestItem::GetQuestName(const IQuestData& data) const {
    // These values show as (0/1) when there is no quest manager or config to ask. Otherwise the
    // chain index counts from zero, so index 2 in a chain of five reads (3/5).
    int32_t position = 0, count = 1;
    if (const Ref<IQuestManager> quests = AppController::Quests(); quests && data.Config()) {
        const ConfigId<IQuestConfig> id(data.Config());
        position = quests->IndexInChain(id) + 1;
        if (const Ptr<QuestChainConfig> chain = quests->Chain(id); chain && chain->QuestConfigs)
            count = static_cast<int32_t>(chain->QuestConfigs->size());
    }
    return Args("{0} ({1}/{2})", QuestItem::GetQuestName(data), position, count);
}

void QuestItem::UpdateContent() {
    if (!_questData)
        return;
    const bool completed = _questData->Completed();
    if (RewardSlot) {
        const Ptr<IRewardObject>& reward = QuestReward();
        if (const Ptr<UnislotData> slot = reward ? reward->GetSlotData() : nullptr) {
            slot->Event = false;
            RewardSlot->Node().SetActive(true);
            RewardSlot->SetData(reward, slot, {});
        } else {
            RewardSlot->Node().SetActive(false);
        }
    }
    // Taken once for both the button and the back, so the two always agree.
    const ButtonState state = GetButtonState();
    if (Button) {
        Button->Node().SetActive(true);
        Button->SetEnabledVisual(true, true, true);
        Button->SetText(LocalizedOrKey(ButtonTextKey()), ButtonFontSize);
        Button->SetState(state);
    }
    // The back follows the button state, not completion. A completed quest with a full laboratory
    // store keeps the normal back, and an unfinished one whose custom state is CallToAction gets
    // the completed back.
    SetBack(_back, state == ButtonState::CallToAction ? _completedBack : _normalBack);
    if (CompletedText)
        CompletedText->SetActive(completed);
    if (QuestProgressText)
        QuestProgressText->Node().SetActive(!completed);
    if (QuestNameText)
        QuestNameText->SetText(GetQuestName(*_questData));
    if (QuestDescText)
        QuestDescText->SetText(_questData->Description());
    UpdateProgress();
    // The casts cut any fraction instead of rounding it: a count of 2.9 out of 5 reads 2/5.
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
    // A quest marked completed at 3 of 5 is given 3/5 above and then 1/1 here.
    if (_questData->Completed())
        ProgressBar->SetData(1, 1, true);
}

// A full laboratory store stops only a claim: an unfinished quest always goes to its task.
void QuestItem::OnButtonClick() {
    // The claiming flag swallows further presses while an answer is awaited, so one claim is sent
    // per wait.
    if (!_questData || _claiming)
        return;
    if (!_questData->Completed()) {
        _questData->Goto();
        return;
    }
    // A reward that the store cannot hold waits: the popup tells of the store and leads to the laboratory.
    if (IsLabFull())
        return LabCapacityPopup::Open(true);
    const Ref<IQuestManager> quests = AppController::Quests();
    // When the manager does not accept the request, nothing has been started yet: no sound, no
    // flag and no window.
    if (!quests || !quests->Finish(_questData))
        return;
    PlaySound(QuestCompleteSound, *this);
    // Must be set before the window is asked for, because the window's callback reads it.
    _claiming = true;
    // Removing first keeps a single subscription, however many claims this row has made.
    quests->FinishFailedEvent.RemoveAll(this);
    quests->FinishFailedEvent.Add(this, &QuestItem::OnFinishFailed);
    LoadWindow::Show({this,
                      [this](LoadWindow& window) {
                          // The window is handed over through a callback. If the claim has ended
                          // by then, the window is hidden at once, since CloseLoadWindow had no
                          // pointer to it.
                          if (_claiming)
                              _loadPopup = &window;
                          else
                              window.Hide();
                      }},
                     ClaimWaitSeconds, {this, [this] {
                                            // The window has closed itself: the row is free again, and keeps no hold on
                                            // a window that may open next for another request.
                                            _loadPopup = nullptr;
                                            CloseLoadWindow();
                                        }});
}

// A refused claim leaves the quest claimable, and nothing may keep the screen blocked.
void QuestItem::OnFinishFailed(const Ptr<IQuestData>& quest) {
    // The event reports failures of any quest, so a row reacts only to the one it shows.
    if (quest.Get() == _questData.Get())
        CloseLoadWindow();
}

// The common end of a claim, whether it succeeded, failed, expired, timed out or was reset.
// Calling it with no claim open changes nothing.
void QuestItem::CloseLoadWindow() {
    _claiming = false;
    if (const Ref<IQuestManager> quests = AppController::Quests())
        quests->FinishFailedEvent.RemoveAll(this);
    // The field is emptied before Hide runs, so a call that comes back here during Hide finds no
    // window to hide again.
    if (const Ref<LoadWindow> window = std::exchange(_loadPopup, nullptr))
        window->Hide();
}

// Returns false when no popup fits the rewards, and the caller then lets icons fly instead. On
// true, the slide is left to the popup's callback.
bool QuestItem::ShowRewardPopup(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (rewards.empty() || !prefabs)
        return false;
    Ptr<RewardLoot> loot;
    // The results are searched for a loot among their sources; if several are found, the last one
    // is used.
    for (const Ptr<RewardResultBase>& result : rewards)
        for (const ConfigId<IRewardObject> source : result->Sources)
            if (const Ptr<IRewardObject> config = source.Load())
                if (const auto found = config.As<RewardLoot>())
                    loot = found;
    const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
    if (loot) {
        const std::vector<Ptr<IRewardObject>> simple = loot->GetSimpleRewards();
        // The test for emptiness is needed because all_of is true for an empty list, which would
        // pass as a set of cards.
        const bool cards = !simple.empty() && std::ranges::all_of(simple, [](const Ptr<IRewardObject>& each) {
            const auto item = each.As<RewardItem>();
            return item && item->Config.Load().As<CardItemConfig>();
        });
        if (cards)
            RewardsHelper::AddCardCarousel(*loot, rewards, *container);
        else
            RewardsHelper::AddCarousel(*loot, rewards, *container);
    } else {
        std::vector<Ptr<RewardResultBase>> cards;
        for (const Ptr<RewardResultBase>& result : rewards)
            if (const auto item = result.As<RewardResultItem>(); item && item->Item.Load().As<CardItemConfig>())
                cards.push_back(result);
        // Without a loot, the popup is used only if every reward is a card. Two cards and one
        // currency give 2 against 3, so all three go to the flying icons.
        if (cards.empty() || cards.size() != rewards.size())
            return false;
        container->AddRewardView<ICardRewardView>(prefabs->CardRewardsItem.Id(),
                                                  Make<CardRewardPresenter>(std::move(cards)));
    }
    // Copied now, so that the callback can tell whether the row was reset while the popup was
    // open.
    const uint32_t presentation = _presentation;
    container->ShowRewards({this,
                            [this, presentation, nextData] {
                                if (presentation == _presentation)
                                    MoveItem(0, nextData);
                            }},
                           false);
    return true;
}

void QuestItem::StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) {
    // The wait ends first, so the load window does not stay over the rewards popup.
    CloseLoadWindow();
    if (ShowRewardPopup(rewards, nextData))
        return;
    const Vector3 start = RewardSlot ? RewardSlot->Node().Position() : Node().Position();
    // Flying icons hold the slide back for FlyWaitSeconds; with nothing in the air the row leaves
    // at once.
    MoveItem(FlyReward(rewards, start) ? FlyWaitSeconds : 0, nextData);
}

void QuestItem::StartExpireAnimation() {
    CloseLoadWindow();
    // An expired quest has no successor, so the slide ends in the collapse.
    MoveItem(0, nullptr);
}

// The next quest is taken by value and captured by the callback, which keeps it alive until the
// slide ends.
void QuestItem::MoveItem(float delay, Ptr<IQuestData> nextData) {
    const Ref<Tween> move = MoveContent(MoveScreens, delay, Ease::InBack);
    if (!move)
        return OnMoveCompleted(nextData);
    move->OnComplete({this, [this, nextData] { OnMoveCompleted(nextData); }});
}

void QuestItem::OnMoveCompleted(const Ptr<IQuestData>& nextData) {
    if (nextData) {
        // The reset must come before SetData: it unsubscribes from the quest currently held, and
        // after SetData that would be the new one. It also puts the content back at rest, which
        // the position read below relies on.
        ResetData();
        SetData(nextData);
        if (_contentCanvasGroup)
            _contentCanvasGroup->Alpha = 1;
        if (!Content)
            return FinishAnimationEventEmit(false);
        const Vector2 rest = Content->AnchoredPosition();
        // The content jumps to the side opposite the one it left by and slides in from there with
        // the new quest.
        Content->SetAnchoredPosition({-MoveScreens * ScreenWidth(), rest.y});
        Tweens::Property(Content, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, rest,
                         MoveSeconds)
            ->SetEase(Ease::OutBack)
            ->OnComplete({this, [this] { FinishAnimationEventEmit(false); }});
        return;
    }
    // With no next quest the row is an empty gap. Its minimum height shrinks to zero, so the rows
    // around it close up smoothly, and the event then tells that the row is gone. Without a layout
    // element it tells so at once.
    if (!layout)
        return FinishAnimationEventEmit(true);
    Tweens::Kill(_heightTween);
    _heightTween =
        Tweens::Property(layout, &LayoutElement::MinHeight, &LayoutElement::SetMinHeight, 0.0f, CollapseSeconds)
            ->OnComplete({this, [this] { FinishAnimationEventEmit(true); }});
}

// --- DailyQuestRewardItem

void DailyQuestRewardItem::UpdateContent() {
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    // A missing bonus manager looks the same as no reward: the row offers to open the window and
    // shows no call to action.
    const bool hasReward = bonus && bonus->HasReward();
    if (_rewardButton) {
        _rewardButton->SetText(LocalizedOrKey(hasReward ? _collectString : _openString), ButtonFontSize);
        _rewardButton->SetState(hasReward ? ButtonState::CallToAction : ButtonState::Normal);
    }
    SetBack(_back, hasReward ? _completedBack : _normalBack);
    if (_completed) {
        _completed->Node().SetActive(hasReward);
        _completed->SetData(hasReward ? 1.0f : 0.0f, 1, true);
    }
}

// A slide that the reset cut short gives its input lock back.
void DailyQuestRewardItem::ResetData() {
    ResetContent();
    Unlock();
    UpdateContent();
}

// This row takes its state from the daily bonus manager, so passing it a quest is a caller's
// mistake.
void DailyQuestRewardItem::SetData(const Ptr<IQuestData>&) {
    throw ArgumentError("A daily reward entry shows no quest");
}

// The row claims nothing itself: the daily reward window does, over the quests list, which stays on the stack.
void DailyQuestRewardItem::OnButtonClick() {
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        PresenterConfigExtensions::Open(prefabs->DailyWindowPresenter, true);
}

void DailyQuestRewardItem::OnEnable() {
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus()) {
        bonus->CollectDailyRewardEvent.Add(this, &DailyQuestRewardItem::OnCollected);
        bonus->NewDailyRewardEvent.Add(this, &DailyQuestRewardItem::OnNewReward);
    }
}

void DailyQuestRewardItem::OnDisable() {
    // The row may be disabled in the middle of a slide, whose end would otherwise have released
    // the input.
    Unlock();
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus()) {
        bonus->CollectDailyRewardEvent.RemoveAll(this);
        bonus->NewDailyRewardEvent.RemoveAll(this);
    }
}

void DailyQuestRewardItem::MoveTo(bool top) {
    // The row holds at most one lock. A second call during a slide takes no other, and without an
    // input manager the flag stays false, so Unlock has nothing to release.
    if (!_locked)
        if (const Ref<IInputManager> input = AppController::Input()) {
            input->LockUIInput(this);
            _locked = true;
        }
    // An earlier slide is stopped so that two tweens do not write the same position.
    if (Content)
        Tweens::KillAll(Content);
    const Ref<Tween> move = MoveContent(MoveScreens, 0, Ease::InBack);
    if (!move)
        return OnMovedOut(top);
    move->OnComplete({this, [this, top] { OnMovedOut(top); }});
}

// Runs while the content is off the screen, so neither the change of place in the list nor the new
// look is seen as a jump.
void DailyQuestRewardItem::OnMovedOut(bool top) {
    // Input is locked only for the way out; the slide back in runs with the screen usable again.
    Unlock();
    if (top)
        Node().SetAsFirstSibling();
    else
        Node().SetAsLastSibling();
    UpdateContent();
    if (!Content)
        return;
    const float y = Content->AnchoredPosition().y;
    Content->SetAnchoredPosition({-MoveScreens * ScreenWidth(), y});
    Tweens::Property(Content, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, Vector2(0, y),
                     MoveSeconds);
}

void DailyQuestRewardItem::Unlock() {
    // The exchange clears the flag as it reads it, so of several calls in a row only the first
    // gives the lock back.
    if (!std::exchange(_locked, false))
        return;
    if (const Ref<IInputManager> input = AppController::Input())
        input->UnLockUIInput(this);
}

// --- BattlePassOfferQuestItem

BattlePassOfferQuestItem::~BattlePassOfferQuestItem() {
    // The condition keeps the callback, which must not outlast the row it calls.
    Unsubscribe();
}

void BattlePassOfferQuestItem::SetData(const Ptr<IQuestData>&) {
    throw ArgumentError("A battle pass offer entry shows no quest");
}

void BattlePassOfferQuestItem::SetData(const Ptr<const BattlePassOfferQuestConfig>& config) {
    // Must run before the config is replaced, as it removes the callback from the condition of the
    // old one.
    Unsubscribe();
    _config = config;
    if (!_config || !_config->ShowCondition)
        return;
    // The action is kept in a field because the same one is needed to remove it later.
    _changed = Action{this, &BattlePassOfferQuestItem::OnConditionChanged};
    _config->ShowCondition->AddChangeCallback(_changed);
}

// Clears the stored action as well, so repeated calls from a finish, a reset and the destructor do
// nothing more.
void BattlePassOfferQuestItem::Unsubscribe() {
    if (_config && _config->ShowCondition && _changed)
        _config->ShowCondition->RemoveChangeCallback(_changed);
    _changed = {};
}

void BattlePassOfferQuestItem::OnConditionChanged() {
    // A change that leaves the condition met is ignored; the row leaves only once the check fails.
    if (_config && _config->ShowCondition && !_config->ShowCondition->Check())
        StartCompleteAnimation({}, nullptr);
}

void BattlePassOfferQuestItem::StartCompleteAnimation(const RewardResultBase::List&, const Ptr<IQuestData>&) {
    // Stops listening first, so that another change of the condition during the slide does not
    // start a second one. Unlike a quest row, this one does not collapse: it reports itself gone
    // as soon as the slide ends.
    Unsubscribe();
    const Ref<Tween> move = MoveContent(MoveScreens, 0, Ease::InBack);
    if (!move)
        return FinishAnimationEventEmit(true);
    move->OnComplete({this, [this] { FinishAnimationEventEmit(true); }});
}

void BattlePassOfferQuestItem::OnButtonClick() {
    if (_config && _config->Presenter)
        PresenterConfigExtensions::Open(_config->Presenter, false);
}

void BattlePassOfferQuestItem::ResetData() {
    // After a reset, the row follows a condition again only once SetData is given a config.
    Unsubscribe();
    ResetContent();
}

} // namespace corvane
