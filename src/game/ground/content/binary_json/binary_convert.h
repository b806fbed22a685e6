#pragma once

#include "base/bytes.h"

#include <boost/json/fwd.hpp>

// A JSON value to and from the token form of binary_tokens.h.
namespace corvane::BinaryConvert {

Bytes Serialize(const boost::json::value& value);
// What JSON has no kind for becomes text. Throws for a damaged document.
boost::json::value Deserialize(ByteSpan data);

} // namespace corvane::BinaryConvert
