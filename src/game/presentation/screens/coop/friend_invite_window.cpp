/*
 * Shows a cooperative invitation as a card that slides in from the side and takes an accept or a
 * decline before it runs out. BeforeOpen resets what an earlier opening left, and ShowData checks
 * that the invitation is still the manager's current one, subscribes, starts the expiry watch and
 * fills the card. An accept goes to CoopManager, whose ConfirmEvent leads to the briefing;
 * decline, rejection and expiry lead to Close. A close asked for during the opening is held in
 * _closeWhenOpen until AfterOpen. BeforeClose and OnDisable both drop the subscriptions, the
 * expiry watch and the extra reward slot, so either may come first.
 */
#include "game/presentation/screens/coop/friend_invite_window.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/guid.h"
#include "base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_data.h"
#include "game/model/modes/mode_helper.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/rewards/ui_rewards_container.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/modes_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/raid_briefing/pvp_enemy_info.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<FriendInviteWindow> registered;

using Extensions::Show;

// Supplies the tail of the string key built in ShowRejection, so these words have to match the
// keys of the texts. The last return covers a value outside the listed ones.
std::string_view RejectName(CoopRejectType type) {
    switch (type) {
    case CoopRejectType::Reject: return "Reject";
    case CoopRejectType::Staffed: return "Staffed";
    case CoopRejectType::Decline: return "Decline";
    case CoopRejectType::Empty: return "Empty";
    case CoopRejectType::Timeout: return "Timeout";
    }
    return "Reject";
}

void SetSprite(const Ref<Image>& image, const Ptr<Sprite>& sprite) {
    if (image)
        image->SetSprite(sprite);
}

Ref<CoopManager> Coop() {
    return AppController::Coop();
}

} // namespace

void FriendInviteWindow::Describe(Fields<FriendInviteWindow>& f) {
    // Brings in the fields of the base window along with the ones below.
    f.Base<WindowBehaviour>();
    f("_complexityImage", &FriendInviteWindow::_complexityImage);
    f("_defaultFriendText", &FriendInviteWindow::_defaultFriendText);
    f("_emptyFriendText", &FriendInviteWindow::_emptyFriendText);
    f("_inviteAnimationLabel", &FriendInviteWindow::_inviteAnimationLabel);
    f("_inviteLabel", &FriendInviteWindow::_inviteLabel);
    f("_inviteLabelIcon", &FriendInviteWindow::_inviteLabelIcon);
    f("_inviteFriendRating", &FriendInviteWindow::_inviteFriendRating);
    f("_invitePveLabel", &FriendInviteWindow::_invitePveLabel);
    f("_invitePveLabelIcon", &FriendInviteWindow::_invitePveLabelIcon);
    f("_invitePvpLabel", &FriendInviteWindow::_invitePvpLabel);
    f("_invitePvpLabelIcon", &FriendInviteWindow::_invitePvpLabelIcon);
    f("_mainBlockBack", &FriendInviteWindow::_mainBlockBack);
    f("_missionComplexity", &FriendInviteWindow::_missionComplexity);
    f("_pveBlock", &FriendInviteWindow::_pveBlock);
    f("_pveGreenBorder", &FriendInviteWindow::_pveGreenBorder);
    f("_pvpRedBorder", &FriendInviteWindow::_pvpRedBorder);
    f("_pvpEnemyInfo", &FriendInviteWindow::_pvpEnemyInfo);
    f("AcceptButton", &FriendInviteWindow::AcceptButton);
    f("DeclineButton", &FriendInviteWindow::DeclineButton);
    f("ContentContainer", &FriendInviteWindow::ContentContainer);
    f("FriendInviteDrag", &FriendInviteWindow::FriendInviteDrag);
    f("InviteFriend", &FriendInviteWindow::InviteFriend);
    f("InviteFriendAvatar", &FriendInviteWindow::InviteFriendAvatar);
    f("InviteFriendFlag", &FriendInviteWindow::InviteFriendFlag);
    f("InviteSound", &FriendInviteWindow::InviteSound);
    f("InviteTimerBar", &FriendInviteWindow::InviteTimerBar);
    f("MainMode", &FriendInviteWindow::MainMode);
    f("MaskCanvasGroup", &FriendInviteWindow::MaskCanvasGroup);
    f("MissionNameText", &FriendInviteWindow::MissionNameText);
    f("RewardsContainer", &FriendInviteWindow::RewardsContainer);
    f.Method("SlideWindow", &FriendInviteWindow::SlideWindow);
    f.Method("BtnAcceptClick", &FriendInviteWindow::BtnAcceptClick);
    f.Method("BtnDeclineClick", &FriendInviteWindow::BtnDeclineClick);
}

