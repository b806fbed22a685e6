/*
 * Runs two popup bodies, one for choosing an avatar and one for choosing a country flag. Both
 * spawn their items under a grid, listen to each item's signal, and unsubscribe and give the items
 * back in AfterClose. An avatar tap applies at once: the item sends the request and signals the
 * popup, which rebuilds its lists, tells the opener and closes on a timer. A flag tap just moves
 * the highlight and _targetId; SetCountry sends that id and closes without waiting for the answer.
 */
#include "game/presentation/screens/profile/profile_popups.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/social_manager_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {

// The two Required fields are the ones that SetData uses without a check. The optional objects are
// tested first, so a field that stops being Required needs a test there.
void ProfileChangeAvatarItem::Describe(Fields<ProfileChangeAvatarItem>& f) {
    f("AvatarCanvasGroup", &ProfileChangeAvatarItem::AvatarCanvasGroup);
    f("AvatarIcon", &ProfileChangeAvatarItem::AvatarIcon).Required();
    f("btnController", &ProfileChangeAvatarItem::btnController).Required();
    f("DisabledAlpha", &ProfileChangeAvatarItem::DisabledAlpha);
    f("DisabledMaterial", &ProfileChangeAvatarItem::DisabledMaterial);
    f("IsChoosen", &ProfileChangeAvatarItem::IsChoosen);
    f("Shadow", &ProfileChangeAvatarItem::Shadow);
    f("LockedIcon", &ProfileChangeAvatarItem::LockedIcon);
    f.Method("OnClick", &ProfileChangeAvatarItem::OnClick);
}

void ProfileChangeAvatar::Describe(Fields<ProfileChangeAvatar>& f) {
    f.Base<PopupContent>();
    f("PopupHeader", &ProfileChangeAvatar::_popupHeader);
    f("GridAvailable", &ProfileChangeAvatar::GridAvailable).Required();
    f("GridDisabled", &ProfileChangeAvatar::GridDisabled).Required();
    f("LockedAvatarsText", &ProfileChangeAvatar::LockedAvatarsText);
    f.Method("OnChooseClicked", &ProfileChangeAvatar::OnChooseClicked);
}

void ProfileChangeFlagItem::Describe(Fields<ProfileChangeFlagItem>& f) {
    f("Text", &ProfileChangeFlagItem::_text).Required();
    f("Flag", &ProfileChangeFlagItem::_flag).Required();
    f("Selected", &ProfileChangeFlagItem::_selected).Required();
    f("ItemBackground", &ProfileChangeFlagItem::_itemBackground).Required();
    f("DefaultBack", &ProfileChangeFlagItem::DefaultBack);
    f("SelectedBack", &ProfileChangeFlagItem::SelectedBack);
    f("DefaultColor", &ProfileChangeFlagItem::DefaultColor);
    f("SelectedColor", &ProfileChangeFlagItem::SelectedColor);
    f.Method("OnClick", &ProfileChangeFlagItem::OnClick);
}

void ProfileChangeFlag::Describe(Fields<ProfileChangeFlag>& f) {
    f.Base<PopupContent>();
    f("PopupHeader", &ProfileChangeFlag::_popupHeader);
    f("FlagItemPrefab", &ProfileChangeFlag::_flagItemPrefab).Required();
    f("Grid", &ProfileChangeFlag::_grid).Required();
    f("ChangeButton", &ProfileChangeFlag::_changeButton).Required();
    f("Container", &ProfileChangeFlag::_container).Required();
    f.Method("SetCountry", &ProfileChangeFlag::SetCountry);
}

const Registered<ProfileChangeAvatarItem> registeredProfileChangeAvatarItem;
const Registered<ProfileChangeAvatar> registeredProfileChangeAvatar;
const Registered<ProfileChangeFlagItem> registeredProfileChangeFlagItem;
const Registered<ProfileChangeFlag> registeredProfileChangeFlag;

