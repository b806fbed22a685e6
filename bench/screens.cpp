// How long a player waits for a screen: the real client with the sample game, in its lobby, drawn by a display that
// records its draw lists, opens each screen and window that `make shots` opens: those that the pictures open by their
// templates, those that they reach by a tap on the lobby or on its carrier, or on a screen that the lobby leads to,
// the battle's pause and debriefing, and those that only a day of the server's calendar brings, each on a client
// that boots on that day. Each is timed from the request (or the tap's press) to the end of the first frame in which
// what it opened is open and takes input, with the longest frame on the way; the way to the screen that a tap is made
// on is not timed. The first opening is the cold one. The figure is read twice at once, each reading with five warm
// openings of each screen after the cold one, closed in between; a reading's warm opening is the median of its five,
// by its time, with the median of their longest frames, so that what a screen's own work costs is read and not what
// the machine took from one opening. The openings go in rounds, every screen of a client once in each, as a player
// goes from one screen to the next and back, and the rounds go to the two readings in turns, A B B A: a few seconds in
// which the machine is slow meet one round, which the median leaves out, where five openings of a screen one after the
// other would all meet them, and both readings meet the same stretches of the machine, where two processes a pass
// apart meet two. The figure is the slowest warm opening. Every opening is told as `screen_open.<name>`, warm, the
// second reading's as its reading again, and the cold ones on the standard error. A tap whose first opening brought
// another window than the next ones (a screen's news, shown once) opened that window cold in the first warm round:
// that opening is told as cold too, and one more round is read for its reading. `screen_open_warm_reads` counts the
// assets that the warm openings of both readings read from the bundles in all their frames: none, when each finds
// what it needs.
//
// After the figure's name, `--slowed NAME MS` sleeps that long in each request for the screen of that name, and
// `--slowed-once NAME MS` only in the first reading's second warm opening, as a machine that is slow for a moment
// would: the first raises both readings, and the second leaves them as they were.

#include "screens.h"

#include "engine/assets/asset_library.h"
#include "engine/assets/page_reads.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/world.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "game/presentation/screens/battle/pause_popup.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/map/map_button.h"
#include "game/presentation/screens/map/mode_map_node.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "recording_device.h"

#include <boost/core/demangle.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace corvane {
namespace {

constexpr const char* Name = "screen_open";
constexpr float Patience = 10;
// Of play, for the story's first point: some ninety seconds.
constexpr float FlightPatience = 600;

// The screens and windows that the pictures open by their templates, as the lobby's entries and rules open them.
constexpr Opened Openings[] = {
    {"Assets/Bundles/ui/screens/hangar/hangar_screen.template", true},
    {"Assets/Bundles/ui/screens/main_menu/welcome_window.template", false},
    {"Assets/Bundles/ui/screens/daily/daily_reward_popup.template", false},
    {"Assets/Bundles/ui/screens/social/social_quest_window.template", false},
    {"Assets/Bundles/ui/screens/system/rate_window.template", false},
};

std::string_view ShortName(std::string_view path) {
    path = path.substr(path.rfind('/') + 1);
    return path.substr(0, path.find('.'));
}

// What a request for a screen opened by its template sleeps, as the figure's arguments ask (`--slowed`, in each of its
// openings, and `--slowed-once`, in the first reading's second warm one, counted from 1): a screen's own slow work,
// and a moment of a slow machine.
std::chrono::milliseconds requestSleep{};

std::chrono::milliseconds SleepOf(std::string_view screen, size_t reading, size_t warmOpening) {
    const std::vector<std::string>& given = FigureArguments();
    if (given.size() % 3 != 0)
        throw ArgumentError(Args("{0} takes a screen's name and milliseconds after each of its flags", Name));
    for (size_t i = 0; i + 2 < given.size(); i += 3) {
        if (given[i] != "--slowed" && given[i] != "--slowed-once")
            throw ArgumentError(Args("{0} does not know '{1}'", Name, given[i]));
        if (given[i + 1] == screen && (given[i] == "--slowed" || (reading == 0 && warmOpening == 2)))
            return std::chrono::milliseconds(std::stoi(given[i + 2]));
    }
    return {};
}

struct Opening {
    double Seconds = 0;
    double LongestFrame = 0;
    size_t Frames = 0;
    // What the longest frame read from the bundles: assets read for the first time (templates, pages, clips), and
    // pages read again after they were let go of.
    int LongestFrameReads = 0;
    uint64_t LongestFramePagesAgain = 0;
    // The classes of what opened.
    std::string What;
    // Which of its frames the longest was, from 0, and the blocks that it took from the heap.
    size_t LongestFrameAt = 0;
    size_t LongestFrameBlocks = 0;
    // What all its frames read, as the longest frame's are counted.
    int Reads = 0;
    uint64_t PagesAgain = 0;
    // Of a typical warm opening: the time and the longest frame of each of its openings, with what each opening read
    // in all its frames, in the order of their rounds.
    std::vector<std::string> Each;
    // What all of them read.
    int WarmReads = 0;
};

} // namespace

