/*
 * Shows the amount of one currency in up to three labels and keeps it current while the widget is
 * enabled. Signals from the currency, limit, player and shop managers, plus the static
 * CurrencyChangeEvent, lead to UpdateCurrency, which reads the total from the currency manager. It
 * then passes the total to SetValue, either at once or through a counting tween. The shown amount,
 * the shown limit and the end of the running count are kept between calls, and they decide whether
 * a change is drawn, delayed or ignored. The energy variant adds objects that are switched by the
 * player's premium state.
 */
#include "game/presentation/kit/widgets/currency/currency_item.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/screens/inspection/popup_info.h"

namespace corvane {
namespace {

const Registered<UICurrencyItem, UICurrencyEnergyItem> registered;

constexpr float ShakeHeight = 4;
constexpr float ShakeStepTime = 0.04f;
constexpr float LightAlpha = 0.3f;
// Below it, a counter with a limit shows the limit too.
constexpr int32_t LimitShownBelow = 1000;

} // namespace

void UICurrencyItem::Describe(Fields<UICurrencyItem>& f) {
    f("CurrencyId", &UICurrencyItem::CurrencyId);
    f("WaitRechange", &UICurrencyItem::WaitRechange);
    f("CurrencyCount", &UICurrencyItem::CurrencyCount);
    f("LobbyCount", &UICurrencyItem::_lobbyCount);
    f("Count", &UICurrencyItem::_count);
    f("LightImage", &UICurrencyItem::LightImage);
    f("CurrencyPanel", &UICurrencyItem::CurrencyPanel);
    f("PickupSound", &UICurrencyItem::PickupSound);
    f("CurrencyIcon", &UICurrencyItem::CurrencyIcon);
    f("ShowLimit", &UICurrencyItem::ShowLimit);
    f("ChangeTime", &UICurrencyItem::_changeTime);
    f.Method("OnInfoButtonClick", &UICurrencyItem::OnInfoButtonClick);
}

// Raises the static signal, so each enabled counter receives the call and drops it in OnPickup if
// the currency is not its own.
void UICurrencyItem::ChangeCurrency(const Ptr<CurrencyConfig>& config, bool instant) {
    CurrencyChangeEvent(config, instant);
}

// A counter without a valid currency matches nothing, whatever config is passed.
bool UICurrencyItem::IsThis(const Ptr<CurrencyConfig>& config) const {
    return _config.Valid() && ConfigId<CurrencyConfig>(config) == _config;
}

void UICurrencyItem::OnEnable() {
    // A currency given through SetData before enabling is kept; the CurrencyId link is just the
    // fallback.
    if (!_config.Valid())
        _config = CurrencyId.Id();
    LoadIcon();
    // Old tokens are disposed before subscribing again, so that enabling twice cannot make one
    // change arrive twice.
    for (Token& token : _subscriptions)
        token.Dispose();
    _subscriptions.clear();
    if (ShowLimit) {
        // The limit is fetched before UpdateCurrency below, because SetValue prints it along with
        // the amount.
        RefreshLimit();
        if (const Ref<IPlayerManager> player = AppController::Player())
            _subscriptions.push_back(player->PlayerChangeEvent.Subscribe(this, [this] { OnLimitChanged(); }));
        if (const Ref<ILimitManager> limits = AppController::Limit())
            _subscriptions.push_back(
                limits->ChangeEvent.Subscribe(this, [this](const ILimitData&) { OnLimitChanged(); }));
    }
    if (const Ref<IShopManager> shop = AppController::Shop())
        _subscriptions.push_back(
            shop->BonusEvent.Subscribe(this, [this](const RewardResultBase::List& rewards) { OnBonus(rewards); }));
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        _subscriptions.push_back(currencies->ChangeEvent.Subscribe(
            this, [this](const Ptr<CurrencyConfig>& config) { OnCurrencyChanged(config); }));
    // Enabling shows the current amount without counting up to it, since changes made while the
    // widget was disabled did not reach it.
    UpdateCurrency(true);
    _subscriptions.push_back(CurrencyChangeEvent.Subscribe(
        this, [this](const Ptr<CurrencyConfig>& config, bool instant) { OnPickup(config, instant); }));
}

void UICurrencyItem::OnDisable() {
    for (Token& token : _subscriptions)
        token.Dispose();
    _subscriptions.clear();
    Tweens::Kill(_shakeTween);
    Tweens::Kill(_countTween, true);
}

// The limit has to be refreshed before the amount: SetValue compares and prints _currencyLimit,
// and would otherwise use the previous currency's. UpdateCurrency is virtual, so the energy
// counter switches its objects here too.
void UICurrencyItem::SetData(ConfigId<CurrencyConfig> configId) {
    _config = configId;
    RefreshLimit();
    UpdateCurrency(true);
    LoadIcon();
}

void UICurrencyItem::LoadIcon() {
    if (!CurrencyIcon || !_config.Valid())
        return;
    if (const Ptr<CurrencyConfig> config = _config.Load())
        CurrencyIcon->SetSprite(config->Icon.Config());
}

// Yields 0 when there is no currency manager or no valid currency. It changes no text by itself; a
// following UpdateCurrency has to do that.
void UICurrencyItem::RefreshLimit() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    _currencyLimit = currencies && _config.Valid() ? currencies->GeneratorMax(_config) : 0;
}

