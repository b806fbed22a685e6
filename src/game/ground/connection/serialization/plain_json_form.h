#pragma once

#include "game/ground/connection/serialization/wire_class.h"

// The JSON that the game server speaks by default: each field under its JsonKey, read in its JsonMode. Single values
// go through JsonView::Read and JsonBuilder::Write, which are part of this form.
namespace corvane::PlainJsonForm {

// The key that names the class of a reward, or of anything else that has kinds.
inline constexpr std::string_view KindKey = "_class";

Ptr<Object> Read(JsonView json, const WireClass& type);
// Adds the record's keys to those that `json` has.
void Write(JsonBuilder json, const Object& record);

} // namespace corvane::PlainJsonForm
