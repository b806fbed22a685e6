/*
 * Shows the system mails as a list and one mail in detail, from which its rewards are collected.
 * The inbox presenter requests the mails, the view sorts them and builds the rows, and a click on
 * a row travels back through OpenEvent to open the detail screen. There the collect button shows a
 * loading window and raises CollectAction; the presenter asks the mail manager to receive the
 * mail, closes the loading window on the answer and shows the results in a popup, then in the
 * screen itself. The rows and reward slots are given up when their screen closes.
 */
#include "game/presentation/screens/mail/mail_inbox.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {

// The code below uses the members marked Required without a null check, here and in the two
// screens that follow; the other object references are tested before use.
void MailInboxItem::Describe(Fields<MailInboxItem>& f) {
    f("Title", &MailInboxItem::_title).Required();
    f("Date", &MailInboxItem::_date).Required();
    f("RewardSlot", &MailInboxItem::_rewardSlot).Required();
    f.Method("OnClick", &MailInboxItem::OnClick);
}

void MailInbox::Describe(Fields<MailInbox>& f) {
    f.Base<ScreenBehaviour>();
    f("List", &MailInbox::_list).Required();
    f("EmptyLabel", &MailInbox::_emptyLabel).Required();
    f.Method("OnBackClicked", &MailInbox::OnBackClicked);
}

void MailInboxInfoView::Describe(Fields<MailInboxInfoView>& f) {
    f.Base<ScreenBehaviour>();
    f("TitleLabel", &MailInboxInfoView::_titleLabel);
    f("DescriptionLabel", &MailInboxInfoView::_descriptionLabel);
    f("RewardsGroup", &MailInboxInfoView::_rewardsGroup).Required();
    f("RewardsCaption", &MailInboxInfoView::_rewardsCaption);
    f("RewardsContainer", &MailInboxInfoView::_rewardsContainer).Required();
    f("SlotTemplate", &MailInboxInfoView::_slotTemplate);
    f("CollectButton", &MailInboxInfoView::_collectButton).Required();
    f("CollectLabel", &MailInboxInfoView::_collectLabel);
    f("CollectString", &MailInboxInfoView::_collectString);
    f("GotItString", &MailInboxInfoView::_gotItString);
    f("RewardsString", &MailInboxInfoView::_rewardsString);
    f("ReceivedString", &MailInboxInfoView::_receivedString);
    f("RewardStartScale", &MailInboxInfoView::_rewardStartScale);
    f("RewardSpeed", &MailInboxInfoView::_rewardSpeed);
    f("RewardDelay", &MailInboxInfoView::_rewardDelay);
    f.Method("OnCollectClicked", &MailInboxInfoView::OnCollectClicked);
    f.Method("OnBackClicked", &MailInboxInfoView::OnBackClicked);
}

const Registered<MailInboxItem> registeredMailInboxItem;
const Registered<MailInbox> registeredMailInbox;
const Registered<MailInboxInfoView> registeredMailInboxInfoView;

namespace {

constexpr float LoadingLifetime = 999999; // Seconds: the answer closes it.

const UIPrefabConfig& MailPrefabs() {
    return *UIPrefabConfig::Instance();
}

bool HasConfig(const MailReward& reward) {
    return reward.RewardConfig != nullptr;
}

// The last argument pushes the current screen onto the stack, so going back from the mail returns
// to the screen it was opened from.
void OpenInfo(IViewManager& views, const Ref<IMailManager>& mails, const Ptr<MailData>& mail) {
    views.OpenScreen<IMailInboxInfoView>(
        MailPrefabs().MailInboxInfo.Id(),
        Ptr<IWindowPresenter<IMailInboxInfoView>>(Make<MailInboxInfoPresenter>(mails, mail)), true);
}

} // namespace

// The inbox presenter.

MailInboxPresenter::MailInboxPresenter(Ref<IMailManager> mails, Ref<IViewManager> views, uint32_t mailTemplateId)
    : _mailManager(std::move(mails)), _viewManager(std::move(views)), _mailTemplateId(mailTemplateId) {}

// The list is requested at once and again whenever a new system mail is announced while the screen
// is open.
void MailInboxPresenter::DoOpen(IMailInboxView& view) {
    view.OpenEvent.Add(this, &MailInboxPresenter::OpenMail);
    UpdateList();
    _mailManager->NewSystemMailEvent.Add(this, &MailInboxPresenter::UpdateList);
}

