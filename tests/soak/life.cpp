#include "soak/life.h"

#include "engine/assets/preferences.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "soak/display_memory.h"
#include "support/client/client_driver.h"
#include "support/client/device.h"
#include "support/client/mirror.h"
#include "support/client/monkey.h"

#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

namespace corvane {
namespace {

// What a battle and the lobby still lack; play goes on past each.
constexpr std::string_view StillToCome[] = {
    "sending a body's hit points to the co-op partner",
    "telling the co-op partner that a body is about to be destroyed",
    "destroying a networked object through the co-op objects registry",
    "the lobby camera",
};

// The soak's words on the input, one a line. They are read from the descriptor itself, so that a word that came
// with another is never left in a buffer where a wait for the descriptor cannot see it; and a "stop" or a move of the
// clock that comes while an answer is awaited is kept for later, not taken for the answer.
class Words {
public:
    // The answer to what was said; "" once the input has ended.
    std::string Answer() {
        while (const std::optional<std::string> word = Next(true))
            if (*word != "stop" && !word->starts_with("clock "))
                return *word;
        return "";
    }

    // Without waiting: whether "stop" has come, or the input has ended.
    bool StopAsked() {
        while (Next(false)) {
        }
        return _stop || _ended;
    }

    // Without waiting: the seconds by which the server's clock has moved on since the last call ("clock SECONDS").
    int64_t ClockMoved() {
        while (Next(false)) {
        }
        return std::exchange(_moved, 0);
    }

private:
    std::optional<std::string> Next(bool wait) {
        for (;;) {
            if (const size_t end = _pending.find('\n'); end != std::string::npos) {
                std::string word = _pending.substr(0, end);
                _pending.erase(0, end + 1);
                _stop = _stop || word == "stop";
                if (word.starts_with("clock "))
                    _moved += std::stoll(word.substr(6));
                return word;
            }
            if (_ended)
                return std::nullopt;
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, wait ? -1 : 0) <= 0)
                return std::nullopt;
            char buffer[256];
            const ssize_t size = read(STDIN_FILENO, buffer, sizeof buffer);
            if (size <= 0)
                _ended = true;
            else
                _pending.append(buffer, static_cast<size_t>(size));
        }
    }

    std::string _pending;
    bool _stop = false;
    bool _ended = false;
    int64_t _moved = 0;
};

Words& Input() {
    static Words words;
    return words;
}

// What the process holds: the heap first gives back what has been freed, so that pages that the allocator keeps for
// later, such as a new thread's arena, do not read as growth.
int64_t ResidentKilobytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The bytes that the heap has handed out and not had back: of the resident memory, what the game itself holds, where
// the rest is the program, the allocator's free pages and what the system maps.
int64_t LiveHeapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
}

} // namespace

std::string_view Lifetime::Logged(std::string_view kind) {
    static constexpr std::pair<std::string_view, std::string_view> Renamed[] = {
        {"UpgradeTechnologyRequest", "UpgradeTechnology"},
        {"UpgradeLabRequest", "UpgradeLab"},
        {"TakeProductionRequest", "TakeProduction"},
        {"SetNotificationSettingsRequest", "SetNotificationSettings"},
        {"GetDailyRewardGeneratorRewardRequest", "DailyRewardGeneratorRequest"},
        {"RerollAmuletModifiersRequest", "RerollAmuletAbilitiesRequest"},
        {"CoreLevelUpgradeRequest", "CoreLevelUpgrade"},
    };
    for (const auto& [wire, text] : Renamed)
        if (kind == wire)
            return text;
    return kind;
}

const std::vector<std::string>& Lifetime::CountedTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> kept{"Schedule request (", "Schedule request (PingRequest)",
                                      "Schedule request (CompleteMissionRequest)", "(CompleteMissionRequest){",
                                      "Schedule request (CompleteTutorialStepRequest)"};
        for (const std::string& kind : SoakClient::OperationKinds())
            kept.push_back(Args("Schedule request ({0})", Logged(kind)));
        return kept;
    }();
    return texts;
}

