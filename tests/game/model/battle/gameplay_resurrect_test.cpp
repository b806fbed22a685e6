/*
 * Tests the player's way back after a death: the price and limit rules of GameplayResurrectStub,
 * the popup that shows the offer, the purchase of missing crystals and the life relay popup.
 * GameplayResurrectTest puts fake limits and a fake shop into the app container, and the later
 * fixtures build on it. A test changes the mode, the limit or the funds, drives a stub or a
 * presenter, and reads back the Finished count, the battle state or the calls that a fake view
 * wrote down.
 */
#include "game/model/battle/controller/gameplay_resurrect.h"

#include "battle_fixture.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/still_clock.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"
#include "game/presentation/screens/battle/life_relay_popup_presenter.h"
#include "game/presentation/screens/shop/crystal_buy_presenter.h"
#include "play/widgets/prologue_tutorial.h"
#include "support/coop/peer_link.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// What the controller says when it is asked to spawn the player's ship and the battle has no preset to fly.
constexpr std::string_view Respawned = "[GAMEPLAY] No ship to spawn for the player";

// A limit whose figures the tests set by hand. What is left is not cut off at zero: 7 used of 5
// gives -2, the figure the price test expects from ResurrectLeft.
class FakeLimit final : public Object, public ILimitData {
public:
    int32_t Used = 0, Most = 0;

    Ptr<LimitConfig> Config() const override { return nullptr; }
    bool Available() const override { return Used < Most; }
    int32_t Max() const override { return Most; }
    int32_t Value() const override { return Used; }
    int32_t ValueLeft() const override { return Most - Used; }
    int32_t ValueClearLeft() const override { return Most - Used; }
    DateTime ExpireDate() const override { return {}; }
};

class FakeLimits final : public Object, public ILimitManager {
public:
    std::map<uint32_t, Ptr<FakeLimit>> ById;

    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    const std::vector<Ptr<ILimitData>>& Limits() const override { return _none; }
    // An id without an entry gives null. Clearing ById is how the tests reach the case of a limit
    // without data.
    Ptr<ILimitData> Limit(ConfigId<LimitConfig> id) override {
        const auto found = ById.find(id.Id);
        return found == ById.end() ? nullptr : Ptr<ILimitData>(found->second);
    }
    // An unknown id is not available here, so this answer differs from the one the resurrection
    // gives for a limit without data, which is Unlimited.
    bool Available(ConfigId<LimitConfig> id) override {
        const auto found = ById.find(id.Id);
        return found != ById.end() && found->second->Available();
    }
    bool Check(const LimitCondition*) override { return true; }

private:
    std::vector<Ptr<ILimitData>> _none;
};

// Holds so many of every currency; a real price is the price less the discount.
class FakeShop final : public Object, public IShopManager {
public:
    int32_t Funds = 0;
    int32_t Discount = 0;
    std::vector<Ptr<ShopItemConfig>> Bought;
    // Holds the answer back until a test calls it, so a purchase can be observed while it is still
    // under way.
    BuyCallback Pending;

    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    DateTime ResetTime() const override { return {}; }
    const std::vector<Ptr<DiscountConfig>>& GlobalDiscounts() const override { return _discounts; }
    // This overload records the purchase; the three after it drop both the call and its callback.
    void Buy(const Ptr<ShopItemConfig>& config, BuyCallback callback, ConfigId<BuyPlacementConfig>) override {
        Bought.push_back(config);
        Pending = std::move(callback);
    }
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<AbstractStoreConfig>, BuyCallback,
             ConfigId<BuyPlacementConfig>) override {}
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<AbstractStoreConfig>, int32_t, BuyCallback,
             ConfigId<BuyPlacementConfig>) override {}
    void Buy(const Ptr<ShopItemConfig>&, ConfigId<ChestQueueConfig>, BuyCallback,
             ConfigId<BuyPlacementConfig>) override {}
    // Works on a copy, so the price passed in keeps its value. With a discount of 5 a price of 25
    // comes back as 20.
    Ptr<ShopItemConfigPrice> GetRealPrice(const ShopItemConfigPrice& price) const override {
        auto real = Make<ShopItemConfigPrice>(price);
        real->Value -= Discount;
        return real;
    }
    ItemUpgradePrice GetRealPrice(const ItemUpgradePrice& price) const override { return price; }
    int32_t Count(const ShopItemConfigPrice&) const override { return Funds; }
    bool CheckPrice(const std::vector<Ptr<ShopItemConfigPrice>>&) const override { return false; }
    // Compares the price just as it is given. A caller that wants the discount to count has to ask
    // for the real price first.
    bool CheckPrice(const ShopItemConfigPrice& price) const override { return price.Value <= Funds; }
    bool CheckPrice(const ItemUpgradePrice&) const override { return false; }
    std::string GetFormattedPrice(const Ptr<ShopItemConfig>&) const override { return "$0.99"; }
    std::string GetFormattedDiscountPrice(const Ptr<ShopItemConfig>&, float) const override { return {}; }

