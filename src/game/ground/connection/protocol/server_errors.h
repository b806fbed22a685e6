#pragma once

#include "game/ground/connection/protocol/request.h"

#include <exception>

namespace corvane {

// The failures of a request or of the connection. The connection manager tells them apart by class, to choose between
// a silent retry, a question and a restart. The message is `what()`.
class ServerException : public Error {
public:
    using Error::Error;
    virtual std::string ToString() const { return what(); }
};

// A request could not be sent, or its answer was no good.
class RequestException : public ServerException {
public:
    RequestException(Ptr<IRequest> request, const std::string& message)
        : ServerException(message), Request(std::move(request)) {}
    std::string ToString() const override;

    Ptr<IRequest> Request; // May be null.
};

// No answer came in time.
class RequestTimeoutException : public RequestException {
public:
    using RequestException::RequestException;
    std::string ToString() const override;
};

// The transport failed.
class NetworkException : public ServerException {
public:
    NetworkException(const std::string& message, std::exception_ptr parent)
        : ServerException(message), Parent(std::move(parent)) {}
    std::string ToString() const override;

    std::exception_ptr Parent; // May be null.
};

// The server does not know the session.
class UnauthorizedException : public ServerException {
public:
    UnauthorizedException(Ptr<IRequest> request, const std::string& message)
        : ServerException(message), Request(std::move(request)) {}
    std::string ToString() const override;

    Ptr<IRequest> Request;
};

// The client's mirror of the player can no longer be brought up to date by events.
class OutDatedModelException : public ServerException {
public:
    OutDatedModelException(Ptr<IRequest> request, const std::string& message)
        : ServerException(message), Request(std::move(request)) {}
    std::string ToString() const override;

    Ptr<IRequest> Request;
};

// Connecting is not allowed for now.
class DisallowedException : public ServerException {
public:
    DisallowedException() : ServerException("DisallowedException") {}
};

} // namespace corvane
