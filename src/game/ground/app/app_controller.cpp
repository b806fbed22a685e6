/*
 * Keeps one table of manager places for the whole process, which Set fills and the accessors read.
 * An index from registration type to position finds the place, and Get remembers it, so the index
 * is searched once for each type. ReleaseInstance empties the places but keeps the table, which
 * lets the remembered references serve the next run too. The string manager stands outside this
 * table and is read from StringSystem.
 */
#include "game/ground/app/app_controller.h"

#include "game/ground/content/strings/string_system.h"

#include <algorithm>

namespace corvane {
namespace {

// One place for each of these types. Their order is behaviour: it breaks ties in the order of initialisation, and
// shutdown runs against it.
class Places {
public:
    // The line's position becomes the slot's index: IIronSourceAdManager gets 0, IWindowManager 1,
    // and so on. A manager type needs a line here before Set or an accessor can use it.
    Places() {
        Add<IIronSourceAdManager>("_adManager");
        Add<IWindowManager>("_windowManager");
        Add<IViewManager>("_viewManager");
        Add<IServerStatusProvider>("_serverStatus");
        Add<ILoginManager>("_loginManager");
        Add<IDownloadManager>("_downloader");
        Add<IOfferManager>("_offer");
        Add<IDailyBonusManager>("_dailyBonus");
        Add<ILoadscreenManager>("_loading");
        Add<PerformanceManager>("_performance");
        Add<ChunkManager>("_chunks");
        Add<INetworkManager>("_network");
        Add<IAssetManager>("_assets");
        Add<IQuestManager>("_quests");
        Add<IPoolManager>("_pool");
        Add<IShipManager>("_ship");
        Add<IModeManager>("_mode");
        Add<GameplayManager>("_gameplay");
        Add<LobbyManager>("_lobby");
        Add<ICurrencyManager>("_currency");
        Add<IMateManager>("_mate");
        Add<IItemManager>("_item");
        Add<IShopManager>("_shop");
        Add<IPlayerManager>("_player");
        Add<ISocialManager>("_social");
        Add<IRuleManager>("_rule");
        Add<IGameEventManager>("_gameEvent");
        Add<ISceneManager>("_scene");
        Add<IInputManager>("_input");
        Add<ITimeManager>("_time");
        Add<ITutorialManager>("_tutorial");
        Add<ILimitManager>("_limit");
        Add<IServerManager>("_server");
        Add<ISoundManager>("_sound");
        Add<INotificationManager>("_notificationManager");
        Add<IPlatformManager>("_platform");
        Add<CarrierManager>("_carrier");
        Add<BattleLogManager>("_battleLogs");
        Add<ITurretManager>("_turret");
        Add<ITechnologyManager>("_technology");
        Add<TeamUpManager>("_teamUpManager");
        Add<IBuyCurrencyManager>("_buyCurrencyManager");
        Add<IFriendsManager>("_friendsManager");
        Add<IInfoManager>("_infoManager");
        Add<CoopManager>("_coopManager");
        Add<IAccountDeletionManager>("_accountDeletionManager");
    }

    // Hands out a reference into Slots, and Get keeps it for the rest of the process. Slots must
    // therefore not grow or shrink once the constructor is done, since a reallocation would leave
    // those references dangling.
    std::optional<Service>& Of(ServiceType type) { return Slots[_indices.At(type)].Manager; }

    // Only the constructor adds entries. Afterwards just the Manager inside a slot changes.
    std::vector<AppModule::Slot> Slots;

private:
    template <class T>
    void Add(std::string_view name) {
        // Read before the push, so it is the position that the new slot is about to take: with
        // three slots present, the type maps to 3.
        _indices.Add(ServiceType::Of<T>(), Slots.size());
        Slots.push_back({name, std::nullopt});
    }

