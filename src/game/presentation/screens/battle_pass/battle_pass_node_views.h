#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/screens/battle_pass/battle_pass_nodes.h"
#include "game/presentation/screens/map/map_way_block.h"

#include <functional>

namespace corvane {

class AnimationPlayer;
class Canvas;
class Image;
class Label;

// Where a way of the path begins or ends.
class BattlePassWayTarget final : public Component {
public:
    static void Describe(Fields<BattlePassWayTarget>& f);

    float WayOffset() const { return _wayOffset; }

private:
    float _wayOffset = 0;
};

// A segment of the path that fills as the score grows. The block takes the two progress values; on the node's canvas
// two filled images draw them, the last seen under the one that grows.
class BattlePassWay final : public Component {
public:
    static void Describe(Fields<BattlePassWay>& f);

    float CurrentProgress() const { return _currentProgress; }
    void SetCurrentProgress(float value) { _currentProgress = value; }
    float LastProgress() const { return _lastProgress; }
    void SetLastProgress(float value) { _lastProgress = value; }

    void OnCreate() override;
    void OnLateUpdate();

private:
    Ref<BattlePassWayTarget> _self;
    Ref<BattlePassWayTarget> _target;
    MapWayBlock _way;
    Ref<Image> _fill;
    Ref<Image> _lastFill;
    float _currentProgress = 0;
    float _lastProgress = 0;
};

// One reward slot of a node.
class BattlePassRewardView final : public Component, public IBattlePassRewardView {
public:
    static void Describe(Fields<BattlePassRewardView>& f);

    void SetIcon(AssetId<Sprite> icon) override;
    void SetBackground(AssetId<Sprite> background) override;
    void ShowLevel(const std::string& text) override { PanelExtensions::Show(&_levelPanel, text); }
    void HideLevel() override { PanelExtensions::Hide(&_levelPanel); }
    void ShowCount(const std::string& text) override { PanelExtensions::Show(&_countPanel, text); }
    void HideCount() override { PanelExtensions::Hide(&_countPanel); }
    void ShowRecipe() override { PanelExtensions::Show(&_recipePanel); }
    void HideRecipe() override { PanelExtensions::Hide(&_recipePanel); }
    void ShowRare() override { SetRare(true); }
    void HideRare() override { SetRare(false); }
    void ShowCollected() override { PanelExtensions::Show(&_collectedPanel); }
    void HideCollected() override { PanelExtensions::Hide(&_collectedPanel); }

    void ActionClick() { ClickEvent(); }

private:
    void SetRare(bool value);

    Ref<Image> _icon;
    Ref<Image> _background;
    TextMeshPanel _levelPanel;
    TextMeshPanel _countPanel;
    SimplePanel _recipePanel;
    SimplePanel _collectedPanel;
    std::vector<Ref<SceneObject>> _rarePanel;
};

// A node of the path, of one of four kinds. Its clips show its state: not reached, reached with something to claim,
// claimed, and the moment its way fills up.
class BattlePassNode : public Component, public IBattlePassNodeView {
public:
    static void Describe(Fields<BattlePassNode>& f);

    int32_t Number() const { return _number; }
    float Progress() const { return _progress; }
    float CurrentProgress() const { return _currentProgress; }
    // Also settles a fill that is as good as done.
    bool NeedAnimate();
    // Fills the way towards the progress at the speed that `speed` gives on every frame, in progress per second.
    Routine Animate(std::function<float()> speed);
    float CalcAnimationTime(float speed) const { return speed > 0 ? (_progress - _currentProgress) / speed : 0; }
    void SkipAnimation();
    virtual void OnLateUpdate();

    void SetLabel(const std::string& value) override;
    void SetProgress(float current, float last, bool hasPremium, bool normalCollected, bool premiumCollected) override;
    void SetAlternative(bool) override {}

    // The tap on the node, bound to its button.
    void OnPointerClick();

    void OnCreate() override;

