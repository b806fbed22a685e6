/*
 * Keeps at most one restart screen: Show builds it when there is none and otherwise only changes
 * its text, until Close destroys it.
 */
#include "game/ground/app/restart_logo.h"

#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"

namespace corvane {

void RestartLogo::Describe(Fields<RestartLogo>& f) {
    f("Text", &RestartLogo::Text).Required();
}

const Registered<RestartLogo> registered;

void RestartLogo::Show(std::string_view reason) {
    if (!_instance) {
        const auto screen = Instantiate(AssetLibrary::Current().LoadResource<SceneObject>("Prefabs/RestartAppScreen"));
        // The clean-up in Runner spares the root with this name.
        screen->SetName(std::string(Name));
        screen->KeepAcrossScenes();
        _instance = screen->GetComponent<RestartLogo>();
    }
    _instance->Text->SetText(std::string(reason));
}

void RestartLogo::Close() {
    // Cleared first, so a second Close does nothing and the next Show builds a new screen.
    if (const Ref<RestartLogo> shown = std::exchange(_instance, nullptr))
        shown->Node().Destroy();
}

} // namespace corvane