std::unique_ptr<Device> Lifetime::NewDevice(const SoakClient::Setup& setup, uint64_t seed) {
    auto client = std::make_unique<Device>(setup.DataRoot, seed);
    client->Options.Settings["Server.Url"] = setup.ServerUrl;
    client->Options.Settings["Build.AllowDownload"] = "true";
    if (setup.UnixTime != 0)
        client->Clock.Set(TimeUtils::FromUnixTime(setup.UnixTime));
    client->Clock.SetLocalOffset(TimeSpan::FromMinutes(setup.ZoneMinutes));
    // The server runs on the wall clock and the link has real delays, which weigh what they would on a device.
    client->WaitsForThreads = false;
    client->PacesToWallClock = true;
    client->Pace = setup.Pace;
    // What the life counts, and not every line of a run that lasts for hundreds of battles: its resident memory
    // would grow with them, and each count would take longer.
    client->Lines.KeepOnly(CountedTexts());
    for (const std::string_view missing : StillToCome)
        client->AllowLog(std::string(missing));
    // A new player's device plays the intro's film at the first start, and the game's tutorials.
    if (setup.Newcomer) {
        client->PlaysIntro = true;
        client->Options.Settings.erase("Debug.SkipTutorial");
    }
    // The soak stops the server without warning, its login service with it: a sign-in in that gap fails and asks the
    // player, who tries again; a start in that gap finds no address of the config packs and goes on with the packs
    // that it has, as a device with no network does. A client whose clock runs ahead of the wall clock spends its
    // three tries in a second, and a restart in a loaded machine's debug build may outlast a mortal client's six.
    client->AllowLog("[LoginManager] Can't read login data");
    client->AllowLog("[LoginManager] Can't read configs URL data");
    client->AllowLog("[ConfigsDownloadManager] Configs URL empty, skip configs check!");
    // A clock that runs ahead of the server's finds a team-up that the server has just opened for a minute already
    // over, so the briefing that the monkey started one from has no team-up to show.
    if (setup.Pace != 1)
        client->AllowLog("[BriefingWindow] No coop data");
    return client;
}

void Lifetime::Say(std::string_view line) {
    std::cout << SoakClient::Prefix << line << std::endl;
}

std::string Lifetime::Ask(std::string_view line) {
    Say(line);
    return Input().Answer();
}

bool Lifetime::StopAsked() {
    return Input().StopAsked();
}

void Lifetime::Die(std::string_view during) {
    Say(Args("dying {0}", during));
    kill(getpid(), SIGKILL);
    std::abort();
}

bool Lifetime::Booted() {
    if (!Runner::Initialized() || AssetLibrary::Current().IsLoading())
        return false;
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<Scene> scene = World::Current().ActiveScene();
    return !(loading && loading->Active()) && scene && scene->Name() != "Preloader";
}

std::string Lifetime::Seen() {
    const Ref<IWindowManager> windows = Runner::Initialized() ? AppController::Window() : nullptr;
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    const ScreenBehaviour* shown = screen.Get();
    std::string seen = "screen " + (shown ? TypeName(typeid(*shown)) : std::string("none")) + ", texts";
    for (const std::string& text : Hands::Texts())
        seen += " [" + text + "]";
    return seen;
}

ConfigId<ModeConfig> Lifetime::Story() {
    return ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}

ConfigId<ModeConfig> Lifetime::Raids() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier"));
}

bool Lifetime::IsRealMoney(const ShopItemConfig& item) {
    const Ptr<CurrencyConfig> currency = item.Price ? item.Price->CurrencyConfig.Load() : nullptr;
    return currency && currency->IsRealMoney;
}

bool Lifetime::Affordable(const Ptr<ShopItemConfigPrice>& price) {
    const Ref<IShopManager> shop = AppController::Shop();
    return price && shop && shop->CheckPrice(*price);
}

