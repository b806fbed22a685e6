/*
 * Drives the friend info popup, its removal confirmation, the friends limit popup and the
 * add-friend screen. Presenters read the managers and push ready texts and flags into views, and
 * the views raise click events that the presenters subscribe to on opening. Removal passes through
 * the confirmation popup, which calls back into the info presenter before any request is made.
 * Accepting and declining send their requests under a loading indicator that the answer must take
 * down. A typed name is trimmed and checked locally before an invitation goes out.
 */
#include "game/presentation/screens/friends/friend_popups.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/responses/social_responses.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/mechanic_config_base.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/engine_utils/input/input_dialog.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

// Lists the four view classes that have a Describe method below; the presenters have none and are
// not listed.
const Registered<FriendsInfoPopup, FriendRemovePopup, FriendsCountInfoPopup, FriendsAddWindow> registered;

// A lifetime that no request outlasts: the indicator goes when the answer comes.
constexpr float LockLifetime = 999999;

// A reference that is not set is skipped, so a layout may leave out any node shown through here.
void ShowNode(const Ref<SceneObject>& node, bool show) {
    if (node)
        node->SetActive(show);
}

// Switches the whole node that carries the component, so everything else on that node appears and
// disappears with it.
template <class T>
void ShowComponent(const Ref<T>& component, bool show) {
    if (component)
        component->Node().SetActive(show);
}

// Gives 0 when the config is absent, and the limit texts then show 0 as the maximum.
int32_t FriendsMax() {
    const SocialManagerConfig* social = SocialManagerConfig::Instance().Get();
    return social ? social->IngameFriendsMax : 0;
}

// Needs the localization config to be present, as the instance is dereferenced at once. The result
// refers into that config and is not a copy.
const SocialKeys& Keys() {
    return LocalizationKeysConfig::Instance()->Social;
}

// Without a string manager the key itself comes back, so a toast still has something to show.
std::string Localised(std::string_view key) {
    const Ref<IStringManager> strings = AppController::String();
    return strings ? strings->GetValueByKey(key) : std::string(key);
}

// The add-friend screen tells everything by the warning toast, a name copied and an invitation sent as well as a name
// that nobody has.
void Toast(std::string_view key) {
    WarningWindow::Show(Localised(key), true);
}

// As a card of somebody else's: nothing evolves, is equipped, favourite or new there.
void AsOthers(UnislotData& data, int32_t level) {
    data.SetLevel(level);
    data.IsEvoluteItem = false;
    data.Equiped = false;
    data.Favorite = false;
    data.IsNewItem = false;
    data.IsGainedItem = true;
    data.Count = 0;
}

// Code points refused in a name because they are invisible or disturb the text around them. The
// ranges include both ends: U+009F is refused, while U+00A0, just after it, passes.
bool IsControl(char32_t c) {
    // C0 and C1 controls, the line and paragraph separators, and the marks that turn text around.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0xFEFF;
}

} // namespace

// Uses the nickname limit from the current mechanics config; the overload below takes the limit as
// an argument and needs no config.
FriendName::Problem FriendName::Check(std::string_view name) {
    return Check(name, MechanicConfigBase::Current().MaxNicknameLength);
}

// The first problem found wins, in the order empty, bad characters, too long, so an overlong name
// with a control character reports BadCharacters. Only the emptiness test trims: spaces at the
// ends count towards the length, and a caller who doesn't want that has to trim first, as Invite
// does.
FriendName::Problem FriendName::Check(std::string_view name, int maxLength) {
    if (Text::Trim(name).empty())
        return Problem::Empty;
    const std::u32string codePoints = Text::ToCodePoints(name);
    int units = 0;
    for (const char32_t c : codePoints) {
        // The replacement character conventionally stands for text that could not be decoded, so a
        // name holding one is refused along with the controls.
        if (c == Text::ReplacementCharacter || IsControl(c))
            return Problem::BadCharacters;
        // Length is counted in UTF-16 units, where a code point above U+FFFF takes two. With a
        // limit of 4, two letters and one emoji make 1 + 1 + 2 = 4 and pass; a second emoji makes
        // 6 and is too long.
        units += c > 0xFFFF ? 2 : 1;
    }
    if (units > maxLength)
        return Problem::TooLong;
    return Problem::None;
}