namespace {

constexpr int CloseDelayMs = 100;

// An item of the template under the parent, from the interface pool when there is one.
template <class T>
Ref<T> SpawnProfileItem(const SceneObjectLinkSafe& link, RectTransform& parent) {
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    if (!prefab)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> under(&parent.Node());
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, under);
    const Ref<T> item = spawned ? spawned->GetComponent<T>() : nullptr;
    // An object without the wanted component would stay under the grid with nobody holding it, so
    // it goes back at once and the caller gets null.
    if (!item && spawned)
        DestroyOrMoveToPool(spawned);
    return item;
}

void ShowObject(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

// Avatars.

const SceneObjectLinkSafe& ProfileChangeAvatarItem::Prefab() {
    return UIPrefabConfig::Instance()->ProfileChangeAvatarItem;
}

bool ProfileChangeAvatarItem::IsCurrent() const {
    const Ref<IPlayerManager> player = AppController::Player();
    return player && player->Avatar().Id == _avatarId;
}

void ProfileChangeAvatarItem::SetData(const DefaultAvatarConfig& avatar, Ptr<Sprite> texture, bool clicked) {
    _avatarId = avatar.Id;
    _unlocked = avatar.Unlocked();
    _clicked = clicked;
    // Saved just once. SetData can run again on an item that already wears DisabledMaterial, and
    // saving it then would make the dimmed look the normal one.
    if (!_normalMaterial)
        _normalMaterial = AvatarIcon->Material;
    AvatarIcon->SetSprite(std::move(texture));
    const bool current = IsCurrent();
    ShowObject(IsChoosen, current);
    ShowObject(Shadow, current);
    btnController->SetEnabled(_unlocked);
    ShowObject(LockedIcon, !_unlocked);
    if (AvatarCanvasGroup)
        AvatarCanvasGroup->Alpha = _unlocked ? 1 : DisabledAlpha;
    AvatarIcon->Material = _unlocked || !DisabledMaterial ? _normalMaterial : DisabledMaterial;
    btnController->WarningDisabledText = LocalizedWithVariables(avatar.AvatarLockedWarning, avatar.UnlockLevel);
}

// Taps after an applied one are dropped silently, the player's own avatar gets a warning, and a
// locked one goes no further. The signal comes last because its handler clears the lists and gives
// this very item back; nothing here may use the item's members after it.
void ProfileChangeAvatarItem::OnClick() {
    if (_clicked)
        return;
    if (IsCurrent()) {
        WarningWindow::Show(Localized("profile_avatar_already_selected_warning"), true);
        return;
    }
    const Ref<IPlayerManager> player = AppController::Player();
    if (!_unlocked || !player)
        return;
    const AvatarId previous = player->Avatar();
    // The popup has closed by the time the server answers, so a refusal goes to whoever opened it.
    player->SetAvatar(AvatarId(_avatarId), {Owner::None(), [refused = Refused](bool accepted) {
                                                // Works on its own copy of Refused, as the item has
                                                // been given back by now. Only a refusal is passed
                                                // on: the popup has already told the opener true.
                                                if (!accepted && refused)
                                                    refused(false);
                                            }});
    AvatarChangeEvent(AvatarId(_avatarId), previous);
}

const SceneObjectLinkSafe& ProfileChangeAvatar::Prefab() {
    return UIPrefabConfig::Instance()->ProfileChangeAvatar;
}

void ProfileChangeAvatar::BeforeOpen() {
    _clicked = false;
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    UpdateAvatars();
}

// Rebuilds both lists from the config. Clearing first keeps a second call, as after a tap, from
// showing each avatar twice. The caption for locked avatars shows only if at least one locked item
// was spawned.
void ProfileChangeAvatar::UpdateAvatars() {
    ClearAvatars();
    for (const DefaultAvatarConfig& avatar : OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars))
        AddAvatarItem(avatar);
    ShowObject(LockedAvatarsText, !_disabledAvatarList.empty());
}

