/*
 * Tells the runner how to build the game's managers. GameManagers only hands over a table of three
 * functions; no manager exists until one of them is called. Each function makes its managers on
 * the spot and returns them as Service entries, which pair an object with the type that it is
 * registered under. The functions keep nothing between calls, so calling one again would make a
 * second set.
 */
#include "game/boot/managers.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/events_proxy.h"
#include "game/ground/app/logging/metrics_manager.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/performance/performance_manager.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/time_manager.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/session/connection_manager.h"
#include "game/ground/connection/session/kick_manager.h"
#include "game/ground/connection/session/login_manager.h"
#include "game/ground/connection/session/server_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/assets/asset_manager.h"
#include "game/ground/content/config_packs/configs_download_manager.h"
#include "game/ground/content/downloads/download_manager.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/engine_utils/input/input_manager.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/services/ads/iron_source_ad_manager.h"
#include "game/ground/windows/font_manager.h"
#include "game/ground/windows/view_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/platform_manager.h"
#include "game/model/carrier/turret_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/economy/amulets/amulet_manager.h"
#include "game/model/economy/bonuses/battle_pass_manager.h"
#include "game/model/economy/bonuses/vip_daily_bonus_manager.h"
#include "game/model/economy/chests/chest_queue_manager.h"
#include "game/model/economy/counters/counter_manager.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/currency_manager.h"
#include "game/model/economy/items/item_manager.h"
#include "game/model/economy/items/mates/mate_manager.h"
#include "game/model/economy/limits/limit_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/shop/bank_provider.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/technologies/technology_manager.h"
#include "game/model/mechanics/addons/addon_manager.h"
#include "game/model/mechanics/game_board/game_board_manager.h"
#include "game/model/mechanics/game_events/game_event_manager.h"
#include "game/model/mechanics/player/player_manager.h"
#include "game/model/mechanics/rules/rule_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/mode_manager.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/quests/quest_manager.h"
#include "game/model/social/friends/friends_manager.h"
#include "game/model/social/friends/info_manager.h"
#include "game/model/social/mail/mail_manager.h"
#include "game/model/social/notifications/notification_manager.h"
#include "game/model/social/social_manager.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/scenes/scene_manager.h"
#include "game/presentation/tutorial/tutorial_manager.h"

namespace corvane {
namespace {

// Registration is the type that the entry is made for, and Manager the class that is built. With
// one type given they are the same: Built<LobbyManager>() registers the manager under its own
// class, while Built<IShopManager, ShopManager>() registers it under the interface. The argument
// types are deduced from the call. To pass arguments to a manager registered under its own class,
// name no further types, since a second one would be taken for Manager.
template <class Registration, class Manager = Registration, class... A>
Service Built(const A&... arguments) {
    // The arguments go on as const references, so a constructor that wants a non-const reference,
    // or a move-only value, cannot be served through here.
    return Service::Of<Registration>(Make<Manager>(arguments...));
}

// Entries in braces are evaluated from left to right, so the constructors run in the written
// order, AssetManager's first and AccountDeletionManager's last. The caller gets the list only
// when it is complete, so a constructor cannot find its neighbours through it. Moving a line
// changes both the order of construction and the order of the returned entries.
std::vector<Service> CreateControllerManagers(const ManagerTable::Arguments& arguments) {
    // The vector copies its entries out of the initializer list, so Service has to stay copyable.
    // If a constructor throws, the entries made so far are destroyed and the exception goes on to
    // the caller, with no partial list.
    return {
        Built<IAssetManager, AssetManager>(arguments.ConfigsReader),
        Built<ISceneManager, SceneManager>(),
        Built<IInputManager, InputManager>(),
        Built<ITimeManager, TimeManager>(),
        Built<ILimitManager, LimitManager>(),
        Built<ICurrencyManager, CurrencyManager>(),
        Built<IPoolManager, PoolManager>(),
        Built<INetworkManager, NetworkManager>(),
        Built<ITutorialManager, TutorialManager>(),
        Built<IShipManager, ShipManager>(),
        Built<IItemManager, ItemManager>(),
        Built<IMateManager, MateManager>(),
        Built<IPlayerManager, PlayerManager>(),
        Built<IShopManager, ShopManager>(),
        Built<IServerManager, ServerManager>(),
        Built<IModeManager, ModeManager>(),
        Built<ISocialManager, SocialManager>(),
        Built<IRuleManager, RuleManager>(),
        Built<IGameEventManager, GameEventManager>(),
        Built<GameplayManager>(),
        Built<LobbyManager>(),
        Built<ISoundManager, SoundManager>(),
        Built<ILoadscreenManager, LoadscreenManager>(),
        Built<PerformanceManager>(),
        Built<IQuestManager, QuestManager>(),
        Built<IDailyBonusManager, VipDailyBonusManager>(),
        Built<IOfferManager, OfferManager>(),
        Built<IDownloadManager, DownloadManager>(),
        Built<CarrierManager>(),
        Built<BattleLogManager>(),
        Built<IPlatformManager, PlatformManager>(),
        Built<ITurretManager, TurretManager>(),
        Built<ITechnologyManager, TechnologyManager>(),
        Built<TeamUpManager>(),
        Built<ILoginManager, LoginManager>(),
        Built<IServerStatusProvider, ServerStatusProvider>(),
        Built<IWindowManager, WindowManager>(),
        Built<IViewManager, ViewManager>(),
        Built<IIronSourceAdManager, IronSourceAdManager>(),
        Built<INotificationManager, NotificationManager>(),
        Built<ChunkManager>(),
        Built<IBuyCurrencyManager, BuyCurrencyManager>(),
        Built<IInfoManager, InfoManager>(),
        Built<IFriendsManager, FriendsManager>(),
        Built<CoopManager>(),
        Built<IAccountDeletionManager, AccountDeletionManager>(),
    };
}

// The same rules of order hold here. ClearFontAtlases is called while this list is being built,
// after the first three managers are made, and not when the table is handed over.
// ConfigsDownloadManager takes its reader from the arguments of this call, as AssetManager does in
// the list above.
std::vector<Service> CreateContainerManagers(const ManagerTable::Arguments& arguments) {
    return {
        Built<IDpiManager, DpiManager>(),
        Built<ICounterManager, CounterManager>(),
        Built<IEventsProxy, EventsProxy>(),
        Built<IFontManager, FontManager>(Runner::ClearFontAtlases()),
        Built<IMailManager, MailManager>(),
        Built<KickManager>(),
        Built<TournamentManager>(),
        Built<IMetricsManager, MetricsManager>(),
        Built<IConfigsDownloadManager, ConfigsDownloadManager>(arguments.ConfigsReader),
        Built<IConnectionManager, ConnectionManager>(),
        Built<IChestQueueManager, ChestQueueManager>(),
        Built<IBattlePassManager, BattlePassManager>(),
        Built<IAddonManager, AddonManager>(),
        Built<IAmuletManager, AmuletManager>(),
        Built<IGameBoardManager, GameBoardManager>(),
    };
}

// This one takes no arguments, so a service that needs the config reader from them belongs in one
// of the two lists above.
std::vector<Service> CreateStartServices() {
    return {Built<IBankProvider, NuvraBankProvider>()};
}

} // namespace

ManagerTable GameManagers() {
    // The functions fill the table by position. The first two have the same signature, so swapping
    // them would still compile and would put each list in the other's place; the third differs in
    // its parameters.
    return {&CreateControllerManagers, &CreateContainerManagers, &CreateStartServices};
}

} // namespace corvane
