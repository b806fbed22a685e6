/*
 * Runs the friends screen: gathers friends, gift mails and sending times, shows them as sorted
 * rows, and sends or collects gifts in bulk. The window turns clicks and tab changes into events;
 * the presenter answers them and pushes finished data back through the view interface. A refresh
 * is a chain of three awaited steps, friends, then last sending times, then mails, and only the
 * last one builds rows. The tokens of these steps also serve as the mark that a refresh is
 * running, so each step must give up its own. Rows act for themselves: opening a card, accepting
 * and declining go straight to the app's services, not through the presenter.
 */
#include "game/presentation/screens/friends/friends_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/responses/social_responses.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/mail/mail_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<FriendsWindow, FriendsItem> registered;

// What ends the lock is the HideSingle in the callback of the awaited request, not this time
// running out. A new request that shows the load window needs its own HideSingle when it is
// answered.
constexpr float LockLifetime = 999999;

// A reference that is not set is skipped, so callers can switch optional parts without testing
// them.
void ShowNode(const Ref<SceneObject>& node, bool show) {
    if (node)
        node->SetActive(show);
}

// Switches the whole node that carries the component, not just the component.
template <class T>
void ShowComponent(const Ref<T>& component, bool show) {
    if (component)
        component->Node().SetActive(show);
}

// Null when there is no mail config or it holds no limit. Callers pass the result to Check as it
// is, but must test it before reading LimitConfig.
const LimitCondition* ReceiveLimit() {
    const MailManagerConfig* config = MailManagerConfig::Instance().Get();
    return config ? config->ReceiveUserMailLimit.Get() : nullptr;
}

} // namespace

// Negative puts x first, positive puts y first. Null users come ahead of all others, then
// invitations to the player, then the player's own invitations, then everyone else by last
// activity.
int FriendComparer::Compare(const IUserInfo* x, const IUserInfo* y) const {
    if (x == y)
        return 0;
    if (!x)
        return -1;
    if (!y)
        return 1;
    const UserFriendStatus xs = _friendsManager.GetFriendStatus(x->Uid());
    const UserFriendStatus ys = _friendsManager.GetFriendStatus(y->Uid());
    // The order of this list is the ranking. With x as InviteFromMe and y as InviteToMe, the first
    // pass returns 1 and y goes ahead. When both have the same status, or neither is an
    // invitation, no pass returns and the dates decide.
    for (const UserFriendStatus first : {UserFriendStatus::InviteToMe, UserFriendStatus::InviteFromMe}) {
        if (xs == first && ys != first)
            return -1;
        if (ys == first && xs != first)
            return 1;
    }
    // The latest activity first.
    const DateTime xa = x->LastAccess();
    const DateTime ya = y->LastAccess();
    // The operands are turned round to sort downwards: x seen on day 10 and y on day 8 gives ya <
    // xa, so -1 and x comes first. Equal times give 0, and the stable sort then keeps the order
    // the rows had.
    return ya < xa ? -1 : (xa < ya ? 1 : 0);
}

FriendsPresenter::FriendsPresenter(Ref<IFriendsManager> friendsManager, Ref<IMailManager> mailManager,
                                   Ref<ILimitManager> limits, Ref<ITimeManager> time, Ref<IInfoManager> info,
                                   Ref<IPlayerManager> player, Ref<ICurrencyManager> currency, Ref<IViewManager> views)
    : _friendsManager(std::move(friendsManager)),
      _mailManager(std::move(mailManager)),
      _limitManager(std::move(limits)),
      _timeManager(std::move(time)),
      _infoManager(std::move(info)),
      _playerManager(std::move(player)),
      _currencyManager(std::move(currency)),
      _viewManager(std::move(views)) {}

