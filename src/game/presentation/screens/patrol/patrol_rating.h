#pragma once

#include "base/math/color.h"
#include "base/signal.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_item.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class IModeManager;
class IPlayerManager;
class IUserInfo;
class IViewManager;
class IWindowManager;
class Image;
class Label;
class ModeConfig;
class PatrolModeData;
class RectTransform;
class SmartScrollBase;
class Sprite;
struct PatrolUser;

// What the rating screen's presenter sees of it.
class IPatrolRatingView : public IWindowView {
public:
    Signal<> OpenRulesEvent;
    Signal<> GoBackEvent;
    Signal<> OpenInfoEvent;

    virtual void SetTitle(const std::string& value, PatrolLeagueType league) = 0;
    virtual void SetRewards(const std::optional<std::vector<IRewardObjectLinkSafe>>& rewards, bool offerInactive,
                            bool hasRewards, UniSlot::ClickCallback callback,
                            const IRewardObjectLinkSafe& bonusReward) = 0;
    virtual void AddUser(const PatrolUser& user, int64_t change, bool isPlayer, bool hasRewards) = 0;
};

struct PatrolRatingPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> ModeConfig;
    ConfigId<AbstractPresenterConfig> RulesPresenter;
    ConfigId<AbstractPresenterConfig> MissionsPresenter;
    ConfigId<AbstractPresenterConfig> UpdateInfoPresenter;
    PrefabId BattlePassInfoPopup;
};

// The leaderboard of the player's league: what the player would get now, and a row for each pilot of the top list,
// the player's own added last when it is not among them. Each row tells whether its pilot has risen or fallen since
// the list was last shown.
class PatrolRatingPresenter final : public AbstractPresenter<IPatrolRatingView> {
public:
    // The place that a pilot held last time when there was none: a new entry counts as a rise.
    static constexpr int32_t NoPosition = 2147483647;

    PatrolRatingPresenter(Ref<PatrolModeData> mode, Ref<IPlayerManager> player, Ref<IWindowManager> windows,
                          Ptr<PatrolRatingPresenterParameters> parameters);

    bool HasRewards() const { return _hasRewards; }

protected:
    void DoOpen(IPatrolRatingView& view) override;
    void DoClose(IPatrolRatingView& view) override;

private:
    void RepaintUsers();
    void RepaintRewards();
    void OnOpenRules();
    void OnGoBack();
    void OnOpenInfo();
    void OnBattlePassRewardAction(const Ptr<Object>& clicked);

    Ref<PatrolModeData> _mode;
    Ref<IPlayerManager> _playerManager;
    Ref<IWindowManager> _windowManager;
    Ptr<PatrolRatingPresenterParameters> _parameters;
    bool _hasRewards = false;
};

class PatrolRatingPresenterFactory final : public Object, public IPresenterFactory<PatrolRatingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PatrolRatingPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<PatrolRatingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IPlayerManager> _playerManager;
    Ref<IModeManager> _modeManager;
};

class PatrolRatingPresenterConfig final
    : public PresenterConfig<PatrolRatingPresenterParameters, PatrolRatingPresenterFactory> {
public:
    ModeConfigLinkSafe ModeConfig;
    PresenterConfigLinkSafe RulesPresenter;
    PresenterConfigLinkSafe MissionsPresenter;
    PresenterConfigLinkSafe UpdateInfoPresenter;
    SceneObjectLinkSafe BattlePassInfoPopup;

    static void Describe(Fields<PatrolRatingPresenterConfig>& f);

protected:
    Ptr<PatrolRatingPresenterParameters> Parameters() const override;
};

// What one row of the leaderboard shows.
struct PatrolRatingRow final : Object {
    PatrolRatingRow(Ptr<IUserInfo> info, int32_t position, int32_t score, int64_t change, bool isPlayer,
                    bool hasRewards)
        : Info(std::move(info)),
          Position(position),
          Score(score),
          Change(change),
          IsPlayer(isPlayer),
          HasRewards(hasRewards) {}

    Ptr<IUserInfo> Info;
    int32_t Position = 0;
    int32_t Score = 0;
    int64_t Change = 0;
    bool IsPlayer = false;
    bool HasRewards = false;
};

