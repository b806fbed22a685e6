/*
 * Declares the two halves of the challenge briefing and what creates them. The presenter holds the
 * state and the rules, the screen holds the widgets, and they meet only in the view interface:
 * calls go down to the screen and signals come up from it. The config supplies the ids, and the
 * factory joins them with the managers and opens the pair. Complexities are passed between the
 * halves as indexes into the presenter's list, so the screen's toggles, icons and locks must be in
 * that order.
 */
#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/modes/challenge_briefing_parameters.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <map>
#include <vector>

namespace corvane {

class ButtonController;
class ChallengesModeData;
class CurrencyConfig;
class GridLayout;
class IAdManagerHolder;
class ICurrencyManager;
class IIronSourceAdManager;
class IItemSource;
class ILimitData;
class ILimitManager;
class IModeManager;
class IShipManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class Image;
class Label;
class ModePointData;
class PowerUpConfig;
class PriceButton;
class RectTransform;
class RequirementBlock;
class ShipConfig;
class ShopItemConfigPrice;
class Toggle;
class UniSlot;
class UnislotData;
struct RewardSlotData;

// What the challenge briefing's presenter sees of its screen.
class IChallengeBriefingView : public IWindowView {
public:
    // The signals are raised by the screen; the presenter listens from DoOpen to DoClose.
    Signal<> PlayEvent;
    Signal<> MoreInfoEvent;
    Signal<> OpenOfferEvent;
    Signal<> RerollEvent;
    // Carries the toggle's new state and its index, and is raised for a toggle going off as well.
    Signal<bool, int32_t> ComplexityChangeEvent;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void ShowDescription(const std::string& description) = 0;
    virtual void SetAttemptCount(int32_t count) = 0;
    virtual void HideDescription() = 0;
    // Excludes the description: the presenter hides one before it shows the other.
    virtual void ShowRequirements(const Ptr<ShipConfig>& ship, Rank rank) = 0;
    virtual void HideRequirements() = 0;
    virtual void SetRolledShip(const Ptr<Object>& obj, const Ptr<UnislotData>& slotData) = 0;
    // The counted reroll; SetFreeReroll is its alternative, and each call undoes the other.
    virtual void SetReroll(bool canReroll, int32_t left, int32_t max) = 0;
    virtual void SetFreeReroll() = 0;
    virtual void SetRewards(const std::vector<RewardSlotData>& rewards) = 0;
    virtual void SetComplexity(int32_t index, bool current) = 0;
    // Takes an index without an icon or a lock quietly, so there may be more complexities than
    // widgets.
    virtual void SetComplexityIcon(int32_t index, const SpriteLink& sprite, bool available) = 0;
    // The currency may be null, which means that there is no cost to show.
    virtual void SetPlayCost(const Ptr<CurrencyConfig>& priceCurrencyConfig, int32_t priceValue) = 0;
};

// Briefs the challenge of one slot: its complexities by the ranks that the slot spans, open as far as the player's
// rank of the slot's ship reaches; the ship, which only a rerolled video replaces; the rewards, the attempts left and
// the price. The screen belongs to the challenges' period in which it opened and closes itself once that ends.
class ChallengeBriefingPresenter final : public AbstractPresenter<IChallengeBriefingView> {
public:
    // Looks up the mode and the point and fills the complexities, but subscribes to nothing. If
    // Complexities() is empty afterwards, the presenter must not be opened, because its methods
    // use the point unchecked.
    ChallengeBriefingPresenter(Ref<IModeManager> modeManager, Ref<IShipManager> shipManager,
                               Ref<IViewManager> viewManager, Ref<ILimitManager> limitManager,
                               Ref<IIronSourceAdManager> adManager, Ref<IShopManager> shopManager,
                               Ref<ICurrencyManager> currencyManager, Ref<ITimeManager> timeManager,
                               Ptr<ChallengeBriefingPresenterParameters> parameters);

