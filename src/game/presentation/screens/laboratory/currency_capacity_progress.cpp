/*
 * Switches a currency bar's picture and notice between normal and full by comparing the balance
 * with the currency's limit.
 */
#include "game/presentation/screens/laboratory/currency_capacity_progress.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"

namespace corvane {
namespace {

const Registered<CurrencyCapacityProgress> registered;

} // namespace

void CurrencyCapacityProgress::Describe(Fields<CurrencyCapacityProgress>& f) {
    f("NormalSprite", &CurrencyCapacityProgress::_normalSprite);
    f("FullSprite", &CurrencyCapacityProgress::_fullSprite);
    f("ProgressImage", &CurrencyCapacityProgress::_progressImage);
    f("Notificator", &CurrencyCapacityProgress::_notificator);
}

// Must be called again after the balance changes, as nothing here listens for it. If the manager,
// the data, its config or the limiter is missing, it returns early and the earlier look stays.
void CurrencyCapacityProgress::UpdateInfo(const CurrencyConfigLink& config) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> data = currencies ? currencies->Currency(config.Id()) : nullptr;
    const Ptr<LimiterConfig> limiter = data && data->Config() ? data->Config()->Limiter.Load() : nullptr;
    if (!limiter)
        return;
    // Reaching the limit already counts as full: with a limit of 100, balances of 100 and 120 are
    // full and 99 is not.
    const bool full = data->Value() >= limiter->GetLimit();
    if (_notificator)
        _notificator->SetActive(full);
    if (_progressImage)
        _progressImage->SetSprite((full ? _fullSprite : _normalSprite).Config());
}

} // namespace corvane
