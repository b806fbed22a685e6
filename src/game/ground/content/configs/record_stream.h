#pragma once

#include "base/fields/class_info.h"

namespace corvane {

class INetworkStreamReader;
class INetworkStreamWriter;

// Marks a class whose values are stored behind a presence flag although fields hold them by value, which spares their
// users a null check: `f.With(StoredWithPresence{})`. An absent one reads as the default.
struct StoredWithPresence {};

// A field list in the compact stream encoding, as config files hold it.
//
//  - A class's own fields come first, then those of its base, and so on.
//  - A byte, and an enum that is one, is raw; every other enum is a 32-bit integer. An id or a link is its inner value.
//  - A list is its count and its elements. A plain list or string is never absent; an optional one can be.
//  - A Ptr or an optional of a record is a presence flag and then the declared class's fields. A record held by value
//    has no flag, unless it is StoredWithPresence.
//  - What is absent in the stream leaves the field as its constructor set it.
void WriteRecord(INetworkStreamWriter& writer, const ClassInfo& info, const void* record);
void ReadRecord(INetworkStreamReader& reader, const ClassInfo& info, void* record);

void WriteValue(INetworkStreamWriter& writer, const ValueType& type, const void* value);
void ReadValue(INetworkStreamReader& reader, const ValueType& type, void* value);

} // namespace corvane
