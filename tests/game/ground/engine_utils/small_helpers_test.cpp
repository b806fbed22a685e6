/*
 * Checks small helpers that do not build on each other, so a test can be read and changed by
 * itself. The tests with scene objects make a World or a Driver first and keep it to their end.
 * The random helper keeps its state in one shared place, so its test sets the seed before it
 * expects a certain number.
 */
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/array_utils.h"
#include "game/ground/engine_utils/disposable_utils.h"
#include "game/ground/engine_utils/int_range.h"
#include "game/ground/engine_utils/max_flag.h"
#include "game/ground/engine_utils/mesh_utils.h"
#include "game/ground/engine_utils/object_extensions.h"
#include "game/ground/engine_utils/particle_on_touch.h"
#include "game/ground/engine_utils/random_utils.h"
#include "game/ground/engine_utils/system_language_extensions.h"
#include "game/ground/engine_utils/transform_provider.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DisposableUtils, ReleasesAndEmpties) {
    int cancelled = 0;
    Token timer = Token::Calling({Owner::None(), [&] { ++cancelled; }});
    // The first call runs the action and empties the token, so the second finds nothing to run and
    // the count stays at 1.
    DisposableUtils::Release(timer);
    DisposableUtils::Release(timer);
    EXPECT_FALSE(timer);
    EXPECT_EQ(cancelled, 1);

    std::vector<Token> subscriptions = {Token::Calling({Owner::None(), [&] { ++cancelled; }}), nullptr,
                                        Token::Calling({Owner::None(), [&] { ++cancelled; }})};
    // The null token in the middle is passed over, and the two others take the count from 1 to 3.
    DisposableUtils::Release(subscriptions);
    EXPECT_TRUE(subscriptions.empty());
    EXPECT_EQ(cancelled, 3);

    const Ptr<ActionDisposable> action = Make<ActionDisposable>(Action(Owner::None(), [&] { ++cancelled; }));
    Ptr<Object> held = action;
    action->Dispose();
    // The action has run already, at Dispose, and does not run again, yet the pointer is still
    // emptied.
    DisposableUtils::Release(held);
    EXPECT_EQ(cancelled, 4);
    EXPECT_FALSE(held);

    const Ptr<utils::DisposableToken> request = Make<utils::DisposableToken>();
    EXPECT_TRUE(request->IsActive());
    std::vector<Ptr<utils::DisposableToken>> requests = {request};
    // A span cannot change the length of what it views, so the request is disposed but the vector
    // keeps its one element.
    DisposableUtils::Release(std::span(requests));
    EXPECT_FALSE(request->IsActive());
    EXPECT_EQ(requests.size(), 1);
}

TEST(ArrayUtils, GrowsAndShrinksByOne) {
    std::vector<int> array;
    ArrayUtils::Add(array, 4);
    ArrayUtils::Add(array, 7);
    EXPECT_EQ(ArrayUtils::IndexOf(std::span<const int>(array), 7), 1);
    EXPECT_EQ(ArrayUtils::IndexOf(std::span<const int>(array), 5), -1);
    // With two elements, 2 is just past the end. Like -1 it is ignored and the array stays as it
    // was.
    ArrayUtils::RemoveAt(array, 2);
    ArrayUtils::RemoveAt(array, -1);
    EXPECT_EQ(array, (std::vector{4, 7}));
    ArrayUtils::RemoveAt(array, 0);
    ArrayUtils::RemoveAt(array, 0);
    EXPECT_TRUE(array.empty());

    const std::vector<int> numbers = {1, 2, 3, 4};
    EXPECT_EQ(ArrayUtils::FindAll(std::span(numbers), [](int n) { return n % 2 == 0; }), (std::vector{2, 4}));
    EXPECT_TRUE(ArrayUtils::ContainsAny(std::span(numbers), std::span<const int>(std::vector{9, 3})));
    EXPECT_FALSE(ArrayUtils::ContainsAny(std::span<const int>(), std::span(numbers)));
}

