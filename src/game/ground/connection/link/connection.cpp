/*
 * Keeps one session with the server over a replaceable transport, sending queued requests one at a
 * time and passing answers and pushed events to listeners. A request moves from the queue to
 * _currentRequest, through _worker to be serialized, and on to the executor; received payloads
 * come back through _worker. _attempt holds this asynchronous work together: it grows with each
 * connection check and each Disconnect, and serialized data or decoded messages with an older tag
 * are dropped. A failure tears the transport down but keeps the requests that can't be skipped, so
 * that Retry can send them again.
 */
#include "game/ground/connection/link/connection.h"

#include "engine/scene/time.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"

#include <unistd.h>

namespace corvane {
namespace {

// Every line names the thread that wrote it.
std::string Tagged(std::string_view line) {
    // The line is appended rather than formatted, so its own placeholders such as {0} survive for
    // the Log call that fills them in.
    return Args("[Connection({0})] ", gettid()).append(line);
}

} // namespace

// _setup has to be initialized before _worker, which reads the compression type from it. The
// worker's callbacks carry the tag that was handed in with the work.
Connection::Connection(Setup setup, std::unique_ptr<IRequestSerializer> serializer)
    : _setup(std::move(setup)),
      _worker(
          _setup.Compression, std::move(serializer),
          {.Serialized = {this, [this](const Payload& payload, Tag tag) { OnSerialized(payload, tag); }},
           .Deserialized = {this, [this](const DecodedResponse& decoded, Tag tag) { OnDeserialized(decoded, tag); }},
           .Failed = {this, [this](const std::string& error, Tag) { Fail(RequestException(_currentRequest, error)); }},
           .Drained = {this, [this](Tag tag) { OnStreamEnded(tag); }}}) {
    // The callback is taken out before it is called, so one Connect is reported once, and the
    // callee may start another.
    _setup.LoginCreator->Callback.Add(this, [this] { std::exchange(_connectionCallback, nullptr)(true); });
}

// Connecting

void Connection::Connect() {
    if (!_connecting)
        Connect(Login(_setup.Login), {});
}

void Connection::Connect(const Login& login, Callback<void(bool)> callback) {
    if (Paused)
        return Log::Info(Tagged("Can't connected then paused."));
    // An existing executor means that a socket is open or being opened. A call during the check is
    // let through: it raises _attempt, and the earlier check's answer is then ignored.
    if (_disposed || _requestExecutor)
        return;
    // Set before the check, because Fail reads it to decide whether the connection callback must
    // hear false.
    _connecting = true;
    if (callback)
        _connectionCallback = std::move(callback);

    _setup.AllowConnectionCheck(
        login, {this, [this, login, attempt = ++_attempt](bool allowed, const ServerAddress& address, std::string sid) {
                    if (attempt != _attempt || _requestExecutor)
                        return;
                    _sid = std::move(sid);
                    allowed ? OnSession(login, address) : Fail(DisallowedException());
                }});
}

void Connection::OnSession(const Login& login, const ServerAddress& address) {
    const std::string_view name = RequestExecuter::NameFor(_setup.Transport);
    if (name.empty())
        return FailTransport(Args("Can't select request executer for transport type {0}", _setup.Transport));
    // A login is remembered for later reconnects only once the check has allowed it, and only if
    // it has an id.
    if (!login.Id.empty())
        _setup.Login = login;

    _requestExecutor = RequestExecuter::Create(_setup.Transport);
    _requestExecutor->SlowResponseEvent.Add(this, [this] { SlowResponseEvent(); });
    _requestExecutor->ErrorEvent.Add(this, &Connection::FailTransport);
    _requestExecutor->ReadyEvent.Add(this, &Connection::OnReady);
    _requestExecutor->ReceivedEvent.Add(this,
                                        [this](const Payload& payload) { _worker.Decompress(payload, _attempt); });
    // The end of the stream goes through the worker like the payloads, and returns as Drained to
    // OnStreamEnded.
    _requestExecutor->EndedEvent.Add(this, [this] { _worker.Drain(_attempt); });
    _requestExecutor->Init(address, _setup.ConnectionData);
    Log::Info(Tagged("Use {0} request executor"), name);
}

void Connection::OnReady() {
    _connected = true;
    _connecting = false;
    // The unanswered request returns to the front before the login is looked for, since it may be
    // that login. With login 4 as current and request 5 queued, the queue becomes 4, 5; the old
    // login is removed and a new one with id 4 takes its place.
    PutCurrentBack();
    // A login that an earlier socket left has the wrong session, and only its id is kept.
    uint32_t requestId = 0;
    if (!_requestQueue.empty() && _requestQueue.front().Is<ITarsilLoginRequest>()) {
        requestId = _requestQueue.front()->requestId;
        _requestQueue.pop_front();
    }
    // The login must be first, ahead of everything that waited for the connection. An id of 0 lets
    // SendFromQueue assign a new number.
    _requestQueue.push_front(_setup.LoginCreator->CreateLoginRequest(_sid, requestId));
    SendFromQueue();
}

// Sending

void Connection::QueueRequest(Ptr<IRequest> request) {
    if (_disposed)
        return;
    _requestQueue.push_back(std::move(request));
    SendFromQueue();
}

void Connection::PutCurrentBack() {
    if (_currentRequest)
        _requestQueue.push_front(std::exchange(_currentRequest, nullptr));
}

void Connection::Retry() {
    // A request still in flight is left alone. After a failure _sending is false and the failed
    // request is still in _currentRequest, from where it goes back to the front.
    if (_disposed || _sending)
        return;
    PutCurrentBack();
    if (_connected)
        SendFromQueue();
    else
        Connect();
}

void Connection::SendFromQueue() {
    if (_sending || _connecting || _requestQueue.empty() || Paused)
        return;
    // The queue stays as it is, and OnReady calls this method again once the socket is up.
    if (!_connected)
        return Connect();

    // Stays set until the answer arrives or the connection is dropped, which limits the connection
    // to one request at a time.
    _sending = true;
    _currentRequest = _requestQueue.front();
    _requestQueue.pop_front();
    IRequest& request = *_currentRequest;
    // Tells the server the last event received here.
    request.cm = _lastEventId;
    request.SendTime = static_cast<float>(Time::Real());
    // Only a new request gets a number. One that is sent again keeps its own, so the server can
    // recognise it.
    if (request.requestId == 0)
        request.requestId = ++_nextRequestId;
    request.confirmRequestId = _confirmRequests;

    _worker.Serialize(_currentRequest, _attempt);
    _sendTimeoutTimer =
        ObservableUtils::Timer(_setup.ConnectionData.RequestTimeoutSeconds, {this, &Connection::OnTimeout});
}

void Connection::OnSerialized(const Payload& payload, Tag tag) {
    // A matching tag also means that the executor still exists, as Disconnect raises _attempt
    // whenever it removes one.
    if (tag != _attempt)
        Log::Info(Tagged("Skip serialized data from previous connection"));
    else
        _requestExecutor->Execute(payload->Content());
}

// Receiving

void Connection::OnDeserialized(const DecodedResponse& decoded, Tag tag) {
    if (!decoded.Message) {
        // A pushed event of an unknown type can be passed over without disturbing the request in
        // flight. Any other undecodable message ends the connection.
        if (decoded.Type == ResponseType::EventResponse && _setup.SkipUnknownEvents)
            return Log::Error(Tagged("Unknown event skipped"));
        return Fail(RequestException(_currentRequest, "Can't parse server response"));
    }
    if (tag != _attempt)
        return Log::Info(Tagged("Skip deserialized response from previous connection"));

    if (const Ptr<EventResponse> event = decoded.Message.As<EventResponse>())
        OnEvent(event);
    else if (!decoded.Message.Is<RequestResponse>())
        Fail(RequestException(_currentRequest, "Wrong response type"));
    else if (!_sending)
        Fail(RequestException(nullptr, "Response for unknown request"));
    else
        OnAnswer(decoded.Message.As<RequestResponse>());
}

// A stream that the server has closed brings no answer: one that is awaited is asked for again at once on a new
// stream, rather than after the request's time-out. Ended with nothing awaited, as after a farewell or a stop of the
// server between requests, it is no failure, but nothing comes on it any more: the socket goes quietly, so that the
// next request connects anew rather than going into the closed stream and waiting out its time-out.
void Connection::OnStreamEnded(Tag tag) {
    if (tag != _attempt)
        return;
    if (_sending)
        return FailTransport("The server closed the stream before the answer");
    if (_connected) {
        Log::Info(Tagged("The server closed the stream between requests"));
        Disconnect();
    }
}

void Connection::OnEvent(const Ptr<EventResponse>& event) {
    // An event with a smaller id is only reported: it still becomes the last id and still goes to
    // the listeners.
    if (event->Id < _lastEventId)
        Log::Warning(Tagged("Response: {0} has smaller CM={1}"), *event, event->Id);
    _lastEventId = event->Id;
    // Passes a separate Ptr, because a listener may cause _currentRequest to be replaced or
    // cleared during the call. The request stays in flight, as an event doesn't answer it.
    PostResponse(Ptr(_currentRequest), event);
    SendFromQueue();
}

void Connection::OnAnswer(const Ptr<RequestResponse>& answer) {
    const Ptr<IRequest> request = std::exchange(_currentRequest, nullptr);
    Log::Info(Tagged("Response: {0}, time={1} sec"), *answer, static_cast<float>(Time::Real()) - request->SendTime);
    _sendTimeoutTimer.Dispose();
    // Cleared before the listeners run, so a request they queue can go out at once. The call to
    // SendFromQueue at the end then finds _sending set and returns.
    _sending = false;

    // Remembers this answer for the next request to confirm, and forgets those this request has
    // already confirmed. If request 4 went out with 3 in its list, the list becomes 3, 4 and then
    // just 4.
    _confirmRequests.push_back(request->requestId);
    for (const uint32_t seenByServer : *request->confirmRequestId)
        std::erase(_confirmRequests, seenByServer);
    // The login's last event is a starting point only. Once an event has been received, its id is
    // kept across reconnects.
    if (const Ptr<ILoginResponse> login = answer.As<ILoginResponse>(); login && login->Model() && _lastEventId == 0)
        _lastEventId = login->Model()->LastEvent();

    PostResponse(request, answer);
    SendFromQueue();
}

// A listener that fails is the owner's fault, and costs the connection nothing.

void Connection::PostResponse(const Ptr<IRequest>& request, const Ptr<ResponseBase>& message) {
    // Each listener has its own try block, so one that throws a std::exception doesn't keep the
    // message from the rest.
    ResponseEvent.RaiseEach([&](const auto& listener) {
        try {
            listener(request, message);
        } catch (const std::exception& error) {
            Log::Error(Tagged("Post response error: {0}\n"), error.what());
        }
    });
}

void Connection::PostError(const ServerException& error) {
    ErrorEvent.RaiseEach([&](const auto& listener) {
        try {
            listener(error);
        } catch (const std::exception& failure) {
            Log::Error(Tagged("Post exception error: {0}\n"), failure.what());
        }
    });
}

// Failing and ending

void Connection::OnTimeout() {
    Log::Warning(Tagged("Executor send timeout reached. Force reconnect."));
    Fail(RequestTimeoutException(_currentRequest, "Request timeout"));
}

void Connection::FailTransport(const std::string& message) {
    Fail(NetworkException("Request executor error", std::make_exception_ptr(Error(message))));
}

void Connection::Fail(const ServerException& error) {
    if (_disposed)
        return;
    // Read before Disconnect, which clears the flag.
    const bool wasConnecting = _connecting;
    Disconnect();
    if (wasConnecting)
        std::exchange(_connectionCallback, nullptr)(false);
    // Comes after Disconnect so that a listener can call Retry straight away; with _sending still
    // set, Retry would do nothing.
    PostError(error);
}

void Connection::Disconnect() {
    // Makes the work still under way outdated, including a connection check that has not answered
    // yet.
    ++_attempt;
    _connected = _connecting = _sending = false;
    _sendTimeoutTimer.Dispose();
    _worker.CleanUp();
    if (const Ptr<RequestExecuter> executer = std::exchange(_requestExecutor, nullptr)) {
        // The events are cleared before the release, so the old executor can't call back into this
        // connection while it shuts down.
        executer->ClearEvents();
        executer->Release();
    }
    // Must follow the reset of _sending, or the current request would be passed over.
    ClearSkippableRequests();
}

void Connection::Cleanup() {
    // Comes first because it may add an id to _confirmRequests, which is cleared below with the
    // rest of the session. Numbering then starts again at 1.
    Disconnect();
    _nextRequestId = 0;
    _lastEventId = 0;
    _currentRequest = nullptr;
    _requestQueue.clear();
    _confirmRequests.clear();
}

void Connection::Dispose() {
    // Listeners go first, so they hear nothing of the shutdown. Afterwards _disposed makes
    // Connect, QueueRequest, Retry and Fail return without effect.
    ResponseEvent.Clear();
    ErrorEvent.Clear();
    SlowResponseEvent.Clear();
    Cleanup();
    _disposed = true;
}

bool Connection::HasImportantRequests() const {
    const auto isImportant = [](const Ptr<IRequest>& request) { return request && !request->SkipOnReconnect; };
    // An unreported connection result counts as important too. The current request may be null,
    // which the lambda allows for.
    return _connectionCallback || isImportant(_currentRequest) || std::ranges::any_of(_requestQueue, isImportant);
}

void Connection::ClearSkippableRequests() {
    // Drops the queued requests that aren't worth repeating on a new connection. The current one
    // is treated separately, since it has already been sent under a number.
    std::erase_if(_requestQueue, [](const Ptr<IRequest>& request) { return request->SkipOnReconnect; });
    if (!_currentRequest || !_currentRequest->SkipOnReconnect || _sending)
        return;
    // The server may have kept its answer, and can let go of it.
    _confirmRequests.push_back(std::exchange(_currentRequest, nullptr)->requestId);
}

} // namespace corvane
