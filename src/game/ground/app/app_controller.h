#pragma once

#include "game/ground/app/container/app_module.h"
#include "game/ground/app/manager_types.h"

namespace corvane {

// Reaches the main managers from anywhere: `AppController::Window()->CloseAllWindows()`. Each reads as null until the
// entry point has made it, and again after a restart's clean-up. Include the manager's own header to call it.
class AppController {
public:
    static Ref<IIronSourceAdManager> Ad();
    static Ref<IWindowManager> Window();
    static Ref<IViewManager> View();
    static Ref<IServerStatusProvider> ServerStatus();
    static Ref<ILoginManager> Login();
    static Ref<IDownloadManager> Downloader();
    static Ref<IOfferManager> Offer();
    static Ref<IDailyBonusManager> DailyBonus();
    static Ref<ILoadscreenManager> Loading();
    static Ref<PerformanceManager> Performance();
    static Ref<ChunkManager> Chunks();
    static Ref<INetworkManager> Network();
    static Ref<IAssetManager> Assets();
    static Ref<IQuestManager> Quests();
    static Ref<IPoolManager> Pool();
    static Ref<IShipManager> Ship();
    static Ref<IModeManager> Mode();
    static Ref<GameplayManager> Gameplay();
    static Ref<LobbyManager> Lobby();
    static Ref<ICurrencyManager> Currency();
    static Ref<IMateManager> Mate();
    static Ref<IItemManager> Item();
    static Ref<IShopManager> Shop();
    static Ref<IPlayerManager> Player();
    static Ref<ISocialManager> Social();
    static Ref<IRuleManager> Rule();
    static Ref<IGameEventManager> GameEvent();
    static Ref<ISceneManager> Scene();
    static Ref<IInputManager> Input();
    static Ref<ITimeManager> Time();
    static Ref<ITutorialManager> Tutorial();
    static Ref<ILimitManager> Limit();
    static Ref<IServerManager> Server();
    static Ref<ISoundManager> Sound();
    static Ref<INotificationManager> Notification();
    static Ref<IPlatformManager> Platform();
    static Ref<CarrierManager> Carrier();
    static Ref<BattleLogManager> BattleLogs();
    static Ref<ITurretManager> Turret();
    static Ref<ITechnologyManager> Technology();
    static Ref<corvane::TeamUpManager> TeamUpManager();
    static Ref<IBuyCurrencyManager> BuyCurrency();
    static Ref<IFriendsManager> Friends();
    static Ref<IInfoManager> Info();
    static Ref<CoopManager> Coop();
    static Ref<IAccountDeletionManager> AccountDeletionManager();

    // Exists from the loading of the global systems on, before any manager.
    static Ref<IStringManager> String();
    // Made on first use in each scene. Throws while there is no container.
    static Ref<FlyIconManager> FlyIcon();

    // Stores a manager in the place of its registration type. Throws if there is no such place.
    static void Set(Service manager);

    // In the order in which the container registers them.
    static std::span<const AppModule::Slot> Slots();

    // Empties every place.
    static void ReleaseInstance();
};

} // namespace corvane
