/*
 * Writes the fields of an object as names and tagged values, and reads them back into a class that
 * may have changed since. The writer follows the described type of each field down through lists,
 * maps, records and owned objects. The reader follows the tags instead and carries a Slot for
 * where the value should go; an empty or unfitting Slot still consumes the bytes, so that the next
 * value starts where it should. Two functions at the end work on the raw record and split off a
 * large last block before a reader sees it.
 */
#include "engine/assets/stored_fields.h"

#include "base/fields/type_of.h"
#include "base/log.h"

#include <cstring>

namespace corvane {
namespace {

// Counts the values that are open inside each other: 64 may be, and one more throws before the
// recursion can exhaust the stack.
constexpr int MaxDepth = 64;

// These numbers are in stored files, as are those of ValueKind in a Block.
enum Tag : uint8_t {
    Null,
    Integer,
    Float,
    Double,
    Text,
    Date,
    Span,
    Identifier,
    List,
    Block,
    Map,
    Record,
    Owned,
    Reference,
    Default
};

// The element size of lists that are stored as one block of memory, such as pixels and samples; 0 for all others.
size_t BlockElementSize(ValueKind kind) {
    switch (kind) {
    case ValueKind::UInt8: return 1;
    case ValueKind::Int16:
    case ValueKind::UInt16: return 2;
    default: return 0;
    }
}

template <class T>
const T& ValueAt(const void* value) {
    return *static_cast<const T*>(value);
}

void WriteText(NetworkStream& stream, std::string_view text) {
    stream.WriteCount(text.size());
    stream.Write(AsBytes(text));
}

} // namespace

void StoredFieldsWriter::Write(const Object& object) {
    const ClassInfo& info = Classes::Of(object);
    WriteFields(info, info.AddressOf(object));
}

void StoredFieldsWriter::WriteFields(const ClassInfo& info, const void* object) {
    _stream.WriteCount(info.Fields.size());
    for (const FieldInfo& field : info.Fields) {
        WriteText(_stream, field.Name);
        WriteValue(*field.Type, field.In(object));
    }
}

// Ids and filled optionals add nothing of their own: an optional integer holding 5 is stored as
// the tag Integer and an int64 of 5, just as a plain integer is. A field can therefore become
// optional, or stop being so, and still read its old value. Integers of every width, like the
// other kinds that reach the default case, share one 64-bit form, so their width may change as
// well.
void StoredFieldsWriter::WriteValue(const ValueType& type, const void* value) {
    const auto tagged = [&](Tag tag) -> NetworkStream& {
        _stream.WriteByte(tag);
        return _stream;
    };
    switch (type.Kind) {
    case ValueKind::Float: return tagged(Float).WriteSingle(ValueAt<float>(value));
    case ValueKind::Double: return tagged(Double).WriteDouble(ValueAt<double>(value));
    case ValueKind::String: return WriteText(tagged(Text), ValueAt<std::string>(value));
    case ValueKind::DateTime: return tagged(Date).WriteDateTime(ValueAt<DateTime>(value));
    case ValueKind::TimeSpan: return tagged(Span).WriteInt64(ValueAt<TimeSpan>(value).Ticks());
    case ValueKind::Guid: return tagged(Identifier).WriteGuid(ValueAt<Guid>(value));
    case ValueKind::Id: return WriteValue(type.As<IdType>().Inner, type.As<IdType>().Read(value));
    case ValueKind::Optional:
        if (const void* inner = type.As<OptionalType>().Get(value))
            return WriteValue(type.As<OptionalType>().Inner, inner);
        return _stream.WriteByte(Null);
    case ValueKind::List: return WriteList(type.As<ListType>(), value);
    case ValueKind::Map: return WriteMap(type.As<MapType>(), value);
    case ValueKind::Record: tagged(Record); return WriteFields(type.As<RecordType>().Class(), value);
    case ValueKind::Owned: return WriteOwned(type.As<OwnedType>().Class(), type.As<OwnedType>().Get(value));
    case ValueKind::Reference: return WriteReference(type.As<ReferenceType>().Get(value));
    default: return tagged(Integer).WriteInt64(ReadInteger(type, value));
    }
}

void StoredFieldsWriter::WriteList(const ListType& type, const void* list) {
    const size_t count = type.Size(list);
    if (const size_t size = BlockElementSize(type.Element.Kind)) {
        _stream.WriteByte(Block);
        _stream.WriteByte(static_cast<uint8_t>(type.Element.Kind));
        // The count is in bytes, not elements: three Int16 values are stored with a count of 6.
        WriteText(_stream, {static_cast<const char*>(type.Data(const_cast<void*>(list))), count * size});
        return;
    }
    _stream.WriteByte(List);
    _stream.WriteCount(count);
    for (size_t i = 0; i < count; ++i)
        type.Read(list, i, [&](const void* element) { WriteValue(type.Element, element); });
}

void StoredFieldsWriter::WriteMap(const MapType& type, const void* map) {
    _stream.WriteByte(Map);
    _stream.WriteCount(type.Size(map));
    type.ForEach(map, [&](const void* key, const void* value) {
        WriteValue(type.Key, key);
        WriteValue(type.Value, value);
    });
}

// Stores the object's actual class by name, which can be derived from the declared one, so that
// ReadOwned can create the same class again.
void StoredFieldsWriter::WriteOwned(const ClassInfo& declared, const Object* object) {
    _stream.WriteByte(object ? Owned : Null);
    if (!object)
        return;
    // Only classes that are met behind a pointer to their base need to be registered.
    const ClassInfo& info = typeid(*object) == *declared.Type ? declared : Classes::Of(*object);
    WriteText(_stream, info.Name);
    WriteFields(info, info.AddressOf(*object));
}

// Three outcomes are kept apart. Null clears the field on reading, Default leaves it as its class
// set it up, for a target that _locate does not know, and Reference is followed by the path and
// the member.
void StoredFieldsWriter::WriteReference(const Object* target) {
    const std::optional<StoredReference> reference = target ? _locate(*target) : std::nullopt;
    _stream.WriteByte(reference ? Reference : target ? Default : Null);
    if (!reference)
        return;
    WriteText(_stream, reference->AssetPath);
    _stream.WriteUInt32(reference->Member);
}

// Peels ids and optionals until a plain type is left. An optional on the way is given a value by
// Emplace, which is why ReadValue deals with the tag Null before it calls this.
StoredFieldsReader::Slot StoredFieldsReader::Slot::Unwrapped() const {
    if (Is(ValueKind::Id))
        return Slot{&Type->As<IdType>().Inner, Type->As<IdType>().InnerOf(Value)}.Unwrapped();
    if (!Is(ValueKind::Optional))
        return *this;
    return Slot{&Type->As<OptionalType>().Inner, Type->As<OptionalType>().Emplace(Value)}.Unwrapped();
}

// Lets a field change between Float and Double. A slot of another kind is left alone, so a stored
// fraction never ends up in an integer field.
void StoredFieldsReader::Slot::SetNumber(double number) const {
    if (Is(ValueKind::Float))
        *static_cast<float*>(Value) = static_cast<float>(number);
    if (Is(ValueKind::Double))
        *static_cast<double*>(Value) = number;
}

// An integer also fills a Float or Double field, through SetNumber, which does nothing for the
// kinds that WriteInteger has just handled.
void StoredFieldsReader::Slot::SetInteger(int64_t number) const {
    if (Is(ValueKind::Bool) || Is(ValueKind::Enum) || (Type && Type->IsInteger()))
        WriteInteger(*Type, Value, number);
    SetNumber(static_cast<double>(number));
}

// Kinds that cannot be empty, such as numbers, strings and lists, keep the value they have.
void StoredFieldsReader::Slot::SetNull() const {
    if (Is(ValueKind::Id))
        Slot{&Type->As<IdType>().Inner, Type->As<IdType>().InnerOf(Value)}.SetNull();
    if (Is(ValueKind::Optional))
        Type->As<OptionalType>().Reset(Value);
    if (Is(ValueKind::Owned))
        Type->As<OwnedType>().Set(Value, nullptr);
    if (Is(ValueKind::Reference))
        Type->As<ReferenceType>().Set(Value, nullptr);
}

void StoredFieldsReader::Read(Object* object) {
    const ClassInfo* info = object ? &Classes::Of(*object) : nullptr;
    ReadFields(info, info ? info->AddressOf(*object) : nullptr);
}

void StoredFieldsReader::ReadFields(const ClassInfo* info, void* object) {
    const size_t count = ReadCount();
    for (size_t i = 0; i < count; ++i) {
        const std::string_view name = ReadText();
        // Fields are written in the order of the class, so the name at the same index usually
        // matches and the search is spared. If A, B, C were stored and the class now has A, C,
        // then A matches in place, B is found nowhere and is skipped, and C, whose index 2 is past
        // the end, is found by the search.
        const bool inPlace = info && i < info->Fields.size() && info->Fields[i].Name == name;
        const FieldInfo* field = inPlace ? &info->Fields[i] : info ? info->FindField(name) : nullptr;
        ReadValue(field ? Slot{field->Type, field->In(object)} : Slot{});
    }
}

void StoredFieldsReader::ReadValue(Slot slot) {
    const uint8_t tag = _stream.ReadUInt8();
    if (tag == Null)
        return slot.SetNull();
    if (++_depth > MaxDepth)
        throw FormatError("its values nest too deeply");
    ReadTagged(tag, slot.Unwrapped());
    --_depth;
}

void StoredFieldsReader::ReadTagged(uint8_t tag, Slot slot) {
    // The value is an argument, so it has been read from the stream before the kind is compared. A
    // field of another type thus loses the value but not the position in the stream.
    const auto set = [&]<class T>(ValueKind kind, T value) {
        if (slot.Is(kind))
            *static_cast<T*>(slot.Value) = std::move(value);
    };
    switch (tag) {
    case Integer: return slot.SetInteger(_stream.ReadInt64());
    case Float: return slot.SetNumber(_stream.ReadSingle());
    case Double: return slot.SetNumber(_stream.ReadDouble());
    case Text: return set(ValueKind::String, std::string(ReadText()));
    case Date: return set(ValueKind::DateTime, _stream.ReadDateTime());
    case Span: return set(ValueKind::TimeSpan, TimeSpan::FromTicks(_stream.ReadInt64()));
    case Identifier: return set(ValueKind::Guid, _stream.ReadGuid());
    case List: return ReadList(slot);
    case Block: return ReadBlock(slot);
    case Map: return ReadMap(slot);
    case Record:
        return ReadFields(slot.Is(ValueKind::Record) ? &slot.Type->As<RecordType>().Class() : nullptr, slot.Value);
    case Owned: return ReadOwned(slot);
    case Default: return;
    case Reference: return ReadReference(slot);
    default: throw FormatError("a value has an unknown tag");
    }
}

void StoredFieldsReader::ReadList(Slot slot) {
    const size_t count = ReadCount();
    if (!slot.Is(ValueKind::List)) {
        for (size_t i = 0; i < count; ++i)
            ReadValue({});
        return;
    }
    const auto& type = slot.Type->As<ListType>();
    // Drops the elements that the object was created with, so that the stored ones replace them
    // rather than being read over them.
    type.Resize(slot.Value, 0);
    for (size_t i = 0; i < count; ++i) {
        // One at a time: an element can be far larger in memory than the byte that a false count costs.
        type.Resize(slot.Value, i + 1);
        type.Write(slot.Value, i, [&](void* element) { ReadValue({&type.Element, element}); });
    }
}

void StoredFieldsReader::ReadBlock(Slot slot) {
    const auto kind = static_cast<ValueKind>(_stream.ReadUInt8());
    const size_t size = BlockElementSize(kind);
    const std::string_view bytes = ReadText();
    if (size == 0 || bytes.size() % size != 0)
        throw FormatError("a block has a broken element");
    // Checked only after the bytes have been read, so that a retyped field skips them. The kinds
    // must be equal: a block of Int16 does not fill a list of UInt16, though the sizes agree.
    if (!slot.Is(ValueKind::List) || slot.Type->As<ListType>().Element.Kind != kind)
        return;
    // An empty block at the very end of the record is the mark that TakeTrailingBlock leaves.
    // Comparing the address of the type makes sure that the field really is a Bytes before the
    // cast, and the exchange hands the block out only once.
    if (bytes.empty() && _trailingBlock && _stream.Remaining() == 0 && slot.Type == &TypeOf<Bytes>()) {
        *static_cast<Bytes*>(slot.Value) = *std::exchange(_trailingBlock, std::nullopt);
        return;
    }
    const auto& type = slot.Type->As<ListType>();
    type.Resize(slot.Value, bytes.size() / size);
    if (!bytes.empty())
        std::memcpy(type.Data(slot.Value), bytes.data(), bytes.size());
}

void StoredFieldsReader::ReadMap(Slot slot) {
    const size_t count = ReadCount();
    if (!slot.Is(ValueKind::Map)) {
        // Each entry is two values, a key and then its value.
        for (size_t i = 0; i < 2 * count; ++i)
            ReadValue({});
        return;
    }
    const auto& type = slot.Type->As<MapType>();
    type.Clear(slot.Value);
    for (size_t i = 0; i < count; ++i) {
        const BoxedValue key(type.Key);
        ReadValue({&type.Key, key.Get()});
        void* value = type.Insert(slot.Value, key.Get());
        // Without a place from Insert the value is still read, into nothing, so that the next key
        // is found.
        ReadValue(value ? Slot{&type.Value, value} : Slot{});
    }
}

void StoredFieldsReader::ReadOwned(Slot slot) {
    const std::string_view name = ReadText();
    if (!slot.Is(ValueKind::Owned))
        return Read(nullptr);
    const auto& type = slot.Type->As<OwnedType>();
    // The declared class is compared by name first because the writer lets it go unregistered;
    // other names must be in the registry.
    const ClassInfo* info = name == type.Class().Name ? &type.Class() : Classes::Find(name);
    // IsA keeps an object of an unrelated class out of the pointer. Where no object can be made,
    // its fields are skipped below and the slot is set to null.
    const Ptr<Object> object = info && info->Create && info->IsA(type.Class().Name) ? info->Create() : nullptr;
    if (!object)
        Log::Warning("[Assets] A record of the unknown class '{0}' is left out", name);
    ReadFields(object ? info : nullptr, object ? info->AddressOf(*object) : nullptr);
    type.Set(slot.Value, object.Get());
}

void StoredFieldsReader::ReadReference(Slot slot) {
    // Braces evaluate their parts from left to right, so the path is read before the number.
    // Parentheses of a function call would not promise that order.
    const StoredReference reference{std::string(ReadText()), _stream.ReadUInt32()};
    if (!slot.Is(ValueKind::Reference))
        return;
    const auto& type = slot.Type->As<ReferenceType>();
    type.Set(slot.Value, _resolve(reference, type.IsShared));
}

size_t StoredFieldsReader::ReadCount() {
    return _stream.ReadCount().value_or(0);
}

// The result is a view and not a string of its own, so callers that keep the text copy it first.
std::string_view StoredFieldsReader::ReadText() {
    return AsText(_stream.Read(static_cast<int>(ReadCount())));
}

// Walks the fields without knowing their class and gives up at the first value of a kind it does
// not step over. With a single field whose name has six letters, the field count takes bytes 0 to
// 3, the name's count 4 to 7, the name 8 to 13, the tag 14 and the element kind 15, so CountAt is
// 16 and At is 20.
std::optional<StoredTrailingBlock> FindTrailingBlock(ByteSpan recordStart) {
    // The fields before a block are a handful of numbers and short names: a texture's take some seventy bytes.
    constexpr size_t fieldsAtMost = 1024;
    NetworkStream stream(Bytes(recordStart.begin(), recordStart.begin() + std::min(recordStart.size(), fieldsAtMost)));
    // Read may give fewer bytes than asked for, so the size tells whether the start of the record
    // reached that far.
    const auto skip = [&](size_t count) { return stream.Read(static_cast<int>(count)).size() == count; };
    try {
        const int32_t fields = stream.ReadInt32();
        for (int32_t field = 0; field < fields; ++field) {
            const int32_t name = stream.ReadInt32();
            if (name < 0 || !skip(static_cast<size_t>(name)))
                return std::nullopt;
            switch (stream.ReadByte()) {
            case Null:
            case Default: break;
            case Integer: stream.ReadUInt64(); break;
            case Float:
                if (!skip(sizeof(float)))
                    return std::nullopt;
                break;
            case Double:
                if (!skip(sizeof(double)))
                    return std::nullopt;
                break;
            case Text:
                if (const int32_t size = stream.ReadInt32(); size < 0 || !skip(static_cast<size_t>(size)))
                    return std::nullopt;
                break;
            case Block: {
                // Only a block in the last field will do, and only one of single bytes, since it
                // is to become a Bytes as it is.
                if (field + 1 < fields || BlockElementSize(static_cast<ValueKind>(stream.ReadByte())) != 1)
                    return std::nullopt;
                const auto countAt = static_cast<size_t>(stream.Position());
                const int32_t size = stream.ReadInt32();
                if (size < 0)
                    return std::nullopt;
                return StoredTrailingBlock{countAt, static_cast<size_t>(stream.Position()), static_cast<size_t>(size)};
            }
            default: return std::nullopt;
            }
        }
    } catch (const Error&) {
    }
    // Reached when the fields end without a block, and when a read fails because the start of the
    // record was too short.
    return std::nullopt;
}

std::optional<Bytes> TakeTrailingBlock(Bytes& record, size_t atLeast) {
    const std::optional<StoredTrailingBlock> block = FindTrailingBlock(record);
    // The block must end exactly where the record does, or the bytes after it would be lost.
    if (!block || block->Size < atLeast || block->At + block->Size != record.size())
        return std::nullopt;
    // The fields are copied out first, because the move below overwrites the front of the record.
    // A record of 100020 bytes with CountAt 16 and At 20 becomes 20 bytes, the 16 before the count
    // and a count of 0, and the returned block has 100000.
    NetworkStream fields;
    fields.Write(ByteSpan(record).first(block->CountAt));
    fields.WriteCount(0);
    // The two ranges overlap whenever the block is longer than what stands before it, which memcpy
    // does not allow.
    std::memmove(record.data(), record.data() + block->At, block->Size);
    record.resize(block->Size);
    Bytes bytes = std::exchange(record, fields.ToArray());
    return bytes;
}

} // namespace corvane