// Returns a key and not a text; Toast looks it up. None gives an empty key, so callers test for
// None before showing anything.
std::string_view FriendName::WarningKey(Problem problem) {
    switch (problem) {
    case Problem::None: return {};
    case Problem::Empty: return "friends_name_empty";
    case Problem::TooLong: return "friends_name_too_long";
    case Problem::BadCharacters: return "friends_name_bad_characters";
    }
    // Reached only by a value outside the enumerators; a new Problem needs its own case above to
    // get a message.
    return {};
}

// Empty when there is no string manager. Both the accept button and the invite button take this
// text as their warning when no more friends can be added.
std::string FriendsText::LimitWarning() {
    const Ref<IStringManager> strings = AppController::String();
    if (!strings)
        return {};
    // An argument points at its value, which must outlive the call.
    const int64_t max = FriendsMax();
    const FormatArgument limit[] = {FormatArgument(max)};
    return strings->GetValueWithVariables(Keys().MaxFriendsWarningFormat, limit);
}

// The format receives the current count first and the maximum second, so 12 friends of 50 arrive
// as 12, 50.
std::string FriendsText::Count(int32_t count) {
    const Ref<IStringManager> strings = AppController::String();
    if (!strings)
        return {};
    const int64_t friends = count;
    const int64_t max = FriendsMax();
    const FormatArgument values[] = {FormatArgument(friends), FormatArgument(max)};
    return strings->GetValueFormat(Keys().FriendsCountFormat, values);
}

// Counts full periods of 24 hours, not calendar days. An access 23 hours ago gives 0 and reads as
// today, even if it was yesterday by date; 47 hours ago gives 1 day. A time slightly ahead of the
// clock gives zero or less and also reads as today.
std::string FriendsText::LastSeen(DateTime lastAccess) {
    const Ref<ITimeManager> time = AppController::Time();
    const Ref<IStringManager> strings = AppController::String();
    if (!time || !strings)
        return {};
    const int64_t days = static_cast<int64_t>((time->SystemTimeUTC() - lastAccess).TotalDays());
    if (days < 1)
        return strings->GetValueByKey(Keys().TodayText);
    // The span is rebuilt from the truncated day count, so the leftover hours never reach the
    // formatter.
    return CommonUtility::FormatTimeSpan(TimeSpan::FromDays(static_cast<double>(days)), 1, true, " ");
}

// The friend info popup.

FriendsInfoPopupPresenter::FriendsInfoPopupPresenter(Ref<IFriendsManager> friendsManager, Ptr<IUserInfo> user,
                                                     Ptr<ShipPreset> preset)
    : _friendsManager(std::move(friendsManager)), _user(std::move(user)), _preset(std::move(preset)) {}

void FriendsInfoPopupPresenter::OnOpen(IFriendsInfoPopupView& view) {
    // Must be set before UpdateData, which does nothing without a view.
    _view = &view;
    view.RemoveFriendEvent.Add(this, &FriendsInfoPopupPresenter::RemoveFriend);
    view.AcceptFriendEvent.Add(this, &FriendsInfoPopupPresenter::AcceptFriend);
    view.DeclineFriendEvent.Add(this, &FriendsInfoPopupPresenter::DeclineFriend);
    UpdateData();
}

// Undoes each subscription of OnOpen. Clearing _view is also what tells the callbacks of requests
// still under way that the popup has gone.
void FriendsInfoPopupPresenter::OnClose(IFriendsInfoPopupView& view) {
    view.RemoveFriendEvent.RemoveAll(this);
    view.AcceptFriendEvent.RemoveAll(this);
    view.DeclineFriendEvent.RemoveAll(this);
    _view = nullptr;
}

