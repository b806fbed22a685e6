#pragma once

#include "base/token.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class CurrencyCapacityProgress;
class ICurrencyData;
class ProgressBar;

// A bar of one currency against its limiter's limit, a store that fills up, kept current while shown. A rise counts up
// in the bar's text.
class UICurrencyProgress final : public Component {
public:
    static void Describe(Fields<UICurrencyProgress>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateProgress();

    bool _animate = true;
    CurrencyConfigLink _currency;
    Ptr<ICurrencyData> _currencyData;
    Ref<ProgressBar> _progress;
    Ref<CurrencyCapacityProgress> _capacityProgress;
    std::string _format; // {0} the value, {1} the limit; empty writes no text.
    Token _changeToken;
    Ref<Tween> _countTween;
};

} // namespace corvane