// Disposing the request keeps a late answer from reaching a screen that has closed.
void MailInboxPresenter::DoClose(IMailInboxView& view) {
    _getMails.Dispose();
    view.OpenEvent.RemoveAll(this);
    _mailManager->NewSystemMailEvent.RemoveAll(this);
}

// Drops a request still under way before sending the next, so that an older answer can't overwrite
// a newer list. The mails are copied because the callback gets them as const and SetMails sorts
// its vector in place.
void MailInboxPresenter::UpdateList() {
    _getMails.Dispose();
    _getMails = _mailManager->GetSystemMails(
        {this, [this](const IMailManager::Mails& mails) { OnMails(std::vector<Ptr<MailData>>(mails)); }});
}

// Passes the mails to the view and then, if the screen was opened for a certain mail template,
// opens the matching mail.
void MailInboxPresenter::OnMails(std::vector<Ptr<MailData>> mails) {
    _getMails = {};
    IMailInboxView* view = View();
    if (!view)
        return;
    // Must run before the search below, since it is this call that sorts the vector.
    view->SetMails(mails);
    // Zero means that no mail was asked for, or that it has already been opened.
    if (_mailTemplateId == 0)
        return;
    // The list is sorted newest first by now, so the newest mail of the template opens.
    const auto found = std::ranges::find_if(mails, [this](const Ptr<MailData>& mail) {
        return mail && mail->MailResource && mail->MailResource->ConfigId() == _mailTemplateId;
    });
    // The template id is kept when nothing matches, so a mail that arrives while the inbox is open
    // can still be opened by the next update.
    if (found == mails.end())
        return;
    // Cleared before the mail opens; otherwise each later update of the list would open it again.
    _mailTemplateId = 0;
    OpenMail(*found);
}

void MailInboxPresenter::OpenMail(const Ptr<MailData>& mail) {
    if (mail && _viewManager)
        OpenInfo(*_viewManager, _mailManager, mail);
}

// The detail presenter.

MailInboxInfoPresenter::MailInboxInfoPresenter(Ref<IMailManager> mails, Ptr<MailData> mail)
    : _mailManager(std::move(mails)), _mail(std::move(mail)) {}

// The mail must not be null; OpenMail checks that before the screen is created.
void MailInboxInfoPresenter::DoOpen(IMailInboxInfoView& view) {
    view.SetDescription(_mail->Parametrized.Description);
    view.SetTitle(_mail->Parametrized.Title);
    view.CollectAction.Add(this, &MailInboxInfoPresenter::OnCollect);
    // A mail without rewards is passed as an empty list, which hides the reward group and gives
    // the button its other caption.
    view.UpdateRewards(_mail->Rewards.value_or(std::vector<MailReward>{}));
    // A mail that has been read offers no button, so its rewards can be looked at but not
    // collected again.
    view.ActivateCollectButton(!_mail->Read);
}

void MailInboxInfoPresenter::DoClose(IMailInboxInfoView& view) {
    view.CollectAction.RemoveAll(this);
}

// Sorts the results into slots for the popup. Results that share a grouped source become one slot
// of that source with a count, and the rest get a slot each. With results A and B from source S
// and C without one, the first group holds S with count 2, then C. After that each source's group
// config adds its own members.
void AddMailRewards(CommonRewardsContainer& container, const RewardResultBase::List& results) {
    // A result's grouped source is the first of its sources that loads and names a group.
    std::vector<Ptr<IRewardObject>> sources(results.size());
    // Runs parallel to results: sources[i] belongs to results[i], and null there means that the
    // result is null or ungrouped.
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i])
            continue;
        for (const ConfigId<IRewardObject>& id : results[i]->Sources)
            if (const Ptr<IRewardObject> source = id.Load(); source && source->GroupConfig) {
                sources[i] = source;
                break;
            }
    }
    std::vector<RewardSlotData> slots;
    std::vector<Ptr<IRewardObject>> distinct;
    std::vector<int32_t> counts;
    // Collects the different sources in the order they first appear; counts[k] is the number of
    // results that came from distinct[k].
    for (const Ptr<IRewardObject>& source : sources) {
        if (!source)
            continue;
        const auto found = std::ranges::find(distinct, source);
        if (found != distinct.end()) {
            ++counts[found - distinct.begin()];
            continue;
        }
        distinct.push_back(source);
        counts.push_back(1);
    }
    for (size_t i = 0; i < distinct.size(); ++i) {
        const Ptr<UnislotData> slot = distinct[i]->GetSlotData();
        if (!slot)
            continue;
        slot->Count = counts[i];
        slot->Event = false;
        slots.push_back({distinct[i], slot});
    }
    bool anyGrouped = !distinct.empty();
    // Grouped results are skipped here, because their source already stands for them in a slot
    // above.
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i] || sources[i])
            continue;
        const Ptr<UnislotData> slot = results[i]->GetSlotData();
        if (slot)
            slot->Event = false;
        slots.push_back({results[i], slot});
    }
    container.AddRewardsGroup(std::move(slots), true, false, true, anyGrouped);
    // Then each group, in the order its first result came, adds its own results.
    std::vector<uint32_t> groups;
    // Lists each group id once: sources of groups 5, 9 and 5 give 5, 9.
    for (const Ptr<IRewardObject>& source : sources)
        if (source && std::ranges::find(groups, source->GroupConfig.Id().Id) == groups.end())
            groups.push_back(source->GroupConfig.Id().Id);
    for (const uint32_t group : groups) {
        RewardResultBase::List members;
        Ptr<RewardResultGroupBaseConfig> config;
        // Going through the results in order keeps the members of a group in the order they were
        // received. The config comes from the first member whose group loads, and a group without
        // one adds nothing.
        for (size_t i = 0; i < results.size(); ++i)
            if (sources[i] && sources[i]->GroupConfig.Id().Id == group) {
                members.push_back(results[i]);
                if (!config)
                    config = sources[i]->GroupConfig.Load();
            }
        if (config)
            config->Add(container, members);
    }
}