void ProfileChangeAvatar::AddAvatarItem(const DefaultAvatarConfig& avatar) {
    const bool unlocked = avatar.Unlocked();
    const Ref<ProfileChangeAvatarItem> item = SpawnProfileItem<ProfileChangeAvatarItem>(
        ProfileChangeAvatarItem::Prefab(), unlocked ? *GridAvailable : *GridDisabled);
    if (!item)
        return;
    (unlocked ? _availableAvatarList : _disabledAvatarList).push_back(item);
    const Ptr<Data> data = GetData<Data>();
    item->Refused = data ? data->ResultCallback : Callback<void(bool)>();
    item->SetData(avatar, avatar.Texture.Config(), _clicked);
    // A pooled item may be one that this popup used before; a second subscription would run the
    // handler twice for one tap.
    item->AvatarChangeEvent.RemoveAll(this);
    item->AvatarChangeEvent.Add(this, &ProfileChangeAvatar::OnAvatarChangeEvent);
}

void ProfileChangeAvatar::ClearAvatars() {
    for (std::vector<Ref<ProfileChangeAvatarItem>>* list : {&_availableAvatarList, &_disabledAvatarList}) {
        for (const Ref<ProfileChangeAvatarItem>& item : *list)
            if (item) {
                // The subscription goes before the item does, or a tap on it in its next use could
                // still reach this popup.
                item->AvatarChangeEvent.RemoveAll(this);
                DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
            }
        list->clear();
    }
}

// _clicked has to be set before the rebuild: the new items copy it in SetData and ignore taps
// while the timer runs. The opener hears true here, ahead of the server's answer, and may hear
// false later through the item's Refused.
void ProfileChangeAvatar::OnAvatarChangeEvent(AvatarId, AvatarId) {
    _clicked = true;
    UpdateAvatars();
    if (const Ptr<Data> data = GetData<Data>(); data && data->ResultCallback)
        data->ResultCallback(true);
    _closeTimer = ObservableUtils::TimerMs(CloseDelayMs, {this, [this] { ActionClose(); }});
}

// The popup can be closed in another way before the timer ends, so the timer is dropped and cannot
// call ActionClose afterwards.
void ProfileChangeAvatar::AfterClose() {
    _closeTimer.Dispose();
    ClearAvatars();
}

// Flags.

void ProfileChangeFlagItem::CreateItem(const std::string& key, Ptr<Sprite> sprite) {
    _text->SetText(StringSystem::Strings->GetValueByKey(key));
    _flag->SetSprite(std::move(sprite));
}

std::string ProfileChangeFlagItem::Text() const {
    return _text->Text();
}

void ProfileChangeFlagItem::SetCurrent(bool selected) {
    _itemBackground->SetSprite(selected ? SelectedBack : DefaultBack);
    _text->SetColor(selected ? SelectedColor : DefaultColor);
    _selected->SetActive(selected);
}

// Moves the highlight and leaves the _selected mark alone. That mark is set by SetCurrent while
// the list is built, and stays on the country the player came with.
void ProfileChangeFlagItem::Select(bool selected) {
    if (_selected->IsActive() && selected) {
        _itemBackground->SetSprite(SelectedBack);
        return;
    }
    _itemBackground->SetSprite(selected ? SelectedBack : DefaultBack);
    _text->SetColor(selected ? SelectedColor : DefaultColor);
}

const SceneObjectLinkSafe& ProfileChangeFlag::Prefab() {
    return UIPrefabConfig::Instance()->ProfileChangeFlag;
}

void ProfileChangeFlag::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    const Ptr<Data> data = GetData<Data>();
    // Equal ids mean that there is nothing to apply, so the OnChange below starts with the change
    // button disabled.
    _targetId = _initId = data ? data->CurrentId : 0;
    _currentItem = nullptr;
    UpdateContent();
    OnChange();
}