std::span<const Opened> ShotScreens() {
    return Openings;
}

void VisitScreen(FlyingClient& client, const Opened& what) {
    IWindowManager& windows = *AppController::Window();
    const PrefabId prefab(AssetResolver::MakeId(std::string(what.Template)));
    const Object owner;
    Ref<WindowBase> opened;
    windows.WindowOpened.Add(&owner, [&](WindowBase& window) {
        if (window.WindowData() && window.WindowData()->Prefab == prefab)
            opened = &window;
    });
    if (!(what.IsScreen ? windows.OpenScreen(prefab) : windows.OpenWindow(prefab)))
        throw StateError(Args("The window manager would not open {0}", what.Template));
    client.WaitUntil([&] { return opened && opened->State() == WindowState::Open && !windows.IsInputLocked(); },
                     Patience);
    windows.WindowOpened.RemoveAll(&owner);
    windows.CloseWindow(*opened);
    client.WaitUntil([&] { return !opened || opened->State() != WindowState::Open; }, Patience);
    FlyingClient::CheckNothingFailed(what.Template);
}

namespace {

// A screen or window that the pictures reach by a tap, named as `screen_open` tells it. The way to the screen that the
// tap is made on is not timed: that screen's own opening is a figure of its own.
struct Tapped {
    std::string_view Name;
    std::function<void(FlyingClient&)> Tap;
    std::function<void(FlyingClient&)> Before = {};
    // Whether the player leaves it by the back button, as from the co-op radar, whose flight only the player's way
    // out calls off: one closed by the window manager alone stays the client's flight.
    bool LeftByBack = false;
};

// The openings that a day of the server's calendar allows, walked by a client of its own that boots on that day; the
// first is the account's own day.
struct Day {
    std::optional<DateTime> At;
    std::vector<Tapped> Openings;
};

void TapOn(FlyingClient& client, const Ref<SceneObject>& control) {
    if (!control)
        throw StateError("There is nothing to tap");
    client.Tap(control);
}

std::function<void(FlyingClient&)> ByTap(std::string_view control) {
    return [control](FlyingClient& client) {
        client.WaitUntil([&] { return Hands::CanTap(control); }, Patience);
        client.Tap(control);
    };
}

// The first active component of its kind in the world, as a player finds the first tile or letter of a list.
template <class T>
Ref<SceneObject> First(FlyingClient& client) {
    client.WaitUntil([] { return !World::Current().FindComponents<T>().empty(); }, Patience);
    return Ref<SceneObject>(&World::Current().FindComponents<T>().front()->Node());
}

// The story map's button of the furthest point that is open to the account, which the map shows as it opens.
void TapTheFurthestPoint(FlyingClient& client) {
    Ref<ModeMapStartMissionButton> furthest;
    int32_t number = 0;
    for (const Ref<ModeMapStartMissionButton>& button : World::Current().FindComponents<ModeMapStartMissionButton>()) {
        const ModeMapNode* node = button->MapNodeOwner();
        const Ptr<ModePointData> point = node ? node->PointData() : nullptr;
        if (point && !point->IsLockedByPoint() && !point->IsLockedByCoreLevel() &&
            point->Config()->PointType != ModePointType::Carrier && point->Number() > number)
            std::tie(furthest, number) = std::tuple(button, point->Number());
    }
    if (!furthest)
        throw StateError("The story map shows no open point");
    client.Tap(Ref<SceneObject>(&furthest->Node()));
}

// An entry of the events list by its title, as the player picks the season's pass there.
Ref<SceneObject> EventEntry(std::string_view title) {
    for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == title)
            return entry->Find("Content/Open");
    throw StateError(Args("The events list has no entry '{0}'", title));
}

IWindowManager& Windows() {
    return *AppController::Window();
}

// Whether that screen is shown, open and taking input.
template <class T>
bool Shown() {
    const Ref<ScreenBehaviour> screen = Windows().CurrentScreen();
    return screen.Is<T>() && screen->State() == WindowState::Open && !Windows().IsInputLocked();
}

// An account far enough into the story that the lobby's places are open.
constexpr int Cleared = 12;

