#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"
#include "game/presentation/screens/battle/carrier/carrier_scores.h"
#include "local_server/core/turn.h"
#include "play/carrier/raid_fixture.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <numeric>

namespace corvane {
namespace {

// A tournament raid on a bot of the player's bucket, which flies the sample's full carrier; the tournament's mode gives
// the pilot's ship the effect that shows its scores. Every turret destroyed scores for the tournament, its label over
// the turret shows the scores and flies them to the HUD's counter, and every platform that falls opens the window that
// counts its scores up while its time counts down.
class TournamentRaid : public testing::Test {
protected:
    TournamentRaid() {
        // A platform's scores count the carrier's clock less the time that the platforms before it scored, so the
        // last to fall scores only if it falls with more time left than those did. A Kestrel never upgraded clears
        // the middle platform's four heavier turrets with a second or two to spare, or none, as the platforms' order
        // falls; at level 5, as a player who has spent some coins on it flies it, with twenty.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            const ResourceId kestrel(ConfigUtils::IdOf("ships/Kestrel"));
            for (ServerData::Item& item : *model.items)
                if (item.Config == kestrel)
                    item.Level = 5;
        };
        client.Boot(); // It begins on a Wednesday, while the sample's tournament runs.
        battle = AppController::Gameplay();
    }

    template <class Check>
    void Fetch(Check check) {
        bool arrived = false;
        Token token = check(Action(&owner, [&] { arrived = true; }));
        client.WaitUntil([&] { return arrived; });
        token.Dispose();
    }

    bool Fighting() const { return battle->Data() && battle->Data()->State == GameplayState::Started; }

    int32_t Total() const {
        const Ref<IGameplayScoreSystem> score = battle->Context() ? battle->Context()->Score() : nullptr;
        return score ? score->TournamentScore() : -1;
    }

    // What the client last sent as the end of a battle.
    boost::json::object LastResultSent() const {
        const std::string line = client.Lines.Last("\"request\":\"CompleteMissionRequest\",\"requestId\"");
        const size_t json = line.find('{');
        if (json == std::string::npos)
            return {};
        return boost::json::parse(line.substr(json)).as_object().at("result").as_object();
    }

    template <class T>
    std::vector<Ref<T>> Live() {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& root : client.GetWorld().Roots())
            for (const Ref<T>& component : root->GetComponentsInChildren<T>())
                found.push_back(component);
        return found;
    }

    // Owns the test's listeners.
    Object owner;
    ClientDriver client;
    Ref<GameplayManager> battle;
};

