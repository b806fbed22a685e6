/*
 * Offers an item through the patrol mode: title, availability and remaining time are read from the
 * mode's data at each call, and opening first fetches the patrol's info, then shows its missions
 * screen.
 */
#include "game/model/economy/items/sources/patrol_item_source.h"

#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"

namespace corvane {

PatrolItemSource::PatrolItemSource(Ref<PatrolModeData> modeData, Ptr<ItemConfig> item, Ref<ITimeManager> timeManager)
    : LimitedItemSource(std::move(item)), _modeData(std::move(modeData)), _timeManager(std::move(timeManager)) {}

// Without mode data the title is empty; the source is then unavailable too.
std::string PatrolItemSource::ButtonTitle() const {
    return _modeData ? Localized(_modeData->Config()->Title) : std::string();
}

bool PatrolItemSource::Available() const {
    return _modeData && _modeData->Available();
}

TimeSpan PatrolItemSource::Remaining() const {
    // The availability check also covers missing mode data, so the time is read from a mode that
    // exists.
    return Available() ? _modeData->TimeToEnd() : TimeSpan::Zero;
}

void PatrolItemSource::Open() {
    if (!Available())
        return;
    // Shown before the request, so that an answer arriving at once still finds a wait to hide.
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, nullptr);
    const Ref<PatrolModeData> mode = _modeData;
    // Not the source's: its holder may drop it at once, and the answer must still end the wait.
    _modeData->GetPatrolInfo({Owner::None(), [mode] {
                                  // Comes before the check of the mode: the wait must end even if
                                  // the mode is gone when the answer arrives.
                                  ISystemWindows::Current->HideSingleLoad();
                                  if (!mode)
                                      return;
                                  if (const Ptr<AbstractPresenterConfig> missions =
                                          mode->Config()->MissionsPresenter.Load())
                                      missions->Open(true);
                              }});
}

} // namespace corvane