// Runs on opening and again after an accepted invitation, so each call sets the state anew from
// the user and the friends manager.
void FriendsInfoPopupPresenter::UpdateData() {
    IFriendsInfoPopupView* view = _view.Get();
    if (!view)
        return;
    // Without a user the view gets placeholders and the method ends here, because UpdateStats
    // reads _user without a check.
    if (!_user) {
        view->SetPowerValue("0");
        view->SetProgressValue("0");
        view->SetCarrierRatingValue(0);
        view->SetData({}, {}, "", "");
        view->SetControls(false, false, false, "");
        return;
    }
    view->SetData(_user->Avatar().Icon().Id(), _user->Country().Icon().Id(), _user->Nickname(), "");
    // A missing manager counts as no relation, which leaves both invitation flags below false.
    const UserFriendStatus status =
        _friendsManager ? _friendsManager->GetFriendStatus(_user->Uid()) : UserFriendStatus::None;
    view->SetControls(false, status == UserFriendStatus::InviteToMe, status == UserFriendStatus::InviteFromMe,
                      FriendsText::LastSeen(_user->LastAccess()));
    // The warning is passed in either case; the view stores it only when adding is not possible.
    view->SetAcceptButtonState(FriendsText::LimitWarning(), _friendsManager && _friendsManager->CanAdd());
    UpdateSlots();
    UpdateStats();
}

// Relies on UpdateData having checked the view. A missing preset leaves the slots as they are.
void FriendsInfoPopupPresenter::UpdateSlots() {
    IFriendsInfoPopupView* view = _view.Get();
    if (!_preset)
        return;
    if (const Ptr<ShipData>& ship = _preset->Ship()) {
        // The slot data is adjusted by AsOthers before the view gets it, so the card is never
        // drawn with the marks of an item of one's own.
        if (const Ptr<UnislotData> data = ShipUtility::GetSlotData(*ship)) {
            AsOthers(*data, ship->Level());
            view->SetShipData(ship, data);
        }
    }
    if (!_preset->Slots())
        return;
    for (const Ptr<SlotData>& slot : *_preset->Slots()) {
        if (!slot || slot->Config.Type != ItemSlotType::Mate)
            continue;
        // Both stay null for a mate slot with no item and are still sent on, so that the view
        // shows the empty mark on that side.
        Ptr<Object> mate;
        Ptr<UnislotData> data;
        if (slot->Item) {
            mate = Make<MateData>(slot->Item);
            data = slot->Item->GetSlotData();
            if (data)
                AsOthers(*data, slot->Item->Level);
        }
        // Only Left is tested; a mate slot of any other kind goes to the right side.
        if (slot->Config.Kind == SlotKind::Left)
            view->SetLeftMateData(mate, data);
        else
            view->SetRightMateData(mate, data);
    }
}

// Needs both _user and the view, which UpdateData has checked before the call.
void FriendsInfoPopupPresenter::UpdateStats() {
    IFriendsInfoPopupView* view = _view.Get();
    std::string progress = "0";
    if (const MechanicConfig* mechanics = MechanicConfig::Instance().Get()) {
        const Ptr<ModeConfig> story = mechanics->StoryModeConfig.Load();
        // The maximum exists only in a MultiplyPointMode. With progress 35 and MaxPoint 60 the
        // text is "35/60"; with any other story mode, or no config, it stays "0".
        if (const auto* multi = dynamic_cast<const MultiplyPointMode*>(story.Get()))
            progress = Args("{0}/{1}", _user->Progress(), multi->MaxPoint);
    }
    view->SetProgressValue(progress);
    // Without a preset the power is 0. The conversion to an integer below cuts the fraction, so
    // 1234.9 is shown from 1234.
    const float power = _preset ? GameplayShipPowerSystem::PresetPower(*_preset) : 0;
    view->SetPowerValue(StringUtils::Int2StrSpaced(static_cast<int64_t>(power)));
    view->SetCarrierRatingValue(_user->CarrierRating());
    const Ptr<TournamentLeagueConfig> league = _user->TournamentLeague().Load();
    const Ref<IStringManager> strings = AppController::String();
    // If there is no string manager, the league's unresolved name key serves as the label.
    if (league)
        view->ShowTournamentLeague(league->Icon.Id(), strings ? strings->GetValueByKey(league->Name) : league->Name);
    else
        view->HideTournamentLeague();
}

