#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/foundation/i_loading_progress.h"

namespace corvane {

// Covers the game while anybody waits, and shows the progress of whoever asked last.
class ILoadscreenManager : public IManager {
public:
    Signal<> HideScreenEvent;

    virtual bool Active() const = 0;
    virtual void Show(Ref<ILoadingProgress> progress) = 0;
    virtual void Hide(const Ref<ILoadingProgress>& progress) = 0;
};

} // namespace corvane
