/*
 * Checks that the badge marks in a scene light up and go dark with the quests, currency and turret
 * events behind them. The fixture boots a client on a sample variant compiled once, spawns a
 * prefab of marks and reads which of them are active, while server-side changes, claims and a
 * scene reload move the state. Other tests call the notification registry directly: it keeps one
 * watcher per badge record, shared through tokens, and drops it with the last token. The base
 * menu's own badges use the same registry, so what it holds is not decided by the test's marks
 * alone. The last test needs no client and only compiles content.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/badges/notification.h"
#include "game/presentation/kit/badges/notification_configs.h"
#include "game/presentation/kit/badges/notificators.h"
#include "local_server/core/folder_configs.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/quests/quests.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

#include <set>

namespace corvane {
namespace {

using Kind = CarrierNotificationType;

// Searches the badge records by short name. An unknown name records a failure and returns an empty
// id, so the test goes on and fails visibly instead of crashing here.
ConfigId<NotificationConfig> Badge(std::string_view name) {
    for (const Ptr<NotificationConfig>& config : ConfigsIn<NotificationConfig>("badges"))
        if (config->ShortName() == name)
            return ConfigId<NotificationConfig>(config);
    ADD_FAILURE() << "No badge " << name;
    return {};
}

// The badges of a quests entry: the fixed daily kind on its own mark, the tagged daily quests on another, and marks
// that a lit anti kind or a second notificator of the same record must leave alone.
const TestContent::Sources Sources = {{"resources/BadgeTest/quest_marks.yaml", R"(
children:
  Daily: {CarrierNotificator: {NotificatorType: [DailyQuests]}}
  Tagged:
    Notificator: {Target: Mark, NotificationConfigs: [DailyQuestsDone]}
    children: {Mark: {}}
  Twin:
    Notificator: {Target: Mark, NotificationConfigs: [DailyQuestsDone]}
    children: {Mark: {}}
  Suppressed:
    Notificator: {Target: Mark, NotificationConfigs: [DailyQuestsDone], AntiNotificationConfigs: [AllQuests]}
    children: {Mark: {}}
  # Lit by default, unless the daily kind that Daily registered is lit.
  Idle:
    CarrierNotificatorTarget: {AntiNotificatorType: [DailyQuests], Target: Mark}
    children: {Mark: {}}
  # Its anti kind is registered by nobody else, so it never suppresses.
  Unheard: {CarrierNotificator: {NotificatorType: [DailyQuests], AntiNotificatorType: [Achievements]}}
  # The mark of an entry that leads to the flown ship's upgrade.
  Upgrade: {CarrierNotificator: {NotificatorType: [ShipUpgrade, ShipEvolve]}}
)"}};

// Compiled once for all the scenarios, without the quest list's entries that are no quests: a waiting daily bonus
// would light the day's badges too.
const SampleVariant& Game() {
    // A function-local static: the first test that asks pays for the compilation, and later ones
    // in the same process reuse the result.
    static const SampleVariant game([] {
        TestContent::Sources sources = Sources;
        sources.push_back(
            {"configs/QuestManagerConfig.yaml", "DailyLimitConfig: DailyQuests\nChains: [HunterChain]\n"});
        return sources;
    }());
    return game;
}

class Badges : public testing::Test {
protected:
    Badges() {
        // Client and server must run on the same package, and both settings have to be in place
        // before Boot reads them.
        client.Options.Package = client.ServerSetup.Package = Game().Package();
        client.Boot();
        Spawn();
        quests = AppController::Quests();
        // Claims are answered later through this event; the counter lets Claim wait for its own
        // answer.
        quests->FinishEvent.Add(&owner, [this](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++claims; });
    }

    // Also called after a scene load, since the marks go with their scene. The second assertion
    // repeats the first after a step because a Ref turns false once its object is destroyed.
    void Spawn() {
        marks = client.Spawn("quest_marks");
        ASSERT_TRUE(marks);
        client.Step();
        ASSERT_TRUE(marks) << "spawned in a scene that stays";
    }

    static Ref<CarrierNotificationManager> Registry() { return AppContainerHolder::Get<CarrierNotificationManager>(); }

    // The path is taken below the spawned root, so a mark has to be found while it is inactive as
    // well.
    bool Shown(std::string_view path) const { return client.Find(Args("{0}/{1}", marks->Name(), path))->IsActive(); }

    // Which of Daily, Tagged/Mark, Twin/Mark, Suppressed/Mark, Idle/Mark and Unheard show.
    std::string Lit() const {
        // One digit per mark in the order of the list. "000010" means that only Idle shows;
        // "111001" means Daily, Tagged, Twin and Unheard show while Suppressed and Idle are dark.
        std::string seen;
        for (const char* path : {"Daily", "Tagged/Mark", "Twin/Mark", "Suppressed/Mark", "Idle/Mark", "Unheard"})
            seen += Shown(path) ? '1' : '0';
        return seen;
    }

    // Looks only at the quests that the manager lists now, so a quest that is not listed gives
    // null and callers have to check for it.
    Ptr<IQuestData> Quest(std::string_view name) const {
        for (const Ptr<IQuestData>& quest : quests->Quests())
            if (quest->Config()->ShortName() == name)
                return quest;
        return nullptr;
    }
    Ptr<IQuestData> DailyKills() const { return Quest("DailyKills"); }

    // The server counts kills for the daily quest, as it does at a mission's end, and tells the client.
    void CountKills(int32_t kills) {
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        // The callback gives every quest's increment: DailyKills gets the kills, and the others
        // get 0 and stay as they are. Ten kills are enough to complete it.
        client.Server().Change(uid, [&](Turn& turn) {
            corvane::Quests::Count(turn, [&](const IQuestConfig& config) {
                return config.ShortName() == "DailyKills" ? static_cast<float>(kills) : 0.0f;
            });
        });
        client.Run(1);
    }

    void Claim(std::string_view name = "DailyKills") {
        // Finish returning true only means that the claim was accepted. The counter is read before
        // the call, so the wait ends on the finish event that follows it; the extra step then lets
        // the marks catch up.
        const int before = claims;
        ASSERT_TRUE(Quest(name) && quests->Finish(Quest(name)));
        client.WaitUntil([&] { return claims > before; });
        client.Step();
    }

    // The fixture's event handlers are bound to this object. It is declared before the client and
    // is therefore destroyed after it.
    Object owner;
    ClientDriver client;
    Ref<IQuestManager> quests;
    Ref<SceneObject> marks;
    int claims = 0;
    // Raised only by the test that watches the AllQuests badge.
    int changes = 0;
};

TEST_F(Badges, ADailyQuestThatTheServerCompletesLightsItsBadgesUntilItIsClaimedAlsoAfterASceneLoad) {
    // Nothing is completed yet, so the marks of the daily kind are dark, and Idle shows because
    // its anti kind is not lit.
    EXPECT_EQ(Lit(), "000010");
    CountKills(10);
    ASSERT_TRUE(DailyKills() && DailyKills()->Completed());
    EXPECT_EQ(Lit(), "111001") << "without reopening anything; every shown quest is a lit anti kind";
    Claim();
    // The welcome quest is a daily one without the tag: it lights Daily and Unheard, which go by
    // the fixed kind, but not Tagged and Twin, which go by the DailyQuestsDone record.
    EXPECT_EQ(Lit(), "100001") << "the claim's coins completed the untagged welcome quest";
    Claim("DailyWelcome");
    EXPECT_EQ(Lit(), "000010");

    const Ref<ISceneManager> scenes = AppController::Scene();
    bool loaded = false;
    // The reload finishes later and reports through the callback, so the checks on the old marks
    // have to wait for it.
    scenes->Reload(nullptr, {&owner, [&] { loaded = true; }});
    client.WaitUntil([&] { return loaded; });
    EXPECT_FALSE(marks) << "the scene took the badges";
    EXPECT_FALSE(Registry()->Holds(Badge("DailyQuestsDone"))) << "every scene starts with an empty registry";
    Spawn();
    EXPECT_EQ(Lit(), "000010");

    // The next day's quest.
    client.Clock.Advance(quests->DailyExpireTime() - client.Clock.UtcNow() + TimeSpan::FromSeconds(2));
    // The two extra seconds carry the clock past the expiry. The condition checks for null first
    // because DailyKills may be missing from the list until the new day's quest arrives.
    client.WaitUntil([&] { return DailyKills() && !DailyKills()->Completed(); });
    CountKills(10);
    EXPECT_EQ(Lit(), "111001");
    Claim();
    // Unlike on the first day, this claim leaves no other daily quest completed, so Daily goes
    // dark at once.
    EXPECT_EQ(Lit(), "000010");
}

TEST_F(Badges, NotificatorsOfOneRecordShareItsWatcherUntilTheLastLetsGo) {
    const ConfigId<NotificationConfig> daily = Badge("DailyQuestsDone");
    ASSERT_TRUE(Registry()->Holds(daily));
    const Ref<SceneObject> tagged = client.Find(Args("{0}/Tagged", marks->Name()));
    const Ref<SceneObject> twin = client.Find(Args("{0}/Twin", marks->Name()));
    const Ref<SceneObject> suppressed = client.Find(Args("{0}/Suppressed", marks->Name()));
    // Deactivating a notificator gives up its token. Tagged, Twin and Suppressed all hold
    // DailyQuestsDone, so after these two calls only Twin keeps the watcher alive.
    tagged->SetActive(false);
    suppressed->SetActive(false);
    CountKills(10);
    EXPECT_TRUE(Shown("Twin/Mark")) << "the one left still follows the shared watcher";
    twin->SetActive(false);
    EXPECT_FALSE(Registry()->Holds(daily)) << "released with the last token";

    // The quest was completed before this watcher existed, so no event will announce it: the
    // watcher has to work out its status when it is made, or the mark would stay dark.
    tagged->SetActive(true);
    EXPECT_TRUE(Registry()->Holds(daily));
    EXPECT_TRUE(Shown("Tagged/Mark")) << "a new watcher reads the quest as it is";
    Claim();
    EXPECT_FALSE(Shown("Tagged/Mark"));
}

TEST_F(Badges, ATokenLetsGoOnceAndAStatusQueryLeavesTheRegistryAsItWas) {
    const Ref<CarrierNotificationManager> registry = Registry();
    const ConfigId<NotificationConfig> amulet = Badge("NewAmulet"), all = Badge("AllQuests"),
                                       coins = Badge("CoinsToSpend");
    // Two requests for one record give two tokens but a single notification, as the comparison
    // below shows.
    const Ptr<NotificationToken> first = registry->AddNotificationConfig(amulet, {});
    const Ptr<NotificationToken> second = registry->AddNotificationConfig(amulet, {});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Notification, second->Notification);
    first->Dispose();
    first->Dispose();
    EXPECT_TRUE(registry->Holds(amulet)) << "a second dispose of one token is not the other's";
    second->Dispose();
    EXPECT_FALSE(registry->Holds(amulet));

    // Announced before the lookup below that causes them. The path starts with the id's last two
    // digits in reverse: 12345 is looked for under 5/4.
    client.AllowLog("Can't read file \"5/4/12345.json\"");
    client.AllowLog("Can't load data from 5/4/12345.json");
    EXPECT_FALSE(registry->AddNotificationConfig(ConfigId<NotificationConfig>(12345), {}))
        << "a record that does not load";
    // A status query over several records is true as soon as one is lit. Here one record can't be
    // loaded and the other is unlit, so the answer is false; with AllQuests in the list it becomes
    // true.
    EXPECT_FALSE(registry->GetStatus({ConfigId<NotificationConfig>(12345), coins})) << "500 coins of 1000";
    EXPECT_FALSE(registry->Holds(coins)) << "made and released for the question";
    EXPECT_TRUE(registry->GetStatus({coins, all})) << "the sample's quests are shown";
    // Taking and dropping a token for a record that is already held must only undo this token's
    // own hold.
    const Ptr<NotificationToken> held = registry->AddNotificationConfig(all, {});
    held->Dispose();
    EXPECT_TRUE(registry->Holds(all)) << "the anti kind of Suppressed keeps its hold through the question";
}

TEST_F(Badges, AQuestBadgeRisesWhenItsCountChangesAndNotWhenItStaysTheSame) {
    // The callback has to run when the number of shown quests changes, even if the badge stays
    // lit; a check on the status alone would miss that.
    const Ptr<NotificationToken> all =
        Registry()->AddNotificationConfig(Badge("AllQuests"), {&owner, [this] { ++changes; }});
    ASSERT_TRUE(all && all->Notification->Status());
    CountKills(10);
    EXPECT_EQ(changes, 0) << "a completed quest is still one shown quest";
    Claim();
    EXPECT_EQ(changes, 1) << "one quest fewer, and still lit";
    EXPECT_TRUE(all->Notification->Status());
    all->Dispose();
    // This claim takes away another shown quest, which would raise the counter to 2 if the token
    // were still listening.
    Claim("DailyWelcome");
    EXPECT_EQ(changes, 1) << "a disposed token hears nothing";
}

TEST_F(Badges, EveryKindOfTheSampleLoadsAndAnswersWithoutAnError) {
    std::set<std::string> kinds;
    for (const Ptr<NotificationConfig>& config : ConfigsIn<NotificationConfig>("badges")) {
        // Uses the record's actual class and not the declared one, so the set collects the
        // distinct kinds; two records of one kind count once.
        kinds.insert(std::string(Classes::Of(*config).Name));
        // The answer itself is not checked. What matters is that asking raises no error and leaves
        // no hold behind, which the next expectation tests record by record.
        Registry()->GetStatus({ConfigId<NotificationConfig>(config)});
        // Held by the marks of this test and by the base menu's quests entry.
        EXPECT_EQ(Registry()->Holds(ConfigId<NotificationConfig>(config)),
                  config->ShortName() == "DailyQuestsDone" || config->ShortName() == "AllQuests" ||
                      config->ShortName() == "DailyQuestsToCollect");
    }
    // Goes up or down when the sample gains its first record of a kind or loses its last one.
    EXPECT_EQ(kinds.size(), 11u);
}

// Raises the turret service's event for the kind that it shows, from inside its own recomputation, as the service
// does when a status query recalculates its sets.
class Echo final : public Object, public CarrierNotificationManager::INotificatable {
public:
    explicit Echo(Ref<ITurretManager> turrets) : _turrets(std::move(turrets)) {}

    const std::vector<CarrierNotificationType>& Type() const override { return _types; }
    const std::vector<CarrierNotificationType>* AntiType() const override { return nullptr; }
    // Raises the event while the registry is still inside the recomputation that called this. A
    // registry that answered it on the spot would call back here without end.
    void SetStatus(bool) override {
        ++Calls;
        _turrets->NewChangedEvent();
    }

    int Calls = 0;

private:
    Ref<ITurretManager> _turrets;
    std::vector<CarrierNotificationType> _types{CarrierNotificationType::TurretBuy};
};

// An event that arrives during a kind's recomputation has to be remembered and answered once,
// after the pass. It can't be dropped, since the state may have changed in the middle, and it
// can't recurse.
TEST_F(Badges, AKindAskedForInItsOwnRecomputationIsRecomputedOnceMoreAfterwards) {
    const Ref<CarrierNotificationManager> registry = Registry();
    ASSERT_TRUE(registry->Initialized());
    const Ptr<Echo> echo = Make<Echo>(AppController::Turret());
    registry->AddNotification(Kind::TurretBuy, echo);
    EXPECT_GT(echo->Calls, 0) << "recomputed at once";
    // Adding already recomputed the kind, so the counter is cleared before each step to measure
    // that step alone.
    echo->Calls = 0;
    registry->AddNotification(Kind::TurretBuy, echo);
    EXPECT_EQ(echo->Calls, 0) << "registered once";
    AppController::Turret()->NewChangedEvent();
    // One call answers the event raised here, and one more answers the event that Echo raised
    // during the first. Echo raises it again in the second pass, but that must not start a third.
    EXPECT_EQ(echo->Calls, 2);
    echo->Calls = 0;
    AppController::Turret()->NewBuyChangedEvent();
    EXPECT_EQ(echo->Calls, 0) << "the buyable set is NewTurret's";
    registry->RemoveNotification(Kind::TurretBuy, echo);
    AppController::Turret()->NewChangedEvent();
    // After the removal the same event reaches nobody, so the cleared counter stays at 0.
    EXPECT_EQ(echo->Calls, 0);
    EXPECT_FALSE(registry->CheckByType(Kind::NewTurret)) << "no component registered it";
}

TEST_F(Badges, AShipUpgradeMarkShowsWhileTheFlownShipsUpgradeCanBePaid) {
    const Ref<SceneObject> badge = client.Find("Upgrade");
    const ResourceId credits(CurrencyManagerConfig::Instance()->CreditCurrency.ConfigId());
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Wallet::Change takes a difference, so the wanted total is turned into one: going from
    // 1000000 to 0 passes -1000000. The run afterwards brings the new balance to the client.
    const auto setCredits = [&](int32_t count) {
        client.Server().Change(
            uid, [&](Turn& turn) { Wallet::Change(turn, credits, count - Wallet::Count(turn, credits)); });
        client.Run(1);
    };
    // Starts from an empty wallet, so the test does not depend on how many credits the sample
    // gives. The mark then has to follow the balance both up and down.
    setCredits(0);
    EXPECT_FALSE(badge->IsActive());
    setCredits(1000000);
    EXPECT_TRUE(badge->IsActive());
    setCredits(0);
    EXPECT_FALSE(badge->IsActive());
}

// Bare takes the type given at the top of the file and lacks its Condition, while Offer names a
// type of its own that must compile without one.
TEST(BadgeContent, AConditionBadgeNeedsItsConditionAndAnAdOfferBadgeDoesNot) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/badges.yaml", R"(
type: ConditionNotificationConfig
records:
  Bare: {}
  Offer: {type: ShopItemAdNotificationConfig, ShopItemConfig: CrystalPackGift}
)");
    const std::string errors = testing::PrintToString(content.Compile().Errors);
    EXPECT_THAT(errors, testing::HasSubstr("badges.yaml:4: ConditionNotificationConfig.Condition is required"));
    EXPECT_THAT(errors, testing::Not(testing::HasSubstr("ShopItemAdNotificationConfig")));
}

} // namespace
} // namespace corvane