// Removes nothing yet. The outer data tells the general Popup which content to load, and the inner
// data gives that content the friend's name and the callback. Remove runs only if the player
// confirms.
void FriendsInfoPopupPresenter::RemoveFriend() {
    if (!_user)
        return;
    const Ptr<Popup::Data> data = Make<Popup::Data>(
        FriendRemovePopup::Prefab().Id(),
        Make<FriendRemovePopup::Data>(_user->Uid(), _user->Nickname(), Action(this, [this] { Remove(); })));
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), data, false, false);
}

// Called by the confirmation popup. This popup closes when the interactor calls back, not when the
// request is sent.
void FriendsInfoPopupPresenter::Remove() {
    const Ref<RemoveFriendInteractor> removals = AppContainerHolder::Container()->Get<RemoveFriendInteractor>();
    if (!_user || !removals)
        return;
    removals->Remove(_user->Uid(), {this, [this] { Close(); }});
}

void FriendsInfoPopupPresenter::AcceptFriend() {
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    if (!_user || !invites || !_view)
        return;
    // The lock goes up before the request, so the callback always finds an indicator to take down.
    _view->LockInterface();
    // The result is ignored: UpdateData reads the friend status again, so the controls follow what
    // the manager now holds, whether or not the invitation was accepted.
    invites->Invite(_user->Uid(), {this, [this](bool) {
                                       // The popup may close before the answer comes, and then
                                       // there is no view to unlock through. The indicator is
                                       // hidden directly, because with LockLifetime it would
                                       // otherwise stay up practically for good.
                                       if (!_view)
                                           return LoadWindow::HideSingle();
                                       _view->UnlockInterface();
                                       UpdateData();
                                   }});
}

// An invitation is declined through the same interactor that removes a friend. Unlike accepting,
// this ends by closing the popup, as nothing is left to show.
void FriendsInfoPopupPresenter::DeclineFriend() {
    const Ref<RemoveFriendInteractor> removals = AppContainerHolder::Container()->Get<RemoveFriendInteractor>();
    if (!_user || !removals || !_view)
        return;
    _view->LockInterface();
    removals->Remove(_user->Uid(), {this, [this] {
                                        if (!_view)
                                            return LoadWindow::HideSingle();
                                        // Unlocking comes before Close, while _view is still set;
                                        // closing leads to OnClose, which clears it.
                                        _view->UnlockInterface();
                                        Close();
                                    }});
}

// Does nothing once OnClose has cleared the view, so a late answer to Remove is harmless.
void FriendsInfoPopupPresenter::Close() {
    if (_view)
        _view->ActionClose();
}

