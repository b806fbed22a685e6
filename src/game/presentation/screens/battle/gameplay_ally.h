#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "base/routine.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class CanvasGroup;
class IGameplayRemoteResurrectSystem;
class IGameplaySocialSystem;
class IUserInfo;
class RectTransform;
class Ship;
enum class DamageReason : int32_t;
enum class SpawnType : int32_t;

// Where the revival between the two partners stands, as this side sees it.
enum class AllyState : int32_t {
    Default = 0,        // Nothing under way.
    NeedHelp = 1,       // The partner asks for a life, and this player can give one.
    RequestHelp = 2,    // This player is dead and may ask.
    RequestWaiting = 3, // Asked; waiting for the partner.
    AnswerWaiting = 4,  // Gave; waiting for the partner's decision.
};
CORVANE_ENUM(AllyState, Default, NeedHelp, RequestHelp, RequestWaiting, AnswerWaiting)

// The partner's connection, as the panel shows it.
enum class MateState : int32_t {
    None = 0, // No partner: a battle alone.
    Normal = 1,
    Sleep = 2,  // The partner's application is in the background.
    Leaved = 3, // The partner has gone for the rest of the battle.
};
CORVANE_ENUM(MateState, None, Normal, Sleep, Leaved)

// The partner on the HUD of a battle together: avatar and flag, an emoji menu, a bubble with the partner's emoji, and
// the four steps by which one player gives the other a life. A dead player taps the panel to ask; the partner's
// panel shows the request and a tap gives the life; the dead player accepts or declines, and the server revives an
// accepted one. The panel follows the partner's connection too: dimmed while asleep, lost once gone.
class GameplayAlly final : public GameplayBehaviour {
public:
    static constexpr int64_t EmojiShowMilliseconds = 3000;

    Ref<SceneObject> ReviveRequestGroup;
    Ref<SceneObject> Wrap;
    Ref<RectTransform> CurrentRect;
    Ref<SceneObject> ResurrectConfirmation;
    Ref<Label> Message;
    Ref<corvane::CanvasGroup> MateBorder;
    Ref<SceneObject> MateUnavailable;
    Ref<ButtonController> EmojiOpenButton;
    Ref<Image> AssistantAvatar;
    Ref<Image> AssistantFlag;
    Ref<SceneObject> EmojiGroup;
    Ref<SceneObject> EmojiReceived;
    Ref<Label> EmojiReceivedText;
    Ptr<Sprite> EmojiMenuOpen;
    Ptr<Sprite> EmojiMenuClose;
    Ptr<Sprite> EmojiBubbleRightSprite;
    Ptr<Sprite> EmojiBubbleLeftSprite;
    float EmojiMenuCloseTimeout = 3;
    int32_t DelayRemoveMateMsec = 1;
    Ref<AnimationPlayer> MateAnimation;
    Ptr<AnimationClip> MateStartSleep;
    Ptr<AnimationClip> MateSleep;
    Ptr<AnimationClip> MateEndSleep;
    Ptr<AnimationClip> MateLost;

    static void Describe(Fields<GameplayAlly>& f);

    void AllyClicked();
    void AcceptClicked();
    void DeclineClicked();

    AllyState State() const { return _state; }
    corvane::MateState MateState() const { return _mateState; }
    bool IsHelp() const { return _isHelp; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMissionStart();
    void OnMissionFinish();
    void UpdatePanel();
    void ShowCompanion(IUserInfo& info);
    void OnCompanionUpdate(IUserInfo& info);
    void AttachEvents();
    void DetachEvents();
    void UpdateMessage();
    void UpdateState();
    void CloseEmojiMenu();
    void OnEmojiItemClick(int32_t emojiId);
    void OnEmoji(int32_t emojiId);
    void OnEmojiTick();
    void StopEmojiTick();
    void OnRequest();
    void OnAnswer();
    void OnAnswerDecided();
    void OnRemoteSpawn(const Ref<Ship>& ship);
    void OnPlayerSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnPlayerDead(const Ref<Ship>& ship, DamageReason reason);
    void OnRemoteSleep(bool isSleep);
    void OnRemoteLeave();
    void FallAsleep();
    void WakeUp();
    void PartnerLeft();
    void PlayClip(const Ptr<AnimationClip>& clip, const Ptr<AnimationClip>& queued = nullptr);
    void ResetClip(const Ptr<AnimationClip>& clip);
    void SetEmojiButton(bool enabled);
    bool IsSinglePlayer() const;
    // A step of the revival that the system refuses ends the tap there; false then.
    static bool Try(const std::function<void()>& step);
    Routine EmojiMenuTimer(float seconds);
    Routine MateLeavedTimer(float seconds);

    AllyState _state = AllyState::Default;
    Ref<IUserInfo> _companionInfo;
    bool _isHelp = false;
    DateTime _emojiStartShowedTime;
    RoutineHandle _expireTimer;
    RoutineHandle _mateLeavedTimer;
    corvane::MateState _mateState = MateState::None;
    Ref<IGameplayRemoteResurrectSystem> _remoteResurrect;
    Ref<IGameplaySocialSystem> _social;
    bool _attached = false;
    bool _ticking = false;
    bool _listening = false;
};

} // namespace corvane
