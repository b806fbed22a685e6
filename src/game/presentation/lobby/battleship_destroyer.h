#pragma once

#include "base/date_time.h"
#include "base/routine_runner.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

class AnimationLoopCanceler;
class AnimationPlayer;
class IOfferStoreData;
class Label;
class TutorialConfig;
class WindowBase;

// What a stage of the lobby's carrier shows of a raid: a wreck while the stage is destroyed, until the player restores
// it, and for a stage not yet bought a locked wreck.
class BattleshipDestroyer : public Component {
public:
    static void Describe(Fields<BattleshipDestroyer>& f);

    bool Destroyed = false;
    Ref<SceneObject> DestroyObj;

    bool Locked() const { return _locked; }
    int32_t PlatformIndex() const { return _platformIndex; }

    // Bound to the wreck's button: one tap restores every destroyed stage.
    void ActionRestore();
    void CheckWreck();

    void OnEnable() override;
    void OnDisable() override;
    virtual void ClearDestroy();

protected:
    // Sees the value of Destroyed from before the check.
    virtual void DoWreck() = 0;
    void SubscribeLogs();
    void UnsubscribeLogs();
    void Restore();

    int32_t _platformIndex = 0;
    Ref<SceneObject> _destroyObjectTransform;
    Ref<SceneObject> _clickButtonVisual;
    Ref<SceneObject> _restoreObject;
    bool _locked = false;

private:
    void OnPlatformRestored();
    void OnLogsChanged() { CheckWreck(); }
};

class BattleshipReactorDestroyer;

// One stage of the carrier: its platform, the repair of a bought stage and the timer of a premium offer for it.
class BattleshipStageDestroyer final : public BattleshipDestroyer {
public:
    static void Describe(Fields<BattleshipStageDestroyer>& f);

    bool Repairing() const { return _repair; }
    const Ptr<IOfferStoreData>& Offer() const { return _offer; }

    void Repair();
    void ClearDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void DoWreck() override;

private:
    void DestroyLock();
    void OnWindowOpened(WindowBase& window);
    void OnCanRepair();
    void Unlock();
    void OnTutorialCompleted(const Ptr<TutorialConfig>& config);
    void StopWaitingForTutorial();
    void UpdateOfferTimer();
    void OnOfferAvailabilityChanged();
    void RepairReactor();
    Routine RepairSequence();
    void ReleaseLocks();
    void StopOfferTimer();

    Ref<SceneObject> _platformGO;
    Ref<SceneObject> _repairButton;
    Ref<AnimationPlayer> _repairAnimation;
    Ref<BattleshipReactorDestroyer> _reactorDestroyer;
    Ref<SceneObject> _timeGroup;
    Ref<Label> _offerTimer;
    std::string _timerText;
    float _repairReactorDelay = 2;
    float _repairLockInterfaceTime = 3;
    Ptr<IOfferStoreData> _offer;
    bool _repair = false;
    bool _repaired = false;
    bool _holdsInput = false;
    bool _reactorPending = false;
    bool _watchingWindows = false;
    Token _offerAvailability;
    // The time last written into the countdown: the line is written again only when it changes, so that the second's
    // tick costs no new text.
    std::string _shownOfferTime;
    bool _waitingForTutorial = false;
    RoutineHandle _repairRoutine;
};

// The reactor of a stage: dark while its stage is wrecked or locked, and lit again by a restore clip.
class BattleshipReactorDestroyer final : public BattleshipDestroyer {
public:
    static void Describe(Fields<BattleshipReactorDestroyer>& f);

    bool Repairing() const { return _repair; }

    // For the view's template: restores the reactor and listens to the logs again.
    void Repair();
    void ClearDestroy() override;
    void OnDisable() override;

protected:
    void DoWreck() override;

private:
    Routine RestoreRoutine();

    Ref<SceneObject> _activeVisual;
    std::vector<Ref<SceneObject>> _destroyOff;
    std::vector<Ref<SceneObject>> _destroyOn;
    Ref<AnimationPlayer> _animation;
    std::string _restoreClip;
    Ref<AnimationLoopCanceler> _brobotsAnimation;
    RoutineHandle _restore;
    bool _repair = false;
};

// How long the carrier's raid shield still lasts.
class BattleshipShieldTimer final : public Component {
public:
    static void Describe(Fields<BattleshipShieldTimer>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckShield();
    void UpdateText();

    Ref<SceneObject> _timer;
    Ref<Label> _timerText;
    DateTime _cancelTime;
    Token _shieldTimeToken;
};

} // namespace corvane
