/*
 * Answers for one main item whether the tournament can be entered now, how long that lasts and
 * what its button opens. Each answer is worked out afresh from the shared TournamentManager, and
 * both Remaining and Open go through Available first, so the three agree on when the source is
 * closed.
 */
#include "game/model/mechanics/tournament/tournament_item_source.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"

namespace corvane {

TournamentItemSource::TournamentItemSource(Ref<TournamentManager> tournament, Ptr<ItemConfig> item)
    : LimitedItemSource(std::move(item)), _tournament(std::move(tournament)) {}

std::string TournamentItemSource::ButtonTitle() const {
    return Localized(LocalizationKeysConfig::Instance()->Tournament);
}

bool TournamentItemSource::Available() const {
    return !_tournament->IsLocked() && _tournament->IsActive() && _tournament->IsJoined() && _tournament->CanAttack();
}

TimeSpan TournamentItemSource::Remaining() const {
    if (!Available())
        return TimeSpan::Zero;
    // Both times must be in UTC, or the countdown would be off by the time zone.
    return _tournament->FinishTime() - AppController::Time()->SystemTimeUTC();
}

void TournamentItemSource::Open() {
    if (!Available())
        return;
    // With no presenter to load, the button does nothing.
    if (const Ptr<AbstractPresenterConfig> rating = TournamentManagerConfig::Instance()->RatingPresenter.Load())
        rating->Open(true);
}

} // namespace corvane
