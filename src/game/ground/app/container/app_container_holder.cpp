#include "game/ground/app/container/app_container_holder.h"

namespace corvane {
namespace {

Ptr<IContainer> current;

} // namespace

const Ptr<IContainer>& AppContainerHolder::Container() {
    return current;
}

void AppContainerHolder::SetContainer(Ptr<IContainer> container) {
    current = std::move(container);
}

IContainer& AppContainerHolder::Required() {
    if (!current)
        throw NullError("Container not found");
    return *current;
}

void AppContainerHolder::ReleaseScene() {
    if (current)
        current->ReleaseScene();
}

void AppContainerHolder::ReleaseInstance() {
    // Managers still reach each other through the holder while they shut down.
    if (const Ptr<IContainer> container = current)
        container->Release();
    current = nullptr;
}

} // namespace corvane
