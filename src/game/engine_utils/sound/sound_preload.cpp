/*
 * Finds the sounds that objects link to and loads each one once. Visit takes an object, Fields
 * goes through its described members, and Walk descends by the kind of value, returning to Visit
 * for owned objects. For templates, WatchTemplates has to run first: it notes the template paths
 * that the asset library reads, and VisitReadTemplates later loads those and visits their
 * components.
 */
#include "game/engine_utils/sound/sound_preload.h"

#include "base/fields/class_info.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"
#include "game/content/assets/engine_object_link.h"
#include "game/engine_utils/sound/sound_events_chain.h"

#include <cstring>

namespace corvane {
namespace {

// A list of numbers or texts cannot hold a link.
bool MayHoldLinks(const ValueType& type) {
    // Walk has a case for each kind that is true here. A new kind that can contain links has to be
    // added in both places, or its links are passed over.
    switch (type.Kind) {
    case ValueKind::Id:
    case ValueKind::Optional:
    case ValueKind::List:
    case ValueKind::Map:
    case ValueKind::Record:
    case ValueKind::Owned: return true;
    default: return false;
    }
}

std::optional<uint32_t> IdOf(const IdType& type, const void* value) {
    // Either 32-bit kind is copied as raw bits, so a negative Int32 keeps its pattern. An id of
    // another kind gives nothing, and Walk then skips the link.
    const void* inner = type.Read(value);
    switch (type.Inner.Kind) {
    case ValueKind::UInt32:
    case ValueKind::Int32: {
        uint32_t id = 0;
        std::memcpy(&id, inner, sizeof id);
        return id;
    }
    default: return std::nullopt;
    }
}

constexpr std::string_view TemplateExtension = ".template";

struct ReadTemplates {
    // Serves only as the identity under which the handler is added and removed.
    Object Owner;
    const AssetLibrary* Library = nullptr;
    std::vector<std::string> Paths;
    std::unordered_set<std::string> Known;
};

// One record shared by all preloads, created on first use.
ReadTemplates& Watched() {
    static ReadTemplates watched;
    return watched;
}

} // namespace

void SoundPreload::WatchTemplates() {
    ReadTemplates& watched = Watched();
    AssetLibrary& library = AssetLibrary::Current();
    // Paths noted from another library do not carry over; a repeated call for the same library
    // keeps them.
    if (watched.Library != &library) {
        watched.Paths.clear();
        watched.Known.clear();
        watched.Library = &library;
    }
    // Removing before adding leaves one handler however often this is called.
    library.AssetRead.RemoveAll(&watched.Owner);
    library.AssetRead.Add(&watched.Owner, [](const std::string& path) {
        ReadTemplates& into = Watched();
        if (path.ends_with(TemplateExtension) && into.Known.insert(path).second)
            into.Paths.push_back(path);
    });
}

void SoundPreload::VisitReadTemplates() {
    AssetLibrary& library = AssetLibrary::Current();
    // Loading one may read others, which the walk then meets too.
    for (size_t i = 0; i < Watched().Paths.size(); ++i) {
        // Copied, and reached by index, because a load may append to Paths and move its elements,
        // which would invalidate a reference or an iterator.
        const std::string path = Watched().Paths[i];
        if (const Ptr<SceneObject> root = library.Load<SceneObject>(path))
            VisitTemplate(*root);
    }
}

void SoundPreload::Visit(const Object& object) {
    // The object is marked before its fields are walked, so objects that own each other in a
    // circle end the recursion.
    if (_visited.insert(&object).second)
        Fields(object);
}

void SoundPreload::VisitTemplate(const SceneObject& root) {
    // Components on inactive objects count too, since they may be switched on later.
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include))
        if (component)
            Visit(*component);
}

void SoundPreload::Fields(const Object& object) {
    // typeid gives the dynamic type, so the fields of the actual class are found; a class without
    // a description is skipped.
    const ClassInfo* info = Classes::Find(typeid(object));
    if (!info)
        return;
    const void* at = info->AddressOf(object);
    for (const FieldInfo& field : info->Fields)
        if (MayHoldLinks(*field.Type))
            Walk(*field.Type, field.In(at));
}

void SoundPreload::Walk(const ValueType& type, const void* value) {
    switch (type.Kind) {
    case ValueKind::Id: {
        const auto& id = type.As<IdType>();
        if (id.Link.Kind != LinkKind::Asset || !id.Link.TargetPointer)
            return;
        const bool isChain = *id.Link.TargetPointer == typeid(SoundEventsChain*);
        if (!isChain && *id.Link.TargetPointer != typeid(SoundContainer*))
            return;
        const std::optional<uint32_t> read = IdOf(id, value);
        // An id of 0 is no link. Containers and chains share one set, so a second link to an id
        // stops here.
        if (!read || *read == 0 || !_sounds.insert(*read).second)
            return;
        // A Load callback that is set replaces the actual loading. The calls below are qualified
        // because the member of the same name would hide the function.
        if (Load)
            Load(*read, isChain);
        else if (isChain)
            corvane::Load(AssetId<SoundEventsChain>(*read));
        else
            corvane::Load(AssetId<SoundContainer>(*read));
        return;
    }
    case ValueKind::Optional: {
        const auto& optional = type.As<OptionalType>();
        if (const void* inner = optional.Get(value); inner && MayHoldLinks(optional.Inner))
            Walk(optional.Inner, inner);
        return;
    }
    case ValueKind::List: {
        const auto& list = type.As<ListType>();
        if (!MayHoldLinks(list.Element))
            return;
        for (size_t i = 0, size = list.Size(value); i < size; ++i)
            list.Read(value, i, [&](const void* element) { Walk(list.Element, element); });
        return;
    }
    case ValueKind::Map: {
        const auto& map = type.As<MapType>();
        // Only the values are walked; a link used as a key is not followed.
        if (MayHoldLinks(map.Value))
            map.ForEach(value, [&](const void*, const void* entry) { Walk(map.Value, entry); });
        return;
    }
    case ValueKind::Record: {
        // A record lies inside its holder and has no identity of its own, so it is walked in place
        // without being marked as visited.
        const ClassInfo& info = type.As<RecordType>().Class();
        for (const FieldInfo& field : info.Fields)
            if (MayHoldLinks(*field.Type))
                Walk(*field.Type, field.In(value));
        return;
    }
    case ValueKind::Owned:
        if (const Object* owned = type.As<OwnedType>().Get(value))
            Visit(*owned);
        return;
    default: return;
    }
}

} // namespace corvane
