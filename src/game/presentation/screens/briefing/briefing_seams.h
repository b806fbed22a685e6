#pragma once

#include "base/object.h"
#include "game/ground/connection/data/coop_path_identifier.h"

namespace corvane {

class BriefingWindowData;
class CoopData;
class CurrencyConfig;
class SceneObject;
class ShipConfig;

// Where the briefing hands over to screens of their own: the lobby's base menu, the co-op radar, the ship's details
// and the carrier raid's views.
namespace BriefingSeams {

// The lobby's play window with the screen stack cleared; the forced one also over a screen that holds the stack.
void OpenBaseMenu();
void OpenBaseMenuForce();
// The radar that waits for a partner of the started co-op flight.
void OpenRadar(const CoopPathIdentifier& path);
// Whether the game has the radar. Without it a flight cannot look for a partner, and a choice to do so only shows
// the lobby's warning of a place that is not open yet.
bool RadarOpens();
// The evolution screen of an owned ship, else its inspection.
void OpenShipDetails(const Ptr<ShipConfig>& ship);
// The raided player's info in the briefing of a co-op carrier raid, on the briefing's enemy widget.
void ShowRaidEnemy(const Ref<SceneObject>& enemyInfo, const CoopData& coop);
// The carrier stage of a co-op carrier raid that the briefing on `data` shows, with the price that its play shows
// (none is free). Play and back bring the briefing back on the same data; play then plays it.
void OpenRaidStage(const Ptr<BriefingWindowData>& data, Ptr<CurrencyConfig> currency, int32_t price);

} // namespace BriefingSeams
} // namespace corvane
