// How long a player waits for a screen: the real client with the sample game, in its lobby, drawn by a display that
// records its draw lists, opens each screen and window that `make shots` opens from the lobby: those that the
// pictures open by their templates, and those that they reach by a tap on the lobby or on its carrier. Each is timed
// from the request (or the tap's press) to the end of the first frame in which what it opened is open and takes
// input, with the longest frame on the way. Each is opened twice, closed in between; the second opening is the warm
// one, which the figure is the slowest of. Every opening is told as `screen_open.<name>`, warm, and the cold ones on
// the standard error.

#include "screens.h"

#include "engine/graphics/graphics.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "recording_device.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

constexpr const char* Name = "screen_open";
constexpr float Patience = 10;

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

struct Opening {
    double Seconds = 0;
    double LongestFrame = 0;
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

// The screens and windows that the pictures reach by a tap on the lobby's play screen or on its carrier, named as
// `screen_open` tells them.
struct Tapped {
    std::string_view Name;
    std::function<void(FlyingClient&)> Tap;
};

const std::vector<Tapped>& TappedOpenings() {
    const auto tap = [](std::string_view control) { return [control](FlyingClient& client) { client.Tap(control); }; };
    static const std::vector<Tapped> tapped = {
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
        {"drone_inspection", [](FlyingClient&) { BattleshipClickRouter::OpenByType(BattleshipMenuType::LeftBrobot); }},
    };
    return tapped;
}

class ScreenWalk {
public:
    ScreenWalk() : _client(Cleared) {
        Graphics::Get().SetDevice(&_device);
        Windows().CloseAllWindows();
        _client.Step(30);
        Windows().WindowOpening.Add(&_owner, [this](WindowBase& window) { _began.emplace_back(&window); });
    }
    ~ScreenWalk() {
        Windows().WindowOpening.RemoveAll(&_owner);
        Graphics::Get().SetDevice(nullptr);
    }
    ScreenWalk(const ScreenWalk&) = delete;
    ScreenWalk& operator=(const ScreenWalk&) = delete;

    // From the request to the end of the first frame in which it is open and takes input; then it is closed again.
    Opening Open(const Opened& what) {
        const PrefabId prefab(AssetResolver::MakeId(std::string(what.Template)));
        return Time(
            ShortName(what.Template),
            [&] {
                if (!(what.IsScreen ? Windows().OpenScreen(prefab) : Windows().OpenWindow(prefab)))
                    throw StateError(Args("The window manager would not open {0}", what.Template));
            },
            [prefab](const WindowBase& window) {
                return window.WindowData() && window.WindowData()->Prefab == prefab;
            });
    }
    Opening Open(const Tapped& what) {
        return Time(what.Name, [&] { what.Tap(_client); }, [](const WindowBase&) { return true; });
    }

private:
    // An account far enough into the story that the lobby's places are open.
    static constexpr int Cleared = 12;

    static IWindowManager& Windows() { return *AppController::Window(); }

    // The first frame in which a window that began to open since the request is open, none of them is still opening,
    // and the window manager takes input.
    bool Arrived(const std::function<bool(const WindowBase&)>& awaited) const {
        bool open = false;
        for (const Ref<WindowBase>& window : _began) {
            if (!window)
                continue;
            if (window->State() == WindowState::Opening)
                return false;
            open |= window->State() == WindowState::Open && awaited(*window);
        }
        return open && !Windows().IsInputLocked();
    }

    // The lobby's own windows, such as the welcome that it opens by itself, are closed before a request, as a player
    // closes them before tapping past them.
    void Settle() {
        for (int round = 0; round < 10 && !Windows().OpenedWindows().empty(); ++round) {
            for (const Ref<WindowBehaviour>& window : Windows().OpenedWindows())
                Windows().CloseWindow(*window, true);
            _client.Step(10);
        }
        if (!Windows().OpenedWindows().empty())
            throw StateError("The lobby's windows would not close");
    }

    Opening Time(std::string_view name, const std::function<void()>& ask,
                 const std::function<bool(const WindowBase&)>& awaited) {
        Settle();
        std::vector<FrameRecord> frames;
        _began.clear();
        _client.Frames = &frames;
        const auto start = std::chrono::steady_clock::now();
        ask();
        // A request does its work within the call; a tap steps the frames of its press and release, which are timed
        // with the others, and between which the waits for the server's threads do not count.
        const double asking =
            frames.empty() ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 0;
        try {
            // What opened within the request is seen only once a frame has laid it out and drawn it.
            _client.Step();
            _client.WaitUntil([&] { return Arrived(awaited); }, Patience);
        } catch (const std::exception& error) {
            throw StateError(Args("{0} did not open and take input: {1}", name, error.what()));
        }
        _client.Frames = nullptr;
        Opening opening{.Seconds = asking};
        for (const FrameRecord& frame : frames) {
            opening.Seconds += frame.Seconds;
            opening.LongestFrame = std::max(opening.LongestFrame, frame.Seconds);
        }
        // Back to the lobby as it was: whatever the opening brought is closed, the last to come first.
        const std::vector<Ref<WindowBase>> began = std::exchange(_began, {});
        for (auto window = began.rbegin(); window != began.rend(); ++window) {
            if (*window && (*window)->State() == WindowState::Open)
                Windows().CloseWindow(**window);
        }
        _client.WaitUntil(
            [&] {
                return std::ranges::none_of(began, [](const Ref<WindowBase>& window) {
                    return window && window->State() != WindowState::Closed;
                });
            },
            Patience);
        _client.Step(30);
        _began.clear();
        FlyingClient::CheckNothingFailed(name);
        return opening;
    }

    FlyingClient _client;
    RecordingRenderDevice _device;
    Object _owner;
    std::vector<Ref<WindowBase>> _began;
};

double OpenEveryScreen() {
    ScreenWalk walk;
    double slowest = 0;
    double longestFrame = 0;
    std::string slowestName;
    const auto tell = [&](std::string_view name, const Opening& cold, const Opening& warm) {
        fmt::print(stderr, "{}: {} cold in {:.1f} ms, its longest frame {:.1f} ms; warm, its longest frame {:.1f} ms\n",
                   Name, name, cold.Seconds * 1e3, cold.LongestFrame * 1e3, warm.LongestFrame * 1e3);
        Tell(fmt::format("{}.{}", Name, name), warm.Seconds * 1e3, "ms");
        longestFrame = std::max(longestFrame, warm.LongestFrame);
        if (warm.Seconds > slowest)
            std::tie(slowest, slowestName) = std::tuple(warm.Seconds, std::string(name));
    };
    for (const Opened& what : Openings) {
        const Opening cold = walk.Open(what);
        tell(ShortName(what.Template), cold, walk.Open(what));
    }
    for (const Tapped& what : TappedOpenings()) {
        const Opening cold = walk.Open(what);
        tell(what.Name, cold, walk.Open(what));
    }
    fmt::print(stderr, "{}: the slowest, warm, is {}\n", Name, slowestName);
    Tell("screen_open_longest_frame", longestFrame * 1e3, "ms");
    return slowest * 1e3;
}

const Figure screens(Name, "ms", OpenEveryScreen);

} // namespace
} // namespace corvane
