/*
 * Writes and reads records by walking their class descriptions, so no class needs stream code of
 * its own here. Encoder and Decoder mirror each other: Record visits the fields, Value picks the
 * encoding by kind, and nested values come back to these two. The stream carries no field names or
 * types, so both sides must agree on order, width and presence flags, and a change to one needs
 * its match in the other. VisitInStoredOrder and AbsenceOf are shared to keep them in step.
 */
#include "game/ground/content/configs/record_stream.h"

#include "base/fields/fields.h"
#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"
#include "game/ground/content/configs/config_base.h"

namespace corvane {
namespace {

template <class T>
T& At(void* value) {
    return *static_cast<T*>(value);
}

template <class T>
const T& At(const void* value) {
    return *static_cast<const T*>(value);
}

// Fields holds the base's fields before the class's own, while the stream wants the class's own
// first, so this takes slices from the end. With two base fields and three own ones, `end` starts
// at 5 and visits 2, 3, 4, then drops to 2 and visits 0, 1.
template <class Visit>
void VisitInStoredOrder(const ClassInfo& info, Visit visit) {
    size_t end = info.Fields.size();
    for (const ClassInfo* level = &info; level; level = level->Base) {
        for (size_t i = end - level->OwnFieldCount; i < end; ++i)
            visit(info.Fields[i]);
        end -= level->OwnFieldCount;
    }
}

// How a value says that it is absent, if it does so by itself.
enum class Absence { Never, Count, Flag };

// Decides who writes the presence mark. Count means that the count in front of the value can
// itself say "absent", Flag that the value's own encoding starts with a flag, and Never that an
// optional around it has to add one.
Absence AbsenceOf(const ValueType& type) {
    if (type.Kind == ValueKind::String || type.Kind == ValueKind::List || type.Kind == ValueKind::Map)
        return Absence::Count;
    const bool flagged =
        type.Kind == ValueKind::Record && type.As<RecordType>().Class().Marks.Find<StoredWithPresence>();
    // Type descriptions are compared by address, which relies on TypeOf giving the same object
    // each time.
    return flagged || &type == &TypeOf<Gradient>() ? Absence::Flag : Absence::Never;
}

bool IsOneByte(const ValueType& type) {
    const ValueKind kind = type.Kind == ValueKind::Enum ? type.As<EnumType>().Underlying.Kind : type.Kind;
    return kind == ValueKind::Int8 || kind == ValueKind::UInt8;
}

class Encoder {
public:
    explicit Encoder(INetworkStreamWriter& out) : _out(out) {}

    void Record(const ClassInfo& info, const void* record) {
        VisitInStoredOrder(info, [&](const FieldInfo& field) { Value(*field.Type, field.In(record)); });
    }

    void Value(const ValueType& type, const void* value) {
        // This comes before the switch because a one-byte enum would otherwise be written as 32
        // bits, and the plain one-byte kinds have no case there.
        if (IsOneByte(type))
            return _out.WriteByte(static_cast<uint8_t>(ReadInteger(type, value)));
        switch (type.Kind) {
        case ValueKind::Bool: return _out.WriteBool(At<bool>(value));
        case ValueKind::Int16:
        case ValueKind::UInt16: return _out.WriteUInt16(static_cast<uint16_t>(ReadInteger(type, value)));
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Enum: return _out.WriteUInt32(static_cast<uint32_t>(ReadInteger(type, value)));
        case ValueKind::Int64:
        case ValueKind::UInt64: return _out.WriteInt64(ReadInteger(type, value));
        case ValueKind::Float: return _out.WriteSingle(At<float>(value));
        case ValueKind::Double: return _out.WriteDouble(At<double>(value));
        case ValueKind::String: return _out.WriteString(At<std::string>(value));
        case ValueKind::DateTime: return _out.WriteDateTime(At<DateTime>(value));
        case ValueKind::TimeSpan: return _out.WriteInt64(At<TimeSpan>(value).Ticks());
        case ValueKind::Guid: return _out.WriteGuid(At<Guid>(value));
        case ValueKind::Id: return Value(type.As<IdType>().Inner, type.As<IdType>().Read(value));
        case ValueKind::Optional: return Optional(type.As<OptionalType>(), value);
        case ValueKind::List: return List(type.As<ListType>(), value);
        case ValueKind::Map: return Map(type.As<MapType>(), value);
        case ValueKind::Record: return ByValue(type.As<RecordType>(), value);
        case ValueKind::Owned: return Owned(type.As<OwnedType>(), value);
        default: throw ArgumentError("A record cannot store a reference; it needs a link");
        }
    }

private:
    void Optional(const OptionalType& type, const void* value) {
        const void* inner = type.Get(value);
        const Absence absence = AbsenceOf(type.Inner);
        // An absent value is a missing count for strings, lists and maps, and a single false for
        // everything else.
        if (!inner)
            return absence == Absence::Count ? _out.WriteCount(std::nullopt) : _out.WriteBool(false);
        // Only a type without a mark of its own gets a flag here. An optional integer 7 is stored
        // as true and 7; for a StoredWithPresence record ByValue writes the true, and a second one
        // would shift all that follows.
        if (absence == Absence::Never)
            _out.WriteBool(true);
        Value(type.Inner, inner);
    }

