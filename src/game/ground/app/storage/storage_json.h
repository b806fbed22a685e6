#pragma once

#include "base/fields/class_info.h"

// A field list as the JSON of the local storage files: members under their listed names and in their order, enums as
// numbers, dates as tick counts with no time zone, maps as objects.
namespace corvane::StorageJson {

std::string Write(const ClassInfo& info, const void* object);

// Members may come in any order; unknown ones are skipped and missing ones stay as they are. False for an empty text or
// null. Throws FormatError for anything else that is not such an object.
bool Read(const ClassInfo& info, void* object, std::string_view text);

} // namespace corvane::StorageJson
