/*
 * Taps a platform's generator and a locked lobby part in a booted client and checks the texts,
 * requests, balances and screens that follow. The fixture gives client and server the same
 * production and makes a bare generator element; Produce then sets the stock and the premium on
 * the server and waits until the client shows both, so that a tap starts from a known state. The
 * last test needs no client and checks how platform types and indices map to each other.
 */
#include "base/fields/class_info.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/presentation/kit/utility/platform_ui_utility.h"
#include "game/presentation/screens/lobby/ui_battle_ship_element.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/account.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <span>

namespace corvane {
namespace {

// Searches the client's own currencies, so it is of use only after Boot. A name that none of them
// has gives an empty id, not an error.
ConfigId<CurrencyConfig> Named(std::string_view name) {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == name)
            return ConfigId<CurrencyConfig>(currency->Config());
    return {};
}

int32_t Uid() {
    return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
}

// A generator on the first stage, over a production of the platforms in chest keys, which nothing else makes.
class Generator : public testing::Test {
protected:
    Generator() {
        Client.Boot();
        // The lobby's own windows of a first start are closed, so that its taps reach the carrier.
        Client.Run(2);
        CloseOpenWindows();
        Client.WaitUntil([] { return AppController::Input()->CanvasUIEnabled(); });
        // Both names are looked up before the lambda below is made, because it copies Made at that
        // moment.
        Made = Named("ChestKeys");
        Lab = Named("TechPoints");
        // The client and the server each hold their configs.
        const auto produce = [made = Made](std::optional<uint32_t> id) {
            // The first call passes no id and returns the one its production was given; the second
            // passes that id in, so that both sides know the production under the same id.
            const Ptr<TechCurrencyGeneratorConfig> production =
                ResourceSystem::Create<TechCurrencyGeneratorConfig>("currency_generators/TestProduction", id);
            production->Currency = CurrencyConfigLinkSafe(made);
            // The tests put in 120, 7 and 5, all well under this maximum of 600.
            production->Parameters.emplace_back(
                TechCurrencyGeneratorEntry{.CoreLevel = 1, .MaxValue = 600, .TimeCapacity = 3600});
            MechanicConfig::Instance()->TechCurrencyGenerator = TechCurrencyGeneratorConfigLinkSafe(production);
            return production->ConfigId();
        };
        // The client's side goes first because the server's needs its id. Run inside Change, the
        // same lambda works on the server's configs.
        const uint32_t id = produce({});
        Client.Server().Change(Uid(), [&](Turn&) { produce(id); });
        Client.Compile({{"test_lobby/test_generator.yaml", R"(
UiBattleShipGenerator: {Type: GeneratorMiddle, CountText: Count, BonusContainer: Bonus}
children:
  Count: {Label: {}}
  Bonus: {active: false}
)"}});
        Element = Instantiate(Ref<SceneObject>(Client.Load<SceneObject>("test_generator")))
                      ->GetComponent<UiBattleShipGenerator>();
    }

    // Puts a stock and a premium state in place for the next tap. Premium runs for a day from the
    // server's present time, or is set to the earliest date and so has long run out. The player is
    // changed by hand here, so PushPlayer has to follow.
    void Produce(int32_t count, bool premium) {
        Client.Server().Change(Uid(), [&](Turn& turn) {
            Wallet::Change(turn, ResourceId(Made), count);
            turn.Me().Player().Premium = premium ? turn.Now.AddDays(1) : DateTime::MinValue;
            turn.Me().PushPlayer();
        });
        // Stock and premium may reach the client at different moments. A tap between the two could
        // collect with the wrong bonus, so both are waited for.
        Client.WaitUntil([&] {
            return AppController::Currency()->Count(Made) == count && AppController::Player()->Premium() == premium;
        });
    }

    std::string Shown() const { return std::string(Element->Node().Find("Count")->GetComponent<Label>()->Text()); }

    ClientDriver Client;
    ConfigId<CurrencyConfig> Made;
    ConfigId<CurrencyConfig> Lab;
    Ref<UiBattleShipGenerator> Element;
};

TEST_F(Generator, ATapCollectsWithThePremiumBonusAndASecondTapBeforeTheAnswerDoesNothing) {
    // The figures below rest on this coefficient: 120 * 1.5 = 180, of which 60 is the bonus shown
    // apart from the amount.
    ASSERT_EQ(MechanicConfig::Instance()->PremiumTechPointCoeff, 1.5f);
    Produce(120, true);
    const int32_t before = AppController::Currency()->Count(Lab);
    // Planned before the tap, so that the request stays unanswered and the second tap falls into
    // the time of waiting.
    Client.Server().Plan("TakeProductionRequest", Fault::Hold);
    Element->ClickTrigger();
    Client.Step(3);
    EXPECT_FALSE(AppController::Input()->BattleshipUIEnabled());
    Element->ClickTrigger();
    Client.Step(3);
    // Two taps, one request in the log. The text stays empty too, for the amount is shown when the
    // answer comes and not at the tap.
    EXPECT_EQ(Client.Lines.Count("] TakeProduction"), 1);
    EXPECT_EQ(Shown(), "");

    Client.Server().ReleaseHeld();
    Client.WaitUntil([&] { return !Shown().empty(); });
    EXPECT_EQ(Shown(), "<sprite=9>120 <color=#00ff00>+<sprite=9>60</color>");
    EXPECT_TRUE(Element->Node().Find("Bonus")->IsActive());
    EXPECT_TRUE(AppController::Input()->BattleshipUIEnabled());
    // The balance may arrive after the text, so it is waited for. It is measured from the count
    // before the tap, as the player may own some already.
    Client.WaitUntil([&] { return AppController::Currency()->Count(Lab) == before + 180; });
    EXPECT_EQ(AppController::Currency()->Count(Made), 0);
}

TEST_F(Generator, WithoutPremiumOnlyTheAmountAndATruncatedBonusStillShows) {
    Produce(7, false);
    Element->ClickTrigger();
    Client.WaitUntil([&] { return !Shown().empty(); });
    EXPECT_EQ(Shown(), "<sprite=9>7");
    EXPECT_FALSE(Element->Node().Find("Bonus")->IsActive());

    // 1.25 of 5 would be a bonus of 1.25, shown as 1.
    MechanicConfig::Instance()->PremiumTechPointCoeff = 1.25f;
    Produce(5, true);
    Element->ClickTrigger();
    // The label still holds the first collection's text, so waiting for it to be filled would end
    // at once. The wait is for a different text instead.
    Client.WaitUntil([&] { return Shown() != "<sprite=9>7"; });
    EXPECT_EQ(Shown(), "<sprite=9>5 <color=#00ff00>+<sprite=9>1</color>");
    Client.ChecksMirror = false; // The coefficient was changed on the client's side alone.
}

// A part behind an unlock tutorial only warns until that tutorial is done, and then leads where it names.
TEST_F(Generator, APartBehindAnUnfinishedTutorialOnlyWarnsAndOpensOnceItIsDone) {
    Client.Compile({{"test_lobby/test_part.yaml", R"(
UiBattleShipElement: {Type: CommandPlace, WarningDescription: lobby_menu_locked}
)"}});
    const Ref<UiBattleShipElement> part =
        Instantiate(Ref<SceneObject>(Client.Load<SceneObject>("test_part")))->GetComponent<UiBattleShipElement>();
    const Ptr<TutorialConfig> lesson =
        ConfigId<TutorialConfig>(AssetResolver::MakeId("Assets/Editor/Configs/tutorials/SteeringTutorial.asset"))
            .Load();
    // The lesson is dereferenced from here on, so the test stops if the config did not load.
    ASSERT_TRUE(lesson);
    // The sample's templates name no such tutorial yet, so the test gives the part one as its author would.
    const ClassInfo& info = ClassOf<UiBattleShipElement>();
    *static_cast<ConfigLink<TutorialConfig>*>(info.FindField("TutorialCompleted")->In(info.AddressOf(*part))) =
        ConfigLink<TutorialConfig>(lesson);
    ASSERT_FALSE(AppController::Tutorial()->IsCompleted(*lesson));
    const auto onMap = [] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); };

    part->ClickTrigger();
    Client.Run(0.5f);
    EXPECT_TRUE(Client.Sees("This is not open yet."));
    EXPECT_FALSE(onMap());
    // The old warning has to be gone before the second tap, or the last check would find its text
    // and fail for the wrong reason.
    WarningWindow::CloseWarning();
    Client.Run(0.5f);

    // Marked as done in the client's settings with the lesson's own version; the next line makes
    // sure the tutorial manager takes it as completed.
    Settings::Instance()->CompleteTutorial(lesson->ConfigId(), lesson->Version);
    ASSERT_TRUE(AppController::Tutorial()->IsCompleted(*lesson));
    part->ClickTrigger();
    Client.WaitUntil(onMap);
    EXPECT_FALSE(Client.Sees("This is not open yet."));
}

// Types that are no platform give -1. The first three rows must stay the stages, because the way
// back runs over just those: index 0 gives Stage1 and not GeneratorMiddle, though both map to 0.
// Index 3 is one past the last platform and gives None.
TEST(PlatformIndex, EachStageAndItsGeneratorNameTheSameStage) {
    const struct {
        BattleshipMenuType Type;
        int32_t Index;
    } cases[] = {{BattleshipMenuType::Stage1, 0},        {BattleshipMenuType::Stage2, 1},
                 {BattleshipMenuType::Stage3, 2},        {BattleshipMenuType::GeneratorMiddle, 0},
                 {BattleshipMenuType::GeneratorLeft, 1}, {BattleshipMenuType::GeneratorRight, 2},
                 {BattleshipMenuType::Hangar, -1},       {BattleshipMenuType::StageFake1, -1}};
    for (const auto& [type, index] : cases)
        EXPECT_EQ(PlatformUIUtility::GetPlatformIndexByType(type), index) << static_cast<int32_t>(type);
    // And back to the stage's own entry, where the turret window and the platform editor return to.
    for (const auto& [type, index] : std::span(cases, 3))
        EXPECT_EQ(PlatformUIUtility::GetStageTypeByIndex(index), type);
    EXPECT_EQ(PlatformUIUtility::GetStageTypeByIndex(3), BattleshipMenuType::None);
}

} // namespace
} // namespace corvane
