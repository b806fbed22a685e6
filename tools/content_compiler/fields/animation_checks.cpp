/*
 * Checks the names inside clip tracks and animator controllers once FieldReader has filled them
 * from a map. The table at the end registers both functions by record type, and FieldReader calls
 * them with the YAML node and the finished record. Known names come from the record or the class
 * registry, while positions for errors come from the node. Faults are added to the shared error
 * list, so one bad name does not hide the next.
 */
#include "content_compiler/fields/field_reader.h"
#include "engine/animation/animator_controller.h"

// Clips and animators name fields, states and parameters in plain texts, which would otherwise fail only in play.

namespace corvane {
namespace {

using Names = std::vector<std::string_view>;

bool IsOfTheObjectItself(std::string_view head, std::string_view rest) {
    const bool isPlacement = head == "Position" || head == "Rotation" || head == "Scale";
    return (isPlacement && (rest.empty() || rest == "x" || rest == "y" || rest == "z")) ||
           (head == "Active" && rest.empty());
}

// Which object a clip will play on is not known here, so any component that goes by the name will do.
void CheckTrack(const YamlNode& node, const void* record, ContentErrors& errors) {
    // The cast relies on the table below, which pairs this function with ClipTrack.
    const std::string_view field = static_cast<const ClipTrack*>(record)->Field;
    const std::string_view head = field.substr(0, field.find('.'));
    // "Position.x" splits into "Position" and "x". Without a dot the head is the whole text, and
    // the min keeps the start within it: for "Active" it is 6, not 7, so the rest is empty.
    const std::string_view rest = field.substr(std::min(head.size() + 1, field.size()));
    if (field.empty() || IsOfTheObjectItself(head, rest))
        return;

    bool isComponent = false;
    Names components, fields;
    for (const ClassInfo* info : Classes::All()) {
        if (!info->IsA("Component"))
            continue;
        components.push_back(info->Name);
        // IsA also lets a base class stand for its descendants, so a field that one of them
        // declares is enough.
        if (!info->IsA(head))
            continue;
        if (rest == "Enabled" || FieldPath::Find(*info, rest))
            return;
        isComponent = true;
        for (const FieldInfo& known : info->Fields)
            fields.push_back(known.Name);
    }
    const SourceLine where = node.Require("Field").Where;
    if (isComponent)
        errors.Add(ContentError(where, "{} has no field '{}'{}", head, rest, DidYouMean(rest, fields)));
    else
        errors.Add(ContentError(where, "'{}' is no kind of Component{}", head, DidYouMean(head, components)));
}

// A missing key counts as an empty list, so callers can loop without testing for it.
std::span<const YamlNode> ListAt(const YamlNode& map, std::string_view key) {
    const YamlNode* list = map.Find(key);
    return list ? list->AsList() : std::span<const YamlNode>();
}

template <class Named>
Names NamesOf(const std::vector<Named>& list) {
    // The views borrow from the list's items, which must outlive them.
    Names names;
    for (const Named& item : list)
        names.push_back(item.Name);
    return names;
}

// The names in one layer of an animator.
struct LayerCheck {
    Names States;
    Names Parameters;
    ContentErrors& Errors;

    void Layer(const YamlNode& layer) const {
        Transitions(ListAt(layer, "AnyState"));
        for (const YamlNode& state : ListAt(layer, "States")) {
            Transitions(ListAt(state, "Transitions"));
            Name(state.Find("SpeedParameter"), "parameter", Parameters);
            Name(state.Find("TimeParameter"), "parameter", Parameters);
        }
    }

    void Transitions(std::span<const YamlNode> transitions) const {
        for (const YamlNode& transition : transitions) {
            Name(transition.Find("To"), "state", States);
            for (const YamlNode& condition : ListAt(transition, "When")) {
                // A condition is a map with a "Parameter" key, or a list whose first item is the
                // parameter.
                if (condition.IsMap())
                    Name(condition.Find("Parameter"), "parameter", Parameters);
                else if (!condition.AsList().empty())
                    Name(&condition.AsList().front(), "parameter", Parameters);
            }
        }
    }

    void Name(const YamlNode* name, std::string_view kind, const Names& known) const {
        // An absent or empty name passes, since it refers to nothing.
        if (name && !name->Text.empty() && std::ranges::count(known, name->Text) == 0)
            Errors.Add(
                ContentError(name->Where, "there is no {} '{}'{}", kind, name->Text, DidYouMean(name->Text, known)));
    }
};

void CheckAnimator(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& controller = *static_cast<const AnimatorController*>(record);
    const std::span<const YamlNode> moreLayers = ListAt(node, "MoreLayers");
    for (size_t i = 0; i < controller.LayerCount(); ++i) {
        // The first layer stands in the controller's own map and later ones under MoreLayers, so
        // layer 2 is moreLayers[1]. Parameters are shared by the layers, but states are looked up
        // within their own layer.
        LayerCheck{NamesOf(controller.Layer(i).States), NamesOf(controller.Parameters), errors}.Layer(
            i == 0 ? node : moreLayers[i - 1]);
    }
}

const YamlCheck Checks[] = {
    {typeid(ClipTrack), CheckTrack},
    {typeid(AnimatorController), CheckAnimator},
};

} // namespace
} // namespace corvane