const std::vector<Day>& Days() {
    const auto tap = [](std::string_view control) { return [control](FlyingClient& client) { client.Tap(control); }; };
    const auto story = [](FlyingClient& client) { client.Tap("Safe/Footer/Play"); };
    static const std::vector<Day> days = {
        {std::nullopt,
         {
             {"story_map", tap("Safe/Footer/Play")},
             {"shops", tap("Safe/Middle/Side/Shop")},
             {"laboratory", tap("Safe/Middle/Side/Laboratory")},
             {"quests", tap("Safe/Middle/Side/Quests")},
             {"core", tap("Safe/Middle/Side/Core")},
             {"battle_logs", tap("Safe/Middle/Side/Logs")},
             {"mail", tap("Safe/Middle/Side/Mail")},
             {"friends", tap("Safe/Middle/Side/Friends")},
             {"events", tap("Safe/Middle/Side/Events")},
             {"profile", tap("Safe/Middle/Side/Profile")},
             {"team_up", tap("Safe/Footer/TeamUp")},
             {"challenges", tap("Safe/Footer/Challenges")},
             {"settings", tap("Safe/Header/Settings")},
             // The carrier's places, through the router that a tap on them calls.
             {"inspection", [](FlyingClient&) { BattleshipClickRouter::OpenByType(BattleshipMenuType::Hangar); }},
             {"drone_inspection",
              [](FlyingClient&) { BattleshipClickRouter::OpenByType(BattleshipMenuType::LeftBrobot); }},
             // Those reached from another screen, by a tap there.
             {"briefing", TapTheFurthestPoint, [story](FlyingClient& client) { story(client); }},
             {"letter", [](FlyingClient& client) { TapOn(client, First<MailInboxItem>(client)); },
              tap("Safe/Middle/Side/Mail")},
             {"offer", [](FlyingClient& client) { TapOn(client, First<LobbyOfferItem>(client)); }},
             // Through the calls that the inspections' buttons make.
             {"evolution",
              [](FlyingClient&) {
                  EvolutionPresenterFactory::Open(ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")),
                                                  true);
              }},
             {"craft",
              [](FlyingClient&) {
                  CraftDronePresenter::Open(ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Moth")));
              }},
         }},
        // The days of the season, the tournament, the night patrol and the survey, as the pictures and the monkey's
        // walks set them.
        {DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc),
         {
             {"dice_board", ByTap("Safe/Footer/DiceBoard/Button"), story},
             {"battle_pass", [](FlyingClient& client) { TapOn(client, EventEntry("Spring Season")); },
              tap("Safe/Middle/Side/Events")},
         }},
        {DateTime(2030, 3, 5, 10, 0, 0, DateTimeKind::Utc), {{"tournament", ByTap("Tournament/Button"), story}}},
        {DateTime(2030, 3, 6, 10, 0, 0, DateTimeKind::Utc),
         {
             {"patrol", ByTap("Middle/Patrol")},
             // Play on the briefing of a flight with a wingman, which waits for the partner on the radar.
             {"coop_radar",
              [](FlyingClient& client) {
                  TapOn(client, Ref<SceneObject>(&Windows().CurrentScreen().As<BriefingWindow>()->PlayButton->Node()));
              },
              [](FlyingClient& client) {
                  client.Tap("Safe/Footer/Play");
                  client.WaitUntil([] { return Shown<StoryMapWindow>(); }, Patience);
                  client.Step(10);
                  TapTheFurthestPoint(client);
                  client.WaitUntil([] { return Shown<BriefingWindow>(); }, Patience);
                  client.Step(10);
                  client.Tap("With a wingman");
                  client.Step(30);
                  if (!Windows().CurrentScreen().As<BriefingWindow>()->IsCoop())
                      throw StateError("The briefing did not turn to a flight with a wingman");
              },
              true},
         }},
        {DateTime(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc), {{"survey", ByTap("Survey/Button"), story}}},
    };
    return days;
}

class ScreenWalk {
public:
    // On a client of its own, drawn by the recording display.
    explicit ScreenWalk(std::optional<DateTime> at)
        : _own(std::in_place, Cleared, MissionComplexity::Easy, at), _client(*_own) {
        Graphics::Get().SetDevice(&_device);
        Begin();
    }
    // On a client that the caller flies, as it draws.
    explicit ScreenWalk(FlyingClient& client) : _client(client) { Begin(); }
    ~ScreenWalk() {
        Windows().WindowOpening.RemoveAll(&_owner);
        if (_own) {
            AssetLibrary::Current().AssetRead.RemoveAll(&_owner);
            _client.AfterFrame = nullptr;
            Graphics::Get().SetDevice(nullptr);
        }
    }
    ScreenWalk(const ScreenWalk&) = delete;
    ScreenWalk& operator=(const ScreenWalk&) = delete;

