#pragma once

#include "base/callback.h"
#include "game/ground/connection/link/compression.h"
#include "game/ground/connection/link/socket_channel.h"
#include "game/ground/connection/serialization/request_serializer.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace corvane {

// A connection's thread for encoding and decoding. What has been received goes before what is to be sent. Results come
// back on the main thread, in order, with the tag that their work was given.
class ConnectionWorker {
public:
    using Tag = uint64_t;

    struct Results {
        Callback<void(Payload, Tag)> Serialized;
        Callback<void(DecodedResponse, Tag)> Deserialized;
        Callback<void(std::string error, Tag)> Failed;
        // Everything received before the call to Drain has been decoded and handed on.
        Callback<void(Tag)> Drained;
    };

    // Throws for a compression that has no compressor.
    ConnectionWorker(CompressionType compression, std::unique_ptr<IRequestSerializer> serializer,
                     const Results& results);

    void Serialize(Ptr<IRequest> request, Tag tag);
    void Decompress(Payload payload, Tag tag);
    // Reports Drained once what has been received so far has come back.
    void Drain(Tag tag);
    // Drops the waiting work, and waits for the piece in hand, so that the caller may change its requests again.
    void CleanUp();

private:
    void Run(const std::stop_token& stop);
    void Decode(const Payload& payload, Tag tag) const;
    void Encode(const IRequest& request, Tag tag) const;

    const IRequestCompressor* _compressor;
    std::unique_ptr<IRequestSerializer> _requestSerializer;
    std::function<void(Payload, Tag)> _serializedCallback;
    std::function<void(DecodedResponse, Tag)> _deserializedCallback;
    std::function<void(std::string, Tag)> _errorCallback;
    std::function<void(Tag)> _drainedCallback;

    std::mutex _lock;
    std::condition_variable_any _changed;
    std::deque<std::function<void()>> _decompressQueue;
    std::deque<std::function<void()>> _serializeQueue;
    bool _working = false;
    std::jthread _thread;
};

} // namespace corvane