    // The name of the clip that plays now, for whoever looks at the node.
    const std::string& StateClip() const { return _stateClip; }

protected:
    void LateUpdateWay(const Ref<BattlePassWay>& way) {
        if (way)
            way->OnLateUpdate();
    }

private:
    void Play(const std::string& clip);
    void PlayProgressClip(bool settle);

    int32_t _number = 0;
    Ref<Label> _label;
    Ref<AnimationPlayer> _animation;
    // Each state's clip is played by its name; a clip given here joins the node's player under that name.
    AnimationClipLink _unavailableClip;
    std::string _unavailableClipName;
    AnimationClipLink _collectedClip;
    std::string _collectedClipName;
    AnimationClipLink _collectedFullClip;
    std::string _collectedFullClipName;
    AnimationClipLink _availableClip;
    std::string _availableClipName;
    AnimationClipLink _availablePremiumClip;
    std::string _availablePremiumClipName;
    AnimationClipLink _progressClip;
    std::string _progressClipName;
    AnimationClipLink _progressPremiumClip;
    std::string _progressPremiumClipName;
    Ref<Canvas> _canvas;
    Ref<BattlePassWay> _way;
    SoundEventsChainLink _clickSound;
    float _progress = 0;
    float _currentProgress = 0;
    bool _hasPremium = false;
    std::string _stateClip;
};

// The first node: a start without rewards.
class BattlePassNodeMain final : public BattlePassNode {
public:
    static void Describe(Fields<BattlePassNodeMain>& f);

    void ShowNormalRewards(int32_t) override {}
    IBattlePassRewardView* GetNormalRewardView(int32_t) override { return nullptr; }
    void ShowPremiumRewards(int32_t) override {}
    IBattlePassRewardView* GetPremiumRewardView(int32_t) override { return nullptr; }
};

// A point of the normal track, with its free rewards on one side and its premium rewards on the other.
class BattlePassNodeNormal final : public BattlePassNode {
public:
    static void Describe(Fields<BattlePassNodeNormal>& f);

    void ShowNormalRewards(int32_t count) override;
    IBattlePassRewardView* GetNormalRewardView(int32_t index) override;
    void ShowPremiumRewards(int32_t count) override;
    IBattlePassRewardView* GetPremiumRewardView(int32_t index) override;
    void OnLateUpdate() override;

private:
    std::vector<Ref<BattlePassRewardView>> _normalRewards;
    std::vector<Ref<BattlePassRewardView>> _premiumRewards;
    Ref<BattlePassWay> _normalRewardWay;
    Ref<BattlePassWay> _premiumRewardWay;
};

// A point of the premium track: premium rewards only, up to two, each at the end of its own way.
class BattlePassNodePremium : public BattlePassNode {
public:
    static void Describe(Fields<BattlePassNodePremium>& f);

    void ShowNormalRewards(int32_t) override {}
    IBattlePassRewardView* GetNormalRewardView(int32_t) override { return nullptr; }
    void ShowPremiumRewards(int32_t count) override;
    IBattlePassRewardView* GetPremiumRewardView(int32_t index) override;
    void OnLateUpdate() override;

private:
    std::vector<Ref<BattlePassRewardView>> _rewards;
    Ref<BattlePassWay> _leftRewardWay;
    Ref<BattlePassWay> _rightRewardWay;
};

// The premium node at the end of the path, which looks otherwise once the premium set comes round again.
class BattlePassNodeLast final : public BattlePassNodePremium {
public:
    static void Describe(Fields<BattlePassNodeLast>& f);

    void SetAlternative(bool value) override;

private:
    Ref<SceneObject> _primary;
    Ref<SceneObject> _alternative;
};

// The popup of a node not yet reached: its level in the header, the scores reached and needed below.
class BattlePassNodeInfo final : public PopupContentView<IBattlePassNodeInfoView> {
public:
    static void Describe(Fields<BattlePassNodeInfo>& f);

    void SetInfo(int32_t level, int32_t score, int32_t price, const std::string& currencyId) override;

private:
    Ref<Label> _text;
    std::string _headerFormat;
    std::string _formatKey;
    std::string _header;
};

} // namespace corvane
