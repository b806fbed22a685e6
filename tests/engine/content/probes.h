/*
 * Gives the content tests components and rules whose fields cover the kinds that sources can fill,
 * and a maker of small SVG pictures. Each type lists its fields in Describe, and the registration
 * near the end makes the listed types known by including the header.
 */
#pragma once

#include "engine/graphics/sprite.h"
#include "support/driver.h"

#include <gmock/gmock.h>

namespace corvane {

// Powers of two, so that sides combine as bits: Left and Top together are 5.
enum class ProbeSides { Left = 1, Right = 2, Top = 4 };
CORVANE_FLAGS(ProbeSides, Left, Right, Top)

struct ProbeRule : Object {
    int Level = 0;
    static void Describe(Fields<ProbeRule>& f) { f("Level", &ProbeRule::Level); }
};

struct ProbeTimedRule : ProbeRule {
    TimeSpan Lasts;
    static void Describe(Fields<ProbeTimedRule>& f) {
        // Takes in the base's fields, so Level can be set on a timed rule too.
        f.Base<ProbeRule>();
        f("Lasts", &ProbeTimedRule::Lasts);
    }
};

// T appears only as a pointer type, which is why void is allowed. StoredAs names the member that
// holds the link, an unsigned number or a string as Stored chooses.
template <class T, LinkKind Kind, class Stored = uint32_t>
struct ProbeLink {
    Stored Value{};
    static constexpr auto StoredAs() { return &ProbeLink::Value; }
    static LinkInfo Link() { return {Kind, &typeid(T*)}; }
};

// A component with a field of every kind.
struct FieldProbe : Component {
    int Count = 7;
    uint8_t Small = 0;
    std::string Text;
    Color Tint;
    Vector2 Size;
    ProbeSides Sides{};
    Curve Fade;
    Gradient Glow;
    std::optional<int> Limit = 1;
    OrderedMap<std::string, std::vector<float>> Table;
    std::vector<Ptr<ProbeRule>> Rules;
    Ref<SceneObject> Target;
    Ref<FieldProbe> Peer;
    Ptr<Sprite> Art;
    ProbeLink<FieldProbe, LinkKind::Asset> Link;
    ProbeLink<void, LinkKind::Scene, std::string> Level;
    MethodCall Call;
    // Goes up with each OnPrepare call, so a test can tell whether and how often it ran.
    int Prepared = 0;

    void OnPrepare() override { ++Prepared; }
    void Add(int amount) { Count += amount; }

    static void Describe(Fields<FieldProbe>& f) {
        f("Count", &FieldProbe::Count);
        f("Small", &FieldProbe::Small);
        f("Text", &FieldProbe::Text);
        f("Tint", &FieldProbe::Tint);
        f("Size", &FieldProbe::Size);
        f("Sides", &FieldProbe::Sides);
        f("Fade", &FieldProbe::Fade);
        f("Glow", &FieldProbe::Glow);
        f("Limit", &FieldProbe::Limit);
        f("Table", &FieldProbe::Table);
        f("Rules", &FieldProbe::Rules);
        f("Target", &FieldProbe::Target);
        f("Peer", &FieldProbe::Peer);
        f("Art", &FieldProbe::Art);
        f("Link", &FieldProbe::Link);
        f("Level", &FieldProbe::Level);
        f("Call", &FieldProbe::Call);
        f("Prepared", &FieldProbe::Prepared);
        f.Method("Add", &FieldProbe::Add);
    }
};

struct NeedyProbe : Component {
    Ref<SceneObject> Target;
    static void Describe(Fields<NeedyProbe>& f) { f("Target", &NeedyProbe::Target).Required(); }
};

// Inline, so the files of one program that include this header share a single object.
inline const Registered<FieldProbe, NeedyProbe, ProbeTimedRule> RegisteredProbes;

// The attributes go unchanged into the root tag, and the fill may be a placeholder such as
// ${accent}. SquareSvg(4, "red") gives a 4 by 4 picture filled to its edges.
inline std::string SquareSvg(int side, std::string_view fill, std::string_view attributes = {}) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" {2}>)"
                       R"(<rect width="{0}" height="{0}" fill="{1}"/></svg>)",
                       side, fill, attributes);
}

} // namespace corvane
