#pragma once

#include "base/bytes.h"
#include "base/error.h"
#include "base/token.h"

namespace corvane {

class WebHelperException : public StateError {
public:
    using StateError::StateError;
};

// Plain HTTP GET requests.
namespace WebHelper {

// Exactly one of the callbacks is called, in a later frame, unless the token is disposed or the client restarts first.
// The time-out is in unscaled seconds, and 0 is none. The log leaves out the query, which may be secret. Certificates
// are verified whatever `acceptAll` says: it is kept for the callers that name it.
Token Get(std::string url, Callback<void(const Bytes& body)> completed, Callback<void(const WebHelperException&)> error,
          int timeout = 0, bool acceptAll = false);

} // namespace WebHelper
} // namespace corvane