private:
    std::vector<Ptr<DiscountConfig>> _discounts;
};

// Writes down what the presenter asks of it.
class FakeView final : public IResurrectView {
public:
    std::vector<std::string> Calls;

    void SetAlmostWin(bool value) override { Calls.push_back(value ? "AlmostWin" : "SecondChance"); }
    void SetResurrectUnLimit() override { Calls.push_back("UnLimit"); }
    void SetResurrectLimit(int32_t left, int32_t max) override {
        Calls.push_back("Limit " + std::to_string(left) + "/" + std::to_string(max));
    }
    // Written as two digits, allow and then has, so "LifeRelay 00" means that neither holds.
    void SetLifeRelay(bool allow, bool has) override {
        Calls.push_back(std::string("LifeRelay ") + (allow ? "1" : "0") + (has ? "1" : "0"));
    }
    void SetFreeResurrect() override { Calls.push_back("Free"); }
    void SetFreeReinforcedResurrect(CurrencyConfigLink, int32_t value) override {
        Calls.push_back("FreeReinforced " + std::to_string(value));
    }
    void SetPaidResurrect(CurrencyConfigLink, int32_t value) override {
        Calls.push_back("Paid " + std::to_string(value));
    }
    void SetReinforcedResurrect(CurrencyConfigLink, int32_t value, int32_t reinforced) override {
        Calls.push_back("Reinforced " + std::to_string(value) + " " + std::to_string(reinforced));
    }
    void SetDisabledResurrect() override { Calls.push_back("Disabled"); }
    void PauseTimeOut() override { Calls.push_back("Pause"); }
    void ResumeTimeOut() override { Calls.push_back("Resume"); }
    void Close() override { Calls.push_back("Close"); }
    void ShowWarning() override { Calls.push_back("Warning"); }
    // The state is written as its number, so the expected lists depend on the values of
    // ButtonState.
    void SetResurrectButtonState(ButtonState state) override {
        Calls.push_back("State " + std::to_string(static_cast<int>(state)));
    }
};

class GameplayResurrectTest : public BattleFixture {
protected:
    GameplayResurrectTest() {
        container->Add<ILimitManager>(limits);
        container->Add<IShopManager>(shop);
        // Lets code that asks the app container find the fakes. The destructor releases the holder
        // again, so the next test does not start with this container.
        AppContainerHolder::SetContainer(container);
        const Ptr<CurrencyManagerConfig> currencies = ResourceSystem::CreateSingleton<CurrencyManagerConfig>();
        Crystals = ResourceSystem::Create<CurrencyConfig>("Currencies/Crystals", 8001);
        FreeCurrency = ResourceSystem::Create<CurrencyConfig>("Currencies/Free", 8002);
        // Names the free currency by id 8002, while prices made by Price use 8001. The currency id
        // therefore tells a free price from a paid one.
        currencies->FreeCurrency = CurrencyConfigLinkSafe(ConfigId<CurrencyConfig>(8002));
        Limit = ResourceSystem::Create<LimitConfig>("Limits/Resurrect", 8003);
        Mode.ResurrectPlayerLimitConfig = LimitConfigLink(Limit);
        // The mode names limit 8003 and the fake manager answers that id with Used, which starts
        // at 0 of 5.
        limits->ById[8003] = Used;
        Used->Most = 5;
        Gameplay->SetData(Make<GameplayData>());
        // A resurrection needs a battle in progress: in Completed, Failed and None it is over at
        // once, so tests start from here and set another state themselves.
        Gameplay->Data()->State = GameplayState::Started;
    }
    ~GameplayResurrectTest() override { AppContainerHolder::ReleaseInstance(); }

    Ptr<ShopItemConfigPrice> Price(int32_t value) {
        auto price = Make<ShopItemConfigPrice>();
        price->CurrencyConfig = CurrencyConfigLink(Crystals);
        price->Value = value;
        return price;
    }
    // With an empty list of values the offer still has a price list, merely one with nothing in
    // it, which is not the same as a list that was never set. The flag marks the offer as the one
    // with the booster.
    Ptr<PaidResurrectInfo> Offer(std::vector<int32_t> values, bool booster = false) {
        auto offer = Make<PaidResurrectInfo>();
        offer->OverdriveRefuel = booster;
        offer->PaidResurrectPrices.emplace();
        for (const int32_t value : values)
            offer->PaidResurrectPrices->push_back(Price(value));
        return offer;
    }
    // All stubs of a test raise the same Finished counter, so when a test makes several of them
    // the expected counts add up.
    Ptr<GameplayResurrectStub> Stub(std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers = {}) {
        auto stub = Make<GameplayResurrectStub>();
        stub->Setup(&Mode, nullptr, modifiers);
        stub->FinishEvent.Add(&Listener, [this] { ++Finished; });
        return stub;
    }

    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<FakeLimits> limits = Make<FakeLimits>();
    Ptr<FakeShop> shop = Make<FakeShop>();
    Ptr<FakeLimit> Used = Make<FakeLimit>();
    Ptr<CurrencyConfig> Crystals, FreeCurrency;
    Ptr<LimitConfig> Limit;
    ModeConfig Mode;
    Object Listener;
    int Finished = 0;
};

