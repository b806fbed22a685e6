/*
 * Expands the YAML of a template or scene into a tree of drafts. Expand starts an empty root, and
 * Include binds the parameters, substitutes them into a copy of the body and passes that to Apply.
 * Apply brings in nested templates through Include again, then removes, then lays the body's own
 * entries on top, so what is written nearest to the user wins. Children go through Apply too and
 * follow the same order at any depth. _including holds the chain of templates now being expanded,
 * and _scopes numbers each inclusion so that names can later be resolved where they were written.
 */
#include "content_compiler/templates/object_draft.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

// These must match the branches of TemplateBuilder::ReadProperty, which passes over a key it does
// not know without an error.
const std::vector<std::string_view> PropertyKeys = {"name", "active", "tag", "layer", "position", "rotation", "scale"};
// These steer the expansion and are not themselves stored in the draft.
const std::vector<std::string_view> StructureKeys = {"use", "extends", "with", "remove", "children", "before", "when"};

// A class of a nested namespace is written with it, as `ui::Gradient`.
bool IsComponentKey(std::string_view key) {
    // Only the part after the last "::" counts: `ui::Gradient` is judged by its G, and a bare
    // `ui::` leaves nothing and is no component.
    if (const size_t scope = key.rfind("::"); scope != key.npos)
        key.remove_prefix(scope + 2);
    return !key.empty() && std::isupper(static_cast<unsigned char>(key[0]));
}

// Merge joins two maps, so the entry is wrapped in a map of its own.
void MergeEntry(YamlNode& map, const YamlNode& entry) {
    YamlNode over;
    over.Is = YamlNode::Shape::Map;
    over.Items.push_back(entry);
    map.Merge(over);
}

// The object that holds the last step of the path, and that step.
std::pair<ObjectDraft*, std::string_view> SplitPath(ObjectDraft& from, std::string_view path) {
    // "barrel/tip/flash" gives the object at "barrel/tip" and "flash". The object is null if that
    // part leads nowhere, so callers must test it.
    const size_t slash = path.rfind('/');
    if (slash == path.npos)
        return {&from, path};
    return {from.Find(path.substr(0, slash)), path.substr(slash + 1)};
}

void Remove(ObjectDraft& from, const YamlNode& path) {
    const auto [holder, key] = SplitPath(from, path.AsText());
    const auto matches = [&](const auto& item) { return item.Key == key; };
    // The sum runs both erasures, so a child and a component with the same key both go. With ||
    // the second would be skipped once the first had found something.
    if (!holder || std::erase_if(holder->Children, matches) + std::erase_if(holder->Components.Items, matches) == 0)
        throw ContentError(path.Where, "there is no child or component '{}' to remove", path.Text);
}

void MoveBefore(ObjectDraft& parent, std::string_view key, const YamlNode& sibling) {
    auto& children = parent.Children;
    const auto target = std::ranges::find(children, sibling.AsText(), &ObjectDraft::Key);
    if (target == children.end())
        throw ContentError(sibling.Where, "there is no sibling '{}'", sibling.Text);
    // The key must be among the children already, since splicing end() is undefined; ApplyChild
    // has just found or made it. Splicing moves the list node itself, so pointers to the child
    // stay good.
    children.splice(target, children, std::ranges::find(children, key, &ObjectDraft::Key));
}

} // namespace

ObjectDraft* ObjectDraft::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const auto child = std::ranges::find(Children, path.substr(0, slash), &ObjectDraft::Key);
    if (child == Children.end())
        return nullptr;
    // Each call takes one step: for "barrel/tip" this object finds "barrel", which then looks for
    // "tip" among its own children.
    return slash == path.npos ? &*child : child->Find(path.substr(slash + 1));
}

bool DraftExpander::IsAbstract(const YamlNode& yaml) {
    const YamlNode* parameters = yaml.Find("params");
    return parameters && std::ranges::any_of(parameters->Items, [](const auto& p) { return p.Text == "required"; });
}

ObjectDraft DraftExpander::Expand(const Source& source) {
    ObjectDraft root;
    root.Key = source.Name;
    root.Where = source.Yaml->Where;
    // Without arguments each parameter takes its default, and a required one makes BindParameters
    // throw.
    Include(root, source, nullptr, root.Where);
    return root;
}

void DraftExpander::Include(ObjectDraft& draft, const Source& source, const YamlNode* arguments, SourceLine where) {
    if (!source.Yaml)
        return;
    // Only the chain of open templates is searched, so using one template twice side by side is
    // fine, while A using B using A throws here.
    if (std::ranges::find(_including, source.Yaml) != _including.end())
        throw ContentError(where, "template '{}' contains itself", source.Name);
    // The number belongs to this use, not to the file, so two uses of one template stay distinct.
    const int scope = _scopes++;
    const YamlNames names = BindParameters(*source.Yaml, arguments, scope, where);
    YamlNode body = *source.Yaml;
    // ApplyEntry would reject `params` as an unknown key.
    std::erase_if(body.Items, [](const YamlNode& entry) { return entry.Key == "params"; });
    // A template's own name must not rename the objects that use it.
    if (!_including.empty())
        std::erase_if(body.Items, [](const YamlNode& entry) { return entry.Key == "name"; });
    draft.RootOf.push_back(scope);
    // This must follow the test for `name` above, which takes an empty chain to mean the outermost
    // file.
    _including.push_back(source.Yaml);
    _errors.Try(where, [&] { Apply(draft, names.Substitute(body, scope, _errors)); });
    _including.pop_back();
}

