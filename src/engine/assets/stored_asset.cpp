/*
 * Turns an asset into bytes and back. Storing a tree writes its shape first, numbering objects and
 * components on the way, and then the fields of each component in that order; another asset is
 * written as its fields alone. The reader's constructors create the objects and queue those whose
 * fields are due, and calls of Step fill them one by one until IsDone. Both sides must walk the
 * tree in the same order, since a reference within an asset is only a number in it.
 */
#include "engine/assets/stored_asset.h"

#include "engine/assets/asset.h"

#include <unordered_map>

namespace corvane {
namespace {

// The root is at depth 0, so 201 levels can be read and one more throws. This bounds the recursion
// of ReadShape.
constexpr int MaxTreeDepth = 200;

// ReadShape must read these values in the same order and number the members alike. A root with two
// components and a child with one component gives the root 0, its components 1 and 2, the child 3
// and the child's component 4.
void WriteShape(const SceneObject& object, NetworkStream& stream, std::vector<const Object*>& members) {
    members.push_back(&object);
    stream.WriteString(object.Name());
    stream.WriteString(object.Tag());
    stream.WriteInt32(object.Layer());
    stream.WriteBool(object.IsActive());
    stream.WriteVector3(object.LocalPosition());
    stream.WriteQuaternion(object.LocalRotation());
    stream.WriteVector3(object.LocalScale());
    stream.WriteCount(object.Components().size());
    for (const Ptr<Component>& component : object.Components()) {
        members.push_back(component.Get());
        stream.WriteString(component->Class().Name);
        stream.WriteBool(component->Enabled());
    }
    stream.WriteCount(object.Children().size());
    for (const Ptr<SceneObject>& child : object.Children())
        WriteShape(*child, stream, members);
}

} // namespace

Bytes StoreAsset(const Object& asset, const StoredFieldsWriter::Locate& locate) {
    NetworkStream stream;
    std::vector<const Object*> members;
    if (const auto* root = dynamic_cast<const SceneObject*>(&asset)) {
        WriteShape(*root, stream, members);
    } else {
        members.push_back(&asset);
    }

    // Filled before any field is written, since a component may refer to one that comes later in
    // the tree.
    std::unordered_map<const Object*, uint32_t> places;
    for (const Object* member : members)
        places.emplace(member, static_cast<uint32_t>(places.size()));
    StoredFieldsWriter fields(stream, [&](const Object& target) -> std::optional<StoredReference> {
        if (const auto place = places.find(&target); place != places.end())
            return StoredReference{{}, place->second};
        return locate ? locate(target) : std::nullopt;
    });
    for (const Object* member : members) {
        if (!dynamic_cast<const SceneObject*>(member))
            fields.Write(*member);
    }
    return stream.ToArray();
}

// _fields holds a reference to _stream, so the stream can start empty and be assigned in the body,
// once the class name has told which layout the bytes have.
StoredAssetReader::StoredAssetReader(std::string_view className, Bytes bytes, StoredFieldsReader::Resolve resolve)
    : _stream(Bytes()),
      _resolveOutside(std::move(resolve)),
      _fields(_stream, std::bind_front(&StoredAssetReader::Resolve, this)) {
    if (className == StoredTemplateClass || className == StoredSceneClass) {
        _stream = NetworkStream(std::move(bytes));
        ReadShape(0);
        return;
    }
    // A page's pixels are megabytes: copied out of the unpacked bytes, they would cost the memory's first touch again.
    if (std::optional<Bytes> block = TakeTrailingBlock(bytes))
        _fields.GiveTrailingBlock(*std::move(block));
    _stream = NetworkStream(std::move(bytes));
    BeginAsset(className);
}

StoredAssetReader::StoredAssetReader(std::string_view className, Bytes record, Bytes trailingBlock,
                                     StoredFieldsReader::Resolve resolve)
    : _stream(std::move(record)),
      _resolveOutside(std::move(resolve)),
      _fields(_stream, std::bind_front(&StoredAssetReader::Resolve, this)) {
    _fields.GiveTrailingBlock(std::move(trailingBlock));
    BeginAsset(className);
}

void StoredAssetReader::BeginAsset(std::string_view className) {
    const ClassInfo* info = Classes::Find(className);
    if (!info || !info->Create || !info->IsA("Asset"))
        throw FormatError(Args("'{0}' is no class of asset", className));
    _unread.push_back(_members.emplace_back(info->Create()).Get());
}

Ptr<SceneObject> StoredAssetReader::ReadShape(int depth) {
    if (depth > MaxTreeDepth)
        throw FormatError("its tree is too deep");
    const Ptr<SceneObject> object = SceneObject::CreateTemplate(_stream.ReadString().value_or(""));
    _members.emplace_back(object);
    object->SetTag(_stream.ReadString().value_or(""));
    object->SetLayer(_stream.ReadInt32());
    object->SetActive(_stream.ReadBool());
    object->SetLocalPosition(_stream.ReadVector3());
    object->SetLocalRotation(_stream.ReadQuaternion());
    object->SetLocalScale(_stream.ReadVector3());
    for (size_t count = _stream.ReadCount().value_or(0); count > 0; --count) {
        const std::string name = _stream.ReadString().value_or("");
        const bool enabled = _stream.ReadBool();
        const ClassInfo* info = Classes::Find(name);
        const Ptr<Component> component = info ? object->AddComponent(*info).Lock() : nullptr;
        if (component) {
            component->SetEnabled(enabled);
        } else {
            Log::Error("[Assets] '{0}' loses its component of the unknown class '{1}'", object->Name(), name);
        }
        // A null is added too. It keeps the places of later members as they were stored, and it
        // gives the lost component's fields a turn in Step, which skips them so that the next
        // component starts at its own bytes.
        _unread.push_back(_members.emplace_back(component).Get());
    }
    for (size_t count = _stream.ReadCount().value_or(0); count > 0; --count)
        ReadShape(depth + 1)->SetParent(object);
    return object;
}

// The stream has no index of components, so they can only be read in turn. A call once IsDone is
// true throws from at().
void StoredAssetReader::Step() {
    _fields.Read(_unread.at(_next++));
}

Object* StoredAssetReader::Resolve(const StoredReference& reference, bool isShared) const {
    if (!reference.AssetPath.empty())
        return _resolveOutside(reference, isShared);
    if (reference.Member >= _members.size())
        throw FormatError("a reference points past its last member");
    return _members[reference.Member].Get();
}

void StoredAssetReader::Prepare(Object& loaded) {
    if (auto* asset = dynamic_cast<Asset*>(&loaded)) {
        Guarded([&] { asset->OnLoaded(); }, [&] { return asset->Location(); });
        return;
    }
    for (const Ref<Component>& component :
         dynamic_cast<SceneObject&>(loaded).GetComponentsInChildren<Component>(Inactive::Include)) {
        // The list holds Refs, so a component that is gone by the time its turn comes is passed
        // over.
        if (const Ptr<Component> held = component.Lock())
            Guarded([&] { held->OnPrepare(); }, [&] { return held->Location(); });
    }
}

} // namespace corvane