void FriendsPresenter::OnOpen(IFriendsView& view) {
    // Must be set before UpdateData, which returns at once without a view.
    _view = &view;
    view.SetEmptyVisual(false);
    // Done before OpenTabEvent has a subscriber here, so the event that the window raises for this
    // change does not reach OnTabOpen. The UpdateData call that follows is what loads the first
    // tab.
    view.TabChange(_currentTab);
    UpdateData();
    view.CollectGiftsEvent.Add(this, &FriendsPresenter::CollectGifts);
    view.SendGiftsEvent.Add(this, &FriendsPresenter::SendGifts);
    view.OpenCountInfoEvent.Add(this, &FriendsPresenter::OpenCountInfo);
    view.OpenTabEvent.Add(this, &FriendsPresenter::OnTabOpen);
    view.CloseTabEvent.Add(this, &FriendsPresenter::OnTabClose);
    view.OpenInviteEvent.Add(this, &FriendsPresenter::OpenInvite);
    _friendsManager->UpdateEvent.Add(this, &FriendsPresenter::UpdateData);
    _mailManager->NewFriendMailEvent.Add(this, &FriendsPresenter::OnNewFriendMail);
}

void FriendsPresenter::OnClose(IFriendsView& view) {
    view.SetData({});
    // UpdateData reads a held token as a refresh in progress, so none of them may outlast the
    // screen. The expiry timer goes too, as its callback would ask for another refresh.
    ObservableUtils::ReleaseToken(_getFriends);
    ObservableUtils::ReleaseToken(_getLastSendTime);
    ObservableUtils::ReleaseToken(_getMails);
    ObservableUtils::ReleaseToken(_getMailsToCollect);
    ObservableUtils::ReleaseToken(_mailExpireTimer);
    view.CollectGiftsEvent.RemoveAll(this);
    view.SendGiftsEvent.RemoveAll(this);
    view.OpenCountInfoEvent.RemoveAll(this);
    view.OpenTabEvent.RemoveAll(this);
    view.CloseTabEvent.RemoveAll(this);
    view.OpenInviteEvent.RemoveAll(this);
    _friendsManager->UpdateEvent.RemoveAll(this);
    _mailManager->NewFriendMailEvent.RemoveAll(this);
    // The answers to sending and receiving gifts are not held by a token and may come after this
    // point, which is why their callbacks test _view before unlocking.
    _view = nullptr;
}

// If a refresh is already running, the UpdateData call here is dropped, yet the new tab still gets
// its rows: OnMails reads _currentTab when the last answer arrives, not when the refresh began.
// Clearing the rows first keeps SendGifts from acting on those of the tab just left.
void FriendsPresenter::OnTabOpen(const std::string& tabName) {
    _friends.clear();
    _currentTab = tabName;
    UpdateData();
}

void FriendsPresenter::OnTabClose(const std::string&) {
    _friends.clear();
}

// Starts the chain that goes on through OnFriendsLoaded and OnLastSendTimes and ends in OnMails.
// Runs on opening, on a tab change, on news from the friends manager, after gifts are sent or
// received, and when a gift expires.
void FriendsPresenter::UpdateData() {
    // A refresh is under way: this one is dropped.
    if (_getFriends || _getLastSendTime || _getMails || !_view)
        return;
    _view->ShowLoading(true);
    _getFriends = _friendsManager->WithLoad({this, [this] { OnFriendsLoaded(); }});
}

void FriendsPresenter::OnFriendsLoaded() {
    // Given up before the next step takes its own token. Left in place, it would make UpdateData
    // turn away every later refresh.
    _getFriends.Dispose();
    _friends.clear();
    _getLastSendTime = _mailManager->GetLastSendFriendTime(
        {this, [this](const IMailManager::LastSendTimes& times) { OnLastSendTimes(times); }});
}

void FriendsPresenter::OnLastSendTimes(const IMailManager::LastSendTimes& times) {
    _getLastSendTime.Dispose();
    // Kept in a member because the rows are built only after one more request, in OnMails.
    _lastSendTimes = times;
    _getMails = _mailManager->GetFriendMails({this, [this](const IMailManager::Mails& mails) { OnMails(mails); }});
}