    // What each recorded frame reads from the bundles, as the walk's own client draws.
    void Count() {
        AssetLibrary::Current().AssetRead.Add(&_owner, [this](const std::string&) { ++_reads; });
        _client.AfterFrame = [this] {
            const uint64_t again = PagesReadAgainSoFar();
            if (_client.Frames && !_client.Frames->empty()) {
                _readsOf.resize(_client.Frames->size());
                _readsOf.back() = {_reads, again - _pagesAgain};
            }
            _reads = 0;
            _pagesAgain = again;
        };
    }

    // Records each frame from now on into `frames`. What the frames before read, which no one records, is no part of
    // the first recorded frame's reads.
    void RecordInto(std::vector<FrameRecord>& frames) {
        _client.Frames = &frames;
        _reads = 0;
        _pagesAgain = PagesReadAgainSoFar();
    }

    void Begin() {
        _client.Step(30);
        if (_own)
            Count();
        Windows().WindowOpening.Add(&_owner, [this](WindowBase& window) {
            _began.emplace_back(&window);
            if (_frames)
                _beganAt.emplace_back(&window, _frames->size());
        });
    }

    // From the request to the end of the first frame in which it is open and takes input; then it is closed again.
    Opening Open(const Opened& what) {
        const PrefabId prefab(AssetResolver::MakeId(std::string(what.Template)));
        return Time(
            ShortName(what.Template), {},
            [&] {
                std::this_thread::sleep_for(requestSleep);
                if (!(what.IsScreen ? Windows().OpenScreen(prefab) : Windows().OpenWindow(prefab)))
                    throw StateError(Args("The window manager would not open {0}", what.Template));
            },
            [prefab](const WindowBase& window) {
                return window.WindowData() && window.WindowData()->Prefab == prefab;
            });
    }
    Opening Open(const Tapped& what) {
        return Time(
            what.Name, what.Before, [&] { what.Tap(_client); }, [](const WindowBase&) { return true; },
            what.LeftByBack);
    }

    // A battle's own: the pause from the battle screen's button, a second into play, the debriefing that the
    // battle's result brings, from the frame in which it begins to open, and the base menu that its "To the map" leads
    // back to; the battle is flown to its result between.
    std::array<Opening, 3> Battle() {
        Settle();
        std::vector<FrameRecord> frames;
        _client.Start(Point);
        _client.Step(60);
        _began.clear();
        Opening pause = Record(frames, [&] { TapOn(_client, PauseButton()); });
        const double asked = pause.Seconds;
        try {
            _client.Step();
            _client.WaitUntil([&] { return Arrived(Is<PausePopup>); }, Patience);
        } catch (const std::exception& error) {
            throw StateError(Args("The pause did not open and take input: {0}", error.what()));
        }
        pause = Sum(frames, 0, asked);
        pause.What = "PausePopup";
        CloseWhatBegan();
        // The count after the pause, then the rest of the battle.
        _client.WaitUntil([] { return !AppController::Window()->IsInputLocked() && !AnyOpen(); }, Patience);
        frames.clear();
        _began.clear();
        _beganAt.clear();
        RecordInto(frames);
        _frames = &frames;
        Opening debriefing;
        try {
            _client.FlyToResult(FlightPatience);
            _client.WaitUntil([&] { return Arrived(Is<DebriefingScreen>); }, Patience);
            const auto began = std::ranges::find_if(_beganAt, [](const auto& window) {
                return window.first && dynamic_cast<const DebriefingScreen*>(window.first.Get());
            });
            if (began == _beganAt.end())
                throw StateError("no debriefing began to open");
            debriefing = Sum(frames, began->second, 0);
            debriefing.What = ClassName(*began->first);
        } catch (const std::exception& error) {
            _client.Frames = nullptr;
            _frames = nullptr;
            throw StateError(Args("The debriefing did not open and take input: {0}", error.what()));
        }
        _client.Frames = nullptr;
        _frames = nullptr;
        _beganAt.clear();
        const Opening menu = ToTheBaseMenu();
        CloseWhatBegan();
        _client.BackToTheLobby();
        _client.Step(30);
        FlyingClient::CheckNothingFailed("the battle's windows");
        return {pause, debriefing, menu};
    }

private:
    // From the tap on the debriefing's "To the map", once the windows over it are closed as the player takes what
    // they show, to the first frame in which the base menu is open and takes input.
    Opening ToTheBaseMenu() {
        for (const Ref<WindowBase>& window : std::exchange(_began, {}))
            if (window && window->State() == WindowState::Open && !Is<DebriefingScreen>(*window)) {
                Windows().CloseWindow(*window, true);
                _client.Step();
            }
        try {
            _client.WaitUntil([&] { return Hands::CanTap("To the map"); }, Patience);
            std::vector<FrameRecord> frames;
            const double asking = Record(frames, [&] { _client.Tap("To the map"); }).Seconds;
            _client.Step();
            _client.WaitUntil([] { return Shown<PlayWindow>(); }, Patience);
            Opening menu = Sum(frames, 0, asking);
            menu.What = "PlayWindow";
            // The base menu stays, as the player's place; what opened over it is closed.
            std::erase_if(_began,
                          [](const Ref<WindowBase>& window) { return !window || Is<ScreenBehaviour>(*window); });
            return menu;
        } catch (const std::exception& error) {
            _client.Frames = nullptr;
            throw StateError(
                Args("The base menu did not open from the debriefing, on {0}: {1}", Showing(), error.what()));
        }
    }

