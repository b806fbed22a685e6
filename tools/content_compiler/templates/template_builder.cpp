/*
 * Makes live scene objects from a draft and stores them as bytes. Build works in two passes:
 * MakeObject creates the whole tree with its properties and unread components, and only then are
 * component fields read, so that a field can refer to an object anywhere in the tree. For
 * references the reader calls back into Refer, which chooses between an object of this tree,
 * through FindObject and PointAt, and an asset of the catalogue. FindObject depends on _owner, set
 * before each object's components are read, and on _scopeRoots, filled in the first pass.
 */
#include "content_compiler/templates/template_builder.h"

#include "engine/canvas/rect_transform.h"

namespace corvane {
namespace {

// Splits at the first separator. Without one the second part is empty, so "Gun" and "Gun:" give
// the same result.
std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    return {text.substr(0, at), at == text.npos ? "" : text.substr(at + 1)};
}

// A number, or a name from the layer table.
int ReadLayer(const YamlNode& node, const YamlNames& constants) {
    const YamlNode* constant = constants.Find("layer." + node.AsText());
    if (!constant && std::isalpha(static_cast<unsigned char>(node.Text[0])))
        throw ContentError(node.Where, "no LayerTable has a layer named '{}'", node.Text);
    // The table's text is given the place of the node that used it, so an error about the number
    // points there.
    const YamlNode number = YamlNode::Scalar(constant ? constant->Text : node.Text, node.Where);
    // Clamping comes before the cast, so 5000000000 becomes 2147483647 instead of wrapping round.
    return static_cast<int>(std::clamp<int64_t>(number.AsInteger(), INT32_MIN, INT32_MAX));
}

} // namespace

const TemplateBuilder::Built* TemplateBuilder::Built::Follow(std::string_view path) const {
    // An empty rest ends the recursion. From "barrel", "../sight" goes to the parent, then to its
    // child "sight", then stops here.
    if (path.empty())
        return this;
    const auto [step, rest] = SplitAt(path, '/');
    if (step == ".")
        return Follow(rest);
    if (step == "..")
        return Parent ? Parent->Follow(rest) : nullptr;
    const auto child = std::ranges::find_if(Children, [&](const Built* built) { return built->Draft->Key == step; });
    return child == Children.end() ? nullptr : (*child)->Follow(rest);
}

// Adds matches at any depth, a parent ahead of its descendants. The object it is called on is not
// tested itself.
void TemplateBuilder::Built::Gather(std::string_view key, std::vector<const Built*>& found) const {
    for (const Built* child : Children) {
        if (child->Draft->Key == key)
            found.push_back(child);
        child->Gather(key, found);
    }
}

// The reader keeps a callback bound to this address, so a builder must not be copied or moved.
TemplateBuilder::TemplateBuilder(const ContentBuild& build, bool isScene, ContentErrors& errors)
    : _build(build),
      _isScene(isScene),
      _errors(errors),
      _references(build.Catalogue),
      _reader(build.Catalogue, build.Constants, errors, std::bind_front(&TemplateBuilder::Refer, this)) {}

Bytes TemplateBuilder::Build(const ObjectDraft& root) {
    MakeObject(root, nullptr);
    for (const Built& object : _objects) {
        _owner = &object;
        for (const auto& [node, component] : object.Components)
            _errors.Try(node->Where, [&] { ReadComponent(*node, *component); });
    }
    // The front is the root, because MakeObject adds an object before its children.
    return _references.Store(*_objects.front().Object);
}

const TemplateBuilder::Built& TemplateBuilder::MakeObject(const ObjectDraft& draft, const Built* parent) {
    // Children, Parent and _scopeRoots keep pointers to these entries while the recursion adds
    // more. A deque leaves them in place as it grows at the end; a vector would not.
    Built& built = _objects.emplace_back(Built{&draft, parent, SceneObject::CreateTemplate(draft.Key)});
    for (const int scope : draft.RootOf)
        _scopeRoots[scope] = &built;
    if (parent) {
        built.Object->SetParent(parent->Object);
        // Set before the properties are read, so that a stated `layer` replaces the inherited one,
        // and children, made last, inherit the final value.
        built.Object->SetLayer(parent->Object->Layer());
    }
    for (const YamlNode& property : draft.Properties.Items)
        _errors.Try(property.Where, [&] { ReadProperty(property, *built.Object); });
    for (const YamlNode& node : draft.Components.Items) {
        _errors.Try(node.KeyWhere, [&] {
            // "Button#ok" is looked up as "Button", while the node keeps its full key for PointAt
            // to match.
            const ClassInfo& info = FieldReader::FindClass(ObjectDraft::ClassNameOf(node), node.KeyWhere, "Component");
            built.Components.emplace_back(&node, built.Object->AddComponent(info));
        });
    }
    for (const ObjectDraft& child : draft.Children)
        built.Children.push_back(&MakeObject(child, &built));
    return built;
}

