/*
 * Builds conditions in code, passes many of them through the record stream, and checks their
 * answer and their change notifications against a live client and its local server. Each scenario
 * boots its own client, then drives a change by a request, by editing the server's account in a
 * Turn and pushing it, or by raising a signal directly. After a server change the client must run
 * before the model shows it. Listeners count calls in a local variable, which lets a scenario tell
 * one notification from a repeated one and prove silence after removal. Later scenarios ask
 * calculators and the player manager without a Condition around them.
 */
#include "base/fields/fields.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/conditions/calcers.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "local_server/carrier/carrier.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "local_server/economy/bonuses/battle_passes.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// As the config database holds it inside its owner.
Ptr<Condition> Compiled(const Condition& authored) {
    // The bytes are read into a new record, so the result is separate from the authored object and
    // later edits to that object's own fields do not reach it. Configs referred to by id are still
    // shared: changing such a config after this call changes what the compiled condition answers.
    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<Condition>(), &authored);
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    const auto read = Make<Condition>();
    ReadRecord(reader, ClassOf<Condition>(), read.Get());
    return read;
}

// A calculator whose value and change the scenario sets.
class ProbeCalcer final : public CalcerConfig {
public:
    // Value and signal are static, so a scenario can steer the calculator that a condition reaches
    // by config id. Setting the value tells nobody: raise the signal as well when listeners should
    // hear of it. The value also outlives a scenario, so set it before the first check.
    static inline float value = 0;
    static inline Signal<> changed;

    float Calc(IContainer&) const override { return value; }
    Token Subscribe(Action callback, IContainer&) const override {
        return changed.Subscribe(Owner::None(), [callback] { callback(); });
    }

    static void Describe(Fields<ProbeCalcer>& f) { f.Base<CalcerConfig>(); }
};
// Constructed during static initialisation, so the class is registered before a scenario creates a
// config of it or reads a link to one.
const Registered<ProbeCalcer> registered;

// Runs the client after sending, so that the server's answer has had time to reach the model
// before the caller asserts.
void Send(ClientDriver& client, Ptr<IRequest> request) {
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(std::move(request));
    client.Run(1);
}