void UICurrencyItem::UpdateCurrency(bool instant) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    if (!_config.Valid() || !currencies)
        return;
    const Ptr<ICurrencyData> data = currencies->Currency(_config);
    if (!data)
        return;
    // The total is the sum of both parts: a value of 500 with an additional value of 50 is shown
    // as 550.
    const int32_t target = data->Value() + data->AdditionalValue();
    // The previous count must stop first, or two tweens would write different amounts to the same
    // labels.
    Tweens::Kill(_countTween);
    if (instant) {
        SetValue(target);
        return;
    }
    // A changed limit gets past this check even when the amount is the same, so that the text can
    // pick up the new limit.
    if (_value == target && _limit == _currencyLimit)
        return;
    // Remembered for OnCurrencyChanged, which needs the end of the count, not the amount shown
    // halfway.
    _countTarget = target;
    // Each step goes through SetValue and so updates _value; a count that is interrupted at 130
    // continues from 130.
    _countTween = Tweens::Between(this, _value, target, _changeTime, [this](int32_t shown) { SetValue(shown); });
}

void UICurrencyItem::SetValue(int32_t value) {
    // Skips formatting when nothing visible changes. Both shown fields start at -1, so a first
    // amount of 0 still gets drawn.
    if (value == _value && _limit == _currencyLimit)
        return;
    _value = value;
    _limit = _currencyLimit;
    const std::string spaced = StringUtils::Int2StrSpaced(_value);
    for (const Ref<Label>& label : {CurrencyCount, _lobbyCount})
        if (label)
            label->SetText(spaced);
    // With ShowLimit, 45 of 100 reads "45/100". An amount of 999 still carries the limit, while
    // 1000 stands alone.
    if (_count)
        _count->SetText(ShowLimit && _value < LimitShownBelow
                            ? Args("{0}/{1}", spaced, StringUtils::Int2StrSpaced(_limit))
                            : spaced);
}

void UICurrencyItem::OnCurrencyChanged(const Ptr<CurrencyConfig>& config) {
    if (!IsThis(config))
        return;
    const Ptr<ICurrencyData> data = AppController::Currency()->Currency(_config);
    if (!data)
        return;
    const int32_t target = data->Value() + data->AdditionalValue();
    // A rise waits for its pickup. What falls below the end of a running count is spending, and shows now.
    const bool counting = _countTween && _countTween->IsPlaying();
    // With 100 shown and no count running, a change to 150 is left to OnPickup, while 80 is
    // counted down to at once. If a count from 100 to 200 has reached 130, a change to 150 is
    // above the shown amount but below the end, so the count is redirected to 150.
    if (WaitRechange && target >= _value && !(counting && target < _countTarget))
        return;
    UpdateCurrency(false);
}

