/*
 * Switches a sample popup and a sample toast on and off; Escape closes the popup, and a routine
 * hides the toast.
 */
#include "game/presentation/scenes/gallery.h"

#include "base/fields/fields.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace corvane {

constexpr float ToastSeconds = 2.5f;

const Registered<Gallery> registered;

void Gallery::Describe(Fields<Gallery>& f) {
    f("Popup", &Gallery::_popup).Required();
    f("Toast", &Gallery::_toast).Required();
    f.Method("OpenPopup", &Gallery::OpenPopup);
    f.Method("ClosePopup", &Gallery::ClosePopup);
    f.Method("ShowToast", &Gallery::ShowToast);
}

void Gallery::OnTick() {
    if (Input::Get().WasPressed(KeyCode::Escape))
        ClosePopup();
}

void Gallery::OpenPopup() {
    _popup->SetActive(true);
}

void Gallery::ClosePopup() {
    _popup->SetActive(false);
}

void Gallery::ShowToast() {
    // Stopping the running routine restarts the time: asked for again after 2 seconds, the toast
    // stays until 4.5, where the old routine would have hidden it at 2.5.
    StopRoutine(_toastShowing);
    _toastShowing = StartRoutine(KeepToastUp());
}

Routine Gallery::KeepToastUp() {
    _toast->SetActive(true);
    co_yield WaitSeconds(ToastSeconds);
    _toast->SetActive(false);
}

} // namespace corvane