// The last step of a refresh: filters the users for the current tab, makes a row for each, sorts
// and numbers them, then sets the view. The gift buttons are worked out from the finished rows, so
// they come last.
void FriendsPresenter::OnMails(const IMailManager::Mails& mails) {
    IFriendsView* view = _view.Get();
    _getMails.Dispose();
    if (!view)
        return;
    view->ShowLoading(false);
    view->UpdateCount(FriendsText::Count(_friendsManager->FriendsCount()), _friendsManager->CanAdd());

    // The gifts tab lists confirmed friends only; the other tab takes everyone the friends manager
    // knows, open invitations included.
    const bool gifts = _currentTab == IFriendsView::GiftsTab;
    std::vector<PlayerId> ids;
    for (const PlayerId uid : _friendsManager->Users())
        if (!gifts || _friendsManager->GetFriendStatus(uid) == UserFriendStatus::Friends)
            ids.push_back(uid);
    const auto users = _infoManager->Users(ids);

    // Read once, so that every row and the expiry timer are measured from the same moment.
    const DateTime now = _timeManager->SystemTimeUTC();
    const TimeSpan interval = MailManagerConfig::Instance()->SendInterval();
    const bool canAdd = _friendsManager->CanAdd();
    _friends.clear();
    for (const auto& [uid, user] : users) {
        const auto row = Make<FriendsItemData>();
        row->User = user;
        row->GiftsCount = static_cast<int32_t>(
            std::ranges::count_if(mails, [&](const Ptr<MailData>& mail) { return mail && mail->SenderUid == uid; }));
        const auto sent = _lastSendTimes.find(uid);
        // A friend with no recorded sending counts as last served at the earliest possible time,
        // which makes the time passed huge and CanSend true.
        const DateTime lastSend = sent != _lastSendTimes.end() ? sent->second : DateTime::MinValue;
        // What is left of the waiting time must be zero or less. With an interval of 24 hours, a
        // gift sent 20 hours ago leaves 4 and blocks the row; one sent exactly 24 hours ago leaves
        // 0 and allows it.
        row->CanSend = interval - (now - lastSend) <= TimeSpan::Zero;
        row->CanAdd = canAdd;
        row->IsGiftsVisual = gifts;
        _friends.push_back(row);
    }

    if (gifts) {
        // Finds the gift that runs out soonest, so one timer is enough: the refresh it starts
        // looks for the next one.
        std::optional<DateTime> earliest;
        for (const Ptr<MailData>& mail : mails)
            if (mail && !mail->IsExpire() && (!earliest || mail->ExpireTime < *earliest))
                earliest = mail->ExpireTime;
        if (earliest && *earliest < DateTime::MaxValue) {
            // The timer of an earlier refresh is dropped before a new one is set, so refreshes do
            // not pile up timers.
            ObservableUtils::ReleaseToken(_mailExpireTimer);
            // The extra second makes the refresh fall after the expiry, not on it: a gift with 90
            // seconds left brings a reload after 91.
            _mailExpireTimer =
                ObservableUtils::RealTimer((*earliest - now).TotalSeconds() + 1, {this, [this] { UpdateData(); }});
        }
    }

    std::ranges::stable_sort(_friends, FriendComparer(*_friendsManager));
    // Numbered only after sorting, because a row takes its stripe from the parity of Position.
    // Numbers given earlier would be shuffled by the sort and the stripes would no longer
    // alternate.
    for (size_t i = 0; i < _friends.size(); ++i)
        _friends[i]->Position = static_cast<int32_t>(i);

    // With no rows at all none_of is true, so a gifts tab without friends counts as empty as well.
    const bool empty = gifts ? std::ranges::none_of(_friends,
                                                    [&](const Ptr<FriendsItemData>& row) {
                                                        return _friendsManager->GetFriendStatus(row->User->Uid()) ==
                                                               UserFriendStatus::Friends;
                                                    })
                             : _friends.empty();
    view->SetEmptyVisual(empty);
    view->SetData(_friends);

    if (!gifts)
        return;
    // One friend who can be served is enough to offer the button; SendGifts then picks out the
    // rows that qualify.
    const bool canSend = std::ranges::any_of(_friends, [](const Ptr<FriendsItemData>& row) { return row->CanSend; });
    int32_t total = 0;
    for (const Ptr<FriendsItemData>& row : _friends)
        total += row->GiftsCount;
    // The number shown is the gifts waiting, capped by the limit's Max: 12 waiting under a Max of
    // 10 shows 10. Without limit data the full total stands. Whether the limit still allows
    // collecting is passed on separately, from Check.
    int32_t collect = total;
    const LimitCondition* limit = ReceiveLimit();
    if (limit)
        if (const Ptr<ILimitData> data = _limitManager->Limit(limit->LimitConfig.Id()))
            collect = std::min(collect, data->Max());
    view->SetGiftsButtonsState(canSend, total > 0, _limitManager->Check(limit), collect);
}