    // The story's first point, the shortest mission.
    static constexpr int Point = 1;

    template <class T>
    static bool Is(const WindowBase& window) {
        return dynamic_cast<const T*>(&window) != nullptr;
    }

    static bool AnyOpen() { return !AppController::Window()->OpenedWindows().empty(); }

    static Ref<SceneObject> PauseButton() {
        const std::vector<Ref<GameplayHUD>> huds = World::Current().FindComponents<GameplayHUD>();
        if (huds.empty() || !huds.front()->PauseButton)
            throw StateError("The battle screen shows no pause button");
        return huds.front()->PauseButton;
    }

    // The first frame in which a window that began to open since the request is open, none of them is still opening,
    // and the window manager takes input.
    bool Arrived(const std::function<bool(const WindowBase&)>& awaited) const {
        bool open = false;
        for (const Ref<WindowBase>& window : _began) {
            if (!window)
                continue;
            if (window->State() == WindowState::Opening)
                return false;
            // The wheel that a screen shows while it waits for the server is not what the player waits for.
            if (dynamic_cast<const LoadWindow*>(window.Get())) {
                if (window->State() == WindowState::Open)
                    return false;
                continue;
            }
            open |= window->State() == WindowState::Open && awaited(*window);
        }
        return open && !Windows().IsInputLocked();
    }

    // The lobby's own windows, such as the welcome that it opens by itself, are closed before a request, as a player
    // closes them before tapping past them.
    void Settle() {
        // A screen closed may bring back the one that it was opened over, as the back button does, and a client that
        // has just booted may not show its play screen yet: back to the play screen, where the player starts.
        for (int round = 0;
             round < 60 && !(Windows().OpenedWindows().empty() && OnThePlayScreen() && !Windows().IsInputLocked());
             ++round) {
            for (const Ref<WindowBehaviour>& window : Windows().OpenedWindows())
                Windows().CloseWindow(*window, true);
            const Ref<ScreenBehaviour> screen = Windows().CurrentScreen();
            if (screen && !screen.Is<PlayWindow>() && screen->State() == WindowState::Open &&
                !Windows().IsInputLocked())
                Windows().CloseWindow(*screen);
            _client.Step(10);
        }
        if (!Windows().OpenedWindows().empty() || !OnThePlayScreen())
            throw StateError(Args("The lobby's play screen would not come back, on {0}, showing {1}", Showing(),
                                  fmt::format("{}", fmt::join(Hands::Texts(), " | "))));
    }

    static std::string ClassName(const WindowBase& window) {
        std::string name = boost::core::demangle(typeid(window).name());
        return name.substr(name.rfind(':') + 1);
    }

    // What is shown, for a failure's message: the screen's and the windows' classes, and whether input is locked.
    static std::string Showing() {
        const auto nameOf = [](const WindowBase& window) {
            return ClassName(window) + (window.State() == WindowState::Open ? "" : " (not open)");
        };
        std::string shown = Windows().CurrentScreen() ? nameOf(*Windows().CurrentScreen()) : "no screen";
        for (const Ref<WindowBehaviour>& window : Windows().OpenedWindows())
            shown += ", " + nameOf(*window);
        return shown + (Windows().IsInputLocked() ? ", input locked" : "");
    }

    static bool OnThePlayScreen() {
        const Ref<ScreenBehaviour> screen = Windows().CurrentScreen();
        return screen && screen.Is<PlayWindow>() && screen->State() == WindowState::Open;
    }

    // What the request or the tap costs while the frames are recorded: a request does its work within the call; a
    // tap steps the frames of its press and release, which are timed with the others, and between which the waits for
    // the server's threads do not count.
    Opening Record(std::vector<FrameRecord>& frames, const std::function<void()>& ask) {
        RecordInto(frames);
        const auto start = std::chrono::steady_clock::now();
        try {
            ask();
        } catch (...) {
            _client.Frames = nullptr;
            throw;
        }
        return {.Seconds = frames.empty()
                               ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                               : 0};
    }

