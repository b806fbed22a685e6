/*
 * Checks a score counter that flying icons raise: a landing adds to the shown number, the battle's
 * own score caps it, and the end of the last flight sets it to that score. The fixture fills the
 * counter's private fields while its object is still inactive. The test then calls the flight
 * callbacks by hand and moves the battle's score separately, so the two can drift apart on
 * purpose.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_target.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<AnimationClip> Clip(std::string name) {
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetSource(0, std::move(name));
    clip->SetLength(1);
    return clip;
}

class TournamentScoreTarget : public BattleFixture {
protected:
    TournamentScoreTarget() {
        ResourceSystem::CreateSingleton<TournamentManagerConfig>();
        const Ref<SceneObject> object = SceneObject::Create("score");
        object->SetActive(false);
        label = object->AddComponent<Label>();
        player = object->AddComponent<AnimationPlayer>();
        player->PlayAutomatically = false;
        target = object->AddComponent<GameplayTournamentScoreFlyIconTarget>();
        SetField(*target, "_count", label);
        SetField(*target, "_animation", player);
        SetField(*target, "_startClip", Clip("rise"));
        SetField(*target, "_finishClip", Clip("settle"));
    }

    Ref<Label> label;
    Ref<AnimationPlayer> player;
    Ref<GameplayTournamentScoreFlyIconTarget> target;
};

TEST_F(TournamentScoreTarget, ItCountsUpAsIconsLandNeverPastTheBattlesScoreAndSettlesOnItAfterTheLastFlight) {
    const Ref<IGameplayScoreSystem> score = Context->Score();
    score->AddTournamentScore(50);
    // The 50 points are added before this, because the counter takes its starting value when it is
    // enabled.
    target->Node().SetActive(true);
    EXPECT_EQ(label->Text(), "50") << "it starts from the battle's score";

    score->AddTournamentScore(30);
    target->OnFly({}, 50, 30);
    EXPECT_TRUE(player->IsPlaying("rise"));
    // Two flights are open from here on, so the first OnFinish leaves one and must not settle.
    target->OnFly({}, 50, 30);
    target->OnFlyOver(5);
    EXPECT_EQ(label->Text(), "55");
    target->OnFinish();
    EXPECT_EQ(target->Scores(), 55) << "one flight is still on its way";
    EXPECT_FALSE(player->IsPlaying("settle"));
    // 55 + 40 would give 95, but the battle's score is 50 + 30 = 80.
    target->OnFlyOver(40);
    EXPECT_EQ(target->Scores(), 80) << "never past the battle's score";

    // No icon lands for these 10 points, so the step from 80 to 90 has to come from the last
    // OnFinish.
    score->AddTournamentScore(10);
    target->OnFinish();
    EXPECT_TRUE(player->IsPlaying("settle"));
    EXPECT_EQ(label->Text(), "90") << "the last flight's end settles on the battle's score";
}

} // namespace
} // namespace corvane
