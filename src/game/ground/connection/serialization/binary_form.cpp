/*
 * Turns records into stream bytes and back by walking the generated fields of their wire class.
 * WriteTagged and the pair ReadTag and ReadObjectContent handle a whole message, and WriteValue
 * and ReadValue choose by kind and recurse into nested records, lists and maps. The stream holds
 * no field names, so the reader must take exactly what the writer put, in the same order, and a
 * change to one side needs its match in the other. Both sides must also agree on `useTypeId`. The
 * reader counts its nesting in one shared depth.
 */
#include "game/ground/connection/serialization/binary_form.h"

#include "base/numbers.h"
#include "game/ground/connection/serialization/wire_values.h"

namespace corvane {

using namespace wire;

void BinarySerializationWriter::WriteTagged(const Object& record) {
    const WireClass& type = WireClass::Of(record);
    // Nothing in the stream says which kind of tag follows. A reader built with the other setting
    // would take the wrong bytes and lose its place.
    _useTypeId ? _writer.WriteInt64(type.Row.TypeId) : _writer.WriteString(type.FullName);
    WriteFields(type, type.Info.AddressOf(record));
}

void BinarySerializationWriter::WriteFields(const WireClass& type, const void* record) {
    for (const WireField& field : type.GeneratedFields)
        WriteValue(field.Type(), field.Info->In(record));
}

void BinarySerializationWriter::WriteValue(const ValueType& type, const void* value) {
    switch (type.Kind) {
    case ValueKind::Optional: {
        const auto& optional = type.As<OptionalType>();
        const void* inner = optional.Get(value);
        // An optional adds no mark of its own. A present one looks just like its inner value, and
        // an absent one uses the mark that the inner type has for absence.
        return inner ? WriteValue(optional.Inner, inner) : WriteAbsent(optional.Inner);
    }
    case ValueKind::Owned: {
        const Object* record = type.As<OwnedType>().Get(value);
        // The tag follows only a true, because a null pointer has no class to name.
        _writer.WriteBool(record != nullptr);
        if (record)
            WriteTagged(*record);
        return;
    }
    // A plain record is always there, but the byte is still needed: an optional record is read by
    // the same code, and WriteAbsent puts false in this place.
    case ValueKind::Record: _writer.WriteBool(true); return WriteFields(ClassOfRecord(type), value);
    case ValueKind::List: return WriteList(type.As<ListType>(), value);
    case ValueKind::Map: return WriteMap(type.As<MapType>(), value);
    default: return WriteSimpleValue(type, value);
    }
}

// Only records, strings, lists and maps have a way to say "nothing". For an empty optional number
// every value would read as a real one, so it throws instead of sending a false 0.
void BinarySerializationWriter::WriteAbsent(const ValueType& type) {
    switch (type.Kind) {
    case ValueKind::Record: return _writer.WriteBool(false);
    case ValueKind::String: return _writer.WriteString(std::nullopt);
    case ValueKind::List:
    case ValueKind::Map: return _writer.WriteCount(std::nullopt);
    default: ThrowUnsupported(type);
    }
}

void BinarySerializationWriter::WriteList(const ListType& type, const void* list) {
    const size_t size = type.Size(list);
    _writer.WriteCount(size);
    for (size_t i = 0; i < size; ++i)
        type.Read(list, i, [&](const void* element) { WriteValue(type.Element, element); });
}

void BinarySerializationWriter::WriteMap(const MapType& type, const void* map) {
    _writer.WriteCount(type.Size(map));
    type.ForEach(map, [&](const void* key, const void* value) {
        WriteValue(type.Key, key);
        WriteValue(type.Value, value);
    });
}

void BinarySerializationWriter::WriteSimpleValue(const ValueType& type, const void* value) {
    // A lambda, so that ReadInteger runs only for the integer kinds and never on a float or a
    // string. Casting down keeps the low bits: an Int16 of -1 widens to 64 set bits and goes out
    // as 0xFFFF.
    const auto bits = [&] { return static_cast<uint64_t>(ReadInteger(type, value)); };
    switch (type.Kind) {
    case ValueKind::Bool:
    case ValueKind::Int8:
    case ValueKind::UInt8: return _writer.WriteByte(static_cast<uint8_t>(bits()));
    case ValueKind::Int16:
    case ValueKind::UInt16: return _writer.WriteUInt16(static_cast<uint16_t>(bits()));
    case ValueKind::Enum:
    case ValueKind::Int32:
    case ValueKind::UInt32: return _writer.WriteUInt32(static_cast<uint32_t>(bits()));
    case ValueKind::Int64:
    case ValueKind::UInt64: return _writer.WriteUInt64(bits());
    case ValueKind::Float: return _writer.WriteSingle(As<float>(value));
    case ValueKind::Double: return _writer.WriteDouble(As<double>(value));
    case ValueKind::String: return _writer.WriteString(As<std::string>(value));
    case ValueKind::DateTime: return _writer.WriteInt32(DateTimeToInt(As<DateTime>(value)));
    // Whole seconds only: 90.7 seconds go out as 90, and the fraction is lost.
    case ValueKind::TimeSpan: return _writer.WriteInt32(TruncateToInt(As<TimeSpan>(value).TotalSeconds()));
    case ValueKind::Id:
        // A status travels as the text of its code. Any other id travels as the value that it
        // wraps.
        if (IsStatus(type))
            return _writer.WriteString(As<StatusCode>(value).Code());
        return WriteSimpleValue(type.As<IdType>().Inner, type.As<IdType>().Read(value));
    default: ThrowUnsupported(type);
    }
}

// Counts one level of nesting for as long as it lives.
class BinarySerializationReader::Level {
public:
    explicit Level(int& depth) : _depth(depth) {
        // Throws before anything at the deeper level is read, so a message can't use up the stack
        // by nesting without end.
        if (++_depth > MaxWireDepth)
            throw FormatError("The message nests too deep");
    }
    ~Level() { --_depth; }

private:
    int& _depth;
};

// A missing name is looked up as an empty one. The caller decides what a null result means;
// ReadOwned falls back to the declared class.
const WireClass* BinarySerializationReader::ReadTag() {
    return _useTypeId ? WireClass::FindById(_reader.ReadInt64())
                      : WireClass::FindByName(_reader.ReadString().value_or(""));
}

Ptr<Object> BinarySerializationReader::ReadObjectContent(const WireClass& type, const WireClass* declared) {
    const Ptr<Object> record = type.Create(declared);
    ReadFields(type, type.Info.AddressOf(*record));
    return record;
}

template <class Place>
bool BinarySerializationReader::ReadIfPresent(const ValueType& type, Place place) {
    switch (type.Kind) {
    case ValueKind::String: {
        std::optional<std::string> text = _reader.ReadString();
        if (text)
            As<std::string>(place()) = std::move(*text);
        return text.has_value();
    }
    case ValueKind::List:
    case ValueKind::Map: {
        const std::optional<size_t> count = _reader.ReadCount();
        if (count)
            type.Kind == ValueKind::List ? ReadList(type.As<ListType>(), place(), *count)
                                         : ReadMap(type.As<MapType>(), place(), *count);
        return count.has_value();
    }
    case ValueKind::Record:
    case ValueKind::Owned:
        if (!_reader.ReadBool())
            return false;
        type.Kind == ValueKind::Record ? ReadFields(ClassOfRecord(type), place())
                                       : ReadOwned(type.As<OwnedType>(), place());
        return true;
    default: ReadSimpleValue(type, place()); return true;
    }
}

void BinarySerializationReader::ReadValue(const ValueType& type, void* value) {
    const auto* optional = type.Kind == ValueKind::Optional ? &type.As<OptionalType>() : nullptr;
    // For an optional string, a null on the wire skips Emplace and clears the whole optional,
    // while a text creates the inner string and then fills it. Clear gets the outer type, not the
    // inner one.
    if (!ReadIfPresent(optional ? optional->Inner : type, [&] { return optional ? optional->Emplace(value) : value; }))
        Clear(type, value);
}

void BinarySerializationReader::ReadFields(const WireClass& type, void* record) {
    // Lists and maps take a level too. A record that holds a list of records reaches depth 3:
    // itself, the list and the element.
    const Level level(_depth);
    for (const WireField& field : type.GeneratedFields)
        ReadValue(field.Type(), field.Info->In(record));
}

void BinarySerializationReader::ReadOwned(const OwnedType& type, void* value) {
    const WireClass& declared = ClassOfRecord(type);
    const WireClass* tagged = ReadTag();
    // With an unknown tag, the bytes that follow are read as the fields of the declared class. The
    // temporary Ptr keeps the new record alive until Set has returned.
    type.Set(value, ReadObjectContent(tagged ? *tagged : declared, &declared).Get());
}

void BinarySerializationReader::ReadList(const ListType& type, void* list, size_t count) {
    const Level level(_depth);
    type.Resize(list, 0);
    for (size_t i = 0; i < count; ++i) {
        type.Resize(list, i + 1); // Memory follows what has been read, not what is promised.
        type.Write(list, i, [&](void* element) {
            // ReadValue would quietly clear a record that is marked absent. In a list that would
            // pass for a real element, so such a message is refused. Elements of other kinds may
            // be absent.
            if (type.Element.Kind != ValueKind::Record)
                ReadValue(type.Element, element);
            else if (!ReadIfPresent(type.Element, [&] { return element; }))
                throw FormatError(Args("An array of {0} has an empty place", ClassOfRecord(type.Element).ShortName));
        });
    }
}

void BinarySerializationReader::ReadMap(const MapType& type, void* map, size_t count) {
    const Level level(_depth);
    type.Clear(map);
    // AddEntry reads the key and returns the place for its value, so the key leaves the stream
    // first, as WriteMap wrote it.
    for (size_t i = 0; i < count; ++i)
        ReadValue(type.Value, AddEntry(type, map, [&](void* key) { ReadValue(type.Key, key); }));
}

void BinarySerializationReader::ReadSimpleValue(const ValueType& type, void* value) {
    switch (type.Kind) {
    case ValueKind::Bool: As<bool>(value) = _reader.ReadBool(); return;
    case ValueKind::Int8:
    case ValueKind::UInt8: return WriteInteger(type, value, _reader.ReadUInt8());
    case ValueKind::Enum: return WriteInteger(type, value, _reader.ReadInt32());
    case ValueKind::Float: As<float>(value) = _reader.ReadSingle(); return;
    case ValueKind::Double: As<double>(value) = _reader.ReadDouble(); return;
    case ValueKind::DateTime: As<DateTime>(value) = IntToDateTime(_reader.ReadInt32()); return;
    case ValueKind::TimeSpan: As<TimeSpan>(value) = TimeSpan::FromSeconds(_reader.ReadInt32()); return;
    case ValueKind::Id:
        // Mirrors WriteSimpleValue: the text of a code for a status, the wrapped value for any
        // other id.
        if (!IsStatus(type))
            return ReadSimpleValue(type.As<IdType>().Inner, type.As<IdType>().InnerOf(value));
        As<StatusCode>(value) = StatusCode(_reader.ReadString().value_or(""));
        return;
    default:
        if (!type.IsInteger())
            ThrowUnsupported(type);
        WriteInteger(type, value, _reader.ReadInt64());
    }
}

} // namespace corvane