// Adds rows without removing old ones, so it counts on AfterClose having emptied _flagList since
// the last opening.
void ProfileChangeFlag::UpdateContent() {
    _container->SetAnchoredPosition({_container->AnchoredPosition().x, 0});
    const std::vector<FlagItem>& flags = OrEmpty(SocialManagerConfig::Instance()->FlagItems);
    if (flags.empty())
        return;
    const FlagItem& top = flags.front();
    const Ref<ProfileChangeFlagItem> first = AddItem(top);
    if (first)
        first->FlagId = 0;
    Ref<ProfileChangeFlagItem> current;
    // With _targetId 5 and an entry 5 in the table, that entry becomes the second row and
    // _selectedItem, and the loop over the rest passes it by. With 0 there is no such second row,
    // and the head row is the selected one.
    if (_targetId != 0) {
        const auto found = std::ranges::find(flags, _targetId, &FlagItem::Id);
        if (found != flags.end())
            current = AddItem(*found);
    }
    _selectedItem = current ? current : first;
    if (_selectedItem)
        _selectedItem->FlagId = _targetId;
    // The rest by their names. The table's first entry already heads the list, so it is passed over itself, whatever
    // name comes first in the player's language.
    std::vector<const FlagItem*> sorted;
    for (size_t i = 1; i < flags.size(); ++i)
        sorted.push_back(&flags[i]);
    std::ranges::stable_sort(sorted, [](const FlagItem* a, const FlagItem* b) {
        return StringSystem::Strings->GetValueByKey(a->Key) < StringSystem::Strings->GetValueByKey(b->Key);
    });
    for (const FlagItem* flag : sorted) {
        if (flag->Id == _targetId)
            continue;
        if (const Ref<ProfileChangeFlagItem> item = AddItem(*flag)) {
            item->FlagId = flag->Id;
            item->SetCurrent(false);
        }
    }
    if (_selectedItem)
        _selectedItem->SetCurrent(true);
}

// Leaves FlagId to the caller. A pooled row may still carry the id of its last use, so each row
// must get its own before it can be tapped.
Ref<ProfileChangeFlagItem> ProfileChangeFlag::AddItem(const FlagItem& flagItem) {
    const Ref<ProfileChangeFlagItem> item = SpawnProfileItem<ProfileChangeFlagItem>(_flagItemPrefab, *_grid);
    if (!item)
        return nullptr;
    _flagList.push_back(item);
    item->CreateItem(flagItem.Key, flagItem.Texture.Config());
    item->ChangeEvent.RemoveAll(this);
    item->ChangeEvent.Add(this, &ProfileChangeFlag::ItemChangedEvent);
    return item;
}

// Say the player came with country 3. A tap on row 8 sets _targetId to 8, takes the highlight from
// row 3, gives it to row 8 and enables the button. A tap on row 9 then clears row 8 through
// _currentItem. A tap back on row 3 clears row 9 and disables the button, since _targetId equals
// _initId again.
void ProfileChangeFlag::ItemChangedEvent(int32_t id, ProfileChangeFlagItem& item) {
    if (_currentItem)
        _currentItem->Select(false);
    _currentItem = &item;
    _targetId = id;
    if (id != _initId) {
        if (_selectedItem)
            _selectedItem->Select(false);
        item.Select(true);
    } else if (_selectedItem) {
        _selectedItem->Select(true);
    }
    OnChange();
}

void ProfileChangeFlag::OnChange() {
    const bool changed = _targetId != _initId;
    _changeButton->SetEnabled(changed, true, true);
    _changeButton->SetState(changed ? ButtonState::Normal : ButtonState::Disabled);
}

// The opener's callback goes along with the request, and the popup closes at once, so the callback
// must not depend on this content. With no player nothing is sent, yet the popup still closes.
void ProfileChangeFlag::SetCountry() {
    if (_targetId == _initId)
        return;
    const Ptr<Data> data = GetData<Data>();
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->SetCountryFlag(CountryId(_targetId), data ? data->ResultCallback : Callback<void(bool)>());
    ActionClose();
}

void ProfileChangeFlag::AfterClose() {
    for (const Ref<ProfileChangeFlagItem>& item : _flagList)
        if (item) {
            item->ChangeEvent.RemoveAll(this);
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
        }
    _flagList.clear();
    // The single references go with the list, so that none is kept to a row which the pool may
    // hand to someone else.
    _currentItem = nullptr;
    _selectedItem = nullptr;
}

} // namespace corvane