const SceneObjectLinkSafe& FriendInviteWindow::Prefab() {
    return UIPrefabConfig::Instance()->FriendInviteWindow;
}

// Asks about the instance that ran BeforeOpen last. OnDisable clears the reference, and the two
// further checks cover an object that is recorded but inactive or disabled.
bool FriendInviteWindow::IsOpen() {
    return _instance && _instance->Node().IsActiveInHierarchy() && _instance->Enabled();
}

bool FriendInviteWindow::IsCarrier() const {
    return _data && _data->CoopData && _data->CoopData->CarrierMission.has_value();
}

// True when the ship required at the mission's point is an ace skin. Each link down to the point
// is checked first, as both the mode and the point's number are read from it.
bool FriendInviteWindow::HasAceBonus() const {
    if (!_data || !_data->CoopData || !_data->CoopData->Mission || !_data->CoopData->Mission->Point)
        return false;
    const MissionData& mission = *_data->CoopData->Mission;
    const Ptr<ShipData> ship = ModesUtility::GetRequiredShip(mission.Mode.Get(), mission.Point->Number());
    return ship && ship->IsAceSkin();
}

void FriendInviteWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // The same object may serve several invitations, so the flag and the routines of the last
    // opening are cleared before anything here can set them again.
    _closeWhenOpen = false;
    StopRoutine(_closing);
    StopRoutine(_expiry);
    // Loaded at the first opening and kept for later ones.
    if (!_modeConfig)
        _modeConfig = MainMode.Config();
    if (const Ptr<SoundEventsChain> sound = InviteSound.Config())
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(sound.Get(), Ref<Object>(this));

    // This block and the next restore the look that SlideWindow changes: the drag part visible at
    // full alpha, the mask transparent and switched off.
    if (FriendInviteDrag) {
        FriendInviteDrag->Node().SetActive(true);
        FriendInviteDrag->Alpha = 1;
    }
    if (MaskCanvasGroup) {
        MaskCanvasGroup->Alpha = 0;
        MaskCanvasGroup->Node().SetActive(false);
    }
    _friendName = LocalizedOrKey(_defaultFriendText);
    // The answers stay disabled until ShowData has found both a current invitation and its
    // starter.
    SetButtons(false);
    _instance = this;
    _windowSlide = false;
    Tweens::Kill(_slide);

    // The card waits off screen, a window's width to the left.
    if (ContentContainer)
        if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>()) {
            // Only x moves: with a window 1080 wide the card goes to x = -1080 and keeps its y,
            // and SlideWindow later brings x to 0.
            const Vector2 at = ContentContainer->AnchoredPosition();
            ContentContainer->SetAnchoredPosition({-rect->Width(), at.y});
        }
    // Hotkeys stay off while the card has not slid in; the end of the slide turns them on.
    SetBackKey(false);

    _data = GetData<FriendInviteWindowData>();
    if (!_data || !_data->CoopData)
        return CloseWhenOpen();
    ShowData(*_data->CoopData);
}

