#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/windows/window_views.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_item.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class ICurrencyManager;
class IFriendsManager;
class IInfoManager;
class ILimitManager;
class IPlayerManager;
class ITimeManager;
class IUserInfo;
class IViewManager;
class SmartScrollBase;
class TabController;
class UniSlot;

// One row of the friends screen.
struct FriendsItemData final : Object {
    Ptr<IUserInfo> User;
    // The friends limit allows another friend.
    bool CanAdd = false;
    // A gift may go to this friend now.
    bool CanSend = false;
    // The row belongs to the gifts tab.
    bool IsGiftsVisual = false;
    // The friend mails from this player.
    int32_t GiftsCount = 0;
    // Its place in the list, from 0.
    int32_t Position = 0;
};

// Invitations to the player first, then the player's own, then by the latest activity.
class FriendComparer {
public:
    explicit FriendComparer(const IFriendsManager& friendsManager) : _friendsManager(friendsManager) {}

    // Negative when x comes first, 0 when they tie.
    int Compare(const IUserInfo* x, const IUserInfo* y) const;
    bool operator()(const Ptr<FriendsItemData>& x, const Ptr<FriendsItemData>& y) const {
        return Compare(x->User.Get(), y->User.Get()) < 0;
    }

private:
    const IFriendsManager& _friendsManager;
};

// The friends screen as its presenter sees it.
class IFriendsView : public IWindowView {
public:
    static constexpr std::string_view FriendsTab = "Friends";
    static constexpr std::string_view GiftsTab = "Gifts";

    Signal<const std::string&> OpenTabEvent;
    Signal<const std::string&> CloseTabEvent;
    Signal<> SendGiftsEvent;
    Signal<> CollectGiftsEvent;
    Signal<> OpenCountInfoEvent;
    Signal<> OpenInviteEvent;

    virtual void TabChange(const std::string& tabName) = 0;
    virtual void SetData(const std::vector<Ptr<FriendsItemData>>& items) = 0;
    virtual void SetEmptyVisual(bool value) = 0;
    virtual void ShowLoading(bool value) = 0;
    virtual void UpdateCount(std::string_view count, bool canAdd) = 0;
    virtual void SetGiftsButtonsState(bool canSendGifts, bool canCollectGifts, bool collectLimitAvailable,
                                      int32_t collectGiftsCount) = 0;
    virtual void LockInterface() = 0;
    virtual void UnlockInterface() = 0;
};

// The player's friends and the invitations both ways, and on the second tab the gifts: one to every friend whose
// interval has passed, and collecting what friends sent within the receive limit. One refresh runs at a time.
class FriendsPresenter final : public Object, public IWindowPresenter<IFriendsView> {
public:
    FriendsPresenter(Ref<IFriendsManager> friendsManager, Ref<IMailManager> mailManager, Ref<ILimitManager> limits,
                     Ref<ITimeManager> time, Ref<IInfoManager> info, Ref<IPlayerManager> player,
                     Ref<ICurrencyManager> currency, Ref<IViewManager> views);

    void OnOpen(IFriendsView& view) override;
    void OnClose(IFriendsView& view) override;

    void UpdateData();
    void OnTabOpen(const std::string& tabName);
    void OnTabClose(const std::string& tabName);
    void OnNewFriendMail() { UpdateData(); }
    void CollectGifts();
    void SendGifts();
    void OpenInvite();
    void OpenCountInfo();

    const std::string& CurrentTab() const { return _currentTab; }
    const std::vector<Ptr<FriendsItemData>>& Rows() const { return _friends; }

private:
    void OnFriendsLoaded();
    void OnLastSendTimes(const IMailManager::LastSendTimes& times);
    void OnMails(const IMailManager::Mails& mails);
    void OnMailsToCollect(const IMailManager::Mails& mails);

    Ref<IFriendsManager> _friendsManager;
    Ref<IMailManager> _mailManager;
    Ref<ILimitManager> _limitManager;
    Ref<ITimeManager> _timeManager;
    Ref<IInfoManager> _infoManager;
    Ref<IPlayerManager> _playerManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IViewManager> _viewManager;

