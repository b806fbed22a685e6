#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class CurrencyConfig;

// The counter of one currency: its icon and the amount, optionally against its refill's maximum. The amount is the
// currency manager's live value plus what is still flying towards it; a change counts there, and arriving currency
// shakes the counter, flashes it and plays the pickup sound.
class UICurrencyItem : public Component {
public:
    // Shared by every counter; each one picks out its own currency.
    static inline Signal<const Ptr<CurrencyConfig>&, bool> CurrencyChangeEvent;

    CurrencyConfigLink CurrencyId;
    // Gains wait for the pickup of their flying icons; spending shows at once.
    bool WaitRechange = true;
    Ref<Label> CurrencyCount;
    Ref<CanvasGroup> LightImage;
    Ref<RectTransform> CurrencyPanel;
    SoundEventsChainLink PickupSound;
    Ref<Image> CurrencyIcon;
    // Shows and follows the refill's maximum.
    bool ShowLimit = false;

    static void Describe(Fields<UICurrencyItem>& f);

    // Flying currency has landed, or its pending amount was reset: every counter of it catches up.
    static void ChangeCurrency(const Ptr<CurrencyConfig>& config, bool instant = false);

    // Another currency: its limit, its amount at once and its icon.
    void SetData(ConfigId<CurrencyConfig> configId);
    virtual void UpdateCurrency(bool instant = false);
    int32_t Value() const { return _value; }
    void SetValue(int32_t value);
    void OnInfoButtonClick();

    void OnEnable() override;
    void OnDisable() override;

protected:
private:
    void RefreshLimit();
    void OnCurrencyChanged(const Ptr<CurrencyConfig>& config);
    void OnPickup(const Ptr<CurrencyConfig>& config, bool instant);
    void OnBonus(const RewardResultBase::List& rewards);
    void OnLimitChanged();
    void PickupAndShake();
    void LoadIcon();
    bool IsThis(const Ptr<CurrencyConfig>& config) const;

    Ref<Label> _lobbyCount;
    Ref<Label> _count;
    float _changeTime = 0.5f;
    ConfigId<CurrencyConfig> _config;
    int32_t _currencyLimit = -1;
    int32_t _value = -1;
    int32_t _limit = -1;
    // Where the running count ends.
    int32_t _countTarget = 0;
    Ref<Tween> _countTween;
    Ref<Tween> _shakeTween;
    std::vector<Token> _subscriptions;
};

// The energy counter: the same, with objects that show an endless supply to a premium player.
class UICurrencyEnergyItem final : public UICurrencyItem {
public:
    static void Describe(Fields<UICurrencyEnergyItem>& f);

    void UpdateCurrency(bool instant = false) override;

private:
    std::vector<Ref<SceneObject>> _infinityVisibleItem;
    std::vector<Ref<SceneObject>> _finiteVisibleItem;
};

} // namespace corvane
