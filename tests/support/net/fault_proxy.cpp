/*
 * Stands between clients and a server on the loopback address and passes traffic on late, in
 * pieces, out of order or not at all. One worker thread polls the sockets, reads what has come,
 * has Offer decide its fate and due time, and lets Dispatch deliver what is due from a queue
 * sorted by time. The public methods run on the caller's thread and reach settings, counts and
 * cuts under Lock. Each direction has its own settings, counts and random generator, and each
 * client its own link to the server.
 */
#include "support/net/fault_proxy.h"

#include "base/bytes.h"
#include "base/error.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t LargestRead = 64 * 1024;
// A datagram held for reordering goes anyway once nothing has followed it for this long.
constexpr auto LongestHold = std::chrono::milliseconds(100);
// Bounds each poll, so that a held datagram, which is not in the queue, still has its age checked
// every few milliseconds.
constexpr auto LongestPoll = std::chrono::milliseconds(5);

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int Open(int type) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw StateError("The fault proxy has no socket");
    return fd;
}

bool SameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

} // namespace

struct FaultProxy::Parts {
    struct Link {
        int Client = -1; // For UDP, the proxy's own socket towards the client is the listener.
        int Server = -1;
        sockaddr_in ClientAddress{};
        // The due time of the last stream data in each direction, before which no later data may
        // go.
        std::array<Clock::time_point, 2> LastDue{};
        bool Closing = false;
        size_t Number = 0; // Its place among the tallies of each client.
    };

    struct Pending {
        Clock::time_point Due;
        uint64_t Order = 0;
        Direction Way = Direction::ToServer;
        Link* Through = nullptr;
        Bytes Data;
        bool Close = false; // Of a stream: what was before has gone.
    };

