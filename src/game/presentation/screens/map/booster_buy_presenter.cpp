/*
 * Lets the player choose power-ups before a battle and shows what they cost. The presenter groups
 * the offered power-ups by modifier, one row for each group, and gives each row a toggle for
 * "none" followed by one for each power-up. A toggle change rebuilds the whole choice from the
 * rows and sends new totals to the view, and play hands that choice to the caller's Play. The view
 * takes its rows from the UI pool, so SetPowerUpCount has to come before GetPowerUpView, and
 * listeners have to be removed before the rows go back.
 */
#include "game/presentation/screens/map/booster_buy_presenter.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"

#include <algorithm>

namespace corvane {

namespace {

ConfigId<CurrencyConfig> CrystalId() {
    return CurrencyManagerConfig::Instance()->CrystalCurrency.Id();
}

ConfigId<CurrencyConfig> FreeId() {
    return CurrencyManagerConfig::Instance()->FreeCurrency.Id();
}

} // namespace

// Orders crystals first, then the other currencies by rising id, and a missing currency last. With
// crystals as id 7, the ids 9, none, 3 and 7 sort to 7, 3, 9, none. Equal or doubly missing
// currencies give false both ways, which the sort needs from a strict ordering.
bool PowerUpGroup::Before(const Ptr<CurrencyConfig>& a, const Ptr<CurrencyConfig>& b) {
    if (!a || !b)
        return a && !b;
    if (a->ConfigId() == b->ConfigId())
        return false;
    const uint32_t crystal = CrystalId().Id;
    if (a->ConfigId() == crystal || b->ConfigId() == crystal)
        return a->ConfigId() == crystal;
    return a->ConfigId() < b->ConfigId();
}

// The factory and the config

void BoosterBuyPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_views, "_views");
    needs.Inject(_shop, "_shop");
    needs.Inject(_currencies, "_currencies");
}

// The unnamed flag is ignored. The result tells whether the view manager gave back a popup.
bool BoosterBuyPresenterFactory::Open(PrefabId prefab, const Ptr<BoosterBuyPresenterParameters>& parameters, bool) {
    const Ptr<IWindowPresenter<IBoosterBuyPopup>> presenter = Make<BoosterBuyPresenter>(parameters, _shop, _currencies);
    return _views->OpenPopup<IBoosterBuyPopup>(prefab, presenter, false) != nullptr;
}

void BoosterBuyPresenterConfig::Describe(Fields<BoosterBuyPresenterConfig>& f) {
    f.With(ConfigTypeId{411});
    DescribePrefab(f);
}

const Registered<BoosterBuyPresenterConfig> registeredConfig;

// The presenter

void BoosterBuyPresenter::Add(CurrencyTotals& totals, ConfigId<CurrencyConfig> currency, int64_t value) {
    // A linear search keeps the currencies in the order they were first added, which is also the
    // order the popup lists them in. Adding 10 crystals, 200 of another currency and 5 crystals
    // gives two entries, 15 and 200.
    const auto found = std::ranges::find(totals, currency, &CurrencyTotals::value_type::first);
    if (found == totals.end())
        totals.emplace_back(currency, value);
    else
        found->second += value;
}

// What taking every offered power-up would cost, per currency, at the shop's real prices. A
// power-up that doesn't load or has no real price adds nothing, and one listed twice counts twice.
CurrencyTotals BoosterBuyPresenter::GetFullPrices() const {
    CurrencyTotals full;
    for (const ConfigId<PowerUpConfig> id : _parameters->PowerUps) {
        const Ptr<PowerUpConfig> powerUp = id.Load();
        if (!powerUp || !powerUp->Price)
            continue;
        const Ptr<ShopItemConfigPrice> real = _shop->GetRealPrice(*powerUp->Price);
        if (real)
            Add(full, real->CurrencyConfig.Id(), real->Value);
    }
    return full;
}

