/*
 * Lets authors write colours, vectors, rotations, curves, gradients and method calls in brief. The
 * table at the end registers a function for each type, which ReadValue calls before it tries the
 * field list. A function returns true when it has filled the value and false to leave the node to
 * the field list. Nested values go back through the reader, so a gradient's stops can use the
 * short colours.
 */
#include "base/fields/fields.h"
#include "content_compiler/fields/field_reader.h"
#include "engine/scene/scene_object.h"

// The short ways to write the engine's values. docs/content.md lists them for authors.

namespace corvane {
namespace {

template <class T>
T Read(const YamlNode& node, FieldReader& reader) {
    // Reading by type lets the short forms and range checks apply to the parts of a value as well.
    T value{};
    reader.ReadValue(node, TypeOf<T>(), &value);
    return value;
}

// "#38D6FF" or a constant's name, and after a space perhaps an opacity: "panel 92%".
Color ParseColor(const YamlNode& node, const YamlNames& constants) {
    if (node.IsNull())
        throw ContentError(node.Where, "expected a colour; one that begins with # needs quotes");
    const size_t space = node.AsText().find(' ');
    const std::string name = node.Text.substr(0, space);
    const std::optional<Color> parsed = name.starts_with('#') ? Color::TryParse(name) : std::nullopt;
    const YamlNode* constant = constants.Find(name);
    // A constant must itself hold a "#" colour, so names cannot lead on to further names.
    if (!parsed && (!constant || !constant->Text.starts_with('#')))
        throw ContentError(node.Where, "'{}' is neither a colour such as \"#38D6FF\" nor the name of one", name);
    Color color = parsed ? *parsed : ParseColor(*constant, constants);
    // Opacities multiply: a constant of "#38D6FF 50%" used as "panel 92%" ends at 0.5 * 0.92 =
    // 0.46.
    if (space != std::string::npos)
        color.a *= static_cast<float>(YamlNode::Scalar(node.Text.substr(space + 1), node.Where).AsNumber(0, 1));
    return color;
}

template <class T>
bool ReadColor(const YamlNode& node, void* value, FieldReader& reader) {
    T& color = *static_cast<T*>(value);
    if (node.IsList())
        color = T(Color::Black); // Three numbers are opaque.
    // The field list reads the numbers next, over the opaque black set above.
    if (node.IsList() || node.IsMap())
        return false;
    color = T(ParseColor(node, reader.Constants()));
    return true;
}

// One number stands for every axis.
template <class T>
bool ReadVector(const YamlNode& node, void* value, FieldReader& reader) {
    if (!node.IsScalar())
        return false;
    // The same node is read once for each axis, so 2 becomes (2, 2, 2) in a Vector3.
    for (const FieldInfo& axis : ClassOf<T>().Fields)
        reader.ReadValue(node, *axis.Type, axis.In(value));
    return true;
}

// Degrees about z, or about all three axes.
bool ReadRotation(const YamlNode& node, void* value, FieldReader& reader) {
    // Four numbers are the quaternion's own components, and go to the field list as a map does.
    if (node.IsMap() || node.Items.size() == 4)
        return false;
    // A single 90 becomes (0, 0, 90).
    const Vector3 degrees = node.IsScalar() ? Vector3(0, 0, Read<float>(node, reader)) : Read<Vector3>(node, reader);
    *static_cast<Quaternion*>(value) = Quaternion::Euler(degrees);
    return true;
}

float EvenlySpaced(size_t index, size_t count) {
    // Three items fall at 0, 0.5 and 1. A single one is put at 0, which avoids a division by zero.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
}

// Keys are [time, value], perhaps with two tangents, or bare values spread over the times 0 to 1. Lines between
// them are straight, unless they stand under "smooth" or "ease".
bool ReadCurve(const YamlNode& node, void* value, FieldReader& reader) {
    const YamlNode* smooth = node.Find("smooth");
    const YamlNode* shaped = smooth ? smooth : node.Find("ease");
    // A map counts as short when "smooth" or "ease" is its sole key; any other is read by its
    // fields.
    if (node.IsMap() && (!shaped || node.Items.size() > 1))
        return false;
    Curve& curve = *static_cast<Curve*>(value);
    curve.Keys.clear();
    const std::span<const YamlNode> keys = (shaped ? *shaped : node).AsList();
    for (size_t i = 0; i < keys.size(); ++i) {
        const CurveKey key = keys[i].IsScalar() ? CurveKey{EvenlySpaced(i, keys.size()), Read<float>(keys[i], reader)}
                                                : Read<CurveKey>(keys[i], reader);
        // Times must strictly rise, so two keys at one time are refused. The first key has nothing
        // to be compared with.
        if (i > 0 && key.Time <= curve.EndTime())
            throw ContentError(keys[i].Where, "a curve's times must rise");
        curve.Keys.push_back(key);
    }
    // A key of more than two items brings tangents, which straightening would overwrite. "smooth"
    // recomputes them regardless, and "ease" leaves them as they were read.
    const bool hasTangents = std::ranges::any_of(keys, [](const YamlNode& key) { return key.Items.size() > 2; });
    if (smooth) {
        curve.SmoothTangents();
    } else if (!shaped && !hasTangents) {
        curve.StraightenTangents();
    }
    return true;
}

// Stops are [time, colour], or bare colours spread over the times 0 to 1.
bool ReadGradient(const YamlNode& node, void* value, FieldReader& reader) {
    if (node.IsMap())
        return false;
    Gradient& gradient = *static_cast<Gradient*>(value);
    auto& colors = gradient.ColorKeys.emplace();
    auto& alphas = gradient.AlphaKeys.emplace();
    const std::span<const YamlNode> stops = node.AsList();
    for (size_t i = 0; i < stops.size(); ++i) {
        // Two items mean a time and a colour; any other stop is read whole as a colour.
        const bool timed = stops[i].Items.size() == 2;
        const float time = timed ? Read<float>(stops[i].Items[0], reader) : EvenlySpaced(i, stops.size());
        // Equal times are allowed here, unlike in a curve.
        if (i > 0 && time < colors.back().Time)
            throw ContentError(stops[i].Where, "a gradient's times must rise");
        const Color color = Read<Color>(timed ? stops[i].Items[1] : stops[i], reader);
        // Colour and opacity are kept in separate lists with matching times, so the colour key is
        // made opaque and its alpha goes to the other.
        colors.push_back({color.WithAlpha(1), time});
        alphas.push_back({color.a, time});
    }
    return true;
}

// "window.Close" or "tabs.Select(2)" as [target, method, argument].
YamlNode SplitCall(const YamlNode& node) {
    const std::string& text = node.Text;
    // In "tabs.Select(2)" the bracket is at 11 of 14 characters, so the argument has 14 - 11 - 2 =
    // 1 character, "2". The dot is sought before the bracket, so one in an argument such as 0.5
    // does not count.
    const size_t open = text.ends_with(')') ? text.find('(') : std::string::npos;
    const std::string head = text.substr(0, open);
    const size_t dot = head.rfind('.');
    YamlNode call = node;
    call.Is = YamlNode::Shape::List;
    // Copies of the node keep its position for errors in the three parts.
    call.Items.assign(3, node);
    call.Items[0].Text = dot == std::string::npos ? "." : head.substr(0, dot);
    // Without a dot, npos + 1 wraps to 0 and the whole head is the method, with "." as the target.
    // With several dots the last one splits.
    call.Items[1].Text = head.substr(dot + 1);
    call.Items[2].Text = open == std::string::npos ? "" : text.substr(open + 1, text.size() - open - 2);
    return call;
}

// The target may be just an object: the call goes to its component that has the method.
bool ReadCall(const YamlNode& node, void* value, FieldReader& reader) {
    MethodCall& call = *static_cast<MethodCall*>(value) = {};
    if (node.IsNull())
        return true;
    // ReadRecord goes straight to the fields; ReadValue would call this function again without
    // end.
    reader.ReadRecord(node.IsScalar() ? SplitCall(node) : node, ClassOf<MethodCall>(), value);
    if (!call.Target)
        return true;
    const SceneObject& object = call.Target->Node();
    for (const Ptr<Component>& component : object.Components()) {
        // The target moves along the components until one has the method, and then stays. A target
        // that already has it is kept.
        if (!call.Target->Class().FindMethod(call.Method))
            call.Target = component;
    }
    const MethodInfo* method = call.Target->Class().FindMethod(call.Method);
    if (!method)
        throw ContentError(node.Where, "no component of '{}' lists a method '{}'", object.Name(), call.Method);
    // The argument is parsed into a throwaway value to prove that it fits the parameter; the call
    // keeps the text.
    if (!call.Argument.empty() &&
        (!method->Parameter || !ParseValue(*method->Parameter, BoxedValue(*method->Parameter).Get(), call.Argument)))
        throw ContentError(node.Where, "'{}' is no argument for {}", call.Argument, call.Method);
    return true;
}

const YamlShortForm Forms[] = {
    {TypeOf<Color>, ReadColor<Color>},      {TypeOf<Color32>, ReadColor<Color32>},
    {TypeOf<Vector2>, ReadVector<Vector2>}, {TypeOf<Vector2Int>, ReadVector<Vector2Int>},
    {TypeOf<Vector3>, ReadVector<Vector3>}, {TypeOf<Vector4>, ReadVector<Vector4>},
    {TypeOf<Quaternion>, ReadRotation},     {TypeOf<Curve>, ReadCurve},
    {TypeOf<Gradient>, ReadGradient},       {TypeOf<MethodCall>, ReadCall},
};

} // namespace
} // namespace corvane