TEST_F(GameplayResurrectTest, PricesStepWithTheResurrectionsUsedAndTheIndexIsTheOffersPlace) {
    // The booster offer is put first on purpose: the plain one then has index 1, and an index
    // counted among plain offers alone would show up as 0.
    Mode.PaidResurrects = {Offer({30}, true), Offer({10, 20})};
    const Ptr<GameplayResurrectStub> stub = Stub();
    std::vector<int32_t> prices;
    // The number used picks the place in {10, 20} and stops at the last one: 0 gives 10, 1 gives
    // 20, and 2 and 7 still give 20. The 7 is past the limit of 5 as well, which does not change
    // the price.
    for (const int32_t used : {0, 1, 2, 7}) {
        Used->Used = used;
        prices.push_back(stub->ResurrectPrice()->Value);
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{10, 20, 20, 20}));
    EXPECT_EQ(stub->PayIndex(false), 1) << "the offer's place in the mode's list";
    EXPECT_EQ(stub->PayIndex(true), 0);
    EXPECT_EQ(stub->ResurrectWithAttackBoosterPrice()->Value, 30);
    // Used is still 7 from the loop against a maximum of 5, and the negative rest is passed on as
    // it is.
    EXPECT_EQ(stub->ResurrectLeft(), -2);

    limits->ById.clear();
    EXPECT_EQ(stub->ResurrectMax(), GameplayResurrectBase::Unlimited) << "a limit without data is no limit";
    Mode.PaidResurrects = {Offer({}, false)};
    EXPECT_FALSE(Stub()->ResurrectPrice()) << "an offer without prices has none";
    // The offer keeps its place in the list even though it has no price to show.
    EXPECT_EQ(Stub()->PayIndex(false), 0);
}

TEST_F(GameplayResurrectTest, AFreeResurrectModifierMakesOnlyTheFirstAttemptFree) {
    Mode.PaidResurrects = {Offer({10, 20})};
    const Ptr<GameplayResurrectStub> stub =
        Stub({ResourceSystem::Create<FreeResurrectComplexityModifierConfig>("Modifiers/Free", 8010)});
    // The free price has to be an object of its own. Writing the free currency into the mode's
    // price would make the later attempts free too, which the last check of this test guards
    // against.
    const Ptr<ShopItemConfigPrice> first = stub->ResurrectPrice();
    EXPECT_EQ(first->CurrencyConfig.Id().Id, 8002u) << "in the free currency";
    EXPECT_EQ(first->Value, 10) << "at its first step";
    EXPECT_TRUE(stub->IsModifierResurrect());
    // One use ends the modifier's effect and also moves the price on to its second step, so the
    // next attempt costs 20 crystals, not 10.
    Used->Used = 1;
    EXPECT_EQ(stub->ResurrectPrice()->CurrencyConfig.Id().Id, 8001u);
    EXPECT_EQ(stub->ResurrectPrice()->Value, 20);
    EXPECT_FALSE(stub->IsModifierResurrect());
    EXPECT_EQ(Mode.PaidResurrects->front()->PaidResurrectPrices->front()->CurrencyConfig.Id().Id, 8001u)
        << "the mode's own price is left as it was";
}

TEST_F(GameplayResurrectTest, AfterTheMissionOrWhileTheShipLivesNothingIsSentOrChanged) {
    Mode.PaidResurrects = {Offer({10})};
    int callbacks = 0;
    // Each state gets four calls, which together give three finishes and one callback. Over the
    // three states that makes the 9 and the 3 expected below.
    for (const GameplayState state : {GameplayState::Completed, GameplayState::Failed, GameplayState::None}) {
        Gameplay->Data()->State = state;
        const Ptr<GameplayResurrectStub> stub = Stub();
        stub->ResurrectImplementation(nullptr, true, SpawnType::PaidResurrect, [&] { ++callbacks; });
        stub->Resurrect(SpawnType::PaidResurrect, true);
        stub->NoResurrect();
        stub->OnPlayerShipDead();
    }
    EXPECT_EQ(Finished, 9) << "each of the three tells that the resurrection is over";
    EXPECT_EQ(callbacks, 3);
    // Stays at zero although the first two calls pass true, so an ended mission hands out no
    // overdrive either.
    EXPECT_EQ(Context->Overdrive()->Count(), 0);

    Gameplay->Data()->State = GameplayState::Started;
    const Made alive = Spawn({.Layer = BodyLayer::LocalPlayer, .Inactive = true});
    const Ref<Ship> ship = alive.Node->AddComponent<Ship>();
    ship->OnPrepare();
    // The maximum is set before the current value, which gives a living ship with 100 of 100 hit
    // points.
    alive.Body->ChangeMaxHitpoints(100);
    alive.Body->ChangeHitpoints(100);
    Gameplay->Data()->PlayerShip = ship;
    // Here the call just reports the end. No respawn line is announced to the log, in contrast to
    // the next call, where the ship is gone.
    Stub()->Resurrect(SpawnType::PaidResurrect, false);
    EXPECT_EQ(Finished, 10) << "the partner may have revived the ship";

    Gameplay->Data()->PlayerShip = nullptr;
    // Has to be announced before the call that logs it. The line shows that without a ship the
    // spawn really is attempted.
    Logs.Expect(std::string(Respawned));
    Stub()->Resurrect(SpawnType::PaidResurrect, false);
    EXPECT_EQ(Finished, 11);
}