std::vector<Ptr<ItemData>> Lifetime::Hangar() {
    std::vector<Ptr<ItemData>> hangar;
    if (const Ref<IItemManager> items = AppController::Item())
        for (const Ptr<ItemData>& item : items->Items())
            if (item && item->Config && item->Count() > 0 &&
                (item->Config.As<ShipConfig>() || item->Config.As<MateConfig>()))
                hangar.push_back(item);
    return hangar;
}

Lifetime::Lifetime(const SoakClient::Setup& setup)
    : _setup(setup),
      _random(setup.Seed),
      _memory(static_cast<int>(std::lround(setup.Pace)), [this](const DisplayMemory::Reading& now) { Read(now); }),
      _device(NewDevice(setup, setup.Seed)) {
    _memory.Watch(*_device);
}

Lifetime::~Lifetime() {
    _memory.LetGo();
    for (const auto& [kind, ignored] : _peaks)
        SayPeak(kind, true);
}

void Lifetime::Run() {
    if (_setup.Newcomer)
        return Newcomer();
    _doing = "start";
    _device->Launch();
    if (_setup.Dies == "download")
        DieDownloading();
    Await(&Booted, ToBoot, "the start");
    Ask(Args("uid {0}", AppController::Server()->Uid().Id));
    _doing.clear();
    Check();
    Mirror();
    const int rounds = _setup.Steady ? INT32_MAX : Draw(1, 3);
    // One that is to die in an operation tries from its first round on, until it can: the operations are many,
    // and a run reaches a death in each in its first minutes whatever the load.
    const bool inOperation = _setup.Dies != "save" && _setup.Dies != "download" && !_setup.Dies.empty();
    const int deathRound = inOperation ? 0 : Draw(0, rounds - 1);
    // Most mortal rounds go to the operations that their lives die in, so a life in four begins with the
    // platform editor's playtest, and another in four with the revenge of a raid on its carrier from the battle
    // logs, which a run would otherwise seldom fly.
    // A kind of battle that no life has flown yet comes first of all, the first of them that can start now.
    bool flown = false;
    for (const std::string& kind : _setup.Flies)
        if (!flown && !StopAsked())
            flown = Battle(kind);
    if (const int first = _setup.Steady || flown ? -1 : Draw(0, 3); first == 0 && !StopAsked())
        Battle("defence");
    else if (first == 1 && !StopAsked())
        Battle("revenge");
    for (int round = 0; round < rounds && !StopAsked(); ++round) {
        if (round == deathRound && _setup.Dies == "save")
            DieSaving();
        Play(round >= deathRound && inOperation ? _setup.Dies : std::string());
        if (_setup.Steady && round % 15 == 14)
            Check();
        if (_setup.Steady && round % 50 == 49)
            Mirror();
    }
    Check();
    Mirror();
}

int Lifetime::Tallied(std::string_view text) {
    if (std::ranges::find(CountedTexts(), text) == CountedTexts().end())
        throw StateError(Args("The log keeps no count of \"{0}\"", text));
    return Client().Lines.Count(text);
}

void Lifetime::Read(const DisplayMemory::Reading& now) {
    FollowTheClock();
    const int64_t resident = now.Resident;
    const int64_t display = now.Display;
    _display = display;
    const std::string kind = _doing.empty() ? "screens" : _doing.substr(0, _doing.find(' '));
    Peak& peak = _peaks[kind];
    if (resident + display <= peak.Resident + peak.Display)
        return;
    const Ref<IWindowManager> windows = Runner::Initialized() ? AppController::Window() : nullptr;
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    const ScreenBehaviour* shown = screen.Get();
    const Ref<GameplayManager> gameplay = Runner::Initialized() ? AppController::Gameplay() : nullptr;
    peak.Resident = resident;
    peak.Display = display;
    peak.Moment = Args("{0}, on {1}{2}; the display's copies:{3}; the live heap {4:F1} MB, the pictures' pixels in "
                       "it:{5}",
                       _doing.empty() ? "at rest" : _doing, shown ? TypeName(typeid(*shown)) : std::string("no screen"),
                       gameplay && gameplay->IsRunning() ? " in a battle" : "", _memory.Largest(12),
                       static_cast<double>(LiveHeapKilobytes()) / 1024, DisplayMemory::HeldPixels(6));
    SayPeak(kind, false);
}