TEST(Conditions, OnLimitsCurrenciesAndCalculatorsHoldAndAreHeardThroughTheirSources) {
    ClientDriver client;
    // Set before Boot; the cheat requests further down depend on it.
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    const auto coins = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins"));
    const auto rerolls = ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/DailyRerolls"));
    ASSERT_EQ(AppController::Currency()->Count(coins), 500);
    const Ptr<ProbeCalcer> probe = ResourceSystem::Create<ProbeCalcer>("tests/ProbeCalcer");
    ProbeCalcer::value = 2;

    Condition authored;
    // A new Condition is forced and answers its fixed value without asking its groups, so this has
    // to be off before the groups below count.
    authored.ForceResult = false;
    authored.CheckLimitConditions = true;
    authored.LimitConditions.emplace().push_back(Make<LimitCondition>()); // while the limit has room
    authored.LimitConditions->front()->LimitConfig = rerolls;
    authored.CheckCurrencyConditions = true;
    authored.CurrencyConditions.emplace().push_back(Make<CurrencyCondition>());
    authored.CurrencyConditions->front()->CurrencyConfig = coins;
    // The pilot starts with 500 coins, 100 short of this bound, while the other groups already
    // hold. The first check therefore fails because of the coins alone, and a cheat of exactly 100
    // turns it.
    authored.CurrencyConditions->front()->MinCount = 600;
    authored.CheckCalcerConditions = true;
    authored.CalcerConditions.emplace().push_back(Make<CalcerCondition>());
    authored.CalcerConditions->front()->CalcerConfig = CalcerLinkSafe(ConfigId<CalcerConfig>(probe->ConfigId()));
    authored.CalcerConditions->front()->EqualType = EqualType::MoreOrEqual;
    authored.CalcerConditions->front()->Value = 2;
    authored.CheckClientCalcerConditions = true;
    const Ptr<LocalisationCalcerConfig> language = ResourceSystem::Create<LocalisationCalcerConfig>("tests/Language");
    // Taking the current language keeps the scenario independent of the language the client starts
    // in.
    language->Languages = {StringSystem::Strings->CurrentLanguage()};
    authored.ClientCalcers.emplace().push_back(Make<ClientCalcer>());
    authored.ClientCalcers->front()->CalcerConfig =
        ClientCalcerLinkSafe(ConfigId<ClientCalcerConfig>(language->ConfigId()));
    // The value to compare with stays at its default, which a matching language equals and the 0
    // of an empty list does not.
    authored.ClientCalcers->front()->EqualType = EqualType::Equal;
    const Ptr<Condition> condition = Compiled(authored);
    // An assertion that stops the test, because the next lines take the front of this array.
    ASSERT_EQ(condition->CalcerConditions->size(), 1u);
    EXPECT_EQ(condition->CalcerConditions->front()->CalcerConfig.ConfigId(), probe->ConfigId());
    EXPECT_EQ(condition->CurrencyConditions->front()->MinCount, 600);
    EXPECT_FALSE(condition->Check()) << "500 coins";

    int told = 0;
    const Action listener(Owner::None(), [&] { ++told; });
    // The action is kept in a variable because the removal below has to pass the same one.
    condition->AddChangeCallback(listener);
    Send(client, CheatRequestFactory::CheatAddCurrency(100, ResourceId(coins), {}));
    EXPECT_GE(told, 1) << "the coins were heard";
    EXPECT_TRUE(condition->Check());

    // The group asks for 2 or more, so 1.5 fails it. The signal is raised by hand, without a
    // server in between, which is why exactly one call is expected here and only a lower bound
    // after a request.
    ProbeCalcer::value = 1.5f;
    const int beforeProbe = told;
    ProbeCalcer::changed();
    EXPECT_EQ(told, beforeProbe + 1);
    EXPECT_FALSE(condition->Check()) << "the calculator is below its value";
    ProbeCalcer::value = 2;

    // Edits the config and not the condition. No signal is needed for the check to see it, since
    // the calculator is asked anew at each Check.
    language->Languages.emplace();
    EXPECT_FALSE(condition->Check()) << "an empty language list gives 0";
    language->Languages.reset();
    EXPECT_EQ(language->Calc(), 0.0f) << "and so does an absent one";
    language->Languages = {StringSystem::Strings->CurrentLanguage()};
    EXPECT_TRUE(condition->Check());

    const int beforeLimit = told;
    // The check just above was true, so the false result that follows is owed to this request.
    Send(client, CheatRequestFactory::ApplyReward(3, ResourceId(ConfigUtils::IdOf("rewards/RerollUse")), {}));
    EXPECT_GT(told, beforeLimit) << "the limit was heard";
    EXPECT_FALSE(condition->Check()) << "the rerolls are used up";

    condition->RemoveChangeCallback(listener);
    const int afterLeaving = told;
    // Fires two of the sources again, the probe directly and the coins through the server, to show
    // that neither still reaches the listener.
    ProbeCalcer::changed();
    Send(client, CheatRequestFactory::CheatAddCurrency(1, ResourceId(coins), {}));
    EXPECT_EQ(told, afterLeaving) << "every source was let go with the last subscriber";

    // A calculator that is not there fails the subscription, which then keeps none of its sources.
    Condition broken;
    broken.ForceResult = false;
    broken.CheckCurrencyConditions = true;
    // A working source beside a calculator record whose link is left empty: the first could be
    // subscribed before the second throws, and must then be given back.
    broken.CurrencyConditions = authored.CurrencyConditions;
    broken.CheckCalcerConditions = true;
    broken.CalcerConditions.emplace().push_back(Make<CalcerCondition>());
    EXPECT_THROW(broken.AddChangeCallback(listener), NullError);
    // With the bad group off, the same object can be subscribed. One coin push must add 1 to the
    // count; a leftover from the failed attempt would make it 2.
    broken.CheckCalcerConditions = false;
    broken.AddChangeCallback(listener);
    const int beforeBroken = told;
    Send(client, CheatRequestFactory::CheatAddCurrency(1, ResourceId(coins), {}));
    EXPECT_EQ(told, beforeBroken + 1) << "heard once, not also through the failed subscription";
    broken.RemoveChangeCallback(listener);

    Condition unread;
    unread.ForceResult = false;
    unread.CheckGameEventConditions = true;
    // Subscribing succeeds although the enabled group has no array, so a successful subscription
    // does not prove that the condition can be checked.
    unread.AddChangeCallback(listener);
    EXPECT_THROW(unread.Check(), ArgumentError) << "only the check needs the game-event array";
    unread.RemoveChangeCallback(listener);

    const auto sample = ConfigId<ClientCalcerConfig>(ConfigUtils::IdOf("calculators/EnglishOrGerman")).Load();
    ASSERT_TRUE(sample);
    EXPECT_TRUE(ConfigId<CalcerConfig>(ConfigUtils::IdOf("calculators/StoryStars")).Load());
}