// Does not look at WaitRechange: this is where a gain held back by OnCurrencyChanged becomes
// visible. An instant call skips the sound, shake and flash.
void UICurrencyItem::OnPickup(const Ptr<CurrencyConfig>& config, bool instant) {
    if (!IsThis(config))
        return;
    if (!instant)
        PickupAndShake();
    UpdateCurrency(instant);
}

void UICurrencyItem::OnBonus(const RewardResultBase::List& rewards) {
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (const Ptr<RewardResultCurrency> currency = reward.As<RewardResultCurrency>();
            currency && _config.Valid() && currency->Config == _config) {
            // One match is enough, because the total comes from the manager and not from the
            // reward; further matches would just restart the count.
            UpdateCurrency(false);
            return;
        }
}

void UICurrencyItem::OnLimitChanged() {
    RefreshLimit();
    UpdateCurrency(false);
}

void UICurrencyItem::PickupAndShake() {
    if (PickupSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(PickupSound.Config().Get(), Ref<Object>(this));
    // The sound above plays for each pickup, but a shake in progress is not restarted: its start
    // position would be read in mid-move and the panel would drift upwards.
    if (_shakeTween && _shakeTween->IsPlaying())
        return;
    if (CurrencyPanel) {
        const Ref<SceneObject> panel(&CurrencyPanel->Node());
        const Vector3 start = panel->LocalPosition();
        _shakeTween =
            Tweens::LocalMove(panel, start + Vector3(0, ShakeHeight, 0), ShakeStepTime)
                ->SetEase(Ease::OutQuad)
                ->OnComplete({this, [this, panel] {
                                  if (!panel)
                                      return;
                                  // The way back is stored in the same field, so the check above
                                  // and the kill in OnDisable cover both halves of the shake.
                                  _shakeTween =
                                      Tweens::LocalMove(panel, panel->LocalPosition() - Vector3(0, ShakeHeight, 0),
                                                        ShakeStepTime)
                                          ->SetEase(Ease::OutQuad);
                              }});
    }
    // The flash runs beside the shake: alpha rises from 0 to 0.3 in 0.04 seconds, then falls back
    // to 0 in the same time.
    if (LightImage) {
        LightImage->Alpha = 0;
        const Ref<CanvasGroup> light = LightImage;
        Tweens::Fade(light, LightAlpha, ShakeStepTime)->OnComplete({this, [light] {
                                                                        if (light)
                                                                            Tweens::Fade(light, 0, ShakeStepTime);
                                                                    }});
    }
}

void UICurrencyItem::OnInfoButtonClick() {
    const Ptr<CurrencyConfig> config = _config.Load();
    const Ref<IWindowManager> windows = AppController::Window();
    if (!config || !windows)
        return;
    // The slot may be null, and the popup is opened all the same; otherwise its count is set to 0
    // before it is handed over.
    const Ptr<UnislotData> slot = config->GetSlotData();
    if (slot)
        slot->Count = 0;
    windows->OpenWindow(Popup::Prefab().Id(),
                        Make<Popup::Data>(PopupSmallInfo::Prefab().Id(), Make<PopupInfoWindowData>(config, slot)),
                        false, false);
}

void UICurrencyEnergyItem::Describe(Fields<UICurrencyEnergyItem>& f) {
    f.Base<UICurrencyItem>();
    f("InfinityVisibleItem", &UICurrencyEnergyItem::_infinityVisibleItem);
    f("FiniteVisibleItem", &UICurrencyEnergyItem::_finiteVisibleItem);
}

// Runs on each path that updates the base counter, and switches the objects even if the base
// returned early. Without a player manager the player counts as not premium, so the finite objects
// are shown.
void UICurrencyEnergyItem::UpdateCurrency(bool instant) {
    UICurrencyItem::UpdateCurrency(instant);
    const Ref<IPlayerManager> player = AppController::Player();
    const bool premium = player && player->Premium();
    for (const Ref<SceneObject>& object : _infinityVisibleItem)
        if (object)
            object->SetActive(premium);
    for (const Ref<SceneObject>& object : _finiteVisibleItem)
        if (object)
            object->SetActive(!premium);
}

} // namespace corvane
