/*
 * Covers the device records of a carrier in three respects: their binary form, how they take over
 * values from another record, and which bullets a gun preloads. The serialization tests write a
 * filled record to bytes and read it into a new one, so a field that is not restored shows up as
 * its default. The preload tests replace the application's asset manager with one that holds two
 * bullet templates, and step the preload routine by hand.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

// The bytes hold the bare record as its Serialize lays it out, so Read has to be called with the
// same type.
template <class T>
Bytes Write(const T& record) {
    FastBufferWriter writer;
    record.Serialize(writer);
    return writer.ToArray();
}

template <class T>
Ptr<T> Read(const Bytes& bytes) {
    // Starting from a new record means that every value found later was either read or is a
    // default.
    const Ptr<T> record = Make<T>();
    FastBufferReader reader(bytes);
    record->Deserialize(reader);
    return record;
}

AnimationClipLink Clip(uint32_t id) {
    return AnimationClipLink(AssetId<AnimationClip>(id));
}

// Fills the fields shared by the devices; it takes the base by reference, so a hammer can be
// passed as well. Cast and OnUnpauseAnimation are left empty, and the copy test sets them itself.
void FillBase(ObstacleConfig& config) {
    config.Title = "Anvil";
    config.Required = true;
    config.EnableOnStage = 2;
    config.LevelOffset = -3;
    config.Rank = Rank::S;
    config.ParentIndex = 4;
    config.WeaponControl = true;
    config.OnPauseAnimation = Clip(11);
    config.StateAnimationTransition = Clip(17);
}

TEST(DeviceConfig, AHammerWritesItsOwnFieldsBeforeTheBaseAndReadsBackWithItsGaps) {
    HammerDeviceConfig hammer;
    FillBase(hammer);
    hammer.Damage = TurretStatProgress{.Base = 40, .Rate = 2};
    hammer.States.emplace();
    hammer.States->push_back(HammerState{.ShootPeriod = 1.5f, .ShootSpeedMultiplier = 2});
    // The gap comes last, after a full element, so the reader has to tell the two apart element by
    // element.
    hammer.States->push_back(std::nullopt);
    const Bytes bytes = Write(hammer);

    // A plain base with the same values gives the exact bytes that the hammer's record must end
    // with. Whatever comes before them is the hammer's own.
    ObstacleConfig base;
    FillBase(base);
    const Bytes tail = Write(base);
    // This must hold before the comparison, since stepping back by a longer tail would point
    // before the start of the bytes.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<ptrdiff_t>(tail.size())))
        << "the base block is the record's tail";

    const Ptr<HammerDeviceConfig> read = Read<HammerDeviceConfig>(bytes);
    ASSERT_TRUE(read->Damage);
    EXPECT_EQ(read->Damage->Base, 40);
    ASSERT_TRUE(read->States);
    ASSERT_EQ(read->States->size(), 2u);
    EXPECT_EQ((*read->States)[0]->ShootPeriod, 1.5f);
    EXPECT_EQ((*read->States)[0]->ShootSpeedMultiplier, 2);
    EXPECT_FALSE((*read->States)[1]) << "an element without its flag stays null";
    EXPECT_EQ(read->Title, "Anvil");
    EXPECT_EQ(read->Rank, Rank::S);
    EXPECT_EQ(read->LevelOffset, -3);
    EXPECT_EQ(read->ParentIndex, 4);
    EXPECT_EQ(read->OnPauseAnimation, Clip(11));
    EXPECT_EQ(read->StateAnimationTransition, Clip(17));

    // A new state has a multiplier of 1 and a period of 0, so the 2 and 1.5 read above cannot be
    // defaults.
    EXPECT_EQ(HammerState().ShootSpeedMultiplier, 1);
    EXPECT_EQ(HammerState().ShootPeriod, 0);
}

// Null and empty lists are told apart on the way through, the shared template list among them.
TEST(DeviceConfig, ASummonerKeepsNullListsApartFromEmptyOnes) {
    // The first pass leaves the three lists null, the second makes them present. The name of the
    // pool is written in both, which shows that the null lists do not shift what is read.
    for (const bool present : {false, true}) {
        SummonerDeviceConfig summoner;
        summoner.Pool = "Summons";
        if (present) {
            summoner.Stats.emplace();
            // The first stats carry a template list that exists but is empty, and the default ones
            // added next carry none at all. Both have to come back as they were.
            summoner.Stats->push_back(
                Make<SummonerStats>(SummonTemplates(std::vector<SceneObjectLinkSafe>{}), true, 2.5f));
            summoner.Stats->push_back(Make<SummonerStats>());
            summoner.FireModes.emplace();
            // The second link is empty on purpose: it must keep its place in the list.
            summoner.PrecastClips = std::vector{Clip(5), AnimationClipLink()};
        }
        const Ptr<SummonerDeviceConfig> read = Read<SummonerDeviceConfig>(Write(summoner));
        EXPECT_EQ(read->Pool, "Summons");
        EXPECT_EQ(read->Stats.has_value(), present);
        EXPECT_EQ(read->FireModes.has_value(), present);
        EXPECT_EQ(read->PrecastClips.has_value(), present);
        // In the null pass there is nothing further to look at, and the lines below dereference
        // the lists.
        if (!present)
            continue;
        ASSERT_EQ(read->Stats->size(), 2u);
        const SummonerStats& first = *(*read->Stats)[0];
        // A null pointer stands for no list and a pointer to an empty vector for an empty one, so
        // the pointer is checked before the contents.
        ASSERT_NE(first.SumObjLink().Get(), nullptr) << "an empty template list is no null one";
        EXPECT_TRUE(first.SumObjLink().Get()->empty());
        EXPECT_TRUE(first.RandomIndex());
        EXPECT_EQ(first.SpawnReload(), 2.5f);
        EXPECT_EQ((*read->Stats)[1]->SumObjLink().Get(), nullptr);
        EXPECT_EQ(read->PrecastClips, (std::vector{Clip(5), AnimationClipLink()}));
    }
}

TEST(DeviceConfig, CopyTakesAllButThePauseClips) {
    ObstacleConfig from;
    FillBase(from);
    from.OnUnpauseAnimation = Clip(12);
    from.Cast = Clip(15);
    ObstacleConfig to;
    // The target has its own pause clip, 21, and no unpause clip, while the source has 11 and 12.
    // Both fields must stay as they are here, so neither a copied clip nor a cleared one would
    // pass.
    to.OnPauseAnimation = Clip(21);
    to.Copy(from);
    EXPECT_EQ(to.Title, "Anvil");
    EXPECT_EQ(to.Rank, Rank::S);
    EXPECT_TRUE(to.WeaponControl);
    EXPECT_EQ(to.Cast, Clip(15));
    EXPECT_EQ(to.StateAnimationTransition, Clip(17));
    EXPECT_EQ(to.OnPauseAnimation, Clip(21));
    EXPECT_FALSE(to.OnUnpauseAnimation);
}

// A reset compares each value with the old default: one that still matches moves to the new
// default, and one that differs counts as an override and stays. Template lists are compared by
// identity, not by content.
TEST(SummonerStats, AResetTakesTheNewDefaultOnlyWhereTheOldOneStands) {
    const SummonTemplates oldList({SceneObjectLinkSafe(AssetId<SceneObject>(1))});
    const SummonTemplates newList({SceneObjectLinkSafe(AssetId<SceneObject>(2))});
    const SummonerStats oldDefault(oldList, false, 1);
    const SummonerStats newDefault(newList, true, 3);

    const Ptr<SummonerStats> untouched = oldDefault.Clone();
    // The sharing matters for the reset: a clone with its own copy of the list would look
    // overridden and never take the new one.
    EXPECT_TRUE(untouched->SumObjLink().IsSameList(oldList)) << "a clone shares the list";
    untouched->ResetDefaultStats(&oldDefault, &newDefault);
    // The reload still stood at the old default of 1, so it moves to 3.
    EXPECT_EQ(untouched->SpawnReload(), 3);
    EXPECT_TRUE(untouched->RandomIndex());
    EXPECT_TRUE(untouched->SumObjLink().IsSameList(newList));

    // An equal list of its own is an override as much as another value is.
    SummonerStats overridden(SummonTemplates({SceneObjectLinkSafe(AssetId<SceneObject>(1))}), true, 2.5f);
    // The reload of 2.5 is not the old 1, so it stays. The list also names template 1, but it is a
    // separate list, so it stays too.
    overridden.ResetDefaultStats(&oldDefault, &newDefault);
    EXPECT_EQ(overridden.SpawnReload(), 2.5f);
    EXPECT_TRUE(overridden.RandomIndex());
    ASSERT_NE(overridden.SumObjLink().Get(), nullptr);
    EXPECT_FALSE(overridden.SumObjLink().IsSameList(newList));
    EXPECT_EQ(overridden.SumObjLink().Get()->front(), SceneObjectLinkSafe(AssetId<SceneObject>(1)));

    // The capture has to exist before the reset that writes the message.
    const LogCapture logs;
    SummonerStats missing(oldList, false, 7);
    // Without an old default there is nothing to compare with, so the 7 is kept even though a new
    // default is given, and the case is logged.
    missing.ResetDefaultStats(nullptr, &newDefault);
    EXPECT_EQ(missing.SpawnReload(), 7);
    EXPECT_TRUE(logs.Has("empty stats - old stats: null new stats: "));
}

// Installs an asset manager that knows bullet templates 31 and 32 and no others, so a link to
// another id, such as 99, has nothing to resolve to.
class GunDevicePreload : public BattleFixture {
protected:
    GunDevicePreload() {
        AppController::Set(Service::Of<IAssetManager>(assets));
        for (const uint32_t id : {31u, 32u}) {
            const Ref<SceneObject> node = SceneObject::Create("shot");
            // The templates stay inactive, so they do not act as bullets in the scene.
            node->SetActive(false);
            node->AddComponent<Bullet>();
            // What is registered is the scene object that carries the bullet, although the links
            // are typed to the bullet itself.
            assets->Objects[id] = Ptr<Object>(node.Get());
        }
    }

    static BulletLinkSafe Shot(uint32_t id) { return BulletLinkSafe(AssetId<Bullet>(id)); }

    // The nested routines that the preload hands over, without running them.
    static int StepsOf(const GunDeviceConfig& gun) {
        Routine routine = gun.PreloadEnumerator();
        int steps = 0;
        // Each step may yield something else than a nested routine, and only the routines are
        // counted, as 0 or 1 each. An error raised inside the preload leaves through Step and so
        // reaches the caller.
        while (routine.Step())
            steps += std::holds_alternative<Routine>(routine.Current());
        return steps;
    }

    // Its initializer runs before the constructor body, so the manager already exists when the
    // constructor installs it.
    Ptr<HeldAssets> assets = Make<HeldAssets>();
};

TEST_F(GunDevicePreload, EveryBulletOfEveryStateIsPreloadedAsOftenAsItIsNamed) {
    GunDeviceConfig gun;
    EXPECT_EQ(StepsOf(gun), 0) << "a gun without its struct preloads nothing";
    gun.GunStruct.emplace();
    gun.GunStruct->ModeTable.emplace();
    TurretStateMode first;
    first.Bullets.emplace();
    // Of these three links two count, and the second mode below adds one more, which makes the
    // expected 3. The null bullet entry and the null mode are stepped over.
    first.Bullets->push_back(TurretBulletsInfo{0, std::vector{Shot(31), BulletLinkSafe(), Shot(32)}});
    first.Bullets->push_back(std::nullopt);
    TurretStateMode second;
    second.Bullets.emplace(1, TurretBulletsInfo{3, std::vector{Shot(31)}});
    gun.GunStruct->ModeTable->push_back(first);
    gun.GunStruct->ModeTable->push_back(std::nullopt);
    gun.GunStruct->ModeTable->push_back(second);
    EXPECT_EQ(StepsOf(gun), 3) << "an empty link is skipped, and template 31 is named twice";

    // The missing template comes after the valid modes, so the preload gets through those first
    // and fails at the end.
    gun.GunStruct->ModeTable->push_back(TurretStateMode{
        .Bullets = std::vector<std::optional<TurretBulletsInfo>>{TurretBulletsInfo{0, std::vector{Shot(99)}}}});
    EXPECT_THROW(StepsOf(gun), Error) << "a strict link to a missing template ends the preload";
}

} // namespace
} // namespace corvane