    OrderedMap<ServiceType, size_t> _indices;
};

// Built on the first call and not at program start, so code that runs during static initialisation
// elsewhere can already use it.
Places& ThePlaces() {
    static Places places;
    return places;
}

// The static reference exists once for each T and points at the optional itself, not at the
// manager inside. A later Set or ReleaseInstance is thus seen by the next call without a new
// lookup.
template <class T>
Ref<T> Get() {
    static const std::optional<Service>& place = ThePlaces().Of(ServiceType::Of<T>());
    return place ? place->As<T>() : nullptr;
}

} // namespace

// clang-format off
Ref<IIronSourceAdManager> AppController::Ad() { return Get<IIronSourceAdManager>(); }
Ref<IWindowManager> AppController::Window() { return Get<IWindowManager>(); }
Ref<IViewManager> AppController::View() { return Get<IViewManager>(); }
Ref<IServerStatusProvider> AppController::ServerStatus() { return Get<IServerStatusProvider>(); }
Ref<ILoginManager> AppController::Login() { return Get<ILoginManager>(); }
Ref<IDownloadManager> AppController::Downloader() { return Get<IDownloadManager>(); }
Ref<IOfferManager> AppController::Offer() { return Get<IOfferManager>(); }
Ref<IDailyBonusManager> AppController::DailyBonus() { return Get<IDailyBonusManager>(); }
Ref<ILoadscreenManager> AppController::Loading() { return Get<ILoadscreenManager>(); }
Ref<PerformanceManager> AppController::Performance() { return Get<PerformanceManager>(); }
Ref<ChunkManager> AppController::Chunks() { return Get<ChunkManager>(); }
Ref<INetworkManager> AppController::Network() { return Get<INetworkManager>(); }
Ref<IAssetManager> AppController::Assets() { return Get<IAssetManager>(); }
Ref<IQuestManager> AppController::Quests() { return Get<IQuestManager>(); }
Ref<IPoolManager> AppController::Pool() { return Get<IPoolManager>(); }
Ref<IShipManager> AppController::Ship() { return Get<IShipManager>(); }
Ref<IModeManager> AppController::Mode() { return Get<IModeManager>(); }
Ref<GameplayManager> AppController::Gameplay() { return Get<GameplayManager>(); }
Ref<LobbyManager> AppController::Lobby() { return Get<LobbyManager>(); }
Ref<ICurrencyManager> AppController::Currency() { return Get<ICurrencyManager>(); }
Ref<IMateManager> AppController::Mate() { return Get<IMateManager>(); }
Ref<IItemManager> AppController::Item() { return Get<IItemManager>(); }
Ref<IShopManager> AppController::Shop() { return Get<IShopManager>(); }
Ref<IPlayerManager> AppController::Player() { return Get<IPlayerManager>(); }
Ref<ISocialManager> AppController::Social() { return Get<ISocialManager>(); }
Ref<IRuleManager> AppController::Rule() { return Get<IRuleManager>(); }
Ref<IGameEventManager> AppController::GameEvent() { return Get<IGameEventManager>(); }
Ref<ISceneManager> AppController::Scene() { return Get<ISceneManager>(); }
Ref<IInputManager> AppController::Input() { return Get<IInputManager>(); }
Ref<ITimeManager> AppController::Time() { return Get<ITimeManager>(); }
Ref<ITutorialManager> AppController::Tutorial() { return Get<ITutorialManager>(); }
Ref<ILimitManager> AppController::Limit() { return Get<ILimitManager>(); }
Ref<IServerManager> AppController::Server() { return Get<IServerManager>(); }
Ref<ISoundManager> AppController::Sound() { return Get<ISoundManager>(); }
Ref<INotificationManager> AppController::Notification() { return Get<INotificationManager>(); }
Ref<IPlatformManager> AppController::Platform() { return Get<IPlatformManager>(); }
Ref<CarrierManager> AppController::Carrier() { return Get<CarrierManager>(); }
Ref<BattleLogManager> AppController::BattleLogs() { return Get<BattleLogManager>(); }
Ref<ITurretManager> AppController::Turret() { return Get<ITurretManager>(); }
Ref<ITechnologyManager> AppController::Technology() { return Get<ITechnologyManager>(); }
// The namespace is spelled out because inside this body the plain name means the accessor, which
// hides the class.
Ref<TeamUpManager> AppController::TeamUpManager() { return Get<corvane::TeamUpManager>(); }
Ref<IBuyCurrencyManager> AppController::BuyCurrency() { return Get<IBuyCurrencyManager>(); }
Ref<IFriendsManager> AppController::Friends() { return Get<IFriendsManager>(); }
Ref<IInfoManager> AppController::Info() { return Get<IInfoManager>(); }
Ref<CoopManager> AppController::Coop() { return Get<CoopManager>(); }
Ref<IAccountDeletionManager> AppController::AccountDeletionManager() { return Get<IAccountDeletionManager>(); }
// clang-format on

Ref<IStringManager> AppController::String() {
    // Has no place in the table, so neither Set nor ReleaseInstance affects it.
    return StringSystem::Strings;
}

// The service's registration type picks the place, not the class of the instance: one registered
// as IShopManager lands where Shop() reads. Whatever the place held before is replaced.
void AppController::Set(Service manager) {
    ThePlaces().Of(manager.Type()) = manager;
}

// A view and not a copy, so later changes show through it. Empty places are included, and a reader
// has to check Manager before using it.
std::span<const AppModule::Slot> AppController::Slots() {
    return ThePlaces().Slots;
}

// The slots, their names and their order stay. Accessors that read them return null until Set is
// called again.
void AppController::ReleaseInstance() {
    // The exchange empties the slot first and lets the old manager go at the end of the statement.
    // If that destroys it, code that runs meanwhile reads this place as empty and not as a manager
    // on its way out.
    for (AppModule::Slot& slot : ThePlaces().Slots)
        std::exchange(slot.Manager, std::nullopt);
}

} // namespace corvane