TEST_F(GameplayResurrectTest, ADeathThatCannotBeResurrectedFailsAtOnce) {
    // The mode has neither a price nor a free resurrection yet, so there is nothing to offer and
    // the death goes straight to Failed.
    Stub()->OnPlayerShipDead();
    EXPECT_EQ(Finished, 1) << "no price and no free resurrection";
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Failed);
    // The state must be put back, or the second check for Failed would pass on what the first
    // death left behind.
    Gameplay->Data()->State = GameplayState::Started;
    Mode.PaidResurrects = {Offer({10})};
    // A price exists now, so the limit, 5 used of 5, is the one reason left for failing.
    Used->Used = 5;
    Stub()->OnPlayerShipDead();
    EXPECT_EQ(Finished, 2) << "none left";
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Failed);
}

TEST_F(GameplayResurrectTest, GivingUpWithAPartnerStillThereWatchesItAndWithoutOneFails) {
    const Ptr<PeerLink> partner = Make<PeerLink>();
    AppController::Set(Service::Of<INetworkManager>(partner));
    Gameplay->Data()->Coop = true;
    // No price is set, so the death counts as giving up without a popup in between.
    Stub()->OnPlayerShipDead();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Started);
    EXPECT_TRUE(Gameplay->Data()->IsSpectator);
    ASSERT_EQ(partner->SentKinds(), std::vector<std::string>{"SpectatorChangeMessage"});

    Gameplay->Data()->IsSpectator = false;
    // Coop stays true. What decides is whether the partner is still connected, and with it gone
    // there is nobody to watch.
    partner->RemoteConnected = false;
    Stub()->OnPlayerShipDead();
    EXPECT_EQ(Finished, 2);
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Failed);
    EXPECT_FALSE(Gameplay->Data()->IsSpectator);
}

TEST_F(GameplayResurrectTest, APaidLifeRelayHasTheModesPriceWithOrWithoutModifiers) {
    const Ptr<ShopItemConfig> relay = ResourceSystem::Create<ShopItemConfig>("Shop/Relay", 8030);
    relay->Price = Price(40);
    Mode.LifeRelayShopItemConfig = ShopItemConfigLink(relay);
    ASSERT_TRUE(Stub()->LifeRelayPrice()) << "the server charges it in a flight without modifiers too";
    EXPECT_EQ(Stub()->LifeRelayPrice()->Value, 40);
    // A modifier that sets no free relay of its own leaves the mode's price of 40 in place.
    EXPECT_EQ(
        Stub({ResourceSystem::Create<ComplexityModifierConfig>("Modifiers/Plain", 8031)})->LifeRelayPrice()->Value, 40);
}

TEST_F(GameplayResurrectTest, FreeLifeRelaysCountPerShipAndForTheFlight) {
    const Ptr<ComplexityModifierConfig> relays = ResourceSystem::Create<ComplexityModifierConfig>("Modifiers/R", 8020);
    // Two for the whole flight but one for each ship, so the maximum of 1 read below is ShipCount,
    // not Count.
    relays->FreeLifeRelay = FreeLifeRelay{.Available = true, .Count = 2, .ShipCount = 1};
    const Ptr<GameplayResurrectStub> stub = Stub({relays});
    EXPECT_TRUE(stub->FreeLifeRelay());
    EXPECT_TRUE(stub->AllowLifeRelay());
    EXPECT_FALSE(stub->LifeRelayPrice());
    EXPECT_TRUE(stub->LifeRelayAvailable());
    ShipData unknown(ResourceSystem::Create<ShipConfig>("Ships/Other", 8021), false);
    EXPECT_FALSE(stub->IsLifeRelayShipAvailable(unknown)) << "not of the fleet when the flight began";
    // Starting at -1 shows that both figures are written even for a ship that may not be used.
    int32_t count = -1, max = -1;
    stub->LifeRelayShipCount(unknown, count, max);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(max, 1);
}

// Counts the offers instead of opening the popup.
class CountedOffers final : public GameplayResurrectBase {
public:
    int Opened = 0;

    void OpenPopup() override { ++Opened; }
    void ResurrectImplementation(const server_data::Item*, bool, SpawnType, std::function<void()>) override {}
};