// Each calculator of the sample reads the live model of a fresh pilot, and hears the server's change of it.
TEST(Conditions, TheSampleCalculatorsReadTheModelAndHearItsChanges) {
    ClientDriver client;
    client.Boot();
    const auto calcer = [](std::string_view name) {
        return ConfigId<CalcerConfig>(ConfigUtils::IdOf(Args("calculators/{0}", name))).Load();
    };
    // The helpers expand a short name into a config path: "Bastion" gives
    // platforms/BastionGeometry here below and platform_stats/BastionStats for its stats.
    const auto ship = [](std::string_view name) { return ResourceId(ConfigUtils::IdOf(Args("ships/{0}", name))); };
    const auto platform = [](std::string_view name) {
        return ResourceId(ConfigUtils::IdOf(Args("platforms/{0}Geometry", name)));
    };
    const auto stats = [](std::string_view name) {
        return ResourceId(ConfigUtils::IdOf(Args("platform_stats/{0}Stats", name)));
    };
    const auto spring = [](Turn& turn) {
        const Ptr<BattlePassConfig> pass =
            ConfigId<BattlePassConfig>(ConfigUtils::IdOf("battle_passes/SpringBattlePass")).Load();
        // A reference into the server's data: the scores have to be added to the stored record,
        // not to a copy, and then pushed so that the client learns of them.
        ServerData::BattlePass& record =
            BattlePasses::CurrentRecord(turn, *pass, *BattlePasses::RunningRun(turn, *pass));
        record.battleScores += 30;
        BattlePasses::Push(turn, record);
    };
    // One calculator with the value expected before and after a server change. A row whose change
    // is empty has just its fresh value checked.
    struct Row {
        const char* calcer;
        float fresh;
        std::function<void(Turn&)> change; // Through the server, which pushes it.
        float changed;
    };
    // The rows share one client and one account, so their order matters and a fresh value includes
    // what earlier rows did. ShipLevelsLeft starts at 59 + 79 = 138 because the first row has
    // already granted the Vanta; the Halcyon then adds 59, which gives 197. Likewise the Bastion
    // is added with stage -1 and raises OwnedPlatforms to 2, yet BuiltStages still starts at 1
    // until the Citadel goes to stage 2.
    const Row rows[] = {
        // The pilot's Kestrel is rank C at level 1, of 60 levels at its best rank; the Vanta starts at B with 80.
        {"BestShipRank", 0, [&](Turn& turn) { Inventory::Grant(turn, ship("Vanta"), 1); }, 1},
        {"ShipLevelsLeft", 59 + 79, [&](Turn& turn) { Inventory::Grant(turn, ship("Halcyon"), 1); }, 59 + 79 + 59},
        // The Wasp comes with the account.
        {"DroneLevelsLeft", 59,
         [](Turn& turn) { Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("drones/Moth")), 1); }, 59 + 59},
        {"PassScores", 0, spring, 30},
        // A raid that leaves the one platform that stands, and the shield that follows it; then one that takes it.
        {"ShieldSecondsLeft", 0, [](Turn& turn) { Raids::Raid(turn, 2); }, 4 * 3600},
        {"FullRobberies", 0, [](Turn& turn) { Raids::Raid(turn, 3); }, 1},
        // One platform in stock, which no stage holds, and one on a stage.
        {"OwnedPlatforms", 1, [&](Turn& turn) { Carrier::Add(turn, platform("Bastion"), stats("Bastion"), 1, -1); }, 2},
        {"BuiltStages", 1, [&](Turn& turn) { Carrier::Add(turn, platform("Citadel"), stats("Citadel"), 1, 2); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.calcer);
        const Ptr<CalcerConfig> config = calcer(row.calcer);
        ASSERT_TRUE(config);
        IContainer& container = AppContainerHolder::Required();
        EXPECT_NEAR(config->Calc(container), row.fresh, 1);
        if (!row.change)
            continue;
        int heard = 0;
        // Subscribed after the fresh value is read and before the server changes it, so what is
        // heard belongs to this row's change.
        Token token = config->Subscribe({Owner::None(), [&] { ++heard; }}, container);
        client.Server().Change(AppController::Server()->Uid().Id, row.change);
        client.Run(0.5f);
        EXPECT_GE(heard, 1);
        // The tolerance leaves room for a value that runs down with time: the shield's 4 * 3600 =
        // 14400 seconds may already be slightly less after the client has run.
        EXPECT_NEAR(config->Calc(container), row.changed, 1);
        // The callback writes to a counter that lives for one pass of the loop, so the
        // subscription must end before the pass does. Later rows change the same account.
        token.Dispose();
    }

    const auto open = ConfigId<ClientCalcerConfig>(ConfigUtils::IdOf("calculators/SupplyDealOpen")).Load();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Calc(), 1.0f) << "the deal's products have no conditions of their own";

    // A product whose own condition fails counts only when the slot does not ask for it.
    const Ptr<ShopItemConfig> closed = ResourceSystem::Create<ShopItemConfig>("tests/ClosedItem");
    // An untouched Condition answers false, which closes the product itself, while the slot's
    // condition below is forced to true. The product's condition is thus the one thing that can
    // bring the count to 0.
    closed->Condition = Make<Condition>();
    const Ptr<MultiOfferStoreConfig> offer = ResourceSystem::Create<MultiOfferStoreConfig>("tests/Offer");
    OfferStoreItemInfo item;
    item.Item = ShopItemConfigLinkSafe(ConfigId<ShopItemConfig>(closed->ConfigId()));
    item.Condition = Make<Condition>();
    item.Condition->ForceResultValue = true;
    offer->Slots.emplace().emplace_back(OfferStoreBlockInfo{.Items = {{item}}});
    StoreItemsAvailableCalcerConfig available;
    available.OfferConfig = MultiOfferStoreConfigLinkSafe(ConfigId<MultiOfferStoreConfig>(offer->ConfigId()));
    EXPECT_EQ(available.Calc(), 0.0f);
    // Reached through the offer, because the offer was given a copy of the item and an edit to the
    // local one would not be seen.
    offer->Slots->front()->Items->front()->CheckShopItemCondition = false;
    EXPECT_EQ(available.Calc(), 1.0f);
}