    void List(const ListType& type, const void* list) {
        _out.WriteCount(type.Size(list));
        for (size_t i = 0; i < type.Size(list); ++i)
            type.Read(list, i, [&](const void* element) { Value(type.Element, element); });
    }

    void Map(const MapType& type, const void* map) {
        _out.WriteCount(type.Size(map));
        type.ForEach(map, [&](const void* key, const void* value) {
            Value(type.Key, key);
            Value(type.Value, value);
        });
    }

    void ByValue(const RecordType& type, const void* value) {
        if (&type == &TypeOf<Color>())
            return _out.WriteColor(At<Color>(value));
        if (&type == &TypeOf<Gradient>())
            return _out.WriteGradient(At<Gradient>(value));
        // A record held by value is always there, so its flag is always true; the reader still
        // expects it.
        if (AbsenceOf(type) == Absence::Flag)
            _out.WriteBool(true);
        Record(type.Class(), value);
    }

    void Owned(const OwnedType& type, const void* value) {
        const Object* record = type.Get(value);
        _out.WriteBool(record != nullptr);
        if (!record)
            return;
        // The stream does not name the class, and the reader creates the declared one. A derived
        // object would lose its additional fields, so it is refused. The flag is already written
        // by then, so the output is incomplete after this exception.
        if (typeid(*record) != *type.Class().Type)
            throw ArgumentError("A record file can hold only a plain " + type.Class().Name + " here");
        // A nested config goes through its own Serialize. Decoder::Owned makes the same choice
        // with Deserialize, and the two tests must stay alike.
        if (const auto* config = dynamic_cast<const ConfigBase*>(record))
            config->Serialize(_out);
        else
            Record(type.Class(), type.Class().AddressOf(*record));
    }

    INetworkStreamWriter& _out;
};

class Decoder {
public:
    explicit Decoder(INetworkStreamReader& in) : _in(in) {}

    void Record(const ClassInfo& info, void* record) {
        // A class that nests itself would otherwise let a damaged file use up the stack.
        constexpr int maxDepth = 128;
        // The depth belongs to the thread and not to one Decoder, so a nested ReadRecord with a
        // new Decoder still counts towards the limit.
        static thread_local int depth = 0;
        struct Level {
            Level() { ++depth; }
            ~Level() { --depth; }
        } const level;
        // Level 128 is still read and level 129 throws. `level` exists before this test, so its
        // destructor restores the count on that path too.
        if (depth > maxDepth)
            throw FormatError("Records are nested too deeply");
        VisitInStoredOrder(info, [&](const FieldInfo& field) { Value(*field.Type, field.In(record)); });
    }