// Any one power-up of a currency other than crystals can be taken only if all of that currency can be paid at once.
bool BoosterBuyPresenter::CanBuyPowerUp(const PowerUpConfig& powerUp, const CurrencyTotals& full) const {
    const Ptr<ShopItemConfigPrice> real = powerUp.Price ? _shop->GetRealPrice(*powerUp.Price) : nullptr;
    // Without a real price a power-up can't be chosen at all.
    if (!real)
        return false;
    const ConfigId<CurrencyConfig> currency = real->CurrencyConfig.Id();
    // Crystal options stay open whatever the balance is.
    if (currency == CrystalId())
        return true;
    const auto total = std::ranges::find(full, currency, &CurrencyTotals::value_type::first);
    if (total == full.end())
        return false;
    const Ptr<ICurrencyData> data = _currencies->Currency(currency);
    if (!data)
        return false;
    // The free currency needs its data to exist, but its balance isn't compared.
    if (currency == FreeId())
        return true;
    // With two power-ups at 300 and 500 of one currency the total is 800, so a balance of 700
    // disables both, though it would cover either alone.
    return data->Value() >= total->second;
}

void BoosterBuyPresenter::DoOpen(IBoosterBuyPopup& view) {
    const CurrencyTotals full = GetFullPrices();
    // Groups outlive DoClose, so those of an earlier opening are dropped here.
    _groups.clear();
    for (const ConfigId<PowerUpConfig> id : _parameters->PowerUps) {
        const Ptr<PowerUpConfig> powerUp = id.Load();
        if (!powerUp)
            continue;
        const uint32_t modifier = powerUp->Modifier.Id().Id;
        auto group = std::ranges::find_if(_groups, [&](const PowerUpGroup& existing) {
            // A group whose modifier didn't load never matches, so each power-up with such a
            // modifier gets a row of its own.
            return existing.Modifier && existing.Modifier->ConfigId() == modifier;
        });
        if (group == _groups.end()) {
            _groups.push_back({powerUp->Modifier.Load(), {}});
            group = std::prev(_groups.end());
        }
        group->PowerUps.push_back(powerUp);
    }
    const auto currencyOf = [](const Ptr<PowerUpConfig>& powerUp) {
        return powerUp->Price ? powerUp->Price->CurrencyConfig.Load() : nullptr;
    };
    // The sort is stable, so power-ups of the same currency keep the order in which the parameters
    // list them.
    for (PowerUpGroup& group : _groups)
        std::ranges::stable_sort(group.PowerUps, [&](const Ptr<PowerUpConfig>& a, const Ptr<PowerUpConfig>& b) {
            return PowerUpGroup::Before(currencyOf(a), currencyOf(b));
        });

    // The view builds its rows here; row i then stands for _groups[i] until the popup closes.
    view.SetPowerUpCount(static_cast<int32_t>(_groups.size()));
    for (size_t row = 0; row < _groups.size(); ++row) {
        const PowerUpGroup& group = _groups[row];
        IBoosterBuyItemView* const made = view.GetPowerUpView(static_cast<int32_t>(row));
        // The view may have built fewer rows than asked for, and a group without a row simply
        // can't be chosen from.
        if (!made)
            continue;
        IBoosterBuyItemView& item = *made;
        if (group.Modifier) {
            item.SetIcon(group.Modifier->Icon);
            item.SetDescription(group.Modifier->DescriptionFormattedLocalized());
        }
        ToggleButtonGroup& toggles = item.Toggles();
        // State 0 means nothing taken and state j + 1 means PowerUps[j]. Three power-ups make four
        // states, and state 2 is PowerUps[1].
        toggles.SetStateCount(static_cast<int>(group.PowerUps.size()) + 1);
        // A pooled row may still hold its last state. It is reset before the handler is added, so
        // the reset doesn't reach OnRadioGroupChanged.
        toggles.SetState(0);
        toggles.StateChangeEvent.Add(this, &BoosterBuyPresenter::OnRadioGroupChanged);
        for (size_t j = 0; j < group.PowerUps.size(); ++j) {
            const PowerUpConfig& powerUp = *group.PowerUps[j];
            const int option = static_cast<int>(j) + 1;
            // State 0 is left out of this loop, so the affordability check never touches the way
            // back to "none".
            toggles.SetEnabled(option, CanBuyPowerUp(powerUp, full));
            if (const Ptr<CurrencyConfig> currency = currencyOf(group.PowerUps[j]))
                toggles.SetText(option,
                                Args("<size={0}><sprite={1}></size> {2}", item.ToggleIconSize(), currency->TextIconId,
                                     NumberFormatter::SetNumToK(static_cast<float>(powerUp.Price->Value))),
                                static_cast<float>(item.ToggleFontSize()));
        }
    }
    view.PlayEvent.Add(this, &BoosterBuyPresenter::OnPlay);
    // Nothing is chosen yet, so this first call shows the play cost alone and hides the power-up
    // costs.
    UpdateCost();
}

