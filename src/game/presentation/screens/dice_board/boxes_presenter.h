#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_presenter_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <optional>
#include <vector>

namespace corvane {

class AbstractGameEventConfig;
class ButtonController;
class Condition;
class CurrencyConfig;
class DropRatesItem;
class IAmuletManager;
class ICurrencyData;
class ICurrencyManager;
class IGameEventManager;
class IShopManager;
class ITimeManager;
class IUniSlot;
class IViewManager;
class IWindowManager;
class Label;
class ProgressBar;
class ShopItemConfig;
class UniSlot;

struct DedurazudBoxesPresenterParameters : Object, IPresenterParameters {
    ConfigId<ShopItemConfig> FreeBoxItem;  // Its price's currency is that of free boxes.
    ConfigId<ShopItemConfig> BonusBoxItem; // Its condition unlocks bonus boxes.
    ConfigId<ShopItemConfig> AmuletItem;
    ConfigId<AbstractGameEventConfig> ActiveGameEvent;     // The phase in which the dice roll.
    ConfigId<AbstractGameEventConfig> FullGameEvent;       // With the phase after it, when boxes still open.
    ConfigId<AbstractPresenterConfig> BattlePassPresenter; // Offered while bonus boxes are locked.
    ConfigId<AbstractPresenterConfig> CraftAvailablePresenter;
    SceneObjectLinkSafe BoxRewardsPrefab;
    Ptr<Condition> BuyOfferCondition; // Absent, the offer may show.
    AssetId<SceneObject> ChestPrefab;
};

// What the player can open of one box item: the amount of its price's currency over the price, rounded down. The
// amount is the one shown, which lags behind while won amounts fly in, unless shownAmount is false.
int32_t DedurazudBoxCount(const ICurrencyManager& currencies, const ShopItemConfig* item, bool shownAmount = true);

// The player's data of the currency, which the player may not have been given yet.
Ptr<ICurrencyData> DedurazudHeldCurrency(const ICurrencyManager& currencies, ConfigId<CurrencyConfig> id);

// The shards of the amulet that the available-craft window of a config sells, as the board and the boxes count them.
struct DedurazudAmuletShards {
    Ptr<ShopItemConfig> Item;
    // The shards one amulet costs; 0 without a price.
    int32_t Price = 0;
    // The shown amount of the price's currency, which lags behind while won amounts fly in; 0 without a price.
    int32_t Shown = 0;
};
DedurazudAmuletShards DedurazudCraftAmuletShards(const ICurrencyManager& currencies,
                                                 ConfigId<AbstractPresenterConfig> craftAvailablePresenter);

// The small info popup of the currency whose shards an amulet item costs, over the current window; nothing for an
// item without a price.
void DedurazudShowAmuletShardInfo(const Ptr<ShopItemConfig>& item, const Ref<IWindowManager>& windows);

// The boxes screen as its presenter sees it.
class IDedurazudBoxesView : public IWindowView {
public:
    Signal<> CollectClickEvent;
    Signal<> OfferClickEvent;
    Signal<> CurrencyClickEvent;
    Signal<> AmuletClickEvent;
    Signal<> DropRatesClickEvent;

    virtual void SetAvailableBoxCount(int32_t count) = 0;
    virtual void SetBonusBoxCount(ConfigId<CurrencyConfig> currency, int32_t count) = 0;
    virtual void SetOpenAvailable(bool available) = 0;
    virtual void SetOfferVisible(bool visible) = 0;
    virtual void SetAmuletCount(int32_t amuletCount) = 0;
    virtual void SetAmuletProgress(int32_t progress, int32_t max) = 0;
    virtual void SetAmuletVisible(bool visible) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void ShowTimer(TimeSpan remaining) = 0;
    virtual void HideTimer() = 0;
};

// Turns the keys and stars won on the board into boxes: all that the player can pay at once, one purchase per kind,
// then everything that came out together with the progress towards the next amulet.
class DedurazudBoxesPresenter final : public AbstractPresenter<IDedurazudBoxesView> {
public:
    struct BuyData {
        Ptr<ShopItemConfig> Item;
        int32_t Count = 0;
    };