void TemplateBuilder::ReadProperty(const YamlNode& property, SceneObject& object) {
    // The argument picks the type and is also the value that ReadValue starts from, such as One
    // for a scale.
    const auto read = [&]<class T>(T value) {
        _reader.ReadValue(property, TypeOf<T>(), &value);
        return value;
    };
    const std::string& key = property.Key;
    if (key == "name")
        object.SetName(property.AsText());
    else if (key == "tag")
        object.SetTag(read(std::string()));
    else if (key == "active")
        object.SetActive(property.AsBool());
    else if (key == "layer")
        object.SetLayer(ReadLayer(property, _build.Constants));
    else if (key == "position")
        object.SetLocalPosition(read(Vector3::Zero));
    else if (key == "rotation")
        object.SetLocalRotation(read(Quaternion()));
    else if (key == "scale")
        object.SetLocalScale(read(Vector3::One));
}

void TemplateBuilder::ReadComponent(const YamlNode& node, Component& component) {
    const YamlNode* enabled = node.Find("enabled");
    if (!enabled)
        return _reader.ReadObject(node, component);
    _errors.Try(enabled->Where, [&] { component.SetEnabled(enabled->AsBool()); });
    // The draft is const, so `enabled` is taken out of a copy, and the reader sees only the
    // component's own fields.
    YamlNode fields = node;
    std::erase_if(fields.Items, [](const YamlNode& entry) { return entry.Key == "enabled"; });
    _reader.ReadObject(fields, component);
}

void TemplateBuilder::Refer(const YamlNode& name, const ReferenceType& type, void* value) {
    if (name.IsNone())
        return;
    if (type.IsShared)
        return _references.Refer(name, type, value);
    // The first colon splits, so "Gun:ui::Gradient" gives "Gun" and "ui::Gradient" whole.
    const auto [path, component] = SplitAt(name.AsText(), ':');
    const Built* target = FindObject(name, path);
    if (_isScene && target && !target->Parent)
        throw ContentError(name.Where, "a scene is no object, so '{}' means nothing here", path);
    if (target && PointAt(*target, component, type, value))
        return;
    // An object of this tree wins over an asset of the same name. The catalogue is asked only if
    // no object was found or the one found has nothing of the wanted type.
    if (_build.Catalogue.Knows(name.Text))
        return _references.Refer(name, type, value);
    if (target)
        throw ContentError(name.Where, "'{}' has no {}", path,
                           component.empty() ? TypeName(type.Target) : std::string(component));

    std::vector<std::string_view> names;
    for (const Built& object : _objects)
        names.push_back(object.Draft->Key);
    throw ContentError(name.Where, "there is no object or template named '{}'{}", path, DidYouMean(path, names));
}

// A name means what it meant in the file where it was written, however that file has been nested since.
const TemplateBuilder::Built* TemplateBuilder::FindObject(const YamlNode& name, std::string_view path) const {
    const auto scope = _scopeRoots.find(name.Scope);
    const Built& root = scope == _scopeRoots.end() ? _objects.front() : *scope->second;
    // A leading slash starts from the root of the template use that wrote the name, which may lie
    // deep inside the whole tree.
    if (path.starts_with('/'))
        return root.Follow(path.substr(1));
    // Paths are first tried from the object whose component is being read, and a hit here skips
    // the test for ambiguity. An empty path, as in ":Light", is that object itself.
    if (const Built* near = _owner->Follow(path))
        return near;

    const auto [first, rest] = SplitAt(path, '/');
    std::vector<const Built*> found;
    root.Gather(first, found);
    // Of two objects called "barrel", only one that has a "tip" stays a candidate for
    // "barrel/tip".
    std::erase_if(found, [&](const Built* object) { return !object->Follow(rest); });
    const auto isForeign = [&](const Built* object) { return object->Draft->Scope != name.Scope; };
    // Objects declared in the same use as the name are preferred to those from other templates. If
    // all are foreign, all stay in the running.
    if (!std::ranges::all_of(found, isForeign))
        std::erase_if(found, isForeign);
    if (found.size() > 1)
        throw ContentError(name.Where, "'{}' could be {} or {}; give more of its path", path, found[0]->Object->Path(),
                           found[1]->Object->Path());
    return found.empty() ? nullptr : found[0]->Follow(rest);
}

bool TemplateBuilder::PointAt(const Built& target, std::string_view component, const ReferenceType& type, void* value) {
    if (component.empty() && type.Set(value, target.Object.Get()))
        return true;
    // As at run time, an object that needs a rectangle and states none fills its parent.
    if (component.empty() && type.Target == typeid(RectTransform))
        return type.Set(value, &RectTransform::Of(*target.Object));
    // Set does the storing as well as the test, so the search stops at the first component that
    // fits. A stated name must equal the full key: "Light" does not match "Light#left".
    return std::ranges::any_of(target.Components, [&](const auto& entry) {
        return (component.empty() || entry.first->Key == component) && type.Set(value, entry.second.Get());
    });
}

} // namespace corvane
