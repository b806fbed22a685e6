/*
 * Fills a card about one player: name, pictures, rating, the ship and up to two mates, plus the
 * buttons that fit the current friendship status. Init stores the player's id through SetUserInfo
 * and then calls UpdateButtons, which shows a loading state until the friends manager has its data
 * and only then picks a button or the friend icon. The manager's events, subscribed in OnEnable,
 * and the ends of both button actions lead back to UpdateButtons, so the choice is made in one
 * place. The stored id is what the status lookup, the invitation and the removal all use, so
 * SetUserInfo has to come before them.
 */
#include "game/presentation/screens/coop/add_friend_content.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/responses/social_responses.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {
namespace {

const Registered<AddFriendContent> registered;

using Extensions::Show;

// For fields that are components: it switches the scene object that owns them, while
// Extensions::Show serves the fields that are scene objects themselves. An unassigned field is
// skipped.
template <class T>
void ShowOf(const Ref<T>& component, bool show) {
    if (component)
        component->Node().SetActive(show);
}

// Gives an empty text when the string manager or the social config is absent, so the caller can
// assign the result without a check.
std::string FriendsLimitWarning() {
    const Ref<IStringManager> strings = AppController::String();
    const SocialManagerConfig* social = SocialManagerConfig::Instance().Get();
    if (!strings || !social)
        return {};
    // An argument points at its value: a temporary would be gone before the text is made.
    const int64_t max = social->IngameFriendsMax;
    const FormatArgument limit[] = {FormatArgument(max)};
    return strings->GetValueWithVariables(LocalizationKeysConfig::Instance()->Social.MaxFriendsWarningFormat, limit);
}

} // namespace

// The quoted names are the keys of the description and are independent of the C++ identifiers:
// renaming a member alone leaves its key as it was.
void AddFriendContent::Describe(Fields<AddFriendContent>& f) {
    f("_avatar", &AddFriendContent::_avatar);
    f("_flag", &AddFriendContent::_flag);
    f("_nickname", &AddFriendContent::_nickname);
    f("_vipLabel", &AddFriendContent::_vipLabel);
    f("_loadingHolder", &AddFriendContent::_loadingHolder);
    f("_addButton", &AddFriendContent::_addButton);
    f("_removeButton", &AddFriendContent::_removeButton);
    f("_friendIcon", &AddFriendContent::_friendIcon);
    f("_shipSlot", &AddFriendContent::_shipSlot);
    f("_leftMateSlot", &AddFriendContent::_leftMateSlot);
    f("_rightMateSlot", &AddFriendContent::_rightMateSlot);
    f("_leftEmpty", &AddFriendContent::_leftEmpty);
    f("_rightEmpty", &AddFriendContent::_rightEmpty);
    f("_rating", &AddFriendContent::_rating);
    f.Method("ActionAddFriend", &AddFriendContent::ActionAddFriend);
    f.Method("ActionRemoveFriend", &AddFriendContent::ActionRemoveFriend);
}

// Both events share one handler, since a change in the friends list and a change in the
// invitations can each alter which button fits. Nothing is refreshed here; the first refresh comes
// from Init.
void AddFriendContent::OnEnable() {
    if (const Ref<IFriendsManager> friends = AppController::Friends()) {
        friends->UpdateEvent.Add(this, &AddFriendContent::UpdateButtons);
        friends->InvitesUpdateEvent.Add(this, &AddFriendContent::UpdateButtons);
    }
}

void AddFriendContent::OnDisable() {
    if (const Ref<IFriendsManager> friends = AppController::Friends()) {
        friends->UpdateEvent.RemoveAll(this);
        friends->InvitesUpdateEvent.RemoveAll(this);
    }
    // Lets go of a load that is still pending, so a hidden card does not keep waiting for it.
    _getFriends.Dispose();
}

void AddFriendContent::Init(IUserInfo* user, const Ptr<ShipData>& ship,
                            const OrderedMap<int32_t, ShipSlotData>& slots) {
    // Must come before UpdateButtons, whose callback looks up the status by the id stored here.
    SetUserInfo(user);
    if (!user || !ship)
        return;
    UpdateButtons();
    // Both mate slots start hidden, and FillSlot switches on the ones that get data, so a reused
    // card does not show mates of the player before.
    ShowOf(_leftMateSlot, false);
    ShowOf(_rightMateSlot, false);
    // Done before the managers are checked, so the ship appears even when the mates cannot be
    // resolved.
    FillSlot(_shipSlot, ship, ShipUtility::GetSlotData(*ship), ship->Level());

    const Ref<IMateManager> mates = AppController::Mate();
    const Ref<IItemManager> items = AppController::Item();
    const ShipManagerConfig* shipsConfig = ShipManagerConfig::Instance().Get();
    if (!mates || !items || !shipsConfig)
        return;
    for (const auto& [slotId, entry] : slots) {
        // An entry names its mate by config id. One that has no mate config, or whose config
        // belongs to another slot type, is passed over and the rest still show.
        const Ptr<MateConfig> mate = mates->GetMateConfigByShip(entry.ShipConfigId);
        if (!mate || mate->SlotType != ItemSlotType::Mate)
            continue;
        // The entry holds only ids and numbers, so an item with that level and rank is made from
        // the config for the slot to draw.
        const Ptr<ItemData> preview = items->GetFakeItem(mate, 1, entry.Level, entry.Rank);
        if (!preview)
            continue;
        // Points into the config's own list, not at a copy, because the loop below takes each
        // element by reference; it therefore stays valid after the loop. If two elements shared an
        // id, the last would win.
        const SlotConfig* slot = nullptr;
        for (const std::optional<SlotConfig>& each : shipsConfig->Slots)
            if (each && each->Id == slotId)
                slot = &*each;
        if (!slot)
            continue;
        // Two-way choice: every kind other than Left lands in the right slot.
        const bool left = slot->Kind == SlotKind::Left;
        FillSlot(left ? _leftMateSlot : _rightMateSlot, preview, preview->GetSlotData(), entry.Level);
        Show(left ? _leftEmpty : _rightEmpty, false);
    }
}