TEST(Conditions, ModePointAndSkinGroupsAskTheirManagersInTheirPlaceOfTheStream) {
    ClientDriver client;
    client.Boot();
    Condition authored;
    authored.ForceResult = false;
    authored.CheckModePointConditions = true;
    authored.ModePointConditions.emplace().push_back(Make<ModePointCondition>());
    ModePointCondition& story = *authored.ModePointConditions->front();
    story.Mode = ModeConfigLink(ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id));
    story.MinPointNumber = 1;
    story.MaxPointNumber = 99;
    authored.CheckSkinConditions = true;
    authored.SkinConditions.emplace().push_back(nullptr); // An empty slot holds.
    // The round trip checks the position of both groups in the stream: the 99 has to come back in
    // the mode point record, and the empty slot has to stay a slot and not vanish from its array.
    const Ptr<Condition> condition = Compiled(authored);
    ASSERT_EQ(condition->ModePointConditions->size(), 1u);
    EXPECT_EQ(condition->ModePointConditions->front()->MaxPointNumber, 99);
    ASSERT_EQ(condition->SkinConditions->size(), 1u);
    EXPECT_FALSE(condition->SkinConditions->front());
    EXPECT_FALSE(condition->Check()) << "no point of the story is completed";
    // Inverts the mode point record alone. The empty skin slot still holds, so the whole condition
    // turns true.
    condition->ModePointConditions->front()->Not = true;
    EXPECT_TRUE(condition->Check());
    // A finished mission may have moved the mode on; skins have no source.
    int told = 0;
    const Action listener(Owner::None(), [&] { ++told; });
    condition->AddChangeCallback(listener);
    // Raised directly, without a mission being played, so the listener is called at once and the
    // count is exact.
    AppController::Mode()->ModeMissionFinishEvent(story.Mode.Load());
    EXPECT_EQ(told, 1);
    condition->RemoveChangeCallback(listener);
    AppController::Mode()->ModeMissionFinishEvent(story.Mode.Load());
    EXPECT_EQ(told, 1);

    // The Kestrel's ace skin is not the pilot's.
    condition->SkinConditions->front() = Make<SkinCondition>();
    condition->SkinConditions->front()->Config =
        ShipConfigLink(ConfigId<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")));
    EXPECT_FALSE(condition->Check());
    // Removes the array while its group stays enabled. That differs from an array with no records,
    // which holds.
    condition->SkinConditions.reset();
    EXPECT_THROW(condition->Check(), ArgumentError) << "an enabled group needs its array";
}