    // Meaningful only once DoOpen has stored the period's expire time.
    bool ModeExpired() const;
    // Kept in the local settings under the slot's free-reroll limit, so that it outlives the screen.
    bool VideoWatched() const;
    // Const because the mark lies outside the presenter and none of its fields change.
    void SetVideoWatched(bool watched) const;

    // In rising order and fixed after construction, so an index stays valid for as long as the
    // presenter lives.
    const std::vector<MissionComplexity>& Complexities() const { return _complexities; }
    // An index into Complexities(), and it may point to a locked one.
    int32_t Selected() const { return _selected; }
    // The totals of the last play, by currency.
    const std::map<ConfigId<CurrencyConfig>, int32_t>& Currencies() const { return _currencies; }

    // The booster popup's play: true once the mission was asked for, or the screen closed.
    bool Play(const std::vector<ConfigId<PowerUpConfig>>& powerUps);

protected:
    void DoOpen(IChallengeBriefingView& view) override;
    void DoClose(IChallengeBriefingView& view) override;

private:
    // Chooses the selection anew, so a choice made by the player is lost; the narrower Refresh
    // methods keep it.
    void UpdateView();
    void RefreshShip();
    // Draws the complexity at the index but doesn't select it; the caller sets _selected.
    void RefreshComplexity(int32_t index);
    void RefreshCost();
    Ptr<ShopItemConfigPrice> RealPrice() const;
    Ptr<ILimitData> RerollLimit() const;
    SpriteLink ComplexitySprite(MissionComplexity complexity) const;
    // Closes the screen when the period has ended; true then.
    bool CloseIfExpired();

    void OnComplexityChange(bool value, int32_t index);
    void OnPlay();
    void OnReroll();
    void OnVideo(bool success);
    // Runs when the reroll has been answered, and does not check for the end of the period as the
    // other handlers do.
    void OnRerolled();
    void OnMoreInfo();
    void OnOpenOffer();

    Ref<IModeManager> _modeManager;
    Ref<IShipManager> _shipManager;
    Ref<IViewManager> _viewManager;
    Ref<ILimitManager> _limitManager;
    Ref<IIronSourceAdManager> _adManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    // Kept after construction because OnMoreInfo still needs the inspection config from it.
    Ptr<ChallengeBriefingPresenterParameters> _parameters;
    int32_t _slotIndex = 0;
    Ref<ChallengesModeData> _mode;
    // Null only in a presenter that the factory refuses to open.
    Ptr<ModePointData> _point;
    ConfigId<AbstractPresenterConfig> _popup;
    std::vector<MissionComplexity> _complexities;
    // Filled by Play and kept after it returns, also when the play was refused.
    std::map<ConfigId<CurrencyConfig>, int32_t> _currencies;
    int32_t _selected = 0;
    // Where to get the ship that locks the complexity shown last; null until a locked one has been
    // shown.
    Ptr<IItemSource> _source;
    // A copy taken on opening. It must not be refreshed later, or the change of period would go
    // unnoticed.
    DateTime _expireTime;
};

class ChallengeBriefingPresenterFactory final : public Object,
                                                public IPresenterFactory<ChallengeBriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Checks the prefab alone; whether the slot has a challenge turns out only in Open, which can
    // still return false.
    bool CanOpen(PrefabId prefab, const Ptr<ChallengeBriefingPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<ChallengeBriefingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IModeManager> _modeManager;
    Ref<IShipManager> _shipManager;
    Ref<ILimitManager> _limitManager;
    Ref<IIronSourceAdManager> _adManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
};

class ChallengeBriefingPresenterConfig final
    : public PresenterConfig<ChallengeBriefingPresenterParameters, ChallengeBriefingPresenterFactory> {
public:
    ModeConfigLinkSafe Mode;
    PresenterConfigLinkSafe BoosterPopup;
    PresenterConfigLinkSafe InspectionShip;

    static void Describe(Fields<ChallengeBriefingPresenterConfig>& f);

protected:
    // Makes a new object on each call, so the slot index set for one opening doesn't carry over to
    // another.
    Ptr<ChallengeBriefingPresenterParameters> Parameters() const override;
};

// The challenge briefing's screen.
class ChallengeBriefingScreen final : public ScreenView<IChallengeBriefingView> {
public:
    static void Describe(Fields<ChallengeBriefingScreen>& f);

