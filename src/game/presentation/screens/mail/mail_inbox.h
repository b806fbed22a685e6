#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/social/mail/i_mail_inbox_source.h"
#include "game/model/social/mail/mail_data.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_item.h"

#include <vector>

namespace corvane {

class ButtonController;
class IMailManager;
class IViewManager;
class Image;
class Label;
class LocalizationText;
class RectTransform;
class SmartScrollBase;
class Sprite;
class UniSlot;
class UnislotData;

// The inbox as its presenter sees it.
class IMailInboxView : public IWindowView {
public:
    Signal<const Ptr<MailData>&> OpenEvent;

    // Sorts the mails in place, newest first.
    virtual void SetMails(std::vector<Ptr<MailData>>& mails) = 0;
};

// One mail's screen as its presenter sees it.
class IMailInboxInfoView : public IWindowView {
public:
    Signal<> CollectAction;

    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void MailCollected() = 0;
    virtual void SetRewardResult(const RewardResultBase::List& results) = 0;
    virtual void UpdateRewards(const std::vector<MailReward>& rewards) = 0;
    virtual void ActivateCollectButton(bool active) = 0;
};

// Lists the unread system mails, and opens a mail's screen when it is chosen, or by itself the newest mail of the
// template that it was made for, once.
class MailInboxPresenter final : public AbstractPresenter<IMailInboxView> {
public:
    MailInboxPresenter(Ref<IMailManager> mails, Ref<IViewManager> views, uint32_t mailTemplateId);

    uint32_t MailTemplateId() const { return _mailTemplateId; }
    void UpdateList();

protected:
    void DoOpen(IMailInboxView& view) override;
    void DoClose(IMailInboxView& view) override;

private:
    void OnMails(std::vector<Ptr<MailData>> mails);
    void OpenMail(const Ptr<MailData>& mail);

    Ref<IMailManager> _mailManager;
    Ref<IViewManager> _viewManager;
    uint32_t _mailTemplateId = 0;
    Token _getMails;
};

// One mail: its title, words and rewards, and collecting them.
// The collected rewards of a mail as the rewards popup shows them: the results of one grouped reward share a slot,
// counted, ahead of the others' own slots, and each group then adds its results its own way.
void AddMailRewards(CommonRewardsContainer& container, const RewardResultBase::List& results);

class MailInboxInfoPresenter final : public AbstractPresenter<IMailInboxInfoView> {
public:
    MailInboxInfoPresenter(Ref<IMailManager> mails, Ptr<MailData> mail);

    const Ptr<MailData>& Mail() const { return _mail; }

protected:
    void DoOpen(IMailInboxInfoView& view) override;
    void DoClose(IMailInboxInfoView& view) override;

private:
    void OnCollect();
    void OnReceived(bool ok, const RewardResultBase::List& results);

    Ref<IMailManager> _mailManager;
    Ptr<MailData> _mail;
};

// Makes the inbox presenters with the scene's mail and view managers.
class MailInboxPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<MailInboxPresenter> Create(uint32_t mailTemplateId);
    // The inbox's window data; none without the managers or the template.
    Ptr<WindowViewData<IMailInboxView>> CreateData(uint32_t mailTemplateId);

private:
    Ref<IMailManager> _mailManager;
    Ref<IViewManager> _viewManager;
};

// What the list hands to one row.
class MailInboxItemData final : public Object {
public:
    std::string Title;
    DateTime Time; // The player's.
    std::vector<MailReward> Rewards;
    AssetId<Sprite> Icon;
    Action Click;
    // Made on the row's first showing and kept, so that scrolling back over it makes nothing anew.
    std::string Date;
    Ptr<UnislotData> Slot;
};

// One row of the inbox: title, date and the first reward, or the template's icon.
class MailInboxItem final : public SmartScrollItemBase {
public:
    static void Describe(Fields<MailInboxItem>& f);

    void SetData(const Ptr<Object>& data, int num) override;
    void Reset() override;
    void OnClick();

    // The invariant general form: month, day and year with slashes, then the 24-hour time.
    static std::string FormatDate(DateTime time);

private:
    Ref<Label> _title;
    Ref<Label> _date;
    Ref<UniSlot> _rewardSlot;
    Ptr<MailInboxItemData> _data;
};

// The inbox screen. Its rows are kept only for the mails in view.
class MailInbox final : public ScreenView<IMailInboxView> {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<MailInbox>& f);

    void SetMails(std::vector<Ptr<MailData>>& mails) override;
    void OnBackClicked() { ActionClose(); }

protected:
    void AfterClose() override;

private:
    void RemoveItems();

    Ref<SmartScrollBase> _list;
    Ref<SceneObject> _emptyLabel;
};

// One mail's screen.
class MailInboxInfoView final : public ScreenView<IMailInboxInfoView> {
public:
    static void Describe(Fields<MailInboxInfoView>& f);

    void SetDescription(const std::string& text) override;
    void SetTitle(const std::string& text) override;
    void MailCollected() override;
    void SetRewardResult(const RewardResultBase::List& results) override;
    void UpdateRewards(const std::vector<MailReward>& rewards) override;
    void ActivateCollectButton(bool active) override;

    void OnCollectClicked();
    void OnBackClicked() { ActionClose(); }
    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

protected:
    void AfterClose() override;

private:
    Ref<UniSlot> AddSlot();
    void ClearSlots();
    void Animate(const Ref<UniSlot>& slot, float delay);

    Ref<Label> _titleLabel;
    Ref<Label> _descriptionLabel;
    Ref<SceneObject> _rewardsGroup;
    Ref<LocalizationText> _rewardsCaption;
    Ref<RectTransform> _rewardsContainer;
    SceneObjectLinkSafe _slotTemplate;
    Ref<ButtonController> _collectButton;
    // The button's words, set by key: a text set on its label gives way to the authored key when the button starts.
    Ref<LocalizationText> _collectLabel;
    std::string _collectString;
    std::string _gotItString;
    // The caption over what the mail carries, and over what its collection brought.
    std::string _rewardsString;
    std::string _receivedString;
    float _rewardStartScale = 0.6f;
    float _rewardSpeed = 0.25f;
    float _rewardDelay = 0.08f;
    std::vector<Ref<UniSlot>> _slots;
    bool _loading = false;
};

// Gives the code beneath the screens the inbox's window data.
class MailInboxWindows final : public Object, public IMailInboxSource {
public:
    Ptr<WindowData> InboxWindowData(uint32_t mailTemplateId) override;
};

} // namespace corvane