// The delay is one second and a frame 1/60 of a second. After 30 frames and a second death, 50
// more make 80 in all, enough to open the first offer had its delay gone on. Another 15 bring the
// second delay to 65 frames, just past its end.
TEST_F(GameplayResurrectTest, TheOfferComesAfterTheDelayOfTheMechanicsAndANewDeathStartsItAgain) {
    ResourceSystem::CreateSingleton<MechanicConfig>()->MissionPrefailDelayOnDeath = 1;
    // Gives the death something to offer without a price; otherwise it would fail at once and no
    // delay would start.
    Mode.FreeResurrect = true;
    const Ptr<CountedOffers> offers = Make<CountedOffers>();
    offers->Setup(&Mode, nullptr, {});
    offers->OnPlayerShipDead();
    for (int i = 0; i < 30; ++i)
        TheWorld.Step(1.0f / 60);
    offers->OnPlayerShipDead();
    for (int i = 0; i < 50; ++i)
        TheWorld.Step(1.0f / 60);
    EXPECT_EQ(offers->Opened, 0) << "the second death started the delay again";
    for (int i = 0; i < 15; ++i)
        TheWorld.Step(1.0f / 60);
    EXPECT_EQ(offers->Opened, 1);

    Gameplay->Data()->State = GameplayState::Completed;
    offers->OnPlayerShipDead();
    // 90 frames are half as long again as the delay, so an offer would have opened by the end of
    // the loop.
    for (int i = 0; i < 90; ++i)
        TheWorld.Step(1.0f / 60);
    EXPECT_EQ(offers->Opened, 1) << "a death during the exit delay opens nothing";
    offers->Dispose();
}

class GameplayResurrectPresenterTest : public GameplayResurrectTest {
protected:
    // Returns all that the view has heard since Calls was last cleared, not just this opening, so
    // a test that opens twice clears the list in between.
    std::vector<std::string> Open(const Ptr<GameplayResurrectStub>& stub) {
        // Keeps a stub that was passed as a temporary alive after Open returns, while the
        // presenter goes on using it.
        system = stub;
        presenter = Make<GameplayResurrectPresenter>(Ref<IGameplayResurrectSystem>(stub.Get()));
        presenter->OnOpen(view);
        return view.Calls;
    }

    FakeView view;
    Ptr<GameplayResurrectStub> system;
    Ptr<GameplayResurrectPresenter> presenter;
};

TEST_F(GameplayResurrectPresenterTest, TheOfferShowsTheLimitAndOnePayLayout) {
    // A plain and a booster offer together give one layout with both prices, "Reinforced 10 25".
    // With 2 of 5 used, the limit shows the 3 left, not the 2 spent.
    Mode.PaidResurrects = {Offer({10}), Offer({25}, true)};
    Used->Used = 2;
    EXPECT_EQ(Open(Stub()),
              (std::vector<std::string>{"SecondChance", "Limit 3/5", "LifeRelay 00", "State 0", "Reinforced 10 25"}));

    view.Calls.clear();
    limits->ById.clear();
    Mode.PaidResurrects = {Offer({10})};
    Mode.GameplayType = ModeGameplayType::Tournament;
    EXPECT_EQ(Open(Stub()),
              (std::vector<std::string>{"SecondChance", "UnLimit", "LifeRelay 00", "State 2", "Paid 10"}));

    view.Calls.clear();
    // The offer at 10 is still set, yet the last call is the free layout: a free resurrection goes
    // before a paid one.
    Mode.FreeResurrect = true;
    EXPECT_EQ(Open(Stub()).back(), "Free");
}