void BoosterBuyPresenter::DoClose(IBoosterBuyPopup& view) {
    view.PlayEvent.RemoveAll(this);
    // The rows are pooled and live on after this popup, so a listener left behind would still call
    // this presenter when the row is used again.
    for (size_t row = 0; row < _groups.size(); ++row)
        if (IBoosterBuyItemView* item = view.GetPowerUpView(static_cast<int32_t>(row)))
            item->Toggles().StateChangeEvent.RemoveAll(this);
    _chosen.clear();
}

// The choice is rebuilt from every row on each change.
void BoosterBuyPresenter::OnRadioGroupChanged(int) {
    IBoosterBuyPopup* view = View();
    if (!view)
        return;
    _chosen.clear();
    for (size_t row = 0; row < _groups.size(); ++row) {
        IBoosterBuyItemView* item = view->GetPowerUpView(static_cast<int32_t>(row));
        // A missing row and state 0 both give -1 and add nothing, so each row adds at most one
        // power-up, in row order.
        const int option = item ? item->Toggles().State() - 1 : -1;
        if (option >= 0 && option < static_cast<int>(_groups[row].PowerUps.size()))
            _chosen.push_back(ConfigId<PowerUpConfig>(_groups[row].PowerUps[option]->ConfigId()));
    }
    UpdateCost();
}

void BoosterBuyPresenter::UpdateCost() {
    // Rebuilt from zero on each call, so going back to "none" takes its price out again without
    // any subtraction.
    _totals.clear();
    for (const ConfigId<PowerUpConfig> id : _chosen) {
        const Ptr<PowerUpConfig> powerUp = id.Load();
        if (!powerUp || !powerUp->Price)
            continue;
        if (const Ptr<ShopItemConfigPrice> real = _shop->GetRealPrice(*powerUp->Price))
            Add(_totals, real->CurrencyConfig.Id(), real->Value);
    }
    // The cost of playing itself goes on the play button's text, apart from the power-up totals.
    // It stays empty when the currency is the free one, doesn't load, or the value is zero or
    // less.
    std::string primary;
    if (const Ptr<CurrencyConfig> currency = _parameters->Currency.Load();
        currency && _parameters->Currency != FreeId() && _parameters->CurrencyValue > 0)
        // The icon at the size of play's own text, as high as the figure beside it.
        primary = Args(" <sprite={0}> {1}", currency->TextIconId, _parameters->CurrencyValue);
    if (IBoosterBuyPopup* view = View())
        view->SetCost(primary, _totals);
}

void BoosterBuyPresenter::OnPlay() {
    // The list is empty when every row stands at "none"; Play is still called.
    if (_parameters->Play)
        _parameters->Play(_chosen);
}

// The views

void BoosterBuyPopupItem::Describe(Fields<BoosterBuyPopupItem>& f) {
    f("_icon", &BoosterBuyPopupItem::_icon);
    f("_description", &BoosterBuyPopupItem::_description);
    // Required because the presenter uses the toggles without a null check, while the icon and the
    // description may be absent.
    f("_toggleButtonGroup", &BoosterBuyPopupItem::_toggleButtonGroup).Required();
    f("_toggleFontSize", &BoosterBuyPopupItem::_toggleFontSize);
    f("_toggleIconSize", &BoosterBuyPopupItem::_toggleIconSize);
}

