/*
 * Shows message bubbles and takes them away again. The manager spawns a copy of a template, from
 * the UI pool if there is one, and keeps it in a list. The copy plays its sound when enabled, or
 * once the loading screen hides. When its animation ends it raises NeedToDestroyEvent, which leads
 * the manager to Hide, where the copy goes back to its pool or is destroyed.
 */
#include "game/model/battle/visuals/message_bubble.h"

#include "base/fields/fields.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/scenes/i_loadscreen_manager.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<MessageBubbleController> registered;

} // namespace

void MessageBubbleController::Describe(Fields<MessageBubbleController>& f) {
    f("ShowType", &MessageBubbleController::ShowType);
    f("_spawnPosition", &MessageBubbleController::_spawnPosition);
    f("_sound", &MessageBubbleController::_sound);
    f.Method("OnAnimationEnd", &MessageBubbleController::OnAnimationEnd);
}

void MessageBubbleController::OnAnimationEnd() {
    NeedToDestroyEvent(*this);
}

void MessageBubbleController::OnEnable() {
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    if (loading && loading->Active())
        _loadingToken = loading->HideScreenEvent.Subscribe(this, [this] {
            // Emptying the token marks the wait as over, so WaitsForLoadingScreen turns false
            // before the sound plays.
            _loadingToken = {};
            PlaySound();
        });
    else
        PlaySound();
}

void MessageBubbleController::OnDisable() {
    // A pooled bubble can be shown again, and Show adds a handler each time, so the old ones must
    // go or they would pile up.
    NeedToDestroyEvent.Clear();
    _loadingToken = {};
}

void MessageBubbleController::PlaySound() {
    if (!_sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(SoundEvent(_sound.Config(), SoundEventType::Play), Ref<Object>(this));
}

MessageBubbleManager::~MessageBubbleManager() {
    Clear();
}

bool MessageBubbleManager::Show(const MessageBubbleControllerLink& link) {
    return link ? Show(link.Config()) : false;
}

// The argument is the template; the list and the event handler get the spawned copy.
bool MessageBubbleManager::Show(const Ref<MessageBubbleController>& bubble) {
    if (!bubble)
        return false;
    // Drops references to bubbles that are already gone, which would otherwise make the list look
    // occupied and block a bubble of type Hide.
    std::erase_if(_list, [](const Ref<MessageBubbleController>& shown) { return !shown; });
    switch (bubble->ShowType) {
    case BubbleShowType::Hide:
        if (!_list.empty())
            return false;
        break;
    // The old bubbles go before the new one is spawned, so they are gone even if the spawn then
    // fails.
    case BubbleShowType::Force: Clear(); break;
    case BubbleShowType::Normal: break;
    }
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> object =
        pool ? pool->Spawn(&bubble->Node(), bubble->SpawnPosition(), Quaternion::Identity)
             : Instantiate(Ref(&bubble->Node()), bubble->SpawnPosition(), Quaternion::Identity);
    const Ref<MessageBubbleController> shown = object ? object->GetComponent<MessageBubbleController>() : nullptr;
    if (!shown)
        return false;
    _list.push_back(shown);
    shown->NeedToDestroyEvent.Add(_listener, [this](MessageBubbleController& done) { OnNeedToDestroy(done); });
    return true;
}

// Works for a bubble outside the list too: the erase then finds nothing, and the object is still
// removed.
void MessageBubbleManager::Hide(const Ref<MessageBubbleController>& bubble) {
    if (!bubble)
        return;
    std::erase(_list, bubble);
    const Ref<SceneObject> object = &bubble->Node();
    // Only an object whose marker names a pool can be despawned; one made by Instantiate without a
    // pool is destroyed.
    if (const Ref<PoolMarker> marker = object->GetComponent<PoolMarker>(); marker && marker->Pool())
        marker->Despawn();
    else
        object->Destroy();
}

void MessageBubbleManager::Clear() {
    // Hide erases from _list, which would invalidate a loop over it, so the list is moved out
    // first and the loop walks the local copy.
    const std::vector<Ref<MessageBubbleController>> shown = std::exchange(_list, {});
    for (const Ref<MessageBubbleController>& bubble : shown)
        Hide(bubble);
}

void MessageBubbleManager::OnNeedToDestroy(MessageBubbleController& bubble) {
    Hide(&bubble);
}

} // namespace corvane