// Goes by the CanSend values of the last refresh. The refresh after the answer fetches the sending
// times again, so the rows and the button follow from them whether or not the sending succeeded.
void FriendsPresenter::SendGifts() {
    if (_friends.empty() || !_view)
        return;
    std::vector<PlayerId> targets;
    for (const Ptr<FriendsItemData>& row : _friends)
        if (row->CanSend)
            targets.push_back(row->User->Uid());
    _view->LockInterface();
    _mailManager->SendDefaultGift(std::move(targets), {this, [this](bool) {
                                                           if (_view)
                                                               _view->UnlockInterface();
                                                           UpdateData();
                                                       }});
}

// Fetches the mails afresh instead of relying on the counts in the rows. Its token is not among
// those UpdateData tests, so a refresh may run alongside.
void FriendsPresenter::CollectGifts() {
    if (!_limitManager->Check(ReceiveLimit()) || !_view)
        return;
    _view->LockInterface();
    _getMailsToCollect =
        _mailManager->GetFriendMails({this, [this](const IMailManager::Mails& mails) { OnMailsToCollect(mails); }});
}

void FriendsPresenter::OnMailsToCollect(const IMailManager::Mails& mails) {
    _getMailsToCollect.Dispose();
    if (mails.empty()) {
        // Receive is not reached on this path, and its callback is what otherwise unlocks the
        // interface.
        if (_view)
            _view->UnlockInterface();
        return;
    }
    int32_t left = 0;
    if (const LimitCondition* limit = ReceiveLimit())
        if (const Ptr<ILimitData> data = _limitManager->Limit(limit->LimitConfig.Id()))
            left = data->ValueLeft();
    const PlayerId me = _playerManager ? _playerManager->Uid() : PlayerId::Invalid;
    std::vector<MailId> ids;
    for (const Ptr<MailData>& mail : mails) {
        // Tested against the mails picked, not the mails seen, so skipped ones use up nothing:
        // with 2 left and the first of four mails expired, the second and third are taken. The
        // cast keeps the comparison signed; unsigned, a negative allowance would become a huge
        // number and stop nothing.
        if (static_cast<int32_t>(ids.size()) >= left)
            break;
        if (!mail || mail->IsExpire() || mail->SenderUid == me)
            continue;
        ids.push_back(mail->Id);
    }
    // The callback ignores the success flag: the interface is unlocked, the social currency
    // display told and the list reloaded after a failure too.
    _mailManager->Receive(ids,
                          {this, [this](bool, const std::vector<Ptr<RewardResultBase>>&) {
                               if (_view)
                                   _view->UnlockInterface();
                               if (const CurrencyManagerConfig* currencies = CurrencyManagerConfig::Instance().Get())
                                   UICurrencyItem::ChangeCurrency(currencies->SocialCurrency.Load(), false);
                               UpdateData();
                           }});
}

