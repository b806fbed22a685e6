#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <optional>
#include <string_view>

namespace corvane {

class AbstractGameEventConfig;
class ClientTagConfig;
class CommonRewardsContainer;
class Condition;
class CurrencyConfig;
class DedurazudGameBoardNodePresenter;
class GameBoardConfig;
class IAmuletManager;
class ICurrencyManager;
class IDedurazudGameBoardMapView;
class IGameBoardManager;
class IGameEventData;
class IGameEventManager;
class IItemManager;
class IOfferManager;
class IOfferStoreData;
class IPlatformManager;
class IRewardObject;
class ITimeManager;
class IViewManager;
class IWindowManager;
class SceneConfig;
class ShopItemConfig;
class ShopItemConfigPrice;

struct DedurazudGameBoardPresenterParameters : Object, IPresenterParameters {
    ConfigId<SceneConfig> Scene;
    ConfigId<GameBoardConfig> GameBoard;
    // Its parameters name the amulet's shop item.
    ConfigId<AbstractPresenterConfig> CraftAvailablePresenter;
    ConfigId<AbstractPresenterConfig> RulesPresenter;
    ConfigId<AbstractPresenterConfig> BoxesPresenter;
    ConfigId<AbstractPresenterConfig> QuestsPresenter;
    ConfigId<AbstractPresenterConfig> StartTutorialPresenter; // Each time that the board opens.
    ConfigId<AbstractPresenterConfig> DiceTutorialPresenter;  // After each roll.
    AssetId<SceneObject> BoxContainerRewardPopup;
    AssetId<SceneObject> MiniBoxRewardPopup;
    Ptr<Condition> AvailableCondition;
    ConfigId<AbstractPresenterConfig> GameEventPresenter;
    ConfigId<AbstractPresenterConfig> NotAvailablePresenter;
    ConfigId<AbstractPresenterConfig> BattlePassPresenter;
    ConfigId<ShopItemConfig> FreeBoxItem;              // Its price's currency is that of free boxes.
    ConfigId<ShopItemConfig> BonusBoxItem;             // Its condition unlocks bonus boxes.
    ConfigId<AbstractGameEventConfig> ActiveGameEvent; // The phase in which the dice roll.
    ConfigId<AbstractGameEventConfig> FullGameEvent;   // With the phase after it, when boxes still open.
    std::vector<ConfigId<ClientTagConfig>> OfferTags;
    std::vector<ConfigId<IRewardObject>> RareRewards;
};

// The dice board as its presenter sees it.
class IDedurazudGameBoardView : public IWindowView {
public:
    Signal<int32_t> RollDiceEvent; // The price's index.
    Signal<> CraftAmuletEvent;
    Signal<> OpenAmuletPartInfoEvent;
    Signal<> OpenRulesEvent;
    Signal<> OpenBoxesEvent;
    Signal<> OpenQuestsEvent;

    // Calls back once the map is loaded and is a board's.
    virtual void LoadMap(ConfigId<SceneConfig> scene, Callback<void(IDedurazudGameBoardMapView&)> callback) = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
    virtual void SetBoxCount(int32_t value) = 0;
    // At least one amulet is ready: the craft button takes the place of the roll buttons.
    virtual void SetAmuletCount(int32_t count) = 0;
    virtual void SetAmuletProgress(int32_t value, int32_t max) = 0;
    virtual void SetRollDicePrice(int32_t index, ConfigId<CurrencyConfig> currency, int32_t value) = 0;
    // Plays the die that shows the value.
    virtual void RollDice(int32_t value) = 0;
    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
};

// The main screen of the dice-board event: the board with its pawn, the roll that the server makes, the walk and the
// rewards that the pawn lands on, and the event's boxes and amulet parts as plain currency amounts.
class DedurazudGameBoardPresenter final : public AbstractPresenter<IDedurazudGameBoardView> {
public:
    struct Services {
        Ref<IGameBoardManager> GameBoards;
        Ref<IAmuletManager> Amulets;
        Ref<IGameEventManager> GameEvents;
        Ref<IOfferManager> Offers;
        Ref<ICurrencyManager> Currencies;
        Ref<ITimeManager> Time;
        Ref<IWindowManager> Windows;
        Ref<IPlatformManager> Platforms;
        Ref<IItemManager> Items;
    };

    DedurazudGameBoardPresenter(Services services, Ptr<DedurazudGameBoardPresenterParameters> parameters);
    ~DedurazudGameBoardPresenter() override;

