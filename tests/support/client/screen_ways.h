#pragma once

#include "base/date_time.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "support/client/client_driver.h"

#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// The ways a player takes from the bare lobby to each screen of the game, for the scenarios that visit them all:
//
//     const ScreenWay toTheShop = ByTap("Side/Shop");
//     CloseAllWindows(client);
//     toTheShop(client);
using ScreenWay = std::function<void(ClientDriver&)>;

// Closes every window that is open now, at once and without stepping a frame: whatever greets a player in the lobby,
// or the popup that a test is done with. A window that another opens as it closes is still open afterwards.
void CloseOpenWindows();
// The same, then half a second for the lobby to come back to the front.
void CloseOpenWindows(ClientDriver& client);
// The welcome and the offers that a first start opens by themselves, until the lobby stands bare.
void CloseAllWindows(ClientDriver& client);
// Closes what opens by itself, half a second at a time, until nothing is open and the control of that path or text
// can be tapped; after ten seconds it gives up, and leaves the tap to fail.
void CloseWindowsUntilItCanTap(ClientDriver& client, std::string_view pathOrText);
// Closes what is open and waits half a second, until nothing is open, at most that many times.
void CloseWindowsUntilNoneIsOpen(ClientDriver& client, int rounds = 20);
// Closes each window as it opens, until a second passes in which none is open: the lobby's greetings, which come one
// after another, the daily reward among them.
void CloseGreetings(ClientDriver& client);
// Does what the player does to go there, and waits until a screen or a window that was not open before has opened.
void Reach(ClientDriver& client, const std::function<void()>& way);

// A tap on the carrier's part of that type, once it stands on the screen.
ScreenWay ByType(BattleshipMenuType type);
// A tap on a control by path or text, once it can be tapped.
ScreenWay ByTap(std::string path);
// The story map from the lobby's play button, then a tap on the map.
ScreenWay OnTheMap(std::string path);
// The presenter config of that name, opened over the current screen: only for a window that no tap of a new
// player's reaches.
ScreenWay ByPresenter(std::string name);
// The window of that template, opened with no data: the same.
ScreenWay ByWindow(std::string_view path);
// Waits over the lobby for the window of that template to open by itself, as a launch or a new day brings it, and
// puts off whatever else greets the player before it.
ScreenWay WhenItOpens(std::string_view path);
// The game closed and launched again, as a player comes back to it.
void Relaunch(ClientDriver& client);
// The player comes back the next morning: the clock a day on, and the game launched again.
void TheNextMorning(ClientDriver& client);
// One way after another: the second starts where the first has led.
ScreenWay Then(ScreenWay first, ScreenWay second);

// The story map's node of the point of that number, once the map shows its chapter.
Ref<SceneObject> StoryNode(int32_t number);
// The first point's briefing, from its node on the story map.
void ToTheBriefing(ClientDriver& client);
// The first point's play with the energy spent on the server: the energy popup in its not-enough form.
void ToTheEnergyShortage(ClientDriver& client);
// The lobby's chest from its announcement ("Take a look"), which a launch past the first level opens by itself.
void ToTheChest(ClientDriver& client);
// The first of the lobby's offer tiles.
void ToAnOffer(ClientDriver& client);
// The spring season's pass from the events list.
void ToThePass(ClientDriver& client);

// Days of the server's calendar on which the sample's seasons and events run.
namespace SampleDays {
inline const DateTime SpringSeason(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc);
inline const DateTime TournamentWeek(2030, 3, 5, 10, 0, 0, DateTimeKind::Utc);
inline const DateTime NightPatrol(2030, 3, 6, 10, 0, 0, DateTimeKind::Utc);
inline const DateTime DeepSurvey(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc);
} // namespace SampleDays

} // namespace corvane
