/*
 * Gathers the rows that WireTypes constants add at startup and turns each into a WireClass, held
 * in a registry with an index for each way of looking a class up. The first lookup builds the
 * registry, so a row added after that would not be seen. Building throws StateError when two
 * classes clash on a full name, type id or request text, or when a field list lacks its base.
 * Later lookups only read the indexes, and Create makes a record of the class that was found.
 */
#include "game/ground/connection/serialization/wire_class.h"

#include "base/text.h"
#include "game/ground/connection/protocol/request.h"

#include <deque>
#include <typeindex>
#include <unordered_map>

namespace corvane {
namespace {

using ScopedRows = std::vector<std::pair<std::string_view, WireType>>;

// Filled while the program starts.
ScopedRows& Rows() {
    // A local static is made at first use, so it is ready whichever source file's WireTypes
    // constant is initialised first.
    static ScopedRows rows;
    return rows;
}

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

// "server_data::PlayerData::PlayerDataSlot" gives "PlayerData+PlayerDataSlot": our namespaces are not the wire's.
std::string NestedName(const std::string& typeName) {
    std::vector<std::string> parts = Text::Split(typeName, "::");
    std::erase_if(parts, [](const std::string& part) { return !IsCapital(part.front()); });
    return Text::Join("+", parts);
}

WireField Prepare(const FieldInfo& field) {
    const auto* key = field.Marks.Find<JsonKey>();
    const auto* mode = field.Marks.Find<JsonMode>();
    const std::string name = LowerFirst(field.Name);
    return {&field, name, key ? std::string(key->Path) : name, mode ? *mode : JsonMode::Plain};
}

std::string_view SortingName(const WireField& field) {
    const auto* sorted = field.Info->Marks.Find<SortedAs>();
    return sorted ? sorted->Name : field.Info->Name;
}

// Each level's Fields hold its bases' first and its own last. With 2 base fields and 3 own, the
// first pass sorts places 2 to 4 and the second 0 to 1, so the levels never mix. The vector must
// hold one entry for each field of the class, or the places are wrong.
void SortEachClassByName(const ClassInfo& info, std::vector<WireField>& fields) {
    for (const ClassInfo* level = &info; level; level = level->Base) {
        const auto end = fields.begin() + std::ssize(level->Fields);
        std::ranges::stable_sort(end - static_cast<ptrdiff_t>(level->OwnFieldCount), end, {}, SortingName);
    }
}

// A list that forgets its base would silently lose the envelope.
template <class Base>
void RequireListedBase(const ClassInfo& info) {
    const ClassInfo& base = ClassOf<Base>();
    if (info.IsA(base.Name) && !info.IsA(base))
        throw StateError(Args("The field list of {0} must begin with its base", info.Name));
}

template <class Key>
using Index = std::unordered_map<Key, const WireClass*>;

template <class Key>
const WireClass* FindIn(const Index<Key>& index, const Key& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

} // namespace

// The classes, and the indexes into them.
class WireRegistry {
public:
    static const WireRegistry& Get() {
        static const WireRegistry registry;
        return registry;
    }

    std::vector<const WireClass*> All;
    Index<std::type_index> ByType;
    Index<const ClassInfo*> ByInfo;
    Index<std::string_view> ByName;
    Index<int64_t> ById;
    Index<std::string_view> Responses;
    Index<std::string> Requests;

private:
    WireRegistry() {
        for (const auto& [scope, row] : Rows())
            Enter(_classes.emplace_back(scope, row));
        // Kinds are linked only when all classes are in, since a base may be registered after the
        // classes below it.
        for (WireClass& base : _classes)
            for (const WireClass& derived : _classes)
                if (!derived.Row.Kind.empty() && &derived != &base && derived.Info.IsA(base.Info))
                    base._kinds.push_back(&derived);
    }

    void Enter(const WireClass& entry) {
        All.push_back(&entry);
        ByType[*entry.Row.Type] = ByInfo[&entry.Info] = &entry;
        // The index keeps only a view of FullName, so the entry must neither move nor change its
        // name afterwards.
        EnterOnce<std::string_view>(ByName, entry.FullName, entry);
        // NoTypeId stays out of the index, so several classes may go without an id.
        if (entry.Row.TypeId != NoTypeId)
            EnterOnce<int64_t>(ById, entry.Row.TypeId, entry);
        if (entry.Info.IsA(ClassOf<ResponseBase>()))
            Responses[entry.ShortName] = &entry;
        // The action text is read from an instance, so one is made just for that and dropped. This
        // is why the index owns its keys as strings.
        if (entry.Info.IsA(ClassOf<IRequest>()) && entry.Info.Create)
            EnterOnce(Requests, entry.Info.Create().As<IRequest>()->request, entry);
    }

