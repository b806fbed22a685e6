#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/window_views.h"

#include <optional>
#include <string>

namespace corvane {

class ButtonController;
class IFriendsManager;
class IUserInfo;
class ShipPreset;
class UniSlot;
class UnislotData;

// What the player typed as another pilot's name, checked before anything is sent: empty, longer than a nickname may
// be, malformed or holding control characters. Names of every script pass.
namespace FriendName {
enum class Problem : int32_t { None, Empty, TooLong, BadCharacters };

// Against the nickname bounds of the mechanics config.
Problem Check(std::string_view name);
// The length in 16-bit units, as the server counts nicknames.
Problem Check(std::string_view name, int maxLength);
// The key of the warning for a problem; empty for None.
std::string_view WarningKey(Problem problem);
} // namespace FriendName

// The other pilot's card as its presenter sees it.
class IFriendsInfoPopupView : public IWindowView {
public:
    Signal<> RemoveFriendEvent;
    Signal<> AcceptFriendEvent;
    Signal<> DeclineFriendEvent;

    virtual void SetProgressValue(std::string_view value) = 0;
    virtual void SetPowerValue(std::string_view value) = 0;
    virtual void SetCarrierRatingValue(int32_t value) = 0;
    virtual void HideTournamentLeague() = 0;
    virtual void ShowTournamentLeague(AssetId<Sprite> icon, std::string_view name) = 0;
    virtual void SetData(std::optional<AssetId<Sprite>> avatarIcon, std::optional<AssetId<Sprite>> flagIcon,
                         std::string_view nickName, std::string_view socialName) = 0;
    virtual void SetControls(bool isSocialUser, bool isToMe, bool isFromMe, std::string_view timer) = 0;
    virtual void SetAcceptButtonState(std::string_view inviteWarning, bool canInvite) = 0;
    // Either both or none.
    virtual void SetShipData(const Ptr<Object>& shipData, const Ptr<UnislotData>& slotData) = 0;
    virtual void SetLeftMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) = 0;
    virtual void SetRightMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) = 0;
    virtual void LockInterface() = 0;
    virtual void UnlockInterface() = 0;
};

// Another pilot's card: who, when last seen, the loadout and the standings, and the answer to the friendship that
// stands between the two: remove a friend, accept or decline an invitation.
class FriendsInfoPopupPresenter final : public Object, public IWindowPresenter<IFriendsInfoPopupView> {
public:
    FriendsInfoPopupPresenter(Ref<IFriendsManager> friendsManager, Ptr<IUserInfo> user, Ptr<ShipPreset> preset);

    void OnOpen(IFriendsInfoPopupView& view) override;
    void OnClose(IFriendsInfoPopupView& view) override;

    void UpdateData();
    void RemoveFriend();
    // What the removal's confirmation runs.
    void Remove();
    void AcceptFriend();
    void DeclineFriend();

private:
    void UpdateSlots();
    void UpdateStats();
    void Close();

    Ref<IFriendsManager> _friendsManager;
    Ptr<IUserInfo> _user;
    Ptr<ShipPreset> _preset;
    Ref<IFriendsInfoPopupView> _view;
};

class FriendsInfoPopup final : public PopupContentView<IFriendsInfoPopupView> {
public:
    static void Describe(Fields<FriendsInfoPopup>& f);

    void SetProgressValue(std::string_view value) override;
    void SetPowerValue(std::string_view value) override;
    void SetCarrierRatingValue(int32_t value) override;
    void HideTournamentLeague() override;
    void ShowTournamentLeague(AssetId<Sprite> icon, std::string_view name) override;
    void SetData(std::optional<AssetId<Sprite>> avatarIcon, std::optional<AssetId<Sprite>> flagIcon,
                 std::string_view nickName, std::string_view socialName) override;
    void SetControls(bool isSocialUser, bool isToMe, bool isFromMe, std::string_view timer) override;
    void SetAcceptButtonState(std::string_view inviteWarning, bool canInvite) override;
    void SetShipData(const Ptr<Object>& shipData, const Ptr<UnislotData>& slotData) override;
    void SetLeftMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) override;
    void SetRightMateData(const Ptr<Object>& mateData, const Ptr<UnislotData>& slotData) override;
    void LockInterface() override;
    void UnlockInterface() override;

    void OnRemoveFriendClick() { RemoveFriendEvent(); }
    void OnAcceptFriendClick() { AcceptFriendEvent(); }
    void OnDeclineFriendClick() { DeclineFriendEvent(); }