TEST(Conditions, AConditionOnTheLevelHoldsOnceTheServerPushesIt) {
    ClientDriver client;
    client.Boot();
    Condition authored;
    authored.ForceResult = false;
    authored.CheckPlayerConditions = true;
    authored.PlayerConditions.emplace().push_back(Make<PlayerCondition>());
    authored.PlayerConditions->front()->MinLevel = 5;
    const Ptr<Condition> condition = Compiled(authored);
    ASSERT_EQ(condition->PlayerConditions->size(), 1u);
    EXPECT_EQ(condition->PlayerConditions->front()->MinLevel, 5);
    EXPECT_FALSE(condition->Check()) << "a new pilot is level 1";

    int told = 0;
    const Action listener(Owner::None(), [&] { ++told; });
    condition->AddChangeCallback(listener);
    // The level is set on the server's record and then pushed; the client has to run before its
    // own profile shows the new level.
    const auto pushLevel = [&](int level) {
        client.Server().Change(AppController::Server()->Uid().Id, [level](Turn& turn) {
            turn.Me().Player().Level = level;
            turn.Me().PushPlayer();
        });
        client.Run(0.5f);
    };
    pushLevel(4);
    // A notification means that a source has changed, not that the answer has: level 4 is heard
    // although the condition still fails. A listener has to call Check itself.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(condition->Check());
    pushLevel(5);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(condition->Check());

    condition->RemoveChangeCallback(listener);
    // The level still changes on the server and is pushed, but the condition no longer listens, so
    // the count stays at 2.
    pushLevel(6);
    EXPECT_EQ(told, 2) << "the last subscriber has gone";
}

TEST(Conditions, AForcedOrUnreadConditionAnswersItsFixedValue) {
    ClientDriver client;
    client.Boot();
    EXPECT_FALSE(Condition().Check()) << "one that was never read";
    Condition forced;
    forced.ForceResultValue = true;
    forced.CheckPlayerConditions = true; // Never asked, although it has no records.
    forced.VideoAvailableCondition = true;
    EXPECT_TRUE(forced.Check());
    int told = 0;
    // Subscribing does not call the listener by itself.
    forced.AddChangeCallback({Owner::None(), [&] { ++told; }});
    EXPECT_EQ(told, 0);

    Condition open;
    open.ForceResult = false;
    open.CheckRulesConditions = true;
    open.RuleConditions.emplace();
    // The array must come back from the stream as present but empty. Were it read as absent, this
    // check would throw like the one below.
    EXPECT_TRUE(Compiled(open)->Check()) << "an enabled group without records holds";
    open.CheckPlayerConditions = true;
    EXPECT_THROW(open.Check(), ArgumentError) << "an enabled group needs its array";

    // The default player record fails before the server's profile is read: the default VIP level is -1, and a new
    // pilot's 0 passes.
    open.PlayerConditions.emplace().push_back(Make<PlayerCondition>());
    EXPECT_TRUE(open.Check());
    // A maximum of 0 is a real bound and not a sign for "no limit": the pilot's level 1 lies above
    // it, so the record fails until it is inverted.
    open.PlayerConditions->front()->MaxLevel = 0;
    EXPECT_FALSE(open.Check());
    open.PlayerConditions->front()->Not = true;
    EXPECT_TRUE(open.Check());
}