// Receive takes a list of mail ids; here it holds just the one shown. The answer comes back
// through OnReceived.
void MailInboxInfoPresenter::OnCollect() {
    _mailManager->Receive({_mail->Id}, {this, [this](bool ok, const std::vector<Ptr<RewardResultBase>>& results) {
                                            OnReceived(ok, results);
                                        }});
}

void MailInboxInfoPresenter::OnReceived(bool ok, const RewardResultBase::List& results) {
    IMailInboxInfoView* view = View();
    // The screen may have closed while the request was under way. Its AfterClose has then taken
    // the loading window down already, so there is nothing left to do.
    if (!view)
        return;
    // Stands before the test of ok, so that a failed request closes the loading window too. The
    // button is left as it was in that case, and the player can try again.
    view->MailCollected();
    if (!ok)
        return;
    CommonRewardsContainer container;
    AddMailRewards(container, results);
    const Ref<MailInboxInfoPresenter> self(this);
    // The received rewards replace the promised ones when the popup is done. By then the screen
    // may be gone, so both the presenter and its view are tested; the results are captured by
    // value because the reference ends with this call.
    container.ShowRewards(Action(this, [self, results] {
        if (self && self->View())
            self->View()->SetRewardResult(results);
    }));
    // A receive without results opens no popup, so the button goes now rather than when the popup closes.
    view->ActivateCollectButton(!_mail->Read);
}

// The factory.

void MailInboxPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_mailManager, "_mailManager");
    needs.Inject(_viewManager, "_viewManager");
}

Ptr<MailInboxPresenter> MailInboxPresenterFactory::Create(uint32_t mailTemplateId) {
    return Make<MailInboxPresenter>(_mailManager, _viewManager, mailTemplateId);
}

// For a caller that opens the window itself: the data carries the presenter and the prefab
// together.
Ptr<WindowViewData<IMailInboxView>> MailInboxPresenterFactory::CreateData(uint32_t mailTemplateId) {
    auto data = Make<WindowViewData<IMailInboxView>>(Ptr<IWindowPresenter<IMailInboxView>>(Create(mailTemplateId)));
    data->Prefab = MailInbox::Prefab().Id();
    return data;
}

// Returns null when the factory isn't registered or the inbox prefab isn't set, so callers must
// test the result. A template id of 0 opens the plain list.
Ptr<WindowData> MailInboxWindows::InboxWindowData(uint32_t mailTemplateId) {
    const Ref<MailInboxPresenterFactory> factory = AppContainerHolder::GetOptional<MailInboxPresenterFactory>();
    if (!factory || !MailInbox::Prefab().Id().Valid())
        return nullptr;
    return factory->CreateData(mailTemplateId);
}

// The inbox row.

std::string MailInboxItem::FormatDate(DateTime time) {
    return time.ToString("MM/dd/yyyy HH:mm:ss");
}

