/*
 * Finds the sounds that objects name in their described fields and loads them. WatchTemplates
 * subscribes to the asset library and notes each template path it reads, with the bundle that
 * serves it; VisitReadTemplates later loads those templates and hands their components to Visit.
 * From there Fields and Walk follow the field descriptions down through optionals, lists, maps,
 * records and owned objects to the links of sound chains and containers. The sets _visited and
 * _sounds keep an object or a sound from being handled twice.
 */
#include "game/ground/engine_utils/sound/sound_preload.h"

#include "base/fields/class_info.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace corvane {
namespace {

// A list of numbers or texts cannot hold a link.
bool MayHoldLinks(const ValueType& type) {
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

// Copying the four bytes serves signed and unsigned ids alike: an Int32 of -1 comes out as
// 4294967295. Ids of another inner type give no value, and Walk passes them over.
std::optional<uint32_t> IdOf(const IdType& type, const void* value) {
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

// A template that was read, with the bundle that read it: it stays loaded for as long as that bundle stays open.
struct ReadTemplate {
    std::string Path;
    Ref<AssetBundle> Bundle;
};

// ByPath maps a path to its index in Read, so the two must change together. Owner identifies the
// subscription to the library, so that it can be removed again.
struct ReadTemplates {
    Object Owner;
    std::vector<ReadTemplate> Read;
    std::unordered_map<std::string, size_t> ByPath;
};

ReadTemplates& Watched() {
    static ReadTemplates watched;
    return watched;
}

// The open bundle that serves the path, as loading by path finds it: the last opened that holds it.
Ref<AssetBundle> BundleHolding(const AssetLibrary& library, const std::string& path) {
    const std::vector<Ptr<AssetBundle>>& bundles = library.Bundles();
    for (auto bundle = bundles.rbegin(); bundle != bundles.rend(); ++bundle)
        if (*bundle && (*bundle)->IsOpen() && (*bundle)->Contains(path))
            return *bundle;
    return nullptr;
}

// Lets go of the templates whose bundle has been closed since, or belongs to a library that is no longer current:
// a bundle opened again reads them anew only if something asks for them.
void ForgetClosed(ReadTemplates& watched, const AssetLibrary& library) {
    const std::vector<Ptr<AssetBundle>>& open = library.Bundles();
    std::erase_if(watched.Read, [&](const ReadTemplate& read) {
        const Ptr<AssetBundle> bundle = read.Bundle.Lock();
        return !bundle || !bundle->IsOpen() || std::ranges::find(open, bundle) == open.end();
    });
    // Erasing shifts the indices: with A, B and C read and A dropped, B moves from 1 to 0, so the
    // map is built anew.
    watched.ByPath.clear();
    for (size_t i = 0; i < watched.Read.size(); ++i)
        watched.ByPath[watched.Read[i].Path] = i;
}

} // namespace

void SoundPreload::WatchTemplates() {
    ReadTemplates& watched = Watched();
    AssetLibrary& library = AssetLibrary::Current();
    ForgetClosed(watched, library);
    library.AssetRead.RemoveAll(&watched.Owner);
    library.AssetRead.Add(&watched.Owner, [library = Ref(&library)](const std::string& path) {
        if (!path.ends_with(TemplateExtension) || !library)
            return;
        const Ref<AssetBundle> bundle = BundleHolding(*library, path);
        if (!bundle)
            return;
        ReadTemplates& into = Watched();
        // A path read again, perhaps from a bundle opened later, keeps its place and only changes
        // its bundle, so the indices stay valid and the template is listed once.
        if (const auto known = into.ByPath.find(path); known != into.ByPath.end()) {
            into.Read[known->second].Bundle = bundle;
            return;
        }
        into.ByPath.emplace(path, into.Read.size());
        into.Read.push_back({path, bundle});
    });
}

void SoundPreload::VisitReadTemplates() {
    ReadTemplates& watched = Watched();
    ForgetClosed(watched, AssetLibrary::Current());
    // Loading one may read others, which the walk then meets too.
    for (size_t i = 0; i < watched.Read.size(); ++i) {
        // A copy, because loading can make the watcher append to Read, which may move its elements
        // and leave a reference dangling.
        const ReadTemplate read = watched.Read[i];
        const Ptr<AssetBundle> bundle = read.Bundle.Lock();
        if (!bundle || !bundle->IsOpen())
            continue;
        if (const Ptr<SceneObject> root = bundle->Load<SceneObject>(read.Path))
            VisitTemplate(*root);
    }
}

// The address is noted before the fields are walked, so an object reached again through its own
// fields ends the walk instead of recursing for ever.
void SoundPreload::Visit(const Object& object) {
    if (_visited.insert(&object).second)
        Fields(object);
}

void SoundPreload::VisitTemplate(const SceneObject& root) {
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include))
        if (component)
            Visit(*component);
}

void SoundPreload::Fields(const Object& object) {
    // The typeid is that of the object's actual class, not of Object. A class without a
    // description adds nothing.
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
        // An id of 0 is skipped. The insert both records the id and tells whether it is new, so a
        // sound named by ten components is handled once.
        if (!read || *read == 0 || !_sounds.insert(*read).second)
            return;
        // A Load callback, when set, takes the place of loading and is told whether the id is a
        // chain's or a container's.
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
        // Only the values are walked; ids used as keys are not followed.
        if (MayHoldLinks(map.Value))
            map.ForEach(value, [&](const void*, const void* entry) { Walk(map.Value, entry); });
        return;
    }
    // A record lies inside its holder, so it is walked by its declared class and not noted in
    // _visited. An owned object goes through Visit instead, which looks up its actual class.
    case ValueKind::Record: {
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
