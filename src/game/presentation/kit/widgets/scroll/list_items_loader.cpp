/*
 * Keeps one slot for each template, fills it with a child object, and empties it on hiding unless
 * the load is for once.
 */
#include "game/presentation/kit/widgets/scroll/list_items_loader.h"

#include "engine/scene/instantiate.h"

namespace corvane {
namespace {

const Registered<ListItemsLoader> registered;

} // namespace

void ListItemsLoader::Describe(Fields<ListItemsLoader>& f) {
    f("Prefabs", &ListItemsLoader::_prefabs);
    f("LoadOnce", &ListItemsLoader::_loadOnce);
}

void ListItemsLoader::OnCreate() {
    _loaded.resize(_prefabs.size());
    if (_loadOnce)
        Spawn();
}

void ListItemsLoader::OnEnable() {
    if (!_loadOnce)
        Spawn();
}

void ListItemsLoader::OnDisable() {
    if (_loadOnce)
        return;
    for (Ref<SceneObject>& item : _loaded) {
        if (const Ref<SceneObject> gone = std::exchange(item, nullptr))
            gone->Destroy();
    }
}

// Can run ahead of OnCreate, from the lobby pager's Init, so it sizes the slots itself. Filled
// slots and null templates are passed over.
void ListItemsLoader::Spawn() {
    _loaded.resize(_prefabs.size());
    for (size_t i = 0; i < _prefabs.size(); ++i) {
        if (!_loaded[i] && _prefabs[i])
            _loaded[i] = Instantiate(_prefabs[i], &Node());
    }
}

} // namespace corvane