// Ties each member and click handler to a name given as text. The compiler does not compare those
// strings with the members, so a rename has to be checked by hand.
void FriendsInfoPopup::Describe(Fields<FriendsInfoPopup>& f) {
    f.Base<PopupContentView<IFriendsInfoPopupView>>();
    f("_avatar", &FriendsInfoPopup::_avatar);
    f("_flag", &FriendsInfoPopup::_flag);
    f("_socialGroup", &FriendsInfoPopup::_socialGroup);
    f("_socialName", &FriendsInfoPopup::_socialName);
    f("_nickname", &FriendsInfoPopup::_nickname);
    f("_controls", &FriendsInfoPopup::_controls);
    f("_acceptButton", &FriendsInfoPopup::_acceptButton);
    f("_waitIcon", &FriendsInfoPopup::_waitIcon);
    f("_activity", &FriendsInfoPopup::_activity);
    f("_lastSeen", &FriendsInfoPopup::_lastSeen);
    f("_shipSlot", &FriendsInfoPopup::_shipSlot);
    f("_shipEmpty", &FriendsInfoPopup::_shipEmpty);
    f("_leftMateSlot", &FriendsInfoPopup::_leftMateSlot);
    f("_leftEmpty", &FriendsInfoPopup::_leftEmpty);
    f("_rightMateSlot", &FriendsInfoPopup::_rightMateSlot);
    f("_rightEmpty", &FriendsInfoPopup::_rightEmpty);
    f("_progress", &FriendsInfoPopup::_progress);
    f("_power", &FriendsInfoPopup::_power);
    f("_carrierRating", &FriendsInfoPopup::_carrierRating);
    f("_leaguePanel", &FriendsInfoPopup::_leaguePanel);
    f("_leagueIcon", &FriendsInfoPopup::_leagueIcon);
    f("_leagueLabel", &FriendsInfoPopup::_leagueLabel);
    f("_removeGroup", &FriendsInfoPopup::_removeGroup);
    f.Method("OnRemoveFriendClick", &FriendsInfoPopup::OnRemoveFriendClick);
    f.Method("OnAcceptFriendClick", &FriendsInfoPopup::OnAcceptFriendClick);
    f.Method("OnDeclineFriendClick", &FriendsInfoPopup::OnDeclineFriendClick);
}

void FriendsInfoPopup::SetProgressValue(std::string_view value) {
    if (_progress)
        _progress->SetText(value);
}

void FriendsInfoPopup::SetPowerValue(std::string_view value) {
    if (_power)
        _power->SetText(value);
}

void FriendsInfoPopup::SetCarrierRatingValue(int32_t value) {
    if (_carrierRating)
        _carrierRating->SetText(std::to_string(value));
}

// Hides the whole panel and leaves the old icon and label in place; ShowTournamentLeague sets them
// again.
void FriendsInfoPopup::HideTournamentLeague() {
    ShowNode(_leaguePanel, false);
}

void FriendsInfoPopup::ShowTournamentLeague(AssetId<Sprite> icon, std::string_view name) {
    ShowNode(_leaguePanel, true);
    if (_leagueIcon)
        _leagueIcon->SetSprite(Load(icon));
    if (_leagueLabel)
        _leagueLabel->SetText(name);
}

// An icon id that is not given clears the picture instead of keeping the one from an earlier call.
// Names go through PlayerNames::Show and not a plain SetText, because players choose them.
void FriendsInfoPopup::SetData(std::optional<AssetId<Sprite>> avatarIcon, std::optional<AssetId<Sprite>> flagIcon,
                               std::string_view nickName, std::string_view socialName) {
    if (_avatar)
        _avatar->SetSprite(avatarIcon ? Load(*avatarIcon) : nullptr);
    if (_flag)
        _flag->SetSprite(flagIcon ? Load(*flagIcon) : nullptr);
    if (_nickname)
        PlayerNames::Show(*_nickname, nickName);
    if (_socialName)
        PlayerNames::Show(*_socialName, socialName);
    // The presenter passes an empty social name, which keeps this group hidden.
    ShowNode(_socialGroup, !socialName.empty());
}

// An invitation in either direction swaps the remove group and the activity line for the
// invitation controls. With isToMe the accept button shows, with isFromMe the waiting icon does.
// With neither, the remove group shows unless isSocialUser is set, and the activity line shows
// only if timer has text.
void FriendsInfoPopup::SetControls(bool isSocialUser, bool isToMe, bool isFromMe, std::string_view timer) {
    const bool invitation = isToMe || isFromMe;
    ShowNode(_removeGroup, !isSocialUser && !invitation);
    ShowNode(_activity, !invitation && !timer.empty());
    if (_lastSeen)
        _lastSeen->SetText(timer);
    ShowNode(_controls, invitation);
    ShowNode(_waitIcon, isFromMe);
    ShowComponent(_acceptButton, isToMe);
}

