/*
 * Describes and registers the configs that open windows, and loads a presenter config by its id. A
 * prefab config opens its own prefab through the window manager and reports whether that worked,
 * so a caller learns of a failure from the result alone.
 */
#include "game/ui/framework/presenter_config.h"

#include "game/app/app_controller.h"
#include "game/content/configs/resource_system.h"

namespace corvane {

void OpenWindowPrefabConfig::Describe(Fields<OpenWindowPrefabConfig>& f) {
    f.With(ConfigTypeId{104});
    f("Prefab", &OpenWindowPrefabConfig::Prefab);
}

void OpenWindowGameEventPresenterConfig::Describe(Fields<OpenWindowGameEventPresenterConfig>& f) {
    f.With(ConfigTypeId{103});
    // Unlike the other fields described here, this one is marked as required.
    f("GameEventConfig", &OpenWindowGameEventPresenterConfig::GameEventConfig).Required();
}

void PreloadItem::Describe(Fields<PreloadItem>& f) {
    f("Pool", &PreloadItem::Pool);
    f("Prefab", &PreloadItem::Prefab);
    f("Count", &PreloadItem::Count);
}

// PreloadItem is registered along with the two configs, though it has no config type id.
const Registered<OpenWindowPrefabConfig, OpenWindowGameEventPresenterConfig, PreloadItem> registered;

bool OpenWindowPrefabConfig::Open(const Ptr<IPresenterParameters>&, bool) const {
    // Asked for as optional, so a call made while there is no window manager opens nothing and
    // returns false.
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    // The presenter parameters and the flag are not used: the prefab is opened the same way
    // whatever the caller passes.
    return windows && windows->OpenWindow(ViewPrefab(), nullptr, false, false);
}

PrefabId OpenWindowGameEventPresenterConfig::ViewPrefab() const {
    NotBuilt("the banners of game events");
    return PrefabId::Invalid;
}

bool OpenWindowGameEventPresenterConfig::CanOpen(const Ptr<IPresenterParameters>&) const {
    NotBuilt("the banners of game events");
    return false;
}

bool OpenWindowGameEventPresenterConfig::Open(const Ptr<IPresenterParameters>&, bool) const {
    NotBuilt("the banners of game events");
    return false;
}

Ptr<AbstractPresenterConfig> PresenterConfigExtensions::Load(ConfigId<AbstractPresenterConfig> configId) {
    // An invalid id gives null without asking the resource system, so callers must check the
    // result before they use it.
    return configId.Valid() ? ResourceSystem::Load<AbstractPresenterConfig>(configId.Id) : nullptr;
}

} // namespace corvane
