/*
 * Keeps parts of the interface in step with the state of a rule. The base element subscribes to
 * its rule at the rule manager and turns a report into OnActivate or OnDeactivate, which the other
 * elements fill in: one switches objects, one adds clips, one runs a countdown beside a button,
 * and the last is that countdown on the active battle pass's shop rule. A missing rule, manager or
 * data counts as inactive.
 */
#include "game/presentation/kit/widgets/rules/rule_elements.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {
namespace {

const Registered<UiRuleActivator, UIRuleAnimation, UiRuleTimer, UiRuleTimerBattlePass> registered;

void SetAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

} // namespace

void UIRuleElement::Describe(Fields<UIRuleElement>& f) {
    f("RuleConfig", &UIRuleElement::_ruleConfig);
}

// The element takes its inactive look before any rule has been asked.
void UIRuleElement::OnCreate() {
    _active = false;
    OnDeactivate();
}

// The old rule's listener goes before the link changes; Subscribe then applies the new rule's
// state at once.
void UIRuleElement::SetRuleConfig(RuleConfigLink rule) {
    Unsubscribe();
    _ruleConfig = std::move(rule);
    Subscribe();
}

// May be called repeatedly: the old subscription is dropped first, so changes are not handled
// twice.
void UIRuleElement::Subscribe() {
    Unsubscribe();
    if (!_ruleConfig) {
        // Without a rule, an element that is already inactive is left alone.
        if (_active) {
            _active = false;
            OnDeactivate();
        }
        return;
    }
    const Ref<IRuleManager> rules = AppController::Rule();
    if (!rules) {
        Handle(nullptr);
        return;
    }
    _onRuleChangeToken =
        rules->SubscribeOnRuleChange(_ruleConfig.Id(), {this, [this](const IRuleData& data) { Handle(&data); }});
    // The subscription covers later changes; the present state is read here.
    const Ref<IRuleData> data = rules->Rule(_ruleConfig.Id());
    Handle(data ? &*data : nullptr);
}

// The state is not compared with the last one, so an override can be called twice in a row for the
// same state and must bear it.
void UIRuleElement::Handle(const IRuleData* data) {
    _active = data && data->State() == RuleState::Active;
    if (_active)
        OnActivate();
    else
        OnDeactivate();
}

void UiRuleActivator::Describe(Fields<UiRuleActivator>& f) {
    f.Base<UIRuleElement>();
    f("ActiveItems", &UiRuleActivator::_activeItems);
    f("InactiveItems", &UiRuleActivator::_inactiveItems);
}

void UiRuleActivator::OnActivate() {
    SetAll(_activeItems, true);
    SetAll(_inactiveItems, false);
}

void UiRuleActivator::OnDeactivate() {
    SetAll(_activeItems, false);
    SetAll(_inactiveItems, true);
}

void UIRuleAnimation::Describe(Fields<UIRuleAnimation>& f) {
    f.Base<UIRuleElement>();
    f("Active", &UIRuleAnimation::_activeObjects);
    f("Inactive", &UIRuleAnimation::_inactive);
    f("Idle", &UIRuleAnimation::_idle);
    f("Activate", &UIRuleAnimation::_activate);
    f("Deactivate", &UIRuleAnimation::_deactivate);
    f("Animation", &UIRuleAnimation::_animation);
}

void UIRuleAnimation::OnCreate() {
    // With a closing clip, OnDeactivate leaves the active objects in sight until the clip ends. A
    // new element should not show them that long, so they are hidden before the base calls it.
    Show(false);
    UIRuleElement::OnCreate();
}

void UIRuleAnimation::Show(bool active) const {
    SetAll(_activeObjects, active);
    SetAll(_inactive, !active);
}

void UIRuleAnimation::OnActivate() {
    // A deactivation still waiting would hide the active objects again when it ends.
    StopRoutine(_deactivateRoutine);
    Show(true);
    if (!_animation)
        return;
    if (!_activate.empty())
        _animation->Play(_activate);
    // Queued, so it follows the activation clip instead of cutting it off.
    if (!_idle.empty())
        _animation->PlayQueued(_idle);
}

