#pragma once

#include "base/routine_runner.h"
#include "base/token.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class AnimationPlayer;
class ButtonController;
class IRuleData;

// A piece of the interface that lives by one schedule rule: while its object is shown it follows the rule, and counts
// it as active exactly while the rule's state is Active. Every notice of the rule calls one of the hooks again, even
// in the same state, so each hook bears a repeated call.
class UIRuleElement : public Component {
public:
    static void Describe(Fields<UIRuleElement>& f);

    const RuleConfigLink& RuleConfig() const { return _ruleConfig; }
    // An empty link turns the element inactive.
    void SetRuleConfig(RuleConfigLink rule);
    bool IsActive() const { return _active; }

    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

    void OnCreate() override;
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

protected:
    void Subscribe();
    void Unsubscribe() { _onRuleChangeToken.Dispose(); }
    void Handle(const IRuleData* data);

    RuleConfigLink _ruleConfig;
    bool _active = false;
    Token _onRuleChangeToken;
};

// Shows one set of objects while the rule is active and another while it is not.
class UiRuleActivator final : public UIRuleElement {
public:
    static void Describe(Fields<UiRuleActivator>& f);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::vector<Ref<SceneObject>> _activeItems;
    std::vector<Ref<SceneObject>> _inactiveItems;
};

// The same with clips: the activation clip and then the idle loop, and on deactivation the deactivation clip, after
// which the objects swap back. Without a deactivation clip they swap at once.
class UIRuleAnimation final : public UIRuleElement {
public:
    static void Describe(Fields<UIRuleAnimation>& f);

    void OnActivate() override;
    void OnDeactivate() override;

    void OnCreate() override;

private:
    void Show(bool active) const;
    Routine Deactivation();

    std::vector<Ref<SceneObject>> _activeObjects;
    std::vector<Ref<SceneObject>> _inactive;
    std::string _idle;
    std::string _activate;
    std::string _deactivate;
    Ref<AnimationPlayer> _animation;
    RoutineHandle _deactivateRoutine;
};

// A countdown to the end of the rule's active part, once a second, and a button that works only while it is active.
class UiRuleTimer : public UIRuleElement {
public:
    static void Describe(Fields<UiRuleTimer>& f);

    void OnActivate() override;
    void OnDeactivate() override;
    void UpdateButton(bool active);

    void OnDisable() override;

private:
    void OnSecond();

    Ref<Label> _timer;
    Ref<ButtonController> _button;
    bool _hideButton = false;
    std::string _timeFormat; // A key whose {0} takes the time; empty shows the time alone.
    Token _secondToken;
};

// The countdown of the active battle pass's shop.
class UiRuleTimerBattlePass final : public UiRuleTimer {
public:
    static void Describe(Fields<UiRuleTimerBattlePass>& f);

    void OnCreate() override;
};

} // namespace corvane
