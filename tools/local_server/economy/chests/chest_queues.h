#pragma once

#include "local_server/core/turn.h"

namespace corvane {

class LootBoxConfig;
class ShopItemConfig;

// The player's chest queues on the server. A queue's timetable repeats its configured chests on one calendar for
// everyone, counted in whole UTC days from the Unix epoch, and always holds the chest after the current one: the
// client hands over from one to the next by time alone, and asks for a new timetable when the last one ends.
namespace ChestQueues {

// The current chest and the one after it, for an enabled queue with at least one chest of a day or more.
std::optional<ChestQueue> Timetable(ResourceId queue, DateTime now);

// The timetables of a new account.
void Refresh(ServerData& model, DateTime now);
// Gives every enabled queue a timetable that reaches past now, pushing "ChestChanged" for each that it replaces.
void Renew(Turn& turn);
// Renews these queues and pushes each of them, since the client asked.
void Resend(Turn& turn, const std::vector<ResourceId>& queues);

// Refuses a box that no current chest of an enabled queue holds.
void RequireCurrentBox(Turn& turn, const LootBoxConfig& box);
// Refuses a product that the queue's current chest does not offer, or that was bought in its chest period already.
void RequireOffer(Turn& turn, ResourceId queue, const ShopItemConfig& product);
// Keeps the time of a chest offer's purchase and pushes "ChestOffersChanged" with all of the queue's purchases.
void RecordOffer(Turn& turn, ResourceId queue, const ShopItemConfig& product);

} // namespace ChestQueues
} // namespace corvane
