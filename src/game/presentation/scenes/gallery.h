#pragma once

#include "engine/scene/component.h"

namespace corvane {

// The component of the scene that shows the interface kit. It opens the sample popup and the sample toast.
class Gallery final : public Component {
public:
    static void Describe(Fields<Gallery>& f);

private:
    void OnTick() override;
    void OpenPopup();
    void ClosePopup();
    void ShowToast();
    Routine KeepToastUp();

    Ref<SceneObject> _popup;
    Ref<SceneObject> _toast;
    RoutineHandle _toastShowing;
};

} // namespace corvane
