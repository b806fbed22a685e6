#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "base/signal.h"
#include "engine/animation/animator_controller.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"

#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class AddFriendContent;
class EnemyContent;
class GameplayCompleteHolder;
class IMissionResult;
class Image;
class Label;
class ModePointData;
class RewardResultBase;
class RewardsContent;
class ShipConfig;

// The head of a debriefing: what says victory or defeat, and the clip that brings it in.
class IDebriefingHeader {
public:
    virtual ~IDebriefingHeader() = default;
    virtual void Init(bool victory, const Ptr<ShipConfig>& ship, const Ptr<ModePointData>& point,
                      MissionComplexity resultComplexity) = 0;
    // Calls back once the clip has played, or at once when instant.
    virtual void Show(Component& behaviour, bool instant, Action callback) = 0;
};

// What the lobby shows of a finished flight: the header, the rewards, the raided player's or the partner's card, and
// the ways back to the map or into the same point again after a defeat.
class DebriefingScreen : public ScreenBehaviour {
public:
    static void Describe(Fields<DebriefingScreen>& f);

    virtual IDebriefingHeader& Header() = 0;

    // The card popup first, when cards were won; the callback once it has closed, or at once.
    static void ShowCards(const std::vector<Ptr<RewardResultBase>>& rewards, Action callback);

    void OnButtonToMapClick();
    void OnButtonRestartClick();

    const Ref<RewardsContent>& Rewards() const { return _rewardsContent; }
    const Ref<SceneObject>& RestartButton() const { return _restartButton; }

protected:
    void OnCreate() override;
    void BeforeOpen() override;
    void AfterClose() override;

    Ptr<GameplayCompleteHolder> Complete() const;
    Ptr<IMissionResult> Result() const;

private:
    void ShowEnemy(const IMissionResult& result);
    void ShowHeader(bool instant);

    Ref<SceneObject> _enemyGroup;
    Ref<SceneObject> _companionGroup;
    Ref<SceneObject> _rewardsGroup;
    Ref<SceneObject> _restartButton;
    std::string _revengeMessageKey;
    std::string _enemySubTitleFormat;
    std::string _scoreMessageKey;
    std::string _scoreNotChangedKey;

    Ref<EnemyContent> _enemyContent;
    Ref<AddFriendContent> _companionContent;
    Ref<RewardsContent> _rewardsContent;
    bool _holdingPlatforms = false;
};

// The debriefing of the story and the other point modes, with its header of title, mode icon and point subtitle.
class DebriefingWindow final : public DebriefingScreen {
public:
    class HeaderGroup final : public IDebriefingHeader {
    public:
        static void Describe(Fields<HeaderGroup>& f);

        void Init(bool victory, const Ptr<ShipConfig>& ship, const Ptr<ModePointData>& point,
                  MissionComplexity resultComplexity) override;
        void Show(Component& behaviour, bool instant, Action callback) override;
        void SetIcon(AssetId<Sprite> icon);
        void ShowSubTitle(std::string_view text);

        Ref<Label> _title;
        Ref<Label> _subTitle;
        Ref<Image> _icon;
        Ref<AnimationPlayer> _animation;
        Ptr<AnimationClip> _victoryClip;
        Ptr<AnimationClip> _defeatClip;
        std::string _victoryKey;
        std::string _defeatKey;
        std::vector<Ref<SceneObject>> _victoryObjects;
        std::vector<Ref<SceneObject>> _defeatObjects;
        bool _victory = false;

    private:
        static Routine Play(Ref<AnimationPlayer> animation, Ptr<AnimationClip> clip, Action callback);
    };

    static void Describe(Fields<DebriefingWindow>& f);

    IDebriefingHeader& Header() override { return _header; }
    const HeaderGroup& Head() const { return _header; }

protected:
    void BeforeOpen() override;

private:
    HeaderGroup _header;
    std::string _subTitleFormat;
    std::string _uniEventSubTitleFormat;
};

// Placed on a state of a victory clip's animator: tells whoever listens each time the state is entered, so that a
// header can time its own touches to the clip. Nothing listens to it by default.
class VictoryStarsStateMachineBehaviour final : public AnimatorBehaviour {
public:
    Signal<const AnimatorStateInfo&> StateEnterEvent;

    static void Describe(Fields<VictoryStarsStateMachineBehaviour>& f) { f.Base<AnimatorBehaviour>(); }

    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        if (StateEnterEvent.HasListeners())
            StateEnterEvent(state);
    }
};

} // namespace corvane