// Past half of a boss's hit points the offer tells the pilot how close the win was, though not in the prologue.
TEST_F(GameplayResurrectPresenterTest, PastHalfwayTheOfferSaysTheWinWasCloseOutsideThePrologue) {
    ResourceSystem::CreateSingleton<MechanicConfig>();
    ResourceSystem::Create<MissionStageConfig>("Stages/Boss", 8010)->Length = 100;
    ResourceSystem::Create<GameMissionConfig>("Missions/Boss", 8011)->StageConfig = ConfigId<MissionStageConfig>(8010u);
    auto story = Make<StoryModeConfig>();
    auto point = Make<ModePointConfig>();
    // GetPointData(1) below asks for the point by this number.
    point->Number = 1;
    point->PointType = ModePointType::Boss;
    story->Points.emplace({point});
    const auto mode = Make<StoryModeData>(story);
    const auto context = Make<GameplayContext>(
        GameplayOptions(nullptr, mode->GetPointData(1), MissionComplexity::Easy, ConfigId<GameMissionConfig>(8011u)),
        std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    Gameplay->SetContext(context);
    // With 100 hit points the damage reads as a percentage: 60 is past half, 40 is not, and
    // exactly 50 is not enough either.
    Gameplay->Data()->BossHitPoints = 100;
    const auto tutorial = Make<PrologueTutorial>();
    AppController::Set(Service::Of<ITutorialManager>(tutorial));

    struct Case {
        float bossDamage;
        bool prologue;
        const char* shown;
    };
    for (const Case c : {Case{60, false, "AlmostWin"}, Case{60, true, "SecondChance"}, Case{40, false, "SecondChance"},
                         Case{50, false, "SecondChance"}}) {
        Gameplay->Data()->BossDamage = c.bossDamage;
        tutorial->Prologue = c.prologue;
        view.Calls.clear();
        EXPECT_EQ(Open(Stub()).front(), c.shown) << c.bossDamage << (c.prologue ? " in the prologue" : "");
    }
    // The fixture's context goes back in before the other one is disposed, so the gameplay is not
    // left holding a disposed context.
    Gameplay->SetContext(Context);
    context->Dispose();
}

TEST_F(GameplayResurrectPresenterTest, PayingPausesTheCountdownAndTheAnswerClosesThePopup) {
    Mode.PaidResurrects = {Offer({10})};
    // Just the price and no more: funds equal to the price are enough to pay.
    shop->Funds = 10;
    const Ptr<GameplayResurrectStub> stub = Stub();
    Open(stub);
    view.Calls.clear();
    Logs.Expect(std::string(Respawned));
    // One event runs the whole way here, because the stub answers within the call: the countdown
    // stops, the respawn is tried and logged, Finished goes up and the popup closes.
    view.ReviveEvent();
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"Pause", "Close"}));
    EXPECT_EQ(Finished, 1);

    // Closing has to unhook the presenter from the view, or the second ReviveEvent would pay
    // again.
    presenter->OnClose(view);
    view.Calls.clear();
    view.ReviveEvent();
    EXPECT_TRUE(view.Calls.empty()) << "a closed popup hears nothing";
}

TEST_F(GameplayResurrectPresenterTest, WithoutTheCrystalsThePurchaseMustCoverThePriceBeforeAnythingIsSent) {
    // Neither names a purchase, so none can open.
    ResourceSystem::CreateSingleton<ShopManagerConfig>();
    ResourceSystem::CreateSingleton<UIPrefabConfig>();
    Mode.PaidResurrects = {Offer({10})};
    // Half of the price, so the presenter turns to a purchase of crystals instead of paying. The
    // countdown is paused for it, and must run again when no purchase opens.
    shop->Funds = 5;
    Open(Stub());
    view.Calls.clear();
    view.ReviveEvent();
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"Pause", "Resume"})) << "a purchase that cannot open resumes";

    view.Calls.clear();
    // The purchase is reported as made, but the funds are still 5 against a price of 10. The
    // presenter has to check them again and not rely on the report.
    presenter->OnCrystalBuy(true, false);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"Resume"})) << "a pack too small sends nothing";
    EXPECT_EQ(Finished, 0);

    view.Calls.clear();
    // Now 60 covers the price of 10, and the same call goes on to pay and close the popup.
    shop->Funds = 60;
    Logs.Expect(std::string(Respawned));
    presenter->OnCrystalBuy(true, false);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"Pause", "Close"}));
}

TEST_F(GameplayResurrectPresenterTest, ATimeOutWithoutALifeRelayFailsTheMission) {
    Mode.PaidResurrects = {Offer({10})};
    Open(Stub());
    view.Calls.clear();
    // Running out of time counts as giving up. With no relay to offer and no partner in the
    // battle, that ends in Failed.
    view.TimeOutEvent();
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Failed);
}

class FakeCrystalView final : public ICrystalBuyView {
public:
    std::vector<std::string> Calls;

    void SetCurrencyCount(int32_t count) override { Calls.push_back("Count " + std::to_string(count)); }
    void SetPrice(const std::string& price) override { Calls.push_back("Price " + price); }
    void SetFreePrice() override { Calls.push_back("Free"); }
    void StartBuy() override { Calls.push_back("Start"); }
    void FinishBuy() override { Calls.push_back("Finish"); }
    void ShowNoCurrencyWarning() override { Calls.push_back("Warning"); }
};

class CrystalBuyPresenterTest : public GameplayResurrectTest {
protected:
    // A pack of that many crystals, for that many in its price currency.
    ShopItemConfigLinkSafe Pack(int32_t crystals, int32_t price = 1, bool available = true, bool plain = true) {
        // Ids run up from 9001, with the reward at id and the shop item at id + 100, so the two
        // ranges stay apart for the first hundred packs of a test.
        const uint32_t id = ++_ids;
        // When plain is false the reward is of a subtype but held as its base, so it passes for a
        // currency reward unless its exact type is looked at.
        const Ptr<RewardCurrency> reward =
            plain ? ResourceSystem::Create<RewardCurrency>(Args("Rewards/R{0}", id), id)
                  : Ptr<RewardCurrency>(ResourceSystem::Create<RewardCurrencyEvent>(Args("Rewards/R{0}", id), id));
        reward->Count = crystals;
        const Ptr<ShopItemConfig> item = ResourceSystem::Create<ShopItemConfig>(Args("Shop/P{0}", id), id + 100);
        item->Reward = IRewardObjectLinkSafe(ConfigId<IRewardObject>(id));
        item->Price = Price(price);
        if (!available) {
            // The condition is forced to answer false, which closes the pack. Open packs get no
            // condition set here.
            item->Condition = Make<Condition>();
            item->Condition->ForceResult = true;
            item->Condition->ForceResultValue = false;
        }
        return ShopItemConfigLinkSafe(ConfigId<ShopItemConfig>(id + 100));
    }
    Ptr<CrystalBuyPresenter> Presenter(std::vector<ShopItemConfigLinkSafe> packs) {
        CrystalBuyPresenterParameters parameters;
        parameters.ShopItems = std::move(packs);
        // Keeps each report in order, so a test sees how often the result was told as well as what
        // it was.
        parameters.BuyCallback = [this](bool bought) { Reports.push_back(bought); };
        return Make<CrystalBuyPresenter>(Ref<IShopManager>(shop.Get()), std::move(parameters));
    }