YamlNames DraftExpander::BindParameters(const YamlNode& yaml, const YamlNode* arguments, int scope, SourceLine where) {
    YamlNames names(&_constants);
    std::vector<std::string_view> declared;
    if (const YamlNode* parameters = yaml.Find("params")) {
        for (const YamlNode& parameter : parameters->AsMap()) {
            declared.push_back(parameter.Key);
            const YamlNode* given = arguments ? arguments->Find(parameter.Key) : nullptr;
            if (!given && parameter.Text == "required")
                throw ContentError(where, "the parameter '{}' is required", parameter.Key);
            // An argument comes from the user's body, which was substituted already, so it is
            // taken as it stands. A default is substituted here, when only the constants and the
            // parameters declared above it are set.
            names.Set(parameter.Key, given ? *given : names.Substitute(parameter, scope, _errors));
        }
    }
    if (arguments)
        arguments->AllowKeys(declared, _errors);
    return names;
}

void DraftExpander::Apply(ObjectDraft& draft, const YamlNode& body) {
    // Nested templates go first wherever they stand in the map. If one sets `layer: 3` and this
    // body `layer: 5`, the result is 5.
    for (const YamlNode& entry : body.AsMap()) {
        if (entry.Key != "use" && entry.Key != "extends")
            continue;
        _errors.Try(entry.Where, [&] { Include(draft, _find(entry), body.Find("with"), entry.Where); });
    }
    // Removing between the two loops lets a path name what a nested template brought in, and lets
    // this body then add a fresh one under the same key.
    if (const YamlNode* removals = body.Find("remove")) {
        for (const YamlNode& path : removals->AsList())
            _errors.Try(path.Where, [&] { Remove(draft, path); });
    }
    if (const YamlNode* with = body.Find("with"); with && !body.Find("use") && !body.Find("extends"))
        _errors.Add(ContentError(with->KeyWhere, "'with' needs 'use' or 'extends' beside it"));
    for (const YamlNode& entry : body.AsMap())
        _errors.Try(entry.Where, [&] { ApplyEntry(draft, entry); });
}

void DraftExpander::ApplyEntry(ObjectDraft& draft, const YamlNode& entry) {
    if (entry.Key == "children") {
        for (const YamlNode& child : entry.AsMap())
            _errors.Try(child.Where, [&] { ApplyChild(draft, child); });
    } else if (IsComponentKey(entry.Key) && entry.IsNone()) {
        // Unlike `remove`, this does not mind if the component is absent. The whole key must
        // match, label included.
        std::erase_if(draft.Components.Items, [&](const YamlNode& component) { return component.Key == entry.Key; });
    } else if (IsComponentKey(entry.Key)) {
        // A bare "Button:" asks for the component and must not wipe what a nested template gave it.
        if (!entry.IsNull() || !draft.Components.Find(entry.Key))
            MergeEntry(draft.Components, entry);
    } else if (std::ranges::count(PropertyKeys, entry.Key)) {
        MergeEntry(draft.Properties, entry);
    } else if (!std::ranges::count(StructureKeys, entry.Key)) {
        // The other structure keys never get here and need no work above, as Apply and ApplyChild
        // read them.
        std::vector<std::string_view> known = PropertyKeys;
        known.insert(known.end(), StructureKeys.begin(), StructureKeys.end());
        throw ContentError(entry.KeyWhere, "unknown key '{}'{}", entry.Key, DidYouMean(entry.Key, known));
    }
}

void DraftExpander::ApplyChild(ObjectDraft& parent, const YamlNode& entry) {
    // A child switched off this way is neither made nor overridden, so one that a nested template
    // supplied stays as it was.
    if (const YamlNode* condition = entry.Find("when"); condition && condition->IsNone())
        return;
    const auto [holder, key] = SplitPath(parent, entry.Key);
    ObjectDraft* child = holder ? holder->Find(key) : nullptr;
    if (!child) {
        // A path only ever overrides, so that a misspelt one cannot quietly make a new object.
        if (key != entry.Key)
            throw ContentError(entry.KeyWhere, "there is no child '{}' to override", entry.Key);
        child = &parent.Children.emplace_back();
        child->Key = key;
        child->Where = entry.KeyWhere;
        child->Scope = entry.Scope;
    }
    Apply(*child, entry);
    // The sibling is sought in the holder as it stands now, so it must come from a nested template
    // or an earlier entry. The holder cannot be null: that takes a path with a slash, which has
    // thrown above.
    if (const YamlNode* sibling = entry.Find("before"))
        MoveBefore(*holder, key, *sibling);
}

} // namespace corvane