void Lifetime::SayMemory() {
    const int64_t resident = ResidentKilobytes();
    Say(Args("rss {0} {1} {2} {3}", _battles, resident, LiveHeapKilobytes(), _display / 1024));
}

void Lifetime::SayPeak(const std::string& kind, bool last) {
    Peak& peak = _peaks[kind];
    const int64_t bytes = peak.Resident + peak.Display;
    if (bytes == 0 || (!last && bytes < peak.Said + (1 << 18)) || bytes == peak.Said)
        return;
    peak.Said = bytes;
    Say(Args("peak {0} {1} {2} {3} {4}", kind, bytes, peak.Resident, peak.Display, peak.Moment));
}

void Lifetime::FollowTheClock() {
    if (!_setup.Steady) {
        const Ref<GameplayManager> gameplay = Booted() ? Optional<GameplayManager>() : nullptr;
        if (!gameplay || gameplay->IsRunning())
            return;
    }
    if (const int64_t seconds = Input().ClockMoved(); seconds != 0) {
        const TimeSpan away = TimeSpan::FromSeconds(static_cast<double>(seconds));
        if (_setup.Steady)
            _device->Clock.Advance(away);
        else
            _device->StayInBackground(away);
        ++_clockMoves;
        std::cerr << Args("[Soak] The clock moves on by {0} s", seconds) << std::endl;
    }
}

void Lifetime::Relaunch() {
    const DateTime now = _device->Clock.UtcNow();
    _memory.LetGo();
    _device.reset();
    _device = NewDevice(_setup, _random());
    _device->Clock.Set(now);
    _memory.Watch(*_device);
    _device->Launch();
    Await(&Booted, ToBoot, "the start after a quit");
    Check();
}

bool Lifetime::SurveyTutorialAhead() {
    // A game starting again after a lost answer has no managers yet.
    const Ref<IModeManager> modes = Optional<IModeManager>();
    if (!modes || !Runner::Initialized())
        return false;
    const Ref<IGameEventManager> events = AppController::GameEvent();
    const Ref<IGameEventData> event =
        events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/DeepSurvey")))
               : nullptr;
    const Ref<UniversalEventModeData> survey = modes->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
    if (!survey || !(survey->Available() || (event && event->Status() == GameEventStatus::CanActivate)))
        return false;
    return survey->IsTutorialActive() && !survey->FreeRerollAvailable();
}

