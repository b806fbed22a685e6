#pragma once

#include "base/token.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/screens/battle_pass/battle_pass_nodes.h"

#include <optional>
#include <vector>

namespace corvane {

class BattlePassConfig;
class BattlePassData;
class ClientTagConfig;
class IBattlePassManager;
class IDailyBonusManager;
class IDailyRewardGeneratorData;
class IGameEventData;
class IGameEventManager;
class IItemManager;
class IOfferManager;
class IOfferStoreData;
class IRuleManager;
class IShipManager;
class IStore;
class ITimeManager;
class IViewManager;
class IWindowManager;
class ItemConfig;
class ItemData;
class NotificationConfig;
class SceneConfig;
class MultiOfferStoreConfig;

// The path of the pass in its sub-scene, as the presenter sees it.
class IBattlePassMapView {
public:
    virtual ~IBattlePassMapView() = default;

    Signal<bool> BattlePassOfferClickEvent; // Whether the exclusive offer was tapped.
    Signal<> ShipClickEvent;
    Signal<> SkinClickEvent;
    Signal<> DroneClickEvent;

    // Null when the path has no node of that number.
    virtual IBattlePassNodeView* GetNodeView(int32_t number) = 0;
    virtual void SetPremium(bool value, bool plus, bool animate) = 0;
    virtual void ShowStartAnimation(bool value) = 0;
    virtual void SetAnimationExcludeWindows(const std::vector<PrefabId>& excludeWindows) = 0;
};

// The battle pass screen around its path.
class IBattlePassView : public IWindowView {
public:
    Signal<> OpenQuestsEvent;
    Signal<> OpenMissionsEvent;
    Signal<> OpenDecksEvent;
    Signal<> OpenShopEvent;
    Signal<> OpenRulesEvent;
    Signal<> DailyRewardClickEvent;

    // Where the flights of the daily scores and of the decks' scores start, in the world.
    virtual Vector3 FlyBattleScoresStart() const = 0;
    virtual Vector3 FlyDecksBattleScoresStart() const = 0;
    // Calls back once the sub-scene is loaded, before it activates; not at all when it is not a pass's path.
    virtual void LoadMap(ConfigId<SceneConfig> sceneId, Callback<void(IBattlePassMapView&)> callback) = 0;
    virtual void Animate() = 0;
    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
    virtual void SetRemaining(const std::string& label, TimeSpan remaining) = 0;
    virtual void SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) = 0;
    virtual void SetMissionsAvailable(bool value) = 0;
    virtual void SetQuestsAvailable(bool value) = 0;
    virtual void SetShopAvailable(bool value) = 0;
    virtual void SetDailyQuestVisible(bool value) = 0;
    virtual void SetCardOfferAvailable(bool value) = 0;
    virtual void SetDailyQuestScores(int32_t scores, const std::string& currencyId) = 0;
};

struct BattlePassPresenterParameters : Object, IPresenterParameters {
    ConfigId<SceneConfig> Scene;
    ConfigId<AbstractPresenterConfig> CardDecksPresenter;
    ConfigId<AbstractPresenterConfig> MissionsPresenter;
    ConfigId<AbstractPresenterConfig> ShopPresenter;
    ConfigId<AbstractPresenterConfig> QuestsPresenter;
    ConfigId<AbstractPresenterConfig> RulesPresenter;
    MultiOfferStoreConfigLinkSafe BattlePassOffer;
    MultiOfferStoreConfigLinkSafe BattlePassPlusOffer;
    PrefabId NodeInfoPopup;
    std::vector<ConfigId<ClientTagConfig>> OfferTags;
    std::string EventEndsInText;
    std::string RewardsAvailableText;
    ConfigId<NotificationConfig> NotificationConfig;
    std::vector<ConfigId<corvane::NotificationConfig>> RewardsNotifications;
    std::vector<PrefabId> AnimationExcludeWindows;
    std::vector<ConfigId<ItemConfig>> BattlePassPlusTokens;
};

// What the walk over the nodes gives the counter: the scores reached within the node that holds the score, against
// its price.
struct BattlePassNextLevel {
    int32_t Scores = 0;
    int32_t MaxScores = 0;

    bool operator==(const BattlePassNextLevel&) const = default;
};

// The numbers of every node: the normal track once, then the cycle of the premium set that follows the premium points
// already claimed past it.
struct BattlePassWalk {
    int32_t Score = 0;
    int32_t LastScore = 0;
    int32_t NormalPoint = 0;
    int32_t PremiumPoint = 0;
    bool Premium = false;

    BattlePassNextLevel Apply(const std::vector<Ptr<BattlePassNodePresenter>>& normal,
                              const std::vector<Ptr<BattlePassNodePresenter>>& premium) const;
};

