#pragma once

#include "base/token.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"

namespace corvane {

class IBattlePassManager;
class IGameEventData;
class IGameEventManager;
class ITimeManager;
class IViewManager;
class Label;

// The rules popup as its presenter sees it: one live line under the rules of its template.
class IUniversalEventRulesView : public IWindowView {
public:
    virtual void SetRemaining(const std::string& label, TimeSpan remaining) = 0;
};

struct UniversalEventRulesPresenterParameters : Object, IPresenterParameters {
    std::string EventEndsInText;
    std::string RewardsAvailableText;
};

// While the pass's stage runs, the time to the stage's end; once it is over and the pass still runs, the time to the
// pass's end. Neither: the popup closes itself within a second.
class UniversalEventRulesPresenter final : public AbstractPresenter<IUniversalEventRulesView> {
public:
    UniversalEventRulesPresenter(Ref<ITimeManager> time, Ptr<UniversalEventRulesPresenterParameters> parameters,
                                 Ref<IGameEventData> fullEvent, Ref<IGameEventData> activeEvent);

protected:
    void DoOpen(IUniversalEventRulesView& view) override;
    void DoClose(IUniversalEventRulesView& view) override;

private:
    void OnSecond();

    Ref<ITimeManager> _timeManager;
    Ptr<UniversalEventRulesPresenterParameters> _parameters;
    Ref<IGameEventData> _fullGameEvent;
    Ref<IGameEventData> _activeGameEvent;
    Token _second;
};

class UniversalEventRulesPresenterFactory final : public Object,
                                                  public IPresenterFactory<UniversalEventRulesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<UniversalEventRulesPresenterParameters>&) override {
        return prefab.Valid();
    }
    bool Open(PrefabId prefab, const Ptr<UniversalEventRulesPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<ITimeManager> _timeManager;
    Ref<IBattlePassManager> _battlePassManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IViewManager> _viewManager;
};

class UniversalEventRulesPresenterConfig final
    : public PresenterConfig<UniversalEventRulesPresenterParameters, UniversalEventRulesPresenterFactory> {
public:
    std::string EventEndsInText;
    std::string RewardsAvailableText;

    static void Describe(Fields<UniversalEventRulesPresenterConfig>& f);

protected:
    Ptr<UniversalEventRulesPresenterParameters> Parameters() const override;
};

class UniversalEventRulesView final : public PopupContentView<IUniversalEventRulesView> {
public:
    static void Describe(Fields<UniversalEventRulesView>& f);

    void SetRemaining(const std::string& label, TimeSpan remaining) override;

private:
    Ref<Label> _timerLabel;
    Ref<Label> _timer;
};

} // namespace corvane
