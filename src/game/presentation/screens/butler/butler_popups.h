/*
 * Holds the butler's popups, each split into a view interface, a presenter and a scene-side class
 * that implements the view. A presenter is handed its view in OnOpen and talks to it through the
 * interface, which keeps widgets out of the presenter. ButlerPresenter on the butler screen
 * reaches the hiring popup through ButlerPopupPresenterFactory::Open, makes the capacity and
 * archive presenters itself, and registers the reward popup when a collection brings results.
 */
#pragma once

#include "base/date_time.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class CurrencyConfig;
class IRewardObject;
class IShopManager;
class ITimeManager;
class IViewManager;
class Label;
class ProgressBlock;
class ShopItemConfig;
class UniSlot;

// The hiring popup or, once the butler is hired, its fuel packs, with what the butler gathers.
class IButlerPopupView : public IWindowView {
public:
    Signal<> StartEvent;
    // The argument is the offer's index, counted from zero.
    Signal<int32_t> OfferEvent;

    virtual void SetCurrency(const Ptr<CurrencyConfig>& currency) = 0;
    virtual void AddReward(const Ptr<IRewardObject>& reward) = 0;
    virtual void ShowStart() = 0;
    virtual void ShowOffers() = 0;
    virtual void Hide() = 0;
    // Price and discount arrive as finished text, so the view only places them. SetStartPrice
    // differs: it hands over the item and leaves the text to the view.
    virtual void SetOffer(int32_t index, const Ptr<ShopItemConfig>& item, const std::string& priceText,
                          const std::string& discountText) = 0;
    // The hiring's price on its button.
    virtual void SetStartPrice(const Ptr<ShopItemConfig>& item) = 0;
};

class ButlerPopupPresenter final : public Object, public IWindowPresenter<IButlerPopupView> {
public:
    struct Offer {
        ConfigId<ShopItemConfig> ShopItem;
        int32_t Bonus = 0;
    };

    // Config entries come in as ids rather than loaded objects, and the offers by value, so the
    // presenter keeps a list of its own.
    ButlerPopupPresenter(Ref<IShopManager> shop, ConfigId<IRewardObject> reward, ConfigId<ShopItemConfig> startItem,
                         std::vector<Offer> offers, ConfigId<CurrencyConfig> targetCurrency, bool hide);

    void OnOpen(IButlerPopupView& view) override;
    void OnClose(IButlerPopupView& view) override;

    void OnStart();
    void OnOffer(int32_t index);

    // The hiring purchase can be made now.
    static bool StartOpen(const Ptr<ShopItemConfig>& item);

private:
    void OnHired();
    // The optional keeps an answer without any result list apart from an answer whose list is
    // empty.
    void OnOfferBought(const std::optional<RewardResultBase::List>& results);

    Ref<IShopManager> _shop;
    ConfigId<IRewardObject> _reward;
    ConfigId<ShopItemConfig> _startItem;
    std::vector<Offer> _offers;
    ConfigId<CurrencyConfig> _targetCurrency;
    bool _hide = false;
    // Borrowed, not owned: the window hands the view over in OnOpen, and the pointer must not be
    // used once OnClose has run.
    IButlerPopupView* _view = nullptr;
    // From the purchase until the shop's answer: a second tap would pay twice.
    bool _buying = false;
};

// Builds the butler popup from the butler's config.
class ButlerPopupPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<ButlerPopupPresenter> Create() const;
    // ButlerPresenter::OnRefuel calls this, both for a tap on the refuel button and when the
    // butler screen has nothing to show and gives way to the play window.
    void Open() const;

private:
    Ref<IShopManager> _shopManager;
    Ref<IViewManager> _viewManager;
};

class ButlerPopup final : public WindowView<IButlerPopupView> {
public:
    static void Describe(Fields<ButlerPopup>& f);

    void ActionStart();
    void ActionOffer(int32_t index);
    // These wrappers fix the index so that no argument is needed: ActionSecondOffer passes 1, the
    // second entry when counting from zero.
    void ActionFirstOffer() { ActionOffer(0); }
    void ActionSecondOffer() { ActionOffer(1); }

    void SetCurrency(const Ptr<CurrencyConfig>& currency) override;
    void AddReward(const Ptr<IRewardObject>& reward) override;
    void ShowStart() override;
    void ShowOffers() override;
    void Hide() override;
    void SetOffer(int32_t index, const Ptr<ShopItemConfig>& item, const std::string& priceText,
                  const std::string& discountText) override;
    void SetStartPrice(const Ptr<ShopItemConfig>& item) override;

protected:
    void AfterClose() override;

private:
    void PlayIdle();

    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _startClip;
    Ptr<AnimationClip> _idleClip;
    SimplePanel _offerPanel;
    SimplePanel _startPanel;
    Ref<SceneObject> _rewardContainer;
    Ref<UniSlot> _techpointSlot;
    // The slot, discount and price of the offers live in three separate lists, while SetOffer gets
    // a single index for all three parts.
    std::vector<Ref<UniSlot>> _offers;
    std::vector<TextMeshPanel> _offerDiscounts;
    std::vector<Ref<Label>> _offerPrices;
    Ref<ButtonController> _startButton;
    std::string _startLabel;

