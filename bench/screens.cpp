// How long a player waits for a screen: the real client with the sample game, in its lobby, drawn by a display that
// records its draw lists, asks the window manager for each screen and window that `make shots` opens by its template,
// and is timed from the request to the end of the first frame in which the screen is open and takes input, with the
// longest frame on the way. Each is opened twice, closed in between; the second opening is the warm one, which the
// figure is the slowest of. Every opening is told as `screen_open.<name>`, warm, and the cold ones on the standard
// error.

#include "screens.h"

#include "engine/graphics/graphics.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "recording_device.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string_view>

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

class ScreenWalk {
public:
    ScreenWalk() : _client(1) {
        Graphics::Get().SetDevice(&_device);
        Windows().CloseAllWindows();
        _client.Step(30);
        Windows().WindowOpened.Add(&_owner, [this](WindowBase& window) { _opened = &window; });
    }
    ~ScreenWalk() {
        Windows().WindowOpened.RemoveAll(&_owner);
        Graphics::Get().SetDevice(nullptr);
    }
    ScreenWalk(const ScreenWalk&) = delete;
    ScreenWalk& operator=(const ScreenWalk&) = delete;

    // From the request to the end of the first frame in which it is open and takes input; then it is closed again.
    Opening Open(const Opened& what) {
        const PrefabId prefab(AssetResolver::MakeId(std::string(what.Template)));
        std::vector<FrameRecord> frames;
        _opened = nullptr;
        _client.Frames = &frames;
        const auto start = std::chrono::steady_clock::now();
        const bool asked = what.IsScreen ? Windows().OpenScreen(prefab) : Windows().OpenWindow(prefab);
        if (!asked)
            throw StateError(Args("The window manager would not open {0}", what.Template));
        const double asking = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _client.WaitUntil(
            [&] {
                return _opened && _opened->WindowData() && _opened->WindowData()->Prefab == prefab &&
                       _opened->State() == WindowState::Open && !Windows().IsInputLocked();
            },
            Patience);
        _client.Frames = nullptr;
        Opening opening{.Seconds = asking};
        for (const FrameRecord& frame : frames) {
            opening.Seconds += frame.Seconds;
            opening.LongestFrame = std::max(opening.LongestFrame, frame.Seconds);
        }
        Windows().CloseWindow(*_opened);
        _client.WaitUntil([&] { return !_opened || _opened->State() != WindowState::Open; }, Patience);
        _client.Step(30);
        FlyingClient::CheckNothingFailed(what.Template);
        return opening;
    }

private:
    static IWindowManager& Windows() { return *AppController::Window(); }

    FlyingClient _client;
    RecordingRenderDevice _device;
    Object _owner;
    Ref<WindowBase> _opened;
};

double OpenEveryScreen() {
    ScreenWalk walk;
    double slowest = 0;
    double longestFrame = 0;
    std::string_view slowestName;
    for (const Opened& what : Openings) {
        const Opening cold = walk.Open(what);
        const Opening warm = walk.Open(what);
        fmt::print(stderr, "{}: {} cold in {:.1f} ms, its longest frame {:.1f} ms; warm, its longest frame {:.1f} ms\n",
                   Name, ShortName(what.Template), cold.Seconds * 1e3, cold.LongestFrame * 1e3,
                   warm.LongestFrame * 1e3);
        Tell(fmt::format("{}.{}", Name, ShortName(what.Template)), warm.Seconds * 1e3, "ms");
        longestFrame = std::max(longestFrame, warm.LongestFrame);
        if (warm.Seconds > slowest)
            std::tie(slowest, slowestName) = std::tuple(warm.Seconds, ShortName(what.Template));
    }
    fmt::print(stderr, "{}: the slowest, warm, is {}\n", Name, slowestName);
    Tell("screen_open_longest_frame", longestFrame * 1e3, "ms");
    return slowest * 1e3;
}

const Figure screens(Name, "ms", OpenEveryScreen);

} // namespace
} // namespace corvane