// Can be called repeatedly: the button is put into one state or the other each time, and the
// warning is replaced only when the button becomes disabled.
void FriendsInfoPopup::SetAcceptButtonState(std::string_view inviteWarning, bool canInvite) {
    if (!_acceptButton)
        return;
    if (!canInvite)
        _acceptButton->WarningDisabledText = std::string(inviteWarning);
    _acceptButton->SetEnabled(canInvite);
    _acceptButton->SetState(canInvite ? ButtonState::Normal : ButtonState::Disabled);
}

// The item and its slot data are needed together; if either is missing, the empty mark is shown.
void FriendsInfoPopup::SetShipData(const Ptr<Object>& shipData, const Ptr<UnislotData>& slotData) {
    const bool shown = shipData && slotData;
    ShowNode(_shipEmpty, !shown);
    if (shown && _shipSlot) {
        _shipSlot->Node().SetActive(true);
        _shipSlot->SetData(shipData, slotData, {});
    }
}

// Serves both sides. The slot and its empty mark are always set to opposite states, so a later
// call with other data leaves no trace of the earlier one.
void FriendsInfoPopup::SetMate(const Ref<UniSlot>& slot, const Ref<SceneObject>& empty, const Ptr<Object>& mateData,
                               const Ptr<UnislotData>& slotData) {
    const bool shown = mateData && slotData;
    ShowComponent(slot, shown);
    ShowNode(empty, !shown);
    if (shown && slot)
        slot->SetData(mateData, slotData, {});
}

void FriendsInfoPopup::SetLeftMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) {
    SetMate(_leftMateSlot, _leftEmpty, mateData, slotData);
}

void FriendsInfoPopup::SetRightMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) {
    SetMate(_rightMateSlot, _rightEmpty, mateData, slotData);
}

void FriendsInfoPopup::LockInterface() {
    // The lifetime is too long to expire in practice, so every lock needs a matching
    // UnlockInterface or HideSingle.
    LoadWindow::ShowSingle(LockLifetime, {});
}

void FriendsInfoPopup::UnlockInterface() {
    LoadWindow::HideSingle();
}

// The removal's confirmation.

const SceneObjectLinkSafe& FriendRemovePopup::Prefab() {
    return UIPrefabConfig::Instance()->FriendsRemovePopup;
}

void FriendRemovePopup::Describe(Fields<FriendRemovePopup>& f) {
    f.Base<PopupContent>();
    f("DescriptionText", &FriendRemovePopup::DescriptionText);
    f("DescriptionTextFormat", &FriendRemovePopup::DescriptionTextFormat);
    f("_popupHeader", &FriendRemovePopup::_popupHeader);
    f.Method("OnRemoveClick", &FriendRemovePopup::OnRemoveClick);
}

void FriendRemovePopup::BeforeOpen() {
    // The header is set only when this popup has its own text and SetPopupHeader is assigned.
    if (!_popupHeader.empty() && SetPopupHeader)
        SetPopupHeader(_popupHeader);
    // Kept in a field because OnRemoveClick needs the callback later.
    _data = GetData<Data>();
    const Ref<IStringManager> strings = AppController::String();
    if (DescriptionText && strings) {
        // The nickname goes inside a formatted sentence, so it passes through InRichText first.
        // The local also keeps the string alive while the format argument points at it. Missing
        // data gives an empty name.
        const std::string nickname = PlayerNames::InRichText(_data ? _data->Nickname : std::string());
        const FormatArgument name[] = {FormatArgument(nickname)};
        DescriptionText->SetText(strings->GetValueWithVariables(DescriptionTextFormat, name));
    }
}

