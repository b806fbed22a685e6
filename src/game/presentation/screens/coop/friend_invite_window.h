#pragma once

#include "base/routine.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/coop/coop_data.h"

namespace corvane {

class ButtonController;
class CanvasGroup;
class IUserInfo;
class ModeConfig;
class ProgressBar;
class RectTransform;
class SoundEventsChain;
class TweenSequence;
class UIRewardsContainer;
class UniSlot;

// The invitation that the window answers.
class FriendInviteWindowData final : public WindowData {
public:
    explicit FriendInviteWindowData(Ptr<corvane::CoopData> coopData) : CoopData(std::move(coopData)) {}

    Ptr<corvane::CoopData> CoopData;
};

// Another pilot calls for help on a mission. The window comes up as a small notification with the invitation's time
// running out on a bar; a tap or a drag slides the whole card in with who calls, the mission and what the help earns.
// Accepting joins the flight and opens its briefing; declining turns the invitation down and holds other invitations
// back for a while. The invitation's end, or a rejection from the other side, takes the window away.
class FriendInviteWindow final : public WindowBehaviour {
public:
    static void Describe(Fields<FriendInviteWindow>& f);
    static const SceneObjectLinkSafe& Prefab();

    // The window that opened last is still up.
    static bool IsOpen();
    static Ref<FriendInviteWindow> Instance() { return _instance; }

    bool IsCarrier() const;
    // The ship that the mission asks for wears an ace skin, which raises the help currency.
    bool HasAceBonus() const;

    void SlideWindow();
    void BtnAcceptClick();
    void BtnDeclineClick();

    bool IsSlid() const { return _windowSlide; }
    // The help currency that the card offers; none without one.
    const Ref<UniSlot>& HelpCurrencySlot() const { return _helpSlot; }
    const std::string& FriendName() const { return _friendName; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnDisable() override;

private:
    void ShowData(const CoopData& coop);
    void ShowHelpCurrency(const CoopData& coop);
    void ReturnHelpSlot();
    void FillStarter(IUserInfo& user);
    void OnStarterUpdate(IUserInfo& user);
    void SetButtons(bool enabled);
    void SetBackKey(bool enabled);
    void Unsubscribe();
    void Close();
    // At once when open; while opening, on the frame after it has become Open, since an opening window ignores a
    // request to close.
    void CloseWhenOpen();
    Routine CloseNextFrame();
    Routine CloseAtExpiry(DateTime expire);

    void OnAccepted(bool ok);
    void OnConfirm(const Ptr<CoopData>& data);
    void OnReject(uint64_t id, CoopRejectType type);
    static void ShowRejection(CoopRejectType type);

    static inline Ref<FriendInviteWindow> _instance;

    Ref<Image> _complexityImage;
    std::string _defaultFriendText;
    std::string _emptyFriendText;
    Ref<Image> _inviteAnimationLabel;
    Ref<Image> _inviteLabel;
    Ref<Image> _inviteLabelIcon;
    Ref<Label> _inviteFriendRating;
    Ptr<Sprite> _invitePveLabel;
    Ptr<Sprite> _invitePveLabelIcon;
    Ptr<Sprite> _invitePvpLabel;
    Ptr<Sprite> _invitePvpLabelIcon;
    Ref<Image> _mainBlockBack;
    Ref<Label> _missionComplexity;
    Ref<SceneObject> _pveBlock;
    Ptr<Sprite> _pveGreenBorder;
    Ptr<Sprite> _pvpRedBorder;
    Ref<SceneObject> _pvpEnemyInfo;
    Ref<ButtonController> AcceptButton;
    Ref<ButtonController> DeclineButton;
    Ref<RectTransform> ContentContainer;
    Ref<CanvasGroup> FriendInviteDrag;
    Ref<Label> InviteFriend;
    Ref<Image> InviteFriendAvatar;
    Ref<Image> InviteFriendFlag;
    SoundEventsChainLink InviteSound;
    Ref<ProgressBar> InviteTimerBar;
    ModeConfigLink MainMode;
    Ref<CanvasGroup> MaskCanvasGroup;
    Ref<Label> MissionNameText;
    Ref<UIRewardsContainer> RewardsContainer;

    Ptr<FriendInviteWindowData> _data;
    std::string _friendName;
    Ptr<ModeConfig> _modeConfig;
    Ptr<IUserInfo> _starterUserInfo; // Whose update is awaited.
    bool _windowSlide = false;
    bool _subscribed = false;
    bool _closeWhenOpen = false;
    uint64_t _acceptAwaited = 0; // The invitation whose accept is on its way, if any.
    Ref<UniSlot> _helpSlot;
    Ref<TweenSequence> _slide;
    RoutineHandle _closing;
    RoutineHandle _expiry;
};

} // namespace corvane
