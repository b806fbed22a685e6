/*
 * Keeps the loading sources in order, newest last; the screen is active while the list holds one.
 */
#include "game/scenes/loadscreen_manager.h"

namespace corvane {

void LoadscreenManager::Show(Ref<ILoadingProgress> progress) {
    NotBuilt("the loading screen's window");
    // Showing a source again moves it to the end instead of listing it twice, so a single Hide
    // removes it.
    std::erase(_progressList, progress);
    _progressList.push_back(std::move(progress));
}

void LoadscreenManager::Hide(const Ref<ILoadingProgress>& progress) {
    // Hiding an unlisted source, or one of several, raises no event; only the removal of the last
    // one does.
    if (std::erase(_progressList, progress) > 0 && !Active())
        HideScreenEvent();
}

} // namespace corvane