    // Seed 1 gives the two directions generators seeded 3 and 4, seed 2 gives 5 and 6, so
    // neighbouring seeds share none.
    Parts(Transport transport, uint16_t serverPort, uint64_t seed)
        : Kind(transport),
          ServerPort(serverPort),
          Random{std::mt19937_64(seed * 2 + 1), std::mt19937_64(seed * 2 + 2)} {
        Listener = Open(transport == Transport::Udp ? SOCK_DGRAM : SOCK_STREAM);
        const sockaddr_in address = Loopback(0);
        if (bind(Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            (transport == Transport::Tcp && listen(Listener, 16) != 0))
            throw StateError("The fault proxy cannot listen");
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(Listener, reinterpret_cast<sockaddr*>(&bound), &length);
        Port = ntohs(bound.sin_port);
        if (pipe2(Wake.data(), O_CLOEXEC) != 0)
            throw StateError("The fault proxy has no pipe");
        Worker = std::thread([this] { Run(); });
    }

    // Stop is set before the poke, so the woken worker sees it. After the join no other thread
    // touches the links, and the sockets can be closed.
    ~Parts() {
        Stop = true;
        Poke();
        Worker.join();
        for (Link& link : Links)
            CloseLink(link);
        close(Listener);
        close(Wake[0]);
        close(Wake[1]);
    }

    void Poke() const { (void)!write(Wake[1], "x", 1); }

    // The top 53 bits, scaled by 2^-53, give a number from 0 up to but not including 1, so a loss
    // of 0 percent never strikes and one of 100 always does.
    double Draw(Direction way) { return static_cast<double>(Random[Index(way)]() >> 11) * 0x1.0p-53; }
    static size_t Index(Direction way) { return way == Direction::ToServer ? 0 : 1; }

    void Run() {
        while (!Stop) {
            // The two lists run in step: entry i of one belongs to entry i of the other. The first
            // two entries, the pipe and the listener, belong to no link.
            std::vector<pollfd> polled{{Wake[0], POLLIN, 0}, {Listener, POLLIN, 0}};
            std::vector<std::pair<Link*, Direction>> owners{{nullptr, {}}, {nullptr, {}}};
            for (Link& link : Links) {
                if (link.Closing)
                    continue;
                // What the server sends is bound for the client, hence the direction. A UDP client
                // needs no entry, since its datagrams arrive at the listener.
                polled.push_back({link.Server, POLLIN, 0});
                owners.emplace_back(&link, Direction::ToClient);
                if (Kind == Transport::Tcp) {
                    polled.push_back({link.Client, POLLIN, 0});
                    owners.emplace_back(&link, Direction::ToServer);
                }
            }
            poll(polled.data(), polled.size(), static_cast<int>(Timeout().count()));
            if (polled[0].revents != 0) {
                std::array<char, 64> drained;
                (void)!read(Wake[0], drained.data(), drained.size());
            }
            if (polled[1].revents != 0)
                Kind == Transport::Udp ? FromUdpClient() : Accept();
            for (size_t i = 2; i < polled.size(); ++i)
                if (polled[i].revents != 0)
                    Read(*owners[i].first, owners[i].second);
            // Comes before Dispatch, so that what was read in this pass is dropped once a cut for
            // good is seen.
            EndIfCut();
            Dispatch();
        }
    }

    std::chrono::milliseconds Timeout() const {
        const std::scoped_lock lock(Lock);
        if (Queue.empty())
            return LongestPoll;
        // Rounded up, so that with 2.3 ms left the worker sleeps 3 ms and finds the item due,
        // rather than waking early. An item already overdue gives 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(Queue.begin()->second.Due - Clock::now());
        return std::clamp(wait, std::chrono::milliseconds(0), LongestPoll);
    }

    void FromUdpClient() {
        Bytes data(LargestRead);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            recvfrom(Listener, data.data(), data.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0)
            return;
        data.resize(static_cast<size_t>(size));
        auto link = std::ranges::find_if(Links, [&](const Link& l) { return SameEndpoint(l.ClientAddress, from); });
        if (link == Links.end()) {
            // A new sender gets a socket of its own towards the server, which thus sees each
            // client at a separate port and can answer each alone.
            Link made{.Client = Listener, .Server = Open(SOCK_DGRAM), .ClientAddress = from, .Number = NewTally()};
            const sockaddr_in server = Loopback(ServerPort.load());
            // Connecting a datagram socket sends nothing; it fixes the peer, so send needs no
            // address and recv takes only the server's datagrams.
            connect(made.Server, reinterpret_cast<const sockaddr*>(&server), sizeof server);
            Links.push_back(made);
            link = std::prev(Links.end());
        }
        Offer(*link, Direction::ToServer, std::move(data), false);
    }

    void Accept() {
        const int client = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        bool cut = false;
        {
            const std::scoped_lock lock(Lock);
            cut = CutForGood;
        }
        const int server = cut ? -1 : Open(SOCK_STREAM);
        const sockaddr_in address = Loopback(ServerPort.load());
        // A client that cannot be joined to the server, after a cut or a failed connect, is closed
        // at once and gets no tally.
        if (cut || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            if (server >= 0)
                close(server);
            return;
        }
        Links.push_back({.Client = client, .Server = server, .Number = NewTally()});
    }

    // Takes Lock itself, so it must be called without it. The place returned stays valid, as
    // tallies are only ever added.
    size_t NewTally() {
        const std::scoped_lock lock(Lock);
        EachTally.emplace_back();
        return EachTally.size() - 1;
    }

    void Read(Link& link, Direction way) {
        Bytes data(LargestRead);
        const int from = way == Direction::ToServer ? link.Client : link.Server;
        const ssize_t size = recv(from, data.data(), data.size(), MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // The end or an error of a stream is queued like data, so it closes the link after what
        // was read before it in that direction. A datagram link stays open through either.
        if (size <= 0) {
            if (Kind == Transport::Tcp) {
                link.Closing = true;
                Offer(link, way, {}, true);
            }
            return;
        }
        data.resize(static_cast<size_t>(size));
        Offer(link, way, std::move(data), false);
    }

    // Takes everything read, and counts it as lost, holds it, or queues it with its due time.
    // Bytes are counted first, whether or not the data then goes through.
    void Offer(Link& link, Direction way, Bytes data, bool close) {
        const std::scoped_lock lock(Lock);
        const Clock::time_point now = Clock::now();
        const size_t index = Index(way);
        const FaultSettings& settings = Settings[index];
        const bool cut = CutForGood || now < CutUntil;
        Counts& own = EachTally[link.Number][index];
        Tally[index].Bytes += static_cast<int64_t>(data.size());
        own.Bytes += static_cast<int64_t>(data.size());
        if (Kind == Transport::Udp && (cut || Draw(way) * 100 < settings.LossPercent)) {
            ++Tally[index].Lost;
            ++own.Lost;
            return;
        }
        // The swing runs from minus to plus the jitter: a delay of 20 ms with a jitter of 30 and a
        // draw of 0.1 gives 20 - 24, which is raised to 0.
        const double swing = (Draw(way) * 2 - 1) * static_cast<double>(settings.Jitter.count());
        const auto delay = std::chrono::milliseconds(
            std::max<int64_t>(0, settings.Delay.count() + static_cast<int64_t>(std::lround(swing))));
        Pending pending{.Due = now + delay, .Way = way, .Through = &link, .Data = std::move(data), .Close = close};
        if (Kind == Transport::Tcp) {
            // A stream waits out a cut, and keeps its order whatever the jitter.
            pending.Due = std::max({pending.Due, link.LastDue[index], cut ? CutUntil : now});
            if (const size_t piece = settings.SplitInto; piece > 0) {
                size_t start = 0;
                // Ten bytes split by 4 go as 4, 4 and 2, each due 1 ms after the one before. A
                // read of exactly 4 stays whole.
                for (; pending.Data.size() - start > piece; start += piece) {
                    Pending part{.Due = pending.Due, .Way = way, .Through = &link};
                    const auto from = pending.Data.begin() + static_cast<ptrdiff_t>(start);
                    part.Data.assign(from, from + static_cast<ptrdiff_t>(piece));
                    Enqueue(std::move(part));
                    pending.Due += std::chrono::milliseconds(1);
                }
                pending.Data.erase(pending.Data.begin(), pending.Data.begin() + static_cast<ptrdiff_t>(start));
            }
            link.LastDue[index] = pending.Due;
            return Enqueue(std::move(pending));
        }
        if (!Held[index] && Draw(way) * 100 < settings.ReorderPercent) {
            ++Tally[index].Reordered;
            ++own.Reordered;
            HeldSince[index] = now;
            Held[index] = std::move(pending);
            return;
        }
        const Clock::time_point due = pending.Due;
        Enqueue(std::move(pending));
        if (Held[index]) {
            // Due no sooner than its successor and queued after it, the held datagram goes second
            // even when both times are equal: due at 12 ms against 20, it moves to 20.
            Held[index]->Due = std::max(Held[index]->Due, due);
            Enqueue(std::move(*Held[index]));
            Held[index].reset();
        }
    }

    // With the lock held.
    void Enqueue(Pending pending) {
        pending.Order = NextOrder++;
        const auto key = std::pair(pending.Due, pending.Order);
        Queue.emplace(key, std::move(pending));
    }

    void Dispatch() {
        std::vector<Pending> due;
        {
            const std::scoped_lock lock(Lock);
            const Clock::time_point now = Clock::now();
            for (size_t index = 0; index < 2; ++index)
                if (Held[index] && now - HeldSince[index] >= LongestHold) {
                    Enqueue(std::move(*Held[index]));
                    Held[index].reset();
                }
            while (!Queue.empty() && Queue.begin()->second.Due <= now) {
                due.push_back(std::move(Queue.begin()->second));
                Queue.erase(Queue.begin());
            }
        }
        // Delivered after the lock is let go, since Deliver takes it again and one thread cannot
        // lock a std::mutex twice.
        for (Pending& pending : due)
            Deliver(pending);
    }

    void Deliver(Pending& pending) {
        Link& link = *pending.Through;
        if (pending.Close) {
            CloseLink(link);
            return;
        }
        {
            // Counted before it goes, so that whoever receives it finds it counted.
            const std::scoped_lock lock(Lock);
            ++Tally[Index(pending.Way)].Passed;
            ++EachTally[link.Number][Index(pending.Way)].Passed;
        }
        if (Kind == Transport::Udp) {
            if (pending.Way == Direction::ToServer)
                send(link.Server, pending.Data.data(), pending.Data.size(), MSG_DONTWAIT);
            else
                sendto(Listener, pending.Data.data(), pending.Data.size(), MSG_DONTWAIT,
                       reinterpret_cast<const sockaddr*>(&link.ClientAddress), sizeof link.ClientAddress);
        } else {
            const int to = pending.Way == Direction::ToServer ? link.Server : link.Client;
            // A send may take only part, so the loop goes on from there. A negative socket means
            // that the link has closed meanwhile, and MSG_NOSIGNAL turns a vanished peer into an
            // error instead of SIGPIPE.
            for (size_t sent = 0; to >= 0 && sent < pending.Data.size();) {
                const ssize_t wrote = send(to, pending.Data.data() + sent, pending.Data.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0)
                    break;
                sent += static_cast<size_t>(wrote);
            }
        }
    }

    // May be called twice for a link, as the descriptors are set to -1. A UDP link's client socket
    // is the listener, shared by all links, and stays open.
    void CloseLink(Link& link) {
        link.Closing = true;
        if (Kind == Transport::Tcp && link.Client >= 0)
            close(link.Client);
        if (link.Server >= 0)
            close(link.Server);
        link.Client = -1;
        link.Server = -1;
    }

    // A cut for good ends every stream and drops what waits.
    void EndIfCut() {
        {
            const std::scoped_lock lock(Lock);
            if (!CutForGood)
                return;
            Queue.clear();
            Held[0].reset();
            Held[1].reset();
        }
        // Datagram links stay; Offer counts whatever still comes through them as lost.
        if (Kind == Transport::Tcp)
            for (Link& link : Links)
                CloseLink(link);
    }

    const Transport Kind;
    std::atomic<uint16_t> ServerPort;
    int Listener = -1;
    uint16_t Port = 0;
    std::array<int, 2> Wake{-1, -1};
    std::atomic<bool> Stop = false;
    // Only the worker touches them. A closed one stays, since what waits in the queue may point to it.
    std::list<Link> Links;

    // Guards the fields from Settings to NextOrder, which the worker shares with callers or uses
    // along with them.
    mutable std::mutex Lock;
    std::array<FaultSettings, 2> Settings{};
    std::array<std::mt19937_64, 2> Random;
    std::array<Counts, 2> Tally{};
    std::vector<std::array<Counts, 2>> EachTally;
    std::array<std::optional<Pending>, 2> Held;
    std::array<Clock::time_point, 2> HeldSince{};
    Clock::time_point CutUntil;
    bool CutForGood = false;
    std::map<std::pair<Clock::time_point, uint64_t>, Pending> Queue;
    uint64_t NextOrder = 0;

    std::thread Worker;
};

FaultProxy::FaultProxy(Transport transport, uint16_t serverPort, uint64_t seed)
    : _parts(std::make_unique<Parts>(transport, serverPort, seed)) {}

FaultProxy::~FaultProxy() = default;

uint16_t FaultProxy::Port() const {
    return _parts->Port;
}

void FaultProxy::SendTo(uint16_t serverPort) {
    // Read only when a link is made, so clients already linked keep their server.
    _parts->ServerPort = serverPort;
}

void FaultProxy::Set(FaultSettings both) {
    Set(Direction::ToServer, both);
    Set(Direction::ToClient, both);
}

void FaultProxy::Set(Direction direction, FaultSettings settings) {
    const std::scoped_lock lock(_parts->Lock);
    _parts->Settings[Parts::Index(direction)] = settings;
}

void FaultProxy::CutFor(std::chrono::milliseconds span) {
    // A later call replaces the end of the cut, even with an earlier one. What is queued already
    // still goes when due.
    const std::scoped_lock lock(_parts->Lock);
    _parts->CutUntil = Clock::now() + span;
}

void FaultProxy::Cut() {
    {
        const std::scoped_lock lock(_parts->Lock);
        _parts->CutForGood = true;
    }
    // Wakes the worker, which does the closing, so streams may still be open when this returns.
    _parts->Poke();
}

FaultProxy::Counts FaultProxy::CountsOf(Direction direction) const {
    const std::scoped_lock lock(_parts->Lock);
    return _parts->Tally[Parts::Index(direction)];
}

std::vector<FaultProxy::Counts> FaultProxy::CountsOfEach(Direction direction) const {
    const std::scoped_lock lock(_parts->Lock);
    std::vector<Counts> each;
    for (const std::array<Counts, 2>& tally : _parts->EachTally)
        each.push_back(tally[Parts::Index(direction)]);
    return each;
}

} // namespace corvane
