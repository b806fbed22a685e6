/*
 * Declares the chest screen, which a presenter drives through IChestView, and a second window type
 * made up of bound fields and text keys. In ChestWindow the overrides carry data towards the
 * widgets, while the small action methods carry clicks back by raising signals inherited with the
 * view. The widget types are forward-declared, since the members hold them through Ref and the
 * full definitions are needed only where they are used.
 */
#pragma once

#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/chests/chest_presenter.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class ChestRewardsCarousel;
class Label;
class ProgressBar;
class SuperChestDescriptionAnimation;
class UI3DController;
class UniSlot;

// The chest screen: the chest on its podium, its main item between two side models, the description and the
// progress towards the main item, the endless strip of demo rewards, up to three shop tiles, the countdown to the
// next free chest and the two open buttons. Its logic is ChestPresenter.
class ChestWindow final : public ScreenView<IChestView> {
public:
    // Registers the private fields by name, so a new bound field needs a line there as well as a
    // declaration here.
    static void Describe(Fields<ChestWindow>& f);

    void SetDescription(const std::string& description) override;
    void SetDetailedDescription(const std::string& description) override;
    void HideDetailedDescription() override;
    void ShowAltDetailedDescription() override;
    void HideAltDetailedDescription() override;
    // Does not always show a bar: a required count of zero or less is turned into HideProgress.
    void ShowProgress(int32_t existedCount, int32_t uniCount, int32_t requiredCount) override;
    void HideProgress() override;
    void SetMainItem(const SceneObjectLink& item) override;
    void SetLeftItem(const SceneObjectLink& item) override;
    void SetRightItem(const SceneObjectLink& item) override;
    void SetChest(const SceneObjectLink& item) override;
    void SetPodium(const SceneObjectLink& item) override;
    // Replaces the previous rewards instead of adding to them.
    void SetDemoRewards(const std::vector<Ptr<LootBoxReward>>& items) override;
    void SetCanOpenFree(int32_t count, const CurrencyConfigLink& currency) override;
    void SetCanOpenVideo() override;
    void SetCanWatchVideo() override;
    void SetCanBuy(bool canOpen, const Ptr<ShopItemConfigPrice>& price) override;
    void SetCanBuyMultiple(bool canOpen, int32_t count, const Ptr<ShopItemConfigPrice>& price) override;
    void ShowFreeExpireTime(const std::string& message) override;
    void HideFreeExpireTime() override;
    // Null for an index with no tile.
    IChestOfferItemView* GetOfferItemView(int32_t index) override;
    // Only forwards to the base; BackAction comes through here too, so both ways of leaving share
    // one path.
    void ActionClose() override { ScreenView<IChestView>::ActionClose(); }

    void BuyX1Action() { Raise(OpenEvent); }
    void BuyX10Action() { Raise(OpenMultipleEvent); }
    void ShowDropRatesAction() { Raise(ShowDropRatesEvent); }
    // Raises a signal for the listener to act on, whereas ShowDetailedAction below plays the
    // animation itself and raises nothing.
    void OpenDetailedAction() { Raise(OpenDetailedEvent); }
    void ShowDetailedAction();
    void CloseDetailedAction();
    void BackAction() { ActionClose(); }

    // These accessors return references to the window's own fields, not copies, so a caller that
    // may outlive the window should keep a copy of the Ref.
    const Ref<ButtonController>& Buy() const { return _buy; }
    const Ref<ButtonController>& BuyMultiple() const { return _buyMultiple; }
    const Ref<ChestRewardsCarousel>& Carousel() const { return _carousel; }

protected:
    // Returns the pooled reward slots before the base class finishes closing.
    void AfterClose() override;

private:
    // Calls the signal only when something listens, so a click before a listener subscribes does
    // nothing.
    static void Raise(Signal<>& event) {
        if (event.HasListeners())
            event();
    }
    static void SpawnInto(const Ref<UI3DController>& controller, const SceneObjectLink& item);
    void ReleaseDetailedRewards();