    void Value(const ValueType& type, void* value) {
        // Strings, lists, maps, gradients and flagged records leave here and must not reach the
        // switch, which would treat the first three as integers and skip the flag of a flagged
        // record. The value already exists, so its place is simply its address.
        if (AbsenceOf(type) != Absence::Never)
            return IfPresent(type, [value] { return value; });
        if (IsOneByte(type))
            return WriteInteger(type, value, _in.ReadUInt8());
        switch (type.Kind) {
        case ValueKind::Bool: At<bool>(value) = _in.ReadBool(); return;
        case ValueKind::Enum: return WriteInteger(type, value, _in.ReadInt32());
        case ValueKind::Float: At<float>(value) = _in.ReadSingle(); return;
        case ValueKind::Double: At<double>(value) = _in.ReadDouble(); return;
        case ValueKind::DateTime: At<DateTime>(value) = _in.ReadDateTime(); return;
        case ValueKind::TimeSpan: At<TimeSpan>(value) = TimeSpan::FromTicks(_in.ReadInt64()); return;
        case ValueKind::Guid: At<Guid>(value) = _in.ReadGuid(); return;
        case ValueKind::Id: return Value(type.As<IdType>().Inner, type.As<IdType>().InnerOf(value));
        case ValueKind::Optional: return Optional(type.As<OptionalType>(), value);
        case ValueKind::Record: return ByValue(type.As<RecordType>(), value);
        case ValueKind::Owned: return Owned(type.As<OwnedType>(), value);
        case ValueKind::Reference: throw ArgumentError("A record cannot store a reference; it needs a link");
        // The 16, 32 and 64-bit integers share this read; `type` tells WriteInteger what the field
        // is.
        default: return WriteInteger(type, value, _in.ReadInt64());
        }
    }

private:
    // Reads a value that can say it is absent. `place` is asked for its address only if it is not.
    template <class Place>
    void IfPresent(const ValueType& type, Place place) {
        if (type.Kind == ValueKind::String) {
            if (auto text = _in.ReadString())
                At<std::string>(place()) = std::move(*text);
        } else if (&type == &TypeOf<Gradient>()) {
            if (auto gradient = _in.ReadGradient())
                At<Gradient>(place()) = std::move(*gradient);
        } else if (type.Kind == ValueKind::Record) {
            if (_in.ReadBool())
                Record(type.As<RecordType>().Class(), place());
        } else if (const std::optional<size_t> count = _in.ReadCount()) {
            type.Kind == ValueKind::List ? List(type.As<ListType>(), place(), *count)
                                         : Map(type.As<MapType>(), place(), *count);
        }
    }

    void Optional(const OptionalType& type, void* value) {
        // Emplace is passed as the place and not called up front, because calling it creates the
        // inner value, and an absent one would then look present. IfPresent reads the mark that
        // belongs to the value itself; other types have the flag that Encoder::Optional added.
        if (AbsenceOf(type.Inner) != Absence::Never)
            IfPresent(type.Inner, [&] { return type.Emplace(value); });
        else if (_in.ReadBool())
            Value(type.Inner, type.Emplace(value));
    }

    void List(const ListType& type, void* list, size_t count) {
        // Elements set by the constructor go first. A stored count of 0 therefore gives an empty
        // list, while an absent list never gets here and keeps its defaults.
        type.Resize(list, 0);
        for (size_t i = 0; i < count; ++i) {
            // One by one: an element may be far larger in memory than the byte that vouches for it.
            type.Resize(list, i + 1);
            type.Write(list, i, [&](void* element) { Value(type.Element, element); });
        }
    }

    void Map(const MapType& type, void* map, size_t count) {
        // Without this, a default entry whose key is also in the stream would be reported as
        // stored twice.
        type.Clear(map);
        for (size_t i = 0; i < count; ++i) {
            // The key has to be decoded before the map can place it, so it needs storage of its
            // own. A new box each round keeps an earlier key from showing through.
            const BoxedValue key(type.Key);
            Value(type.Key, key.Get());
            // The map makes the entry first and the value is then decoded in place. Null means
            // that the key is already there.
            void* value = type.Insert(map, key.Get());
            if (!value)
                throw FormatError("A key is stored twice");
            Value(type.Value, value);
        }
    }

    // Gradients and flagged records have been handled by IfPresent, so there is no flag to read
    // here.
    void ByValue(const RecordType& type, void* value) {
        if (&type == &TypeOf<Color>())
            At<Color>(value) = _in.ReadColor();
        else
            Record(type.Class(), value);
    }

    void Owned(const OwnedType& type, void* value) {
        if (!_in.ReadBool())
            return;
        const ClassInfo& info = type.Class();
        if (!info.Create)
            throw ArgumentError("A record file cannot hold the abstract " + info.Name);
        const Ptr<Object> record = info.Create();
        if (const auto config = record.As<ConfigBase>())
            config->Deserialize(_in);
        else
            Record(info, info.AddressOf(*record));
        // The field is set only after the whole record has been read, so an exception on the way
        // leaves it as it was.
        type.Set(value, record.Get());
    }

    INetworkStreamReader& _in;
};

} // namespace

void WriteRecord(INetworkStreamWriter& writer, const ClassInfo& info, const void* record) {
    Encoder(writer).Record(info, record);
}

void ReadRecord(INetworkStreamReader& reader, const ClassInfo& info, void* record) {
    Decoder(reader).Record(info, record);
}

// A bare value is stored just as it would be in a field, with its count or presence flag.
void WriteValue(INetworkStreamWriter& writer, const ValueType& type, const void* value) {
    Encoder(writer).Value(type, value);
}

void ReadValue(INetworkStreamReader& reader, const ValueType& type, void* value) {
    Decoder(reader).Value(type, value);
}

} // namespace corvane
