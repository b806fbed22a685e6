#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/model/mechanics/addons/addon_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The schedule rules are the server's; here a test turns them.
struct TurnedRule final : Object, IRuleData {
    // Read afresh by each State call, so an assignment counts from the next question on, without
    // any notification.
    RuleState Is = RuleState::Inactive;
    RuleState State() const override { return Is; }

    // Declared ahead of Schedule, which is built from it; members are initialized in the order of
    // declaration.
    Ptr<const ServerData::ServerRule> Record = Make<DefaultServerRule>();
    RulePeriod None = RulePeriod::CreateZero();
    corvane::ScheduleCalculator Schedule{Record};
    const Ptr<const ServerData::ServerRule>& Config() const override { return Record; }
    const RulePeriod& Period() const override { return None; }
    const RulePeriod& RealPeriod() const override { return None; }
    const IScheduleCalculator& ScheduleCalculator() const override { return Schedule; }
    // No switch is ever due by the clock: the state changes when a test assigns it.
    DateTime GetNextSwitchTo(RuleStateMask) const override { return DateTime::MaxValue; }
};

struct TurnedRules final : Object, IRuleManager {
    Ptr<TurnedRule> Winter = Make<TurnedRule>();
    Ptr<TurnedRule> Spring = Make<TurnedRule>();
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    // Spring's id gets Spring, any other valid id gets Winter, and an invalid one gets null. An
    // add-on bound to a further rule would therefore follow Winter.
    Ref<IRuleData> Rule(ConfigId<RuleConfig> configId) override {
        if (configId == ConfigId<RuleConfig>(ConfigUtils::IdOf("rules/Spring")))
            return Spring;
        return configId.Valid() ? Winter : nullptr;
    }
    std::vector<Ref<IRuleData>> Rules() const override { return {Winter, Spring}; }
    // The callback is dropped, so nobody hears of a changed state. The tests ask HasChanges
    // instead.
    Token SubscribeOnRuleChange(ConfigId<RuleConfig>, Callback<void(const IRuleData&)>) override { return {}; }
    bool Check(const RuleCondition*) const override { return true; }
    bool CheckCondition(ConfigId<RuleConfig>, bool, float, float) const override { return true; }
};

