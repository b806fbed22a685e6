/*
 * Forward declares the service classes, so that code can name them in pointers, references and
 * template arguments without including their headers. Code that calls a member, derives from one
 * of them or converts a pointer to a base needs the full definition as well. The namespace must
 * match that of the definition, since a declaration elsewhere would quietly name a different type.
 * The names stand in alphabetical order.
 */
#pragma once

// The types under which the container knows the services of a run.

namespace corvane {

class BattleLogManager;
class CarrierManager;
class ChunkManager;
class CoopManager;
class FlyIconManager;
class GameplayManager;
class IAccountDeletionManager;
class IAddonManager;
class IAmuletManager;
class IAssetManager;
class IBankProvider;
class IBattlePassManager;
class IBuyCurrencyManager;
class IChestQueueManager;
class IConfigsDownloadManager;
class IConnectionManager;
class ICounterManager;
class ICurrencyManager;
class IDailyBonusManager;
class IDownloadManager;
class IDpiManager;
class IEventsProxy;
class IFontManager;
class IFriendsManager;
class IGameBoardManager;
class IGameEventManager;
class IInfoManager;
class IInputManager;
class IIronSourceAdManager;
class IItemManager;
class ILimitManager;
class ILoadscreenManager;
class ILoginManager;
class IMailManager;
class IMateManager;
class IMetricsManager;
class IModeManager;
class INetworkManager;
class INotificationManager;
class IOfferManager;
class IPlatformManager;
class IPlayerManager;
class IPoolManager;
class IQuestManager;
class IRuleManager;
class ISceneManager;
class IServerManager;
class IServerStatusProvider;
class IShipManager;
class IShopManager;
class ISocialManager;
class ISoundManager;
class IStringManager;
class ITechnologyManager;
class ITimeManager;
class ITurretManager;
class ITutorialManager;
class IUserIdManager;
class IViewManager;
class IWindowManager;
class KickManager;
class LobbyManager;
class PerformanceManager;
class TeamUpManager;
class TournamentManager;

} // namespace corvane
