/*
 * Reads, writes, copies and calls described classes by name at run time. Weapon and Cannon list
 * their members in Describe, and Registered makes the classes known, so that a test can go from an
 * object to its ClassInfo and from there to field paths and methods. Copying and parsing go
 * through the same descriptions, and text or values that do not fit are refused.
 */
#include "base/fields/fields.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

enum class Sides : uint8_t { None = 0, Left = 1, Right = 2 };
CORVANE_FLAGS(Sides, None, Left, Right)

class IMount {
public:
    virtual ~IMount() = default;
    int Padding = 0;
};

struct Weapon : Object {
    int Level = 1;
    static void Describe(Fields<Weapon>& f) { f("Level", &Weapon::Level); }
};

// Its described base does not lie at its start.
struct Cannon : IMount, Weapon {
    Color Tint;
    Sides Side = Sides::None;
    std::vector<bool> Barrels;
    OrderedMap<std::string, Ptr<Weapon>> Escorts;
    std::optional<Ref<Weapon>> Target;

    void Aim(Sides side) { Side = side; }

    static void Describe(Fields<Cannon>& f) {
        f.Base<Weapon>();
        f("Tint", &Cannon::Tint);
        f("Side", &Cannon::Side);
        f("Barrels", &Cannon::Barrels);
        f("Escorts", &Cannon::Escorts);
        f("Target", &Cannon::Target);
        f.Method("Aim", &Cannon::Aim);
    }
};

// Describes nothing itself, so whatever is looked up on it by name comes from Cannon or Weapon.
struct PlainCannon : Cannon {};

const Registered<Cannon, PlainCannon> registered;

TEST(Fields, ReachInheritedAndNestedValuesByName) {
    PlainCannon cannon;
    const ClassInfo& info = Classes::Of(cannon);
    // Set takes a bare address without a type, so it has to be the one that the class's field
    // offsets count from. Weapon lies behind IMount here, and a pointer to the Object part would
    // miss the fields.
    void* address = info.AddressOf(cannon);

    // The value is converted to the field's type: 4.4f becomes 4 in an int.
    FieldPath::Find(info, "Level")->Set(address, 4.4f);
    FieldPath::Find(info, "Tint.g")->Set(address, 0.5f);
    // The text is parsed into the parameter's type first; two flag names joined by a comma give 1
    // | 2 = 3.
    info.FindMethod("Aim")->InvokeWithText(cannon, "Left, Right");

    EXPECT_EQ(cannon.Level, 4);
    EXPECT_EQ(cannon.Tint.g, 0.5f);
    EXPECT_EQ(ToString(cannon.Side), "Left, Right");
    EXPECT_FALSE(FieldPath::Find(info, "Tint.q"));
    EXPECT_THROW(info.FindMethod("Aim")->InvokeWithText(cannon, "Up"), FormatError);
    EXPECT_TRUE(info.IsA(ClassOf<Weapon>()) && info.IsA(TypeName(typeid(IMount))));
}

TEST(Fields, CopyingGoesDeepAndRemapsReferences) {
    Cannon original, copy;
    original.Barrels = {true, false};
    original.Target = &original;
    // The slot is a Ptr<Weapon> but holds a PlainCannon, so a deep copy has to create the object
    // by its runtime class, not by the slot's.
    original.Escorts["left"] = Make<PlainCannon>();
    original.Escorts["left"]->Level = 9;

    // The function is asked where a reference should point in the copy. The original's reference
    // to itself becomes one to the copy; other targets stay as they are.
    CopyFields(ClassOf<Cannon>(), &copy, &original,
               [&](Object* target) { return target == &original ? &copy : target; });

    EXPECT_EQ(copy.Barrels, original.Barrels);
    EXPECT_TRUE(*copy.Target == &copy);
    EXPECT_FALSE(copy.Escorts["left"] == original.Escorts["left"]);
    EXPECT_EQ(copy.Escorts["left"].As<PlainCannon>()->Level, 9);
}

TEST(Fields, ParsingRefusesWhatDoesNotFit) {
    // The first argument only carries the type to parse into; its value is not used.
    const auto parses = []<class T>(T, std::string_view text) {
        T value{};
        return ParseValue(TypeOf<T>(), &value, text);
    };
    EXPECT_TRUE(parses(uint8_t(), "255"));
    EXPECT_FALSE(parses(uint8_t(), "256"));
    EXPECT_FALSE(parses(uint32_t(), "-1"));
    EXPECT_FALSE(parses(int(), "1.5"));
    EXPECT_FALSE(parses(bool(), "yes"));
    // 300 is beyond the enum's eight bits. Cut down to them it would be 44, and the error would go
    // unseen.
    EXPECT_FALSE(parses(Sides(), "300"));
}

} // namespace
} // namespace corvane