    Opening Sum(std::vector<FrameRecord>& frames, size_t from, double asking) {
        _client.Frames = nullptr;
        Opening opening{.Seconds = asking};
        opening.Frames = frames.size() - std::min(from, frames.size());
        for (size_t frame = from; frame < frames.size(); ++frame) {
            opening.Seconds += frames[frame].Seconds;
            if (frame < _readsOf.size()) {
                opening.Reads += _readsOf[frame].first;
                opening.PagesAgain += _readsOf[frame].second;
            }
            if (frames[frame].Seconds <= opening.LongestFrame)
                continue;
            opening.LongestFrame = frames[frame].Seconds;
            opening.LongestFrameAt = frame - from;
            opening.LongestFrameBlocks = frames[frame].Allocations;
            if (frame < _readsOf.size())
                std::tie(opening.LongestFrameReads, opening.LongestFramePagesAgain) = _readsOf[frame];
        }
        return opening;
    }

    // Back to where it was asked from: whatever the opening and the way to it brought is closed, the last to come
    // first.
    void CloseWhatBegan() {
        const std::vector<Ref<WindowBase>> began = std::exchange(_began, {});
        for (auto window = began.rbegin(); window != began.rend(); ++window) {
            if (*window && (*window)->State() == WindowState::Open)
                Windows().CloseWindow(**window);
            _client.Step();
        }
        _client.WaitUntil(
            [&] {
                return std::ranges::none_of(began, [](const Ref<WindowBase>& window) {
                    return window && window->State() != WindowState::Closed;
                });
            },
            Patience);
        _client.Step(30);
    }

    Opening Time(std::string_view name, const std::function<void(FlyingClient&)>& before,
                 const std::function<void()>& ask, const std::function<bool(const WindowBase&)>& awaited,
                 bool leftByBack = false) {
        Settle();
        _began.clear();
        std::vector<Ref<WindowBase>> way;
        if (before) {
            try {
                before(_client);
                _client.Step();
                _client.WaitUntil([] { return !Windows().IsInputLocked(); }, Patience);
                _client.WaitUntil(
                    [&] {
                        return std::ranges::none_of(_began, [](const Ref<WindowBase>& window) {
                            return window && window->State() == WindowState::Opening;
                        });
                    },
                    Patience);
                _client.Step(10);
            } catch (const std::exception& error) {
                throw StateError(Args("The way to {0} failed, on {1}: {2}", name, Showing(), error.what()));
            }
            way = std::exchange(_began, {});
        }
        std::vector<FrameRecord> frames;
        Opening opening;
        try {
            const double asking = Record(frames, ask).Seconds;
            // What opened within the request is seen only once a frame has laid it out and drawn it.
            _client.Step();
            _client.WaitUntil([&] { return Arrived(awaited); }, Patience);
            opening = Sum(frames, 0, asking);
            for (const Ref<WindowBase>& window : _began)
                if (window && window->State() == WindowState::Open)
                    opening.What += (opening.What.empty() ? "" : ", ") + ClassName(*window);
        } catch (const std::exception& error) {
            _client.Frames = nullptr;
            throw StateError(Args("{0} did not open and take input, on {1}: {2}", name, Showing(), error.what()));
        }
        if (leftByBack) {
            _client.Back();
            _client.Step(60);
        }
        _began.insert(_began.begin(), way.begin(), way.end());
        CloseWhatBegan();
        FlyingClient::CheckNothingFailed(name);
        return opening;
    }

    std::optional<FlyingClient> _own;
    FlyingClient& _client;
    RecordingRenderDevice _device;
    Object _owner;
    std::vector<Ref<WindowBase>> _began;
    // While a battle's windows are timed, the frame in which each began to open.
    std::vector<FrameRecord>* _frames = nullptr;
    std::vector<std::pair<Ref<WindowBase>, size_t>> _beganAt;
    // What each frame of the frames being recorded read, as Opening tells it of the longest.
    int _reads = 0;
    uint64_t _pagesAgain = PagesReadAgainSoFar();
    std::vector<std::pair<int, uint64_t>> _readsOf;
};

} // namespace

void VisitEveryScreen(FlyingClient& client) {
    ScreenWalk walk(client);
    for (const Opened& what : Openings)
        walk.Open(what);
    for (const Tapped& what : Days().front().Openings)
        walk.Open(what);
}

