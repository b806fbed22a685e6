/*
 * Holds the string-table keys that shared code shows, in two sets. The authored ones are plain
 * members, gathered by theme into small structs and named to the config system by Describe; the
 * fixed ones are static constants that need no config object. The values are keys and not the
 * texts themselves, apart from a few formats with "{0}" or "{1}" in them. A new authored member
 * also needs a line in the Describe of its struct.
 */
#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// None of these has a default. StringManager finds no text for an empty key and does not report it
// as missing, so a field left unset shows as an empty text rather than as a key.
struct MissionLockingKeys {
    std::string NotEnoughEnergy;
    std::string ComplexityUnavailable;
    std::string LockedByPoint;
    std::string LockedByCoreLevel;
    std::string LevelComplited;
    std::string LockedByComplete;

    static void Describe(Fields<MissionLockingKeys>& f);
};

struct CommonKeys {
    // This default exists only inside a CommonKeys object. LocalizationKeysConfig keeps the group
    // as an optional, so without the group there is no key either.
    std::string PlayText = "Lobby_Play_PlayButton";

    static void Describe(Fields<CommonKeys>& f);
};

struct SocialKeys {
    std::string InviteMessage;
    std::string InviteTitle;
    std::string MaxFriendsWarningFormat;
    std::string TodayText;
    std::string PlayerNotFoundText;
    std::string InviteSendedText;
    std::string FriendsCountFormat;
    std::string FriendsCountInfoFormat;
    std::string FriendsNameCopiedText;
    std::string SocialLoginErrorText;

    static void Describe(Fields<SocialKeys>& f);
};

// Each field starts with a value, unlike those of SocialKeys or ItemKeys. A key whose text is
// missing reads as itself, so "shop_price_free" would then appear on screen as written.
struct StoreKeys {
    std::string PurchasedLabel = "lobby_shop_item_purchased";
    std::string SpendKeysWarning = "tournament_spend_keys_warning";
    std::string EarnedMaxFreeKeysWarning = "patrol_adv_keys_warning_text";
    std::string Shop = "Lobby_Menu_Shop";
    std::string Unavailable = "common_not_available_btn";
    std::string Watch = "_quest_video_watch";
    std::string PurchasedWarning = "lobby_shop_item_purchased_warning";
    std::string ConditioWarning = "lobby_shop_item_condition_warning";
    std::string WaitWarning = "lobby_shop_item_waitingbuy_warning";
    std::string LimitReachedText = "tech_lab_full_warning";
    std::string PriceFree = "shop_price_free";
    std::string LimitLocalization = "amount_text";
    std::string Unlimited = "shop_unlimited_text";
    // Shares its text with the fixed keys BuyMore and BGDReasonKey, so a change to
    // "buy_more_title" in a table shows wherever one of the three is used.
    std::string NoEnoughCurrency = "buy_more_title";
    std::string Offer = "offer_text";
    // A format rather than a key. Only "{0}" is filled and the rest is plain text: 20 gives
    // "+20%".
    std::string BonusPercent = "+{0}%";
    std::string PopupCount = "popup_info_count";

    static void Describe(Fields<StoreKeys>& f);
};

struct UniEventKeys {
    std::string DeckCollectWarning = "unievent_card_collect_deck_warning";
    std::string CardBuyWarning = "unievent_card_buy_warning";

    static void Describe(Fields<UniEventKeys>& f);
};

struct ItemKeys {
    std::string BuyNowString;
    std::string NotGainedString;
    std::string SoonItem;
    std::string BuyCardsInShopString;
    std::string CollectDroneCardsString;

    static void Describe(Fields<ItemKeys>& f);
};

// The keys of texts that shared code shows: some authored, some fixed.
class LocalizationKeysConfig final : public ManagerConfig<LocalizationKeysConfig> {
public:
    std::string CurrencyNotEnough;
    MissionLockingKeys MissionLocking;
    // Empty until a value is set, as are Store and UniEvent, so check it before reading a key from
    // it. MissionLocking, Social and Item are plain members and can be read at any time, though
    // their keys may be empty.
    std::optional<CommonKeys> Common;
    SocialKeys Social;
    std::optional<StoreKeys> Store;
    std::optional<UniEventKeys> UniEvent;
    std::string MiniLootboxNextFreeLimitFormat;
    ItemKeys Item;
    std::string Tournament;
    std::string PlatformLockedWarning;

    static void Describe(Fields<LocalizationKeysConfig>& f);

