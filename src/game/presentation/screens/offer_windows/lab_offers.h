#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "engine/tweens/ease.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_view.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

class AbilityConfig;
class CanvasGroup;
class ICurrencyManager;
class IOfferManager;
class ITechnologyManager;
class ITimeManager;
class IViewManager;
class Label;
class OfferStoreConfig;
class OfferStoreItem;
class TweenSequence;
class UniSlot;

// The abilities of some technology types, shown together under one description.
struct LabAbilityGroup {
    std::string AbilitiesDescription;
    std::optional<std::vector<TechnologyType>> Types;

    static void Describe(Fields<LabAbilityGroup>& f);
};

// How the page of one item of a laboratory offer looks, for a main offer (one that grants a share of the tech points)
// and for any other.
struct LabOfferParams {
    SceneObjectLinkSafe Prefab;
    SceneObjectLinkSafe AltPrefab;
    std::string Title;
    std::string AltTitle;
    std::string ProfitDescription;
    std::string AltProfitDescription;
    std::optional<std::vector<std::optional<LabAbilityGroup>>> AbilityGroups;
    // At most this many abilities are taken from each technology.
    int32_t TechnologyMaxAbilityCount = 2;

    static void Describe(Fields<LabOfferParams>& f);
};

// A page of the laboratory offers as its presenter sees it.
class ILabOfferView : public IRoundPageView {
public:
    Signal<> BuyEvent;
    Signal<> CloseEvent;
    Signal<const Ptr<Object>&> AbilityInfoEvent;

    virtual void SetTitle(const std::string& text) = 0;
    // Hides the plate for an empty text.
    virtual void SetProfitPlate(const std::string& text) = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
    virtual void AddAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, const std::string& description) = 0;
    virtual void SetAbilitiesVisual() = 0;
    virtual void AddMainReward(const RewardSlotData& reward) = 0;
    virtual void AddExtraReward(const RewardSlotData& reward) = 0;
    virtual void SetPrices(const std::string& newPrice, const std::string& oldPrice) = 0;
};

// Fills one page: its title and profit plate, the time left until the offer expires (closing the popup once it has),
// the new and the old price, the main reward and the rest, and for a main offer the ship abilities that the player's
// tech points together with the offer's would reach in the laboratory.
class LabOfferPresenter final : public Object, public IRoundPagePresenter<ILabOfferView> {
public:
    LabOfferPresenter(bool isMainOffer, Ptr<OfferStoreItem> offerItem, Ref<ITechnologyManager> technologyManager,
                      Ref<ITimeManager> timeManager, Ref<IShopManager> shopManager,
                      Ref<ICurrencyManager> currencyManager, LabOfferParams labOfferParams, Action buyCallback,
                      Action closeCallback, Callback<void(const Ptr<Object>&)> abilityInfoCallback);

    void OnOpen(ILabOfferView& view) override;
    void OnClose(ILabOfferView& view) override;

    // The groups that reach any ability with the points owned and the offer's, each with its description key and the
    // abilities of its types' technologies that those points would pay for, up to the laboratory's level.
    std::vector<std::pair<std::string, std::vector<Ptr<AbilityConfig>>>> ReachableAbilities() const;

private:
    void OnSecond();
    void OnBuy() { _buyCallback(); }
    void OnCloseClick() { _closeCallback(); }
    void OnAbilityInfo(const Ptr<Object>& clicked) { _abilityInfoCallback(clicked); }
    void FillRewards(ILabOfferView& view);
    void FillAbilities(ILabOfferView& view) const;

    bool _isMainOffer = false;
    Ptr<OfferStoreItem> _offerItem;
    Ref<ITechnologyManager> _technologyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    LabOfferParams _labOfferParams;
    Action _buyCallback;
    Action _closeCallback;
    Callback<void(const Ptr<Object>&)> _abilityInfoCallback;
    ILabOfferView* _view = nullptr;
    int32_t _mainRewardCount = 0;
};

struct LabOffersPresenterParameters : Object, IPresenterParameters {
    std::vector<ConfigId<OfferStoreConfig>> OfferConfig;
    // By item index.
    std::vector<std::optional<corvane::LabOfferParams>> LabOfferParams;
    AssetId<SceneObject> RoundPageItem;
};

// The items of the first configured laboratory offer that is available, a page each. Buying buys the page shown and
// shows what it gave in the rewards popup.
class LabOffersPresenter final : public Object, public IWindowPresenter<ICommonPopupContainerView> {
public:
    struct LabOfferData {
        std::function<Ptr<LabOfferPresenter>()> PresenterFactory;
        Ptr<OfferStoreItem> OfferItem;
        corvane::LabOfferParams LabOfferParams;
    };

    LabOffersPresenter(Ref<ITechnologyManager> technologyManager, Ref<IOfferManager> offerManager,
                       Ref<ITimeManager> timeManager, Ref<IShopManager> shopManager,
                       Ref<ICurrencyManager> currencyManager, Ref<IWindowManager> windowManager,
                       Ptr<LabOffersPresenterParameters> parameters);