TEST_F(TournamentRaid, TheScoreCounterFollowsEachTurretAndPlatformDestroyed) {
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    ASSERT_TRUE(tournament->CanAttack());
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
    const PlayerId enemy = tournament->Enemies().front()->User->Uid();
    std::optional<bool> heard;
    tournament->Attack(enemy, nullptr, {}, {&owner, [&](bool answered, uint64_t) { heard = answered; }});
    client.WaitUntil([&] { return heard.has_value(); });
    ASSERT_TRUE(*heard);
    client.WaitUntil([&] { return Fighting() && battle->Carrier(); });
    const Ref<CarrierBehaviour> carrier = battle->Carrier();
    ASSERT_TRUE(battle->Options()->TournamentLeague.Valid());
    ASSERT_TRUE(carrier->Descriptor());
    size_t turrets = 0;
    for (const PlatformDescriptor& platform : OrEmpty(carrier->Descriptor()->Platforms))
        turrets += OrEmpty(platform.Turrets).size();
    ASSERT_EQ(turrets, 10u) << "the bot flies the sample's full carrier";

    // The HUD's counter, which the flying scores land on.
    std::vector<Ref<GameplayTournamentScoreFlyIconTarget>> counters = Live<GameplayTournamentScoreFlyIconTarget>();
    ASSERT_EQ(counters.size(), 1u) << "the tournament panel is shown";
    const Ref<GameplayTournamentScoreFlyIconTarget> counter = counters.front();
    EXPECT_EQ(counter->Scores(), 0);

    // Each turret: what it scored, that the battle's total had it already, and the label that came up for it.
    std::vector<int> turretScores;
    std::vector<std::string> labels;
    int32_t running = 0;
    battle->TournamentTurretScoreEvent.Add(&owner, [&](Body& turret, int scores) {
        turretScores.push_back(scores);
        EXPECT_GT(scores, 0);
        running += scores;
        EXPECT_EQ(Total(), running) << "counted before it is shown";
        std::string shown;
        const Ref<Canvas>& canvas = UIRoot::FlyIconCanvas();
        ASSERT_TRUE(canvas);
        // The label stands over its turret as the battle's camera shows it, where the scores' icons set off from; a
        // label placed at the turret's point of the battle would stand at the interface's corner.
        const Ref<Camera> camera = GameCamera::GameplayCamera();
        ASSERT_TRUE(camera);
        const Vector2 seen = camera->WorldToScreenPoint(turret.Node().Position()).XY();
        for (const Ref<TurretScores>& label : canvas->Node().GetComponentsInChildren<TurretScores>())
            if (label->Target().x == turret.Node().Position().x && label->Target().y == turret.Node().Position().y) {
                if (const Ref<Label> text = label->Node().GetComponentInChildren<Label>())
                    shown = text->Text();
                const Rect over = RectTransform::On(label->Node())->ScreenRect();
                EXPECT_TRUE(over.Contains(seen))
                    << over.ToString() << " is not over the turret at " << seen.x << ", " << seen.y;
            }
        labels.push_back(shown);
    });
    std::vector<int> platformScores;
    battle->TournamentPlatformScoreEvent.Add(&owner, [&](std::chrono::milliseconds time, int scores) {
        platformScores.push_back(scores);
        running += scores;
        EXPECT_EQ(Total(), running) << "counted before it is shown";
        EXPECT_GT(time.count(), 0) << "a platform that fell in time";
    });

    // While the raid runs, the counter never shows more than the battle scored, and each platform's window counts its
    // scores up from 0 and its time down to 0.
    // Each opening of the window: the highest scores and the lowest time that it showed.
    std::vector<std::pair<int32_t, int32_t>> windows;
    bool open = false;
    int32_t highest = 0;
    // The first platform is the one that the pilot can clear soonest, as a player offered the choice would take: one
    // left to the countdown's draw may be the middle one, whose four heavier turrets outlast the first minute.
    const int32_t first = RaidFixture::TapTheWeakestMarker(client, *carrier);
    ASSERT_GE(first, 0);
    client.WaitUntil([&] { return carrier->CurrentStage() == first + 1; }, 20);
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil(
        [&] {
            EXPECT_LE(counter->Scores(), Total());
            highest = std::max(highest, counter->Scores());
            const std::vector<Ref<PlatformScoresView>> views = Live<PlatformScoresView>();
            EXPECT_LE(views.size(), 1u);
            if (!views.empty()) {
                if (!open) {
                    EXPECT_EQ(views.front()->Scores(), 0) << "the window opens at 0";
                    // Its two numbers say what they are.
                    const auto words = [&](std::string_view path) -> std::string {
                        const Ref<SceneObject> part = views.front()->Node().Find(path);
                        const Ref<Label> label = part ? part->GetComponent<Label>() : nullptr;
                        return label ? label->Text() : "no " + std::string(path);
                    };
                    EXPECT_EQ(words("Face/Caption"), "Time left");
                    EXPECT_EQ(words("Face/Scores"), "Points: +0");
                    windows.emplace_back(0, views.front()->Time());
                }
                windows.back().first = std::max(windows.back().first, views.front()->Scores());
                windows.back().second = std::min(windows.back().second, views.front()->Time());
            }
            open = !views.empty();
            return !Fighting();
        },
        400))
        << "the raid ends";
    ASSERT_EQ(battle->Data()->State, GameplayState::Completed);

    ASSERT_EQ(turretScores.size(), 10u) << "each turret scored once";
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], "+" + std::to_string(turretScores[i])) << "the label of turret " << i;
    EXPECT_EQ(platformScores.size(), 3u) << "each platform fell with time left";
    const int32_t scored = std::accumulate(turretScores.begin(), turretScores.end(), 0) +
                           std::accumulate(platformScores.begin(), platformScores.end(), 0);
    EXPECT_EQ(Total(), scored) << "the battle's total is what the labels and windows showed";
    EXPECT_GT(highest, 0) << "the counter rose as the scores landed";

    ASSERT_EQ(windows.size(), platformScores.size()) << "a window for each platform";
    std::vector<int> counted;
    for (const auto& [scores, time] : windows) {
        counted.push_back(scores);
        EXPECT_EQ(time, 0) << "its time counted down to 0";
    }
    EXPECT_EQ(counted, platformScores) << "each window counted its own platform's scores, in the order they fell";

    // Once every flight has landed the counter holds the total, and the windows have closed themselves.
    client.WaitUntil([&] { return counter->Scores() == Total() && Live<PlatformScoresView>().empty(); }, 20);

    // The result carries what the scores were counted from: every turret on its platform, and each platform's time.
    client.WaitUntil([&] { return !LastResultSent().empty(); });
    const boost::json::object sent = LastResultSent();
    EXPECT_EQ(sent.at("isVictory"), true);
    int64_t kills = 0;
    for (const boost::json::value& record : sent.at("platformData").as_array()) {
        const boost::json::object& platform = record.as_object();
        EXPECT_TRUE(platform.at("completed").as_bool());
        EXPECT_EQ(platform.at("turretKillCount"), platform.at("turretCount"));
        EXPECT_GT(platform.at("platformTime").to_number<int64_t>(), 0);
        kills += platform.at("turretKillCount").to_number<int64_t>();
    }
    EXPECT_EQ(kills, 10);
    client.Run(1);
    const int32_t rating = tournament->Rating();
    EXPECT_GT(rating, 1000) << "the won raid raised the rating";

    // The result sent again, as a client that lost the answer would, and a result for a raid that never started: both
    // are refused, and the rating stays as the one raid left it.
    const auto send = [&](const MissionResultData& result) {
        std::optional<StatusCode> status;
        auto request = Make<CompleteMissionRequest>(
            result, CompleteMissionRequest::Reply(
                        &owner, [&](const Ptr<CompleteMissionResponse>& answer) { status = answer->Status; }));
        request->SkipRequestError = true;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return status.has_value(); });
        return *status;
    };
    const MissionResultData again = FromPlainJson<MissionResultData>(boost::json::serialize(sent));
    EXPECT_NE(send(again), StatusCode::Ok);
    MissionResultData unknown = again;
    unknown.Flight += 1000;
    EXPECT_NE(send(unknown), StatusCode::Ok);
    client.Run(1);
    EXPECT_EQ(tournament->Rating(), rating) << "one raid, paid once";
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    EXPECT_EQ(tournament->GetRating(AppController::Server()->Uid()), rating) << "and so says the table";
}

} // namespace
} // namespace corvane
