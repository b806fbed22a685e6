/*
 * Splits the briefing screen into a window and two smaller components. BriefingWindow holds the
 * data, makes the decisions and talks to the managers. A BriefingComplexityItem shows one
 * complexity and remembers which one it stands for, and its toggle reports back to the window.
 * RequirementBlock shows the ship that is asked for and passes its button presses on as signals,
 * which the window answers. References and texts are bound by name through the Describe methods,
 * so they have to be filled in before the window is opened.
 */
#pragma once

#include "base/math/color.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"

#include <optional>
#include <vector>

namespace corvane {

class BriefingWindowData;
class ButtonController;
class CoopData;
class CurrencyConfig;
class GridLayout;
class IItemSource;
class IUserInfo;
class Image;
class ItemData;
class Label;
class LoadWindow;
class ModeConfig;
class ModePointData;
class ProgressBar;
class RectTransform;
class ShipConfig;
class Toggle;
class ToggleGroup;
class UniSlot;
enum class CoopRejectType : int32_t;

// How one complexity of a point stands for the player.
enum class MissionComplexityStatus : int32_t {
    // The numbers do not rise with progress, as LastCompleted is 3 and Locked is 2. Compare
    // statuses for equality, not by size.
    Completed = 0,
    Unlocked = 1,
    Locked = 2,
    LastCompleted = 3,
    Offline = 4
};

// The first layout, in order, whose row of `rewardCount` cells fits strictly inside the width; none when none does.
std::optional<RewardSizeData> GetRewardSizeData(const std::vector<std::optional<RewardSizeData>>& datas,
                                                int rewardCount, float containerWidth,
                                                std::optional<float> maxRewardWidth);

// One complexity's tab in the briefing: its toggle, icon, name and completed marks.
class BriefingComplexityItem final : public Component {
public:
    Ref<Toggle> ToggleItem;
    Ref<Label> ComplexityNameText;

    static void Describe(Fields<BriefingComplexityItem>& f);

    // Gives the enum's zero value on an item that has not been given a complexity.
    MissionComplexity Complexity() const { return _complexity; }
    void SetData(MissionComplexityStatus status, MissionComplexity complexity, MissionComplexity maxLevel);
    void SetToggle(const Ref<ToggleGroup>& group, bool current, bool interactable);

private:
    Ref<SceneObject> _complexityLockIcon;
    Ref<Image> _complexityIcon;
    Ref<SceneObject> _complitedLevel;
    Color _disabledTextColor;
    Ref<Image> _completeBack;
    SpriteLink _completeBackLeft;
    SpriteLink _completeBackCenter;
    SpriteLink _completeBackRight;
    Ref<SceneObject> _completeSeparator;
    MissionComplexity _complexity{};
};

// What a complexity asks of the player: a ship at a rank, with the way to it.
class RequirementBlock final : public Component {
public:
    // The window listens to both signals from its creation on. The block itself does not decide
    // where a press leads.
    Signal<> DetailsPressed;
    Signal<> OfferPressed;

    static void Describe(Fields<RequirementBlock>& f);

    void SetData(const Ptr<ShipConfig>& config, Rank rank);
    void SetRemaining();
    // Called by the window when it is disabled, so that a view used again does not keep the last
    // point's requirement.
    void Clear();
    // Refers to the block's own pointer, so copy it if it has to outlast a change of the block's
    // data.
    const Ptr<IItemSource>& Source() const { return _source; }

    void OnDetails() { DetailsPressed(); }
    void OnOffer() { OfferPressed(); }

private:
    void SetItemSource();
    void ShowRemaining() const;

    Ref<ButtonController> _detailsButton;
    Ref<RectTransform> _requirementSlotContainer;
    Ref<Label> _requirementText;
    std::string _requirementTextFormat;
    // These two are only defaults; a value bound to the field replaces them.
    std::string _playLabelEvolution = "Evolution";
    std::string _playLabelHangar = "Hangar";
    Ref<ButtonController> _offerButton;
    Ref<SceneObject> _offerButtonPanel;
    Ref<SceneObject> _offerTimerPanel;
    Ref<Label> _offerTimerText;
    Ref<UniSlot> _requirementUniSlot;
    Ptr<IItemSource> _source;
    Ptr<ShipConfig> _config;
};

// The screen between a mission point and its battle: complexity, requirements, rewards, price, solo or co-op, and
// the answer to a co-op invitation for the player who joins one.
class BriefingWindow final : public ScreenBehaviour {
public:
    Ref<ToggleGroup> ComplexityToggleGroup;
    Ref<Label> ComplexityLockedText;
    Ref<Label> TitleText;
    Ref<SceneObject> StarContainer;
    SpriteLink StarEmptyImage;
    SpriteLink StarFullImage;
    Ref<SceneObject> RewardsGroup;
    Ref<RectTransform> RewardsContent;
    Ref<ButtonController> PlayButton;
    // A string key and not the text itself: it goes through LocalizedOrKey each time the price is
    // drawn.
    std::string PlayLabel = "Lobby_Play_PlayButton";
    Ref<SceneObject> HelpRequestGroup;
    Ref<SceneObject> HelpResponseGroup;
    Ref<Label> HelpResponseNick;
    Ref<Image> HelpResponseAvatarIcon;
    Ref<Image> HelpResponseFlagIcon;
    SoundEventsChainLink BeepSound;

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<BriefingWindow>& f);

    void OnButtonPlayClick();
    void OnButtonBackClick();
    void OnCoopToggle(bool value);
    void OnDetailsPressed();
    void ActionGoToLootBox();
    void ActionWatch();

