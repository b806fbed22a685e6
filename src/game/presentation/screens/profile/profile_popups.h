#pragma once

#include "base/math/color.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup.h"

#include <vector>

namespace corvane {

class ButtonController;
class CanvasGroup;
class Image;
class Label;
class Material;
class RectTransform;
struct DefaultAvatarConfig;
struct FlagItem;

// One avatar of the choice: its picture, dimmed and locked while the player has not earned it, marked while it is
// the player's.
class ProfileChangeAvatarItem final : public Component {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<ProfileChangeAvatarItem>& f);

    // The new avatar and the one before it.
    Signal<AvatarId, AvatarId> AvatarChangeEvent;

    void SetData(const DefaultAvatarConfig& avatar, Ptr<Sprite> texture, bool clicked);
    void OnClick();
    // Told when the server refuses the avatar that this item applied.
    Callback<void(bool)> Refused;
    bool IsCurrent() const;

private:
    int _avatarId = 0;
    bool _unlocked = false;
    bool _clicked = false;
    Ref<CanvasGroup> AvatarCanvasGroup;
    Ref<Image> AvatarIcon;
    Ref<ButtonController> btnController;
    float DisabledAlpha = 0.5f;
    Ptr<Material> DisabledMaterial;
    Ptr<Material> _normalMaterial;
    Ref<SceneObject> IsChoosen;
    Ref<SceneObject> Shadow;
    Ref<SceneObject> LockedIcon;
};

// The avatar choice in the shared popup: the earned avatars, then the locked ones. The first tap on another earned one
// applies it and closes the popup a moment later.
class ProfileChangeAvatar final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Callback<void(bool)> ResultCallback;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<ProfileChangeAvatar>& f);

    void UpdateAvatars();
    void ClearAvatars();
    void AddAvatarItem(const DefaultAvatarConfig& avatar);
    void OnAvatarChangeEvent(AvatarId avatarId, AvatarId lastAvatarId);
    void OnChooseClicked() { ActionClose(); }

    const std::vector<Ref<ProfileChangeAvatarItem>>& Available() const { return _availableAvatarList; }
    const std::vector<Ref<ProfileChangeAvatarItem>>& Disabled() const { return _disabledAvatarList; }

    void BeforeOpen() override;
    void AfterClose() override;

private:
    std::string _popupHeader;
    Ref<RectTransform> GridAvailable;
    Ref<RectTransform> GridDisabled;
    Ref<SceneObject> LockedAvatarsText;
    bool _clicked = false;
    std::vector<Ref<ProfileChangeAvatarItem>> _availableAvatarList;
    std::vector<Ref<ProfileChangeAvatarItem>> _disabledAvatarList;
    Token _closeTimer;
};

// One country of the flag choice.
class ProfileChangeFlagItem final : public Component {
public:
    static void Describe(Fields<ProfileChangeFlagItem>& f);

    Signal<int32_t, ProfileChangeFlagItem&> ChangeEvent;
    int32_t FlagId = 0;

    void CreateItem(const std::string& key, Ptr<Sprite> sprite);
    void Select(bool selected);
    void SetCurrent(bool selected);
    void OnClick() { ChangeEvent(FlagId, *this); }
    std::string Text() const;

private:
    Ref<Label> _text;
    Ref<Image> _flag;
    Ref<SceneObject> _selected;
    Ref<Image> _itemBackground;
    Ptr<Sprite> DefaultBack;
    Ptr<Sprite> SelectedBack;
    Color DefaultColor;
    Color SelectedColor;
};

// The flag choice in the shared popup: no country first, then the player's country, then the others by their names.
// The change button applies the one marked.
class ProfileChangeFlag final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Callback<void(bool)> ResultCallback;
        int32_t CurrentId = 0;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<ProfileChangeFlag>& f);

    void UpdateContent();
    Ref<ProfileChangeFlagItem> AddItem(const FlagItem& flagItem);
    void ItemChangedEvent(int32_t id, ProfileChangeFlagItem& item);
    void OnChange();
    void SetCountry();

    const std::vector<Ref<ProfileChangeFlagItem>>& Items() const { return _flagList; }

    void BeforeOpen() override;
    void AfterClose() override;

private:
    std::string _popupHeader;
    SceneObjectLinkSafe _flagItemPrefab;
    Ref<RectTransform> _grid;
    Ref<ButtonController> _changeButton;
    Ref<RectTransform> _container;
    int32_t _targetId = 0;
    int32_t _initId = 0;
    std::vector<Ref<ProfileChangeFlagItem>> _flagList;
    Ref<ProfileChangeFlagItem> _currentItem;
    Ref<ProfileChangeFlagItem> _selectedItem;
};

} // namespace corvane
