/*
 * Two kinds of reward entry for the popup. The crystal entry waits a frame in Count, then runs one
 * sequence that counts the bonus and the value down while icons fly off, and closes itself when
 * that sequence completes; a tap or a release completes it early. The offer entry has its
 * presenter switch on as many lines as there are features and fill them in, and it is finished
 * from the start.
 */
#include "game/presentation/kit/rewards/crystals_reward_view.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/screens/shop/offer_feature_view.h"

#include <cmath>
#include <string>

namespace corvane {
namespace {

const Registered<CrystalsRewardView, OfferFeaturesRewardView> registered;

void Write(const Ref<Label>& text, int32_t amount, std::string_view prefix) {
    if (!text)
        return;
    // Below 1 the text is hidden with its old string left in it; 25 with a plus as prefix reads
    // +25.
    text->Node().SetActive(amount >= 1);
    if (amount >= 1)
        text->SetText(std::string(prefix) + std::to_string(amount));
}

} // namespace

void CrystalsRewardView::Describe(Fields<CrystalsRewardView>& f) {
    f("OpenSound", &CrystalsRewardView::_openSound);
    f("ValueText", &CrystalsRewardView::_valueText);
    f("BonusText", &CrystalsRewardView::_bonusText);
    f("FlySource", &CrystalsRewardView::_flySource);
}

void CrystalsRewardView::OnEnable() {
    if (!_openSound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(_openSound.Config().Get(), Ref<Object>(this));
}

void CrystalsRewardView::SetValue(int32_t value) {
    _value = value;
    Write(_valueText, value, "");
}

void CrystalsRewardView::SetBonus(int32_t bonus) {
    _bonus = bonus;
    Write(_bonusText, bonus, "+");
}

void CrystalsRewardView::SetValue(int32_t value, int32_t bonus) {
    SetValue(value);
    SetBonus(bonus);
}

void CrystalsRewardView::StartStep() {
    StopRoutine(_routine);
    _routine = StartRoutine(Count());
}

Routine CrystalsRewardView::Count() {
    // Covers the frame before _sequence exists, so that Finished does not answer true too early.
    _counting = true;
    co_yield NextFrame{};
    _counting = false;
    const int32_t total = _value + _bonus;
    // Nothing to fly: the entry ends at once.
    if (total <= 0) {
        ActionClose();
        co_return;
    }
    const Ptr<CurrencyConfig> crystals = CurrencyManagerConfig::Instance()->CrystalCurrency.Load();
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    const float time = flights ? flights->CurrencyWaitTime(crystals, total) : 0;
    // Splits the time by amount, so both parts run down at one pace: with 80 crystals, a bonus of
    // 20 and a time of 1, the bonus takes 0.2 and the value the next 0.8. The total is above 0
    // here, so the division holds.
    const auto share = [&](int32_t amount) { return time * static_cast<float>(amount) / static_cast<float>(total); };
    const Ref<TweenSequence> counts = Tweens::Sequence(this);
    counts->Append(Tweens::To(
        this, [this] { return static_cast<float>(_bonus); },
        [this](float bonus) { SetBonus(static_cast<int32_t>(std::nearbyint(bonus))); }, 0.0f, share(_bonus)));
    counts->Append(Tweens::To(
        this, [this] { return static_cast<float>(_value); },
        [this](float value) { SetValue(static_cast<int32_t>(std::nearbyint(value))); }, 0.0f, share(_value)));
    _sequence = Tweens::Sequence(this);
    _sequence->Append(counts);
    // Without a flight, as when no target is found, the countdown alone carries the entry to its
    // end.
    if (flights && _flySource)
        if (const Ref<TweenSequence> flight = flights->FlyCurrency(crystals, total, _flySource->Position(), false, {}))
            _sequence->Join(flight);
    _sequence->OnComplete({this, [this] { ActionClose(); }});
}

bool CrystalsRewardView::Finished() const {
    return !_counting && (!_sequence || !_sequence->IsPlaying());
}

void CrystalsRewardView::Complete() {
    // _sequence is emptied first: completing runs ActionClose, which can lead back here through
    // Release, and that inner call then finds nothing to complete.
    if (const Ptr<TweenSequence> sequence = std::exchange(_sequence, nullptr).Lock())
        sequence->Complete();
}

void CrystalsRewardView::NextStep() {
    Complete();
    SetValue(0);
}

void CrystalsRewardView::Release() {
    StopRoutine(_routine);
    _counting = false;
    Complete();
    RewardPopupView::Release();
}

OfferFeaturesRewardPresenter::OfferFeaturesRewardPresenter(std::optional<std::vector<OfferFeature>> features)
    : _features(std::move(features)) {}

// Defined here because the header only declares OfferFeature, and destroying the vector needs the
// whole type.
OfferFeaturesRewardPresenter::~OfferFeaturesRewardPresenter() = default;

void OfferFeaturesRewardPresenter::OnOpen(IOfferFeaturesRewardView& view) {
    if (!_features)
        return;
    view.SetFeatureCount(static_cast<int32_t>(_features->size()));
    for (size_t i = 0; i < _features->size(); ++i)
        if (IOfferFeatureView* line = view.GetFeatureView(static_cast<int32_t>(i))) {
            line->SetIcon((*_features)[i].Icon.Config());
            line->SetTitle((*_features)[i].TitleFormatted());
        }
}

void OfferFeaturesRewardView::Describe(Fields<OfferFeaturesRewardView>& f) {
    f("FeatureViews", &OfferFeaturesRewardView::_featureViews);
}

void OfferFeaturesRewardView::SetFeatureCount(int32_t count) {
    // Goes over the whole list and not just the first lines, so those not needed are switched off:
    // a count of 2 with four lines turns 2 and 3 off.
    for (size_t i = 0; i < _featureViews.size(); ++i)
        if (_featureViews[i])
            _featureViews[i]->Node().SetActive(static_cast<int32_t>(i) < count);
}

IOfferFeatureView* OfferFeaturesRewardView::GetFeatureView(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < _featureViews.size() ? _featureViews[index].Get() : nullptr;
}

} // namespace corvane
