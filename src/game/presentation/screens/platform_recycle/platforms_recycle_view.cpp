/*
 * Shows what PlatformsRecyclePresenter hands it and turns the player's actions into events for it.
 * The Set methods only write to widgets and skip those that are not assigned, while the Action
 * methods are registered by name beside the fields. The one rule decided here is that the back
 * button is blocked while the count exceeds the limit.
 */
#include "game/presentation/screens/platform_recycle/platforms_recycle_view.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_simple.h"

namespace corvane {
namespace {

const Registered<PlatformsRecycleView> registered;

} // namespace

void PlatformsRecycleView::Describe(Fields<PlatformsRecycleView>& f) {
    f.Base<ScreenBehaviour>();
    f("_list", &PlatformsRecycleView::_list);
    f("_sellButton", &PlatformsRecycleView::_sellButton);
    f("_backButton", &PlatformsRecycleView::_backButton);
    f("_selectAllMark", &PlatformsRecycleView::_selectAllMark);
    f("_countLabel", &PlatformsRecycleView::_countLabel);
    f("_countColor", &PlatformsRecycleView::_countColor);
    f("_countOverColor", &PlatformsRecycleView::_countOverColor);
    f("_priceLabel", &PlatformsRecycleView::_priceLabel);
    f("_priceFormat", &PlatformsRecycleView::_priceFormat);
    f("_emptyPriceFormat", &PlatformsRecycleView::_emptyPriceFormat);
    f("_recycleWarningFormat", &PlatformsRecycleView::_recycleWarningFormat);
    f.Method("ActionSell", &PlatformsRecycleView::ActionSell);
    f.Method("ActionToggleAll", &PlatformsRecycleView::ActionToggleAll);
    f.Method("ActionCountInfo", &PlatformsRecycleView::ActionCountInfo);
    f.Method("ActionBack", &PlatformsRecycleView::ActionBack);
}

// Reaching the limit is still allowed: 50/50 keeps the normal colour and the back button, while
// 53/50 takes the other colour, disables the button and puts "3" into its warning. Within the
// limit the warning is emptied, so an earlier one does not linger.
void PlatformsRecycleView::SetCount(int32_t count, int32_t maxCount) {
    const bool over = count > maxCount;
    if (_countLabel) {
        _countLabel->SetText(Args("{0}/{1}", count, maxCount));
        _countLabel->SetColor(over ? _countOverColor : _countColor);
    }
    if (!_backButton)
        return;
    _backButton->SetEnabled(!over);
    _backButton->SetState(over ? ButtonState::Disabled : ButtonState::Normal);
    _backButton->WarningDisabledText =
        over ? LocalizedWithVariables(_recycleWarningFormat, std::to_string(count - maxCount)) : std::string();
}

// A price below 1, as with nothing ticked, shows the separate empty text. Otherwise the localized
// format receives the price as {0} and the currency's text icon id as {1}, or 0 without a
// currency.
void PlatformsRecycleView::SetPrice(const Ptr<CurrencyConfig>& currency, int32_t price) {
    if (!_priceLabel)
        return;
    if (price < 1)
        return _priceLabel->SetText(LocalizedOrKey(_emptyPriceFormat));
    _priceLabel->SetText(Args(LocalizedOrKey(_priceFormat), price, currency ? currency->TextIconId : 0));
}

// Enabled flag and visual state are set together so that the button's look matches whether it can
// be used.
void PlatformsRecycleView::SetSellAvailable(bool value) {
    if (!_sellButton)
        return;
    _sellButton->SetEnabled(value);
    _sellButton->SetState(value ? ButtonState::CallToAction : ButtonState::Disabled);
}

void PlatformsRecycleView::SetAllSelected(bool value) {
    if (_selectAllMark)
        _selectAllMark->SetActive(value);
}

void PlatformsRecycleView::SetData(const std::vector<Ptr<Object>>& rows) {
    if (_list)
        _list->SetData(rows);
}

} // namespace corvane
