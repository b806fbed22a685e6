#pragma once

#include "base/callback.h"
#include "game/ground/connection/protocol/request_action.h"
#include "game/ground/connection/protocol/response.h"

namespace corvane {

// A request as the connection and the server see it: the envelope that each one carries, whatever its answer's class.
class IRequest : public Object {
public:
    // Set by the sender.
    bool SkipRequestError = false; // An error status goes to the callback, and is no failure of the connection.
    bool SkipOnReconnect = false;  // It may be dropped when the connection is lost.
    std::string request;           // The action's name.

    // Stamped by the connection.
    float SendTime = 0;                   // In real seconds since the start.
    uint64_t cm = 0;                      // The id of the last event received.
    uint32_t requestId = 0;               // 0 until it is first sent; sending it again keeps it.
    WireArray<uint32_t> confirmRequestId; // Earlier requests whose answers have arrived.

    static void Describe(Fields<IRequest>& f);

    // Hands the answer, which may be null, to the sender. Throws ArgumentError for one of the wrong class.
    virtual void Done(const Ptr<RequestResponse>& response) = 0;
    // For a server: an empty answer of the class that the sender expects.
    virtual Ptr<RequestResponse> NewResponse() const = 0;

    std::string ToString() const { return TextOf(*this); }

protected:
    [[noreturn]] void ThrowWrongAnswer(const RequestResponse& response) const;
};

// The text of a request that shows SkipOnReconnect in place of its fields.
std::string TextWithFlag(const IRequest& request);

// A request that is answered by a TResponse.
template <class TResponse>
class RequestBase : public IRequest {
public:
    using Answer = TResponse;
    using Reply = Callback<void(Ptr<TResponse>)>;

    RequestBase(RequestAction action, Reply callback) : _callback(std::move(callback)) {
        request = corvane::ToString(action);
    }

    void Done(const Ptr<RequestResponse>& response) final {
        if (_callback && response && !response.Is<TResponse>())
            ThrowWrongAnswer(*response);
        _callback(response.As<TResponse>());
    }

    Ptr<RequestResponse> NewResponse() const final { return Make<TResponse>(); }

private:
    Reply _callback;
};

// Marks the login request, which the connection must recognise at the head of its queue.
class ITarsilLoginRequest {
public:
    virtual ~ITarsilLoginRequest() = default;
};

// What a server reads when it knows no class for a request: the envelope alone, which is enough to refuse it.
class UnknownRequest final : public IRequest {
public:
    void Done(const Ptr<RequestResponse>&) override {}
    Ptr<RequestResponse> NewResponse() const override { return Make<RequestResponse>(); }
};

} // namespace corvane
