#include "base/fields/fields.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/content/configs/record_stream.h"
#include "game/content/configs/resource_system.h"
#include "game/content/strings/string_system.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/mechanics/conditions/calcers.h"
#include "game/mechanics/conditions/condition.h"
#include "game/mechanics/player/i_player_manager.h"
#include "game/server/requests/cheat_request_factory.h"
#include "game/server/session/i_connection_manager.h"
#include "game/server/session/i_server_manager.h"
#include "local_server/game/account.h"
#include "local_server/game/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// As the config database holds it inside its owner.
Ptr<Condition> Compiled(const Condition& authored) {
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
    static inline float value = 0;
    static inline Signal<> changed;

    float Calc(IContainer&) const override { return value; }
    Token Subscribe(Action callback, IContainer&) const override {
        return changed.Subscribe(Owner::None(), [callback] { callback(); });
    }

    static void Describe(Fields<ProbeCalcer>& f) { f.Base<CalcerConfig>(); }
};
const Registered<ProbeCalcer> registered;

void Send(ClientDriver& client, Ptr<IRequest> request) {
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(std::move(request));
    client.Run(1);
}

TEST(Conditions, OnLimitsCurrenciesAndCalculatorsHoldAndAreHeardThroughTheirSources) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    const auto coins = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins"));
    const auto rerolls = ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/DailyRerolls"));
    ASSERT_EQ(AppController::Currency()->Count(coins), 500);
    const Ptr<ProbeCalcer> probe = ResourceSystem::Create<ProbeCalcer>("tests/ProbeCalcer");
    ProbeCalcer::value = 2;

    Condition authored;
    authored.ForceResult = false;
    authored.CheckLimitConditions = true;
    authored.LimitConditions.emplace().push_back(Make<LimitCondition>()); // while the limit has room
    authored.LimitConditions->front()->LimitConfig = rerolls;
    authored.CheckCurrencyConditions = true;
    authored.CurrencyConditions.emplace().push_back(Make<CurrencyCondition>());
    authored.CurrencyConditions->front()->CurrencyConfig = coins;
    authored.CurrencyConditions->front()->MinCount = 600;
    authored.CheckCalcerConditions = true;
    authored.CalcerConditions.emplace().push_back(Make<CalcerCondition>());
    authored.CalcerConditions->front()->CalcerConfig = CalcerLinkSafe(ConfigId<CalcerConfig>(probe->ConfigId()));
    authored.CalcerConditions->front()->EqualType = EqualType::MoreOrEqual;
    authored.CalcerConditions->front()->Value = 2;
    authored.CheckClientCalcerConditions = true;
    const Ptr<LocalisationCalcerConfig> language = ResourceSystem::Create<LocalisationCalcerConfig>("tests/Language");
    language->Languages = {StringSystem::Strings->CurrentLanguage()};
    authored.ClientCalcers.emplace().push_back(Make<ClientCalcer>());
    authored.ClientCalcers->front()->CalcerConfig =
        ClientCalcerLinkSafe(ConfigId<ClientCalcerConfig>(language->ConfigId()));
    authored.ClientCalcers->front()->EqualType = EqualType::Equal;
    const Ptr<Condition> condition = Compiled(authored);
    ASSERT_EQ(condition->CalcerConditions->size(), 1u);
    EXPECT_EQ(condition->CalcerConditions->front()->CalcerConfig.ConfigId(), probe->ConfigId());
    EXPECT_EQ(condition->CurrencyConditions->front()->MinCount, 600);
    EXPECT_FALSE(condition->Check()) << "500 coins";

    int told = 0;
    const Action listener(Owner::None(), [&] { ++told; });
    condition->AddChangeCallback(listener);
    Send(client, CheatRequestFactory::CheatAddCurrency(100, ResourceId(coins), {}));
    EXPECT_GE(told, 1) << "the coins were heard";
    EXPECT_TRUE(condition->Check());

    ProbeCalcer::value = 1.5f;
    const int beforeProbe = told;
    ProbeCalcer::changed();
    EXPECT_EQ(told, beforeProbe + 1);
    EXPECT_FALSE(condition->Check()) << "the calculator is below its value";
    ProbeCalcer::value = 2;

    language->Languages.emplace();
    EXPECT_FALSE(condition->Check()) << "an empty language list gives 0";
    language->Languages.reset();
    EXPECT_EQ(language->Calc(), 0.0f) << "and so does an absent one";
    language->Languages = {StringSystem::Strings->CurrentLanguage()};
    EXPECT_TRUE(condition->Check());

    const int beforeLimit = told;
    Send(client, CheatRequestFactory::ApplyReward(3, ResourceId(ConfigUtils::IdOf("rewards/RerollUse")), {}));
    EXPECT_GT(told, beforeLimit) << "the limit was heard";
    EXPECT_FALSE(condition->Check()) << "the rerolls are used up";

    condition->RemoveChangeCallback(listener);
    const int afterLeaving = told;
    ProbeCalcer::changed();
    Send(client, CheatRequestFactory::CheatAddCurrency(1, ResourceId(coins), {}));
    EXPECT_EQ(told, afterLeaving) << "every source was let go with the last subscriber";

    // A calculator that is not there fails the subscription, which then keeps none of its sources.
    Condition broken;
    broken.ForceResult = false;
    broken.CheckCurrencyConditions = true;
    broken.CurrencyConditions = authored.CurrencyConditions;
    broken.CheckCalcerConditions = true;
    broken.CalcerConditions.emplace().push_back(Make<CalcerCondition>());
    EXPECT_THROW(broken.AddChangeCallback(listener), NullError);
    broken.CheckCalcerConditions = false;
    broken.AddChangeCallback(listener);
    const int beforeBroken = told;
    Send(client, CheatRequestFactory::CheatAddCurrency(1, ResourceId(coins), {}));
    EXPECT_EQ(told, beforeBroken + 1) << "heard once, not also through the failed subscription";
    broken.RemoveChangeCallback(listener);

    Condition unread;
    unread.ForceResult = false;
    unread.CheckGameEventConditions = true;
    unread.AddChangeCallback(listener);
    EXPECT_THROW(unread.Check(), ArgumentError) << "only the check needs the game-event array";
    unread.RemoveChangeCallback(listener);

    const auto sample = ConfigId<ClientCalcerConfig>(ConfigUtils::IdOf("calculators/EnglishOrGerman")).Load();
    ASSERT_TRUE(sample);
    EXPECT_TRUE(ConfigId<CalcerConfig>(ConfigUtils::IdOf("calculators/StoryStars")).Load());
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
    const auto pushLevel = [&](int level) {
        client.Server().Change(AppController::Server()->Uid().Id, [level](Turn& turn) {
            turn.Me().Player().Level = level;
            turn.Me().PushPlayer();
        });
        client.Run(0.5f);
    };
    pushLevel(4);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(condition->Check());
    pushLevel(5);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(condition->Check());

    condition->RemoveChangeCallback(listener);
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
    forced.AddChangeCallback({Owner::None(), [&] { ++told; }});
    EXPECT_EQ(told, 0);

    Condition open;
    open.ForceResult = false;
    open.CheckRulesConditions = true;
    open.RuleConditions.emplace();
    EXPECT_TRUE(Compiled(open)->Check()) << "an enabled group without records holds";
    open.CheckPlayerConditions = true;
    EXPECT_THROW(open.Check(), ArgumentError) << "an enabled group needs its array";

    // The default player record fails before the server's profile is read: the default VIP level is -1, and a new
    // pilot's 0 passes.
    open.PlayerConditions.emplace().push_back(Make<PlayerCondition>());
    EXPECT_TRUE(open.Check());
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
    withinADay.MaxPremiumTime = 86400;
    EXPECT_TRUE(player->Check(withinADay)) << "no premium is none left";
    withinADay.CheckPremium = true;
    EXPECT_FALSE(player->Check(withinADay));

    std::vector<std::string> told;
    const Token changed = player->PlayerChangeEvent.Subscribe({Owner::None(), [&] { told.push_back("player"); }});
    const Token premium = player->PremiumChangeEvent.Subscribe({Owner::None(), [&] { told.push_back("premium"); }});
    const auto pushPremium = [&](TimeSpan left) {
        client.Server().Change(AppController::Server()->Uid().Id, [left](Turn& turn) {
            turn.Me().Player().Premium = turn.Now + left;
            turn.Me().PushPlayer();
        });
        client.Run(0.5f);
    };
    pushPremium(TimeSpan::FromHours(2));
    EXPECT_EQ(told, (std::vector<std::string>{"player", "premium"}));
    EXPECT_TRUE(player->Premium());
    EXPECT_TRUE(player->Check(withinADay));
    pushPremium(TimeSpan::FromDays(2));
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
    exactlyOne.MinLevel = exactlyOne.MaxLevel = 1;
    exactlyOne.MaxVipLevel = 0;
    EXPECT_TRUE(player->Check(exactlyOne)) << "both bounds belong to the range";

    // The flag is the player's before the server has answered.
    std::optional<bool> answered;
    player->SetCountryFlag(CountryId(42), {Owner::None(), [&](bool ok) { answered = ok; }});
    EXPECT_EQ(player->Country(), CountryId(42));
    EXPECT_FALSE(answered);
    client.Run(0.5f);
    EXPECT_EQ(player->Country(), CountryId(42));
}

} // namespace
} // namespace corvane
