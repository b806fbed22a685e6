#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"

#include <vector>

namespace corvane {

class AbstractStoreConfig;
class ButtonController;
class IModeData;
class IWindowManager;
class Image;
class Label;
class Material;
class RectTransform;
class Sprite;
class TeamUpModeConfig;
class TeamUpModeData;

struct TeamUpPresenterParameters : Object, IPresenterParameters {};

class TeamUpPresenterFactory final : public Object, public IPresenterFactory<TeamUpPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TeamUpPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<TeamUpPresenterParameters>& parameters, bool pushCurrentToStack) override;
    // With the shared template of the team-up screen.
    bool Open(bool pushCurrentToStack);

private:
    Ref<IWindowManager> _windowManager;
};

class TeamUpPresenterConfig final : public PresenterConfig<TeamUpPresenterParameters, TeamUpPresenterFactory> {
public:
    static void Describe(Fields<TeamUpPresenterConfig>& f);

protected:
    Ptr<TeamUpPresenterParameters> Parameters() const override { return Make<TeamUpPresenterParameters>(); }
};

// The time left to the end of the current team-up points, with at most two units; none once it has passed.
std::optional<std::string> TeamUpRemainingText();

// One tier of the team-up screen: the title of the real point behind it, done or open, and its master rewards while
// it is open.
class TeamUpPointComponent final : public Component {
public:
    static void Describe(Fields<TeamUpPointComponent>& f);

    void OnEnable() override;
    void OnDisable() override;

    void UpdatePoint();
    void AddRewards(const TeamUpModeConfig& config);
    void ClearRewards();
    bool HasAceBonus() const;

    MissionComplexity Complexity() const { return _complexity; }
    const std::vector<Ref<SceneObject>>& GridItems() const { return _gridItems; }
    const Ref<Label>& TitleText() const { return _titleText; }
    const Ref<SceneObject>& CompletedText() const { return _completedText; }
    const Ref<ButtonController>& PlayButton() const { return _playButton; }

private:
    void OnModeChange(IModeData&) { UpdatePoint(); }

    Ref<Label> _titleText;
    Ref<SceneObject> _completedText;
    Ref<SceneObject> _rewardBlock;
    Ref<RectTransform> _rewardContainer;
    Ref<SceneObject> _activeBackground;
    Ref<SceneObject> _completedBackground;
    Ref<ButtonController> _playButton;
    MissionComplexity _complexity = MissionComplexity::None;
    std::vector<Ref<SceneObject>> _gridItems;
    Ref<IModeData> _teamUpModeData;
};

// The team-up screen: a tier each, and the time to the end of its points.
class TeamUpWindow final : public ScreenBehaviour {
public:
    static void Describe(Fields<TeamUpWindow>& f);

    void OnBackButtonClick() { ActionClose(); }
    void ActionGold() { OpenBriefing(MissionComplexity::TeamUpGold); }
    void ActionSilver() { OpenBriefing(MissionComplexity::TeamUpSilver); }
    void ActionBronze() { OpenBriefing(MissionComplexity::TeamUpBronze); }
    void ActionSocialCurrency() {}
    void OnShopBtnClick();
    void OpenBriefing(MissionComplexity complexity);

    const Ref<Label>& ExpireLabel() const { return _expireLabel; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnSecond();
    static ConfigId<AbstractStoreConfig> Store();

    Ref<Label> _expireLabel;
    // Shown only when the mode has a store to open, so that it never does nothing.
    Ref<SceneObject> _shopButton;
};

// The lobby's way to team-up: whether the mode is open, a mark for each completed tier, and once all are done the
// time to the next points.
class TeamUpButton final : public Component {
public:
    static void Describe(Fields<TeamUpButton>& f);

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    bool Completed() const;
    void OnButtonClick();

    const Ref<SceneObject>& TimerBlock() const { return _timerBlock; }
    const std::vector<Ref<SceneObject>>& ProgressElements() const { return _progressElements; }

private:
    void OnModeChange(IModeData&) { Refresh(); }
    void OnSecond();

    Ref<Image> _containerImage;
    Ref<Image> _buttonImage;
    Ptr<Sprite> _inactiveImage;
    Ptr<Sprite> _activeImage;
    Ptr<Sprite> _passedImage;
    Ref<SceneObject> _progressGroup;
    std::vector<Ref<SceneObject>> _progressElements;
    Ptr<Material> _inactiveMaterial;
    Ref<SceneObject> _timerBlock;
    Ref<Label> _timerText;
    Ref<TeamUpModeData> _modeData;
};

} // namespace corvane
