#pragma once

#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/protocol/status_code.h"

namespace corvane {

// Whatever the game server sends. It is filled once, on the connection's worker, and only read afterwards.
class ResponseBase : public Object {
public:
    static void Describe(Fields<ResponseBase>& f) {}

    std::string ToString() const { return TextOf(*this); }

protected:
    ResponseBase() = default;
};

// The answer to one request.
class RequestResponse : public ResponseBase {
public:
    StatusCode Status = StatusCode::Ok;
    WireText Error = "";

    static void Describe(Fields<RequestResponse>& f);
};

// What the server pushes without being asked.
class EventResponse : public ResponseBase {
public:
    uint64_t Id = 0; // Its place in the account's sequence of events.

    static void Describe(Fields<EventResponse>& f);
};

// The player's model as the connection sees it.
class IModelData {
public:
    virtual ~IModelData() = default;
    // The id of the last event whose effect the model already holds.
    virtual uint64_t LastEvent() const = 0;
};

// The answer that brings the model.
class ILoginResponse {
public:
    virtual ~ILoginResponse() = default;
    // Null if the answer holds none.
    virtual Ptr<IModelData> Model() const = 0;
};

} // namespace corvane