TEST(RandomUtils, StepsOneSharedState) {
    RandomUtils::SetSeed(1);
    // 1 * 214013 + 2531011
    const uint32_t next = 2745024;
    // The seed mixes the stepped state with its own upper bits: 2745024 >> 15 is 83, 2745024 ^ 83
    // is 2744979, and one more makes 2744980. The state itself stays at 2745024.
    EXPECT_EQ(RandomUtils::MakeSeed(), (next ^ next >> 15) + 1);
    EXPECT_EQ(RandomUtils::Seed(), next);

    for (int i = 0; i < 200; ++i) {
        // Both ends belong to the range, so from 5 to 5 there is just one answer.
        EXPECT_EQ(RandomUtils::GetInt(5, 5), 5);
        const int roll = RandomUtils::GetInt(1, 6);
        EXPECT_TRUE(roll >= 1 && roll <= 6) << roll;
    }
    // The state whose step has 65535 in its upper half: (0xFFFF0000 - 2531011) / 214013 modulo 2^32.
    uint32_t before = 0;
    // The search is sure to end: the multiplier is odd, so the step maps the 2^32 states one to
    // one and some state leads to any given upper half. The unsigned product wraps, as the step
    // needs.
    while (static_cast<uint32_t>(before * 214013u + 2531011u) >> 16 != 0xFFFF)
        ++before;
    RandomUtils::SetSeed(before);
    // The largest upper half gives exactly the upper end, so a caller has to expect 1.0 and not
    // only values below it.
    EXPECT_EQ(RandomUtils::GetFloat(0, 1), 1.0f);

    // A seed of 0 is not kept as it is; another one, above 0 and below 0x7FFFFFFF, takes its
    // place.
    RandomUtils::SetSeed(0);
    EXPECT_NE(RandomUtils::Seed(), 0u);
    EXPECT_LT(RandomUtils::Seed(), 0x7FFFFFFFu);
}

TEST(RandomUtils, ASeededShuffleRepeats) {
    std::vector<int> first = {1, 2, 3, 4, 5, 6}, second = first;
    XxHash32Random a(42), b(42);
    RandomUtils::Shuffle(first, a);
    RandomUtils::Shuffle(second, b);
    EXPECT_EQ(first, second);
    // Sorting brings back the starting list, which shows that the shuffle neither lost nor doubled
    // an element.
    std::ranges::sort(first);
    EXPECT_EQ(first, (std::vector{1, 2, 3, 4, 5, 6}));
}

TEST(SmallHelpers, ShowRangesAndLanguages) {
    EXPECT_EQ((IntRange{3, 3}).ToString(), "III");
    EXPECT_EQ((IntRange{1, 4}).ToString(), "I-IV");
    // When the end is not above the start, only the start is shown, as with 1994 and 1 below. Zero
    // has no Roman numeral and gives empty text.
    EXPECT_EQ((IntRange{4, 1}).ToString(), "IV");
    EXPECT_EQ((IntRange{0, 0}).ToString(), "");
    EXPECT_EQ((IntRange{1994, 1}).ToString(), "MCMXCIV");

    EXPECT_EQ(ToCountryCode(DeviceLanguage::Russian), "ru-RU");
    // Both Chinese variants share one code, so a code cannot be turned back into its language.
    EXPECT_EQ(ToCountryCode(DeviceLanguage::ChineseTraditional), "zz-US");
    EXPECT_EQ(ToCountryCode(DeviceLanguage::ChineseSimplified), "zz-US");
}

// The smallest provider that is also a component, so that its validity can follow the scene object
// it sits on.
struct Anchor final : Component, ITransformProvider {
    Vector3 Position() const override { return Node().Position(); }
    void SetPosition(Vector3 position) override { Node().SetPosition(position); }
    Quaternion Rotation() const override { return Node().Rotation(); }
    void SetRotation(Quaternion rotation) override { Node().SetRotation(rotation); }
};

TEST(SmallHelpers, TellDestroyedAndInactiveObjects) {
    World world;
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> child = SceneObject::Create("Child", parent);
    const Ref<Anchor> anchor = child->AddComponent<Anchor>();
    EXPECT_TRUE(ITransformProviderHelper::IsValidTransformProvider(anchor.Get()));
    // Only the parent is switched off. The anchor's own object is not touched, yet it counts as
    // inactive through its parent.
    parent->SetActive(false);
    EXPECT_FALSE(ITransformProviderHelper::IsValidTransformProvider(anchor.Get()));
    EXPECT_FALSE(ITransformProviderHelper::IsValidTransformProvider(nullptr));

    EXPECT_FALSE(ObjectExtensions::IsDestroyed(child));
    // A reference that never named an object is empty but not destroyed; the child below did exist
    // and went with its parent.
    EXPECT_FALSE(ObjectExtensions::IsDestroyed(Ref<SceneObject>()));
    parent->DestroyNow();
    EXPECT_TRUE(ObjectExtensions::IsDestroyed(child));
}