void Lifetime::Play(const std::string& diesIn) {
    if (!diesIn.empty()) {
        // The survey's reset comes after its tutorial, which every week of the survey starts afresh: a life that is
        // to die in it flies the tutorial's points first while the survey is open, winning them as its player would
        // (a point lost or left is flown again), and resets in the same round, since a life has only a few.
        if (diesIn == "survey.reset") {
            _winsItsBattles = true;
            // Cleared however the flights end, a throw included.
            const std::unique_ptr<bool, void (*)(bool*)> winning(&_winsItsBattles, [](bool* wins) { *wins = false; });
            for (int flights = 0; flights < 3 && !StopAsked() && SurveyTutorialAhead(); ++flights)
                if (!Battle("survey"))
                    break;
        }
        return Operate(diesIn);
    }
    // The steady client mostly flies the story and raids, so that it lives through a hundred battles; the mortal
    // ones fly every mode.
    const int roll = Draw(0, 99);
    if (_setup.Steady) {
        if (roll < 80)
            Battle("solo");
        else if (roll < 88)
            Battle("raid");
        else if (roll < 94)
            Operate(std::string());
        else
            Monkey();
        return;
    }
    // The tournament's days are fewer than the rest's: while its raids are open it comes first a round in three.
    if (const Ref<TournamentManager> tournament = Optional<TournamentManager>();
        tournament && tournament->IsActive() && tournament->CanAttack() && Draw(0, 2) == 0 && Battle("tournament"))
        return;
    // So is the survey's week, one in four between two spring seasons: while it runs it comes first a round in three.
    // A raid that the server refused may have sent the game back to its start, which has no modes yet.
    if (const Ref<IModeManager> modes = Optional<IModeManager>())
        if (const Ref<UniversalEventModeData> survey =
                modes->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
            survey && survey->Available() && Draw(0, 2) == 0 && Battle("survey"))
            return;
    // A mode that is closed on the day, or has nothing open, gives the round to another.
    static constexpr std::pair<int, std::string_view> Shares[] = {{8, "solo"},     {16, "raid"},   {28, "challenge"},
                                                                  {40, "patrol"},  {52, "survey"}, {64, "tournament"},
                                                                  {70, "revenge"}, {80, "defence"}};
    for (int tries = 0; tries < 3; ++tries) {
        const int draw = tries == 0 ? roll : Draw(0, 79);
        for (const auto& [below, kind] : Shares)
            if (draw < below) {
                if (Battle(std::string(kind)))
                    return;
                break;
            }
        if (draw >= 80)
            break;
    }
    if (roll < 92)
        Operate(std::string());
    else
        Monkey();
}

void Lifetime::Recover() {
    if (const Ref<ServerErrorWindow> window = ServerErrorWindow::Top())
        if (const Ref<SceneObject> ok = window->Node().Find("Popup/Frame/Body/Choices/Ok");
            ok && ok->IsActiveInHierarchy())
            Client().Tap(ok);
    _sinceRestore += Driver::FrameTime;
    if (_sinceRestore > 5 && !Runner::Initialized() && Client().CanTap("Choices/Restore")) {
        _sinceRestore = 0;
        std::cerr << "[Soak] The start stops at the account's deletion: restore" << std::endl;
        Client().Tap("Choices/Restore");
    }
}

void Lifetime::Await(const std::function<bool()>& condition, float patience, std::string_view what) {
    const auto begun = std::chrono::steady_clock::now();
    const auto wall =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(patience));
    double waited = 0;
    double last = Time::Unscaled();
    while (!condition()) {
        // A new world starts its clock again.
        const double now = Time::Unscaled();
        waited += std::max(now - last, 0.0);
        last = now;
        if (waited > patience && std::chrono::steady_clock::now() - begun > wall)
            throw Stuck(Args("{0}: {1}", what, Seen()));
        FollowTheClock();
        Recover();
        Client().Step(1);
    }
    // A wait that came near its patience says so, so that a loaded machine's near misses can be read from a run
    // that passed.
    if (const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        std::min(waited, wallSeconds) > patience / 2)
        Say(Args("note waited {0:F1} s of play and {1:F1} s of the wall clock, of {2:F0}, for {3}", waited, wallSeconds,
                 patience, what));
}

void Lifetime::Check() {
    // At rest means on a screen of a game that has its managers, not halfway through a restart.
    Await(&Booted, ToBoot, "a screen to check at");
    Ping();
    AwayFromATick();
    std::string line = Args("check moves={0}", _clockMoves);
    // The steady client's clock runs ahead of the server's by its pace, and so would a currency that it counts on
    // by that clock (the butler's points, once the monkey has hired him): such a currency is held against the
    // books by the server's count alone.
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    for (const Ptr<ICurrencyData>& currency : currencies->Currencies())
        if (!_setup.Steady ||
            currencies->GeneratorTime(ConfigId<CurrencyConfig>(currency->Config())) == DateTime::MinValue)
            line += Args(" {0}={1}", currency->Config()->ConfigId(), currency->Value());
    Ask(line);
}