// Binds a row to its data. The formatted date and the slot data are stored in the data object, so
// binding the same data again reuses them.
void MailInboxItem::SetData(const Ptr<Object>& data, int) {
    _data = data.As<MailInboxItemData>();
    if (!_data)
        return;
    _title->SetText(_data->Title);
    if (_data->Date.empty())
        _data->Date = FormatDate(_data->Time);
    _date->SetText(_data->Date);
    // Clears what the slot showed for its previous data, since the code below may return without
    // setting anything new.
    _rewardSlot->ResetData();
    const MailReward* first = _data->Rewards.empty() ? nullptr : &_data->Rewards.front();
    // The template's icon, or else the first reward's slot without its event mark; without rewards only the icon.
    if (!_data->Slot && _data->Icon.Valid()) {
        _data->Slot = Make<UnislotData>();
        _data->Slot->SetIcon(_data->Icon);
    } else if (!_data->Slot && first && first->RewardConfig) {
        _data->Slot = first->RewardConfig->GetSlotData(first->Count);
        if (_data->Slot)
            _data->Slot->Event = false;
    }
    // A reward without a config still switches the slot on, though no slot data is made for it.
    _rewardSlot->Node().SetActive(first || _data->Icon.Valid());
    if (!_data->Slot)
        return;
    // Without an icon the slot data can only have come from the first reward above, so both the
    // reward and its config exist in the other branch.
    if (_data->Icon.Valid())
        _rewardSlot->SetData(_data, _data->Slot, {});
    else
        _rewardSlot->SetData(first->RewardConfig, _data->Slot, {});
}

// Once the data is dropped, a click on the row does nothing.
void MailInboxItem::Reset() {
    _data = nullptr;
}

void MailInboxItem::OnClick() {
    if (_data && _data->Click)
        _data->Click();
}

// The inbox view.

const SceneObjectLinkSafe& MailInbox::Prefab() {
    return MailPrefabs().MailInbox;
}

// Sorts the caller's vector itself, newest first, and the presenter relies on that order
// afterwards. An empty list shows the label instead of rows.
void MailInbox::SetMails(std::vector<Ptr<MailData>>& mails) {
    RemoveItems();
    if (mails.empty()) {
        _emptyLabel->SetActive(true);
        return;
    }
    // Stable, so mails created at the same time keep the order in which they were delivered.
    std::ranges::stable_sort(
        mails, [](const Ptr<MailData>& a, const Ptr<MailData>& b) { return a->CreateTime > b->CreateTime; });
    _emptyLabel->SetActive(false);
    const Ref<ITimeManager> time = AppController::Time();
    std::vector<Ptr<Object>> rows;
    rows.reserve(mails.size());
    for (const Ptr<MailData>& mail : mails) {
        auto row = Make<MailInboxItemData>();
        row->Title = mail->Parametrized.Title;
        // Converted for display only; the sorting above compares the unconverted creation times.
        row->Time = time ? time->ToUserTime(mail->CreateTime) : mail->CreateTime;
        row->Rewards = mail->Rewards.value_or(std::vector<MailReward>{});
        // Without a template the icon stays unset, and the row falls back to the slot of the first
        // reward.
        row->Icon = mail->MailResource ? mail->MailResource->Icon.Id() : AssetId<Sprite>();
        // Holds the mail itself rather than its index, so a click opens the right one whatever
        // happens to the list order.
        row->Click = Action(this, [this, mail] { OpenEvent(mail); });
        rows.push_back(std::move(row));
    }
    _list->SetData(std::move(rows));
}

void MailInbox::RemoveItems() {
    _list->SetData({});
}

// Rows hold click actions bound to this view, so they are dropped once the screen has closed.
void MailInbox::AfterClose() {
    ScreenView<IMailInboxView>::AfterClose();
    RemoveItems();
}

// The detail view.

void MailInboxInfoView::SetTitle(const std::string& text) {
    // The title may be a localisation key or plain text; the description below is shown exactly as
    // it comes.
    if (_titleLabel)
        _titleLabel->SetText(LocalizedOrKey(text));
}

void MailInboxInfoView::SetDescription(const std::string& text) {
    if (_descriptionLabel)
        _descriptionLabel->SetText(text);
}

void MailInboxInfoView::OnCollectClicked() {
    // The flag pairs each ShowSingle with one HideSingle. It is set before CollectAction is
    // raised, so even an immediate answer finds it and closes the window.
    if (!_loading) {
        _loading = true;
        LoadWindow::ShowSingle(LoadingLifetime, {});
    }
    CollectAction();
}