    template <class Key>
    static void EnterOnce(Index<Key>& index, const Key& key, const WireClass& entry) {
        // An existing entry is left alone and returned by emplace, which lets the error name both
        // classes.
        if (const auto [place, isNew] = index.emplace(key, &entry); !isNew)
            throw StateError(
                Args("{0} and {1} are both '{2}' on the wire", place->second->Info.Name, entry.Info.Name, key));
    }

    // A deque, because the indexes and _kinds point at its elements, and a vector would move them
    // as it grows.
    std::deque<WireClass> _classes;
};

void WireTypes::Add(std::string_view scope, const WireType& row) {
    Rows().emplace_back(scope, row);
}

WireClass::WireClass(std::string_view scope, const WireType& row) : Row(row), Info(row.Class()) {
    RequireListedBase<IRequest>(Info);
    RequireListedBase<RequestResponse>(Info);
    RequireListedBase<EventResponse>(Info);

    FullName = std::string(scope) + (row.Name.empty() ? NestedName(Info.Name) : std::string(row.Name));
    // Keeps what follows the last dot or plus. With neither in the name, npos + 1 wraps to 0 and
    // the whole name stays.
    ShortName = FullName.substr(FullName.find_last_of(".+") + 1);

    for (const FieldInfo& field : Info.Fields) {
        GeneratedFields.push_back(Prepare(field));
        if (!field.Marks.Find<GeneratedOnly>())
            PlainFields.push_back(GeneratedFields.back());
    }
    // Comes after PlainFields has taken its copies, so that list keeps the order of the field
    // list.
    SortEachClassByName(Info, GeneratedFields);
}

const WireClass& WireClass::Of(const std::type_info& type) {
    if (const WireClass* found = FindIn(WireRegistry::Get().ByType, std::type_index(type)))
        return *found;
    throw StateError(TypeName(type) + " has no row in any WireTypes");
}

const WireClass& WireClass::Of(const ClassInfo& info) {
    const WireClass* found = FindIn(WireRegistry::Get().ByInfo, &info); // Spares hashing the type's name.
    // A ClassInfo at an address that is not indexed is looked up again by its type, which throws
    // if that is unknown too.
    return found ? *found : Of(*info.Type);
}

const WireClass* WireClass::FindByName(std::string_view fullName) {
    return FindIn(WireRegistry::Get().ByName, fullName);
}

const WireClass* WireClass::FindById(int64_t typeId) {
    return FindIn(WireRegistry::Get().ById, typeId);
}

const WireClass* WireClass::FindResponse(std::string_view shortName) {
    return FindIn(WireRegistry::Get().Responses, shortName);
}

const WireClass* WireClass::FindRequest(std::string_view action) {
    return FindIn(WireRegistry::Get().Requests, std::string(action));
}

// Both sides have their first letter lowered, so "Boss" finds "boss" but not "BOSS".
const WireClass* WireClass::FindKind(std::string_view kind) const {
    const std::string wanted = LowerFirst(kind);
    const auto found = std::ranges::find_if(_kinds, [&](auto* other) { return LowerFirst(other->Row.Kind) == wanted; });
    return found == _kinds.end() ? nullptr : *found;
}

const std::vector<const WireClass*>& WireClass::All() {
    return WireRegistry::Get().All;
}

Ptr<Object> WireClass::Create(const WireClass* declared) const {
    if (declared && !Info.IsA(declared->Info))
        throw FormatError(Args("{0} is not a {1}", FullName, declared->FullName));
    if (!Info.Create)
        throw FormatError(Args("Can't create {0}", FullName));
    return Info.Create();
}

std::string LowerFirst(std::string_view name) {
    std::string lowered(name);
    if (!lowered.empty() && IsCapital(lowered.front()))
        lowered.front() += 'a' - 'A';
    return lowered;
}

} // namespace corvane
