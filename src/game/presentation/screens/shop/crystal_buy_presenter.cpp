/*
 * Picks one crystal pack, opens a window to sell it and reports the outcome through the caller's
 * BuyCallback. Open builds the presenter, whose constructor settles the pack, and goes on to the
 * window only if there is one. From then on OnOpen, OnBuy and OnClose share _view, set only while
 * the window is open. The shop's answer to an order lands in _buy, which OnClose hands to the
 * callback.
 */
#include "game/presentation/screens/shop/crystal_buy_presenter.h"

#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"

#include <typeinfo>

namespace corvane {
namespace {

const Registered<CrystalBuyPresenterConfig> registered;

} // namespace

void CrystalBuyPresenterConfig::Describe(Fields<CrystalBuyPresenterConfig>& f) {
    f.With(ConfigTypeId{424});
    DescribePrefab(f);
}

void CrystalBuyPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_currencyManager, "_currencyManager");
}

bool CrystalBuyPresenterFactory::Open(PrefabId prefab, const Ptr<CrystalBuyPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    // The presenter gets its own copy of the parameters, so emptying the callback in OnClose
    // leaves the caller's object untouched.
    const Ptr<CrystalBuyPresenter> presenter =
        Make<CrystalBuyPresenter>(_shopManager, parameters ? *parameters : CrystalBuyPresenterParameters());
    if (!presenter->Pack() || !_viewManager) {
        // Without a window OnClose never runs, so the refusal has to be reported here.
        if (parameters && parameters->BuyCallback)
            parameters->BuyCallback(false);
        return false;
    }
    return _viewManager->OpenWindow<ICrystalBuyView>(prefab, presenter, pushCurrentToStack);
}

CrystalBuyPresenter::CrystalBuyPresenter(Ref<IShopManager> shop, CrystalBuyPresenterParameters parameters)
    : _shopManager(std::move(shop)), _parameters(std::move(parameters)) {
    for (const ShopItemConfigLinkSafe& link : _parameters.ShopItems) {
        const Ptr<ShopItemConfig> item = link.Load();
        const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
        if (!reward)
            continue;
        // A subtype counts its crystals otherwise.
        const IRewardObject& kind = *reward;
        // typeid on a reference gives the dynamic type, so a class derived from RewardCurrency
        // fails this test, where a cast would let it through.
        if (typeid(kind) != typeid(RewardCurrency))
            continue;
        if (item->Condition && !item->Condition->Check())
            continue;
        const int32_t count = reward.As<RewardCurrency>()->Count;
        // The first qualifying pack is taken whatever its count, as no count from zero up is below
        // the starting -1. Counts of 80, 30 and 30 take the first pack, then the second; the third
        // fails 30 < 30.
        if (!_itemConfig || count < _currencyCount) {
            _itemConfig = item;
            _currencyCount = count;
        }
    }
}

void CrystalBuyPresenter::OnOpen(ICrystalBuyView& view) {
    _view = &view;
    view.BuyClickEvent.Add(this, &CrystalBuyPresenter::OnBuy);
    view.SetCurrencyCount(_currencyCount);
    if (!_itemConfig || !_shopManager)
        return;
    const Ptr<ShopItemConfigPrice> real =
        _itemConfig->Price ? _shopManager->GetRealPrice(*_itemConfig->Price) : nullptr;
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    if (real && real->CurrencyConfig.Id() == ConfigId<CurrencyConfig>(currencies->FreeCurrency.Id()))
        view.SetFreePrice();
    else
        view.SetPrice(_shopManager->GetFormattedPrice(_itemConfig));
}

void CrystalBuyPresenter::OnBuy() {
    if (!_view || !_itemConfig || !_shopManager || _buying)
        return;
    // The real price: the undiscounted one would refuse a real-money pack, whose currency nobody holds.
    const Ptr<ShopItemConfigPrice> real =
        _itemConfig->Price ? _shopManager->GetRealPrice(*_itemConfig->Price) : nullptr;
    if (real && !_shopManager->CheckPrice(*real)) {
        _view->ShowNoCurrencyWarning();
        return;
    }
    // Set before Buy, so that a second press is dropped while the order runs and an answer given
    // inside the call still clears the flag last.
    _buying = true;
    _view->StartBuy();
    _shopManager->Buy(_itemConfig, {this, [this](const IShopManager::Results& results) {
                                        _buying = false;
                                        // Must be stored before CloseView runs, since OnClose
                                        // reports it. A failed result and an empty list both count
                                        // as no purchase.
                                        _buy = results.has_value() && !results->empty();
                                        if (_view)
                                            _view->FinishBuy();
                                        if (CloseView)
                                            CloseView();
                                    }});
}

void CrystalBuyPresenter::OnClose(ICrystalBuyView& view) {
    view.BuyClickEvent.Remove(this, &CrystalBuyPresenter::OnBuy);
    _view = nullptr;
    // The stored callback is emptied before the call, so a repeated or nested close finds nothing
    // to run and the outcome is reported once.
    if (const std::function<void(bool)> callback = std::exchange(_parameters.BuyCallback, nullptr))
        callback(_buy);
}

} // namespace corvane