// May be called repeatedly, by the presenter on the answer and by AfterClose. Without the flag it
// would also hide a loading window that this screen didn't show.
void MailInboxInfoView::MailCollected() {
    if (!_loading)
        return;
    _loading = false;
    LoadWindow::HideSingle();
}

void MailInboxInfoView::ActivateCollectButton(bool active) {
    _collectButton->Node().SetActive(active);
    _collectButton->SetEnabled(active);
    _collectButton->SetState(active ? ButtonState::CallToAction : ButtonState::Disabled);
}

// Uses the screen's own slot template if it has one, else the common prefab from the UI config.
// Returns null when no slot can be made, so callers have to test the result.
Ref<UniSlot> MailInboxInfoView::AddSlot() {
    const SceneObjectLinkSafe& link = _slotTemplate.Id().Valid() ? _slotTemplate : MailPrefabs().ResultUniSlot97;
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    if (!prefab)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&_rewardsContainer->Node());
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    if (!slot) {
        // An object without a UniSlot is handed back at once; it would otherwise stay in the
        // container, where ClearSlots doesn't know of it.
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    _slots.push_back(slot);
    return slot;
}

void MailInboxInfoView::ClearSlots() {
    // A slot may have been destroyed in the meantime, so each reference is tested before its node
    // is used.
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
}

// Lets a slot grow from the start scale to full size while it fades in.
void MailInboxInfoView::Animate(const Ref<UniSlot>& slot, float delay) {
    SceneObject& node = slot->Node();
    // Set at once and not left to the tween: with a delay the slot would otherwise stand there at
    // full size until its turn came.
    node.SetLocalScale(Vector3(_rewardStartScale, _rewardStartScale, _rewardStartScale));
    if (slot->View)
        slot->View->SetCanvasGroupAlpha(0);
    // The tween can outlive the slot, so the reference is tested on each step.
    Tweens::Between(Ref<SceneObject>(&node), _rewardStartScale, 1.0f, _rewardSpeed, [slot](float value) {
        if (!slot)
            return;
        slot->Node().SetLocalScale(Vector3(value, value, value));
        // The fade follows the scale over its last stretch: 0.6 and below gives alpha 0, 0.8 gives
        // 0.5 and 1.0 gives 1.
        if (slot->View)
            slot->View->SetCanvasGroupAlpha(std::clamp((value - 0.6f) / 0.4f, 0.0f, 1.0f));
    })->SetDelay(delay);
}

// Shows what the mail promises. Rewards without a config get no slot, and if none has a config the
// group is hidden and the button shows its other caption, since there is nothing to collect.
void MailInboxInfoView::UpdateRewards(const std::vector<MailReward>& rewards) {
    ClearSlots();
    const bool any = std::ranges::any_of(rewards, HasConfig);
    _rewardsGroup->SetActive(any);
    if (_rewardsCaption && !_rewardsString.empty())
        _rewardsCaption->SetKey(_rewardsString);
    if (_collectLabel)
        _collectLabel->SetKey(any ? _collectString : _gotItString);
    for (const MailReward& reward : rewards) {
        if (!reward.RewardConfig)
            continue;
        if (const Ref<UniSlot> slot = AddSlot()) {
            const Ptr<UnislotData> data = reward.RewardConfig->GetSlotData(reward.Count);
            if (data)
                data->SkipAlternative = false;
            slot->SetData(reward.RewardConfig, data, {});
            // No delay here, so the promised rewards appear together; the received ones come one
            // after another.
            Animate(slot, 0);
        }
    }
}

// Replaces the promised rewards with those really received. An empty result keeps the old slots on
// show.
void MailInboxInfoView::SetRewardResult(const RewardResultBase::List& results) {
    if (results.empty())
        return;
    ClearSlots();
    _rewardsGroup->SetActive(true);
    if (_rewardsCaption && !_receivedString.empty())
        _rewardsCaption->SetKey(_receivedString);
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i])
            continue;
        if (const Ref<UniSlot> slot = AddSlot()) {
            slot->SetData(results[i], results[i]->GetSlotData(), {});
            // The delay grows with the position in the list: at a reward delay of 0.1 the third
            // result starts after 0.2. A null result gets no slot but still takes up its step.
            Animate(slot, static_cast<float>(i) * _rewardDelay);
        }
    }
}

void MailInboxInfoView::AfterClose() {
    ScreenView<IMailInboxInfoView>::AfterClose();
    // Covers a screen closed while the request is under way: the presenter finds no view by then
    // and returns before it could close the loading window.
    MailCollected();
    ClearSlots();
}

} // namespace corvane