    // What the screen shows, for its owner and its tests.
    MissionComplexity CurrentComplexity() const { return GetCurrentComplexity(); }
    bool IsCoop() const { return _isCoop; }
    // Null before the first opening, after an opening without data, and once back has been pressed
    // on a co-op briefing.
    const Ptr<BriefingWindowData>& Data() const { return _data; }
    const std::vector<Ref<UniSlot>>& RewardSlots() const { return _rewardSlots; }
    Ref<BriefingComplexityItem> ItemFor(MissionComplexity complexity) const;

protected:
    // BeforeOpen fills the screen and AfterOpen may close it again at once if the co-op is gone.
    // BeforeClose and OnDisable both drop the subscriptions.
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnCreate() override;
    void OnDisable() override;

private:
    bool IsHelperWindow() const;
    bool IsHelper() const;
    bool CoopSupported() const;
    bool IsCarrierRaid() const;
    Ptr<ModeConfig> ModeConfigOfPoint() const;
    std::optional<MissionComplexity> TeamUpTier() const;
    bool TeamUpModeAvailable() const;

    void SetCoop(bool value);
    void UpdateBriefing();
    void RefreshWindow();
    MissionComplexity GetMaxLevelComplexity() const;
    MissionComplexity GetDefaultComplexity() const;
    MissionComplexity GetCurrentComplexity() const;
    MissionComplexityStatus CalcStatus(MissionComplexity complexity) const;
    void UpdateMissions();
    void AddMission(const Ref<BriefingComplexityItem>& item, MissionComplexity complexity, MissionComplexity def);
    void ToggleChanged(bool value);
    void UpdateRequirements();
    void UpdateRewards();
    void ShowRewards();
    void ReleaseRewards();
    void UpdatePrice();
    Ptr<ModePointData> GetRealModePointData() const;
    bool IsEnergyEnough() const;
    // Static because it needs nothing of the window: the currency comes in as the argument and the
    // rest from shared configs.
    static void OpenCurrencyBuyPop(const Ptr<CurrencyConfig>& currency);
    bool IsLocked(MissionComplexity k) const;
    bool IsLockedByTeamUp(MissionComplexity k) const;
    void UpdateControls();
    void UpdateCoop();
    void UpdateCoopEnemy();
    void ShowRaidComplexity(const CoopData& coop);
    void StartMissionInternal();
    void OnStartCallback(bool success, uint64_t flightId);
    void OnMissionStartEvent(const Ptr<ModeConfig>& config);
    void HideLoading();
    void OnSecond();
    void OnCoopRejected(uint64_t coopId, CoopRejectType cause);
    void OnPlayerInfoUpdateEvent(IUserInfo& info);
    void FillPlayerInfo(IUserInfo& info);
    void PlayCoopProgressbarAnimation();
    void GoBack(bool force);
    void OnItemChange(const Ptr<ItemData>& item);
    void OnCurrencyChange(const Ptr<CurrencyConfig>& currency);
    // Redraws everything, because the end of the event can change the tabs too, and RefreshWindow
    // does not touch those.
    void OnTeamUpExpire() { UpdateBriefing(); }
    void UnsubscribeAll();

    Ref<BriefingComplexityItem> _easyItem;
    Ref<BriefingComplexityItem> _normalItem;
    Ref<BriefingComplexityItem> _hardItem;
    Ref<BriefingComplexityItem> _epicItem;
    Ref<SceneObject> _complexityBlock;
    Color _defaultTextColor;
    Color _warningTextColor;
    // One image for each star, in order. Empty entries are skipped, and the length sets how many
    // stars can be shown.
    std::vector<Ref<Image>> _stars;
    Ref<GridLayout> _rewardsGrid;
    Ref<RequirementBlock> _requirementPanel;
    Ref<Toggle> _soloToggle;
    Ref<Toggle> _worldToggle;
    Ref<Label> _helpResponseCarrierRating;
    Ref<ProgressBar> _helpResponseProgressbar;
    Ref<SceneObject> _enemyInfo;
    Ref<SceneObject> _pveHeader;
    Ref<SceneObject> _pvpHeader;
    Ref<SceneObject> _pvpBorder;
    Ref<Label> _raidComplexityText; // Optional; a format key of the colour {0} and the title {1}.
    std::string _raidComplexityFormat;

    Ptr<BriefingWindowData> _data;
    // Taken from _data at each opening and null when there is none. Methods that draw or start a
    // mission test it first and do nothing without it.
    Ptr<ModePointData> _point;
    // Sent along with the mission start, and decides whether a successful start goes on to the
    // radar.
    bool _isCoop = false;
    // True from the press on play until the answer. Every early return in StartMissionInternal has
    // to clear it, or currency changes would stay ignored.
    bool _isServerRequest = false;
    // While set, play opens the ship popup instead of starting; the popup's callback clears it.
    bool _needShowShip = false;
    bool _toggleFirstChoose = true;
    // Set by the callback of LoadWindow::Show and emptied by HideLoading, so it is null while no
    // loading screen is up.
    Ref<LoadWindow> _loadWindow;
    // Not owned. BeforeOpen sets it when the starter's info has not loaded yet, and UnsubscribeAll
    // uses it to detach and then clears it.
    IUserInfo* _playerInfo = nullptr;
    Ptr<IItemSource> _source;
    std::vector<Ref<UniSlot>> _rewardSlots;
    std::vector<RoutineHandle> _rewardFades;
    std::vector<Ref<BriefingComplexityItem>> _items; // Easy, normal, hard, epic.
    std::vector<Ref<Toggle>> _routedToggles;         // Each complexity toggle goes to ToggleChanged once.
};

} // namespace corvane