    // How long one purchase waits for the server's answer behind the loading window.
    static constexpr float BuyWait = 30; // Seconds.

    DedurazudBoxesPresenter(Ptr<DedurazudBoxesPresenterParameters> parameters, Ref<IAmuletManager> amuletManager,
                            Ref<ICurrencyManager> currencyManager, Ref<IShopManager> shopManager,
                            Ref<ITimeManager> timeManager, Ref<IGameEventManager> gameEventManager,
                            Ref<IWindowManager> windowManager);
    ~DedurazudBoxesPresenter() override;

    bool Buying() const { return _buying; }

protected:
    void DoOpen(IDedurazudBoxesView& view) override;
    void DoClose(IDedurazudBoxesView& view) override;

private:
    void OnSecond();
    void UpdateView();
    void Collect();
    void Buy(std::vector<BuyData> items, RewardResultBase::List rewards, size_t index);
    void OnBought(const std::vector<BuyData>& items, RewardResultBase::List rewards, size_t index,
                  const std::optional<RewardResultBase::List>& results);
    void ShowRewards(const RewardResultBase::List& rewards);
    void ShowOffer();
    void OnAmuletClick();
    void ShowAmuletCurrencyInfo();
    void ShopDropRates();
    void ReleaseHeldBack();
    bool BonusUnlocked() const;

    Ptr<DedurazudBoxesPresenterParameters> _parameters;
    Ref<IAmuletManager> _amuletManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IWindowManager> _windowManager;
    std::vector<Ptr<CurrencyConfig>> _changedCurrencies; // Each once.
    std::vector<Token> _tokens;
    bool _buying = false;    // A purchase run is under way, neither finished nor given up.
    uint32_t _runNumber = 0; // Of the last run; the answers of one given up are not shown.
};

// Opens the boxes while the whole event runs and the rolls go on, or while a box or an amulet can be paid.
class DedurazudBoxesPresenterFactory final : public Object,
                                             public IPresenterFactory<DedurazudBoxesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DedurazudBoxesPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<DedurazudBoxesPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<DedurazudBoxesPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IAmuletManager> _amuletManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IShopManager> _shopManager;
    Ref<IWindowManager> _windowManager;
    Ref<ITimeManager> _timeManager;
};

class DedurazudBoxesPresenterConfig final
    : public PresenterConfig<DedurazudBoxesPresenterParameters, DedurazudBoxesPresenterFactory> {
public:
    ShopItemConfigLinkSafe FreeBoxItem;
    ShopItemConfigLinkSafe BonusBoxItem;
    ShopItemConfigLinkSafe AmuletItem;
    AbstractGameEventConfigLinkSafe ActiveGameEvent;
    AbstractGameEventConfigLinkSafe FullGameEvent;
    PresenterConfigLinkSafe BattlePassPresenter;
    PresenterConfigLinkSafe CraftAvailablePresenter;
    SceneObjectLinkSafe BoxRewardsPrefab;
    Ptr<Condition> BuyOfferCondition;
    SceneObjectLinkSafe ChestPrefab;

    static void Describe(Fields<DedurazudBoxesPresenterConfig>& f);

protected:
    Ptr<DedurazudBoxesPresenterParameters> Parameters() const override;
};

class DedurazudBoxesView final : public WindowView<IDedurazudBoxesView> {
public:
    static void Describe(Fields<DedurazudBoxesView>& f);

    void SetAvailableBoxCount(int32_t count) override;
    void SetBonusBoxCount(ConfigId<CurrencyConfig> currency, int32_t count) override;
    void SetOpenAvailable(bool available) override;
    void SetOfferVisible(bool visible) override;
    void SetAmuletCount(int32_t amuletCount) override;
    void SetAmuletProgress(int32_t progress, int32_t max) override;
    void SetAmuletVisible(bool visible) override;
    void SetProgressVisible(bool visible) override;
    void ShowTimer(TimeSpan remaining) override;
    void HideTimer() override;