// The active battle pass as a path of nodes, with its time, its next level, its buttons and its offers.
class BattlePassPresenter final : public AbstractPresenter<IBattlePassView> {
public:
    // How long a claim holds the screen behind the loading window. The server answers a refused claim, but one that
    // never comes must not leave the screen blocked.
    static constexpr float ClaimWait = 30; // Seconds.
    // What the player is told when the pass ends while its screen is open.
    static constexpr std::string_view EndedKey = "events_ended";
    // Told when the wall's button finds no offer of the pass on sale, as on a pass that sells no premium track.
    static constexpr std::string_view NotOnSaleKey = "pass_not_on_sale";

    struct Managers {
        Ref<IBattlePassManager> BattlePass;
        Ref<IGameEventManager> GameEvents;
        Ref<IRuleManager> Rules;
        Ref<IViewManager> Views;
        Ref<IWindowManager> Windows;
        Ref<IOfferManager> Offers;
        Ref<IShipManager> Ships;
        Ref<ITimeManager> Time;
        Ref<IDailyBonusManager> DailyBonus;
        Ref<IItemManager> Items;
    };

    BattlePassPresenter(Managers managers, Ptr<BattlePassPresenterParameters> parameters, Ptr<BattlePassConfig> config);

protected:
    void DoOpen(IBattlePassView& view) override;
    void DoClose(IBattlePassView& view) override;

private:
    void Refresh();
    void RefreshNodes();
    void RefreshPremium();
    void RefreshOffers();
    void OnSecond();
    void CloseEnded(IBattlePassView& view);
    void OnMapLoaded(IBattlePassMapView& map);
    void OnClick(BattlePassNodePresenter& node);
    void OnRewards(const RewardResultBase::List& results);
    void OnPassChange(ConfigId<BattlePassConfig> pass);
    void OnChanged();
    void OnItemChange(const Ptr<ItemData>& item);
    void UpdateDailyReward();
    void OnDailyRewardClick();
    void FlyDecksScores();
    void OnMapOfferClick(bool exclusive);
    void OnShipClick(bool skin);
    void OnDroneClick();
    bool OfferAvailable(const MultiOfferStoreConfigLinkSafe& offer) const;
    void ShowOffer(const MultiOfferStoreConfigLinkSafe& offer) const;
    void OpenLinked(ConfigId<AbstractPresenterConfig> presenter) const;
    std::string CurrencyId() const;
    int32_t DailyScores() const;

    Managers _managers;
    Ptr<BattlePassPresenterParameters> _parameters;
    Ptr<BattlePassConfig> _config;
    std::vector<Ptr<BattlePassNodePresenter>> _normalNodePresenters;
    std::vector<Ptr<BattlePassNodePresenter>> _premiumNodePresenters;
    int32_t _premiumPrice = 0;
    IDailyRewardGeneratorData* _dailyReward = nullptr;
    Ref<IGameEventData> _fullGameEvent;
    Ref<IGameEventData> _activeGameEvent;
    Ptr<BattlePassData> _battlePassData;
    Ptr<IStore> _shopStore; // Of the pass's shop, when it names one.
    Ref<IBattlePassMapView> _mapView;
    Token _updateOffersToken;
    std::vector<Token> _tokens;
    std::vector<Token> _mapTokens;
    Action _premiumCallback;
    bool _claimWaiting = false; // The claim's loading window is up.
    bool _ended = false;        // The screen is closing because the pass is over.
};

// Opens the active pass, while its event runs or its rewards may still be collected.
class BattlePassPresenterFactory final : public Object, public IPresenterFactory<BattlePassPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<BattlePassPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<BattlePassPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    BattlePassPresenter::Managers _managers;
};

class BattlePassPresenterConfig final
    : public PresenterConfig<BattlePassPresenterParameters, BattlePassPresenterFactory> {
public:
    SceneConfigLinkSafe Scene;
    PresenterConfigLinkSafe CardDecksPresenter;
    // Their screens belong to the universal event, and may be left out until they exist.
    PresenterConfigLinkSafe MissionsPresenter;
    PresenterConfigLinkSafe ShopPresenter;
    PresenterConfigLinkSafe QuestsPresenter;
    PresenterConfigLinkSafe RulesPresenter;
    MultiOfferStoreConfigLinkSafe BattlePassOffer;
    MultiOfferStoreConfigLinkSafe BattlePassPlusOffer;
    SceneObjectLinkSafe NodeInfoPopup;
    std::optional<std::vector<ClientTagConfigLinkSafe>> OfferTags;
    std::string EventEndsInText;
    std::string RewardsAvailableText;
    NotificationConfigLinkSafe NotificationConfig;
    std::optional<std::vector<NotificationConfigLinkSafe>> RewardsNotifications;
    std::optional<std::vector<SceneObjectLinkSafe>> AnimationExcludeWindows;
    std::optional<std::vector<ItemConfigLinkSafe>> BattlePassPlusTokens;

    static void Describe(Fields<BattlePassPresenterConfig>& f);

protected:
    Ptr<BattlePassPresenterParameters> Parameters() const override;
};

} // namespace corvane