void UIRuleAnimation::OnDeactivate() {
    // Only one deactivation waits at a time.
    StopRoutine(_deactivateRoutine);
    if (_deactivate.empty() || !_animation || !_animation->State(_deactivate)) {
        // Nothing would end the looping idle clip.
        if (_animation)
            _animation->Stop();
        Show(false);
        return;
    }
    // The active objects stay in sight while the closing clip plays; the routine swaps them
    // afterwards.
    _animation->CrossFade(_deactivate);
    _deactivateRoutine = StartRoutine(Deactivation());
}

// A player that goes away meanwhile ends the wait as well, so the swap still happens.
Routine UIRuleAnimation::Deactivation() {
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame{};
    _deactivateRoutine = nullptr;
    Show(false);
}

void UiRuleTimer::Describe(Fields<UiRuleTimer>& f) {
    f.Base<UIRuleElement>();
    f("Timer", &UiRuleTimer::_timer);
    f("Button", &UiRuleTimer::_button);
    f("HideButton", &UiRuleTimer::_hideButton);
    f("TimeFormat", &UiRuleTimer::_timeFormat);
}

void UiRuleTimer::OnActivate() {
    // Fills the text now instead of leaving it old until the first tick.
    OnSecond();
    // A repeated activation must not tick twice a second.
    _secondToken.Dispose();
    if (const Ref<ITimeManager> time = AppController::Time())
        _secondToken = time->SecondEvent.Subscribe(this, [this] { OnSecond(); });
    UpdateButton(true);
}

void UiRuleTimer::OnDeactivate() {
    _secondToken.Dispose();
    UpdateButton(false);
}

void UiRuleTimer::OnDisable() {
    _secondToken.Dispose();
    UIRuleElement::OnDisable();
}

// The rule's data is read again on a tick, so a changed end of the period is followed. Without
// data or a clock the text is emptied, but the subscription stays.
void UiRuleTimer::OnSecond() {
    const Ref<IRuleManager> rules = AppController::Rule();
    const Ref<IRuleData> data = rules && _ruleConfig ? rules->Rule(_ruleConfig.Id()) : nullptr;
    const Ref<ITimeManager> time = AppController::Time();
    if (!data || !time) {
        if (_timer)
            _timer->SetText("");
        return;
    }
    // Below zero the period is over: the text is emptied and the ticking stops. At exactly zero
    // the time is still shown.
    const TimeSpan remaining = data->Period().ActiveInterval.End - time->SystemTimeUTC();
    if (remaining < TimeSpan::Zero) {
        if (_timer)
            _timer->SetText("");
        _secondToken.Dispose();
        return;
    }
    if (!_timer)
        return;
    const std::string shown = CommonUtility::FormatTimeSpan(remaining, 2, true, " ");
    _timer->SetText(_timeFormat.empty() ? shown : Localized(_timeFormat, shown));
}

// While the rule is inactive the button is either hidden or, without `_hideButton`, left in its
// place but disabled.
void UiRuleTimer::UpdateButton(bool active) {
    if (!_button)
        return;
    if (_hideButton) {
        _button->Node().SetActive(active);
        return;
    }
    _button->SetEnabled(active, true, true);
    _button->SetState(active ? ButtonState::CallToAction : ButtonState::Disabled);
}

void UiRuleTimerBattlePass::Describe(Fields<UiRuleTimerBattlePass>& f) {
    f.Base<UiRuleTimer>();
}

// The active pass's shop rule takes the place of the rule from the fields. Without a pass manager
// or an active pass the element keeps the rule it has.
void UiRuleTimerBattlePass::OnCreate() {
    _active = false;
    OnDeactivate();
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    if (!passes)
        return;
    if (const Ptr<BattlePassConfig> pass = passes->ActiveBattlePassConfig().Load()) {
        _ruleConfig = RuleConfigLink(pass->ShopRuleConfig);
        // The link was set directly, so the subscription has to be made anew for it; this also
        // applies the rule's present state.
        Unsubscribe();
        Subscribe();
    }
}

} // namespace corvane
