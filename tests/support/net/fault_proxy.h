#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

// What happens to traffic in one direction. Loss and reordering apply to datagrams; a stream loses nothing and keeps
// its order, so over TCP only the delay counts.
struct FaultSettings {
    std::chrono::milliseconds Delay{0};
    // The delay varies by up to this much either way, never below 0.
    std::chrono::milliseconds Jitter{0};
    double LossPercent = 0;
    // A datagram chosen to be reordered is held until the next one of its direction has left.
    double ReorderPercent = 0;
    // Above 0, a stream goes on in pieces of at most this many bytes, a millisecond apart, so that the other end reads
    // its frames in parts.
    size_t SplitInto = 0;
};

// A bad link on the loopback address, between a client and one port of a server, for tests. It listens on a port of
// its own and passes what arrives, in both directions, through the faults of its settings. Every choice comes from
// the seed: given the same datagrams in the same order, the same ones are lost, delayed and reordered.
//
//     FaultProxy link(FaultProxy::Transport::Udp, server.RelayPort(), 42);
//     link.Set({.Delay = 150ms, .LossPercent = 5});
//     ... connect the client to link.Port() ...
//     link.CutFor(15s);
class FaultProxy {
public:
    enum class Transport { Udp, Tcp };
    enum class Direction { ToServer, ToClient };

    struct Counts {
        int Passed = 0;
        int Lost = 0; // By loss or by a cut.
        int Reordered = 0;
        int64_t Bytes = 0; // Of all that was offered: passed, lost or reordered.
    };

    // Throws if it cannot listen.
    FaultProxy(Transport transport, uint16_t serverPort, uint64_t seed);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    uint16_t Port() const;
    // New connections, and datagrams of clients that have not spoken yet, go to this port of the server from now on,
    // as to a server that has started again elsewhere. What is open stays where it is.
    void SendTo(uint16_t serverPort);

    void Set(FaultSettings both);
    void Set(Direction direction, FaultSettings settings);
    // Nothing passes for that long: datagrams are lost, a stream waits. Then the settings hold again.
    void CutFor(std::chrono::milliseconds span);
    // Nothing passes any more: datagrams are lost, streams are closed and new ones are closed at once.
    void Cut();

    Counts CountsOf(Direction direction) const;
    // The same for each client apart, in the order in which they first spoke: by address for datagrams, by
    // connection for streams.
    std::vector<Counts> CountsOfEach(Direction direction) const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace corvane