// Shared by the ship and the mates. The data object is changed in place before it goes to the
// slot, and without a slot or data nothing is touched, so a mate slot hidden by Init stays hidden.
void AddFriendContent::FillSlot(const Ref<UniSlot>& slot, const Ptr<Object>& item, const Ptr<UnislotData>& data,
                                int32_t level) {
    if (!slot || !data)
        return;
    // As a card of somebody else's: nothing evolves, is equipped, favourite or new here.
    data->SetLevel(level);
    data->IsEvoluteItem = false;
    data->Equiped = false;
    data->Favorite = false;
    data->IsNewItem = false;
    data->IsGainedItem = true;
    data->Count = 0;
    slot->Node().SetActive(true);
    slot->SetData(item, data, {});
}

// A null user is only logged; the stored id and the visible fields keep their values.
void AddFriendContent::SetUserInfo(IUserInfo* user) {
    if (!user) {
        Log::Warning("User not found in AddFriendContent!");
        return;
    }
    _uid = user->Uid();
    if (_nickname)
        PlayerNames::Show(*_nickname, user->Nickname());
    // The card shows no status level.
    ShowOf(_vipLabel, false);
    if (_avatar)
        _avatar->SetSprite(Load(user->Avatar().Icon().Id()));
    if (_flag)
        _flag->SetSprite(Load(user->Country().Icon().Id()));
    if (_rating)
        _rating->SetText(std::to_string(user->CarrierRating()));
}

// Everything that depends on the status is hidden first, so a button from an older status cannot
// be pressed during the load. Without a friends manager the card stays in this loading look.
void AddFriendContent::UpdateButtons() {
    ShowOf(_addButton, false);
    ShowOf(_removeButton, false);
    Show(_friendIcon, false);
    Show(_loadingHolder, true);
    const Ref<IFriendsManager> friends = AppController::Friends();
    if (!friends)
        return;
    // The token is kept so that OnDisable can drop the wait; the callback releases it first, as
    // its wait is over.
    _getFriends = friends->WithLoad({this, [this] {
                                         _getFriends.Dispose();
                                         Show(_loadingHolder, false);
                                         // Asked for again because the callback may run much later
                                         // than the call, when the manager seen above may be gone.
                                         const Ref<IFriendsManager> loaded = AppController::Friends();
                                         if (!loaded)
                                             return;
                                         // A request received from the other player still offers
                                         // the add button, while one sent by this player offers
                                         // the remove button. Friends get only the icon, and any
                                         // other status shows none of the three.
                                         const UserFriendStatus status = loaded->GetFriendStatus(_uid);
                                         ShowOf(_addButton, status == UserFriendStatus::None ||
                                                                status == UserFriendStatus::InviteToMe);
                                         ShowOf(_removeButton, status == UserFriendStatus::InviteFromMe);
                                         Show(_friendIcon, status == UserFriendStatus::Friends);
                                         const bool canAdd = loaded->CanAdd();
                                         if (_addButton) {
                                             // Undoes the Disabled state that ActionAddFriend
                                             // sets. The limit text is put in place before the
                                             // button is disabled for a full list.
                                             _addButton->SetState(ButtonState::Normal);
                                             if (!canAdd)
                                                 _addButton->WarningDisabledText = FriendsLimitWarning();
                                             _addButton->SetEnabled(canAdd);
                                         }
                                         if (_removeButton) {
                                             _removeButton->SetState(ButtonState::Cancel);
                                             _removeButton->SetEnabled(true);
                                         }
                                     }});
}

// The button is disabled before the request goes out, so a second press cannot send another. The
// reply's flag is ignored, since UpdateButtons reads the status anew whether the request succeeded
// or not.
void AddFriendContent::ActionAddFriend() {
    if (_addButton) {
        _addButton->SetState(ButtonState::Disabled);
        _addButton->SetEnabled(false);
    }
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    if (!invites)
        return UpdateButtons();
    invites->Invite(_uid, {this, [this](bool) { UpdateButtons(); }});
}

void AddFriendContent::ActionRemoveFriend() {
    if (_removeButton) {
        _removeButton->SetState(ButtonState::Disabled);
        _removeButton->SetEnabled(false);
    }
    const Ref<RemoveFriendInteractor> removals = AppContainerHolder::Container()->Get<RemoveFriendInteractor>();
    // With no interactor no reply will come, so the refresh is run at once; otherwise the button
    // would stay disabled.
    if (!removals)
        return UpdateButtons();
    removals->Remove(_uid, {this, [this] { UpdateButtons(); }});
}

} // namespace corvane