    // Can be passed to GetValueFormat in place of a key. Because it contains a brace,
    // StringManager uses it as the format itself when the table has no such text: 3 and 10 give
    // "3/10", and nothing is reported as missing.
    static constexpr std::string_view ProgressBarTextFormat = "{0}/{1}";
    // The constants are views of string literals, so they stay valid for the whole run and can be
    // passed on without a copy.
    static constexpr std::string_view NuvraSupportErrorTitle = "nuvra_error_title";
    static constexpr std::string_view NuvraSupportErrorMessage = "nuvra_error_message";
    static constexpr std::string_view NuvraSupportErrorButton = "common_ok";
    static constexpr std::string_view RecordDisabledWarning = "video_share_disabled_warning";
    static constexpr std::string_view RestartApp = "code_restart_app";
    static constexpr std::string_view RestartAppReloadLanguage = "code_restart_app_language";
    static constexpr std::string_view StorageDiskFull = "storage_disk_full";
    static constexpr std::string_view ServerStatusUnavailableMsg = "server_status_unavailable";
    static constexpr std::string_view ServerStatusUnavailableRetryBtn = "server_status_unavailable_retry_btn";
    static constexpr std::string_view ServerStatusUnavailableSupportBtn = "server_status_unavailable_support_btn";
    static constexpr std::string_view DownloadingConfigsMsgKey = "config_downloader_msg_downloading";
    static constexpr std::string_view ExtractingConfigsMsgKey = "config_downloader_msg_extracting";
    static constexpr std::string_view ConfigsUpdateFailedMsg = "config_downloader_msg_failed";
    static constexpr std::string_view ConfigsUpdateFailedBtnRetry = "config_downloader_btn_retry";
    static constexpr std::string_view ConfigsUpdateFailedBtnSupport = "config_downloader_btn_support";
    static constexpr std::string_view DownloadingMsgKey = "downloader_msg_downloading";
    static constexpr std::string_view DownloadFailedBtnRetryKey = "downloader_failed_btn_retry";
    static constexpr std::string_view DownloadFailedBtnExitKey = "downloader_failed_btn_exit";
    static constexpr std::string_view DownloadFailedMessageKey = "downloader_failed_msg";
    static constexpr std::string_view DownloadNotWiFiNetworkWarningMsg = "downloader_not_wifi_msg";
    static constexpr std::string_view DownloadNotWiFiNetworkWarningBtnOk = "common_yes";
    static constexpr std::string_view DownloadNotWiFiNetworkWarningBtnExit = "common_exit";
    static constexpr std::string_view BytesSizeByteKey = "download_size_b";
    static constexpr std::string_view BytesSizeKByteKey = "download_size_kb";
    static constexpr std::string_view BytesSizeMByteKey = "download_size_mb";
    static constexpr std::string_view BytesSizeGByteKey = "download_size_gb";
    static constexpr std::string_view BytesSizeTByteKey = "download_size_tb";
    static constexpr std::string_view SceneManagerLoadingMsg = "scene_manager_loading_msg";
    // Written in another style than its neighbours. The lookup takes a key as it stands, so the
    // spelling has to match the table.
    static constexpr std::string_view GameplayManagerWaitSecondPlayerMsg = "WaitForSecondPlayer";
    static constexpr std::string_view GameplayManagerConnectingMsg = "gameplay_manager_connecting_msg";
    static constexpr std::string_view GameplayManagerWaitSecondPlayerTimerMsg = "gameplay_manager_wait_timer";
    static constexpr std::string_view ServerConnectionErrorReconnectOrExit = "server_manager_connection_exit_err";
    static constexpr std::string_view ServerSlowConnectionReconnectOrExit = "server_manager_slow_connection_exit_err";
    static constexpr std::string_view ServerClientServerOutOfSync = "server_manager_client_server_err";
    static constexpr std::string_view ServerAnotherSessionStartedError = "server_manager_another_session_started_err";
    static constexpr std::string_view ServerBtnReconnect = "server_manager_btn_reconnect";
    static constexpr std::string_view ServerBtnExit = "server_manager_btn_exit";
    static constexpr std::string_view ServerBtnRestart = "server_manager_btn_restart";
    static constexpr std::string_view ServerTimerConnect = "server_manager_timer_connecting";
    static constexpr std::string_view ServerTimerWaiting = "server_manager_timer_waiting";
    static constexpr std::string_view HeaderWinWantRestartQuestionMsg = "header_win_want_restart_online_msg";
    static constexpr std::string_view HeaderWinWantRestartRestartBtn = "header_win_want_restart_online_restart_btn";
    static constexpr std::string_view HeaderWinWantRestartCancelBtn = "header_win_want_restart_online_cancel_btn";
    static constexpr std::string_view LobbyShopItemFailPurchaseWarningKey = "lobby_shop_item_fail_purchase_warning";
    static constexpr std::string_view LaboratoryUpgradeCoreFormat = "tech_lab_need_core_level";
    static constexpr std::string_view BuyMore = "buy_more_title";
    static constexpr std::string_view BGDReasonKey = "buy_more_title";
    // Shows both variables: 5 and "gems" give "+5 gems".
    static constexpr std::string_view PricePremiumFormat = "+{0} {1}";
    // Shows the second variable alone, so 5 and "gems" give "gems". The list still needs both,
    // since the index counts from the start of the list.
    static constexpr std::string_view PriceFormat = "{1}";
};

} // namespace corvane