std::optional<DateTime> Lifetime::NextTick() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const DateTime now = AppController::Time()->SystemTimeUTC();
    std::optional<DateTime> next;
    for (const Ptr<ICurrencyData>& currency : currencies->Currencies()) {
        const DateTime tick = currencies->GeneratorTime(ConfigId<CurrencyConfig>(currency->Config()));
        if (tick != DateTime::MinValue && tick != DateTime::MaxValue && tick > now)
            next = std::min(next.value_or(tick), tick);
    }
    return next;
}

void Lifetime::AwayFromATick() {
    constexpr double Margin = 4;
    const TimeSpan margin = TimeSpan::FromSeconds(Margin);
    for (int round = 0; round < 3; ++round) {
        const Ref<ICurrencyManager> currencies = AppController::Currency();
        const DateTime now = AppController::Time()->SystemTimeUTC();
        std::optional<DateTime> near;
        for (const Ptr<ICurrencyData>& currency : currencies->Currencies()) {
            const DateTime tick = currencies->GeneratorTime(ConfigId<CurrencyConfig>(currency->Config()));
            if (tick != DateTime::MinValue && tick != DateTime::MaxValue && tick > now - margin && tick < now + margin)
                near = std::max(near.value_or(tick), tick);
        }
        if (!near)
            return;
        std::cerr << Args("[Soak] A refilling currency's unit falls due at {0}: the check waits", *near) << std::endl;
        for (float waited = 0;
             waited < 3 * Margin && Booted() && AppController::Time()->SystemTimeUTC() < *near + margin;
             waited += Driver::FrameTime) {
            Recover();
            Client().Step(1);
        }
        Await(&Booted, ToBoot, "a screen to check at");
    }
}

std::string Lifetime::Mirrored(const std::vector<uint32_t>& limits) {
    const std::string described = DescribeMirror(limits);
    if (!_setup.Steady)
        return described;
    std::set<std::string> generated;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    for (const Ptr<ICurrencyData>& currency : currencies->Currencies())
        if (currencies->GeneratorTime(ConfigId<CurrencyConfig>(currency->Config())) != DateTime::MinValue)
            generated.insert(Args("currency {0} ", currency->Config()->ConfigId()));
    std::istringstream lines(described);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (std::ranges::none_of(generated, [&](const std::string& prefix) { return line.starts_with(prefix); }))
            kept += line + "\n";
    return kept;
}

void Lifetime::Mirror() {
    // The days that pass during the check end a day's limits, quests and chests, which the fresh login alone
    // would bring: a check that a move of the clock crossed is left out. The server has pushed what a move ends
    // before the move is told, so that a ping after it brings that too.
    const int moves = _clockMoves;
    Settle();
    std::vector<uint32_t> limits;
    if (const Ref<ILimitManager> manager = AppController::Limit())
        for (const Ptr<ILimitData>& limit : manager->Limits())
            limits.push_back(limit->Config()->ConfigId());
    const std::string held = Mirrored(limits);
    // A unit of a refilling currency that falls due during the restart is the fresh login's rightly.
    const std::optional<DateTime> tick = NextTick();
    const int sent = Tallied("Schedule request (");
    const Doing doing(_doing, "restart for the mirror's check");
    Runner::RestartApp("");
    Await([] { return !Runner::Initialized(); }, ToBoot, "the restart for the mirror's check");
    // A window that closes as the game goes down may still ask for something, such as the social quest's
    // consolation on its last showing: what it brings is the server's, and the books have counted it.
    if (Tallied("Schedule request (") > sent) {
        Await(&Booted, ToBoot, "the restart for the mirror's check");
        return Say("mirror moved");
    }
    Await(&Booted, ToBoot, "the restart for the mirror's check");
    Frames(0.5f);
    const std::string fresh = Mirrored(limits);
    FollowTheClock();
    if (_clockMoves != moves || (tick && AppController::Time()->SystemTimeUTC() >= *tick))
        return Say("mirror moved");
    if (held == fresh)
        return Say("mirror ok");
    std::cerr << "The client held:\n" << held << "\nA fresh login brought:\n" << fresh << std::endl;
    // With the moves that the check began after: the server moves its clock, and pushes what the new day ends,
    // before the client hears of it, so that a check in between sees the end of a day that it cannot tell of.
    Say(Args("mirror differs moves={0}", moves));
}

