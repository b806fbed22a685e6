/*
 * Builds the log texts of the connection's failures from the message and the request or nested
 * cause behind it.
 */
#include "game/ground/connection/protocol/server_errors.h"

#include "base/format.h"

namespace corvane {
namespace {

std::string TextOfCause(const std::exception_ptr& cause) {
    // Parent may be null, and rethrow_exception must not be given a null pointer.
    if (!cause)
        return {};
    try {
        // An exception_ptr shows its content only when rethrown. The ServerException handler comes
        // first so that the cause prints through its own ToString; a NetworkException inside
        // another thus prints its own cause in turn.
        std::rethrow_exception(cause);
    } catch (const ServerException& error) {
        return error.ToString();
    } catch (const std::exception& error) {
        return Args("{0}: {1}", TypeName(typeid(error)), error.what());
    }
}

} // namespace

// Each text ends where a stack trace would follow; our errors carry none.

std::string RequestException::ToString() const {
    return Args("(RequestException){{ Message={0}, Request={1} }} at\n", what(), Request);
}

std::string RequestTimeoutException::ToString() const {
    return Args("(TimeoutException){{ Message={0}, Request={1} }} at\n", what(), Request);
}

std::string NetworkException::ToString() const {
    return Args("(NetworkException){{ Message={0}, Parent={1} }} at\n ", what(), TextOfCause(Parent));
}

std::string UnauthorizedException::ToString() const {
    return Args("(UnauthorizedException) {{ Message={0}, Request={1} }} at\n", what(), Request);
}

std::string OutDatedModelException::ToString() const {
    return Args("(OutDatedModelException) {{ Message={0}, Request={1} }} at\n", what(), Request);
}

} // namespace corvane
