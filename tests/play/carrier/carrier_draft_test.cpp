/*
 * Drives the carrier's stage layout from the client's draft through requests to a local server and
 * back. Edits change the draft at once, and the tests then compare three views of the stages: the
 * draft, the client's carrier manager and the server's own inventory. Each test must call Play
 * before anything else, since the helpers reach through the running client, and then AddPlatforms,
 * which sets up the layout that the expectations start from. The cases cover merged edits,
 * restarts, refused edits, a lost request, upgrade hints and layouts that the server rejects.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/faults.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

ResourceId IdOf(std::string_view path) {
    return ResourceId(ConfigUtils::IdOf(path));
}

// The ids follow the order in which the platforms join the account: the starting Bastion is 1,
// then AddPlatforms adds the Citadel as 2 and the second Bastion as 3. Swapping the two Add calls
// would swap the meaning of Citadel and Spare.
constexpr PlatformId Bastion(1), Citadel(2), Spare(3);
const PlatformId None = PlatformId::Invalid;

// A new account's Bastion stands on stage 0; the server adds a Citadel on stage 2 and a second Bastion in stock. The
// device and the server keep their data in folders of the test's own, so both can be started again.
class CarrierDraftTest : public testing::Test {
protected:
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static Ref<CarrierManager> Carrier() { return AppController::Carrier(); }

    // Starts or restarts client and server over the same two folders. The running pair is
    // destroyed first, so that the new one never shares the folders with it, and DataDir has to be
    // set before Boot. References taken from the earlier client, such as a draft, must be fetched
    // again afterwards.
    ClientDriver& Play() {
        client.reset();
        client.emplace(shared / "device");
        client->ServerSetup.DataDir = shared / "server";
        client->Boot();
        return *client;
    }

    void AddPlatforms() {
        client->Server().Change(Uid(), [](Turn& turn) {
            // The last argument is the stage, with -1 for stock. Before :: only types and
            // namespaces are looked up, so this names the server's Carrier and not the fixture's
            // function of that name.
            Carrier::Add(turn, IdOf("platforms/CitadelGeometry"), IdOf("platform_stats/CitadelStats"), 2, 2);
            Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
        });
        // The server's change reaches the client later, so the tests wait for both managers: two
        // platforms stand on stages, while three are owned with the one in stock.
        client->WaitUntil(
            [] { return Carrier()->PlatformCount() == 2 && AppController::Platform()->PlatformCount() == 3; });
    }

    std::vector<PlatformId> DraftStages() const { return Carrier()->Draft().GetStagePlatfroms(); }

    // Rebuilds the layout from the server's inventory, where each platform carries its own
    // position. Stages that no platform claims stay None, and a negative position means stock.
    std::vector<PlatformId> StagesOnServer() {
        std::vector<PlatformId> stages(3, None);
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const server_data::PlatformItem& platform : OrEmpty(turn.Me().Model().carrier->inventory))
                if (platform.position >= 0)
                    stages[static_cast<size_t>(platform.position)] = platform.persistentId;
        });
        return stages;
    }

    // Declared before the client, so it is destroyed after it and the folders outlast the client
    // and server that use them.
    TempDir shared;
    std::optional<ClientDriver> client;
};

TEST_F(CarrierDraftTest, QuickEditsSendTheLatestLayoutInOneFurtherRequestAndSurviveARestartOfBoth) {
    Play();
    AddPlatforms();
    ICarrierDraft& draft = Carrier()->CarrierDraft();
    EXPECT_THAT(DraftStages(), ElementsAre(Bastion, None, Citadel)) << "the draft starts from the server's stages";
    EXPECT_EQ(draft.GetIndex(Spare), -1) << "only in stock";
    int updates = 0;
    const Token counting = AppController::Server()->AddEventListener<CarrierUpdateEventResponse>(
        {Owner::None(), [&](const CarrierUpdateEventResponse&) { ++updates; }});

    // The three edits take the draft from {1, none, 2} to {2, none, 1}, then {3, none, 1}, then
    // {1, none, 3}. The first layout goes out at once, and the later two share the second request.
    EXPECT_TRUE(draft.SwitchPlatform(0, 2));
    EXPECT_TRUE(draft.InsertPlatform(0, Spare)) << "waits for the first answer; the Citadel goes back to stock";
    EXPECT_TRUE(draft.SwitchPlatform(0, 2));
    EXPECT_THAT(DraftStages(), ElementsAre(Bastion, None, Spare)) << "the draft shows the edits at once";
    client->WaitUntil([&] { return StagesOnServer() == std::vector<PlatformId>{Bastion, None, Spare}; });
    // Runs on after the server has the final layout, so that a surplus third request would still
    // be counted.
    client->Step(10);
    EXPECT_EQ(updates, 2) << "three quick edits, two requests";
    EXPECT_THAT(Carrier()->Stages(), ElementsAre(Bastion, None, Spare));
    EXPECT_EQ(Carrier()->PlatformCount(), 2);

    // A turret on the Bastion, and the two platforms swapped once more.
    const Ptr<TurretConfig> hammer = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Hammer")).Load();
    ASSERT_TRUE(AppController::Platform()->PlatformUpdate(Bastion, hammer, 1));
    EXPECT_TRUE(draft.SwitchPlatform(2, 0));
    client->WaitUntil([&] { return StagesOnServer() == std::vector<PlatformId>{Spare, None, Bastion}; });
    client->Step(10);
    // The turret was put at index 1, so the slots before and after it stay empty.
    const std::vector<ResourceId> slots{ResourceId(), hammer->ToResourceId(), ResourceId()};

    Play();
    EXPECT_THAT(Carrier()->Stages(), ElementsAre(Spare, None, Bastion)) << "after a restart of client and server";
    EXPECT_THAT(DraftStages(), ElementsAre(Spare, None, Bastion));
    EXPECT_EQ(AppController::Platform()->GetPlatform(Bastion)->Turrets(), slots);
    // The descriptor lists occupied stages only: two entries for three stages, with Index giving
    // the real stage. The second entry is therefore the Bastion on stage 2, with its turret.
    const std::optional<CarrierDescriptor> descriptor = Carrier()->CarrierDraft().BuildDescriptor();
    ASSERT_TRUE(descriptor && descriptor->Platforms);
    ASSERT_EQ(descriptor->Platforms->size(), 2u);
    EXPECT_EQ((*descriptor->Platforms)[0].Index, 0);
    EXPECT_EQ((*descriptor->Platforms)[1].Index, 2);
    EXPECT_EQ(OrEmpty((*descriptor->Platforms)[1].Turrets), slots);
    // A fake layout holds the given platform on the given stage and nothing elsewhere; stage 3 is
    // past the last one, 2, and yields no layout.
    const auto fake = Carrier()->CarrierDraft().BuildFakeStages(1, Bastion);
    ASSERT_TRUE(fake);
    EXPECT_FALSE((*fake)[0] || (*fake)[2]);
    ASSERT_TRUE((*fake)[1]);
    EXPECT_EQ((*fake)[1]->platformId, Bastion);
    EXPECT_FALSE(Carrier()->CarrierDraft().BuildFakeStages(3, Bastion));
}

TEST_F(CarrierDraftTest, EditsThatNoStageAllowsAreRefusedAndSendNothing) {
    Play();
    AddPlatforms();
    ICarrierDraft& draft = Carrier()->CarrierDraft();
    int updates = 0;
    const Token counting = AppController::Server()->AddEventListener<CarrierUpdateEventResponse>(
        {Owner::None(), [&](const CarrierUpdateEventResponse&) { ++updates; }});

    // Each expected log line is announced before the call that writes it. The valid stages are 0
    // to 2, so 3 is the first one out of range.
    client->ExpectLog("CarrierDraft: Slot 3 is unavailable");
    EXPECT_FALSE(draft.InsertPlatform(3, Spare));
    client->ExpectLog("Platform (PlatformId){ Id=2 } is already installed");
    EXPECT_FALSE(draft.InsertPlatform(0, Citadel)) << "moving takes a switch";
    client->ExpectLog("CarrierDraft: Slot 1 is unavailable data");
    EXPECT_FALSE(draft.SwitchPlatform(0, 1)) << "an empty stage is no switch";
    // Gives a wrongly sent request time to be answered before the count is checked.
    client->Step(10);
    EXPECT_EQ(updates, 0);
    EXPECT_THAT(DraftStages(), ElementsAre(Bastion, None, Citadel));
}

TEST_F(CarrierDraftTest, AnEditAMinuteAfterALostRequestSendsTheLatestLayout) {
    Play();
    AddPlatforms();
    ICarrierDraft& draft = Carrier()->CarrierDraft();
    // An unauthorized answer never reaches the caller: the request is lost.
    client->Server().Plan("CarrierUpdateRequest", Fault::Unauthorized);
    // This layout, {2, none, 1}, is the one that gets lost. The insert below makes the draft {3,
    // none, 1}, which is held back because the first request still counts as unanswered.
    EXPECT_TRUE(draft.SwitchPlatform(0, 2));
    client->Run(1);
    EXPECT_TRUE(draft.InsertPlatform(0, Spare));
    client->Run(1);
    EXPECT_EQ(StagesOnServer(), (std::vector<PlatformId>{Bastion, None, Citadel})) << "within the minute it waits";
    EXPECT_THAT(DraftStages(), ElementsAre(Spare, None, Bastion));
    // A report of the stages meanwhile leaves the waiting edit in the draft.
    client->Server().Change(Uid(), [](Turn& turn) { Carrier::PushCarrier(turn); });
    client->Run(1);
    EXPECT_THAT(Carrier()->Stages(), ElementsAre(Bastion, None, Citadel));
    EXPECT_THAT(DraftStages(), ElementsAre(Spare, None, Bastion));

    // One second past the minute, the lost request no longer blocks sending. The next switch turns
    // {3, none, 1} into {1, none, 3}, and that whole layout is sent, including the insert that had
    // been waiting.
    client->Clock.Advance(TimeSpan::FromSeconds(61));
    EXPECT_TRUE(draft.SwitchPlatform(0, 2));
    client->WaitUntil([&] { return StagesOnServer() == std::vector<PlatformId>{Bastion, None, Spare}; });
    client->Run(1);
    EXPECT_THAT(Carrier()->Stages(), ElementsAre(Bastion, None, Spare));
    EXPECT_THAT(DraftStages(), ElementsAre(Bastion, None, Spare)) << "the pushed stages reach the draft again";
}

// The Citadel and the spare Bastion came while the game ran, so both are new; the installed Bastion has 500 hit points,
// the Citadel 900.
TEST_F(CarrierDraftTest, AStageAsksForAnUpgradeWhileANewPlatformIsStrongerThanItsOwn) {
    Play();
    AddPlatforms();
    const ICarrierDraft& draft = Carrier()->CarrierDraft();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // Without a stage the question covers the whole carrier. Stage 0 makes it true, as the new
    // Citadel's 900 exceeds the 500 there; stage 2 already has 900, and the comparison is strict.
    EXPECT_TRUE(draft.NeedsUpgrade());
    EXPECT_TRUE(draft.NeedsUpgrade(0));
    EXPECT_FALSE(draft.NeedsUpgrade(1)) << "an empty stage";
    EXPECT_FALSE(draft.NeedsUpgrade(2)) << "the Citadel itself";

    platforms->RemoveNewPlatform(Citadel);
    EXPECT_FALSE(draft.NeedsUpgrade()) << "the spare Bastion is no stronger";
    EXPECT_FALSE(draft.NeedsUpgrade(0));
    platforms->RemoveNewPlatform(Spare);
    // With no new platform left the maximum falls to 0, which no installed platform is below.
    EXPECT_EQ(platforms->GetNewMaxHitpoints(), 0);
    EXPECT_FALSE(draft.NeedsUpgrade()) << "nothing is new";
}

// What the editor never sends: the server keeps the carrier as it was and answers with an error.
TEST_F(CarrierDraftTest, TheServerRefusesALayoutThatFillsOrEmptiesAStageOrNamesAPlatformTwiceOrNotOwned) {
    Play();
    AddPlatforms();
    const std::vector<std::vector<PlatformId>> layouts{
        {Bastion, Spare, Citadel},      // fills stage 1
        {Bastion, None, None},          // empties stage 2
        {Bastion, None, Bastion},       // one platform on two stages
        {PlatformId(9), None, Citadel}, // not owned
    };
    // An error answer ends in the restart question, so each layout goes from a run of its own.
    for (const std::vector<PlatformId>& layout : layouts) {
        // The restart keeps the server's data, so each layout meets the same starting stages as
        // long as the refusals before it changed nothing. It also gives a fresh log, which is why
        // one refusal is counted each time.
        Play();
        // Goes straight to the server manager, past the draft and its own checks, so that the
        // server has to judge the layout.
        AppController::Server()->CarrierUpdate(layout, {});
        client->WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
        EXPECT_EQ(client->Lines.Count("Refused CarrierUpdateRequest"), 1) << testing::PrintToString(layout);
        EXPECT_EQ(StagesOnServer(), (std::vector<PlatformId>{Bastion, None, Citadel}));
    }
}

} // namespace
} // namespace corvane