private:
    void SetMate(const Ref<UniSlot>& slot, const Ref<SceneObject>& empty, const Ptr<Object>& mateData,
                 const Ptr<UnislotData>& slotData);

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
    Ref<UniSlot> _shipSlot;
    Ref<SceneObject> _shipEmpty;
    Ref<UniSlot> _leftMateSlot;
    Ref<SceneObject> _leftEmpty;
    Ref<UniSlot> _rightMateSlot;
    Ref<SceneObject> _rightEmpty;
    Ref<Label> _progress;
    Ref<Label> _power;
    Ref<Label> _carrierRating;
    Ref<SceneObject> _leaguePanel;
    Ref<Image> _leagueIcon;
    Ref<Label> _leagueLabel;
    Ref<SceneObject> _removeGroup;
};

// The question before a friend is removed. Confirming closes it first, then runs the callback.
class FriendRemovePopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Data(PlayerId uid, std::string nickname, Action callback)
            : UID(uid), Nickname(std::move(nickname)), Callback(std::move(callback)) {}

        PlayerId UID;
        std::string Nickname;
        Action Callback;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<FriendRemovePopup>& f);

    void BeforeOpen() override;
    void OnRemoveClick();

    Ref<Label> DescriptionText;
    std::string DescriptionTextFormat;

private:
    Ptr<Data> _data;
    std::string _popupHeader;
};

class IFriendsCountInfoPopupView : public IWindowView {
public:
    virtual void SetData(std::string_view value) = 0;
};

// Tells how many friends a pilot may have.
class FriendsCountInfoPopupPresenter final : public Object, public IWindowPresenter<IFriendsCountInfoPopupView> {
public:
    void OnOpen(IFriendsCountInfoPopupView& view) override;
    void OnClose(IFriendsCountInfoPopupView&) override {}
};

class FriendsCountInfoPopup final : public PopupContentView<IFriendsCountInfoPopupView> {
public:
    static void Describe(Fields<FriendsCountInfoPopup>& f);

    void SetData(std::string_view value) override;

private:
    Ref<Label> _description;
};

class IFriendsAddWindowView : public IWindowView {
public:
    Signal<> CopyEvent;
    Signal<> AddEvent;
    Signal<> OpenCountInfoEvent;

    virtual void UpdateNickname(std::string_view nickname) = 0;
    virtual void UpdateCount(std::string_view count, bool canAdd) = 0;
};

// The way to new friends: the player's own name to hand on, and an invitation by another's name.
class FriendsAddWindowPresenter final : public Object, public IWindowPresenter<IFriendsAddWindowView> {
public:
    void OnOpen(IFriendsAddWindowView& view) override;
    void OnClose(IFriendsAddWindowView& view) override;

    void UpdateData();
    void OnCopy();
    void OnAdd();
    // With what the player typed: checked, then sent.
    void Invite(const std::string& nickname);
    void InviteSended(bool result);
    void OpenCountInfo();

private:
    Ref<IFriendsAddWindowView> _view;
    Token _getFriends;
    Ptr<Object> _inputDialog;
};

class FriendsAddWindow final : public ScreenView<IFriendsAddWindowView> {
public:
    static void Describe(Fields<FriendsAddWindow>& f);

    void UpdateNickname(std::string_view nickname) override;
    void UpdateCount(std::string_view count, bool canAdd) override;

    void OnCopyClick() { CopyEvent(); }
    void OnAddFriendClick() { AddEvent(); }
    void OnCountInfoClick() { OpenCountInfoEvent(); }

private:
    void OnBackPressed() { ActionClose(); }

    Ref<ButtonController> _inviteButton;
    Ref<Label> _nickname;
    Ref<Label> _totalFriends;
    Color _friendsCountColor = Color::White;
    Color _friendsMaxCountColor = Color::White;
};

// Shared by the friends screens.
namespace FriendsText {
// The limit warning: MaxFriendsWarningFormat with the friends limit.
std::string LimitWarning();
// FriendsCountFormat with the friends count and the limit.
std::string Count(int32_t count);
// "Today" under a day, else the whole days.
std::string LastSeen(DateTime lastAccess);
} // namespace FriendsText

} // namespace corvane
