/*
 * Describes the fields of two config types and registers them, opens a plain window straight
 * through the window manager, and turns a config id into the config that the by-link helpers work
 * on.
 */
#include "game/ground/windows/presenter_config.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/configs/resource_system.h"

namespace corvane {

void OpenWindowPrefabConfig::Describe(Fields<OpenWindowPrefabConfig>& f) {
    f.With(ConfigTypeId{104});
    f("Prefab", &OpenWindowPrefabConfig::Prefab);
}

void PreloadItem::Describe(Fields<PreloadItem>& f) {
    f("Pool", &PreloadItem::Pool);
    f("Prefab", &PreloadItem::Prefab);
    f("Count", &PreloadItem::Count);
}

const Registered<OpenWindowPrefabConfig, PreloadItem> registered;

bool OpenWindowPrefabConfig::Open(const Ptr<IPresenterParameters>&, bool) const {
    // The window manager is looked up as optional, so without one this gives false; the parameters
    // and the stack flag are ignored.
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    return windows && windows->OpenWindow(ViewPrefab(), nullptr, false, false);
}

Ptr<AbstractPresenterConfig> PresenterConfigExtensions::Load(ConfigId<AbstractPresenterConfig> configId) {
    // An invalid id gives null without a call to ResourceSystem.
    return configId.Valid() ? ResourceSystem::Load<AbstractPresenterConfig>(configId.Id) : nullptr;
}

} // namespace corvane
