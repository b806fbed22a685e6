/*
 * Writes small YAML, SVG and other sources, runs them through the content compiler and checks what
 * comes out. Tests of finished values go through a Driver, which compiles the sources and then
 * spawns templates or loads assets, so a value is checked after the whole way from text to live
 * object. Tests of error messages, rebuild counts and output bytes use TestContent instead, whose
 * folder can be changed between two calls of Compile. A source is referred to by its name without
 * folder or extension, and errors start with the file and mostly the line.
 */
#include "base/files.h"
#include "engine/assets/asset_paths.h"
#include "engine/content/probes.h"
#include "engine/graphics/material.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(ContentCompiler, EveryKindOfValueSurvivesTheWayFromYamlToACopy) {
    Driver driver;
    // The constants file feeds the template in three ways: accent as a colour name, $gap as a
    // number and $big as a whole map merged by the << key.
    driver.Compile({{"look.constants.yaml", "accent: '#FF0000'\ngap: 8\nbig: {Count: 99, Small: 3}"},
                    {"layers.yaml", "type: LayerTable\nLayers: [[9, Enemy]]"},
                    {"game/arena.scene.yaml", ""},
                    {"game/other.yaml", "FieldProbe:"},
                    {"game/all.yaml", R"(
layer: Enemy
scale: [2, 3]
rotation: 90
FieldProbe:
  <<: $big
  Count: -4
  enabled: false
  Text: "$4.99 or ${gap}"
  Tint: accent 50%
  Size: [$gap, -$gap]
  Sides: [Left, Top]
  Fade: [0, 4, 0]
  Glow: [accent, "#0000FF00"]
  Limit: ~
  Table: {b: [1, 2], a: 3}
  Rules: [{Level: 1}, {type: ProbeTimedRule, Lasts: 15m}]
  Link: other
  Level: arena
  Call: Add(5)
children: {kid: {active: false}})"}});
    const Ref<SceneObject> object = driver.Spawn("all");
    EXPECT_EQ(object->LocalScale(), Vector3(2, 3, 1));
    EXPECT_NEAR(object->EulerAngles().z, 90, 0.001);
    // The kid gives no layer of its own, so 9 can only have come down from its parent, whose Enemy
    // is looked up in the LayerTable.
    EXPECT_EQ(object->Find("kid")->Layer(), 9);
    EXPECT_FALSE(object->Find("kid")->IsActive());

    FieldProbe& probe = *object->GetComponent<FieldProbe>();
    EXPECT_FALSE(probe.Enabled());
    // Small is given only inside $big, so 3 shows that the merge took place.
    EXPECT_EQ(probe.Small, 3);
    // A dollar sign before a digit stays as text, while ${gap} is replaced by 8 even inside a
    // quoted string.
    EXPECT_EQ(probe.Text, "$4.99 or 8");
    EXPECT_EQ(probe.Tint, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(probe.Size, Vector2(8, -8));
    EXPECT_EQ(probe.Sides, ProbeSides::Left | ProbeSides::Top);
    // The three values of [0, 4, 0] lie evenly at 0, 0.5 and 1, joined by straight lines: 0.125 is
    // a quarter of the way to the first peak, and a quarter of 4 is 1.
    EXPECT_FLOAT_EQ(probe.Fade.Evaluate(0.125f), 1);
    // Halfway from opaque red to blue with an alpha of 0, each channel is mixed by itself, alpha
    // included.
    EXPECT_EQ(probe.Glow.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FALSE(probe.Limit);
    // A single value stands for a list of one where the field holds a list.
    EXPECT_THAT(probe.Table["a"], ElementsAre(3));
    EXPECT_EQ(probe.Rules.at(0)->Level, 1);
    EXPECT_EQ(probe.Rules.at(1).As<ProbeTimedRule>()->Lasts, TimeSpan::FromMinutes(15));
    // A link is stored as the id of the compiled template's path, whereas the scene below is
    // stored as the path itself.
    EXPECT_EQ(probe.Link.Value, AssetPaths::MakeId("Assets/Bundles/game/other.template"));
    EXPECT_EQ(probe.Level.Value, "Assets/Bundles/game/arena.scene");
    probe.Call();
    // The template's own Count of -4 wins over the 99 merged from $big, and Add(5) brings it to 1;
    // had the merge won, this would be 104.
    EXPECT_EQ(probe.Count, 1);
}

TEST(ContentCompiler, NestedTemplatesTakeOverridesAndKeepTheirOwnNames) {
    Driver driver;
    // The boss extends the ship, and the ship uses the gun twice, so several objects are named
    // tip. A name is looked up in the template that wrote it, which the checks below tell apart.
    driver.Compile(
        {{"gun.yaml", R"(
params: {rate: required, aim: ~}
FieldProbe: {Count: $rate, Text: gun, Target: tip}
children:
  barrel: {children: {tip: {FieldProbe: {Peer: /, Target: $aim}}}}
  sight:)"},
         {"ship.yaml", R"(
FieldProbe: {Target: tip, Peer: "right:FieldProbe#spare"}
children:
  nose: {children: {tip: }}
  left: {use: gun, with: {rate: 1, aim: tip}}
  right:
    use: gun
    with: {rate: 2}
    remove: sight
    FieldProbe: {Text: changed}
    FieldProbe#spare: {Count: 5}
    children:
      barrel/tip: {position: [0, 1]}
      flash: {before: barrel})"},
         {"boss.yaml", "extends: ship\nchildren: {left: {FieldProbe: {Count: 9}}, right/flash: {children: {tip: }}}"}});
    const Ref<SceneObject> boss = driver.Spawn("boss");
    // The ship wrote this tip, so it means the one under its nose; the tips inside the guns, and
    // the one that the boss adds under right/flash, do not make it ambiguous.
    EXPECT_EQ(driver.Get<FieldProbe>("boss")->Target, boss->Find("nose/tip"));
    // The part after # picks the second FieldProbe on the same object, with a Count of 5, not the
    // gun's own with 2.
    EXPECT_EQ(driver.Get<FieldProbe>("boss")->Peer->Count, 5);
    // The outermost template has the last word: the boss's 9 replaces the rate of 1 that the ship
    // passed in.
    EXPECT_EQ(driver.Get<FieldProbe>("left")->Count, 9);
    EXPECT_EQ(driver.Get<FieldProbe>("left")->Text, "gun");
    // An argument belongs to the template that passes it: aim was written in the ship, so it
    // reaches out of the gun to the nose.
    EXPECT_EQ(driver.Get<FieldProbe>("left/barrel/tip")->Target, boss->Find("nose/tip"));
    EXPECT_EQ(driver.Get<FieldProbe>("right")->Count, 2);
    EXPECT_EQ(driver.Get<FieldProbe>("right")->Text, "changed");
    EXPECT_EQ(driver.Get<FieldProbe>("right")->Target, boss->Find("right/barrel/tip"));
    // A lone slash means the root of the gun template, which here is the object named right, not
    // the boss.
    EXPECT_EQ(driver.Get<FieldProbe>("right/barrel/tip")->Peer, driver.Get<FieldProbe>("right"));
    EXPECT_EQ(boss->Find("right/barrel/tip")->LocalPosition().y, 1);
    EXPECT_EQ(boss->Find("right")->Child(0)->Name(), "flash");
    EXPECT_FALSE(boss->Find("right/sight"));
}

TEST(ContentCompiler, AnAssetExtendsAnother) {
    Driver driver;
    driver.Compile({{"plain.yaml", "type: Material\nColor: '#FF0000'\nBlend: Additive"},
                    {"blue.yaml", "type: Material\nextends: plain\nColor: '#0000FF'"}});
    EXPECT_EQ(driver.Load<Material>("blue")->Blend, driver.Load<Material>("plain")->Blend);
    // Without this check the one above would also hold if both materials had merely kept the
    // default blend.
    EXPECT_NE(driver.Load<Material>("blue")->Blend, Material().Blend);
}

// The fleet uses the faulty ship twice, yet each fault is told once, at the line of the ship that
// holds it. The first fault does not hide the second.
TEST(ContentCompiler, AMisspeltFieldAndADanglingReferenceAreBothToldWithTheirLines) {
    const TestContent content({{"ship.yaml", "FieldProbe:\n  Cuont: 1\n  Text: a\n  Target: wing\nchildren: {wings: }"},
                               {"fleet.yaml", "children: {a: {use: ship}, b: {use: ship}}"}});
    EXPECT_THAT(content.Compile().Errors,
                ElementsAre("ship.yaml:2: FieldProbe has no field 'Cuont'; did you mean 'Count'?",
                            "ship.yaml:4: there is no object or template named 'wing'; did you mean 'wings'?"));
}

TEST(ContentCompiler, EachFaultGivesOneErrorAtItsPlace) {
    // Error is the text that must follow the file's name in the message, usually starting with the
    // line, as in a.yaml:2: for the second line.
    struct Case {
        std::string File, Text, Error;
    };
    const Case cases[] = {
        {"a.yaml", "FieldProbe: {Count: 1\n", ":2: "},
        {"a.yaml", "FieldProbe:\nFieldProbe:", ":2: 'FieldProbe' is given twice"},
        {"a.yaml", "tag: x\nPorbe:", ":2: 'Porbe' is no kind of Component"},
        {"a.yaml", "positon: 1", ":1: unknown key 'positon'"},
        {"a.yaml", "layer: Enemy", ":1: no LayerTable has a layer"},
        {"a.yaml", "FieldProbe: {Small: 256}", ":1: 256 is out of"},
        {"a.yaml", "FieldProbe: {Count: 1.5}", ":1: expected a whole number"},
        {"a.yaml", "FieldProbe:\n  Tint: #FF0000\n  Count: 1",
         ":2: expected a colour; one that begins with # needs quotes"},
        {"a.yaml", "FieldProbe: {Sides: Up}", ":1: 'Up' is no ProbeSides"},
        {"a.yaml", "FieldProbe: {Count: $nope}", ":1: no parameter or constant"},
        {"a.yaml", "FieldProbe: {Rules: [{type: FieldProbe}]}", ":1: 'FieldProbe' is no kind of ProbeRule"},
        {"a.yaml", "FieldProbe: {Link: nope}", ":1: there is no FieldProbe named 'nope'"},
        {"a.yaml", "FieldProbe: {Link: plain}", ":1: 'plain' (plain.yaml) is no FieldProbe"},
        {"a.yaml", "FieldProbe: {Art: plain}", ":1: 'plain' (plain.yaml) is no Sprite"},
        {"a.yaml", "FieldProbe: {Peer: x}\nchildren: {x: }", ":1: 'x' has no FieldProbe"},
        {"a.yaml", "FieldProbe: {Call: Explode}", ":1: no component of 'a' lists a method"},
        {"a.yaml", "FieldProbe: {Call: Add(x)}", ":1: 'x' is no argument"},
        {"a.yaml", "FieldProbe: {Target: x}\nchildren: {p: {children: {x: }}, q: {children: {x: }}}",
         ":1: 'x' could be"},
        {"a.yaml", "tag: x\nNeedyProbe:", ":2: NeedyProbe.Target is required"},
        {"a.yaml", "children: {x: {use: a}}", ":1: template 'a' contains itself"},
        {"a.yaml", "extends: plain\nchildren: {x/y: }", ":2: there is no child 'x/y'"},
        {"a.yaml", "extends: plain\nwith: {x: 1}", ":2: unknown key 'x'"},
        {"a.yaml", "extends: abstract", ":1: the parameter 'x' is required"},
        {"a.yaml", "FieldProbe: &loop {Table: *loop}", ":1: too deeply nested"},
        {"a.yaml", "type: Material\nextends: a", ":2: 'a' extends itself"},
        {"Plain.yaml", "", " only in case"},
        {"a.yaml", "type: AnimationClip\nTracks:\n- Field: FieldProbe.Size.x\n- Field: FieldProbe.Cuont",
         ":4: FieldProbe has no field"},
        {"a.yaml", "type: AnimationClip\nTracks: {Field: Porbe.Count}", ":2: 'Porbe' is no kind of Component"},
        {"a.yaml", "type: AnimationClip\nTracks: {Field: Position.w}", ":2: 'Position' is no kind of Component"},
        {"a.yaml", "type: AnimatorController\nStates:\n- Name: Idle\n- {Name: Run, Transitions: {To: Idel}}",
         ":4: there is no state 'Idel'; did you mean 'Idle'?"},
        {"a.yaml", "type: AnimatorController\nStates: {Name: A}\nAnyState:\n  To: A\n  When: [[Fire]]",
         ":5: there is no parameter 'Fire'"},
        {"a.scene.yaml", "FieldProbe:", ":1: a scene is no object"},
        {"a.scene.yaml", "children: {x: {FieldProbe: {Target: ..}}}", ":1: a scene is no object"},
        {"a.scene.yaml", "params: {x: required}", ":1: a scene takes no arguments"},
        {"a.svg", "<svg>\n<g>\n</svg>", ":3: "},
        {"a.svg", SquareSvg(8, "red", "data-border='5'"), ":1: the borders do not fit"},
        {"a.svg", SquareSvg(9000, "red"), ":1: 18000 x 18000 pixels"},
        {"a.sound.yaml", "voices:\n  - notes: C4 H2", ":2: 'H2' is not a note"},
        {"a.mesh.yaml", "parts:\n  - {box: 1, sphere: 1}", ":2: a part is exactly one of"},
        {"a.doc", "", ":1: the compiler knows no such kind of file"},
    };
    for (const Case& test : cases) {
        // Both extra templates are there for the cases to refer to. The abstract one gives no
        // error by itself, though its parameter has no value: only a use without x is a fault.
        const TestContent content(
            {{"plain.yaml", ""}, {"abstract.yaml", "params: {x: required}"}, {test.File, test.Text}});
        // A list of one matcher also demands that there is just one error, so a fault that sets
        // off a second message fails here.
        EXPECT_THAT(content.Compile().Errors, ElementsAre(HasSubstr(test.File + test.Error))) << test.Text;
    }
}

TEST(ContentCompiler, RebuildsOnlyWhatChangedAndKeepsTheLastGoodOutput) {
    const TestContent content({{"a/gun.yaml", "FieldProbe:"},
                               {"a/ship.yaml", "extends: gun"},
                               {"b/rock.yaml", "FieldProbe: {Art: dot}"},
                               {"b/dot.svg", SquareSvg(4, "red")}});
    // The result tests as false when the file does not exist, which the last check of this test
    // needs.
    const auto bundle = [&](const char* name) { return Files::TryRead(content.Package() / "Bundles" / name); };
    EXPECT_EQ(content.Compile().Rebuilt, 5);
    ContentResult result = content.Compile();
    EXPECT_EQ(result.Rebuilt + result.FilesWritten, 0);

    content.Write("a/gun.yaml", "FieldProbe: {Count: 2}");
    result = content.Compile();
    // The ship extends the gun, so changing one source rebuilds two assets; both go into a.bin,
    // the one file written.
    EXPECT_EQ(result.Rebuilt, 2);
    EXPECT_EQ(result.FilesWritten, 1);

    const auto good = bundle("a.bin");
    content.Write("a/gun.yaml", "FieldProbe: {Count: 3}");
    content.Write("b/rock.yaml", "FieldProbe: {Art: gone}");
    // The change to the gun is sound, but one error in b holds back the output of a as well, so
    // a.bin keeps its earlier bytes.
    EXPECT_EQ(content.Compile().Errors.size(), 1u);
    EXPECT_EQ(content.Compile().Errors.size(), 1u) << "a faulty asset must not be cached";
    EXPECT_EQ(bundle("a.bin"), good);

    std::filesystem::remove_all(content.Source() / "b");
    EXPECT_THAT(content.Compile().Errors, IsEmpty());
    // With the faulty folder gone, the gun's waiting change reaches a.bin, and the bundle of the
    // removed folder goes too.
    EXPECT_NE(bundle("a.bin"), good);
    EXPECT_FALSE(bundle("b.bin"));
}

TEST(ContentCompiler, TheSameInputGivesTheSameBytes) {
    TestContent::Sources sources{{"a/hiss.sound.yaml", "voices: {wave: noise}"},
                                 {"a/ball.mesh.yaml", "parts: {sphere: 1}"}};
    for (int i = 1; i < 20; ++i) {
        // The sides are only 4, 5 or 6, so many pictures tie in size, and an order taken from the
        // input would show in the output.
        sources.emplace_back(fmt::format("a/{}.svg", i), SquareSvg(4 + i % 3, "red"));
        sources.emplace_back(fmt::format("a/{}.yaml", i), fmt::format("FieldProbe: {{Art: {}}}", i));
    }
    const TestContent first(sources);
    // The second folder gets the same files written in the opposite order.
    std::ranges::reverse(sources);
    const TestContent second(sources);
    ASSERT_THAT(first.Compile().Errors, IsEmpty());
    second.Compile();
    EXPECT_EQ(Files::Read(first.Package() / "Bundles/a.bin"), Files::Read(second.Package() / "Bundles/a.bin"));
}

} // namespace
} // namespace corvane