    void OnOpen(ICommonPopupContainerView& view) override;
    void OnClose(ICommonPopupContainerView& view) override;

    void OnBuy();
    void OnClose();
    void OnAbilityInfo(const Ptr<Object>& clicked);

    bool IsMainOffer() const { return _isMainOffer; }
    const std::vector<LabOfferData>& Pages() const { return _offersData; }
    int OfferIndex() const { return _offerIndex; }

private:
    void OnPageChanged(int index) { _offerIndex = index; }
    void OnBought(bool success, const IShopManager::Results& results);

    Ref<IWindowManager> _windowManager;
    Ptr<LabOffersPresenterParameters> _parameters;
    bool _isMainOffer = false;
    std::vector<LabOfferData> _offersData;
    ICommonPopupContainerView* _view = nullptr;
    int _offerIndex = 0;
    bool _buying = false;
};

class LabOffersPresenterFactory final : public Object, public IPresenterFactory<LabOffersPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<LabOffersPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<LabOffersPresenterParameters>& parameters, bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<LabOffersPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    Ref<ITechnologyManager> _technologyManager;
    Ref<ICurrencyManager> _currencyManager;
};

class LabOffersPresenterConfig final : public PresenterConfig<LabOffersPresenterParameters, LabOffersPresenterFactory> {
public:
    std::optional<std::vector<ConfigLinkSafe<OfferStoreConfig>>> OfferConfig;
    std::optional<std::vector<std::optional<LabOfferParams>>> LabOffers;
    SceneObjectLinkSafe RoundPageItem;

    static void Describe(Fields<LabOffersPresenterConfig>& f);

protected:
    Ptr<LabOffersPresenterParameters> Parameters() const override;
};

// A page of the laboratory offers. With several ability groups it shows them in turn without end: each fades and
// grows in, stays a while, and fades and shrinks out.
class LabOfferView final : public Component, public ILabOfferView {
public:
    static void Describe(Fields<LabOfferView>& f);

    void SetTitle(const std::string& text) override;
    void SetProfitPlate(const std::string& text) override;
    void SetRemaining(TimeSpan remaining) override;
    void AddAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, const std::string& description) override;
    void SetAbilitiesVisual() override;
    void AddMainReward(const RewardSlotData& reward) override;
    void AddExtraReward(const RewardSlotData& reward) override;
    void SetPrices(const std::string& newPrice, const std::string& oldPrice) override;
    void Clear() override;
    void Destroy() override;

    void ActionBuy() { BuyEvent(); }
    void ActionClose() { CloseEvent(); }

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }
    // The descriptions of the groups, in order, and the ability slots of each.
    const std::vector<std::pair<std::string, std::vector<std::pair<Ptr<AbilityConfig>, Ref<SceneObject>>>>>&
    Abilities() const {
        return _abilities;
    }
    const Ref<Label>& TimerText() const { return _timerText; }
    const Ref<Label>& AbilitiesDescText() const { return _abilitiesDescText; }
    const Ref<Label>& NewPriceText() const { return _newPriceText; }
    const Ref<Label>& OldPriceText() const { return _oldPriceText; }
    const Ref<Label>& TitleText() const { return _titleText; }
    bool Cycling() const;

private:
    Ref<UniSlot> SpawnSlot(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent);
    void ShowGroup(size_t index, bool shown);
    void SetAbilityScale(float scale);

    Ref<Label> _titleText;
    Ref<Label> _discountPlateText;
    Ref<Label> _timerText;
    Ref<Label> _abilitiesDescText;
    Ref<SceneObject> _discountPlate;
    Ref<SceneObject> _abilitiesContainer;
    SceneObjectLink _abilitySlot;
    Ref<SceneObject> _mainRewardContainer;
    Ref<SceneObject> _extraRewardsContainer;
    SceneObjectLinkSafe _mainRewardSlot;
    SceneObjectLinkSafe _extraRewardSlot;
    Ref<Label> _newPriceText;
    Ref<Label> _oldPriceText;
    std::string _timerFormat;
    Ref<CanvasGroup> _abilitiesCanvas;
    float _visibleDuration = 2.5f;
    float _showDuration = 0.3f;
    float _hideDuration = 0.3f;
    Ease _showEase = Ease::OutBack;
    Ease _hideEase = Ease::InBack;

    std::vector<std::pair<std::string, std::vector<std::pair<Ptr<AbilityConfig>, Ref<SceneObject>>>>> _abilities;
    std::vector<Ref<UniSlot>> _slots;
    Ref<TweenSequence> _sequence;
};

// The page item of the laboratory offers' scroller.
class LabOfferPopupScrollItem final : public RoundPageView<LabOfferPresenter, ILabOfferView> {
public:
    static void Describe(Fields<LabOfferPopupScrollItem>& f) {
        f.Base<RoundPageView<LabOfferPresenter, ILabOfferView>>();
    }
};

} // namespace corvane
