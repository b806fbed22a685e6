#include "game/ground/content/assets/engine_object_link.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"

namespace corvane {
namespace {

constexpr std::string_view NoComponent = "Can't get component {0} from gameObject \"{1}\"";
constexpr std::string_view NotFound = "Object not found {0}";

Ptr<Object> ComponentOf(const Ptr<Object>& root, AssetClass type) {
    for (const Ptr<Component>& component : root.As<SceneObject>()->Components()) {
        if (type.Fits(component))
            return component;
    }
    return nullptr;
}

} // namespace

Ptr<Object> detail::LoadLinked(uint32_t id, AssetClass type, bool isComponent) {
    if (id == 0)
        return nullptr;
    const Ptr<Object> loaded =
        AppController::Assets()->LoadObject(id, isComponent ? AssetClass::Of<SceneObject>() : type);
    if (!loaded || !isComponent)
        return loaded;
    const Ptr<Object> component = ComponentOf(loaded, type);
    if (!component)
        Log::Error(NoComponent, type, ResourceSystem::NameOf(id));
    return component;
}

Routine detail::LoadLinked(ObjectLinkBase link, AssetClass type, bool isComponent, bool isStrict,
                           Callback<void(Ptr<Object>)> done) {
    Ptr<Object> loaded;
    if (link) {
        co_yield AppController::Assets()->LoadObject(link.ConfigId(),
                                                     isComponent ? AssetClass::Of<SceneObject>() : type,
                                                     {Owner::None(), [&](Ptr<Object> object) { loaded = object; }});
    }
    if (!loaded)
        Log::Error(NotFound, link);
    else if (isComponent && !(loaded = ComponentOf(loaded, type)))
        Log::Info(NoComponent, type, link);

    done(loaded);
    if (isStrict && !loaded)
        ThrowObjectNotFound(link);
}

void detail::ThrowObjectNotFound(const ObjectLinkBase& link) {
    throw NullError(Args(NotFound, link));
}

} // namespace corvane
