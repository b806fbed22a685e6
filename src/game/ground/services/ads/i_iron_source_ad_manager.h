#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"

namespace corvane {

// Its name is what the mediation SDK is told.
enum class VideoPlacement {
    Unknown = -1,
    Quest,
    Chest,
    DroneChest,
    CarrierChest,
    ChallengeShipReroll,
    TournamentShipReroll,
    TournamentEnemiesReroll,
    PatrolShop,
    UniversalEventShop,
    UniversalEventShipReroll,
};
CORVANE_ENUM(VideoPlacement, Unknown, Quest, Chest, DroneChest, CarrierChest, ChallengeShipReroll, TournamentShipReroll,
             TournamentEnemiesReroll, PatrolShop, UniversalEventShop, UniversalEventShipReroll)

// True if the reward is due.
using RewardedAction = Callback<void(bool success)>;

// Shows rewarded videos. The first of a run comes from the services SDK and later ones from the mediation SDK; either
// stands in for the other when that has none.
class IIronSourceAdManager : public IManager {
public:
    // With VideoAvailable, whenever the mediation video comes or goes.
    Signal<bool> RewardedVideoAvailabilityChange;
    Signal<bool> OfferWallAvailabilityChangeEvent; // The offer wall is off, so it is never raised.

    // The videos that each SDK has shown.
    int IronSourceCounter = 0;
    int NuvraCounter = 0;

    virtual bool VideoAvailable() const = 0;
    // Calls back once. During another show it does nothing at all.
    virtual void ShowVideo(VideoPlacement placement, RewardedAction callback) = 0;

    // The mediation video alone. False if there is none.
    virtual bool VideoAvailableInternal() const = 0;
    virtual bool ShowVideoInternal(VideoPlacement placement, RewardedAction callback) = 0;

    bool Blocked() const { return false; }
    bool OfferWallAvailable() const { return false; }
    bool ShowOfferWall() { return false; }
};

} // namespace corvane
