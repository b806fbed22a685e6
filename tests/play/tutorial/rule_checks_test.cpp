/*
 * Runs a table of one-leaf rules against a freshly booted client and compares each answer with the
 * expected one. The table is filled first, then two dates are stored, and only then are the rules
 * checked, so a rule may name a date before it exists. At the end a tutorial is completed and its
 * rule, false in the table, turns true.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/check_rule_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

CheckRuleConfig Leaf(VarType type) {
    CheckRuleConfig leaf;
    leaf.CheckType = type;
    return leaf;
}

// The leaves read the player's state through the managers of a running client, the sample's new player here.
TEST(RuleChecks, LeavesReadThePlayersStateAndALinkThatNamesNothingFails) {
    ClientDriver client;
    client.Boot();
    const ModeConfigLink story = MechanicConfig::Instance()->StoryModeConfig.Id();
    const CurrencyConfigLink energy = CurrencyManagerConfig::Instance()->EnergyCurrency.Id();

    struct Case {
        std::string_view Name;
        CheckRuleConfig Leaf;
        bool Passes;
    };
    std::vector<Case> cases;
    // Each case starts from a new leaf, so a field that fill does not set keeps its default and
    // nothing carries over from the case before.
    const auto add = [&](std::string_view name, VarType type, auto&& fill, bool passes) {
        CheckRuleConfig leaf = Leaf(type);
        fill(leaf);
        cases.push_back({name, leaf, passes});
    };
    add("no point is flown", VarType::ModePointCompleted, [&](CheckRuleConfig& r) { r.ModeConfig = story; }, true);
    add(
        "point 1 is not flown", VarType::ModePointCompleted,
        [&](CheckRuleConfig& r) { r.ModeConfig = story, r.ModePoint = 1; }, false);
    // The link holds an id but no config stands behind it; the check has to answer false here.
    add(
        "a mode that does not exist", VarType::ModePointCompleted,
        [](CheckRuleConfig& r) { r.ModeConfig = ModeConfigLink(ConfigId<ModeConfig>(0xBADu)); }, false);
    // This pair pins the border: the new player holds exactly 30, so 30 passes and 31 does not.
    add(
        "30 energy is enough for 30", VarType::CurrencyValue,
        [&](CheckRuleConfig& r) { r.CurrencyConfig = energy, r.CurrencyValue = 30; }, true);
    add(
        "but not for 31", VarType::CurrencyValue,
        [&](CheckRuleConfig& r) { r.CurrencyConfig = energy, r.CurrencyValue = 31; }, false);
    // Both ends of the range count: level 1 passes with MinLevel and MaxLevel at 1, and falls
    // below 2..9.
    add("level 1 lies in 1..1", VarType::PlayerLevel, [](CheckRuleConfig& r) { r.MinLevel = r.MaxLevel = 1; }, true);
    add("but not in 2..9", VarType::PlayerLevel, [](CheckRuleConfig& r) { r.MinLevel = 2, r.MaxLevel = 9; }, false);
    add(
        "a tutorial that is not done", VarType::TutorialCompleted,
        [](CheckRuleConfig& r) {
            r.TutorialCompleted = ConfigId<TutorialConfig>(
                AssetResolver::MakeId("Assets/Editor/Configs/tutorials/SteeringTutorial.asset"));
        },
        false);
    add("no tutorial at all", VarType::TutorialCompleted, [](CheckRuleConfig&) {}, false);
    // Nothing is stored under this name, and a missing date lets the rule pass.
    add(
        "no stored date", VarType::AvailableTime, [](CheckRuleConfig& r) { r.AvailableTimeVariableName = "none"; },
        true);
    add(
        "before a far date", VarType::AvailableTime, [](CheckRuleConfig& r) { r.AvailableTimeVariableName = "far"; },
        true);
    add(
        "after a far date", VarType::AvailableTime,
        [](CheckRuleConfig& r) { r.AvailableTimeVariableName = "far", r.AvailableAfter = true; }, true);
    add(
        "after a past date", VarType::AvailableTime,
        [](CheckRuleConfig& r) { r.AvailableTimeVariableName = "past", r.AvailableAfter = true; }, true);
    add(
        "before a past date", VarType::AvailableTime, [](CheckRuleConfig& r) { r.AvailableTimeVariableName = "past"; },
        false);
    add("no result yet", VarType::HasResult, [](CheckRuleConfig&) {}, false);
    // Level 1 lies in 0..9, so the range alone would pass; ForceResultValue is left unset and the
    // forced answer is false.
    add(
        "a forced false over a passing check", VarType::PlayerLevel,
        [](CheckRuleConfig& r) { r.MinLevel = 0, r.MaxLevel = 9, r.ForceResult = true; }, false);
    add("a number without a check", static_cast<VarType>(4), [](CheckRuleConfig&) {}, false);

    // The rules hold only the names, so the dates must be stored before the loop calls Check.
    Settings::Instance()->SetConditionDateTime("far", DateTime(9999, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    Settings::Instance()->SetConditionDateTime("past", ClientDriver::Epoch.AddDays(-1));
    for (const Case& entry : cases)
        EXPECT_EQ(entry.Leaf.Check(), entry.Passes) << entry.Name;

    // A completed tutorial counts once the manager stores it.
    CheckRuleConfig done = Leaf(VarType::TutorialCompleted);
    // Index 7, counted from zero, is the case of the tutorial that is not done; a case added above
    // it shifts the index.
    done.TutorialCompleted = cases[7].Leaf.TutorialCompleted;
    Settings::Instance()->CompleteTutorial(done.TutorialCompleted.ConfigId(), 0);
    EXPECT_TRUE(done.Check());
}

} // namespace
} // namespace corvane