    // Several labels that all receive the same text from SetDescription.
    std::vector<Ref<Label>> _descriptions;
    Ref<Label> _detailedDescription;
    Ref<SceneObject> _altDetailedDescription;
    Ref<ProgressBar> _progressBar;
    Ref<Label> _progressText;
    Ref<SuperChestDescriptionAnimation> _detailedDescriptionAnimation;
    Ref<SceneObject> _detailedRewardsHolder;
    Ref<UI3DController> _mainItemController;
    // Shows the same model as _mainItemController, on the detailed view; SetMainItem fills both.
    Ref<UI3DController> _mainItemDetailedController;
    Ref<UI3DController> _leftItemController;
    Ref<UI3DController> _rightItemController;
    Ref<UI3DController> _chestController;
    Ref<UI3DController> _podiumController;
    Ref<ChestRewardsCarousel> _carousel;
    // Cleared by setting an empty text, not by switching its node off.
    Ref<Label> _freeExpireTime;
    Ref<ButtonController> _buy;
    Ref<ButtonController> _buyMultiple;
    // The position in this list is the index that GetOfferItemView takes.
    std::vector<Ref<ChestOfferItemView>> _shopItems;
    std::string _openButtonTextKey;
    std::string _watchVideoButtonTextKey;
    // Filled at run time by SetDemoRewards and not bound in Describe. Its slots come from the
    // common UI pool and go back through ReleaseDetailedRewards.
    std::vector<Ref<UniSlot>> _detailedRewards;
};

// An older chest screen that carries settings only.
class ChestsWindow final : public ScreenBehaviour {
public:
    // These defaults are constant-initialized, so a window built during static initialization
    // already reads valid text from them.
    static inline const char* const FreeLimitChestTimerKeyDefault = "chest_main_free_chest_timer";
    static inline const char* const OpenButtonTextKeyDefault = "chest_main_button_open";
    static inline const char* const WatchButtonTextKeyDefault = "quests_watch_button";

    std::string RewardShipDescription;
    // Starts from the default above and is also bound in Describe, so a bound value can replace
    // it.
    std::string FreeLimitChestTimerKey = FreeLimitChestTimerKeyDefault;
    std::string OpenButtonTextKey = OpenButtonTextKeyDefault;
    std::string WatchButtonTextKey = WatchButtonTextKeyDefault;

    static void Describe(Fields<ChestsWindow>& f);

private:
    // The fields below mostly come in pairs, a controller followed by the link to a scene object,
    // and both halves are bound by name in Describe.
    Ref<UI3DController> _shipController;
    SceneObjectLink _shipPrefab;
    Ref<UI3DController> _wildCardController;
    SceneObjectLink _wildCardPrefab;
    Ref<UI3DController> _turretBoxController;
    SceneObjectLink _turretBoxPrefab;
    Ref<UI3DController> _superChestController;
    SceneObjectLink _superChestPrefab;
    Ref<UI3DController> _superChestPodiumController;
    SceneObjectLink _superChestPodiumPrefab;
    Ref<UI3DController> _chestController;
    SceneObjectLink _chestPrefab;
    Ref<UI3DController> _chestPodiumController;
    SceneObjectLink _chestPodiumPrefab;
    Ref<ChestRewardsCarousel> _carousel;
    Ref<ButtonController> _superChestButton;
    std::vector<Ref<SceneObject>> _priceBars;
    std::vector<Ref<SceneObject>> _openedObjects;
    std::vector<Ref<SceneObject>> _closedObjects;
    Ref<Label> _descriptionText;
    Ref<SuperChestDescriptionAnimation> _superChestDescriptionAnimation;
    Ref<SceneObject> _rewardHolder;
    std::vector<Ref<UniSlot>> _rewardSlots;
    Ref<ButtonController> _soloOpenButton;
    Ref<ButtonController> _multipleOpenButton;
    Ref<Label> _freeChestLabel;
    std::string _chestsCountFormat;
    std::string _footerTimerFormat;
    std::string _superChestDescriptionKey;
};

} // namespace corvane