    // The four actions are bound by name in Describe and only pass the press on; the decisions lie
    // with the presenter.
    void ActionPlay() { PlayEvent(); }
    void ActionReroll() { RerollEvent(); }
    void ActionMoreInfo() { MoreInfoEvent(); }
    void ActionOpenOffer() { OpenOfferEvent(); }

    void SetTitle(const std::string& title) override;
    void ShowDescription(const std::string& description) override;
    void SetAttemptCount(int32_t count) override;
    void HideDescription() override;
    void ShowRequirements(const Ptr<ShipConfig>& ship, Rank rank) override;
    void HideRequirements() override;
    void SetRolledShip(const Ptr<Object>& obj, const Ptr<UnislotData>& slotData) override;
    void SetReroll(bool canReroll, int32_t left, int32_t max) override;
    void SetFreeReroll() override;
    void SetRewards(const std::vector<RewardSlotData>& rewards) override;
    void SetComplexity(int32_t index, bool current) override;
    void SetComplexityIcon(int32_t index, const SpriteLink& sprite, bool available) override;
    void SetPlayCost(const Ptr<CurrencyConfig>& priceCurrencyConfig, int32_t priceValue) override;

    // What the screen shows, for its tests.
    const std::vector<Ref<UniSlot>>& RewardItems() const { return _rewardItems; }
    const std::vector<Ref<Toggle>>& ComplexityToggles() const { return _complexityToggles; }
    const std::vector<Ref<SceneObject>>& ComplexityLocks() const { return _complexityLocks; }
    const Ref<Label>& AttemptText() const { return _attemptText; }
    const Ref<PriceButton>& RerollButton() const { return _rerollButton; }
    const Ref<SceneObject>& FreeRerollButton() const { return _freeRerollButton; }
    const Ref<ButtonController>& PlayButtonController() const { return _playButtonController; }
    // False as well when no requirement panel is assigned.
    bool RequirementsShown() const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void ClearRewards();
    void AnimateRewards();

    Ref<Label> _title;
    Ref<RectTransform> _rewardsPanel;
    Ref<GridLayout> _rewardsGrid;
    // The upper bound handed to the choice of the reward size, used unless the prefab sets
    // another.
    float _maxRewardWidth = 75;
    Ref<UniSlot> _shipSlot;
    TextMeshPanel _descriptionPanel;
    std::string _descriptionFormat;
    Ref<RequirementBlock> _requirementPanel;
    // This list and the two after it run in parallel: the same index means the same complexity in
    // each. Entries may be unassigned.
    std::vector<Ref<Toggle>> _complexityToggles;
    std::vector<Ref<Image>> _complexityIcons;
    std::vector<Ref<SceneObject>> _complexityLocks;
    // Switched together with _attemptText, so both have to be assigned for either to be hidden.
    Ref<SceneObject> _playButton;
    Ref<ButtonController> _playButtonController;
    // A localization key and not the text itself; it's looked up whenever the cost is set.
    std::string _playLabel = "Lobby_Play_PlayButton";
    Ref<PriceButton> _rerollButton;
    Ref<SceneObject> _freeRerollButton;
    std::string _rerollFormat;
    std::string _rerollWarningAmountFormat;
    std::string _rerollWarningFormat;
    Ref<Label> _attemptText;
    std::string _attemptFormat;

    // One for each fade that was scheduled. They have to be disposed before the slots below are
    // given back.
    std::vector<Token> _animationTokens;
    // The slots spawned for the rewards shown now; the screen gives them back on the next
    // SetRewards or when it closes.
    std::vector<Ref<UniSlot>> _rewardItems;
};

} // namespace corvane