// One row of the leaderboard, which the list fills with one pilot after another as it scrolls.
class PatrolRatingItem final : public SmartScrollItemBase {
public:
    static void Describe(Fields<PatrolRatingItem>& f);

    // A pilot whose profile is unknown shows the place and the score alone.
    void Create(const Ptr<IUserInfo>& info, int32_t position, int32_t scores, int64_t change, bool isPlayer,
                bool hasRewards);
    void RepaintUserInfo(IUserInfo& info);

    // A PatrolRatingRow.
    void SetData(const Ptr<Object>& data, int num) override;
    // Lets go of the pilot's profile.
    void Reset() override;

    const Ref<Label>& PositionText() const { return _positionText; }
    const Ref<Label>& NicknameText() const { return _nicknameText; }
    const Ref<Label>& ScoreText() const { return _scoreText; }
    const Ref<SceneObject>& UpArrow() const { return _upArrow; }
    const Ref<SceneObject>& DownArrow() const { return _downArrow; }
    const Ref<Image>& Avatar() const { return _avatar; }
    const Ref<Image>& Flag() const { return _flag; }

private:
    Ref<Label> _positionText;
    Ref<Image> _avatar;
    Ref<Image> _flag;
    Ref<SceneObject> _playerGlow;
    std::vector<Ref<SceneObject>> _noRewardsGroup;
    Ref<SceneObject> _backGlow;
    Ref<Label> _nicknameText;
    Ref<Label> _scoreText;
    Ref<SceneObject> _upArrow;
    Ref<SceneObject> _downArrow;
    Ptr<IUserInfo> _info;
    bool _blankTaken = false;
    Ptr<Sprite> _blankAvatar;
    Ptr<Sprite> _blankFlag;
};

class PatrolRatingView final : public ScreenView<IPatrolRatingView> {
public:
    static void Describe(Fields<PatrolRatingView>& f);

    void SetTitle(const std::string& value, PatrolLeagueType league) override;
    void SetRewards(const std::optional<std::vector<IRewardObjectLinkSafe>>& rewards, bool offerInactive,
                    bool hasRewards, UniSlot::ClickCallback callback,
                    const IRewardObjectLinkSafe& bonusReward) override;
    void AddUser(const PatrolUser& user, int64_t change, bool isPlayer, bool hasRewards) override;

    void ActionRulesClick() { OpenRulesEvent(); }
    void ActionGoBack() { GoBackEvent(); }
    void ActionInfoClick() { OpenInfoEvent(); }

    // The rows alive, in the order of the list: only those in view.
    std::vector<Ref<PatrolRatingItem>> Users() const;
    // Every pilot of the list, shown or not.
    const std::vector<Ptr<Object>>& Rows() const { return _rows; }
    const Ref<SmartScrollBase>& List() const { return _userContainer; }
    const Ref<Label>& TitleText() const { return _titleText; }
    const Ref<SceneObject>& NoRewardsGroup() const { return _noRewardsGroup; }
    const std::vector<Ref<SceneObject>>& RewardSlots() const { return _rewardSlots; }

    void OnLateTick() override;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    // Hands the rows added so far to the list.
    void ShowRows();
    void UpdateSelect(int index);
    void ClearRewards();

    Ref<Label> _titleText;
    Color _goldColor = Color::White;
    Color _silverColor = Color::White;
    Color _bronzeColor = Color::White;
    Ref<RectTransform> _rewardContainer;
    Ref<SceneObject> _noRewardsGroup;
    Ref<SceneObject> _bonusObj;
    Ref<UniSlot> _bonusSlot;
    SceneObjectLinkSafe _rewardSlot;
    Ref<RectTransform> _ratingContent;
    // The list that holds the rows: it keeps one only for each pilot in view, made from its own row template.
    Ref<SmartScrollBase> _userContainer;
    std::vector<Ptr<Object>> _rows;
    int _selected = -1;
    bool _rowsChanged = false;
    std::vector<Ref<SceneObject>> _rewardSlots;
};

} // namespace corvane