void FriendsPresenter::OpenInvite() {
    // A new presenter is made for each opening, so nothing typed or pending in an earlier one
    // carries over.
    _viewManager->OpenScreen(UIPrefabConfig::Instance()->FriendsAddWindow.Id(),
                             Ptr<IWindowPresenter<IFriendsAddWindowView>>(Make<FriendsAddWindowPresenter>()), true);
}

void FriendsPresenter::OpenCountInfo() {
    _viewManager->OpenPopup(UIPrefabConfig::Instance()->FriendsCountInfoPopup.Id(),
                            Ptr<IWindowPresenter<IFriendsCountInfoPopupView>>(Make<FriendsCountInfoPopupPresenter>()),
                            false);
}

void FriendsPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_friendsManager, "_friendsManager");
    needs.Inject(_mailManager, "_mailManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_infoManager, "_infoManager");
    needs.Inject(_playerManager, "_playerManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Passes on the references that Declare asks for, so they must have been injected before this
// runs. A manager added to the presenter needs an entry in both.
Ptr<FriendsPresenter> FriendsPresenterFactory::Create() {
    return Make<FriendsPresenter>(_friendsManager, _mailManager, _limitManager, _timeManager, _infoManager,
                                  _playerManager, _currencyManager, _viewManager);
}

// The view.

void FriendsWindow::Describe(Fields<FriendsWindow>& f) {
    // Fields and handlers are listed under the names in the strings. These are separate from the
    // C++ identifiers, so renaming a member does not change the name it is listed under.
    f.Base<ScreenBehaviour>();
    f("_tabs", &FriendsWindow::_tabs);
    f("_scroll", &FriendsWindow::_scroll);
    f("_giftsContent", &FriendsWindow::_giftsContent);
    f("_sendGiftsButton", &FriendsWindow::_sendGiftsButton);
    f("_collectGiftsButton", &FriendsWindow::_collectGiftsButton);
    f("_collectedCount", &FriendsWindow::_collectedCount);
    f("_collectedCountGroup", &FriendsWindow::_collectedCountGroup);
    f("_totalFriends", &FriendsWindow::_totalFriends);
    f("_friendsCountColor", &FriendsWindow::_friendsCountColor);
    f("_friendsMaxCountColor", &FriendsWindow::_friendsMaxCountColor);
    f("_allSentGlow", &FriendsWindow::_allSentGlow);
    f("_allSent", &FriendsWindow::_allSent);
    f("_allCollectedGlow", &FriendsWindow::_allCollectedGlow);
    f("_allCollected", &FriendsWindow::_allCollected);
    f("_friendsCountButton", &FriendsWindow::_friendsCountButton);
    f("_loading", &FriendsWindow::_loading);
    f("_noFriends", &FriendsWindow::_noFriends);
    f.Method("OnSendGiftsClick", &FriendsWindow::OnSendGiftsClick);
    f.Method("OnCollectGiftsClick", &FriendsWindow::OnCollectGiftsClick);
    f.Method("OnCountInfoClick", &FriendsWindow::OnCountInfoClick);
    f.Method("OnInviteClick", &FriendsWindow::OnInviteClick);
    f.Method("OnFriendsTabClick", &FriendsWindow::OnFriendsTabClick);
    f.Method("OnGiftsTabClick", &FriendsWindow::OnGiftsTabClick);
    f.Method("OnBackPressed", &FriendsWindow::OnBackPressed);
}

void FriendsWindow::BeforeOpen() {
    // Subscribed before the base class opens, and removed in AfterClose only after the base class
    // has finished, so tab changes made during either are still heard.
    if (_tabs)
        _tabs->TabChanged.Add(this, &FriendsWindow::TabChange);
    ScreenView<IFriendsView>::BeforeOpen();
}

void FriendsWindow::AfterClose() {
    ScreenView<IFriendsView>::AfterClose();
    if (_tabs)
        _tabs->TabChanged.RemoveAll(this);
    // TabChange ignores the tab it already holds. A name left over here would make it return early
    // at the next opening, without selecting the tab or raising OpenTabEvent.
    _currentTab.clear();
}

// Only moves the tab control. The switch itself happens in TabChange, which listens to the
// control's TabChanged; the gifts button works the same way.
void FriendsWindow::OnFriendsTabClick() {
    if (_tabs)
        _tabs->Select(std::string(FriendsTab));
}

void FriendsWindow::OnGiftsTabClick() {
    if (_tabs)
        _tabs->Select(std::string(GiftsTab));
}

// Reached both from the presenter on opening and from the tab control. The first tab after opening
// raises only OpenTabEvent; a later change raises CloseTabEvent with the old name, then
// OpenTabEvent with the new one.
void FriendsWindow::TabChange(const std::string& tabName) {
    // The tab control tells of the change that this makes: the second call finds the tab current.
    if (tabName == _currentTab)
        return;
    if (!_currentTab.empty())
        CloseTabEvent(_currentTab);
    // Must come before Select, which leads back into this method. Set afterwards, the inner call
    // would still find the old tab and go through the whole change again.
    _currentTab = tabName;
    if (_tabs)
        _tabs->Select(tabName, true);
    OpenTabEvent(tabName);
}

void FriendsWindow::SetData(const std::vector<Ptr<FriendsItemData>>& items) {
    if (!_scroll)
        return;
    // The scroll works on plain objects, so the rows are copied into a list of the base type;
    // FriendsItem::SetData casts each one back.
    std::vector<Ptr<Object>> data(items.begin(), items.end());
    _scroll->SetData(std::move(data));
}

void FriendsWindow::SetEmptyVisual(bool value) {
    // Depends on the window's own _currentTab, so the tab has to be set before this is called for
    // the gifts content to appear.
    ShowNode(_giftsContent, _currentTab == GiftsTab && !value);
    ShowNode(_noFriends, value);
    CanvasSystem::RebuildNow(RectTransform::Of(Node()));
}

// The friends count gives way to the loading sign, and comes back just before the presenter sets
// the new count.
void FriendsWindow::ShowLoading(bool value) {
    ShowNode(_loading, value);
    ShowNode(_friendsCountButton, !value);
}

void FriendsWindow::UpdateCount(std::string_view count, bool canAdd) {
    if (!_totalFriends)
        return;
    _totalFriends->SetText(count);
    _totalFriends->SetColor(canAdd ? _friendsCountColor : _friendsMaxCountColor);
}

void FriendsWindow::SetGiftsButtonsState(bool canSendGifts, bool canCollectGifts, bool collectLimitAvailable,
                                         int32_t collectGiftsCount) {
    // Each button and its marks for nothing left to do exclude one another: exactly one side is
    // shown, for sending and for collecting alike.
    ShowComponent(_sendGiftsButton, canSendGifts);
    ShowNode(_allSentGlow, !canSendGifts);
    ShowNode(_allSent, !canSendGifts);
    if (_collectedCount)
        _collectedCount->SetText(Args("x{0}", collectGiftsCount));
    ShowComponent(_collectGiftsButton, canCollectGifts);
    ShowNode(_collectedCountGroup, canCollectGifts);
    ShowNode(_allCollectedGlow, !canCollectGifts);
    ShowNode(_allCollected, !canCollectGifts);
    if (!_collectGiftsButton)
        return;
    // Gifts are waiting but the limit is used up: the button stays visible, disabled and without
    // its call to action. With no gifts waiting it is not blocked, merely hidden by the lines
    // above.
    const bool blocked = canCollectGifts && !collectLimitAvailable;
    _collectGiftsButton->SetEnabled(!blocked);
    _collectGiftsButton->SetState(blocked ? ButtonState::Normal : ButtonState::CallToAction);
}

// The rows use the same load window directly for their own requests, so a HideSingle from either
// side takes it down.
void FriendsWindow::LockInterface() {
    LoadWindow::ShowSingle(LockLifetime, {});
}

void FriendsWindow::UnlockInterface() {
    LoadWindow::HideSingle();
}

// A row.

void FriendsItem::Describe(Fields<FriendsItem>& f) {
    f("_avatar", &FriendsItem::_avatar);
    f("_flag", &FriendsItem::_flag);
    f("_socialGroup", &FriendsItem::_socialGroup);
    f("_socialName", &FriendsItem::_socialName);
    f("_nickname", &FriendsItem::_nickname);
    f("_controls", &FriendsItem::_controls);
    f("_acceptButton", &FriendsItem::_acceptButton);
    f("_waitIcon", &FriendsItem::_waitIcon);
    f("_activity", &FriendsItem::_activity);
    f("_lastSeen", &FriendsItem::_lastSeen);
    f("_stripe", &FriendsItem::_stripe);
    f("_giftSlot", &FriendsItem::_giftSlot);
    f.Method("OnInfoClick", &FriendsItem::OnInfoClick);
    f.Method("OnAcceptClick", &FriendsItem::OnAcceptClick);
    f.Method("OnDeclineClick", &FriendsItem::OnDeclineClick);
}

// Finds the user through _data, so it has to run before _data is replaced or cleared; afterwards
// the old user would keep this row among its listeners.
void FriendsItem::Unsubscribe() {
    if (_data && _data->User)
        _data->User->UpdateEvent.RemoveAll(this);
}

// May be called again on a row already in use, hence the unsubscribing first. An object of another
// type leaves the previous data in place, and the row subscribes to that user again.
void FriendsItem::SetData(const Ptr<Object>& data, int) {
    Unsubscribe();
    if (const Ptr<FriendsItemData> row = data.As<FriendsItemData>()) {
        _data = row;
        _canAdd = row->CanAdd;
        _giftsCount = row->GiftsCount;
        _isGiftsVisual = row->IsGiftsVisual;
        _position = row->Position;
    }
    // A change in the user redraws the row without new row data. The friendship status is then
    // asked for afresh, while the gift count, position and right to add stay as the last refresh
    // set them.
    if (_data && _data->User)
        _data->User->UpdateEvent.Add(this, [this](IUserInfo&) { UpdateContent(); });
    UpdateContent();
}

void FriendsItem::Reset() {
    Unsubscribe();
    _data = nullptr;
    UpdateContent();
}

// Redraws the whole row from the stored data and the current friendship status. Does nothing
// without a user, which is also the case after Reset.
void FriendsItem::UpdateContent() {
    IUserInfo* user = _data ? _data->User.Get() : nullptr;
    const Ref<IFriendsManager> friends = AppController::Friends();
    if (!user || !friends)
        return;
    const UserFriendStatus status = friends->GetFriendStatus(user->Uid());
    if (_avatar)
        _avatar->SetSprite(Load(user->Avatar().Icon().Id()));
    if (_flag)
        _flag->SetSprite(Load(user->Country().Icon().Id()));
    if (_nickname)
        PlayerNames::Show(*_nickname, user->Nickname());
    ShowNode(_activity, status == UserFriendStatus::Friends && !_isGiftsVisual);
    // An invitation to the player shows the controls with the accept button, the player's own
    // shows them with the waiting sign, and a confirmed friend shows the activity instead. The
    // gifts tab hides both the controls and the activity.
    const bool invitation = status == UserFriendStatus::InviteToMe || status == UserFriendStatus::InviteFromMe;
    ShowNode(_controls, !_isGiftsVisual && invitation);
    ShowNode(_waitIcon, status == UserFriendStatus::InviteFromMe);
    ShowComponent(_acceptButton, status == UserFriendStatus::InviteToMe);
    if (_acceptButton && status == UserFriendStatus::InviteToMe) {
        if (!_canAdd)
            _acceptButton->WarningDisabledText = FriendsText::LimitWarning();
        _acceptButton->SetEnabled(_canAdd);
        _acceptButton->SetState(_canAdd ? ButtonState::Normal : ButtonState::Disabled);
    }
    if (_socialName)
        _socialName->SetText("");
    ShowNode(_socialGroup, false);
    // Positions count from 0, so the first, third and fifth rows carry the stripe.
    ShowNode(_stripe, _position % 2 == 0);
    const bool gifts = _isGiftsVisual && _giftsCount > 0;
    ShowComponent(_giftSlot, gifts);
    if (gifts && _giftSlot) {
        const CurrencyManagerConfig* currencies = CurrencyManagerConfig::Instance().Get();
        const Ptr<CurrencyConfig> social = currencies ? currencies->SocialCurrency.Load() : nullptr;
        if (const Ptr<UnislotData> slot = social ? social->GetSlotData() : nullptr) {
            // The social currency's slot is used to show the number of gifts: three waiting read
            // as x3.
            slot->Count = _giftsCount;
            slot->Event = false;
            slot->SetCountFormat("x{0}");
            _giftSlot->SetData(social, slot, {});
        }
    }
    // The last access is shown only for a user whose data has been loaded; until then the label
    // keeps the text it had.
    if (user->Loaded() && _lastSeen)
        _lastSeen->SetText(FriendsText::LastSeen(user->LastAccess()));
}

void FriendsItem::OnInfoClick() {
    if (!_data || !_data->User)
        return;
    const PlayerId uid = _data->User->Uid();
    LoadWindow::ShowSingle(LockLifetime, {});
    AppController::Server()->GetPlayerInfo(
        uid, {this, [](PlayerInfo info) {
                  LoadWindow::HideSingle();
                  const Ref<IInfoManager> infos = AppController::Info();
                  // Copied out before info is handed to FullUser, so the lookups below do not
                  // depend on what that call does to it.
                  const PlayerId answered = info.Uid;
                  // Comes before User and Preset are asked for, so the card is built from the info
                  // manager after it has received the answer.
                  infos->FullUser(info);
                  AppController::View()->OpenPopup(
                      UIPrefabConfig::Instance()->FriendsInfoPopup.Id(),
                      Ptr<IWindowPresenter<IFriendsInfoPopupView>>(Make<FriendsInfoPopupPresenter>(
                          AppController::Friends(), infos->User(answered), infos->Preset(answered))),
                      false);
              }});
}

void FriendsItem::OnAcceptClick() {
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    // Everything that can be absent is tested before the load window goes up, so an early return
    // cannot leave it showing.
    if (!_data || !_data->User || !invites)
        return;
    LoadWindow::ShowSingle(LockLifetime, {});
    // The callback uses nothing of the row and names no owner, because the row may be given to
    // another user before the answer comes. The row does not reload the list either; the presenter
    // does that on the friends manager's UpdateEvent.
    invites->Invite(_data->User->Uid(), {Owner::None(), [](bool) { LoadWindow::HideSingle(); }});
}

void FriendsItem::OnDeclineClick() {
    const Ref<RemoveFriendInteractor> removals = AppContainerHolder::Container()->Get<RemoveFriendInteractor>();
    if (!_data || !_data->User || !removals)
        return;
    LoadWindow::ShowSingle(LockLifetime, {});
    // Declining takes the same path as removing a friend. The callback gets no result, so the load
    // window is simply taken down.
    removals->Remove(_data->User->Uid(), {Owner::None(), [] { LoadWindow::HideSingle(); }});
}

} // namespace corvane
