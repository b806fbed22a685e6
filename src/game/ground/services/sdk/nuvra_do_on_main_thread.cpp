#include "game/ground/services/sdk/nuvra_do_on_main_thread.h"

#include "engine/scene/world.h"

#include <mutex>

namespace corvane {
namespace {

Ref<NuvraDoOnMainThread> instance;
std::mutex queueLock;
std::vector<std::function<void()>> executionQueue;

} // namespace

void NuvraDoOnMainThread::EnsureExists() {
    if (instance || World::Current().HasQuit())
        return;
    const Ref<SceneObject> object = SceneObject::Create(std::string(ObjectName));
    object->KeepAcrossScenes();
    instance = object->AddComponent<NuvraDoOnMainThread>();
}

void NuvraDoOnMainThread::Execute(std::function<void()> action) {
    const std::lock_guard guard(queueLock);
    executionQueue.push_back(std::move(action));
}

MaybeError NuvraDoOnMainThread::ToEngine(const MaybeNativeError& error) {
    if (!error)
        return std::nullopt;
    return NuvraError{error->ErrorCode, error->ErrorText, error->Domain.value_or("net.halden.nuvra")};
}

void NuvraDoOnMainThread::OnTick() {
    {
        const std::lock_guard guard(queueLock);
        _tmpActionsToCall.swap(executionQueue);
    }
    for (const auto& action : _tmpActionsToCall)
        Guarded(action);
    _tmpActionsToCall.clear();
}

void NuvraDoOnMainThread::OnDestroy() {
    const std::lock_guard guard(queueLock);
    _tmpActionsToCall.swap(executionQueue);
}

} // namespace corvane