// The order matters: the look is set first, then the invitation is checked, then events and expiry
// are attached, and the buttons are enabled only once the starter is known. Each failed check asks
// for a close and leaves the rest unfilled.
void FriendInviteWindow::ShowData(const CoopData& coop) {
    // The presence of a carrier mission alone picks between the two looks: the enemy panel with
    // the PvP sprites, or the PvE block with the PvE sprites.
    const bool carrier = coop.CarrierMission.has_value();
    Show(_pvpEnemyInfo, carrier);
    SetSprite(_mainBlockBack, carrier ? _pvpRedBorder : _pveGreenBorder);
    Show(_pveBlock, !carrier);
    SetSprite(_inviteLabel, carrier ? _invitePvpLabel : _invitePveLabel);
    SetSprite(_inviteAnimationLabel, carrier ? _invitePvpLabel : _invitePveLabel);
    SetSprite(_inviteLabelIcon, carrier ? _invitePvpLabelIcon : _invitePveLabelIcon);
    if (carrier) {
        const server_data::CarrierMissionDescription& raid = *coop.CarrierMission;
        if (raid.CarrierMissionInfo && raid.StartMissionCarrierData)
            if (const Ref<IInfoManager> info = AppController::Info()) {
                const server_data::CarrierMissionInfo& about = *raid.CarrierMissionInfo;
                // The owner's short data reaches the info manager before the enemy panel is
                // filled, so anything the panel asks of that manager comes after it.
                info->ShortUser(raid.StartMissionCarrierData->CarrierOwner, AvatarId(about.CarrierOwnerAvatar),
                                CountryId(about.Country), about.CarrierOwnerName, about.CarrierOwnerRating);
            }
        if (const Ref<PvpEnemyInfo> enemy =
                _pvpEnemyInfo ? _pvpEnemyInfo->GetComponentInChildren<PvpEnemyInfo>() : nullptr)
            enemy->SetData(raid);
    }

    const Ref<CoopManager> manager = Coop();
    // The window's data may be older than the manager's state. A missing current invitation or a
    // different id means this one no longer stands, so it is closed before any event is attached.
    const Ptr<CoopData> current = manager ? manager->Data() : nullptr;
    if (!current || current->Id != coop.Id)
        return CloseWhenOpen();
    // Tells Unsubscribe that there are handlers to remove; without it the handler added next would
    // outlive the opening.
    _subscribed = true;
    manager->RejectEvent.Add(this, &FriendInviteWindow::OnReject);

    const Ref<ITimeManager> time = AppController::Time();
    const DateTime now = time ? time->SystemTimeUTC() : DateTime::UtcNow();
    // Never below zero: an end 20 seconds ahead gives 20, while one that passed 5 seconds ago
    // gives -5 and so 0.
    const double left = std::max(0.0, (current->Expire - now).TotalSeconds());
    if (InviteTimerBar)
        InviteTimerBar->PlayCoroutineAnimation(static_cast<float>(left), 1);
    // The manager raises no rejection for an invitation that simply runs out here, so its end is watched as well.
    _expiry = StartRoutine(CloseAtExpiry(current->Expire));

    const Ref<IInfoManager> info = AppController::Info();
    _starterUserInfo = info && coop.Starter != PlayerId::Invalid ? info->User(coop.Starter) : nullptr;
    // No starter means nobody to show. The handler added above is removed at once, so a rejection
    // cannot reach a window that is already on its way out.
    if (!_starterUserInfo) {
        Unsubscribe();
        return CloseWhenOpen();
    }
    // A kept _starterUserInfo means an update is still awaited. Loaded data is used straight away
    // and the reference dropped; otherwise a substitute name stands until OnStarterUpdate.
    if (_starterUserInfo->Loaded()) {
        FillStarter(*_starterUserInfo);
        _starterUserInfo = nullptr;
    } else {
        _friendName = LocalizedOrKey(_emptyFriendText);
        _starterUserInfo->UpdateEvent.Add(this, &FriendInviteWindow::OnStarterUpdate);
    }
    // Enabled even while the starter's details are loading, because an answer needs only the
    // invitation.
    SetButtons(true);
    if (InviteFriend)
        InviteFriend->SetText(_friendName);

    const Ptr<ModePointData> point = coop.Mission ? coop.Mission->Point : nullptr;
    const MissionComplexity complexity = coop.Mission ? coop.Mission->Complexity : MissionComplexity::None;
    // Without a mode config the type counts as Arcade, so the name and complexity below are still
    // filled in.
    const ModeGameplayType type = _modeConfig ? _modeConfig->GameplayType : ModeGameplayType::Arcade;
    if (point && type != ModeGameplayType::Carrier && type != ModeGameplayType::Revenge) {
        if (MissionNameText)
            MissionNameText->SetText(point->Title());
        if (const Ptr<ComplexityInfo> look = MechanicConfig::GetComplexityInfo(complexity)) {
            if (_missionComplexity) {
                _missionComplexity->SetColor(look->Color);
                _missionComplexity->SetText(LocalizedOrKey(look->Title));
            }
            if (_complexityImage)
                _complexityImage->SetSprite(look->Icon.Config());
        }
    }
    if (RewardsContainer && point)
        RewardsContainer->SetData(point, complexity, false, true);
    // Comes after the container's own SetData, so the extra slot joins content that has already
    // been set up.
    ShowHelpCurrency(coop);
}

