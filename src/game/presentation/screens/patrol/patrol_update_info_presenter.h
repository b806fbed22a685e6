/*
 * Declares a popup without any logic of its own: its config supplies empty parameters, its factory
 * opens the prefab, and its presenter has nothing to fill in or undo.
 */
#pragma once

#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"

namespace corvane {

class IViewManager;

// Empty, yet needed as a type: it ties the config to the factory through their template arguments.
struct PatrolUpdateInfoPresenterParameters : Object, IPresenterParameters {};

// The patrol's news about its latest changes; all of it is in the template.
class IPatrolUpdateInfoView : public IWindowView {};

class PatrolUpdateInfoPresenter final : public Object, public IWindowPresenter<IPatrolUpdateInfoView> {
public:
    // Nothing is subscribed on opening, so closing has nothing to release. Anything added to
    // OnOpen that outlives the call needs its counterpart in OnClose.
    void OnOpen(IPatrolUpdateInfoView&) override {}
    void OnClose(IPatrolUpdateInfoView&) override {}
};

class PatrolUpdateInfoPresenterFactory final : public Object,
                                               public IPresenterFactory<PatrolUpdateInfoPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // A valid prefab is the whole condition; null parameters are accepted, since Open does not
    // read them either.
    bool CanOpen(PrefabId prefab, const Ptr<PatrolUpdateInfoPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolUpdateInfoPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
};

class PatrolUpdateInfoPresenterConfig final
    : public PresenterConfig<PatrolUpdateInfoPresenterParameters, PatrolUpdateInfoPresenterFactory> {
public:
    static void Describe(Fields<PatrolUpdateInfoPresenterConfig>& f);

protected:
    Ptr<PatrolUpdateInfoPresenterParameters> Parameters() const override {
        return Make<PatrolUpdateInfoPresenterParameters>();
    }
};

// The popup's content in the shared popup shell.
class PatrolUpdateInfoView final : public PopupContentView<IPatrolUpdateInfoView> {
public:
    static void Describe(Fields<PatrolUpdateInfoView>& f);
};

} // namespace corvane