// The data is held in a local across ActionClose, so the callback survives whatever closing does
// to the popup. The popup closes first, and only then does the callback start the removal.
void FriendRemovePopup::OnRemoveClick() {
    const Ptr<Data> data = _data;
    ActionClose();
    if (data && data->Callback)
        data->Callback();
}

// The friends limit.

void FriendsCountInfoPopupPresenter::OnOpen(IFriendsCountInfoPopupView& view) {
    // One text is pushed on opening and nothing is subscribed, so the presenter keeps no view and
    // needs no cleanup.
    const Ref<IStringManager> strings = AppController::String();
    if (!strings)
        return;
    const int64_t max = FriendsMax();
    const FormatArgument limit[] = {FormatArgument(max)};
    view.SetData(strings->GetValueFormat(Keys().FriendsCountInfoFormat, limit));
}

void FriendsCountInfoPopup::Describe(Fields<FriendsCountInfoPopup>& f) {
    f.Base<PopupContentView<IFriendsCountInfoPopupView>>();
    f("_description", &FriendsCountInfoPopup::_description);
}

void FriendsCountInfoPopup::SetData(std::string_view value) {
    if (_description)
        _description->SetText(value);
}

// The add-friend screen.

void FriendsAddWindowPresenter::OnOpen(IFriendsAddWindowView& view) {
    _view = &view;
    view.CopyEvent.Add(this, &FriendsAddWindowPresenter::OnCopy);
    view.AddEvent.Add(this, &FriendsAddWindowPresenter::OnAdd);
    view.OpenCountInfoEvent.Add(this, &FriendsAddWindowPresenter::OpenCountInfo);
    // The friends manager is shared and not owned by this screen, so OnClose has to remove this
    // subscription as well as those on the view.
    if (const Ref<IFriendsManager> friends = AppController::Friends())
        friends->UpdateEvent.Add(this, &FriendsAddWindowPresenter::UpdateData);
    if (const Ref<IPlayerManager> player = AppController::Player())
        view.UpdateNickname(player->Nickname());
    UpdateData();
}

// Besides unsubscribing, this gives up a friends load that may still be running and closes an
// input dialog left open, whose answer would have no screen to act on.
void FriendsAddWindowPresenter::OnClose(IFriendsAddWindowView& view) {
    view.CopyEvent.RemoveAll(this);
    view.AddEvent.RemoveAll(this);
    view.OpenCountInfoEvent.RemoveAll(this);
    if (const Ref<IFriendsManager> friends = AppController::Friends())
        friends->UpdateEvent.RemoveAll(this);
    ObservableUtils::ReleaseToken(_getFriends);
    if (_inputDialog)
        _inputDialog.As<InputDialog>()->Close();
    _inputDialog = nullptr;
    _view = nullptr;
}

// Runs on opening, on each UpdateEvent of the manager and after an invitation is answered. The
// count is read inside the callback, once WithLoad reports back, and the token is kept so that
// OnClose can release it.
void FriendsAddWindowPresenter::UpdateData() {
    const Ref<IFriendsManager> friends = AppController::Friends();
    if (!friends)
        return;
    _getFriends =
        friends->WithLoad({this, [this] {
                               _getFriends.Dispose();
                               // The manager is fetched again instead of being captured, and the
                               // view is checked too, since either may be gone by the time the
                               // load ends.
                               const Ref<IFriendsManager> loaded = AppController::Friends();
                               if (_view && loaded)
                                   _view->UpdateCount(FriendsText::Count(loaded->FriendsCount()), loaded->CanAdd());
                           }});
}

// Takes the nickname from the player manager and not from the label, whose text has passed through
// PlayerNames::Show.
void FriendsAddWindowPresenter::OnCopy() {
    if (const Ref<IPlayerManager> player = AppController::Player())
        PlatformTools::CopyToClipboard(player->Nickname());
    Toast(Keys().FriendsNameCopiedText);
}