// Adds one slot with the social currency this mission brings. It sums the matching parts of the
// help rewards, the team-up rewards and the ordinary rewards, adds the count from ModeHelper, and
// applies the ace bonus last. The slot of an earlier call goes back first, so there is at most
// one.
void FriendInviteWindow::ShowHelpCurrency(const CoopData& coop) {
    ReturnHelpSlot();
    const Ptr<ModePointData> point = coop.Mission ? coop.Mission->Point : nullptr;
    if (!point || !RewardsContainer)
        return;
    // The mission can be used without a check from here on, since a non-null point was read from
    // it.
    const ModePointConfig& config = *point->Config();
    const MissionComplexity complexity = coop.Mission->Complexity;
    std::vector<Ptr<IRewardObject>> simple;
    // Breaks each reward into its simple parts, so currency inside a bundle is counted as well; a
    // link that loads nothing is skipped.
    const auto collect = [&](const Ptr<IRewardObject>& reward) {
        if (!reward)
            return;
        for (Ptr<IRewardObject>& each : reward->GetSimpleRewards())
            simple.push_back(std::move(each));
    };
    for (const IRewardObjectLink& link : OrEmpty(config.FriendHelpRewards))
        collect(link.Load());
    if (point->IsTeamUp(complexity))
        if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager())
            for (const Ptr<IRewardObject>& reward : teamUp->GetRewards(point->Number()))
                collect(reward);
    for (const IRewardObjectLink& link : OrEmpty(config.Rewards))
        collect(link.Load());

    // Without a social currency there is no id to compare against, and no slot is made.
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> social = currencies ? currencies->SocialCurrency() : nullptr;
    if (!social)
        return;
    const uint32_t socialId = social->Config()->ConfigId();
    int32_t total = 0;
    // Rewards that are not currency fail the cast, and other currencies fail the id check. Parts
    // of 5 social, 100 of another currency and 3 social add up to 8.
    for (const Ptr<IRewardObject>& reward : simple)
        if (const auto* currency = dynamic_cast<const AbstractRewardCurrency*>(reward.Get());
            currency && currency->Config.ConfigId() == socialId)
            total += currency->GetRealCount();
    total += ModeHelper::SocialCurrencyCount(&coop);
    // Applied to the finished sum, so the bonus covers every source and not just the rewards of
    // the config.
    if (HasAceBonus())
        total = MechanicConfig::ApplyAceCoopBonus(total);
    if (total < 1)
        return;

    // A new GUID gives each reward object its own name; if the resource system returns nothing, a
    // plain object takes its place.
    Ptr<RewardCurrency> reward = ResourceSystem::Create<RewardCurrency>(Guid::NewGuid().ToString());
    if (!reward)
        reward = Make<RewardCurrency>();
    reward->Config = CurrencyConfigLinkSafe(ConfigId<CurrencyConfig>(socialId));
    reward->Count = total;
    const Ref<SceneObject> original = UIPrefabConfig::Instance()->ResultUniSlot97.Config();
    const Ref<SceneObject> parent = RewardsContainer->RewardsContent;
    if (!original || !parent)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // Pooling needs both a pool and the window manager's setting; otherwise a new copy is made.
    // ReturnHelpSlot handles both kinds through the same call.
    const Ref<SceneObject> spawned =
        pool && WindowManager::PoolEnabled()
            ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, parent)
            : Instantiate(original, parent);
    _helpSlot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    // A spawned object without a UniSlot is given back at once, because _helpSlot would hold no
    // reference by which to return it later.
    if (!_helpSlot) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    _helpSlot->SetData(reward, 0.0, {});
    // Switched on explicitly, so the slot is visible even if the group was off.
    Show(RewardsContainer->RewardsGroup, true);
}

