#pragma once

#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"
#include "game/ground/connection/serialization/wire_class.h"

// The generated form as bytes of the stream encoding. It holds no names, only the fields in the generated order. A
// nested record begins with a byte that says whether it is there, and then, if it could be of several classes, with a
// tag: its type id or its full name. A whole message is a tag and its fields.
namespace corvane {

// Writes one message.
class BinarySerializationWriter {
public:
    BinarySerializationWriter(bool useTypeId, INetworkStreamWriter& writer) : _useTypeId(useTypeId), _writer(writer) {}

    void WriteTagged(const Object& record);
    void WriteValue(const ValueType& type, const void* value);

private:
    void WriteFields(const WireClass& type, const void* record);
    void WriteAbsent(const ValueType& type);
    void WriteList(const ListType& type, const void* list);
    void WriteMap(const MapType& type, const void* map);
    void WriteSimpleValue(const ValueType& type, const void* value);

    bool _useTypeId;
    INetworkStreamWriter& _writer;
};

// Reads one message, trusting none of its counts, tags or depth.
class BinarySerializationReader {
public:
    BinarySerializationReader(bool useTypeId, INetworkStreamReader& reader) : _useTypeId(useTypeId), _reader(reader) {}

    // Null if the tag names no class.
    const WireClass* ReadTag();
    // What follows the tag. `declared` is as for WireClass::Create.
    Ptr<Object> ReadObjectContent(const WireClass& type, const WireClass* declared = nullptr);
    void ReadValue(const ValueType& type, void* value);

private:
    class Level;

    // Reads a value that may be absent on the wire, and says whether it was there. Only then is `place` called.
    template <class Place>
    bool ReadIfPresent(const ValueType& type, Place place);
    void ReadFields(const WireClass& type, void* record);
    void ReadOwned(const OwnedType& type, void* value);
    void ReadList(const ListType& type, void* list, size_t count);
    void ReadMap(const MapType& type, void* map, size_t count);
    void ReadSimpleValue(const ValueType& type, void* value);

    bool _useTypeId;
    INetworkStreamReader& _reader;
    int _depth = 0;
};

} // namespace corvane
