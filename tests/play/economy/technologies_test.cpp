/*
 * Researches technologies and raises the laboratory through the client, checking prices, level
 * caps, refusals and events. Boot must come first in each test, as it grants tech points and
 * subscribes the handlers that fill changed and fails. States that would take long to play are
 * written straight into the server's model and pushed to the client, and the test then waits until
 * the client shows them. Upgrades go through the technology manager, whose callback tells only
 * that the attempt is over; the outcome is read from levels, balances and fails.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/economy/technologies/technology_manager.h"
#include "game/model/mechanics/lab_config.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<TechnologyConfig> Technology(std::string_view name) {
    return ResourceSystem::Load<TechnologyConfig>(ConfigUtils::IdOf(Args("technologies/{0}", name)));
}

class Technologies : public testing::Test {
protected:
    // Needed before the client boots, as Boot below grants currency with a cheat.
    Technologies() { client.ServerSetup.AllowsCheats = true; }

    // With the tech points of a mission or two.
    void Boot() {
        client.Boot();
        AddCurrency(client, "TechPoints", 30);
        // Records the new value of each change in order. Changes made with SetOnServer land here
        // too, not only paid upgrades.
        AppController::Technology()->TechnologyChangeEvent.Add(
            Owner::None(), [&](const Ptr<TechnologyData>& data) { changed.push_back(data->Value); });
        AppController::Technology()->TechnologyUpgradeFail.Add(
            Owner::None(), [&](const std::string& error) { fails.push_back(error); });
    }

    // Goes through the concrete manager; with another implementation behind the interface, the
    // reference cast would throw std::bad_cast.
    static std::vector<std::string> Conditions() {
        return dynamic_cast<TechnologyManager&>(*AppController::Technology()).GetUpgradeLabConditions();
    }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    // The level as the client knows it, which can trail the server until the event has arrived.
    static int32_t Level(std::string_view name) {
        return AppController::Technology()->GetData(*Technology(name))->Value;
    }

    // Sets the level on the server, which pushes it as an upgrade does.
    void SetOnServer(std::string_view name, int32_t value) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            std::vector<ServerData::Technology>& records = *turn.Me().Model().technologies;
            const ResourceId id = Technology(name)->ToResourceId();
            // A technology may have no record on the server yet. One is then appended with only
            // its id, and the level is set below for old and new records alike.
            auto record = std::ranges::find(records, id, &ServerData::Technology::config);
            if (record == records.end())
                record = records.insert(records.end(), {.config = id});
            record->value = value;
            // The event carries a copy of the finished record, so it has to be filled after the
            // value is set.
            TechnologyChangedEventResponse event;
            event.Data = *record;
            turn.Me().Push(event);
        });
        // Returning only when the client has caught up lets a test use the new level on its next
        // line.
        client.WaitUntil([&] { return Level(name) == value; });
    }

    // The callback has no result and runs for a refused upgrade too, so this returns either way.
    // After a success, callers still wait for the level itself.
    void Upgrade(std::string_view name, bool byCrystals) {
        bool called = false;
        AppController::Technology()->UpgradeTechnology(*Technology(name), byCrystals,
                                                       {Owner::None(), [&] { called = true; }});
        client.WaitUntil([&] { return called; });
    }

    ClientDriver client;
    std::vector<int32_t> changed;
    std::vector<std::string> fails;
};

TEST_F(Technologies, OfANewAccountStartAtZeroInALaboratoryOfLevelOne) {
    Boot();
    const Ref<ITechnologyManager> lab = AppController::Technology();
    EXPECT_EQ(lab->LabLevel(), 1);
    ASSERT_EQ(lab->Technologies().size(), 3u);
    for (const Ptr<TechnologyData>& technology : lab->Technologies())
        EXPECT_EQ(technology->Value, 0) << technology->Config->ToString();
    // The table of caps: a laboratory of level 1 allows technologies up to 5, and the last level,
    // 5, allows 25.
    EXPECT_EQ(lab->MaxLabLevel(), 5);
    EXPECT_EQ(lab->GetMaxTechLevel(), 25);
    EXPECT_EQ(lab->GetMaxAvailableTechLevel(1), 5);
    EXPECT_EQ(lab->GetMaxAvailableTechLevel(9), 25) << "past the last row, the last row holds";
    EXPECT_EQ(lab->GetUpgradePrice(*Technology("Plating")).Value, 20);
    EXPECT_EQ(lab->GetUpgradeByCrystalsPrice(*Technology("Plating")).Value, 2);
    EXPECT_EQ(lab->GetUpgradeLabPrice().Value, 500);
    // The 30 points granted by Boot cover the price of 20.
    EXPECT_TRUE(lab->CanBeUpgrade(*Technology("Plating"))) << "a mission or two pays for a first level";
}

TEST_F(Technologies, AnUpgradeChargesItsPricePointAndComesBackAsTheServersEvent) {
    Boot();
    // Taken after Boot, so the checks below see only what the upgrades cost.
    const int32_t points = HeldCurrency("TechPoints");
    const int32_t crystals = HeldCurrency("Crystals");
    Upgrade("Plating", false);
    client.WaitUntil([&] { return Level("Plating") == 1; });
    // Each way of paying touches one currency: here the points fall by 20 and the crystals stay.
    EXPECT_EQ(HeldCurrency("TechPoints"), points - 20);
    EXPECT_EQ(HeldCurrency("Crystals"), crystals);

    Upgrade("Plating", true); // Level 1 costs 3 crystals.
    client.WaitUntil([&] { return Level("Plating") == 2; });
    EXPECT_EQ(HeldCurrency("Crystals"), crystals - 3);
    EXPECT_EQ(HeldCurrency("TechPoints"), points - 20);
    EXPECT_EQ(changed, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(fails.empty());

    SetOnServer("Plating", 2); // Unchanged: nothing is raised.
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(Technologies, AreRefusedAtTheLaboratorysCapAndWithoutTheMoneyWithoutAsking) {
    Boot();
    // Level 5 is the cap of a level 1 laboratory, so the next upgrade must be turned down.
    SetOnServer("Ordnance", 5);
    // Far more than an upgrade costs, so that lack of money cannot be the reason for the refusal.
    AddCurrency(client, "TechPoints", 10000);
    const int32_t points = HeldCurrency("TechPoints");
    changed.clear();
    Upgrade("Ordnance", false);
    // The message names the laboratory level that would allow the upgrade.
    EXPECT_EQ(fails, (std::vector<std::string>{"Laboratory lvl 2"}));
    EXPECT_EQ(HeldCurrency("TechPoints"), points);

    // The highest level of all wins over the laboratory's cap.
    SetOnServer("Reactor", AppController::Technology()->GetMaxTechLevel());
    Upgrade("Reactor", false);
    EXPECT_EQ(fails.back(), LabConfig::Instance()->MaxLevelTechnologyString);

    // Past the last price point, nothing is affordable.
    SetOnServer("Plating", 4);
    // Raises the laboratory without paying for it, so that its cap no longer hides the price
    // check.
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Player().LabLevel = 3;
        turn.Me().PushPlayer();
    });
    client.WaitUntil([&] { return AppController::Technology()->LabLevel() == 3; });
    SetOnServer("Plating", 10);
    // Where the price points end, the price is the largest int32_t, which the points held cannot
    // reach.
    EXPECT_EQ(AppController::Technology()->GetUpgradePrice(*Technology("Plating")).Value, 2147483647);
    Upgrade("Plating", false);
    EXPECT_EQ(fails.back(), LabConfig::Instance()->NoCurrencyString);
    EXPECT_EQ(HeldCurrency("TechPoints"), points);
}

TEST_F(Technologies, TheLaboratoryRisesToTheNextLevelWhenItsRequirementsAreMet) {
    Boot();
    const Ref<ITechnologyManager> lab = AppController::Technology();
    EXPECT_EQ(lab->GetLabCapCondition(), "Bring one technology to level 1 first.");
    SetOnServer("Plating", 1);
    EXPECT_EQ(lab->GetLabCapCondition(), "");
    // With one level researched, two of the three required are still open.
    EXPECT_EQ(Conditions(),
              (std::vector<std::string>{"Research 2 more technology levels first.", "Reach mission 3 first."}));
    EXPECT_FALSE(lab->CanUpgradeLab());

    // Together with Plating's one level this makes three.
    SetOnServer("Ordnance", 2);
    // With the 30 from Boot this is 530, which leaves 30 after the price of 500.
    AddCurrency(client, "TechPoints", 500);
    int raised = 0;
    lab->LabLevelChangeEvent.Add(Owner::None(), [&] { ++raised; });
    std::optional<bool> ok;
    int32_t levelInCallback = 0;
    lab->UpgradeLab(lab->LabLevel() + 1, {Owner::None(), [&](bool success) {
                                              ok = success;
                                              // Read inside the callback, because a check after
                                              // the wait could not tell whether the level or the
                                              // answer came first.
                                              levelInCallback = lab->LabLevel();
                                          }});
    client.WaitUntil([&] { return ok.has_value(); });
    EXPECT_TRUE(*ok);
    EXPECT_EQ(levelInCallback, 2) << "the new level is pushed before the answer";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(HeldCurrency("TechPoints"), 30);
    EXPECT_EQ(lab->GetMaxAvailableTechLevel(lab->LabLevel()), 10);
}

TEST_F(Technologies, AtTheLaboratorysLastLevelOnlyItsMaximumIsLeft) {
    Boot();
    // Sets the last level directly; only what the client makes of it is tested.
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Player().LabLevel = 5;
        turn.Me().PushPlayer();
    });
    const Ref<ITechnologyManager> lab = AppController::Technology();
    client.WaitUntil([&] { return lab->LabLevel() == 5; });
    EXPECT_TRUE(lab->IsLabMaxLevel());
    // This one line stands in place of the requirements for a next level.
    EXPECT_EQ(Conditions(), (std::vector<std::string>{"The laboratory is at its highest level."}));
    EXPECT_FALSE(lab->CanUpgradeLab());
}

} // namespace
} // namespace corvane