    std::vector<Ref<UniSlot>> _rewardItems;
};

// The butler currency against its limit.
class IButlerCapacityPopupView : public IWindowView {
public:
    // Takes the same numbers in the same order as IButlerView::SetCurrencyProgress. All three are
    // int32_t, so swapped arguments would still compile.
    virtual void SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) = 0;
};

class ButlerCapacityPopupPresenter final : public Object, public IWindowPresenter<IButlerCapacityPopupView> {
public:
    // ButlerPresenter::OnOpenCapacity passes on its own references, so this popup works on the
    // same manager as the screen. The butler can be null there, because it comes from an optional
    // lookup.
    ButlerCapacityPopupPresenter(Ref<ButlerManager> butler, Ref<ITimeManager> time)
        : _butler(std::move(butler)), _time(std::move(time)) {}

    void OnOpen(IButlerCapacityPopupView& view) override;
    void OnClose(IButlerCapacityPopupView& view) override;
    void OnSecond();

private:
    Ref<ButlerManager> _butler;
    Ref<ITimeManager> _time;
    IButlerCapacityPopupView* _view = nullptr;
};

class ButlerCapacityPopup final : public PopupContentView<IButlerCapacityPopupView> {
public:
    static void Describe(Fields<ButlerCapacityPopup>& f);

    // The base is named explicitly because an unqualified call would land in this override again
    // and recurse without end.
    void ActionClose() override { PopupContentView::ActionClose(); }
    void AfterClose() override;
    void SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) override;

private:
    Ref<ProgressBlock> _progressBlock;
    Ref<SceneObject> _maxDescription;
};

// The rewards popup's entry of a collection: the butler hands the boxes over, and the entry makes way when it is done.
class IButlerRewardPopupView : public IRewardPopupView {};

// Keeps no state and does nothing on open or close: the rewards reach the popup through SetData.
// ButlerPresenter::OnCollected makes a new one for each collection that has results.
class ButlerRewardPopupPresenter final : public IRewardPopupPresenter<IButlerRewardPopupView> {
public:
    void OnOpen(IButlerRewardPopupView&) override {}
    void OnClose(IButlerRewardPopupView&) override {}
};

class ButlerRewardPopup final : public RewardPopupView<IButlerRewardPopupView>, public IButlerRewardPopupView {
public:
    static void Describe(Fields<ButlerRewardPopup>& f);

    // The popup is its own view: the reference returned is this object seen through its second
    // base.
    IButlerRewardPopupView& View() override { return *this; }
    void SetData(const Ptr<IRewardPopupData>& data) override;
    // A constant, so a caller learns nothing here about whether the animation is still playing.
    bool Finished() const override { return true; }
    void Release() override;
    void ActionClose() override { RewardPopupView::ActionClose(); }

private:
    Routine CloseWhenPlayed();

    Ref<AnimationPlayer> _animation;
    // Names the running routine so that it can be stopped later, as ButlerScreen does with its
    // message routine through Global::Stop.
    RoutineHandle _routine;
};

// The butler's collections kept on this device, a row a day.
class IButlerArchiveView : public IWindowView {
public:
    virtual void AddRewardGroup(DateTime date, const RewardResultBase::List& rewards) = 0;
};

class ButlerArchivePresenter final : public Object, public IWindowPresenter<IButlerArchiveView> {
public:
    // The list is taken by value and moved in, so the popup shows the archive as it was when
    // opened; groups that the manager adds later do not appear in it.
    explicit ButlerArchivePresenter(std::vector<ButlerManager::RewardGroup> archive) : _archive(std::move(archive)) {}

    void OnOpen(IButlerArchiveView& view) override;
    // Nothing to undo here, as the presenter keeps no view pointer.
    void OnClose(IButlerArchiveView&) override {}

private:
    std::vector<ButlerManager::RewardGroup> _archive;
};

class ButlerArchiveItem final : public Component {
public:
    static void Describe(Fields<ButlerArchiveItem>& f);

    // Month/day/year.
    static std::string DateText(DateTime date);

    void SetDate(DateTime date);
    void AddReward(const Ptr<RewardResultBase>& reward);
    void Clear();

    const std::vector<Ref<UniSlot>>& Items() const { return _items; }

private:
    Ref<Label> _date;
    Ref<SceneObject> _slots;
    std::vector<Ref<UniSlot>> _items;
};

class ButlerArchivePopup final : public PopupContentView<IButlerArchiveView> {
public:
    static void Describe(Fields<ButlerArchivePopup>& f);

    void ActionClose() override { PopupContentView::ActionClose(); }
    void AfterClose() override;
    void AddRewardGroup(DateTime date, const RewardResultBase::List& rewards) override;

    const std::vector<Ref<ButlerArchiveItem>>& Items() const { return _items; }

private:
    Ref<SceneObject> _container;
    // A link to the row's prefab, not an instance of it; the rows themselves are in _items.
    SceneObjectLinkSafe _itemPrefab;
    std::vector<Ref<ButlerArchiveItem>> _items;
};

} // namespace corvane