// The field is emptied before the object is handed back, so the second call, as when OnDisable
// follows BeforeClose, finds nothing and cannot return the slot twice.
void FriendInviteWindow::ReturnHelpSlot() {
    // The container knows only its own slots, so this one goes back to its pool here.
    if (const Ref<UniSlot> slot = std::exchange(_helpSlot, nullptr))
        DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

// Stores the name but does not write it to the label: both callers set InviteFriend themselves
// afterwards.
void FriendInviteWindow::FillStarter(IUserInfo& user) {
    if (InviteFriendAvatar)
        InviteFriendAvatar->SetSprite(Load(user.Avatar().Icon().Id()));
    _friendName = user.Nickname();
    if (InviteFriendFlag)
        InviteFriendFlag->SetSprite(Load(user.Country().Icon().Id()));
    if (_inviteFriendRating)
        _inviteFriendRating->SetText(std::to_string(user.CarrierRating()));
}

// Handles one update only. It detaches itself and clears the reference, which marks the starter as
// no longer awaited.
void FriendInviteWindow::OnStarterUpdate(IUserInfo& user) {
    if (_starterUserInfo)
        _starterUserInfo->UpdateEvent.RemoveAll(this);
    _starterUserInfo = nullptr;
    FillStarter(user);
    if (InviteFriend)
        InviteFriend->SetText(_friendName);
}

// Picks up a close that was requested during the opening. It runs through a routine, so the window
// is closed a frame later and not from inside this callback.
void FriendInviteWindow::AfterOpen() {
    WindowBehaviour::AfterOpen();
    if (_closeWhenOpen)
        _closing = StartRoutine(CloseNextFrame());
}

// Runs once for each opening and only when the window is fully open. The flag it sets also tells
// OnReject that the player has the card in view.
void FriendInviteWindow::SlideWindow() {
    if (_windowSlide || State() != WindowState::Open)
        return;
    _windowSlide = true;
    if (_data && _data->CoopData)
        _data->CoopData->LockForReplace = true;
    // BeforeOpen switched the mask's object off, so it must be on again for its fade to be seen.
    if (MaskCanvasGroup)
        MaskCanvasGroup->Node().SetActive(true);
    Tweens::Kill(_slide);
    // The joined parts run side by side: the drag part fades in 0.1 s, the mask in 0.3 s and the
    // card moves in 0.4 s, so with all three assigned the completion comes after about 0.4 s.
    _slide = Tweens::Sequence(this);
    if (FriendInviteDrag)
        _slide->Join(Tweens::Field(FriendInviteDrag, &CanvasGroup::Alpha, 0, 0.1f)->SetEase(Ease::OutExpo));
    if (MaskCanvasGroup)
        _slide->Join(Tweens::Field(MaskCanvasGroup, &CanvasGroup::Alpha, 1, 0.3f)->SetEase(Ease::OutQuint));
    if (ContentContainer) {
        const Ref<RectTransform> rect = ContentContainer;
        const Vector2 from = rect->AnchoredPosition();
        // Height is taken once at the start and only x is animated, for example from -1080 to 0.
        // The reference is checked at every step, as the card may be gone before the tween ends.
        _slide->Join(Tweens::Between(this, from.x, 0.0f, 0.4f, [rect, y = from.y](float x) {
                         if (rect)
                             rect->SetAnchoredPosition({x, y});
                     })->SetEase(Ease::OutExpo));
    }
    _slide->OnComplete({this, [this] { SetBackKey(true); }});
    if (const Ref<IWindowManager> windows = AppController::Window())
        if (const Ref<ScreenBehaviour> screen = windows->CurrentScreen())
            windows->CloseAllChildWindows(screen.Get(), true);
}

// Both buttons go off first, so an accept cannot be followed by a decline or a second accept.
// Without a manager or data the press is handled like a refused accept.
void FriendInviteWindow::BtnAcceptClick() {
    SetButtons(false);
    const Ref<CoopManager> manager = Coop();
    if (!manager || !_data || !_data->CoopData)
        return OnAccepted(false);
    // Removing before adding keeps a single handler however often this runs, and subscribing ahead
    // of Accept means a confirmation that comes quickly is not missed.
    manager->ConfirmEvent.Remove(this, &FriendInviteWindow::OnConfirm);
    manager->ConfirmEvent.Add(this, &FriendInviteWindow::OnConfirm);
    _subscribed = true;
    // The answer counts only for this opening: a pooled window may show the next invitation by the time it comes.
    const uint64_t id = _data->CoopData->Id;
    // BeforeClose and OnDisable set this back to 0. If the accept was for id 7 and the window
    // closes before the reply, the reply finds 0 instead of 7 and is dropped.
    _acceptAwaited = id;
    manager->Accept(*_data->CoopData, {this, [this, id](bool ok) {
                                           if (std::exchange(_acceptAwaited, 0) == id)
                                               OnAccepted(ok);
                                       }});
}

// Success needs nothing here: OnConfirm receives the mission data and opens the briefing.
void FriendInviteWindow::OnAccepted(bool ok) {
    if (ok)
        return;
    // The answers stay disabled, and the card stays until a rejection of the invitation or its own end closes it: an
    // accept that the server refused, such as one for a tier that the player's story no longer opens, leaves the
    // invitation standing there until then.
    ShowRejection(CoopRejectType::Empty);
}

// The handler detaches itself first, so closing the windows and opening the briefing happen once
// for an accept.
void FriendInviteWindow::OnConfirm(const Ptr<CoopData>& data) {
    if (const Ref<CoopManager> manager = Coop())
        manager->ConfirmEvent.Remove(this, &FriendInviteWindow::OnConfirm);
    const Ref<IWindowManager> windows = AppController::Window();
    // Every window goes, this one with them; the briefing opens anew even over a briefing that is current.
    if (windows)
        windows->CloseAllWindows();
    // Checked after the windows are closed, so they go even when the confirmation has no usable
    // mission; only the briefing is left out.
    if (!data || !data->Mission || !data->Mission->Point || !windows)
        return;
    if (_data)
        _data->CoopData = data;
    Ptr<ModePointData> point = data->Mission->Point;
    const Ref<IModeData> mode = data->Mission->Mode;
    // In a team-up mode the point is replaced by the one that TeamUpManager finds under the same
    // number. If it finds none, the point from the confirmation is used.
    if (mode && mode->Config() && mode->Config()->GameplayType == ModeGameplayType::TeamUp)
        if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager())
            if (Ptr<ModePointData> real = teamUp->FindPointModePoint(point->Number()))
                point = std::move(real);
    windows->OpenScreen(UIPrefabConfig::Instance()->BriefingWindow.Id(),
                        Make<BriefingWindowData>(point, data, data->Mission->Complexity,
                                                 std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
                        false, true);
}

// Rejects the invitation and turns further invites off through the manager. Clearing CoopData
// afterwards means a later rejection or expiry has nothing to match in OnReject. The window closes
// even without data or a manager.
void FriendInviteWindow::BtnDeclineClick() {
    if (_data && _data->CoopData) {
        if (const Ref<CoopManager> manager = Coop()) {
            manager->Reject(_data->CoopData->Path(), CoopRejectCause::PlayerReject, false);
            manager->DisableInvites();
        }
        _data->CoopData = nullptr;
    }
    Close();
}

// Rejections that carry another invitation's id are ignored. The reason is shown only after the
// card has slid in; before that the window closes without a message.
void FriendInviteWindow::OnReject(uint64_t id, CoopRejectType type) {
    if (!_data || !_data->CoopData || _data->CoopData->Id != id)
        return;
    if (_windowSlide)
        ShowRejection(type);
    Close();
}

// Timeout, for example, gives the key "Briefing_Coop_Rejected_Timeout".
void FriendInviteWindow::ShowRejection(CoopRejectType type) {
    WarningWindow::Show(LocalizedOrKey("Briefing_Coop_Rejected_" + std::string(RejectName(type))), true);
}

// Compares the clock with the end every 0.1 s instead of waiting out one computed span, so a
// change in the manager's time is followed. The end is noticed about a tenth of a second late at
// most, frame time aside. Without a time manager the loop ends at once and counts as a timeout.
Routine FriendInviteWindow::CloseAtExpiry(DateTime expire) {
    for (;;) {
        const Ref<ITimeManager> time = AppController::Time();
        if (!time || time->SystemTimeUTC() >= expire)
            break;
        co_yield WaitRealSeconds{0.1f};
    }
    // Passes the window's own id so that the check in OnReject matches; with no data that method
    // returns before comparing ids.
    OnReject(_data && _data->CoopData ? _data->CoopData->Id : 0, CoopRejectType::Timeout);
}

// Both answers are switched together, so one cannot be given while the other is being handled.
void FriendInviteWindow::SetButtons(bool enabled) {
    for (const Ref<ButtonController>& button : {AcceptButton, DeclineButton})
        if (button)
            button->SetEnabled(enabled);
}

void FriendInviteWindow::SetBackKey(bool enabled) {
    SetUseHotkeys(enabled);
}

// The buttons go off even if the close itself has to wait for the opening to finish.
void FriendInviteWindow::Close() {
    SetButtons(false);
    CloseWhenOpen();
}

// An open window closes now, and one that is opening leaves a flag for AfterOpen. In any other
// state the request is ignored, so repeated calls during a close do nothing more.
void FriendInviteWindow::CloseWhenOpen() {
    if (State() == WindowState::Open)
        return ActionClose();
    if (State() == WindowState::Opening)
        _closeWhenOpen = true;
}

Routine FriendInviteWindow::CloseNextFrame() {
    co_yield NextFrame{};
    _closeWhenOpen = false;
    ActionClose();
}

// The starter's handler is removed before the flag is looked at, because _subscribed covers only
// the manager's events. Exchanging the flag makes a repeated call skip the manager.
void FriendInviteWindow::Unsubscribe() {
    if (_starterUserInfo)
        _starterUserInfo->UpdateEvent.RemoveAll(this);
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<CoopManager> manager = Coop()) {
        manager->RejectEvent.RemoveAll(this);
        manager->ConfirmEvent.RemoveAll(this);
    }
}

void FriendInviteWindow::BeforeClose() {
    WindowBehaviour::BeforeClose();
    if (FriendInviteDrag)
        FriendInviteDrag->Node().SetActive(false);
    // Comes before the rest of the cleanup, so no event from the manager or the starter can reach
    // a window that is being emptied.
    Unsubscribe();
    StopRoutine(_expiry);
    SetBackKey(false);
    ReturnHelpSlot();
    _acceptAwaited = 0;
}

// Repeats the cleanup of BeforeClose for an object that is disabled without a regular close, and
// also stops a pending close and the slide, which would otherwise go on acting on a disabled
// window.
void FriendInviteWindow::OnDisable() {
    Unsubscribe();
    _starterUserInfo = nullptr;
    StopRoutine(_expiry);
    StopRoutine(_closing);
    _closeWhenOpen = false;
    _acceptAwaited = 0;
    Tweens::Kill(_slide);
    ReturnHelpSlot();
    // Cleared only if this window is still the recorded one: if another instance has opened since,
    // IsOpen must keep answering for that one.
    if (_instance.Get() == this)
        _instance = nullptr;
    WindowBehaviour::OnDisable();
}

} // namespace corvane
