/*
 * Covers what happens to objects once a stage has spawned them: the custom commands applied to
 * them, the layer they scroll with, and the gameplay tags that events fire. Much of it concerns
 * pooling, which the tests imitate by switching a node off and on again. Whatever one spawn set
 * must be gone by the next, while values authored on the object must return.
 */
#include "game/model/battle/combat/body_helpers.h"
#include "game/model/missions/stage_fixture.h"
#include "game/model/missions/stage_object.h"

namespace corvane {
namespace {

class StageObjectsTest : public StageFixture {};

// Builds a spawn entry with a single command. Its names may be separated by semicolons or commas,
// and spaces around them are cut.
SpawnPrefabConfig Waiting(std::string params) {
    SpawnPrefabConfig entry;
    entry.CustomData = {{{.Command = SpawnPointCustomCommand::WaitForTargetDeath, .Params = std::move(params)}}};
    return entry;
}

TEST_F(StageObjectsTest, ASpawnsTargetTagsLastForThatSpawnOnly) {
    // A pooled escort with authored tags, and a plain pooled object that has no watcher of its own.
    const Ref<SceneObject> escort = SceneObject::Create("escort");
    escort->AddComponent<WaitForTargetDeath>()->Tags = {"leader"};
    const Ref<SceneObject> plain = SceneObject::Create("plain");

    Waiting("boss; guard, wing").ApplyCustomData(*escort);
    Waiting("boss").ApplyCustomData(*plain);
    EXPECT_EQ(escort->GetComponent<WaitForTargetDeath>()->Tags, (std::vector<std::string>{"boss", "guard", "wing"}));
    ASSERT_TRUE(plain->GetComponent<WaitForTargetDeath>());

    // Back to the pool, and out again without the command.
    escort->SetActive(false);
    // Switching off stands for the return to the pool. The added watcher stays on the plain object
    // but loses its tags, whereas the escort gets back the tag it was authored with.
    plain->SetActive(false);
    escort->SetActive(true);
    plain->SetActive(true);
    SpawnPrefabConfig().ApplyCustomData(*escort);
    EXPECT_EQ(escort->GetComponent<WaitForTargetDeath>()->Tags, (std::vector<std::string>{"leader"}));
    EXPECT_TRUE(plain->GetComponent<WaitForTargetDeath>()->Tags.empty()) << "nobody else's target kills it";

    const Made boss = Enemy("boss");
    const Made follower = Spawn({.Name = "follower"});
    // The command also has to work on an object already in battle: the death of the ship tagged
    // boss kills the follower.
    Waiting("boss").ApplyCustomData(*follower.Node);
    KillShip(boss);
    EXPECT_TRUE(follower.Body->IsDead()) << "the watcher of the spawn acts";
}

TEST_F(StageObjectsTest, CommandsWithoutNamesChangeNothing) {
    const Ref<SceneObject> object = SceneObject::Create("object");
    // Both pieces here are empty and are dropped, so no watcher is added. In the next call a lone
    // space stands between the separators. It is not empty until it is trimmed, so it leaves one
    // blank tag.
    Waiting(";,").ApplyCustomData(*object);
    EXPECT_FALSE(object->GetComponent<WaitForTargetDeath>());
    Waiting(", ;").ApplyCustomData(*object);
    ASSERT_TRUE(object->GetComponent<WaitForTargetDeath>());
    EXPECT_EQ(object->GetComponent<WaitForTargetDeath>()->Tags, (std::vector<std::string>{""}));
}

TEST_F(StageObjectsTest, SpawnedObjectsJoinTheGroundUnlessTheirStageObjectSaysOtherwise) {
    Begin();
    // An x other than zero on the ground shows the sideways correction: 1 + 4 = 5. After that the
    // parent's scrolling lowers y from 2 to 2 - 3 = -1.
    Ground->SetPosition({4, 0, 0});
    const Ref<SceneObject> loose = SceneObject::Create("loose");
    loose->SetPosition({1, 2, 0});
    const Ref<SceneObject> air = SceneObject::Create("air");
    SetField(*air->AddComponent<StageObject>(), "Layer", StageObject::Layer::Player);
    const Ref<SceneObject> held = SceneObject::Create("held");
    // Being unshiftable keeps this object off the ground, just as the other layer does for the one
    // before it.
    held->AddComponent<StageObject>()->SetShiftable(false);

    for (const Ref<SceneObject>& object : {loose, air, held})
        Controller->AddToShiftableObjects(object);
    EXPECT_EQ(loose->Parent(), Ground);
    EXPECT_FLOAT_EQ(loose->Position().x, 5) << "moved by the ground's x, then kept in place";
    EXPECT_FALSE(air->Parent());
    EXPECT_FALSE(held->Parent());

    Controller->Shift(3, 0);
    EXPECT_FLOAT_EQ(loose->Position().y, -1) << "it scrolls with the ground";
}

TEST_F(StageObjectsTest, AStageObjectReportsChangesAndComesBackCleanFromItsPool) {
    const Ref<StageObject> object = SceneObject::Create("object")->AddComponent<StageObject>();
    Object owner;
    int changes = 0;
    int disables = 0;
    object->ShiftableChangeEvent.Add(&owner, [&](StageObject&) { ++changes; });
    object->DisableEvent.Add(&owner, [&](StageObject&) { ++disables; });
    // Objects start out shiftable, so setting true again is no change and raises no event.
    object->SetShiftable(true);
    EXPECT_EQ(changes, 0);
    object->SetShiftable(false);
    EXPECT_EQ(changes, 1);

    // Disabling first tells its listeners, then restores the shiftable state and drops both kinds
    // of listener. Without that, the next user of the pooled object would still report to the old
    // owner.
    object->Node().SetActive(false);
    EXPECT_EQ(disables, 1);
    EXPECT_TRUE(object->Shiftable());
    object->Node().SetActive(true);
    object->SetShiftable(false);
    object->Node().SetActive(false);
    EXPECT_EQ(changes, 1) << "its listeners were dropped";
    EXPECT_EQ(disables, 1);
}

// Fires a callback, so that a listener can act during the walk.
class ActingListener final : public ITagListener {
public:
    std::function<void()> Action;
    int Count = 0;