    FakeCrystalView View;
    std::vector<bool> Reports;

private:
    uint32_t _ids = 9000;
};

TEST_F(CrystalBuyPresenterTest, TheSmallestPlainCurrencyPackThatIsOpenIsChosen) {
    // The two packs of 50 differ in their ids, which is what lets the next check tell which of
    // them won the tie.
    const ShopItemConfigLinkSafe hundred = Pack(100), fifty = Pack(50), secondFifty = Pack(50);
    EXPECT_EQ(Presenter({hundred, fifty, secondFifty})->Pack()->ConfigId(), fifty.Id().Id) << "the earliest on ties";
    // The packs of 10 and 5 would both win on size, so the choice of 100 shows that they were
    // passed over.
    EXPECT_EQ(Presenter({hundred, Pack(10, 1, false), Pack(5, 1, true, false)})->Pack()->ConfigId(), hundred.Id().Id)
        << "a closed pack and a subtype of the currency reward are never chosen";
    const Ptr<CrystalBuyPresenter> none = Presenter({Pack(10, 1, false)});
    EXPECT_FALSE(none->Pack());
    // -1 tells a missing pack from a pack that holds nothing.
    EXPECT_EQ(none->CurrencyCount(), -1);
}

TEST_F(CrystalBuyPresenterTest, TheRealPriceDecidesAndTheResultIsToldOnceAtTheClose) {
    const Ptr<CrystalBuyPresenter> presenter = Presenter({Pack(50, 25)});
    presenter->OnOpen(View);
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"Count 50", "Price $0.99"}));

    // The list price of 25 becomes a real price of 20, so 19 is one short and 20 just enough.
    // Measured against the list price, the purchase at 20 would have been refused.
    shop->Discount = 5;
    shop->Funds = 19;
    View.BuyClickEvent();
    EXPECT_EQ(View.Calls.back(), "Warning");
    EXPECT_TRUE(shop->Bought.empty());

    shop->Funds = 20;
    int closes = 0;
    presenter->CloseView = [&] { ++closes; };
    View.BuyClickEvent();
    // The first purchase has not been answered yet, so this click must not reach the shop.
    View.BuyClickEvent();
    EXPECT_EQ(shop->Bought.size(), 1u) << "the real price of 20 is paid, one purchase at a time";
    // Pending is emptied before the callback runs, so the same answer cannot be given twice. The
    // list with one result stands for a purchase that worked.
    std::exchange(shop->Pending, {})(RewardResultBase::List{Make<RewardResultCurrency>()});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(View.Calls.back(), "Finish");
    presenter->OnClose(View);
    // The second close must add no report; the result was handed over by the first.
    presenter->OnClose(View);
    EXPECT_EQ(Reports, (std::vector<bool>{true}));

    const Ptr<CrystalBuyPresenter> closed = Presenter({Pack(50, 20)});
    // The same view can be used again because the earlier presenter has been closed. This one gets
    // no click, so its close reports false.
    closed->OnOpen(View);
    closed->OnClose(View);
    EXPECT_EQ(Reports, (std::vector<bool>{true, false})) << "closed without buying";
}

class FakeRelayView final : public ILifeRelayPopupView {
public:
    std::vector<std::string> Calls;

    void SetLeaveButtonState(bool coop) override { Calls.push_back(coop ? "Leave coop" : "Leave"); }
    void SetBackupButtonPrice(CurrencyConfigLink, int32_t price) override {
        Calls.push_back("Price " + std::to_string(price));
    }
    void SetBackupButtonFreePrice() override { Calls.push_back("Free"); }
    void SetBackupButtonState(bool enough) override { Calls.push_back(enough ? "Enough" : "Short"); }
    // Kept apart from Calls, so a change in the countdown alone leaves Calls empty, which the
    // once-a-day check needs.
    void SetRemaining(TimeSpan remaining) override { Remaining.push_back(remaining.TotalSeconds()); }
    void SetScroll(int32_t count) override { Calls.push_back("Scroll " + std::to_string(count)); }
    void AddShip(const Ptr<ShipData>&, int32_t count, int32_t max) override {
        Calls.push_back("Ship " + std::to_string(count) + "/" + std::to_string(max));
    }
    void ClearShips() override { Calls.push_back("Clear"); }
    void ShowNoEnoughPriceWarning() override { Calls.push_back("Warning"); }
    void Close() override { Calls.push_back("Close"); }

