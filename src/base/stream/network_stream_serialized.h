#pragma once

namespace corvane {

class INetworkStreamReader;
class INetworkStreamWriter;

// A record that writes and reads its own compact encoding.
class INetworkStreamSerialized {
public:
    virtual ~INetworkStreamSerialized() = default;

    virtual void Serialize(INetworkStreamWriter& writer) const = 0;
    virtual void Deserialize(INetworkStreamReader& reader) = 0;
};

} // namespace corvane