TEST(SmallHelpers, ATouchLeavesABurstWhereItLands) {
    Driver driver;
    const Ref<SceneObject> spark = SceneObject::Create("Spark");
    const Ref<ParticleEmitter> emitter = spark->AddComponent<ParticleEmitter>();
    // The emitter starts switched off and outside the layer, so the children counted below come
    // from touches alone.
    spark->SetActive(false);
    const Ref<SceneObject> layer = SceneObject::Create("Touches");
    layer->AddComponent<ParticleOnTouch>()->m_particleEmitter = emitter;

    driver.Step();
    EXPECT_EQ(layer->ChildCount(), 0);
    driver.TapAt({30, 40});
    ASSERT_EQ(layer->ChildCount(), 1);
    EXPECT_EQ(layer->Child(0)->Position(), Vector3(30, 40, 0));
    // Further frames without a touch add no second burst.
    driver.Step(3);
    EXPECT_EQ(layer->ChildCount(), 1);
}

TEST(MaxFlag, KeepsTheHighestLevel) {
    MaxFlag flag;
    EXPECT_EQ(flag.Value(), -1);
    flag.Add("a", 2);
    flag.Add("b", 3);
    EXPECT_EQ(flag.Value(), 3);
    flag.Remove("b");
    EXPECT_EQ(flag.Value(), 2);
    flag.Add("a", 1);
    // A holder that enters again with a lower level keeps its higher one; only removing it or a
    // reset brings the level down.
    EXPECT_EQ(flag.Value(), 2);
    flag.Reset();
    EXPECT_EQ(flag.Value(), -1);
    flag.Add("a", -3);
    // Levels below zero count as 0, so -1 is left to mean that nobody holds the flag.
    EXPECT_EQ(flag.Value(), 0);
}

TEST(MaxFlag, ADestroyedHolderCountsUntilTheNextChange) {
    World world;
    MaxFlag flag;
    const Ref<SceneObject> weapon = SceneObject::Create("Weapon");
    flag.Add("ship", 0);
    flag.Add(weapon, 4);
    EXPECT_EQ(flag.Value(), 4);
    weapon->DestroyNow();
    // Nothing recounts at the moment of destruction. The next Add drops the dead weapon, and the
    // ship's 1 is the highest left.
    EXPECT_EQ(flag.Value(), 4);
    flag.Add("ship", 1);
    EXPECT_EQ(flag.Value(), 1);
}

TEST(MeshUtils, AnchorsAPlane) {
    // The offset carries the centre away from the anchor: for a plane of 2 by 4 held at its top
    // left, half the width to the right and half the height down.
    EXPECT_EQ(MeshUtils::AnchorPointToOffset(MeshAnchorPoint::TopLeft, {2, 4}), Vector2(1, -2));
    EXPECT_EQ(MeshUtils::AnchorPointToOffset(MeshAnchorPoint::BottomHalf, {2, 4}), Vector2(0, 2));
    EXPECT_EQ(MeshUtils::AnchorPointToOffset(static_cast<MeshAnchorPoint>(17), {2, 4}), Vector2(0, 0));

    const Ptr<Mesh> centred = MeshUtils::CreatePlane1x1(MeshAnchorPoint::Center);
    EXPECT_EQ(centred->LocalBounds().Min(), Vector3(-0.5f, 0, -0.5f));
    EXPECT_EQ(centred->LocalBounds().Max(), Vector3(0.5f, 0, 0.5f));
    // The two triangles share the edge between vertices 1 and 2.
    EXPECT_EQ(centred->Triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    ASSERT_EQ(centred->Normals.size(), 4);
    // The sign is left open: the check asks that the plane lies flat, not which side faces up.
    EXPECT_NEAR(std::abs(centred->Normals[0].y), 1, 1e-6);

    const Ptr<Mesh> corner = MeshUtils::CreatePlane1x1(MeshAnchorPoint::TopLeft);
    // The plane lies in x and z, so top means the far end of z, and the mesh runs from the anchor
    // towards -z.
    EXPECT_EQ(corner->LocalBounds().Min(), Vector3(0, 0, -1));
    EXPECT_EQ(corner->LocalBounds().Max(), Vector3(1, 0, 0));
}

} // namespace
} // namespace corvane