namespace {

// Rounds of warm openings in a reading. A screen opens the same way each time it is opened warm, so the median of its
// openings, and of their longest frames, is what its own work costs, and not what the machine took from one.
constexpr size_t WarmOpenings = 15;

// The median warm opening of those, by its time, with the median of their longest frames.
Opening Typical(std::vector<Opening> openings) {
    std::vector<double> longest;
    std::vector<std::string> each;
    for (const Opening& opening : openings) {
        longest.push_back(opening.LongestFrame);
        each.push_back(fmt::format("{:.1f} ms, {:.1f} ms in frame {} with {} blocks ({}, {})", opening.Seconds * 1e3,
                                   opening.LongestFrame * 1e3, opening.LongestFrameAt, opening.LongestFrameBlocks,
                                   opening.Reads, opening.PagesAgain));
    }
    int reads = 0;
    for (const Opening& opening : openings)
        reads += opening.Reads;
    std::ranges::sort(openings, {}, &Opening::Seconds);
    Opening typical = openings[openings.size() / 2];
    typical.Each = std::move(each);
    typical.WarmReads = reads;
    std::ranges::nth_element(longest, longest.begin() + static_cast<ptrdiff_t>(longest.size() / 2));
    typical.LongestFrame = longest[longest.size() / 2];
    return typical;
}

// The figure reads itself twice at once: the warm rounds of a client go to two readings in turns, A B B A, so that both
// meet the same stretches of the machine, each with its own five openings of every screen. The first is the figure's
// reading and the second its reading again (TellAgain).
constexpr size_t Readings = 2;

// Which reading a client's warm round, from 0, belongs to.
size_t ReadingOfRound(size_t warmRound) {
    return warmRound % 4 == 0 || warmRound % 4 == 3 ? 0 : 1;
}

// One screen's openings: its cold one, and each reading's warm ones in the order of their rounds.
struct ScreenReadings {
    std::string Name;
    std::function<Opening()> Open;
    Opening Cold = {};
    std::array<std::vector<Opening>, Readings> Warm = {};
};

// What one reading found: the slowest warm opening and the longest frame on the way to any, with their screens.
struct Slowest {
    double Opening = 0;
    std::string OpeningName;
    double Frame = 0;
    std::string FrameName;
};

double OpenEveryScreen() {
    // The frames' thread keeps the quietest of the figure's processors from the moment the client has booted, and the
    // client's own threads, started in the boot, the others: a warm opening is some thirty frames of 2 to 7 ms in all,
    // and one that a thread of the client or the kernel moves from processor to processor meets each one's pace, which
    // on a shared host differs by half from one to the next for seconds at a time.
    const std::vector<int> given = OwnProcessors();
    const int framesOn = QuietestProcessor(given);
    std::vector<int> others = given;
    std::erase(others, framesOn);
    const auto hold = [&](const std::vector<int>& processors) {
        if (framesOn >= 0 && !HoldTo(processors))
            throw StateError(Args("{0} cannot hold its threads to processors {1}", Name,
                                  fmt::format("{}", fmt::join(processors, ", "))));
    };
    // The frames' thread goes on starting threads of the client as it opens screens, such as a page read ahead while
    // a screen shows and the storage's writer: those go to the others as well, where they would otherwise share the
    // frames' processor with the frames that they run beside.
    if (framesOn >= 0 && !StartThreadsOn(others))
        throw StateError(
            Args("{0} cannot start its threads on processors {1}", Name, fmt::format("{}", fmt::join(others, ", "))));
    // However the figure ends, its thread and the threads started after it have the processors that it was given.
    struct GiveBack {
        const std::vector<int>& Given;
        bool Held;
        ~GiveBack() {
            if (Held) {
                StartThreadsOn({});
                HoldTo(Given);
            }
        }
    } giveBack{given, framesOn >= 0};
    if (framesOn >= 0)
        fmt::print(stderr, "{}: the frames run on processor {}, the client's other threads on the {} others\n", Name,
                   framesOn, others.size());
    std::array<Slowest, Readings> slowest;
    int screens = 0;
    int warmReads = 0;
    const auto tell = [&](std::string_view name, const Opening& cold, const std::array<Opening, Readings>& warm) {
        for (size_t reading = 0; reading < Readings; ++reading) {
            const Opening& typical = warm[reading];
            fmt::print(stderr,
                       "{}: {}{} cold in {:.1f} ms, its longest frame {:.1f} ms ({} assets read, {} pages again); warm "
                       "in {} frames, its longest {:.1f} ms ({} assets, {} pages again); each warm opening's time and "
                       "longest frame, which of its frames and the blocks it allocated, with the assets and pages "
                       "again of all its frames: {}; {}{}\n",
                       Name, name, reading == 0 ? "" : " (read again)", cold.Seconds * 1e3, cold.LongestFrame * 1e3,
                       cold.LongestFrameReads, cold.LongestFramePagesAgain, typical.Frames, typical.LongestFrame * 1e3,
                       typical.LongestFrameReads, typical.LongestFramePagesAgain, fmt::join(typical.Each, ", "),
                       typical.What, cold.What == typical.What ? "" : fmt::format(" (cold: {})", cold.What));
            const std::string line = fmt::format("{}.{}", Name, name);
            if (reading == 0)
                Tell(line, typical.Seconds * 1e3, "ms");
            else
                TellAgain(line, typical.Seconds * 1e3, "ms");
            warmReads += typical.WarmReads;
            Slowest& found = slowest[reading];
            if (typical.LongestFrame > found.Frame)
                std::tie(found.Frame, found.FrameName) = std::tuple(typical.LongestFrame, std::string(name));
            if (typical.Seconds > found.Opening)
                std::tie(found.Opening, found.OpeningName) = std::tuple(typical.Seconds, std::string(name));
        }
        ++screens;
    };
    const auto typicalOf = [](const std::array<std::vector<Opening>, Readings>& warm) {
        std::array<Opening, Readings> typical;
        for (size_t reading = 0; reading < Readings; ++reading)
            typical[reading] = Typical(warm[reading]);
        return typical;
    };
    for (const Day& day : Days()) {
        hold(others);
        ScreenWalk walk(day.At);
        hold({framesOn});
        std::vector<ScreenReadings> walked;
        if (!day.At) {
            for (const Opened& what : Openings)
                walked.push_back({std::string(ShortName(what.Template)), [&walk, &what] { return walk.Open(what); }});
        }
        for (const Tapped& what : day.Openings)
            walked.push_back({std::string(what.Name), [&walk, &what] { return walk.Open(what); }});
        // The cold round, then the warm ones of both readings.
        for (ScreenReadings& screen : walked) {
            requestSleep = SleepOf(screen.Name, 0, 0);
            screen.Cold = screen.Open();
        }
        for (size_t round = 0; round < Readings * WarmOpenings; ++round)
            for (ScreenReadings& screen : walked) {
                std::vector<Opening>& read = screen.Warm[ReadingOfRound(round)];
                requestSleep = SleepOf(screen.Name, ReadingOfRound(round), read.size() + 1);
                read.push_back(screen.Open());
            }
        // A tap whose first opening brought another window than the next ones (the tournament's news, shown once, where
        // the next taps open its table) made its first opening of that window in the first warm round, the first
        // reading's: that opening is cold too, and one more round is read for that reading.
        for (ScreenReadings& screen : walked) {
            std::vector<Opening>& first = screen.Warm[0];
            if (screen.Cold.What == first.front().What)
                continue;
            fmt::print(stderr, "{}: {} first opened {}, then {} cold, {:.1f} ms ({} assets read)\n", Name, screen.Name,
                       screen.Cold.What, first.front().What, first.front().Seconds * 1e3, first.front().Reads);
            first.erase(first.begin());
            requestSleep = SleepOf(screen.Name, 0, first.size() + 1);
            first.push_back(screen.Open());
        }
        requestSleep = {};
        for (const ScreenReadings& screen : walked)
            tell(screen.Name, screen.Cold, typicalOf(screen.Warm));
        if (!day.At) {
            // Battles: the first's windows are the cold openings, and the warm ones go to the readings as the rounds
            // do.
            const std::array<Opening, 3> cold = walk.Battle();
            std::array<std::array<std::vector<Opening>, Readings>, 3> warm;
            for (size_t battle = 0; battle < Readings * WarmOpenings; ++battle) {
                const std::array<Opening, 3> flown = walk.Battle();
                for (size_t window = 0; window < flown.size(); ++window)
                    warm[window][ReadingOfRound(battle)].push_back(flown[window]);
            }
            tell("pause", cold[0], typicalOf(warm[0]));
            tell("debriefing", cold[1], typicalOf(warm[1]));
            tell("base_menu", cold[2], typicalOf(warm[2]));
        }
        // A thread of the client that the frames' thread started, left on its processor, ran in the frames beside them
        // and was timed with them.
        if (framesOn >= 0)
            CheckFramesRanAlone(framesOn, Name);
    }
    for (size_t reading = 0; reading < Readings; ++reading)
        fmt::print(stderr,
                   "{}: {} screens and windows, each the median of {} warm openings{}; the slowest is {}, and the "
                   "longest frame {}'s\n",
                   Name, screens, WarmOpenings, reading == 0 ? "" : ", read again", slowest[reading].OpeningName,
                   slowest[reading].FrameName);
    Tell("screen_open_longest_frame", slowest[0].Frame * 1e3, "ms");
    TellAgain("screen_open_longest_frame", slowest[1].Frame * 1e3, "ms");
    TellAgain(Name, slowest[1].Opening * 1e3, "ms");
    // A warm opening finds what it needs read: every asset that one read, in either reading, is a stall of its frame.
    Tell("screen_open_warm_reads", warmReads, "assets");
    return slowest[0].Opening * 1e3;
}

const Figure screens(Name, "ms", OpenEveryScreen);

} // namespace
} // namespace corvane