class Addons : public testing::Test {
protected:
    // Client and server get the same package, so their configs agree. The bundle is loaded before
    // the add-ons because Badge reads its sprite from it.
    void Start(const std::filesystem::path& package = {}) {
        if (!package.empty())
            client.Options.Package = client.ServerSetup.Package = package;
        client.Boot();
        // Empty until the callback comes, so the wait ends on failure as well as on success.
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("Sprites", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        addons->LoadAddons(rules, AppController::Assets());
    }

    // Asks for the same original path each time. The path of the sprite that comes back tells
    // whether a replacement is in force.
    static std::string Badge() {
        return AppController::Assets()->Load<Sprite>("Assets/Bundles/Sprites/1.0/density_badge.svg")->Path();
    }
    static std::string RestartText() { return AppController::String()->GetValueByKey("code_restart_app"); }

    ClientDriver client;
    Ptr<TurnedRules> rules = Make<TurnedRules>();
    Ptr<AddonManager> addons = Make<AddonManager>();
};

TEST_F(Addons, AnAddOnTakesEffectWithTheApplyThatFollowsItsRule) {
    Start();
    // The invalid id, meaning no add-on at all, counts as loaded.
    EXPECT_TRUE(addons->IsLoaded(ConfigId<AddonConfig>::Invalid));
    EXPECT_FALSE(addons->HasChanges());
    addons->Apply();
    EXPECT_EQ(Badge(), "Assets/Bundles/Sprites/1.0/density_badge.svg");
    EXPECT_EQ(RestartText(), "Restarting…");

    rules->Winter->Is = RuleState::Active;
    EXPECT_TRUE(addons->HasChanges());
    // A changed rule is merely pending: the text stays as it was until Apply.
    EXPECT_EQ(RestartText(), "Restarting…");
    addons->Apply();
    EXPECT_FALSE(addons->HasChanges());
    EXPECT_EQ(Badge(), "Assets/Bundles/Sprites/1.0/winter_badge.svg");
    EXPECT_EQ(RestartText(), "Restarting… Stay warm, pilot!");
    // The winter add-on brings no load screen, so the name passed in comes back.
    EXPECT_EQ(addons->GetLoadScreen("Prefabs/SampleLoadscreen"), "Prefabs/SampleLoadscreen");

    // Notify is not Active, so the add-on goes off with the next Apply just as it would for
    // Inactive.
    rules->Winter->Is = RuleState::Notify;
    EXPECT_TRUE(addons->HasChanges());
    addons->Apply();
    EXPECT_EQ(Badge(), "Assets/Bundles/Sprites/1.0/density_badge.svg");
    EXPECT_EQ(RestartText(), "Restarting…");
}

TEST_F(Addons, AnAddOnWhoseRuleDataHasGoneIsOff) {
    Start();
    rules->Winter->Is = RuleState::Active;
    addons->Apply();
    EXPECT_EQ(RestartText(), "Restarting… Stay warm, pilot!");

    rules->Winter = Make<TurnedRule>(); // The rule the add-on was made with is gone, whatever its successor says.
    rules->Winter->Is = RuleState::Active;
    // The add-on is inactive at once, but its replacements stay in place until Apply, which is why
    // HasChanges is true as well.
    EXPECT_FALSE(addons->IsActive(ConfigId<AddonConfig>(ConfigUtils::IdOf("addons/WinterAddon"))));
    EXPECT_TRUE(addons->HasChanges());
    addons->Apply();
    EXPECT_EQ(RestartText(), "Restarting…");
}

TEST_F(Addons, ARuleThatNobodyCanAskYetKeepsItsAddOnOff) {
    Start();
    // Loads the add-ons a second time, now with no rule manager to ask. An add-on that names a
    // rule then stays off instead of failing.
    addons->LoadAddons(nullptr, AppController::Assets());
    EXPECT_FALSE(addons->IsActive(ConfigId<AddonConfig>(ConfigUtils::IdOf("addons/WinterAddon"))));
    addons->Apply();
    EXPECT_EQ(RestartText(), "Restarting…");
}

TEST_F(Addons, TheLowestPriorityWinsAndOneWithoutARuleIsAlwaysOn) {
    // The rules that the sample's game events, board and tournament name stay, unlisted, so that the variant compiles.
    const SampleVariant game({{"configs/rules.yaml", "{type: RuleConfig, records: {WinterEvent: {}, Spring: {}, "
                                                     "DailyBonusHours: {}, DawnSupply: {}, ConvoyDays: {}, "
                                                     "TournamentWeek: {}, SpringSeason: {}, SupplyHours: {}, "
                                                     "SurveySeason: {}}}"},
                              {"configs/RuleManagerConfig.yaml", "Rules: [WinterEvent, Spring]"},
                              {"configs/AddonManagerConfig.yaml", "Addons: [Late, Early, Always]"},
                              {"configs/addons.yaml", R"(
type: AddonConfig
records:
  Late:
    Priority: 5
    ActiveRule: Spring
    ReplacedLocalization: [{Origin: code_restart_app, New: code_restart_app_language}]
    LoadScreen: Prefabs/RestartAppScreen
    SceneBundles: [{SceneConfig: Lobby, Bundles: [common, Sprites]}]
  Early:
    Priority: 1
    ActiveRule: WinterEvent
    ReplacedLocalization: [{Origin: code_restart_app, New: code_restart_app_winter}]
  Always:
    Priority: 9
    SceneBundles: [{SceneConfig: Lobby, Bundles: [sounds]}]
)"}});
    Start(game.Package());
    const auto addon = [](std::string_view name) {
        return ConfigId<AddonConfig>(ConfigUtils::IdOf(Args("addons/{0}", name)));
    };
    const ConfigId<SceneConfig> lobby(ConfigUtils::IdOf("scenes/Lobby"));
    // Always names no rule, so it is active from the start. It still has to be applied before it
    // is loaded, hence the pending change.
    EXPECT_TRUE(addons->IsActive(addon("Always")));
    EXPECT_FALSE(addons->IsActive(addon("Early")));
    EXPECT_TRUE(addons->HasChanges());
    addons->Apply();
    EXPECT_TRUE(addons->IsLoaded(addon("Always")));
    EXPECT_EQ(addons->GetRequiredBundles(lobby), std::vector<std::string>{"sounds"});

    rules->Winter->Is = RuleState::Active;
    rules->Spring->Is = RuleState::Active;
    addons->Apply();
    // Early and Late both replace this string. Early has priority 1 against 5, so its winter text
    // wins.
    EXPECT_EQ(RestartText(), "Restarting… Stay warm, pilot!");
    // Bundles are joined, not chosen between: two come from Late and one from Always.
    EXPECT_EQ(addons->GetRequiredBundles(lobby), (std::vector<std::string>{"common", "Sprites", "sounds"}));
    // Early sets no load screen, so the one from Late is used although its priority is lower. The
    // choice is made for each setting separately.
    EXPECT_EQ(addons->GetLoadScreen("Prefabs/SampleLoadscreen"), "Prefabs/RestartAppScreen");
    // No add-on lists bundles for this scene id.
    EXPECT_TRUE(addons->GetRequiredBundles(ConfigId<SceneConfig>(7)).empty());

    rules->Winter->Is = RuleState::Inactive;
    EXPECT_TRUE(addons->HasChanges());
    // IsLoaded tells what was last applied, whereas IsActive follows the rule. Early stays loaded
    // until the Apply below.
    EXPECT_TRUE(addons->IsLoaded(addon("Early")));
    addons->Apply();
    EXPECT_FALSE(addons->IsLoaded(addon("Early")));
    // With Early gone, the replacement from Late comes through, since Spring is still active.
    EXPECT_EQ(RestartText(), "Changing the language…");
}

} // namespace
} // namespace corvane