void FriendsAddWindowPresenter::OnAdd() {
    if (!_view)
        return;
    // A cancelled dialog gives no answer, and an empty one names nobody: neither changes anything, nor says a word.
    // Spaces alone are empty too, as they are no part of a name.
    _inputDialog = InputDialog::Open("",
                                     {this,
                                      [this](std::optional<std::string> text) {
                                          // Forgotten first, so that OnClose does not try to close
                                          // a dialog that has already answered.
                                          _inputDialog = nullptr;
                                          if (text && !Text::Trim(*text).empty())
                                              Invite(*text);
                                      }},
                                     "friends_add_invite");
}

// The checks that need no server come first: "  Ann " becomes "Ann", is tested by FriendName, and
// is then compared with the player's own name. Each failure ends with its own toast and no
// request.
void FriendsAddWindowPresenter::Invite(const std::string& typed) {
    // Spaces typed around a name are no part of it, neither for the checks nor for the server.
    const std::string nickname(Text::Trim(typed));
    const FriendName::Problem problem = FriendName::Check(nickname);
    if (problem != FriendName::Problem::None)
        return Toast(FriendName::WarningKey(problem));
    // The server answers one's own name as it answers a name that nobody has: say which it is, and send nothing.
    if (const Ref<IPlayerManager> player = AppController::Player(); player && nickname == player->Nickname())
        return Toast("friends_invite_own_name");
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    if (!invites)
        return;
    // Here the interactor gets a typed nickname; AcceptFriend gives it the user's id instead.
    invites->Invite(nickname, {this, [this](bool result) { InviteSended(result); }});
}

// The count is refreshed for a failed invitation too. Any failure is reported as a player not
// found, since the answer carries only a bool.
void FriendsAddWindowPresenter::InviteSended(bool result) {
    UpdateData();
    Toast(result ? Keys().InviteSendedText : Keys().PlayerNotFoundText);
}

// A new presenter is made for each opening, so no state passes from one showing to the next.
void FriendsAddWindowPresenter::OpenCountInfo() {
    AppController::View()->OpenPopup(
        UIPrefabConfig::Instance()->FriendsCountInfoPopup.Id(),
        Ptr<IWindowPresenter<IFriendsCountInfoPopupView>>(Make<FriendsCountInfoPopupPresenter>()), false);
}

void FriendsAddWindow::Describe(Fields<FriendsAddWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_inviteButton", &FriendsAddWindow::_inviteButton);
    f("_nickname", &FriendsAddWindow::_nickname);
    f("_totalFriends", &FriendsAddWindow::_totalFriends);
    f("_friendsCountColor", &FriendsAddWindow::_friendsCountColor);
    f("_friendsMaxCountColor", &FriendsAddWindow::_friendsMaxCountColor);
    f.Method("OnCopyClick", &FriendsAddWindow::OnCopyClick);
    f.Method("OnAddFriendClick", &FriendsAddWindow::OnAddFriendClick);
    f.Method("OnCountInfoClick", &FriendsAddWindow::OnCountInfoClick);
    f.Method("OnBackPressed", &FriendsAddWindow::OnBackPressed);
}

void FriendsAddWindow::UpdateNickname(std::string_view nickname) {
    if (_nickname)
        PlayerNames::Show(*_nickname, nickname);
}

// The colour and the invite button both follow canAdd, so the count takes its limit colour exactly
// when inviting is disabled.
void FriendsAddWindow::UpdateCount(std::string_view count, bool canAdd) {
    if (_totalFriends) {
        _totalFriends->SetText(count);
        _totalFriends->SetColor(canAdd ? _friendsCountColor : _friendsMaxCountColor);
    }
    if (!_inviteButton)
        return;
    // The warning is built at this moment, so it carries the limit as configured now.
    if (!canAdd)
        _inviteButton->WarningDisabledText = FriendsText::LimitWarning();
    _inviteButton->SetEnabled(canAdd);
    _inviteButton->SetState(canAdd ? ButtonState::Normal : ButtonState::Disabled);
}

} // namespace corvane
