/*
 * Keeps field lists as data and looks up classes, fields and methods. Classes::Register files a
 * getter under both the type and its name, and a lookup calls that getter to reach the ClassInfo.
 * While a ClassInfo is built, Inherit has to run before AddField, so that the base's fields come
 * first and a search from the back meets the class's own members before them. FieldPath adds up
 * offsets through nested records, so that Get and Set need only the object's address.
 */
#include "base/fields/class_info.h"

#include "base/fields/type_of.h"
#include "base/numbers.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace corvane {
namespace {

// Filled while the program starts and only read afterwards, so any thread may look a class up.
struct Registry {
    std::map<std::string, Classes::Getter, std::less<>> ByName;
    std::unordered_map<std::type_index, Classes::Getter> ByType;
};

Registry& TheRegistry() {
    // Made on first use, so that registrations from static initialisers in other source files find
    // it whatever order they run in.
    static Registry registry;
    return registry;
}

// Interfaces have no field lists, so the compiler's own record of base classes is the only one there is.
bool DerivesFrom(const std::type_info& type, std::string_view name) {
    if (TypeName(type) == name)
        return true;
    // The ABI keeps one kind of record for a single plain base and another for several or virtual
    // ones. A class with neither has no bases to search.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return DerivesFrom(*single->__base_type, name);
    const auto* many = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    if (!many)
        return false;
    const abi::__base_class_type_info* bases = many->__base_info;
    return std::any_of(bases, bases + many->__base_count,
                       [&](const auto& base) { return DerivesFrom(*base.__base_type, name); });
}

// From the back, so that a class's own member hides one of its base.
template <class Member>
const Member* FindLast(const std::vector<Member>& members, std::string_view name) {
    const auto found = std::ranges::find(members.rbegin(), members.rend(), name, &Member::Name);
    return found == members.rend() ? nullptr : &*found;
}

} // namespace

void detail::Inherit(ClassInfo& info, const ClassInfo& base, ptrdiff_t baseOffset) {
    if (info.Base || !info.Fields.empty())
        throw StateError(info.Name + " must name its one base before its own fields");
    info.Base = &base;
    info.BaseOffset = baseOffset;
    info.Fields = base.Fields;
    // The copies count from the derived class: a field at 4 in a base that starts at 8 gets offset
    // 12.
    for (FieldInfo& field : info.Fields)
        field.Offset += baseOffset;
    info.Methods.insert(info.Methods.begin(), base.Methods.begin(), base.Methods.end());
}

// The reference lets the caller add marks, and holds only until the next field is added, which may
// move the vector's contents.
FieldInfo& detail::AddField(ClassInfo& info, std::string_view name, const ValueType& type, ptrdiff_t offset) {
    ++info.OwnFieldCount;
    return info.Fields.emplace_back(FieldInfo{name, &type, offset});
}

void MethodInfo::InvokeWithText(Object& target, std::string_view argument) const {
    if (!Parameter)
        return Invoke(target, nullptr);
    const BoxedValue value(*Parameter);
    if (!argument.empty() && !ParseValue(*Parameter, value.Get(), argument))
        throw FormatError(Args("'{0}' is not an argument for {1}", argument, Name));
    Invoke(target, value.Get());
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    return FindLast(Fields, name);
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    return FindLast(Methods, name);
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    return this == &other || (Base && Base->IsA(other));
}

bool ClassInfo::IsA(std::string_view name) const {
    return DerivesFrom(*Type, name);
}

// Each level adds its own offset to the one found further in: with Color at 16 and a at 12,
// "Color.a" gives 28. A path that goes on past a field that is no record finds nothing.
std::optional<FieldPath> FieldPath::Find(const ClassInfo& info, std::string_view path) {
    const size_t dot = path.find('.');
    const FieldInfo* field = info.FindField(path.substr(0, dot));
    if (!field)
        return std::nullopt;

    std::optional<FieldPath> found;
    if (dot == std::string_view::npos)
        found.emplace()._type = field->Type;
    else if (field->Type->Kind == ValueKind::Record)
        found = Find(field->Type->As<RecordType>().Class(), path.substr(dot + 1));
    if (found)
        found->_offset += field->Offset;
    return found;
}

bool FieldPath::IsNumeric() const {
    // Relies on the order of ValueKind: each kind up to Double counts as a number, so the place of
    // a new kind matters.
    return _type->Kind <= ValueKind::Double || _type->Kind == ValueKind::Enum;
}

float FieldPath::Get(const void* object) const {
    const void* value = In(const_cast<void*>(object));
    switch (_type->Kind) {
    case ValueKind::Float: return *static_cast<const float*>(value);
    case ValueKind::Double: return static_cast<float>(*static_cast<const double*>(value));
    default: return static_cast<float>(ReadInteger(*_type, value));
    }
}

void FieldPath::Set(void* object, float value) const {
    switch (_type->Kind) {
    case ValueKind::Float: *static_cast<float*>(In(object)) = value; break;
    case ValueKind::Double: *static_cast<double*>(In(object)) = value; break;
    default: WriteInteger(*_type, In(object), RoundToInt(value));
    }
}

void Classes::Register(const std::type_info& type, Getter getter) {
    Registry& registry = TheRegistry();
    // Registering a type again keeps its first getter and is no error. Two types can still end up
    // with one name, since TypeName strips namespace prefixes, and a lookup by name could not tell
    // them apart.
    if (registry.ByType.emplace(type, getter).second && !registry.ByName.emplace(TypeName(type), getter).second)
        throw StateError("Two classes are registered as " + TypeName(type));
}

const ClassInfo* Classes::Find(std::string_view name) {
    const auto& classes = TheRegistry().ByName;
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : &found->second();
}

const ClassInfo* Classes::Find(const std::type_info& type) {
    const auto& classes = TheRegistry().ByType;
    const auto found = classes.find(type);
    return found == classes.end() ? nullptr : &found->second();
}

const ClassInfo& Classes::Of(const Object& object) {
    const ClassInfo* info = Find(typeid(object));
    if (!info)
        throw StateError(TypeName(typeid(object)) + " is not registered");
    return *info;
}

std::vector<const ClassInfo*> Classes::All() {
    std::vector<const ClassInfo*> all;
    for (const auto& [name, getter] : TheRegistry().ByName)
        all.push_back(&getter());
    return all;
}

} // namespace corvane
