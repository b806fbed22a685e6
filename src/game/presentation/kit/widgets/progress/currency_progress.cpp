/*
 * Shows one currency's amount against the limit of its limiter, as a bar and as text. Enabling
 * looks the currency up, listens for its changes and draws it; a change runs the same update
 * again, and disabling drops the listener, the data and the running count. The update picks one of
 * three pictures: empty without a limit, moving below it, full at or above it.
 */
#include "game/presentation/kit/widgets/progress/currency_progress.h"

#include "base/fields/fields.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/laboratory/currency_capacity_progress.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<UICurrencyProgress> registered;

// The text's count ends this much before the bar's glide.
constexpr float CountLead = 0.3f;

} // namespace

void UICurrencyProgress::Describe(Fields<UICurrencyProgress>& f) {
    f("Animate", &UICurrencyProgress::_animate);
    f("Currency", &UICurrencyProgress::_currency);
    f("Progress", &UICurrencyProgress::_progress).Required();
    f("CapacityProgress", &UICurrencyProgress::_capacityProgress);
    f("Format", &UICurrencyProgress::_format);
}

void UICurrencyProgress::OnEnable() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    // Without the manager or the currency the element stays unsubscribed and leaves the bar as it
    // is.
    _currencyData = currencies ? currencies->Currency(_currency.Id()) : nullptr;
    if (!_currencyData)
        return;
    // One update by hand follows, so the bar shows the present amount without waiting for a
    // change.
    _changeToken = _currencyData->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) { UpdateProgress(); });
    UpdateProgress();
}

void UICurrencyProgress::OnDisable() {
    _changeToken.Dispose();
    _currencyData = nullptr;
    Tweens::Kill(_countTween);
}

void UICurrencyProgress::UpdateProgress() {
    // A count of an older update would write its amount over this one.
    Tweens::Kill(_countTween);
    if (!_currencyData)
        return;
    if (_capacityProgress)
        _capacityProgress->UpdateInfo(_currency);
    const Ptr<LimiterConfig> limiter = _currencyData->Config() ? _currencyData->Config()->Limiter.Load() : nullptr;
    const int32_t limit = limiter ? limiter->GetLimit() : 0;
    if (limit <= 0) {
        // ProgressBar turns a maximum of 0 into 1, so this draws an empty bar.
        _progress->SetData(0, 0, false);
        return;
    }
    const int32_t end = _currencyData->Value();
    // Equal amounts leave no step to count, so the text then starts from 0: 40 before and 40 now
    // counts 0 to 40, while 25 before counts 25 to 40.
    const int32_t start = _currencyData->PrevValue() == end ? 0 : _currencyData->PrevValue();
    if (!_format.empty()) {
        if (_animate && end < limit) {
            // Beside a glide of 1 second the count takes 0.7; a glide of 0.3 or less gives 0,
            // never a negative time.
            _countTween = Tweens::Between(
                this, start, end, std::max(0.0f, _progress->AnimationDuration() - CountLead),
                [this, limit](int32_t shown) { _progress->SetProgressText(Localized(_format, shown, limit)); });
            _countTween->SetEase(_progress->AnimationEase());
        } else {
            _progress->SetProgressText(Localized(_format, end, limit));
        }
    }
    if (end < limit)
        _progress->SetData(static_cast<float>(end), static_cast<float>(limit), _animate);
    else
        _progress->SetData(1, 1, false);
}

} // namespace corvane
