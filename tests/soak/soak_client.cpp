/*
 * Holds the word lists that the soak and a client's process share, and the entry point that plays
 * one life in that process. Operations and battle kinds are the words that a Setup asks with and
 * that the life's output lines answer with, while the request kinds are what the server counts.
 * They are plain strings that nothing here ties to the code that carries them out, so a renamed or
 * misspelt entry still compiles. Live() runs a Lifetime to its end and turns an exception into a
 * line of output and a failure of the process.
 */
#include "soak/soak_client.h"

#include "soak/life.h"
#include "support/failures.h"

namespace corvane {

// These are the values that Dies, OrDies and Answered take from here, and the NAME in an
// "operation NAME sent" line. None contains a space, so such a line splits cleanly: "operation
// friend.gift sent" is three words. Nor may one be called "download" or "save", which Dies keeps
// for deaths outside the operations. Names with the same first part need not be neighbours:
// "purchase.shop" opens the list and "purchase.SurveyStore" comes sixteenth.
const std::vector<std::string>& SoakClient::Operations() {
    // Built once, at the first call, even if several threads make it together, and kept until the
    // process exits, so callers may hold on to the reference.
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

// The words of Flies and of the "battle KIND N" lines: "battle raid 3" says that the life's third
// battle was a raid. Each of the eight, "defence" among them, is a single word, because the number
// follows it on the line.
const std::vector<std::string>& SoakClient::BattleKinds() {
    static const std::vector<std::string> kinds{"solo",   "raid",       "challenge", "patrol",
                                                "survey", "tournament", "revenge",   "defence"};
    return kinds;
}

// This does not run parallel to Operations(): that list has 59 names and this one 51, in an order
// of its own, so an index into one says nothing about the other. Index 1 is "purchase.HangarStore"
// there and "UpgradeRequest" here. A new operation needs an entry only when it sends a kind that
// is not listed yet, spelt exactly as the server counts it.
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

// Returns normally for a life that threw as well as for one that ended, so a caller cannot tell
// them apart by the call itself: the failure reported below is what reaches the exit code. A
// process killed during Run() gets to neither "end" nor "stuck".
void SoakClient::Live(const Setup& setup) {
    // Construction is inside the try as well, so a life that cannot even start is reported like
    // one that fails midway. Only what derives from std::exception is caught; anything else leaves
    // Live().
    try {
        // The Lifetime is a temporary, destroyed at the semicolon, so its destructor has finished
        // before "end" goes out. Giving it a name in this block would put its destruction after
        // that line. If Run() throws, unwinding destroys it before the handler speaks.
        Lifetime(setup).Run();
        Lifetime::Say("end");
    } catch (const std::exception& stuck) {
        // This line is for the soak, which follows the process's output, and the report after it
        // is for the exit code. An exception that says "no answer" gives "stuck no answer" here
        // and "stuck: no answer" there.
        Lifetime::Say(Args("stuck {0}", stuck.what()));
        ReportFailure(Args("stuck: {0}", stuck.what()));
    }
}

} // namespace corvane
