/*
 * Turns a PriceItemData into the button's text, look and clickability, and into the line and look
 * of its plate. SetData writes the text first, then hands the rest to SetState, which can also be
 * called alone when only the state changes. SetState in turn drives SetPlateText and
 * SetPlateActive. The plate follows canBuy alone, so it does not dim for a lack of currency.
 */
#include "game/presentation/kit/widgets/buttons/price_button.h"

#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/shop/price_item_data.h"

namespace corvane {
namespace {

const Registered<PriceButton> registered;

// The size of a label without a price.
constexpr float LabelFontSize = 25;

// Returned by value, because the fallback is read from a temporary StoreKeys, used when the config
// has no Store section.
std::string PurchasedLabel() {
    const auto& keys = LocalizationKeysConfig::Instance()->Store;
    return keys ? keys->PurchasedLabel : StoreKeys().PurchasedLabel;
}

} // namespace

void PriceButton::Describe(Fields<PriceButton>& f) {
    f("PlateImage", &PriceButton::_plateImage);
    f("PlateActiveSprite", &PriceButton::_plateActiveSprite);
    f("PlateDisableSprite", &PriceButton::_plateDisableSprite);
    f("PlateActiveColor", &PriceButton::_plateActiveColor);
    f("PlateDisableColor", &PriceButton::_plateDisableColor);
    f("PlateText", &PriceButton::_plateText);
    // SetData and SetState use the controller without a null check, so a template has to name it.
    f("ButtonController", &PriceButton::_buttonController).Required();
    f("ButtonTextFontSize", &PriceButton::_buttonTextFontSize);
    f("ButtonTextCurrencyIconSize", &PriceButton::_buttonTextCurrencyIconSize);
}

void PriceButton::SetData(const PriceItemData& priceData) {
    if (priceData.Available) {
        // An available item without a price is shown with the free one, so the lines below can
        // rely on `price`.
        const Ptr<ShopItemConfigPrice> price = priceData.Price ? priceData.Price : ShopItemConfigPrice::Free();
        // A count of 0 or less means no count is written; 1 is still written, as "x1".
        if (priceData.Count < 1) {
            _buttonController->SetText(ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()), price->Value,
                                       _buttonTextFontSize, _buttonTextCurrencyIconSize);
        } else {
            // "x3", written where the last count was.
            thread_local std::string count;
            count.assign(1, 'x');
            AppendText(count, priceData.Count);
            _buttonController->SetText(count, price->CurrencyConfig.Config(), price->Value, _buttonTextFontSize,
                                       _buttonTextCurrencyIconSize);
        }
    } else {
        const std::string key = priceData.NotAvailableText.empty() ? PurchasedLabel() : priceData.NotAvailableText;
        _buttonController->SetText(LocalizedOrKey(key), LabelFontSize);
    }
    SetState(priceData.CanBuy, priceData.CurrencyEnough, priceData.LimitText, priceData.Warning);
}

void PriceButton::SetState(bool canBuy, bool currencyEnough, std::string_view limitText, std::string_view warning) {
    _buttonController->SetState(canBuy ? ButtonState::CallToAction : ButtonState::Disabled);
    // A purchase that the player cannot pay for keeps the inviting look, and its presses explain.
    _buttonController->ClickEnabled = canBuy && currencyEnough;
    // Three cases: buyable and affordable passes (true, false, false); buyable but too dear passes
    // (false, false, false) under the CallToAction state; not buyable passes (false, true, true)
    // under Disabled.
    _buttonController->SetEnabledVisual(canBuy && currencyEnough, !canBuy, !canBuy);
    // The button reads its warning in the string table when it is pressed.
    if (!warning.empty())
        _buttonController->WarningDisabledText = warning;
    if (_plateText && !limitText.empty())
        SetPlateText(limitText);
    SetPlateActive(canBuy);
}

void PriceButton::SetPlateText(std::string_view limitText) {
    // The tiles of a list are handed line after line with the same plate, which is then read in the table only once.
    if (!_plateText || (limitText == _plateKey && _plateText->Text() == _plateShown))
        return;
    _plateKey = limitText;
    _plateShown = LocalizedOrKey(limitText);
    _plateText->SetText(_plateShown);
}

void PriceButton::SetPlateActive(bool active) {
    const Ptr<Sprite>& sprite = active ? _plateActiveSprite : _plateDisableSprite;
    // With no sprite for this state the image keeps the one it has, while the text colour below is
    // still applied.
    if (_plateImage && sprite)
        _plateImage->SetSprite(sprite);
    if (_plateText)
        _plateText->SetColor(active ? _plateActiveColor : _plateDisableColor);
}

} // namespace corvane