TEST(Conditions, PremiumCountsWhileItLastsAndItsStartIsTold) {
    ClientDriver client;
    client.Boot();
    const Ref<IPlayerManager> player = AppController::Player();
    PlayerCondition withinADay;
    withinADay.CheckPremiumTime = true;
    // In seconds, so one day. The 2 hours pushed below are 7200 and pass; the 2 days are 172800
    // and do not.
    withinADay.MaxPremiumTime = 86400;
    EXPECT_TRUE(player->Check(withinADay)) << "no premium is none left";
    // The time limit alone accepts a pilot without premium; this flag also demands that premium is
    // running.
    withinADay.CheckPremium = true;
    EXPECT_FALSE(player->Check(withinADay));

    std::vector<std::string> told;
    const Token changed = player->PlayerChangeEvent.Subscribe({Owner::None(), [&] { told.push_back("player"); }});
    const Token premium = player->PremiumChangeEvent.Subscribe({Owner::None(), [&] { told.push_back("premium"); }});
    const auto pushPremium = [&](TimeSpan left) {
        client.Server().Change(AppController::Server()->Uid().Id, [left](Turn& turn) {
            // The record holds the moment at which premium ends, so the time left is added to the
            // server's own clock.
            turn.Me().Player().Premium = turn.Now + left;
            turn.Me().PushPlayer();
        });
        client.Run(0.5f);
    };
    pushPremium(TimeSpan::FromHours(2));
    // The order counts as well: the general event comes before the premium one.
    EXPECT_EQ(told, (std::vector<std::string>{"player", "premium"}));
    EXPECT_TRUE(player->Premium());
    EXPECT_TRUE(player->Check(withinADay));
    pushPremium(TimeSpan::FromDays(2));
    // The first push left two entries and the extension adds only "player", hence 3.
    EXPECT_EQ(told.size(), 3u) << "an extension is no new premium";
    EXPECT_FALSE(player->Check(withinADay));
}

TEST(Conditions, TheProfileAnswersAtOnceAndNotInvertsTheTest) {
    ClientDriver client;
    client.Boot();
    const Ref<IPlayerManager> player = AppController::Player();
    PlayerCondition veteran;
    veteran.MinLevel = 5;
    EXPECT_FALSE(player->Check(veteran));
    veteran.Not = true;
    EXPECT_TRUE(player->Check(veteran));
    PlayerCondition exactlyOne;
    // Equal bounds leave level 1 as the one level that passes, which an exclusive comparison on
    // either side would reject. The VIP bound of 0 meets the pilot's 0 in the same way.
    exactlyOne.MinLevel = exactlyOne.MaxLevel = 1;
    exactlyOne.MaxVipLevel = 0;
    EXPECT_TRUE(player->Check(exactlyOne)) << "both bounds belong to the range";

    // The flag is the player's before the server has answered.
    std::optional<bool> answered;
    player->SetCountryFlag(CountryId(4), {Owner::None(), [&](bool ok) { answered = ok; }});
    EXPECT_EQ(player->Country(), CountryId(4));
    // Tests that the optional is still empty, meaning no answer yet; an answer of false would also
    // make it non-empty and fail here.
    EXPECT_FALSE(answered);
    client.Run(0.5f);
    // Read again after the exchange with the server, to show that the early value was not taken
    // back.
    EXPECT_EQ(player->Country(), CountryId(4));
}

} // namespace
} // namespace corvane