    // What the player is told when the rolls end while the board is open.
    static constexpr std::string_view EndedKey = "events_ended";

    bool TutorialsLocked() const { return _lockTutorials; }

    // The rewards popup of a roll: box currencies go to the boxes entry, what came out of a loot box to its roulette,
    // the rest as plain rewards.
    Ptr<CommonRewardsContainer> CreateRewardsContainer(const RewardResultBase::List& rewards);

protected:
    void DoOpen(IDedurazudGameBoardView& view) override;
    void DoClose(IDedurazudGameBoardView& view) override;

private:
    void OnMapLoaded(IDedurazudGameBoardMapView& map);
    void OnSecond();
    void RefreshBoxes();
    void RefreshAmulet();
    void RefreshOffers();
    void RefreshTutorial();
    void OnRollDice(int32_t index);
    void OnRollAnswer(int32_t result, const std::vector<int32_t>& moves, const RewardResultBase::List* rewards);
    void OnPawnStopped(const Ptr<CommonRewardsContainer>& container);
    void OnRollFinished();
    void OnCraftAmulet();
    void OnOpenAmuletPartInfo();
    void OnOpenBattlePass();
    void OnOpenRules();
    void OnOpenBoxes();
    void OnOpenQuests();
    void OnBonusConditionChangeEvent();
    Ptr<ShopItemConfig> AmuletItem() const;
    int32_t Boxes(const ShopItemConfig* item) const;

    Services _services;
    Ptr<DedurazudGameBoardPresenterParameters> _parameters;
    Ref<IGameEventData> _activeGameEvent;
    std::vector<Ptr<DedurazudGameBoardNodePresenter>> _nodePresenters;
    std::vector<Ptr<ShopItemConfigPrice>> _rollDicePrices;
    std::vector<Ptr<CurrencyConfig>> _changedCurrencies; // Each once.
    Ref<IDedurazudGameBoardMapView> _mapView;
    Token _updateOffersToken;
    std::vector<Token> _tokens;
    Action _bonusConditionCallback;
    bool _lockTutorials = false;
    bool _triggerTutorial = false;
    bool _rolling = false;    // A roll is sent, and neither answered nor given up.
    uint32_t _rollNumber = 0; // Of the last roll sent; the answer of an earlier one is not shown.
    bool _ended = false;      // The board is closing because its rolls are over.
    std::optional<int32_t> _boxCount;
    std::optional<int32_t> _partCount;
};

// Opens the board while its config loads, its condition holds and its rolling phase runs or can be switched on.
class DedurazudGameBoardPresenterFactory final : public Object,
                                                 public IPresenterFactory<DedurazudGameBoardPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DedurazudGameBoardPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<DedurazudGameBoardPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<DedurazudGameBoardPresenterParameters>&) override {}

private:
    DedurazudGameBoardPresenter::Services _services;
    Ref<IViewManager> _viewManager;
};

class DedurazudGameBoardPresenterConfig final
    : public PresenterConfig<DedurazudGameBoardPresenterParameters, DedurazudGameBoardPresenterFactory> {
public:
    SceneConfigLinkSafe Scene;
    GameBoardConfigLinkSafe GameBoard;
    PresenterConfigLinkSafe CraftAvailablePresenter;
    PresenterConfigLinkSafe RulesPresenter;
    PresenterConfigLinkSafe BoxesPresenter;
    PresenterConfigLinkSafe QuestsPresenter;
    PresenterConfigLinkSafe StartTutorialPresenter;
    PresenterConfigLinkSafe DiceTutorialPresenter;
    SceneObjectLinkSafe BoxContainerRewardPopup;
    SceneObjectLinkSafe MiniBoxRewardPopup;
    Ptr<Condition> AvailableCondition;
    PresenterConfigLinkSafe GameEventPresenter;
    PresenterConfigLinkSafe NotAvailablePresenter;
    PresenterConfigLinkSafe BattlePassPresenter;
    ShopItemConfigLinkSafe FreeBoxItem;
    ShopItemConfigLinkSafe BonusBoxItem;
    AbstractGameEventConfigLinkSafe ActiveGameEvent;
    AbstractGameEventConfigLinkSafe FullGameEvent;
    std::optional<std::vector<ClientTagConfigLinkSafe>> OfferTags;
    std::optional<std::vector<IRewardObjectLinkSafe>> RareRewards;

    static void Describe(Fields<DedurazudGameBoardPresenterConfig>& f);

protected:
    Ptr<DedurazudGameBoardPresenterParameters> Parameters() const override;
};

} // namespace corvane