const Registered<BoosterBuyPopupItem> registeredItem;

void BoosterBuyPopupItem::SetIcon(const SpriteLink& icon) {
    // Without an icon the sprite is set to null, so a reused row doesn't keep the one from its
    // last use.
    if (_icon)
        _icon->SetSprite(icon ? icon.Config() : nullptr);
}

void BoosterBuyPopupItem::SetDescription(std::string_view text) {
    if (_description)
        _description->SetText(text);
}

void BoosterBuyPopup::Describe(Fields<BoosterBuyPopup>& f) {
    f.Base<PopupContentView<IBoosterBuyPopup>>();
    // The parent that the rows are spawned under. The other widgets may be left out, and the code
    // that uses them checks for that.
    f("_content", &BoosterBuyPopup::_content).Required();
    f("_item", &BoosterBuyPopup::_item);
    f("_playText", &BoosterBuyPopup::_playText);
    f("_costBlock", &BoosterBuyPopup::_costBlock);
    f("_costText", &BoosterBuyPopup::_costText);
    f("_playString", &BoosterBuyPopup::_playString);
    f.Method("ActionClickPlay", &BoosterBuyPopup::ActionClickPlay);
}

const Registered<BoosterBuyPopup> registeredPopup;

void BoosterBuyPopup::SetCost(std::string_view primaryCost, const CurrencyTotals& totals) {
    if (_playText)
        _playText->SetText(Localized(_playString) + std::string(primaryCost));
    std::string cost;
    for (const auto& [id, total] : totals) {
        const Ptr<CurrencyConfig> currency = id.Load();
        if (!currency)
            continue;
        // The plus sign goes in only once something has been written, so a skipped currency leaves
        // no stray sign. Two entries read as icon, figure, plus, icon, figure.
        if (!cost.empty())
            cost += " +";
        cost += Args("<size=-12><sprite={0}></size> {1}", currency->TextIconId,
                     NumberFormatter::SetNumToK(static_cast<float>(total)));
    }
    if (_costText)
        _costText->SetText(cost);
    // The block is hidden as long as no chosen power-up has a price.
    if (_costBlock)
        _costBlock->SetActive(!totals.empty());
}

void BoosterBuyPopup::ReturnRows() {
    // _rows refers to components on the spawned objects, so it is emptied before those objects go.
    _rows.clear();
    // The list is taken out of the field first, so a nested call finds it empty and no row is
    // given back twice.
    for (Ref<SceneObject>& row : std::exchange(_spawned, {}))
        if (row)
            DestroyOrMoveToPool(row);
}

void BoosterBuyPopup::SetPowerUpCount(int32_t count) {
    // A repeated call replaces the rows instead of adding to them.
    ReturnRows();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SceneObject> prefab = _item.Config();
    // With no template or no pool the popup has no rows, and GetPowerUpView then gives null for
    // every index.
    if (!prefab || !pools || !pools->UIPool())
        return;
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> row = pools->UIPool()->Spawn(prefab, _content);
        // Kept even when the component turns out to be missing, so that ReturnRows still gives the
        // object back.
        _spawned.push_back(row);
        if (const Ref<BoosterBuyPopupItem> item = row ? row->GetComponent<BoosterBuyPopupItem>() : nullptr)
            _rows.push_back(item);
    }
    if (static_cast<int32_t>(_rows.size()) < count)
        Log::Error("the booster popup's row template '{0}' has no BoosterBuyPopupItem", prefab->Name());
}

// The pointer is good only until the rows are returned, by the next SetPowerUpCount or by closing,
// so callers ask again by index rather than keep it.
IBoosterBuyItemView* BoosterBuyPopup::GetPowerUpView(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _rows.size())
        return nullptr;
    return _rows[static_cast<size_t>(index)].Get();
}

void BoosterBuyPopup::AfterClose() {
    PopupContentView<IBoosterBuyPopup>::AfterClose();
    // Rows go back here and not earlier, because the presenter's DoClose still asks for them to
    // remove its listeners.
    ReturnRows();
}

} // namespace corvane