    void ActionCollect();
    void ActionOffer();
    void ActionCurrency();
    void ActionAmuletClick();
    void ActionDropRatesClick();

private:
    TextMeshPanel _availableCount;
    Ref<ButtonController> _bonusButton;
    Ref<SceneObject> _openButton;
    Ref<SceneObject> _openUnavailable;
    Ref<SceneObject> _offerGroup;
    Ref<Label> _amuletCount;
    Ref<ProgressBar> _progressBar;
    Ref<SceneObject> _amuletGroup;
    Ref<SceneObject> _progressGroup;
    TimerPanel _timer;
    Ref<SceneObject> _warningGroup;
    Ref<Label> _boxesDescText;
    std::string _boxesDesc;
    std::string _boxesEndDesc;
};

// The drop rates of a box

class DedurazudBoxDropRatePresenterParameters final : public IRewardPresenterParameters {
public:
    std::optional<int32_t> Count; // Shown on the box.
};

// The drop-rate popup as its presenter sees it.
class IDedurazudBoxDropRateView : public IWindowView {
public:
    virtual IUniSlot* BoxView() = 0;
    virtual IUniSlot* MainRewardView() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void CreateDropRateViews(int32_t count) = 0;
    virtual DropRatesItem* GetDropRateView(int32_t index) = 0;
};

// A box with the count that it stands for, the range of the currency that it always holds, and the chance of each
// entry of its loot.
class DedurazudBoxDropRatePresenter final : public Object, public IWindowPresenter<IDedurazudBoxDropRateView> {
public:
    explicit DedurazudBoxDropRatePresenter(Ptr<DedurazudBoxDropRatePresenterParameters> parameters)
        : _parameters(std::move(parameters)) {}

    void OnOpen(IDedurazudBoxDropRateView& view) override;
    void OnClose(IDedurazudBoxDropRateView&) override {}

    // A weight's share in percent with two decimals; weights that sum to nothing give 0 for every rate.
    static std::string RateText(float weight, float total);

private:
    Ptr<DedurazudBoxDropRatePresenterParameters> _parameters;
};

class DedurazudBoxDropRatePresenterFactory final
    : public Object,
      public ISceneInstant,
      public IRewardPresenterFactory<DedurazudBoxDropRatePresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    bool Open(AssetId<SceneObject> view, const Ptr<DedurazudBoxDropRatePresenterParameters>& parameters) override;

private:
    Ref<IViewManager> _viewManager;
};

class DedurazudBoxDropRatePresenterConfig final
    : public RewardPresenterConfig<DedurazudBoxDropRatePresenterParameters, DedurazudBoxDropRatePresenterFactory> {
public:
    SceneObjectLinkSafe Prefab;

    AssetId<SceneObject> ViewPrefab() const override { return Prefab.Id(); }
    static void Describe(Fields<DedurazudBoxDropRatePresenterConfig>& f);

protected:
    Ptr<DedurazudBoxDropRatePresenterParameters> Parameters() const override {
        return Make<DedurazudBoxDropRatePresenterParameters>();
    }
};

class DedurazudBoxDropRateView final : public PopupContentView<IDedurazudBoxDropRateView> {
public:
    static void Describe(Fields<DedurazudBoxDropRateView>& f);

    IUniSlot* BoxView() override;
    IUniSlot* MainRewardView() override;
    void SetTitle(const std::string& title) override;
    void SetDescription(const std::string& description) override;
    void CreateDropRateViews(int32_t count) override;
    DropRatesItem* GetDropRateView(int32_t index) override;
    void AfterClose() override;

    const std::vector<Ref<DropRatesItem>>& Items() const { return _items; }

private:
    void ClearItems();

    Ref<UniSlot> _boxView;
    Ref<UniSlot> _mainRewardView;
    Ref<Label> _description;
    Ref<SceneObject> _content;
    SceneObjectLinkSafe _itemPrefab;
    std::vector<Ref<DropRatesItem>> _items;
};

// A badge with the number of boxes of one item that the player can open, hidden while there is none or the event's
// rolls are over.
class DedurazudBoxCountElement final : public Component {
public:
    static void Describe(Fields<DedurazudBoxCountElement>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    ShopItemConfigLinkSafe _bonusBoxItem;
    AbstractGameEventConfigLinkSafe _gameEvent;
    TextMeshPanel _text;
    std::vector<Token> _tokens;
};

} // namespace corvane
