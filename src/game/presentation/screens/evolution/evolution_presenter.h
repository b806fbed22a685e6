#pragma once

#include "base/signal.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/mechanics/stats/param_values.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class CardsFavoritePresenter;
class ICardsFavoriteView;
class IItemManager;
class IOfferManager;
class ITimeManager;
class IViewManager;
class ItemConfig;
class ItemData;
class ItemRankInfo;
class OfferStoreItem;
class OfferStoreConfig;

// The stats of the shown item now and after the step, for the stat rows.
struct EvolutionStats {
    SecureParamValues Current;
    SecureParamValues Next; // Empty at the highest rank.
    bool MaxStat = false;   // At the cap of the highest rank.
    bool IsShip = false;
};

// What the cards bar shows. Own cards are the item's evolution cards, universal ones stand in for the rest.
struct EvolutionCardsBar {
    bool UniversalShown = false;
    int32_t Primary = 0;
    int32_t Secondary = 0;
    int32_t Max = 0;
    int32_t UniversalUsed = 0;
    std::string Text;

    // `universalAllowed`: a price exists, the item is owned and below its highest rank.
    static EvolutionCardsBar Of(int32_t own, int32_t universal, int32_t required, bool owned, bool universalAllowed);
};

// The evolution screen as its presenter sees it.
class IEvolutionView : public IWindowView {
public:
    Signal<int32_t> EvolutionEvent;          // The own cards to spend.
    Signal<int32_t> CardsHandlerChangeEvent; // The own cards chosen on the handle.
    Signal<> SaleEvent;

    virtual void SetMainUi(AssetId<SceneObject> uiPrefab, bool evolution, bool isShip) = 0;
    virtual void SetRankInfo(const Ptr<ItemRankInfo>& current, const Ptr<ItemRankInfo>& next, bool evolution,
                             bool isShip) = 0;
    // The button, the texts, the new abilities and the cards bar.
    virtual void SetEvolutionSection(const ItemConfig& item, Rank rank, bool hasItem, bool evolution) = 0;
    virtual void SetStats(const EvolutionStats& stats) = 0;
    virtual void SetCardsValue(const ItemConfig& item, Rank rank, int32_t baseValue, int32_t altValue,
                               bool visible) = 0;
    virtual void DisableEvolutionButton() = 0;
    virtual void ShowWarning() = 0;
    virtual void SetSaleVisibility(bool visible) = 0;
    // None when the template has no favourites block.
    virtual ICardsFavoriteView* GetCardsFavoriteView() = 0;
};

// Takes a ship or a drone to its next rank, or crafts it from its cards while the player has none: the cards that it
// needs, the stats now and after, the new abilities and the price on the button.
class EvolutionPresenter final : public AbstractPresenter<IEvolutionView> {
public:
    EvolutionPresenter(Ref<IItemManager> itemManager, Ref<IOfferManager> offerManager, Ref<ITimeManager> timeManager,
                       Ptr<ItemConfig> item);
    ~EvolutionPresenter() override;

    const Ptr<ItemConfig>& Item() const { return _item; }
    // Owned, or without a craft item: the screen evolves. Otherwise it crafts.
    bool IsEvolutionMode() const;
    EvolutionStats GetStats() const;

protected:
    void DoOpen(IEvolutionView& view) override;
    void DoClose(IEvolutionView& view) override;

private:
    bool IsShip() const;
    int32_t OwnedCount() const;
    Rank CurrentRank() const;
    void SetView();
    void SetOfferStatus();
    void OnItemChange(const Ptr<ItemData>& item);
    void OnOfferActivate(ConfigId<OfferStoreConfig> offer);
    void OnOfferDeactivate(ConfigId<OfferStoreConfig> offer);
    void OnHandlerChange(int32_t value);
    void OnEvolution(int32_t baseValue);
    void OnSale();
    void ShipEvolution(int32_t baseValue);
    void ShipCraft();

    Ref<IItemManager> _itemManager;
    Ref<IOfferManager> _offerManager;
    Ptr<ItemConfig> _item;
    Ptr<CardsFavoritePresenter> _cardsFavoritePresenter;
    Ptr<OfferStoreItem> _offerStoreItem;
};

// Made for each scene; every opener of the evolution screen asks it for the presenter.
class EvolutionPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<EvolutionPresenter> Create(Ptr<ItemConfig> item) const;
    // The screen of the item, with the template of the shared links.
    static bool Open(const Ptr<ItemConfig>& item, bool pushCurrentToStack);

private:
    Ref<IItemManager> _itemManager;
    Ref<IOfferManager> _offerManager;
    Ref<ITimeManager> _timeManager;
};

} // namespace corvane