    std::vector<double> Remaining;
};

class LifeRelayPopupTest : public GameplayResurrectTest {
protected:
    LifeRelayPopupTest() {
        const Ptr<ShipConfig> config = ResourceSystem::Create<ShipConfig>("Ships/Second", 8101);
        config->LifeRelayLimitConfig = LimitConfigLink(ResourceSystem::Create<LimitConfig>("Limits/Relay", 8102));
        // Uses of this ship are counted under a limit of their own, 8102, apart from the
        // resurrection limit that the base fixture sets up.
        limits->ById[8102] = ShipUses;
        ShipUses->Most = 2;
        Second = Make<ShipData>(config, false);
        System = Stub();
    }

    Ptr<LifeRelayPopupPresenter> Open(Ptr<ShopItemConfigPrice> price, bool enough) {
        LifeRelayPopupPresenterParameters parameters;
        // Notes the choice and calls done within the same call, so a popup that waits for its
        // answer can close before the event returns.
        parameters.ResultCallback = [this](bool resurrect, std::function<void()> done) {
            Answers.push_back(resurrect);
            done();
        };
        // The ships come from a function and not as a finished list, so the popup can ask for them
        // again. The false before enough stands for a flight without a partner, hence "Leave" and
        // not "Leave coop".
        auto presenter = Make<LifeRelayPopupPresenter>(
            std::move(parameters), Ref<ITimeManager>(Time.Get()), Ref<IGameplayResurrectSystem>(System.Get()),
            std::move(price), false, enough, [this] { return std::vector<Ptr<ShipData>>{Second}; });
        presenter->OnOpen(View);
        return presenter;
    }

    // Two seconds before midnight, so a step of three seconds crosses into the next UTC day.
    Ptr<StillClock> Time = Make<StillClock>(DateTime(2030, 3, 6, 23, 59, 58));
    Ptr<FakeLimit> ShipUses = Make<FakeLimit>();
    Ptr<ShipData> Second;
    Ptr<GameplayResurrectStub> System;
    FakeRelayView View;
    std::vector<bool> Answers;
};

TEST_F(LifeRelayPopupTest, TheListIsRebuiltOnceEachUtcDayBegins) {
    const Ptr<LifeRelayPopupPresenter> presenter = Open(Price(0), true);
    // A price of 0 is shown as free, and "Ship 2/2" gives the uses left: none of the 2 has been
    // spent.
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"Free", "Leave", "Enough", "Scroll 1", "Ship 2/2"}));
    EXPECT_EQ(View.Remaining, (std::vector<double>{2}));

    View.Calls.clear();
    ShipUses->Used = 0;
    // The new maximum is not announced to the popup, so "Ship 3/3" can appear only if the list is
    // really built again.
    ShipUses->Most = 3;
    Time->Now = Time->Now + TimeSpan::FromSeconds(3);
    Time->SecondEvent();
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"Clear", "Scroll 1", "Ship 3/3"})) << "the day has changed";
    // The clock stands at 00:00:01, three seconds after 23:59:58, so a full day less one second
    // remains.
    EXPECT_NEAR(View.Remaining.back(), 24 * 3600 - 1, 0.001) << "until the following midnight";

    View.Calls.clear();
    // An hour later it is 01:00:01 on the same day, so the tick must not rebuild the list.
    Time->Now = Time->Now + TimeSpan::FromHours(1);
    Time->SecondEvent();
    EXPECT_TRUE(View.Calls.empty()) << "once a day";
    presenter->OnClose(View);
}

TEST_F(LifeRelayPopupTest, OneAnswerOnlyAndAShortPriceKeepsThePopupOpen) {
    const Ptr<LifeRelayPopupPresenter> shortOne = Open(Price(50), false);
    View.Calls.clear();
    // The popup was opened with enough set to false, so picking a ship gives the warning and no
    // answer is sent.
    View.BackUpEvent(Second);
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"Warning"}));
    EXPECT_TRUE(Answers.empty());
    // Both presenters share one View, so the first must be closed before the next opens, or both
    // would hear the same events.
    shortOne->OnClose(View);

    const Ptr<LifeRelayPopupPresenter> presenter = Open(Price(50), true);
    View.Calls.clear();
    // The first choice settles the matter: leaving answers false, and the ship picked next and the
    // second leave are both dropped.
    View.LeaveEvent();
    View.BackUpEvent(Second);
    View.LeaveEvent();
    EXPECT_EQ(Answers, (std::vector<bool>{false})) << "a paid request may be on its way";
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"Close"}));
}

} // namespace
} // namespace corvane
