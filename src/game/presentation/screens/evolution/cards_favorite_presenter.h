#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <optional>
#include <string>

namespace corvane {

class ButtonController;
class Checkbox;
class IItemSource;
class ITimeManager;
class ItemConfig;
class Sprite;

// The favourites block of the evolution screen as its presenter sees it.
class ICardsFavoriteView {
public:
    virtual ~ICardsFavoriteView() = default;

    Signal<bool> OnFavoriteCheckEvent;
    Signal<> OnBuyCardsEvent;

    virtual void SetFavorite(bool value, bool isShip) = 0;
    // `currencyIcon` is none for a limited source and for a card that no store sells.
    virtual void SetBuyCardsVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled, bool isShip,
                                   std::optional<AssetId<Sprite>> currencyIcon) = 0;
    virtual void SetOfferModeRemaining(TimeSpan remaining) = 0;
};

// Marks a ship or a drone and its evolution card as favourites in the chunk that the server keeps, and shows where its
// cards can be had, with the time a limited source lasts. It lives as long as its evolution screen.
class CardsFavoritePresenter final : public Object {
public:
    CardsFavoritePresenter(Ptr<ItemConfig> item, Ref<ITimeManager> timeManager);
    ~CardsFavoritePresenter() override;

    void OnOpen(ICardsFavoriteView& view);
    void OnClose(ICardsFavoriteView& view);

    const Ptr<IItemSource>& Source() const { return _source; }

private:
    bool IsShip() const;
    Ptr<IItemSource> CreateSource() const;
    void SetItemSource();
    void OnSecond();
    void OnFavoriteCheck(bool state);
    void OnBuyCards();

    Ptr<ItemConfig> _item;
    Ref<ITimeManager> _timeManager;
    Ref<ICardsFavoriteView> _view;
    Ptr<IItemSource> _source;
    bool _secondSubscribed = false;
};

// The favourites block: the box that marks the item, and the button to where its cards come from.
class CardsFavoriteView final : public Component, public ICardsFavoriteView {
public:
    Ref<Label> AddToFavoritesText;
    Ref<corvane::Checkbox> FavoritesBlockCheckbox;

    static void Describe(Fields<CardsFavoriteView>& f);

    void OnFavoriteCheckboxClick();
    void ActionBuyCards() { OnBuyCardsEvent(); }

    void SetFavorite(bool value, bool isShip) override;
    void SetBuyCardsVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled, bool isShip,
                           std::optional<AssetId<Sprite>> currencyIcon) override;
    void SetOfferModeRemaining(TimeSpan remaining) override;

    const Ref<ButtonController>& OfferButton() const { return _offerButton; }

private:
    std::string _addToFavoritesPlaneString;
    std::string _addToFavoritesDronesString;
    std::string _collectCardsString;
    std::string _buyCardsString;
    std::string _droneSoonWarning;
    std::string _shipSoonWarning;
    ImagePanel _currencyPanel;
    Ref<ButtonController> _offerButton;
    TimerPanel _offerTimerPanel;
    Ref<Label> _shopDescText;
};

} // namespace corvane
