#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "game/content/configs/config_link.h"

namespace corvane {

class CurrencyConfig;

// What the screens do when the player is about to pay.
namespace ShopUtility {

// Runs the action at once for a price below the currency's confirmation threshold, and otherwise once the player has
// confirmed the purchase. A currency without a threshold never asks. The question names the price in the currency's
// icon, written in the colour and text size given.
void ConfirmPurchase(ConfigId<CurrencyConfig> currency, int32_t price, Color color, int32_t textSize,
                     Action successCallback);

} // namespace ShopUtility
} // namespace corvane
