#pragma once

#include "base/math/color.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/presenter_config.h"

#include <optional>
#include <vector>

namespace corvane {

class BattlePassConfig;
class CardCollectionConfig;
class CardDeckPresenter;
class CardItemConfig;
class ICardDeckView;
class IBattlePassManager;
class IGameEventManager;
class IItemManager;
class ILimitManager;
class IServerManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class RewardResultBase;

// What the card decks open with: the event during which missing cards are sold, the words of that sale, and the deck
// to show first.
struct CardDecksPresenterParameters : Object, IPresenterParameters {
    AbstractGameEventConfigLink LackingCardGameEvent;
    std::optional<PopupYesNoLocalizationData> BuyCardsConfirmText;
    Color BuyCardsCurrencyColor;
    int32_t BuyCardsCurrencySize = 0;
    // A card whose deck opens first; none by default.
    ConfigId<CardItemConfig> CurrentCardConfig;
    std::optional<std::vector<CardCollectionConfigLinkSafe>> CurrentCollectionConfigs;
};

// The card decks screen as its presenter sees it: one tab a deck, and the scores towards the pass's next point.
class ICardsDeckView : public IWindowView {
public:
    Signal<int32_t> TabChanged;

    virtual void SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) = 0;
    virtual void SetTabVisual(int32_t index, bool instant) = 0;
    virtual void SetOfferVisual(int32_t index, bool value) = 0;
    // Null past the tabs.
    virtual ICardDeckView* GetCardDeckView(int32_t index) = 0;
};

// The card decks of the active battle pass, one deck a tab, and the combining of a complete deck into its rewards.
class CardDecksPresenter final : public Object, public IWindowPresenter<ICardsDeckView> {
public:
    struct Managers {
        Ref<IBattlePassManager> BattlePass;
        Ref<IServerManager> Server;
        Ref<IItemManager> Items;
        Ref<ILimitManager> Limits;
        Ref<IWindowManager> Windows;
        Ref<IGameEventManager> GameEvents;
        Ref<IShopManager> Shop;
        Ref<ITimeManager> Time;
    };

    CardDecksPresenter(Managers managers, CardDecksPresenterParameters parameters);

    void OnOpen(ICardsDeckView& view) override;
    void OnClose(ICardsDeckView& view) override;
    void UpdateView();
    // The tab that the screen opens on.
    int32_t FindCurrentTabIndex() const;

    const std::vector<Ptr<CardDeckPresenter>>& Decks() const { return _cardDeckPresenters; }

    void OnChangeTab(int32_t index);
    void OnBattlePassChange(ConfigId<BattlePassConfig> configId);

private:
    void Collect(const Ptr<CardCollectionConfig>& collection);
    void OnCollected(const std::vector<Ptr<RewardResultBase>>& results);
    void RefreshScores();
    void ClearNewMarks(const CardCollectionConfig* only);

    Managers _managers;
    CardDecksPresenterParameters _parameters;
    Ptr<BattlePassConfig> _battlePassConfig;
    std::vector<Ptr<CardCollectionConfig>> _collections;
    std::vector<Ptr<CardDeckPresenter>> _cardDeckPresenters;
    Ref<ICardsDeckView> _view;
    std::vector<Token> _tokens;
    bool _collectWaiting = false; // The combine's loading window is up.
};

// Opens the card decks of the active battle pass, switching the pass's event on first when it waits for that.
class CardDecksPresenterFactory final : public Object, public IPresenterFactory<CardDecksPresenterParameters> {
public:
    // How long a wait for the server holds the screen. The server does not announce a refused activation.
    static constexpr float ServerWait = 30; // Seconds.

    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<CardDecksPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<CardDecksPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    struct StoredOpen {
        PrefabId Prefab;
        Ptr<CardDecksPresenterParameters> Parameters;
        bool Push = false;
    };

    bool OpenView(const StoredOpen& open);
    void EndWait(bool hideLoad);

    CardDecksPresenter::Managers _managers;
    Ref<IViewManager> _viewManager;
    std::optional<StoredOpen> _callback;
    Token _waitToken;
};

class CardDecksPresenterConfig final : public PresenterConfig<CardDecksPresenterParameters, CardDecksPresenterFactory> {
public:
    AbstractGameEventConfigLink LackingCardGameEvent;
    std::optional<PopupYesNoLocalizationData> BuyCardsConfirmText;
    Color BuyCardsCurrencyColor;
    int32_t BuyCardsCurrencySize = 0;
    std::optional<std::vector<CardCollectionConfigLinkSafe>> CurrentCollectionConfigs;

    static void Describe(Fields<CardDecksPresenterConfig>& f);

protected:
    Ptr<CardDecksPresenterParameters> Parameters() const override;
};

} // namespace corvane