    std::string _currentTab{IFriendsView::FriendsTab};
    std::vector<Ptr<FriendsItemData>> _friends;
    IMailManager::LastSendTimes _lastSendTimes;
    Ref<IFriendsView> _view;
    Token _getFriends;
    Token _getLastSendTime;
    Token _getMails;
    Token _getMailsToCollect;
    Token _mailExpireTimer;
};

// Hands the friends screen its presenter, with the managers from the container.
class FriendsPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<FriendsPresenter> Create();

private:
    Ref<IFriendsManager> _friendsManager;
    Ref<IMailManager> _mailManager;
    Ref<ILimitManager> _limitManager;
    Ref<ITimeManager> _timeManager;
    Ref<IInfoManager> _infoManager;
    Ref<IPlayerManager> _playerManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IViewManager> _viewManager;
};

class FriendsWindow final : public ScreenView<IFriendsView> {
public:
    static void Describe(Fields<FriendsWindow>& f);

    void TabChange(const std::string& tabName) override;
    void SetData(const std::vector<Ptr<FriendsItemData>>& items) override;
    void SetEmptyVisual(bool value) override;
    void ShowLoading(bool value) override;
    void UpdateCount(std::string_view count, bool canAdd) override;
    void SetGiftsButtonsState(bool canSendGifts, bool canCollectGifts, bool collectLimitAvailable,
                              int32_t collectGiftsCount) override;
    void LockInterface() override;
    void UnlockInterface() override;

    void OnSendGiftsClick() { SendGiftsEvent(); }
    void OnCollectGiftsClick() { CollectGiftsEvent(); }
    void OnCountInfoClick() { OpenCountInfoEvent(); }
    void OnInviteClick() { OpenInviteEvent(); }
    // The tab buttons.
    void OnFriendsTabClick();
    void OnGiftsTabClick();

    const Ref<SmartScrollBase>& List() const { return _scroll; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnBackPressed() { ActionClose(); }

    std::string _currentTab;
    Ref<TabController> _tabs;
    Ref<SmartScrollBase> _scroll;
    Ref<SceneObject> _giftsContent;
    Ref<ButtonController> _sendGiftsButton;
    Ref<ButtonController> _collectGiftsButton;
    Ref<Label> _collectedCount;
    Ref<SceneObject> _collectedCountGroup;
    Ref<Label> _totalFriends;
    Color _friendsCountColor = Color::White;
    Color _friendsMaxCountColor = Color::White;
    Ref<SceneObject> _allSentGlow;
    Ref<SceneObject> _allSent;
    Ref<SceneObject> _allCollectedGlow;
    Ref<SceneObject> _allCollected;
    Ref<SceneObject> _friendsCountButton;
    Ref<SceneObject> _loading;
    Ref<SceneObject> _noFriends;
};

// A row of the friends list: who, their state towards the player, and on the gifts tab what they sent.
class FriendsItem final : public SmartScrollItemBase {
public:
    static void Describe(Fields<FriendsItem>& f);

    void SetData(const Ptr<Object>& data, int num) override;
    void Reset() override;
    void UpdateContent();

    void OnInfoClick();
    void OnAcceptClick();
    void OnDeclineClick();

    const Ptr<FriendsItemData>& Data() const { return _data; }

private:
    void Unsubscribe();

    Ptr<FriendsItemData> _data;
    bool _canAdd = false;
    int32_t _giftsCount = 0;
    bool _isGiftsVisual = false;
    int32_t _position = 0;

    Ref<Image> _avatar;
    Ref<Image> _flag;
    Ref<SceneObject> _socialGroup;
    Ref<Label> _socialName;
    Ref<Label> _nickname;
    Ref<SceneObject> _controls;
    Ref<ButtonController> _acceptButton;
    Ref<SceneObject> _waitIcon;
    Ref<SceneObject> _activity;
    Ref<Label> _lastSeen;
    Ref<SceneObject> _stripe;
    Ref<UniSlot> _giftSlot;
};

} // namespace corvane