void Lifetime::Frames(float seconds) {
    for (float waited = 0; waited < seconds; waited += Driver::FrameTime) {
        Recover();
        Client().Step(1);
    }
}

void Lifetime::Settle() {
    const auto asked = [this] { return Tallied("Schedule request (") - Tallied("Schedule request (PingRequest)"); };
    for (int round = 0; round < 10; ++round) {
        const int before = asked();
        Ping();
        Frames(3);
        if (asked() == before)
            return;
    }
}

void Lifetime::Ping() {
    bool answered = false;
    const Object waiting; // A late answer finds it gone.
    Ref<IConnectionManager> sentBy;
    const auto send = [&] {
        sentBy = AppContainerHolder::Container()->Get<IConnectionManager>();
        sentBy->SendRequest(Make<PingRequest>(PingRequest::Reply(&waiting, [&](const auto&) { answered = true; })));
    };
    send();
    // A restart on the way (the game out of step with the server) takes what its connection held: the game that
    // comes up is asked anew.
    Await(
        [&] {
            if (!answered && !sentBy && Booted())
                send();
            return answered;
        },
        ToBoot, "a ping at rest");
}

void Lifetime::AtRest() {
    Await(&Booted, ToBoot, "a screen to start from");
    Ping();
    Await(&Booted, ToBoot, "a screen to start from");
}

void Lifetime::Monkey() {
    corvane::Monkey monkey(Client(), _random());
    _device->WatchesWaysOut = true;
    const Doing doing(_doing, "monkey");
    try {
        monkey.Play(static_cast<float>(Draw(2, 6)));
        Await(&Booted, ToBoot, "a screen after the monkey");
    } catch (const Quit& quit) {
        const std::string last = monkey.Trail().empty() ? "nothing" : monkey.Trail().back();
        if (!quit.Offered)
            throw Stuck(Args("the game quit with no way out on the screen, the monkey last by: {0}", last));
        std::cerr << Args("[Soak] The monkey quit the game, last by: {0}", last) << std::endl;
        Say("quit");
        return Relaunch();
    }
    _device->WatchesWaysOut = false;
    AtRest();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay(); gameplay && gameplay->IsRunning()) {
        Leave(*gameplay);
        ++_battles;
        Say(Args("battle solo {0}", _battles));
        // Every battle has its reading, or the memory around it could never be told.
        SayMemory();
    }
}

void Lifetime::DieDownloading() {
    std::error_code ignored;
    std::filesystem::remove_all(AssetPack::ExternalBundlesPath(), ignored);
    for (float waited = 0; waited < ToBoot; waited += Driver::FrameTime) {
        const Ref<IDownloadManager> downloads = AppContainerHolder::GetOptional<IDownloadManager>();
        if (downloads && downloads->IsDownloading())
            Die("download");
        if (Booted())
            return Say("no download");
        Client().Step(1);
    }
}

void Lifetime::DieSaving() {
    Preferences& preferences = Preferences::Current();
    preferences.SetInt("Soak.Round", Draw(1, 1'000'000));
    const auto delay = std::chrono::microseconds(Draw(0, 3000));
    Say("dying save");
    std::thread([delay] {
        std::this_thread::sleep_for(delay);
        kill(getpid(), SIGKILL);
    }).detach();
    preferences.Save();
    for (;;)
        Client().Step(1);
}

} // namespace corvane
