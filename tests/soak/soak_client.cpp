#include "soak/soak_client.h"

#include "engine/assets/preferences.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/chests/loot_box_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_board/i_game_board_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/mail/mail_data.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/social_utils.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/screens/battle/crystal_buy_window.h"
#include "game/presentation/screens/battle/pause_popup.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "game/presentation/screens/dialog/dialog_view.h"
#include "game/presentation/screens/lobby/ui_battle_ship_element.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "soak/display_memory.h"
#include "support/client/client_driver.h"
#include "support/client/device.h"
#include "support/client/mirror.h"
#include "support/client/monkey.h"
#include "support/client/pilot.h"
#include "support/failures.h"

#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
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

constexpr float ToBoot = 120;
constexpr float ToAnswer = 60;
// Of a battle flown for a purpose, such as a resurrection or a platform taken.
constexpr float LongFlight = 90;

// A step that must end did not; the life ends with it.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The name by which the client's log schedules a request of that kind: the wire's, but for those whose text names
// them otherwise. A kind that is missing here is never seen on its way, so that no life could die in it.
std::string_view Logged(std::string_view kind) {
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

// The texts whose lines a life counts. The log keeps no other lines, so that a count of any other text would read 0
// for good: Tallied refuses one.
const std::vector<std::string>& CountedTexts() {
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

// What every launch on the soak's device is given.
std::unique_ptr<Device> NewDevice(const SoakClient::Setup& setup, uint64_t seed) {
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

void Say(std::string_view line) {
    std::cout << SoakClient::Prefix << line << std::endl;
}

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

// Waits for the soak's word.
std::string Ask(std::string_view line) {
    Say(line);
    return Input().Answer();
}

bool StopAsked() {
    return Input().StopAsked();
}

[[noreturn]] void Die(std::string_view during) {
    Say(Args("dying {0}", during));
    kill(getpid(), SIGKILL);
    std::abort();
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

bool Booted() {
    if (!Runner::Initialized() || AssetLibrary::Current().IsLoading())
        return false;
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<Scene> scene = World::Current().ActiveScene();
    return !(loading && loading->Active()) && scene && scene->Name() != "Preloader";
}

std::string Seen() {
    const Ref<IWindowManager> windows = Runner::Initialized() ? AppController::Window() : nullptr;
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    const ScreenBehaviour* shown = screen.Get();
    std::string seen = "screen " + (shown ? TypeName(typeid(*shown)) : std::string("none")) + ", texts";
    for (const std::string& text : Hands::Texts())
        seen += " [" + text + "]";
    return seen;
}

ConfigId<ModeConfig> Story() {
    return ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}

ConfigId<ModeConfig> Raids() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier"));
}

template <class T>
Ref<T> Optional() {
    return Runner::Initialized() ? AppContainerHolder::GetOptional<T>() : nullptr;
}

template <class T>
Ptr<T> Named(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

// A price that the purchase currency asks, which only the store takes.
bool IsRealMoney(const ShopItemConfig& item) {
    const Ptr<CurrencyConfig> currency = item.Price ? item.Price->CurrencyConfig.Load() : nullptr;
    return currency && currency->IsRealMoney;
}

bool Affordable(const Ptr<ShopItemConfigPrice>& price) {
    const Ref<IShopManager> shop = AppController::Shop();
    return price && shop && shop->CheckPrice(*price);
}

// The player's items that are ships or drones, with a count, in the order of the seed's choice.
std::vector<Ptr<ItemData>> Hangar() {
    std::vector<Ptr<ItemData>> hangar;
    if (const Ref<IItemManager> items = AppController::Item())
        for (const Ptr<ItemData>& item : items->Items())
            if (item && item->Config && item->Count() > 0 &&
                (item->Config.As<ShipConfig>() || item->Config.As<MateConfig>()))
                hangar.push_back(item);
    return hangar;
}

// What the life is doing, for as long as this lives: the moment of a peak of its memory names it.
class Doing {
public:
    Doing(std::string& doing, std::string what) : _doing(doing) { _doing = std::move(what); }
    ~Doing() { _doing.clear(); }
    Doing(const Doing&) = delete;
    Doing& operator=(const Doing&) = delete;

private:
    std::string& _doing;
};

// The life of one process, from its launch to its end.
class Lifetime {
public:
    // The client draws as if it had a display, a frame in so many: as many as its clock runs faster than the wall
    // clock's, so that each client draws about as many frames a second as a device would. Each new height of its
    // memory is told as it comes, so that a kill loses none of it.
    explicit Lifetime(const SoakClient::Setup& setup)
        : _setup(setup),
          _random(setup.Seed),
          _memory(static_cast<int>(std::lround(setup.Pace)), [this](const DisplayMemory::Reading& now) { Read(now); }),
          _device(NewDevice(setup, setup.Seed)) {
        _memory.Watch(*_device);
    }

    ~Lifetime() {
        _memory.LetGo();
        for (const auto& [kind, ignored] : _peaks)
            SayPeak(kind, true);
    }

    void Run() {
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

private:
    int Draw(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }

    // A new player's first starts: the intro's film at the first, then the tutorials that the base menu opens, their
    // words and dialogs answered as the player reads them. One that is to die does so a few frames after the first of
    // its steps is reported, its answer come or not; the next start on the device goes on from what the server holds.
    void Newcomer() {
        {
            const Doing doing(_doing, "start");
            _device->Launch();
            Await(&Booted, ToBoot, "the start");
            Ask(Args("uid {0}", AppController::Server()->Uid().Id));
        }
        {
            const Doing doing(_doing, "tutorial");
            Tutorials();
        }
        Check();
        Mirror();
    }

    static std::string ActiveTutorial() {
        const Ref<ITutorialManager> tutorials = Runner::Initialized() ? AppController::Tutorial() : nullptr;
        const Ptr<TutorialConfig> active = tutorials ? tutorials->ActiveConfig() : nullptr;
        return active ? active->Name : "";
    }

    static bool InADialog() { return !World::Current().FindComponents<DialogView>().empty(); }

    static bool Typing() {
        for (const Ref<TimePrint>& words : World::Current().FindComponents<TimePrint>())
            if (words->IsPrinting())
                return true;
        return false;
    }

    // Until the tutorials have been played and a few seconds pass with none on the screen, or a minute with none
    // begun. What opens meanwhile over the base menu is answered as a player would: later, or closed.
    void Tutorials() {
        constexpr float Calm = 3;
        constexpr float NoneBegun = 60;
        constexpr float Patience = 150;
        const auto begun = std::chrono::steady_clock::now();
        const auto wall = std::chrono::seconds(static_cast<int>(Patience));
        const bool dies = _setup.Dies == "tutorial";
        const int delay = Draw(0, 6);
        int afterTheStep = -1;
        float calm = 0;
        float sinceTap = 0;
        bool seen = false;
        std::set<std::string> played;
        for (float waited = 0;; waited += Driver::FrameTime) {
            if (waited > Patience && std::chrono::steady_clock::now() - begun > wall)
                throw Stuck(Args("the tutorials: {0}, {1}", ActiveTutorial(), Seen()));
            if (dies && afterTheStep < 0 && Tallied("Schedule request (CompleteTutorialStepRequest)") > 0)
                afterTheStep = 0;
            if (afterTheStep >= 0 && afterTheStep++ >= delay)
                Die("tutorial");
            const std::string active = ActiveTutorial();
            if (!active.empty())
                played.insert(active);
            sinceTap += Driver::FrameTime;
            if (!active.empty() || InADialog()) {
                seen = true;
                calm = 0;
                // A press while the words are typed shows them whole; one after reads on.
                if (sinceTap > 0.6f && !Typing()) {
                    if (Client().CanTap("GOT IT"))
                        Client().Tap("GOT IT");
                    else if (InADialog() && Client().CanTap("Shade"))
                        Client().Tap("Shade");
                    sinceTap = 0;
                }
            } else {
                calm += Driver::FrameTime;
                if ((seen && calm > Calm) || (!seen && waited > NoneBegun) || StopAsked())
                    break;
                if (sinceTap > 1) {
                    for (const char* answer : {"Later", "OK", "Top/Close"})
                        if (Client().CanTap(answer)) {
                            Client().Tap(answer);
                            break;
                        }
                    sinceTap = 0;
                }
            }
            FollowTheClock();
            Recover();
            Client().Step(1);
        }
        std::string names;
        for (const std::string& name : played)
            names += " " + name;
        Say(Args("tutorials {0}{1}", played.size(), names));
    }

    ClientDriver& Client() { return *_device; }

    // How many lines of the log have held the text so far.
    int Tallied(std::string_view text) {
        if (std::ranges::find(CountedTexts(), text) == CountedTexts().end())
            throw StateError(Args("The log keeps no count of \"{0}\"", text));
        return Client().Lines.Count(text);
    }

    // The peaks are kept for each kind of moment: what the life does (a battle, a raid, the monkey, an operation, a
    // restart), or the screens at rest.
    void Read(const DisplayMemory::Reading& now) {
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
        peak.Moment =
            Args("{0}, on {1}{2}; the display's copies:{3}; the live heap {4:F1} MB, the pictures' pixels in "
                 "it:{5}",
                 _doing.empty() ? "at rest" : _doing, shown ? TypeName(typeid(*shown)) : std::string("no screen"),
                 gameplay && gameplay->IsRunning() ? " in a battle" : "", _memory.Largest(12),
                 static_cast<double>(LiveHeapKilobytes()) / 1024, DisplayMemory::HeldPixels(6));
        SayPeak(kind, false);
    }

    // After each battle: the resident memory, the live heap within it, and the display's copies of the textures.
    void SayMemory() {
        const int64_t resident = ResidentKilobytes();
        Say(Args("rss {0} {1} {2} {3}", _battles, resident, LiveHeapKilobytes(), _display / 1024));
    }

    // Each rise of a quarter of a megabyte, and the last at the end.
    void SayPeak(const std::string& kind, bool last) {
        Peak& peak = _peaks[kind];
        const int64_t bytes = peak.Resident + peak.Display;
        if (bytes == 0 || (!last && bytes < peak.Said + (1 << 18)) || bytes == peak.Said)
            return;
        peak.Said = bytes;
        Say(Args("peak {0} {1} {2} {3} {4}", kind, bytes, peak.Resident, peak.Display, peak.Moment));
    }

    // The soak has moved the server's clock on, as days pass between two sessions of a player: the player has been
    // away, the game in the background, and the device's clock goes on with the server's. The game's own check on its
    // return then finds a clock that it read from the server after the move (a start or a restart in the moment
    // between the server's move and the device's) a second move ahead, and starts again, as it would on a device whose
    // clock was set on by hand; moved on in the foreground, the game would keep the double move and read every
    // timetable that the server sends as over. The player leaves from a screen, not from a battle, so that a move
    // waits for the battle's end. The steady client's clock runs ahead of the server's by its pace, which the check
    // would take for a clock set on and restart it at every move: its device's clock goes on in the foreground. The
    // soak lets every held answer go a while before it moves the server's clock, so that none that the server gave
    // before the move comes to a moved clock, whose game would read its times as long past (the team-up's timetable:
    // "Incorrect check time").
    void FollowTheClock() {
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

    // As a player does after leaving the game: the device launches it again, on the same data, and it signs in and
    // comes back to the server's state by itself, which is checked at rest. The device's clock goes on from where it
    // was, not from the life's launch.
    void Relaunch() {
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

    // One thing that a player does, chosen by the seed, or the operation to die in.
    void Play(const std::string& diesIn) {
        if (!diesIn.empty())
            return Operate(diesIn);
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
        // A mode that is closed on the day, or has nothing open, gives the round to another.
        static constexpr std::pair<int, std::string_view> Shares[] = {
            {8, "solo"},    {16, "raid"},       {28, "challenge"}, {40, "patrol"},
            {52, "survey"}, {64, "tournament"}, {70, "revenge"},   {80, "defence"}};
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

    // A question that a failure to reach the server asks is answered as a player would: try again. A start that
    // finds the account's deletion under way stops at its window, whose restore button a player who has changed
    // their mind taps, once in a while until the game starts again.
    void Recover() {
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

    // The patience is of the game's time and of the wall clock's both, so that a client paced faster than the wall
    // clock waits as long as any other for what comes at the wall clock's pace: the server's restart, a held answer.
    // The game's time is what its frames played, those of the taps that answer a window among them: a window that
    // comes back at every tap (a download that fails at once, tried again) would otherwise stretch the wait threefold.
    void Await(const std::function<bool()>& condition, float patience, std::string_view what) {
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
            Say(Args("note waited {0:F1} s of play and {1:F1} s of the wall clock, of {2:F0}, for {3}", waited,
                     wallSeconds, patience, what));
    }

    void Check() {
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

    // The next moment at which a currency that refills by itself gains a unit, if any does.
    static std::optional<DateTime> NextTick() {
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

    // A currency that refills by itself (the butler's points) the game counts on by its own clock between the
    // server's news, and the server counts it by its own as the soak reads it, a moment after the client has: a unit
    // that falls due between the two readings would read as a loss that neither side made. The check is made away
    // from every such unit, a few seconds on either side, so that both have counted the same ones; a currency that the
    // game counts wrongly still reads apart.
    void AwayFromATick() {
        constexpr double Margin = 4;
        const TimeSpan margin = TimeSpan::FromSeconds(Margin);
        for (int round = 0; round < 3; ++round) {
            const Ref<ICurrencyManager> currencies = AppController::Currency();
            const DateTime now = AppController::Time()->SystemTimeUTC();
            std::optional<DateTime> near;
            for (const Ptr<ICurrencyData>& currency : currencies->Currencies()) {
                const DateTime tick = currencies->GeneratorTime(ConfigId<CurrencyConfig>(currency->Config()));
                if (tick != DateTime::MinValue && tick != DateTime::MaxValue && tick > now - margin &&
                    tick < now + margin)
                    near = std::max(near.value_or(tick), tick);
            }
            if (!near)
                return;
            std::cerr << Args("[Soak] A refilling currency's unit falls due at {0}: the check waits", *near)
                      << std::endl;
            for (float waited = 0;
                 waited < 3 * Margin && Booted() && AppController::Time()->SystemTimeUTC() < *near + margin;
                 waited += Driver::FrameTime) {
                Recover();
                Client().Step(1);
            }
            Await(&Booted, ToBoot, "a screen to check at");
        }
    }

    // The mirror's lines, but for the steady client's currencies that it counts on by its own clock, which runs
    // ahead of the server's (Check): a fresh login brings the server's count of them.
    std::string Mirrored(const std::vector<uint32_t>& limits) {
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

    // What the client holds, against what a restart's fresh login brings; a window on the way is answered.
    void Mirror() {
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

    void Frames(float seconds) {
        for (float waited = 0; waited < seconds; waited += Driver::FrameTime) {
            Recover();
            Client().Step(1);
        }
    }

    // Pings until a ping's answer and the frames after it ask for nothing more. What the answers before a ping bring
    // may ask for more after the ping has gone (the claim of a quest that an event has completed), and a client
    // described while that is unanswered holds what the server may never have seen: the claim leaves the lists as it
    // is sent, and a restart before its answer leaves it to a later start.
    void Settle() {
        const auto asked = [this] { return Tallied("Schedule request (") - Tallied("Schedule request (PingRequest)"); };
        for (int round = 0; round < 10; ++round) {
            const int before = asked();
            Ping();
            Frames(3);
            if (asked() == before)
                return;
        }
    }

    // Once it is answered, everything sent before it has been too. A ping that the link lost goes unanswered for the
    // request's time-out, and the game then signs in again, which the link may lose as well before the ping goes out
    // anew: its answer may take as long as a start's.
    void Ping() {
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

    // On a screen, with nothing unanswered: a start that the monkey tapped on a briefing may still be on its way,
    // and the server keeps one flight for a player, so that a start of the soak's own would end that flight while
    // the game flies its battle, whose result the server must then refuse. Its battle, if it came, is under way once
    // the ping is answered.
    void AtRest() {
        Await(&Booted, ToBoot, "a screen to start from");
        Ping();
        Await(&Booted, ToBoot, "a screen to start from");
    }

    // Whether the start was taken, and the flight's id.
    using Answered = Callback<void(bool, uint64_t)>;

    // Asks for a battle of the kind as its screen asks for it, with the checks that the screen makes first: false when
    // a player could not start one now (the mode closed, no point open, nobody to avenge), and then nothing is sent.
    bool StartBattle(const std::string& kind, const Object& waiting, const Answered& answered) {
        // Drawn for every kind, so that a seed plays the same lives whichever kinds the modes' state lets through.
        const MissionComplexity complexity = Complexities[Draw(0, 2)];
        if (kind == "solo") {
            AppController::Mode()->StartMission({.Mode = Story(), .Point = Draw(1, 5), .Complexity = complexity},
                                                std::nullopt, answered);
            return true;
        }
        if (kind == "raid")
            return StartRaid(complexity, waiting, answered);
        if (kind == "challenge")
            return StartChallenge(answered);
        if (kind == "patrol" || kind == "survey")
            return StartOnTheEventsMap(kind, waiting, answered);
        if (kind == "tournament")
            return StartTournamentRaid(waiting, answered);
        if (kind == "defence")
            return StartPlaytest(waiting, answered);
        if (kind == "revenge")
            return StartRevenge(waiting, answered);
        throw std::invalid_argument("no battle of the kind " + kind);
    }

    // The complexities are flags, so the three that a player can pick are 1, 2 and 4.
    static constexpr std::array Complexities{MissionComplexity::Easy, MissionComplexity::Normal,
                                             MissionComplexity::Hard};

    static bool StartAt(const IModeData& mode, const ModePointData& point, MissionComplexity at,
                        const Answered& answered) {
        AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(mode.Config()->ConfigId()),
                                             .Point = point.Config()->Number,
                                             .Complexity = at},
                                            std::nullopt, answered);
        return true;
    }

    // The first point of the mode that a player could fly now, at that complexity, in the ship that it asks for.
    Ptr<ModePointData> OpenPoint(const IModeData& mode, MissionComplexity at) {
        std::vector<Ptr<ModePointData>> points;
        for (const Ptr<ModePointData>& point : mode.Points())
            if (point && point->Config() && mode.IsPointAvailable(*point, at) && point->PlayerShip(at))
                points.push_back(point);
        return points.empty() ? nullptr : points[static_cast<size_t>(Draw(0, static_cast<int>(points.size()) - 1))];
    }

    // The map's raid: a carrier that the server finds for the complexity, then the flight against it.
    bool StartRaid(MissionComplexity complexity, const Object& waiting, const Answered& answered) {
        std::optional<bool> found;
        const Ref<IServerManager> asked = AppController::Server();
        asked->FindCarrier(Raids(), 1, complexity, {&waiting, [&](const std::optional<FindCarrierData>& data) {
                                                        found = data && data->CarrierDescriptor;
                                                    }});
        // A restart on the way (a sign-in after a lost answer that finds the model out of date) takes the answer
        // with the manager that asked for it, and the game that comes up may open a screen of its own, such as
        // the craft screen of an unfinished amulet: the player begins again from there.
        Await([&] { return found.has_value() || Optional<IServerManager>() != asked; }, ToAnswer, "a carrier to raid");
        if (!found || !*found)
            return false;
        AppController::Mode()->StartMission({.Mode = Raids(), .Point = 1, .Complexity = complexity}, std::nullopt,
                                            answered);
        return true;
    }

    // The challenges' map: a slot whose point and ship the day has drawn.
    bool StartChallenge(const Answered& answered) {
        const Ref<ChallengesModeData> challenges =
            AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
        if (!challenges || !challenges->Available())
            return false;
        for (int32_t slot = 0; slot < challenges->SlotCount(); ++slot)
            for (const MissionComplexity at : Complexities)
                if (const Ptr<ModePointData> point = challenges->GetPointBySlot(slot);
                    point && point->Config() && challenges->IsPointAvailable(*point, at) && point->PlayerShip(at))
                    return StartAt(*challenges, *point, at, answered);
        return false;
    }

    // The patrol's map, while its shift runs, and the survey's points of the day (its tutorial's first).
    bool StartOnTheEventsMap(const std::string& kind, const Object& waiting, const Answered& answered) {
        // Its button switches its event on first, as the join screen does.
        const Ref<IGameEventManager> events = AppController::GameEvent();
        const Ref<IGameEventData> event =
            events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(
                         ConfigUtils::IdOf(kind == "patrol" ? "game_events/NightPatrol" : "game_events/DeepSurvey")))
                   : nullptr;
        if (event && event->Status() == GameEventStatus::CanActivate) {
            event->Activate();
            // A switch that the server refused leaves the event as it was, and the mode closed.
            Ping();
            if (!Runner::Initialized() || event->Status() != GameEventStatus::Active)
                return false;
        }
        Ref<IModeData> mode = AppController::Mode()->ModeOfType(
            static_cast<int32_t>(kind == "patrol" ? ModeGameplayType::Patrol : ModeGameplayType::Universal));
        // The survey's screen asks for its day, and flies its tutorial until the first points come.
        if (const Ref<UniversalEventModeData> survey = mode.As<UniversalEventModeData>()) {
            if (survey->Available())
                survey->UpdateModeInfo();
            if (survey->IsTutorialActive())
                mode = survey->TutorialMode();
        }
        if (!mode || !mode->Available())
            return false;
        // The patrol's window shows its league and leaderboard first. They are three answers in a row (the
        // league, its top pilots' profiles, which go out on its way, and the bonus ships), any of which may meet
        // a fault, and a sign-in after it may wait out the login service's time-out: each has the patience of
        // one answer.
        if (const Ref<PatrolModeData> patrol = mode.As<PatrolModeData>()) {
            bool shown = false;
            patrol->GetPatrolInfo({&waiting, [&] { shown = true; }});
            Await([&] { return shown || !patrol || !Runner::Initialized(); }, 3 * ToAnswer, "the patrol's league");
            if (!Runner::Initialized())
                return false;
        }
        const Ptr<ModePointData> point = OpenPoint(*mode, MissionComplexity::Easy);
        return point && StartAt(*mode, *point, MissionComplexity::Easy, answered);
    }

    // The tournament's enemies: the raid of the first, in the ship of the hangar.
    bool StartTournamentRaid(const Object& waiting, const Answered& answered) {
        const Ref<TournamentManager> tournament = Optional<TournamentManager>();
        if (!tournament || !tournament->IsActive() || !tournament->CanAttack() || tournament->IsLocked())
            return false;
        // Its table and history come first, then the enemies, and the briefing shows the enemy's carrier.
        bool rated = false;
        bool logged = false;
        bool listed = false;
        const Token rating = tournament->CheckRating({&waiting, [&] { rated = true; }});
        const Token history = tournament->CheckHistory({&waiting, [&] { logged = true; }});
        // A restart takes the manager, and the answers with it: the Ref reads null once it is gone.
        Await([&] { return (rated && logged) || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
              "the tournament's table");
        // A restart on the way leaves the game that comes up with a tournament of its own.
        if (!Runner::Initialized() || !tournament || Optional<TournamentManager>() != tournament)
            return false;
        const Token listing = tournament->CheckEnemies({&waiting, [&] { listed = true; }});
        Await([&] { return listed || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
              "the tournament's enemies");
        std::vector<Ptr<TournamentUser>> enemies;
        if (tournament && Optional<TournamentManager>() == tournament)
            enemies = tournament->Enemies();
        const Ptr<ShipConfig> ship = Named<ShipConfig>("ships/Kestrel");
        if (enemies.empty() || !enemies.front()->User || !ship) {
            Say(Args("note the tournament offers {0} enemies", enemies.size()));
            return false;
        }
        const PlayerId enemy = enemies.front()->User->Uid();
        // Now and then the briefing's reroll of the bonus ships first.
        if (Draw(0, 1) == 0 && RerollTournamentShips())
            Ping();
        if (!Runner::Initialized() || !tournament)
            return false;
        // The player reads the list for over a minute, so that the raid's button, which checks the enemies'
        // rating changes first, asks for them again: one life at a time, while no fault has struck such an ask
        // yet.
        if (Ask("linger") == "ok") {
            constexpr float Linger = 61;
            const auto begun = std::chrono::steady_clock::now();
            Await(
                [&] {
                    return !tournament ||
                           std::chrono::steady_clock::now() - begun > std::chrono::duration<float>(Linger);
                },
                2 * Linger, "a minute on the enemies' list");
            AtRest();
        }
        if (!tournament || Optional<TournamentManager>() != tournament)
            return false;
        bool rechecked = false;
        const Token ratings = tournament->CheckEnemiesRating({&waiting, [&] { rechecked = true; }});
        Await([&] { return rechecked || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
              "the enemies' rating changes");
        if (!tournament || Optional<TournamentManager>() != tournament)
            return false;
        bool carried = false;
        tournament->GetCarrier(enemy, {&waiting, [&](const CarrierDescriptor*) { carried = true; }});
        Await([&] { return carried || !tournament || Optional<TournamentManager>() != tournament; }, ToAnswer,
              "the enemy's carrier");
        if (!tournament || Optional<TournamentManager>() != tournament)
            return false;
        tournament->Attack(enemy, ship, {}, answered);
        return true;
    }

    // The platform editor's playtest: a battle against the player's own carrier as it stands.
    bool StartPlaytest(const Object& waiting, const Answered& answered) {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        auto stages = carrier ? carrier->CarrierDraft().BuildStages() : std::nullopt;
        if (!stages)
            return false;
        std::optional<uint64_t> flown;
        AppController::Server()->SelfAttack(std::move(*stages), {&waiting, [&](uint64_t id) { flown = id; }});
        // Its request is not sent again after a cut, which leaves the callback uncalled: the loading window
        // goes after a while, and the player taps again later. A held answer comes once the soak lets it go.
        try {
            Await([&] { return flown.has_value(); }, ToAnswer, "the playtest's start");
        } catch (const Stuck&) {
            Ping();
            Frames(3);
        }
        // A player whose tap was lost taps again.
        if (auto again = !flown && Runner::Initialized() ? carrier->CarrierDraft().BuildStages() : std::nullopt) {
            AppController::Server()->SelfAttack(std::move(*again), {&waiting, [&](uint64_t id) { flown = id; }});
            try {
                Await([&] { return flown.has_value(); }, ToAnswer, "the playtest's start again");
            } catch (const Stuck&) {
                Ping();
                Frames(3);
            }
        }
        if (!flown)
            return false;
        answered(*flown != 0, *flown);
        return true;
    }

    // The battle logs' revenge of a raid on the carrier, which a rival makes when there is none to avenge.
    bool StartRevenge(const Object& waiting, const Answered& answered) {
        const Ptr<PVPDefenceLogMission> raid = Raided();
        if (!raid)
            return false;
        std::optional<bool> found;
        const Ref<IServerManager> asked = AppController::Server();
        asked->GetCarrierByFightId(
            raid->FlightId, {&waiting, [&](const std::optional<FindCarrierData>& data) { found = data.has_value(); }});
        // A restart on the way takes the answer with the manager that asked for it: the player begins again from
        // the screen that the new game shows.
        Await([&] { return found.has_value() || Optional<IServerManager>() != asked; }, ToAnswer,
              "the raider's carrier");
        if (!found || !*found)
            return false;
        AppController::Mode()->StartRevengeMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->RevengeModeConfig.Id()),
             .Point = 0,
             .Complexity = MissionComplexity::Easy},
            static_cast<uint64_t>(raid->FlightId), answered);
        return true;
    }

    // As the tournament briefing's reroll button does it, while raids are open: false when it sends nothing.
    static bool RerollTournamentShips() {
        const Ref<TournamentManager> tournament = Optional<TournamentManager>();
        if (!tournament || !tournament->IsActive() || !tournament->CanAttack())
            return false;
        if (const Ptr<ShopItemConfigPrice> price = tournament->RerollPrice(); price && !Affordable(price))
            return false;
        tournament->RerollShips(false, {});
        return true;
    }

    // A raid on the carrier that may still be avenged; a rival raids it now (the soak asks the server) when there is
    // none, which also leaves wreckage on its stages.
    Ptr<PVPDefenceLogMission> Raided() {
        const auto avengeable = []() -> Ptr<PVPDefenceLogMission> {
            const Ref<BattleLogManager> logs = AppController::BattleLogs();
            const DateTime now = AppController::Time()->SystemTimeUTC();
            for (const Ptr<PVPDefenceLogMission>& raid :
                 logs ? logs->Defences() : std::vector<Ptr<PVPDefenceLogMission>>())
                if (raid && !raid->Revenged && !raid->RevengeResult && now < raid->MaxRevengeTime &&
                    raid->DestroyedPlatforms.DestroyedPlatformCount(CarrierMechanicsConfig::Instance()->MaxStageCount) >
                        0)
                    return raid;
            return nullptr;
        };
        if (const Ptr<PVPDefenceLogMission> raid = avengeable())
            return raid;
        // A raid on a carrier whose stages stand empty takes nothing, and leaves nothing to avenge: its news is what
        // the wait is for.
        const auto heard = [] {
            const Ref<BattleLogManager> logs = AppController::BattleLogs();
            return logs ? logs->Defences().size() : 0;
        };
        const size_t before = heard();
        if (Ask("raided") != "ok")
            return nullptr;
        // The news comes at once on a stream that is open. One that a cut or the server's restart has closed, with
        // nothing on its way, the game finds closed only at its next request, which signs in again and catches up on
        // the news, as a player's next tap does; its own ping is minutes apart.
        Ping();
        Await([&] { return avengeable() || heard() > before || !Runner::Initialized(); }, ToAnswer,
              "the news of a raid on the carrier");
        return Runner::Initialized() ? avengeable() : nullptr;
    }

    // False when no battle of the kind could be started now.
    //
    // With a purpose, the battle is flown until it holds (a minute and a half at most) rather than for a few seconds,
    // and one that the life is to die in is left running for the kill.
    bool Battle(const std::string& kind, const std::function<bool(GameplayManager&)>& purpose = {}) {
        using Wall = std::chrono::steady_clock;
        // Where a battle's time goes, on the wall clock, for its log.
        Wall::time_point mark = Wall::now();
        std::string took;
        const auto phase = [&](std::string_view name) {
            took += Args(" {0} {1:F2} s", name, std::chrono::duration<double>(Wall::now() - mark).count());
            mark = Wall::now();
        };
        // As a player would, from a screen that is up: not while a restart or the last battle's way out loads, nor
        // while a start that a screen asked for is unanswered, as its loading window covers the screen then.
        AtRest();
        phase("screen");
        const Doing doing(_doing, kind == "solo" ? "solo battle" : kind);
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        if (gameplay->IsRunning()) {
            Leave(*gameplay);
            Await(&Booted, ToBoot, "the screen after a battle");
        }
        const Object waiting;
        std::optional<bool> started;
        uint64_t flight = 0;
        const Callback<void(bool, uint64_t)> answered{&waiting, [&](bool ok, uint64_t id) {
                                                          started = ok;
                                                          flight = id;
                                                      }};
        // A battle may end within the frames that begin it, its result on its way (a start whose answer was held past
        // its time-out meets the reconnection as the battle comes in), and even before its start's wait is over (the
        // playtest, whose start the game flies at once and tells the server of later): its result is counted from
        // before the start.
        const int results = Tallied("Schedule request (CompleteMissionRequest)");
        if (!StartBattle(kind, waiting, answered)) {
            std::cerr << Args("[Soak] No {0} battle to fly now", kind) << std::endl;
            return false;
        }
        // A restart on the way takes the start's answer with the manager that asked for it: the player begins again
        // from the screen that the new game shows.
        const auto restarted = [&] { return Optional<GameplayManager>() != gameplay; };
        Await([&] { return started.has_value() || restarted(); }, ToAnswer, "the start of a battle");
        phase("answer");
        if (!started) {
            std::cerr << Args("[Soak] The {0} battle's start went with a restart before its answer", kind) << std::endl;
            Await(&Booted, ToBoot, "the screen after a restart that took the start");
            return true;
        }
        if (!*started) {
            std::cerr << Args("[Soak] The {0} battle's start was refused", kind) << std::endl;
            return true;
        }
        // The battle that begins is the answered flight's; a restart now takes it as it took the start.
        const auto over = [&] {
            return gameplay->Data() && gameplay->Data()->FlightId == flight && !gameplay->IsRunning() &&
                   Tallied("Schedule request (CompleteMissionRequest)") > results;
        };
        try {
            Await(
                [&] {
                    return restarted() || over() ||
                           (gameplay->Data() && gameplay->Data()->FlightId == flight &&
                            gameplay->Data()->State == GameplayState::Started);
                },
                ToAnswer, "the battle's beginning");
        } catch (const Stuck& stuck) {
            throw Stuck(Args("{0}; {1}", stuck.what(), Holding(*gameplay, flight)));
        }
        if (restarted()) {
            std::cerr << Args("[Soak] The flight {0} went with a restart before it began", flight) << std::endl;
            // The managers are gone until the next run has made its own: what the player does next waits for it.
            Await(&Booted, ToBoot, "the screen after a restart that took the start");
            return true;
        }
        if (over()) {
            std::cerr << Args("[Soak] The flight {0} ended as it began, and sent its result", flight) << std::endl;
            Await(&Booted, ToBoot, "the screen after a battle that ended as it began");
            return true;
        }
        phase("load");
        Pilot pilot(Client());
        if (purpose) {
            const bool held = pilot.FlyUntil([&] { return !gameplay->IsRunning() || purpose(*gameplay); }, LongFlight);
            pilot.Lift();
            if (!held)
                std::cerr << Args("[Soak] The {0} battle ended, or ran out of time, short of its purpose", kind)
                          << std::endl;
            if (held && _operationDies && gameplay->IsRunning())
                return true;
        } else {
            pilot.FlyUntil([&] { return !gameplay->IsRunning(); },
                           static_cast<float>(_setup.Steady ? Draw(1, 3) : Draw(1, 6)));
            pilot.Lift();
        }
        phase("flight");
        if (gameplay->IsRunning())
            Leave(*gameplay);
        phase("end");
        ++_battles;
        std::cerr << Args("[Soak] Battle {0} ({1}) took:{2}", _battles, kind, took) << std::endl;
        Say(Args("battle {0} {1}", kind, _battles));
        SayMemory();
        return true;
    }

    // What the game holds of the answered flight, for a start that never began: whether its battle came at all, and
    // how far it got, tell a lost start from one that the game ended on its way in.
    static std::string Holding(const GameplayManager& gameplay, uint64_t flight) {
        const Ptr<GameplayData>& data = gameplay.Data();
        if (!data)
            return Args("flight {0} answered, and the game holds no battle", flight);
        const char* how = data->FlightId != flight             ? "no battle of it came"
                          : data->State == GameplayState::None ? "its battle ended before it began"
                                                               : "its battle is still on its way in";
        return Args("flight {0} answered, {1}; the game holds flight {2} in state {3}", flight, how, data->FlightId,
                    ToString(data->State));
    }

    // A pause that the monkey left open holds the battle, and its end with it: a player continues first, and waits
    // out the countdown. So does the crystal purchase that a revive opened when the price could not be paid: a
    // player closes it, and the offer's countdown, which it held, runs out.
    void Unpause() {
        for (float waited = 0; waited < ToAnswer; waited += Driver::FrameTime) {
            bool paused = false;
            const Ref<IWindowManager> windows = Optional<IWindowManager>();
            for (const Ref<WindowBehaviour>& window :
                 windows ? windows->OpenedWindows() : std::vector<Ref<WindowBehaviour>>()) {
                if (const Ref<PausePopup> pause = window.As<PausePopup>()) {
                    paused = true;
                    pause->OnContinueClick();
                }
                if (const Ref<CrystallBuyWindow> purchase = window.As<CrystallBuyWindow>()) {
                    paused = true;
                    if (purchase->State() == WindowState::Open)
                        purchase->OnCloseButtonPressed();
                }
                paused = paused || window.As<TimerAfterPausePopup>();
            }
            if (!paused)
                return;
            Client().Step(1);
        }
    }

    // Ends the battle as a development aid would, with its result on its way to the server. A restart in the battle
    // (the connection lost, and the game out of step with the server) takes it with the game that flew it, and the
    // game that comes up sends its result.
    void Leave(GameplayManager& gameplay) {
        // Held by a Ref, which reads as null once a restart has destroyed the manager: the reference would dangle.
        const Ref<GameplayManager> flown(&gameplay);
        const auto gone = [&] { return !flown || Optional<GameplayManager>() != flown; };
        Unpause();
        if (gone())
            return;
        const int sent = Tallied("(CompleteMissionRequest){");
        // The steady client mostly goes on from the debriefing, which loads no lobby on the way.
        if (Draw(0, 9) < (_setup.Steady ? 8 : 5))
            gameplay.DebugStopGame(Draw(0, 1) == 0);
        else
            gameplay.MissionFailWithoutDelay(true, false);
        Await([&] { return gone() || !flown->IsRunning(); }, ToAnswer, "the battle's end");
        Await([&] { return Tallied("(CompleteMissionRequest){") > sent || gone(); }, ToAnswer, "the battle's result");
    }

    // One of the things that the game's screens send, as a player's tap would send it, through the client's own
    // managers: false when a player could not do it now (nothing to claim, nothing that fits, nothing affordable).
    struct Operation {
        std::string Name;      // As the soak counts it; a purchase is "purchase.<shop>".
        std::string_view Kind; // The request it sends.
        std::function<bool()> Send;
    };

    std::vector<Operation> Operations() {
        std::vector<Operation> all;
        const auto add = [&](std::string name, std::string_view kind, std::function<bool()> send) {
            all.push_back({std::move(name), kind, std::move(send)});
        };
        PurchaseOperations(add);
        ItemOperations(add);
        StageOperations(add);
        ClaimOperations(add);
        LaboratoryOperations(add);
        SpareOperations(add);
        ModeOperations(add);
        SocialOperations(add);
        HangarOperations(add);
        CarrierOperations(add);
        BattleOperations(add);
        AmuletOperations(add);
        add("roll", "RollGameBoardRequest", [] {
            const Ref<IGameBoardManager> boards = Optional<IGameBoardManager>();
            const ConfigId<GameBoardConfig> board(ConfigUtils::IdOf("game_boards/NebulaRun"));
            const Ptr<GameBoardData> data = boards ? boards->GameBoard(board) : nullptr;
            if (!data || !data->ActiveRule() || data->ActiveRule()->State() != RuleState::Active)
                return false;
            boards->RollDice(board, 0, {});
            return true;
        });
        return all;
    }

    using Adder = std::function<void(std::string, std::string_view, std::function<bool()>)>;

    // The shops' purchases: the shop's goods, those of each of its generated tabs and of the event's shops, and the
    // offers'.
    void PurchaseOperations(const Adder& add) {
        add("purchase.shop", "BuyRequest", [this] {
            static constexpr std::string_view Products[] = {"CoinCrate", "EnergyPack", "SalvageCrate"};
            const Ptr<ShopItemConfig> item = Named<ShopItemConfig>(Args("shop_items/{0}", Products[Draw(0, 2)]));
            if (!item || !CommonUtility::CanPurchase(*item))
                return false;
            AppController::Shop()->Buy(item, {});
            return true;
        });
        // Each of the shop's generated tabs and the event's shops is a shop of its own.
        if (const Ref<IOfferManager> offers = AppController::Offer())
            for (const Ptr<IStore>& store : offers->Stores()) {
                const Ptr<AbstractStoreConfig> config =
                    ResourceSystem::Load<AbstractStoreConfig>(store->StoreConfig().Id);
                if (!config)
                    continue;
                add("purchase." + config->ShortName(), "BuyRequest", [this, store] {
                    if (!store->IsActive())
                        return false;
                    std::vector<Ptr<IStoreItem>> goods;
                    for (const Ptr<IStoreItem>& item : store->StoreItems())
                        if (item && item->Available() && !item->Processing() &&
                            item->UsageCount() < item->MaxUsageCount() && item->ShopItemConfig() &&
                            !IsRealMoney(*item->ShopItemConfig()) && Affordable(item->Price()))
                            goods.push_back(item);
                    if (goods.empty())
                        return false;
                    goods[static_cast<size_t>(Draw(0, static_cast<int>(goods.size()) - 1))]->Buy({});
                    return true;
                });
            }
        add("purchase.offer", "BuyRequest", [this] {
            const Ref<IOfferManager> offers = AppController::Offer();
            std::vector<Ptr<OfferStoreItem>> goods;
            for (const Ptr<IOfferStoreData>& offer : offers ? offers->Offers() : std::vector<Ptr<IOfferStoreData>>())
                if (offer && offer->Available())
                    for (const Ptr<OfferStoreItem>& item : OrEmpty(offer->Items()))
                        if (item && item->ShopItemConfig && !IsRealMoney(*item->ShopItemConfig) &&
                            CommonUtility::CanPurchase(*item->ShopItemConfig))
                            goods.push_back(item);
            if (goods.empty())
                return false;
            goods[static_cast<size_t>(Draw(0, static_cast<int>(goods.size()) - 1))]->Buy({});
            return true;
        });
    }

    // The hangar's upgrade and evolution of a ship or a drone, and a drone's craft.
    void ItemOperations(const Adder& add) {
        add("upgrade", "UpgradeRequest", [] {
            const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
            for (const Ptr<ItemData>& item : Hangar()) {
                const std::optional<ItemUpgradePrice> price = ItemUpgradeInteractor::GetUpgradePrice(*item);
                if (!upgrades || item->Level >= ItemUpgradeInteractor::MaxLevel(*item->Config, item->Rank) || !price ||
                    !AppController::Shop()->CheckPrice(*price) || !item->Config.As<ShipConfig>())
                    continue;
                upgrades->Upgrade(*item->Config, {});
                return true;
            }
            return false;
        });
        add("evolution", "EvoluteRequest", [] {
            const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
            for (const Ptr<ItemData>& item : Hangar()) {
                const auto next = static_cast<Rank>(static_cast<int32_t>(item->Rank) + 1);
                if (!upgrades || !item->Config->GetRankInfo(next) || !EvolveUtils::IsCanEvolute(*item->Config, next))
                    continue;
                upgrades->Evolute(*item->Config, EvolveUtils::GetEvolutionItemCount(*item->Config), {});
                return true;
            }
            return false;
        });
        // A drone built from its blueprints, as the craft popup does it.
        add("craft", "BuyRequest", [] {
            for (const auto& entry : ItemManagerConfig::Instance()->ItemCraftList) {
                const Ptr<ShopItemConfig> craft = entry ? entry->ShopItem.Load() : nullptr;
                if (craft && CommonUtility::CanPurchase(*craft, true, true)) {
                    AppController::Shop()->Buy(craft, {});
                    return true;
                }
            }
            return false;
        });
    }

    // The platform editor's and the carrier screen's edits of the stages.
    void StageOperations(const Adder& add) {
        // The platform editor puts a turret into a slot, or takes it out.
        add("carrier.turrets", "PlatformUpdateRequest", [this] {
            const Ref<IPlatformManager> platforms = AppController::Platform();
            const Ptr<TurretConfig> hammer = Named<TurretConfig>("turrets/Hammer");
            for (const Ptr<IPlatformData>& platform :
                 platforms ? platforms->Platforms() : std::vector<Ptr<IPlatformData>>()) {
                const int32_t slot = Draw(0, 1);
                const Ptr<TurretConfig> placed = platform->GetTurretConfig(slot);
                if (placed ? platforms->PlatformUpdate(platform->Id(), nullptr, slot)
                           : platform->GetEnergyLeft() >= 4 && platforms->PlatformUpdate(platform->Id(), hammer, slot))
                    return true;
            }
            return false;
        });
        add("carrier.energy", "UpgradePlatformEnergyRequest", [] {
            const Ref<IPlatformManager> platforms = AppController::Platform();
            for (const Ptr<IPlatformData>& platform :
                 platforms ? platforms->Platforms() : std::vector<Ptr<IPlatformData>>())
                if (platform->Geometry() && platform->EnergyLevel() < platforms->MaxEnergyLevel()) {
                    platforms->UpgradeEnergy(platform->Id(), {});
                    return true;
                }
            return false;
        });
        // The carrier screen puts a platform from stock onto a stage, which sends its layout.
        add("carrier.stages", "CarrierUpdateRequest", [] {
            const Ref<CarrierManager> carrier = AppController::Carrier();
            const Ref<IPlatformManager> platforms = AppController::Platform();
            if (!carrier || !platforms)
                return false;
            ICarrierDraft& draft = carrier->CarrierDraft();
            for (const Ptr<IPlatformData>& platform : platforms->Platforms())
                if (draft.GetIndex(platform->Id()) < 0 && !platforms->IsSelling(platform->Id()))
                    for (int32_t stage = 0; stage < CarrierMechanicsConfig::Instance()->MaxStageCount; ++stage)
                        if (draft.GetPlatform(stage))
                            return draft.InsertPlatform(stage, platform->Id());
            return false;
        });
    }

    // What waits to be claimed: a quest done, the day's supplies, the pass's rewards, the mail's, and the chest of the
    // lobby's queue.
    void ClaimOperations(const Adder& add) {
        add("claim.quest", "CompleteQuestRequest", [] {
            const Ref<IQuestManager> quests = AppController::Quests();
            for (const Ptr<IQuestData>& quest : quests ? quests->Quests() : std::vector<Ptr<IQuestData>>())
                if (quest && quest->Completed() && quests->Finish(quest))
                    return true;
            return false;
        });
        add("claim.daily", "DailyBonusRequest", [] {
            const Ref<IDailyBonusManager> daily = AppController::DailyBonus();
            if (!daily || !daily->HasReward())
                return false;
            daily->RequestReward({});
            return true;
        });
        add("claim.pass", "GetBattlePassRewardRequest", [] {
            const Ref<IBattlePassManager> passes = Optional<IBattlePassManager>();
            const ConfigId<BattlePassConfig> active =
                passes ? passes->ActiveBattlePassConfig() : ConfigId<BattlePassConfig>();
            const Ptr<BattlePassData> pass = passes && active.Valid() ? passes->Get(active) : nullptr;
            if (!pass || !pass->Active() || !pass->CanCollectRewards())
                return false;
            passes->RequestRewards(active, {});
            return true;
        });
        // The mail screen lists the system's mails, and collects the unread ones.
        add("claim.mail", "ReceiveMailRequest", [this] {
            const Ref<IMailManager> mail = Optional<IMailManager>();
            if (!mail || !mail->HasSystemMail())
                return false;
            std::optional<std::vector<MailId>> unread;
            const Object waiting;
            const Token listing = mail->GetSystemMails({&waiting, [&](const IMailManager::Mails& mails) {
                                                            unread.emplace();
                                                            for (const Ptr<MailData>& one : mails)
                                                                if (one && !one->Read)
                                                                    unread->push_back(one->Id);
                                                        }});
            Await([&] { return unread.has_value() || !Runner::Initialized(); }, ToAnswer, "the system's mails");
            if (!unread || unread->empty() || !Runner::Initialized())
                return false;
            mail->Receive(*unread, {});
            return true;
        });
        // The chest screen of the lobby's queue opens its current chest once, paid in crystals.
        add("chest", "OpenLootBoxRequest", [] {
            const Ref<IChestQueueManager> chests = Optional<IChestQueueManager>();
            const ConfigId<ChestQueueConfig> queue(ConfigUtils::IdOf("chest_queues/LobbyChests"));
            const Ptr<ChestConfig> chest = chests ? chests->Chest(queue) : nullptr;
            const Ptr<LootBoxConfig> box = chest ? chest->LootBoxConfig.Load() : nullptr;
            if (!box || !box->CanOpen(1))
                return false;
            AppController::Server()->OpenLootBox(ConfigId<LootBoxConfig>(box), 1, false, {});
            return true;
        });
    }

    // The laboratory's technology for tech points, and the laboratory's own level once its technologies reach it.
    void LaboratoryOperations(const Adder& add) {
        add("lab.technology", "UpgradeTechnologyRequest", [this] {
            const Ref<ITechnologyManager> lab = AppController::Technology();
            std::vector<Ptr<TechnologyData>> open;
            for (const Ptr<TechnologyData>& technology : lab ? lab->Technologies() : std::vector<Ptr<TechnologyData>>())
                if (technology && technology->Config && lab->CanBeUpgrade(*technology->Config))
                    open.push_back(technology);
            if (open.empty())
                return false;
            lab->UpgradeTechnology(*open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))]->Config,
                                   false, {});
            return true;
        });
        add("lab.level", "UpgradeLabRequest", [] {
            const Ref<ITechnologyManager> lab = AppController::Technology();
            if (!lab || lab->IsLabMaxLevel() || !lab->CanUpgradeLab())
                return false;
            lab->UpgradeLab(lab->LabLevel() + 1, {});
            return true;
        });
    }

    // What the carrier sheds: the wreckage that raids leave on it, and a spare platform sold.
    void SpareOperations(const Adder& add) {
        // The carrier's wreckage, which a rival's raid leaves on its stages (a rival raids when there is none).
        add("wreckage", "CollectWreckagesRequest", [this] {
            const Ref<BattleLogManager> logs = AppController::BattleLogs();
            if (logs && logs->Wreckages().empty())
                Raided();
            if (!logs || !Runner::Initialized() || logs->Wreckages().empty())
                return false;
            logs->Collect({});
            return true;
        });
        // The platform's popup in the stock sells it.
        add("carrier.sale", "SellPlatformRequest", [] {
            const Ref<CarrierManager> carrier = AppController::Carrier();
            const Ref<IPlatformManager> platforms = AppController::Platform();
            if (!carrier || !platforms)
                return false;
            for (const Ptr<IPlatformData>& platform : platforms->Platforms())
                if (carrier->CarrierDraft().GetIndex(platform->Id()) < 0 && !platforms->IsSelling(platform->Id())) {
                    platforms->Sell({platform->Id()}, {});
                    return true;
                }
            return false;
        });
    }

    // The modes' rerolls, and the buttons that switch an event on.
    void ModeOperations(const Adder& add) {
        // The survey's new points of the day: free once its tutorial is flown, then for crystals.
        add("survey.reset", "ResetUniversalEventModeRequest", [] {
            const Ref<UniversalEventModeData> survey =
                AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
            if (!survey || !survey->Available() || (survey->IsTutorialActive() && !survey->FreeRerollAvailable()))
                return false;
            // The button stands disabled once the day's resets are spent.
            const Ref<ILimitManager> limits = AppController::Limit();
            const LimitConfigLink& resets = survey->TypedConfig().ResetModeLimit;
            const Ptr<ILimitData> used = resets && limits ? limits->Limit(resets.Id()) : nullptr;
            if (!survey->FreeRerollAvailable() && used && !used->Available())
                return false;
            survey->Reroll({});
            return true;
        });
        // Another ship for a slot of the day's challenges, while the slot's free rerolls last.
        add("challenge.reroll", "RerollChallengeShipRequest", [this] {
            const Ref<ChallengesModeData> challenges =
                AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
            if (!challenges || !challenges->Available() || challenges->SlotCount() == 0)
                return false;
            const int32_t slot = Draw(0, challenges->SlotCount() - 1);
            if (!challenges->CanReroll(slot))
                return false;
            challenges->RerollShip(slot);
            return true;
        });
        // The tournament briefing's reroll of its bonus ships: the first free, the next for crystals.
        add("tournament.reroll", "RerollTournamentShipsRequest", [] { return RerollTournamentShips(); });
        // The buttons that switch an event on: the survey's, the patrol's and the nebula run's.
        add("event.activate", "ActivateSyncGameEventRequest", [this] {
            static constexpr std::string_view Events[] = {"DeepSurvey", "NightPatrol", "NebulaRunEvent"};
            const Ref<IGameEventManager> events = AppController::GameEvent();
            const Ref<IGameEventData> event = events
                                                  ? events->GameEvent(ConfigId<AbstractGameEventConfig>(
                                                        ConfigUtils::IdOf(Args("game_events/{0}", Events[Draw(0, 2)]))))
                                                  : nullptr;
            if (!event || event->Status() != GameEventStatus::CanActivate)
                return false;
            event->Activate();
            return true;
        });
    }

    // The profile's and the friends' screens, the mail's news and the settings' links and notices.
    void SocialOperations(const Adder& add) {
        // The profile's name dialog: a new name within the rules, other than the one held.
        add("profile.name", "SetNicknameRequest", [this] {
            const Ref<IPlayerManager> player = AppController::Player();
            if (!player)
                return false;
            const std::string name = Args("Pilot{0}", Draw(1000, 999'999));
            if (name == player->Nickname())
                return false;
            player->SetNickname(name, {});
            return true;
        });
        // The avatar choice: an unlocked avatar other than the current one.
        add("profile.avatar", "SetAvatarRequest", [this] {
            const Ref<IPlayerManager> player = AppController::Player();
            std::vector<int32_t> open;
            for (const DefaultAvatarConfig& avatar : OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars))
                if (avatar.Unlocked() && player && player->Avatar().Id != avatar.Id)
                    open.push_back(avatar.Id);
            if (open.empty())
                return false;
            player->SetAvatar(AvatarId(open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))]), {});
            return true;
        });
        // The flag choice, whose top is no country.
        add("profile.flag", "SetCountryRequest", [this] {
            const Ref<IPlayerManager> player = AppController::Player();
            std::vector<int32_t> flags{0};
            for (const FlagItem& flag : OrEmpty(SocialManagerConfig::Instance()->FlagItems))
                flags.push_back(flag.Id);
            const int32_t chosen = flags[static_cast<size_t>(Draw(0, static_cast<int>(flags.size()) - 1))];
            if (!player || player->Country().Id == chosen)
                return false;
            player->SetCountryFlag(CountryId(chosen), {});
            return true;
        });
        // The add-friend field, with the name of one of the server's own pilots, who accepts at once.
        // A player who has befriended one of them already removes it from its row first, and adds it again.
        add("friend.invite", "InviteFriendRequest", [this] {
            if (const std::optional<PlayerId> pal = Friend()) {
                const Ref<RemoveFriendInteractor> removals = Optional<RemoveFriendInteractor>();
                if (!removals)
                    return false;
                removals->Remove(*pal, {});
                Ping();
                if (!Runner::Initialized() || Friend())
                    return false;
            }
            const Ref<IFriendsManager> friends = AppController::Friends();
            const Ref<InviteFriendInteractor> invites = Optional<InviteFriendInteractor>();
            if (!friends || !invites || !friends->CanAdd())
                return false;
            static constexpr std::string_view Rivals[] = {"Vega", "Orion", "Lyra"};
            invites->Invite(std::string(Rivals[Draw(0, 2)]), {});
            return true;
        });
        // A friend's row: the info button, the gift, and the removal.
        add("friend.info", "GetPlayersInfoRequest", [this] {
            const std::optional<PlayerId> pal = Befriended();
            if (!pal)
                return false;
            AppController::Server()->GetPlayerInfo(*pal, {});
            return true;
        });
        add("friend.gift", "SendMailRequest", [this] {
            const std::optional<PlayerId> pal = Befriended();
            const Ref<IMailManager> mail = Optional<IMailManager>();
            if (!pal || !mail)
                return false;
            // The gifts' tab offers a gift to a friend who has had none within the interval.
            std::optional<bool> due;
            const Object waiting;
            const Token times = mail->GetLastSendFriendTime(
                {&waiting, [&](const IMailManager::LastSendTimes& sent) {
                     const auto last = sent.find(*pal);
                     due = last == sent.end() || AppController::Time()->SystemTimeUTC() >=
                                                     last->second + MailManagerConfig::Instance()->SendInterval();
                 }});
            Await([&] { return due.has_value() || !Runner::Initialized(); }, ToAnswer, "the gifts' times");
            if (!due || !*due || !Runner::Initialized())
                return false;
            mail->SendDefaultGift({*pal}, {});
            return true;
        });
        add("friend.remove", "RemoveFriendRequest", [this] {
            const std::optional<PlayerId> pal = Befriended();
            const Ref<RemoveFriendInteractor> removals = Optional<RemoveFriendInteractor>();
            if (!pal || !removals)
                return false;
            removals->Remove(*pal, {});
            return true;
        });
        // The server's news of a mail campaign, which the soak asks for, sends the mail's check.
        add("mail.distribution", "CheckNewMailDistributionRequest",
            [] { return Optional<IMailManager>() && Ask("distribution") == "ok"; });
        // The settings' account: its delete button, whose question is answered yes. The answer starts the game again,
        // which stops at the deletion's window until its restore button is tapped (Recover).
        add("account.deletion", "CreateAccountDeletionRequest", [] {
            const Ref<IAccountDeletionManager> deletion = AppController::AccountDeletionManager();
            if (!deletion || deletion->IsInProgress())
                return false;
            deletion->SendAccountDeletionRequest();
            return true;
        });
        // The settings' account: a sign-in to a network tied to the account, and its unlinking.
        add("account.link", "AppendEntryPointRequest", [] {
            const Ref<ISocialManager> social = AppController::Social();
            if (!social || !social->IsSupported(SocialNetwork::Halden) || social->TryGetSocialId(SocialNetwork::Halden))
                return false;
            SocialUtils::LoginAndLink(SocialNetwork::Halden, {});
            return true;
        });
        add("account.unlink", "RemoveEntryPointRequest", [this] {
            Ref<ISocialManager> social = AppController::Social();
            if (!social || !social->IsSupported(SocialNetwork::Halden))
                return false;
            // The logout window is reached from a network that is signed in and tied: one is, first, if none is.
            if (!social->TryGetSocialId(SocialNetwork::Halden)) {
                std::optional<bool> linked;
                const Object waiting; // A late answer, after a restart cut the wait short, finds it gone.
                SocialUtils::LoginAndLink(SocialNetwork::Halden, {&waiting, [&linked](bool ok) { linked = ok; }});
                // Its entry points, the check of the network's own and the link itself come in a row.
                Await([&] { return linked.has_value() || !Runner::Initialized(); }, 3 * ToAnswer, "the network's link");
                if (!linked || !*linked)
                    return false;
                social = AppController::Social();
            }
            const std::optional<std::string> id = social ? social->TryGetSocialId(SocialNetwork::Halden) : std::nullopt;
            if (!id)
                return false;
            SocialUtils::UnlinkAndLogout(SocialNetwork::Halden, *id, {});
            return true;
        });
        // The notices' hours, saved.
        add("device.notices", "SetNotificationSettingsRequest", [this] {
            const Ref<INotificationManager> notifications = AppController::Notification();
            if (!notifications)
                return false;
            const int from = Draw(0, 11);
            Settings& settings = *Settings::Instance();
            settings.SetPushNotifyStart(from * 60);
            settings.SetPushNotifyEnd((from + Draw(1, 12)) * 60);
            notifications->ApplyNotificationSettings();
            return true;
        });
    }

    // A friend's row is there to tap once the player has a friend: one of the server's own pilots is invited first
    // when there is none.
    std::optional<PlayerId> Befriended() {
        if (const std::optional<PlayerId> pal = Friend())
            return pal;
        const Ref<InviteFriendInteractor> invites = Optional<InviteFriendInteractor>();
        const Ref<IFriendsManager> friends = AppController::Friends();
        if (!invites || !friends || !friends->CanAdd())
            return std::nullopt;
        static constexpr std::string_view Rivals[] = {"Vega", "Orion", "Lyra"};
        invites->Invite(std::string(Rivals[Draw(0, 2)]), {});
        Ping();
        return Runner::Initialized() ? Friend() : std::nullopt;
    }

    // A friend of the player's, of those that the friends' list holds once the friends' screen has loaded it.
    std::optional<PlayerId> Friend() {
        const Ref<IFriendsManager> friends = AppController::Friends();
        if (!friends)
            return std::nullopt;
        bool loaded = false;
        const Object waiting;
        const Token loading = friends->WithLoad({&waiting, [&loaded] { loaded = true; }});
        Await([&] { return loaded || !Runner::Initialized(); }, ToAnswer, "the friends' list");
        if (!loaded || !Runner::Initialized() || !friends)
            return std::nullopt;
        for (const PlayerId uid : friends->Users())
            if (friends->GetFriendStatus(uid) == UserFriendStatus::Friends)
                return uid;
        return std::nullopt;
    }

    // The hangar's and the lobby's rarer ways.
    void HangarOperations(const Adder& add) {
        // The inspection's upgrade for crystals, a level at a time.
        add("upgrade.crystal", "UpgradeByCrystalRequest", [] {
            const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
            for (const Ptr<ItemData>& item : Hangar()) {
                if (!upgrades || !item->Config.As<ShipConfig>() ||
                    item->Level >= ItemUpgradeInteractor::MaxLevel(*item->Config, item->Rank) ||
                    !AppController::Shop()->CheckPrice(Magic::GetShipUpgradeCrystalPrice(item->Level, 1)))
                    continue;
                upgrades->UpgradeByCrystal(*item->Config, 1, {});
                return true;
            }
            return false;
        });
        // The drone inspection's button: an owned drone into a side of the ship, or out of the side it holds.
        add("drone.slot", "SetupSlotRequest", [this] {
            const Ref<IMateManager> mates = AppController::Mate();
            const Ref<IShipManager> ships = AppController::Ship();
            std::vector<Ptr<MateData>> owned = mates ? mates->OwnedMates() : std::vector<Ptr<MateData>>();
            std::erase_if(owned, [](const Ptr<MateData>& mate) { return !mate || !mate->Config || !mate->Item; });
            if (!ships || owned.empty())
                return false;
            const Ptr<MateData>& mate = owned[static_cast<size_t>(Draw(0, static_cast<int>(owned.size()) - 1))];
            SlotKind side = SlotKind::None;
            if (MateUtility::IsEquipped(*mate->Config, side))
                ships->SetMate(side, Ptr<ItemData>());
            else
                ships->SetMate(Draw(0, 1) == 0 ? SlotKind::Left : SlotKind::Right, *mate);
            return true;
        });
        // The battle pass's card decks: a complete set combined, and the missing cards bought while the nebula hunt
        // offers them to a player who holds one of the deck.
        // A player with no complete set flies for the cards first: the soak asks the server for a set of the spring
        // deck, as the battles' drops would bring it, and the books count it as any turn.
        add("cards.combine", "CombineCardsRequest", [this] {
            const auto complete = [] {
                return std::ranges::any_of(std::array{"card_decks/SpringDeck", "card_decks/NebulaDeck"},
                                           [](const char* name) {
                                               const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>(name);
                                               return deck && Sets(*deck) > 0;
                                           });
            };
            if (!complete()) {
                if (Ask("cards") != "ok")
                    return false;
                Ping();
                if (!Runner::Initialized() || !complete())
                    return false;
            }
            for (const std::string_view name : {"card_decks/SpringDeck", "card_decks/NebulaDeck"}) {
                const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>(name);
                const int32_t sets = deck ? Sets(*deck) : 0;
                if (sets > 0) {
                    AppController::Server()->CombineCards(ConfigId<CardCollectionConfig>(deck->ConfigId()), sets, {});
                    return true;
                }
            }
            return false;
        });
        add("cards.buy", "BuyLackingCardsRequest", [] {
            const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>("card_decks/NebulaDeck");
            const Ref<IGameEventManager> events = AppController::GameEvent();
            const Ref<IGameEventData> hunt =
                events
                    ? events->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaHunt")))
                    : nullptr;
            if (!deck || !deck->Cards || !deck->LackingCardPrice || !hunt ||
                (hunt->Status() != GameEventStatus::Active && hunt->Status() != GameEventStatus::CanActivate))
                return false;
            const Ref<IItemManager> items = AppController::Item();
            int32_t lacking = 0;
            for (const CardItemConfigLinkSafe& card : *deck->Cards)
                lacking += items->Count(ConfigId<ItemConfig>(card.Id().Id)) == 0 ? 1 : 0;
            const Ref<ILimitManager> limits = AppController::Limit();
            const Ptr<ILimitData> limit =
                deck->LackingCardLimit.Id().Id && limits ? limits->Limit(deck->LackingCardLimit.Id()) : nullptr;
            auto price = Make<ShopItemConfigPrice>(*deck->LackingCardPrice);
            price->Value *= lacking;
            if (lacking == 0 || lacking == static_cast<int32_t>(deck->Cards->size()) ||
                (limit && !limit->Available()) || !Affordable(price))
                return false;
            AppController::Server()->BuyLackingCards(ConfigId<CardCollectionConfig>(deck->ConfigId()), {});
            return true;
        });
        // The patrol briefing's reroll of a point's bonus ships, while its shift runs.
        add("patrol.reroll", "RerollPointBonusShipsRequest", [this] {
            const Ref<PatrolModeData> patrol = AppController::Mode()->ModeAs<PatrolModeData>(ModeGameplayType::Patrol);
            if (!patrol || !patrol->Available())
                return false;
            std::vector<int32_t> open;
            for (const Ptr<ModePointData>& point : patrol->Points())
                if (point && point->Config() && patrol->IsPointAvailable(*point, MissionComplexity::Easy))
                    open.push_back(point->Config()->Number);
            const Ptr<ShopItemConfigPrice>& configured = patrol->TypedConfig().RerollBonusPrice;
            const Ptr<ShopItemConfigPrice> price =
                configured ? AppController::Shop()->GetRealPrice(*configured) : ShopItemConfigPrice::Free();
            if (open.empty() || (price->Value >= 1 && !Affordable(price)))
                return false;
            patrol->RerollBonusShipForPoint(open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))], {});
            return true;
        });
        // The battle pass's daily generator, while its event runs and a reward is due.
        add("daily.generator", "GetDailyRewardGeneratorRewardRequest", [] {
            const Ref<IBattlePassManager> passes = Optional<IBattlePassManager>();
            const Ptr<BattlePassConfig> pass = passes ? passes->ActiveBattlePassConfig().Load() : nullptr;
            const Ref<IDailyBonusManager> daily = AppController::DailyBonus();
            IDailyRewardGeneratorData* generator =
                pass && daily ? daily->Generator(pass->DailyRewardGeneratorConfig.Id()) : nullptr;
            if (!generator || !generator->Active() || !generator->HasRewards())
                return false;
            generator->RequestRewards({});
            return true;
        });
        // The offer wall's collection of what its network paid in, which the soak pays when nothing is left.
        add("offerwall", "TakeOfferwallRewardsRequest", [this] {
            const Ptr<CurrencyConfig> wall = CurrencyManagerConfig::Instance()->OfferWallRewardCurrency.Load();
            const Ref<ICurrencyManager> currencies = AppController::Currency();
            const Ptr<ICurrencyData> held = wall ? currencies->Currency(ConfigId<CurrencyConfig>(wall)) : nullptr;
            if (!held)
                return false;
            if (held->Value() < 1) {
                if (Ask("offerwall") != "ok")
                    return false;
                Ping();
                if (!Runner::Initialized() || held->Value() < 1)
                    return false;
            }
            AppController::Server()->OfferwallCollect({});
            return true;
        });
        // The settings' promo code, as a player types it: the welcome code, an old one, or a slip of the finger.
        add("promo", "ActivatePromocodeRequest", [this] {
            static constexpr std::string_view Codes[] = {"PILOTWELCOME", "OLDPILOT2029", "PILOTWELCOMX"};
            AppController::Server()->GetPromoRewards(std::string(Codes[Draw(0, 2)]), {});
            return true;
        });
    }

    // The carrier's buildings: the butler hired for crystals from his building and his gatherings collected, and the
    // laboratory's production collected from the carrier while its store has room.
    void CarrierOperations(const Adder& add) {
        // Not by the steady client, whose clock runs ahead of the server's: the points that the butler gathers by the
        // hour would read ahead of the server's too.
        add("butler.hire", "BuyRequest", [this] {
            if (_setup.Steady)
                return false;
            const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
            const Ptr<ShopItemConfig> hire = config->StartItem.Load();
            // The building opens while its own condition holds, and its popup offers the hiring while the hiring's
            // holds: once an account.
            if (!hire || (config->AvailableCondition && !config->AvailableCondition->Check()) ||
                (hire->Condition && !hire->Condition->Check()) || !CommonUtility::CanPurchase(*hire))
                return false;
            AppController::Shop()->Buy(hire, {});
            return true;
        });
        // The butler's screen collects once he has been hired (the building's popup hires him first, while the
        // building is open), while he has gathered something: the core's boxes of every hour since the last, or his
        // points. With the laboratory's store full its button stays off but for his boxes.
        add("butler.collect", "CollectButlerRewardRequest", [this] {
            const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
            const Ptr<ShopItemConfig> hire = config->StartItem.Load();
            if (_setup.Steady || !hire || (config->AvailableCondition && !config->AvailableCondition->Check()))
                return false;
            if (!hire->Condition || hire->Condition->Check()) {
                if (!CommonUtility::CanPurchase(*hire))
                    return false;
                AppController::Shop()->Buy(hire, {});
                Ping();
                if (!Runner::Initialized() || (hire->Condition && hire->Condition->Check()))
                    return false;
            }
            const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
            if (!butler)
                return false;
            const bool boxes = butler->RewardCount() != 0;
            const ConfigId<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id();
            const Ref<ICurrencyManager> currencies = AppController::Currency();
            const int32_t limit = currencies->Limit(lab);
            const bool labFull = limit > 0 && currencies->Count(lab) >= limit;
            if (!boxes && (butler->CurrencyValue() == 0 || labFull))
                return false;
            butler->Collect({});
            return true;
        });
        // The generator's button on the carrier, as its tap checks: no butler at work, room in the laboratory's
        // store, and enough made. Which of them failed is told, so that a run that never collected can be read.
        add("lab.production", "TakeProductionRequest", [this] {
            const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
            const Ptr<TechCurrencyGeneratorConfig> generator =
                MechanicConfig::Instance()->TechCurrencyGenerator.Config();
            const Ptr<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config();
            const Ptr<LimiterConfig> limiter = lab ? lab->Limiter.Load() : nullptr;
            if (butler && butler->Active())
                _nothingBecause = Args("a butler works until {0}", butler->StopTime());
            else if (UiBattleShipGenerator::IsFullLaboratory())
                _nothingBecause = Args("the laboratory's store is full, {0} of {1}",
                                       AppController::Currency()->Count(ConfigId<CurrencyConfig>(lab)),
                                       limiter ? limiter->GetLimit() : 0);
            else if (!generator || !generator->CanCollect())
                _nothingBecause = "too little made";
            else {
                AppController::Server()->TakeProduction({});
                return true;
            }
            return false;
        });
        // The core's window: its evolve button, once the story's progress and stars reach the next level.
        add("core.level", "CoreLevelUpgradeRequest", [] {
            const Ref<ITurretManager> turrets = AppController::Turret();
            if (!turrets || !ArsenalUtility::IsUpgradeAvailable())
                return false;
            turrets->CoreLevelUpgrade({});
            return true;
        });
        // A box that the core made on the carrier while no butler worked, an hour each: tapped, and its video
        // watched. While the butler holds boxes of his own, the tap collects those instead (butler.collect).
        add("core.reward", "ApplyCoreRewardRequest", [] {
            const Ref<CarrierManager> carrier = AppController::Carrier();
            const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
            if (!carrier || carrier->CoreRewardsCount() == 0 || (butler && butler->RewardCount() != 0))
                return false;
            AppController::Server()->ApplyCoreReward({});
            return true;
        });
        // The settings' local time, open while the device's time zone differs from the one that the server holds
        // and the last change has cooled down.
        add("device.localtime", "UpdateLocalTimeRequest", [] {
            const Ref<ITimeManager> time = AppController::Time();
            const TimeSpan device = CommonUtility::GetOffset();
            if (!time || time->ChangeLocalTimeExpire() > time->SystemTimeUTC() ||
                device.TotalMinutes() == time->CurrentLocalTimeOffset().TotalMinutes())
                return false;
            AppController::Server()->UpdateLocalTime(device, {});
            return true;
        });
    }

    // What a battle asks for on its way: the pilot dies and the player pays to fly on, and a long battle tells the
    // server what it has won so far.
    void BattleOperations(const Adder& add) {
        add("battle.resurrect", "ResurrectRequest", [this] {
            const int before = Tallied("Schedule request (ResurrectRequest)");
            float flown = 0;
            return Battle("solo", [this, before, flown](GameplayManager& gameplay) mutable {
                if (Tallied("Schedule request (ResurrectRequest)") > before)
                    return true;
                const Ptr<GameplayData>& data = gameplay.Data();
                if (!data || data->State != GameplayState::Started)
                    return false;
                // The pilot is told to die after a second or two of flight.
                flown += Driver::FrameTime;
                if (const Ref<Ship> ship = data->PlayerShip; ship && ship->Body() && !ship->Body()->IsDead()) {
                    if (flown > 1.5f)
                        ship->Body()->Kill(DamageReason::Damage);
                    return false;
                }
                // The resurrection's window, once it is up, is answered by its revive button.
                for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
                    if (const Ref<ResurrectWindow> offer = window.As<ResurrectWindow>();
                        offer && offer->State() == WindowState::Open)
                        offer->OnReviveClick();
                return false;
            });
        });
        // A raid's platform taken, or a turret of the tournament's carrier, while more stand.
        add("battle.intermediate", "IntermediateMissionResultRequest", [this] {
            const int before = Tallied("Schedule request (IntermediateMissionResultRequest)");
            const auto told = [this, before](GameplayManager&) {
                return Tallied("Schedule request (IntermediateMissionResultRequest)") > before;
            };
            const Ref<TournamentManager> tournament = Optional<TournamentManager>();
            if (tournament && tournament->IsActive() && tournament->CanAttack() && Battle("tournament", told))
                return true;
            return Battle("raid", told);
        });
    }

    // The amulets' craft screen: a new amulet bought, its ship or a modifier drawn again, and its completion; and a
    // finished one equipped on its ship, or taken off. The craft screen holds the unfinished one, or the first
    // that it crafts.
    void AmuletOperations(const Adder& add) {
        const auto unfinished = [this]() -> Ptr<AmuletData> {
            const Ref<IAmuletManager> amulets = Optional<IAmuletManager>();
            if (!amulets)
                return nullptr;
            for (const Ptr<AmuletData>& amulet : amulets->Amulets())
                if (amulet && !amulets->IsFinished(amulet))
                    return amulet;
            const Ptr<ShopItemConfig> charm = Named<ShopItemConfig>("shop_items/StarCharm");
            if (!charm || !CommonUtility::CanPurchase(*charm))
                return nullptr;
            const size_t before = amulets->Amulets().size();
            amulets->Craft(ConfigId<ShopItemConfig>(charm), {});
            // The new amulet is pushed before the purchase's answer.
            Ping();
            if (!Runner::Initialized())
                return nullptr;
            const Ref<IAmuletManager> again = Optional<IAmuletManager>();
            return again && again->Amulets().size() > before && !again->IsFinished(again->Amulets().back())
                       ? again->Amulets().back()
                       : nullptr;
        };
        add("amulet.ship", "RerollAmuletShipRequest", [unfinished] {
            const Ptr<AmuletData> amulet = unfinished();
            if (!amulet)
                return false;
            Optional<IAmuletManager>()->RerollShip(amulet, {});
            return true;
        });
        add("amulet.modifiers", "RerollAmuletModifiersRequest", [this, unfinished] {
            const Ptr<AmuletData> amulet = unfinished();
            if (!amulet || amulet->Modifiers.empty())
                return false;
            Optional<IAmuletManager>()->RerollAbilities(amulet,
                                                        {Draw(0, static_cast<int>(amulet->Modifiers.size()) - 1)}, {});
            return true;
        });
        add("amulet.complete", "CompleteAmuletRequest", [unfinished] {
            const Ptr<AmuletData> amulet = unfinished();
            if (!amulet)
                return false;
            Optional<IAmuletManager>()->CompleteAmulet(amulet, {});
            return true;
        });
        add("amulet.equip", "EquipAmuletRequest", [this, unfinished] {
            Ref<IAmuletManager> amulets = Optional<IAmuletManager>();
            // With none finished, the craft screen completes one first.
            if (amulets && std::ranges::none_of(amulets->Amulets(), [&](const Ptr<AmuletData>& amulet) {
                    return amulet && amulets->IsFinished(amulet);
                }))
                if (const Ptr<AmuletData> amulet = unfinished()) {
                    Optional<IAmuletManager>()->CompleteAmulet(amulet, {});
                    Ping();
                    amulets = Optional<IAmuletManager>();
                }
            for (const Ptr<AmuletData>& amulet : amulets ? amulets->Amulets() : std::vector<Ptr<AmuletData>>())
                if (amulet && amulet->ShipConfig && amulets->IsFinished(amulet) &&
                    amulet->IsCanEquip(ConfigId<ShipConfig>(amulet->ShipConfig))) {
                    amulets->Equip(ConfigId<ShipConfig>(amulet->ShipConfig), amulet);
                    return true;
                }
            return false;
        });
    }

    // The complete sets of a deck that the player holds.
    static int32_t Sets(const CardCollectionConfig& deck) {
        const Ref<IItemManager> items = AppController::Item();
        if (!items || !deck.Cards || deck.Cards->empty())
            return 0;
        int32_t sets = INT32_MAX;
        for (const CardItemConfigLinkSafe& card : *deck.Cards)
            sets = std::min(sets, items->Count(ConfigId<ItemConfig>(card.Id().Id)));
        return sets;
    }

    // The operation is sent, and a ping after it is answered, which answers it too. One that dies waits for its
    // request to be on its way and dies within a few frames of it, its answer come or not. False when its request did
    // not go out: a player could not do it now, or what was done came to none (a story battle flown for a
    // resurrection whose point offers none, or that ended before the pilot's death).
    bool Operate(const Operation& operation, bool dies) {
        Await(&Booted, ToBoot, "a screen to operate from");
        const std::string sent = Args("Schedule request ({0})", Logged(operation.Kind));
        const int before = Tallied(sent);
        _doing = "operation " + operation.Name;
        _operationDies = dies;
        _nothingBecause.clear();
        const bool sends = operation.Send();
        _operationDies = false;
        if (!sends) {
            const std::string because = _nothingBecause.empty() ? "" : ": " + _nothingBecause;
            std::cerr << Args("[Soak] Nothing to send for {0} now{1}", operation.Name, because) << std::endl;
            // The soak's log says why the life could not do what it was to die in, where the operation tells.
            if (operation.Name == _setup.Dies && !_nothingBecause.empty())
                Say(Args("note nothing to send for {0}{1}", operation.Name, because));
            _doing.clear();
            return false;
        }
        const auto requested = [&] { return Tallied(sent) > before; };
        if (dies) {
            // A draft that waits for an earlier answer sends later; one that the manager refused at once sends nothing.
            for (float waited = 0; waited < 5 && !requested(); waited += Driver::FrameTime)
                Client().Step(1);
            if (requested()) {
                Client().Step(Draw(0, 2));
                Die(operation.Name);
            }
            std::cerr << Args("[Soak] No request of {0} went out to die in", operation.Name) << std::endl;
        }
        Ping();
        Settle();
        Say(Args("operation {0} {1}", operation.Name, requested() ? "sent" : "unsent"));
        _doing.clear();
        return dies || requested();
    }

    // A few of them, chosen by the seed, or the one to die in.
    void Operate(const std::string& diesIn) {
        std::vector<Operation> all = Operations();
        if (!diesIn.empty()) {
            // Once through to its answer first, so that the server hears one of the kind whatever the kill takes
            // with it, then again to die in; one whose first request did not go out is not died in now.
            // One that a life has had answered already is not, since an operation that a player does once (the
            // day's reward, a link, a friend's removal) would leave nothing to die in. When it has nothing to do now,
            // the life dies in another operation that no life has died in yet, one that it can do now.
            std::vector<std::string> candidates = _setup.OrDies;
            std::ranges::shuffle(candidates, _random);
            candidates.insert(candidates.begin(), diesIn);
            for (const std::string& name : candidates) {
                const auto found = std::ranges::find(all, name, &Operation::Name);
                if (found == all.end() || StopAsked())
                    continue;
                const bool answered = std::ranges::find(_setup.Answered, name) != _setup.Answered.end();
                if ((answered || Operate(*found, false)) && !StopAsked() && Operate(*found, true))
                    return;
            }
            // Nothing of those can be done now: the life goes on, and tries again in its next round.
        }
        for (int turn = Draw(2, 5); turn > 0 && !StopAsked(); --turn)
            Operate(all[static_cast<size_t>(Draw(0, static_cast<int>(all.size()) - 1))], false);
    }

    // The monkey may quit the game, by a way out that it taps (the lost connection's "Exit"), and the player then
    // launches it again. A quit with no such way out on the screen, or at any other time, is the game's own, and ends
    // the life as stuck.
    void Monkey() {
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

    // The packs go, as when the device's cache is cleared, so that the start fetches them again; the life ends once
    // the transfer is under way.
    void DieDownloading() {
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

    // The kill comes from another thread, at a moment of the save's writing that the seed chooses.
    void DieSaving() {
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

    const SoakClient::Setup& _setup;
    std::mt19937_64 _random;
    DisplayMemory _memory;
    std::unique_ptr<Device> _device;
    int _battles = 0;
    int _clockMoves = 0;
    // Since the deletion's window was last answered.
    float _sinceRestore = 5;
    // The display's copies at the last reading.
    int64_t _display = 0;
    // The operation under way is the one that the life dies in.
    bool _operationDies = false;
    // Why the operation under way had nothing to send, where it tells.
    std::string _nothingBecause;
    // What the life is doing, for the moment at which its memory peaked.
    std::string _doing;
    struct Peak {
        int64_t Resident = 0;
        int64_t Display = 0;
        std::string Moment;
        int64_t Said = 0;
    };
    std::map<std::string, Peak> _peaks;
};

} // namespace

const std::vector<std::string>& SoakClient::Operations() {
    static const std::vector<std::string> names{"purchase.shop",
                                                "purchase.HangarStore",
                                                "purchase.TradeBay",
                                                "purchase.offer",
                                                "upgrade",
                                                "evolution",
                                                "craft",
                                                "carrier.turrets",
                                                "carrier.energy",
                                                "carrier.stages",
                                                "claim.quest",
                                                "claim.daily",
                                                "claim.pass",
                                                "claim.mail",
                                                "roll",
                                                "purchase.SurveyStore",
                                                "purchase.PatrolStore",
                                                "purchase.ChallengeChests",
                                                "chest",
                                                "butler.hire",
                                                "butler.collect",
                                                "lab.production",
                                                "device.localtime",
                                                "core.level",
                                                "core.reward",
                                                "lab.technology",
                                                "lab.level",
                                                "wreckage",
                                                "carrier.sale",
                                                "survey.reset",
                                                "challenge.reroll",
                                                "tournament.reroll",
                                                "event.activate",
                                                "profile.name",
                                                "profile.avatar",
                                                "profile.flag",
                                                "friend.invite",
                                                "friend.info",
                                                "friend.gift",
                                                "friend.remove",
                                                "mail.distribution",
                                                "account.deletion",
                                                "account.link",
                                                "account.unlink",
                                                "device.notices",
                                                "upgrade.crystal",
                                                "drone.slot",
                                                "cards.combine",
                                                "cards.buy",
                                                "patrol.reroll",
                                                "daily.generator",
                                                "offerwall",
                                                "promo",
                                                "battle.resurrect",
                                                "battle.intermediate",
                                                "amulet.ship",
                                                "amulet.modifiers",
                                                "amulet.complete",
                                                "amulet.equip"};
    return names;
}

const std::vector<std::string>& SoakClient::BattleKinds() {
    static const std::vector<std::string> kinds{"solo",   "raid",       "challenge", "patrol",
                                                "survey", "tournament", "revenge",   "defence"};
    return kinds;
}

const std::vector<std::string>& SoakClient::OperationKinds() {
    static const std::vector<std::string> kinds{"BuyRequest",
                                                "UpgradeRequest",
                                                "EvoluteRequest",
                                                "PlatformUpdateRequest",
                                                "UpgradePlatformEnergyRequest",
                                                "CarrierUpdateRequest",
                                                "CompleteQuestRequest",
                                                "DailyBonusRequest",
                                                "GetBattlePassRewardRequest",
                                                "ReceiveMailRequest",
                                                "RollGameBoardRequest",
                                                "OpenLootBoxRequest",
                                                "UpgradeTechnologyRequest",
                                                "UpgradeLabRequest",
                                                "CollectWreckagesRequest",
                                                "SellPlatformRequest",
                                                "ResetUniversalEventModeRequest",
                                                "RerollChallengeShipRequest",
                                                "RerollTournamentShipsRequest",
                                                "ActivateSyncGameEventRequest",
                                                "SetNicknameRequest",
                                                "SetAvatarRequest",
                                                "SetCountryRequest",
                                                "InviteFriendRequest",
                                                "GetPlayersInfoRequest",
                                                "SendMailRequest",
                                                "RemoveFriendRequest",
                                                "CheckNewMailDistributionRequest",
                                                "AppendEntryPointRequest",
                                                "RemoveEntryPointRequest",
                                                "SetNotificationSettingsRequest",
                                                "UpgradeByCrystalRequest",
                                                "SetupSlotRequest",
                                                "CombineCardsRequest",
                                                "BuyLackingCardsRequest",
                                                "RerollPointBonusShipsRequest",
                                                "GetDailyRewardGeneratorRewardRequest",
                                                "TakeOfferwallRewardsRequest",
                                                "ActivatePromocodeRequest",
                                                "ResurrectRequest",
                                                "IntermediateMissionResultRequest",
                                                "RerollAmuletShipRequest",
                                                "RerollAmuletModifiersRequest",
                                                "CompleteAmuletRequest",
                                                "EquipAmuletRequest",
                                                "CollectButlerRewardRequest",
                                                "TakeProductionRequest",
                                                "UpdateLocalTimeRequest",
                                                "CoreLevelUpgradeRequest",
                                                "ApplyCoreRewardRequest",
                                                "CreateAccountDeletionRequest"};
    return kinds;
}

void SoakClient::Live(const Setup& setup) {
    try {
        Lifetime(setup).Run();
        Say("end");
    } catch (const std::exception& stuck) {
        Say(Args("stuck {0}", stuck.what()));
        ReportFailure(Args("stuck: {0}", stuck.what()));
    }
}

} // namespace corvane