    void Fire() override {
        ++Count;
        if (Action)
            Action();
    }
};

TEST_F(StageObjectsTest, AFiredTagReachesListenersThatJoinLaterInTheWalk) {
    GameplayTagSystem tags;
    ActingListener first;
    ActingListener second;
    ActingListener late;
    ActingListener reused;
    const int32_t firstSlot = tags.AddListener(9, &first);
    const int32_t secondSlot = tags.AddListener(9, &second);
    // Freeing the lower slot before the walk makes the next listener to join reuse it. The walk
    // has already passed that slot when second acts, so reused is missed, while late gets a slot
    // still ahead and is reached.
    tags.RemoveListener(9, firstSlot);
    second.Action = [&] {
        // The freed slot below the walk, then a new one beyond it.
        tags.AddListener(9, &reused);
        tags.AddListener(9, &late);
        second.Action = nullptr;
    };
    tags.FireTag(9);
    EXPECT_EQ(first.Count, 0);
    EXPECT_EQ(second.Count, 1);
    EXPECT_EQ(reused.Count, 0) << "its slot lies below the walk";
    EXPECT_EQ(late.Count, 1);
    tags.FireTag(10);
    tags.RemoveListener(10, secondSlot);
    EXPECT_EQ(second.Count, 1) << "another tag";
}

TEST_F(StageObjectsTest, MissionTagsComeFromTheComplexityModifiersOnce) {
    GameplayTagSystem tags;
    const auto link = [](uint32_t id) { return TagConfigLink(ConfigId<TagConfig>(id)); };
    // The doubled link and the empty one are accepted without harm, but an empty link never counts
    // as a match later.
    tags.AddMissionTags(std::vector<TagConfigLink>{link(4), link(4), TagConfigLink()});
    EXPECT_TRUE(tags.ContainsMissionTag(link(4)));
    EXPECT_FALSE(tags.ContainsAnyMissionTag(std::vector<TagConfigLink>{}));
    EXPECT_FALSE(tags.ContainsAnyMissionTag(std::vector<TagConfigLink>{TagConfigLink()})) << "empty links are no tag";
    EXPECT_TRUE(tags.ContainsAnyMissionTag(std::vector<TagConfigLink>{link(2), link(4)}));
    EXPECT_FALSE(tags.ContainsAnyMissionTag(std::nullopt));
}

TEST_F(StageObjectsTest, ACustomTagEventFiresThroughTheBattlesTagSystem) {
    AddMark(5, 12);
    Begin();
    Controller->Shift(4, 0);
    EXPECT_TRUE(Fired.empty());
    // The entry is due on reaching 5 exactly, not only after passing it.
    Controller->Shift(1, 0);
    EXPECT_EQ(Fired, (std::vector<uint32_t>{12}));
}

} // namespace
} // namespace corvane
