/*
 * Declares the parts of the two patrol popups and the feature count line. Each popup has a
 * parameter struct, a view interface with its event, a presenter, a factory and a config that ties
 * them together. Presenters know the view through its interface only, so data goes down through
 * its setters and clicks come back up through its signal.
 */
#pragma once

#include "base/math/color.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/offers/offer_store_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class IModeManager;
class IOfferManager;
class IOfferStoreData;
class IShopManager;
class IViewManager;
class Image;
class Label;
class Sprite;

// The patrol pass popup

struct PatrolBattlePassPresenterParameters : Object, IPresenterParameters {
    // Plain ids that Parameters() copies from the config's links; the factory resolves them on
    // opening.
    ConfigId<OfferStoreConfig> OfferConfig;
    ConfigId<ModeConfig> ModeConfig;
};

class IPatrolBattlePassView : public IWindowView {
public:
    // Raised by the view on a click; the presenter is subscribed from DoOpen to DoClose.
    Signal<> BuyEvent;

    // Receives whether the offer is there and available. It is told apart from the price and the
    // items, which are set in any case.
    virtual void SetActive(bool active) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    // The list may be empty, which leaves the popup without feature rows.
    virtual void SetItems(const std::vector<OfferFeature>& offerFeatures) = 0;
};

// Sells the patrol pass: what it brings and its store price. Without the offer among the active ones the popup shows
// no price and nothing it brings, and buy does nothing.
class PatrolBattlePassPresenter final : public AbstractPresenter<IPatrolBattlePassView> {
public:
    // The data may be null; the presenter's methods test it before use.
    PatrolBattlePassPresenter(Ref<IShopManager> shopManager, Ptr<IOfferStoreData> data)
        : _shopManager(std::move(shopManager)), _data(std::move(data)) {}

    std::string GetPrice() const;
    // Built afresh from the offer at each call, with empty entries left out.
    std::vector<OfferFeature> Features() const;

protected:
    void DoOpen(IPatrolBattlePassView& view) override;
    void DoClose(IPatrolBattlePassView& view) override;

private:
    void OnBuy();

    Ref<IShopManager> _shopManager;
    // The offer on sale, null when none was found.
    Ptr<IOfferStoreData> _data;
};

class PatrolBattlePassPresenterFactory final : public Object,
                                               public IPresenterFactory<PatrolBattlePassPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // False for an invalid prefab, missing parameters or a mode that is not a patrol. A patrol
    // that is merely not running passes, so that Open can show its warning.
    bool CanOpen(PrefabId prefab, const Ptr<PatrolBattlePassPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<PatrolBattlePassPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    // The managers are filled in through Declare and are null until then.
    Ref<IViewManager> _viewManager;
    Ref<IShopManager> _shopManager;
    Ref<IOfferManager> _offerManager;
    Ref<IModeManager> _modeManager;
};

class PatrolBattlePassPresenterConfig final
    : public PresenterConfig<PatrolBattlePassPresenterParameters, PatrolBattlePassPresenterFactory> {
public:
    OfferStoreConfigLink OfferConfig;
    ModeConfigLink ModeConfig;

    static void Describe(Fields<PatrolBattlePassPresenterConfig>& f);

protected:
    Ptr<PatrolBattlePassPresenterParameters> Parameters() const override;
};

// One line of what the pass brings.
class PatrolBattlePassItem final : public Component {
public:
    static void Describe(Fields<PatrolBattlePassItem>& f);

    // Sets both parts of the line; a part that the prefab lacks is skipped.
    void Create(const Ptr<Sprite>& sprite, const std::string& desc);

private:
    Ref<Image> _icon;
    Ref<Label> _description;
};

class PatrolBattlePassView final : public PopupContentView<IPatrolBattlePassView> {
public:
    static void Describe(Fields<PatrolBattlePassView>& f);

    // Only raises the event: whether there is anything to buy is decided in the presenter's OnBuy.
    void ActionBuyClick() { BuyEvent(); }

    // Does nothing in this view: a missing offer shows through the blank price and the hidden rows
    // instead.
    void SetActive(bool) override {}
    void SetPrice(const std::string& price) override;
    void SetItems(const std::vector<OfferFeature>& offerFeatures) override;

    const std::vector<Ref<PatrolBattlePassItem>>& FeatureItems() const { return _featureItems; }
    const Ref<Label>& Price() const { return _price; }

private:
    // Rows laid out in the prefab. Their number limits how many features can be shown, and a null
    // entry is skipped.
    std::vector<Ref<PatrolBattlePassItem>> _featureItems;
    Ref<Label> _price;
};

// The key-need popup

struct PatrolKeyNeedPresenterParameters : Object, IPresenterParameters {
    // Opened by the presenter when the player chooses to go to the shop.
    ConfigId<AbstractPresenterConfig> ShopPresenter;
};

class IPatrolKeyNeedView : public IWindowView {
public:
    Signal<> OpenShopEvent;
};

// No free play is left and no key can be paid: the way to the key shop.
class PatrolKeyNeedPresenter final : public AbstractPresenter<IPatrolKeyNeedView> {
public:
    explicit PatrolKeyNeedPresenter(ConfigId<AbstractPresenterConfig> shopPresenter) : _shopPresenter(shopPresenter) {}

protected:
    void DoOpen(IPatrolKeyNeedView& view) override;
    void DoClose(IPatrolKeyNeedView& view) override;

private:
    void OnOpenShop();

    // Kept as an id and opened only on the click.
    ConfigId<AbstractPresenterConfig> _shopPresenter;
};

class PatrolKeyNeedPresenterFactory final : public Object, public IPresenterFactory<PatrolKeyNeedPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // A valid prefab is enough, as this popup depends on no mode or offer.
    bool CanOpen(PrefabId prefab, const Ptr<PatrolKeyNeedPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolKeyNeedPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
};

class PatrolKeyNeedPresenterConfig final
    : public PresenterConfig<PatrolKeyNeedPresenterParameters, PatrolKeyNeedPresenterFactory> {
public:
    PresenterConfigLinkSafe ShopPresenter;

    static void Describe(Fields<PatrolKeyNeedPresenterConfig>& f);

protected:
    Ptr<PatrolKeyNeedPresenterParameters> Parameters() const override;
};

class PatrolKeyNeedView final : public PopupContentView<IPatrolKeyNeedView> {
public:
    static void Describe(Fields<PatrolKeyNeedView>& f);

    // Passes the click on; opening the shop and closing the popup are the presenter's work.
    void ActionOpenShop() { OpenShopEvent(); }
};

// A count line of a feature, coloured by whether it is in force.
class PatrolFeatureItem final : public Component {
public:
    static void Describe(Fields<PatrolFeatureItem>& f);

    // An empty value is allowed and leaves the line with its format text and colour alone.
    void SetData(const std::string& value, bool isActive);

private:
    Ref<Label> _itemCountText;
    // A localization key whose text takes the colour and then the value.
    std::string _itemCountFormat;
    Ref<SceneObject> _activeIcon;
    // Both colours start out white, so a line without its own colours looks the same in either
    // state.
    Color _activeCountColor = Color::White;
    Color _inActiveCountColor = Color::White;
};

} // namespace corvane
