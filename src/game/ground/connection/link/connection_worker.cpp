/*
 * Runs encoding and decoding as closures on a thread of its own, fed by two queues under one lock.
 * Serialize, Decompress and Drain append a closure and wake Run, which takes one at a time and
 * runs it with the lock released. Encode and Decode give their outcome to callbacks that post to
 * the main thread, and pass the caller's tag along unchanged.
 */
#include "game/ground/connection/link/connection_worker.h"

#include "base/log.h"
#include "game/ground/foundation/dispatcher/main_thread.h"

#include <pthread.h>

namespace corvane {

ConnectionWorker::ConnectionWorker(CompressionType compression, std::unique_ptr<IRequestSerializer> serializer,
                                   const Results& results)
    : _compressor(IRequestCompressor::For(compression)),
      _requestSerializer(std::move(serializer)),
      _serializedCallback(MainThread::PostingTo(results.Serialized)),
      _deserializedCallback(MainThread::PostingTo(results.Deserialized)),
      _errorCallback(MainThread::PostingTo(results.Failed)),
      _drainedCallback(MainThread::PostingTo(results.Drained)) {
    if (!_compressor)
        throw ArgumentError(Args("Can't load request compressor with type {0}", compression));
    // Started last, since Run uses the callbacks and the compressor at once. The member is also
    // declared last, so its destructor stops and joins the thread while the queues and the lock
    // still exist.
    _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void ConnectionWorker::Serialize(Ptr<IRequest> request, Tag tag) {
    const std::lock_guard guard(_lock);
    _serializeQueue.emplace_back([this, request, tag] { Encode(*request, tag); });
    _changed.notify_all();
}

void ConnectionWorker::Decompress(Payload payload, Tag tag) {
    const std::lock_guard guard(_lock);
    _decompressQueue.emplace_back([this, payload, tag] { Decode(payload, tag); });
    _changed.notify_all();
}

void ConnectionWorker::Drain(Tag tag) {
    const std::lock_guard guard(_lock);
    // Goes into the decoding queue, behind the payloads already there, so its place in line is
    // what makes the report come after them.
    _decompressQueue.emplace_back([this, tag] { _drainedCallback(tag); });
    _changed.notify_all();
}

void ConnectionWorker::CleanUp() {
    std::unique_lock guard(_lock);
    _decompressQueue.clear();
    _serializeQueue.clear();
    // Run sets _working under the same lock, so once this returns no closure is running. Called
    // from the worker thread itself, it would wait forever. Results already posted to the main
    // thread still arrive; only their tag tells them apart.
    _changed.wait(guard, [this] { return !_working; });
}

void ConnectionWorker::Run(const std::stop_token& stop) {
    // The system keeps fifteen characters of a name.
    pthread_setname_np(pthread_self(), std::string("ConnectionWorker", 15).c_str());
    std::unique_lock guard(_lock);
    // After a stop request the wait returns whether work is left, so queued closures are still run
    // before the loop ends.
    while (_changed.wait(guard, stop, [this] { return !_decompressQueue.empty() || !_serializeQueue.empty(); })) {
        auto& queue = _decompressQueue.empty() ? _serializeQueue : _decompressQueue;
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        _working = true;
        guard.unlock();
        // The closure moves into a temporary that dies with this statement. The request or payload
        // it holds is thus let go before _working turns false and CleanUp can return.
        std::exchange(work, nullptr)();
        guard.lock();
        _working = false;
        _changed.notify_all();
    }
    Log::Info("[ConnectionWorker] Exit");
}

void ConnectionWorker::Decode(const Payload& payload, Tag tag) const {
    if (payload->Size() < 1)
        return _errorCallback("Data is empty", tag);
    // The first byte of the payload names its compression, so an answer may be packed differently
    // from what this side sends. The decompressor gets the whole content, that byte included.
    const auto compression = static_cast<CompressionType>(payload->Content()[0]);
    const IRequestCompressor* decompressor = IRequestCompressor::For(compression);
    if (!decompressor)
        return _errorCallback(Args("Can't find decompressor for request with type {0}", compression), tag);

    // An exception that left the thread function would end the process, so it becomes an error
    // report with the same tag.
    try {
        std::optional<ByteData> body = decompressor->Decode(payload->Content());
        if (!body)
            throw FormatError("The payload is damaged");
        _deserializedCallback(_requestSerializer->Deserialize(Pooled(std::move(*body))->Content()), tag);
    } catch (const std::exception& error) {
        Log::Error("[ConnectionWorker] Can't deserialize data: {0}", error.what());
        _errorCallback(error.what(), tag);
    }
}

void ConnectionWorker::Encode(const IRequest& request, Tag tag) const {
    try {
        if (std::optional<ByteData> payload =
                _compressor->Encode(Pooled(_requestSerializer->Serialize(request))->Content()))
            _serializedCallback(Pooled(std::move(*payload)), tag);
    } catch (const std::exception& error) {
        _errorCallback(error.what(), tag);
    }
}

} // namespace corvane
