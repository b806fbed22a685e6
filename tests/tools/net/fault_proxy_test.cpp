/*
 * Puts a FaultProxy between plain loopback sockets and checks what it does to datagrams and
 * streams: loss, delay, reordering, cuts, splitting and a change of server. Each datagram carries
 * a two-byte number, so the list that arrives shows what was lost or overtaken. Streams are
 * checked by comparing their text. The proxy works while the test waits, so the tests read until a
 * quiet spell or a deadline has passed and only then look at its counts.
 */
#include "support/net/fault_proxy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <thread>

namespace corvane {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using Direction = FaultProxy::Direction;

// Takes the port in host byte order. Port 0 is for binding, where it lets the system choose.
sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A bound socket of either kind, closed when it goes.
struct Socket {
    explicit Socket(int type, bool listening = false) : Fd(socket(AF_INET, type, 0)) {
        sockaddr_in address = Loopback(0);
        bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (listening)
            listen(Fd, 4);
        // The system has chosen the port by now, and getsockname is how the test learns which.
        socklen_t length = sizeof address;
        getsockname(Fd, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
    }
    // Takes one that is open already.
    struct Adopt {};
    // Takes over the descriptor and closes it in the destructor. Port stays 0, as nothing is
    // looked up.
    Socket(Adopt, int fd) : Fd(fd) {}
    ~Socket() { close(Fd); }

    void SendTo(uint16_t port, uint16_t number) const {
        const sockaddr_in to = Loopback(port);
        // The number goes out in host byte order, which is enough as both ends are on one machine.
        sendto(Fd, &number, sizeof number, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // The numbers that arrive until nothing has for that long, and where the last came from.
    std::vector<uint16_t> Numbers(milliseconds quiet, sockaddr_in* from = nullptr) const {
        std::vector<uint16_t> numbers;
        pollfd polled{Fd, POLLIN, 0};
        // The wait starts anew after each datagram, so quiet limits the silence and not the whole
        // time.
        while (poll(&polled, 1, static_cast<int>(quiet.count())) > 0) {
            uint16_t number = 0;
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            // Only datagrams of exactly two bytes are counted as numbers.
            if (recvfrom(Fd, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&sender), &length) == 2)
                numbers.push_back(number);
            if (from)
                *from = sender;
        }
        return numbers;
    }

    int Fd;
    uint16_t Port = 0;
};

// Sends 0 to 199 through a link that loses half and returns the numbers that came through, in
// order of arrival.
std::vector<uint16_t> ThroughLossyLink(uint64_t seed) {
    const Socket server(SOCK_DGRAM);
    const Socket client(SOCK_DGRAM);
    FaultProxy link(FaultProxy::Transport::Udp, server.Port, seed);
    link.Set({.LossPercent = 50});
    for (uint16_t i = 0; i < 200; ++i)
        client.SendTo(link.Port(), i);
    std::vector<uint16_t> arrived = server.Numbers(milliseconds(200));
    // Each datagram has to be counted as either lost or passed, whatever the seed.
    EXPECT_EQ(link.CountsOf(Direction::ToServer).Lost + link.CountsOf(Direction::ToServer).Passed, 200);
    return arrived;
}

// Each client's datagrams are counted apart, lost ones among its bytes too, so that one client's traffic can be
// weighed.
TEST(FaultProxy, EachClientIsCountedApartWithTheBytesItOffered) {
    const Socket server(SOCK_DGRAM);
    const Socket first(SOCK_DGRAM);
    const Socket second(SOCK_DGRAM);
    FaultProxy link(FaultProxy::Transport::Udp, server.Port, 3);
    link.Set({.LossPercent = 50});
    first.SendTo(link.Port(), 0); // The first to speak comes first.
    // Gives the proxy time to meet the first client before the second speaks, as the order of
    // CountsOfEach rests on that.
    server.Numbers(milliseconds(50));
    for (uint16_t i = 0; i < 30; ++i)
        second.SendTo(link.Port(), i);
    for (uint16_t i = 1; i < 10; ++i)
        first.SendTo(link.Port(), i);
    server.Numbers(milliseconds(200));

    const std::vector<FaultProxy::Counts> each = link.CountsOfEach(Direction::ToServer);
    ASSERT_EQ(each.size(), 2u);
    // Number 0 and then 1 to 9 make ten datagrams of two bytes: 20 bytes offered, however many of
    // them were lost.
    EXPECT_EQ(each[0].Bytes, 10 * 2);
    EXPECT_EQ(each[1].Bytes, 30 * 2);
    EXPECT_EQ(each[0].Passed + each[0].Lost, 10);
    EXPECT_EQ(each[1].Passed + each[1].Lost, 30);
    EXPECT_GT(each[1].Lost, 0);
    const FaultProxy::Counts all = link.CountsOf(Direction::ToServer);
    EXPECT_EQ(all.Bytes, 40 * 2);
    EXPECT_EQ(all.Lost, each[0].Lost + each[1].Lost);
    // The server never answers here, so nothing is counted on the way back.
    EXPECT_TRUE(link.CountsOfEach(Direction::ToClient)[0].Bytes == 0);
}

TEST(FaultProxy, TheSameSeedLosesTheSameDatagramsAndAnotherSeedOthers) {
    const std::vector<uint16_t> first = ThroughLossyLink(5);
    EXPECT_EQ(ThroughLossyLink(5), first);
    EXPECT_NE(ThroughLossyLink(6), first);
    // Half of 200 is 100, with a standard deviation of about 7, so these bounds leave more than
    // five of them on either side.
    EXPECT_GT(first.size(), 60u);
    EXPECT_LT(first.size(), 140u);
    EXPECT_TRUE(std::ranges::is_sorted(first)) << "loss alone reorders nothing";
}

TEST(FaultProxy, DatagramsAreDelayedAndReorderedEachWayWithoutLoss) {
    const Socket server(SOCK_DGRAM);
    const Socket client(SOCK_DGRAM);
    FaultProxy link(FaultProxy::Transport::Udp, server.Port, 1);
    link.Set(Direction::ToServer, {.Delay = milliseconds(80), .ReorderPercent = 30});
    link.Set(Direction::ToClient, {.Delay = milliseconds(40), .Jitter = milliseconds(20)});

    const auto sent = Clock::now();
    for (uint16_t i = 0; i < 100; ++i)
        client.SendTo(link.Port(), i);
    sockaddr_in proxySide{};
    pollfd polled{server.Fd, POLLIN, 0};
    // poll takes nothing from the socket: it only marks when the first datagram came, and Numbers
    // still reads it.
    ASSERT_EQ(poll(&polled, 1, 1'000), 1);
    EXPECT_GE(Clock::now() - sent, milliseconds(80));
    // The quiet spell has to be longer than the 80 ms delay, or reading could stop before the held
    // datagrams come. proxySide receives the address from which the proxy speaks to the server.
    std::vector<uint16_t> arrived = server.Numbers(milliseconds(300), &proxySide);
    EXPECT_FALSE(std::ranges::is_sorted(arrived));
    // The set drops order and repeats, so a size of 100 means that every number arrived.
    EXPECT_EQ(std::set(arrived.begin(), arrived.end()).size(), 100u);
    EXPECT_EQ(link.CountsOf(Direction::ToServer).Lost, 0);
    // About 30 of the 100 are to be expected at 30 percent; the bound is loose on purpose of
    // chance alone.
    EXPECT_GT(link.CountsOf(Direction::ToServer).Reordered, 10);

    // The answer goes back through the proxy to the client that spoke.
    const auto answered = Clock::now();
    // Sent to the address the datagrams came from, not to link.Port(), which is where clients
    // speak to the proxy.
    sendto(server.Fd, &arrived[0], 2, 0, reinterpret_cast<const sockaddr*>(&proxySide), sizeof proxySide);
    EXPECT_EQ(client.Numbers(milliseconds(300)), std::vector<uint16_t>{arrived[0]});
    // A delay of 40 ms with a jitter of 20 may come down to 20 ms, so no more can be asked.
    EXPECT_GE(Clock::now() - answered, milliseconds(20));
}

TEST(FaultProxy, ACutLosesDatagramsForItsTimeAndACutForGoodForEver) {
    const Socket server(SOCK_DGRAM);
    const Socket client(SOCK_DGRAM);
    FaultProxy link(FaultProxy::Transport::Udp, server.Port, 1);
    client.SendTo(link.Port(), 1);
    // Waiting for 1 here makes sure that it is through before the cut begins.
    EXPECT_EQ(server.Numbers(milliseconds(100)), std::vector<uint16_t>{1});
    link.CutFor(milliseconds(300));
    client.SendTo(link.Port(), 2);
    EXPECT_TRUE(server.Numbers(milliseconds(100)).empty());
    // With the 100 ms just spent waiting this makes at least 350 ms, past the end of the 300 ms
    // cut.
    std::this_thread::sleep_for(milliseconds(250));
    client.SendTo(link.Port(), 3);
    EXPECT_EQ(server.Numbers(milliseconds(100)), std::vector<uint16_t>{3});
    link.Cut();
    client.SendTo(link.Port(), 4);
    EXPECT_TRUE(server.Numbers(milliseconds(100)).empty());
    // Numbers 2 and 4, sent during the two cuts; 1 and 3 passed.
    EXPECT_EQ(link.CountsOf(Direction::ToServer).Lost, 2);
}

// Reads what comes until that many bytes have, or the stream ends.
std::string ReadUpTo(int fd, size_t size, milliseconds limit) {
    // May return more than size, as a read takes up to 4096 bytes, or less if the limit passes or
    // the stream ends. An empty text doesn't tell those two apart, so callers who care follow it
    // with a recv.
    std::string text;
    pollfd polled{fd, POLLIN, 0};
    const auto end = Clock::now() + limit;
    // The short poll lets the loop look at the deadline every 10 ms even when nothing comes.
    while (text.size() < size && Clock::now() < end && poll(&polled, 1, 10) >= 0) {
        if (!(polled.revents & POLLIN))
            continue;
        char buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // 0 is the end of the stream and a negative value a failure; both return what has been
        // read so far.
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

TEST(FaultProxy, AStreamIsDelayedInOrderStallsThroughACutAndIsClosedByACutForGood) {
    const Socket listener(SOCK_STREAM, true);
    FaultProxy link(FaultProxy::Transport::Tcp, listener.Port, 3);
    // Loss and reordering are set too, to show that a stream still arrives whole and in order.
    link.Set({.Delay = milliseconds(30), .Jitter = milliseconds(25), .LossPercent = 50, .ReorderPercent = 50});
    const Socket client(Socket::Adopt{}, socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in proxy = Loopback(link.Port());
    ASSERT_EQ(connect(client.Fd, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy), 0);
    // Blocks until the proxy has opened its own connection to the listener, so this is the far end
    // of the client's stream.
    const Socket server(Socket::Adopt{}, accept(listener.Fd, nullptr, nullptr));

    std::string expected;
    const auto start = Clock::now();
    for (int i = 0; i < 50; ++i) {
        const std::string piece = std::to_string(i) + ",";
        send(client.Fd, piece.data(), piece.size(), 0);
        expected += piece;
        // The pause keeps the pieces from all going out as one, so that jitter has separate pieces
        // to work on.
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(ReadUpTo(server.Fd, expected.size(), milliseconds(2'000)), expected);
    EXPECT_GE(Clock::now() - start, milliseconds(5));

    link.CutFor(milliseconds(300));
    const auto cut = Clock::now();
    send(server.Fd, "late", 4, 0);
    EXPECT_EQ(ReadUpTo(client.Fd, 4, milliseconds(2'000)), "late");
    EXPECT_GE(Clock::now() - cut, milliseconds(300)) << "a cut stream waits and loses nothing";

    link.Cut();
    EXPECT_EQ(ReadUpTo(client.Fd, 1, milliseconds(1'000)), "");
    char byte = 0;
    // Without waiting, recv gives 0 only for a stream that has ended; one that is open and silent
    // would give -1.
    EXPECT_EQ(recv(client.Fd, &byte, 1, MSG_DONTWAIT), 0) << "the stream is closed";
    const Socket another(Socket::Adopt{}, socket(AF_INET, SOCK_STREAM, 0));
    connect(another.Fd, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy);
    EXPECT_EQ(ReadUpTo(another.Fd, 1, milliseconds(500)), "");
    EXPECT_EQ(recv(another.Fd, &byte, 1, MSG_DONTWAIT), 0) << "a new stream is closed at once";
}

// A split stream comes whole and in order, in pieces of the size asked for; a server that starts again elsewhere gets
// the new streams while the open one stays where it is.
TEST(FaultProxy, AStreamIsSplitIntoPiecesAndNewStreamsFollowTheServer) {
    const Socket listener(SOCK_STREAM, true);
    FaultProxy link(FaultProxy::Transport::Tcp, listener.Port, 4);
    link.Set({.SplitInto = 3});
    const Socket client(Socket::Adopt{}, socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in proxy = Loopback(link.Port());
    ASSERT_EQ(connect(client.Fd, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy), 0);
    const Socket server(Socket::Adopt{}, accept(listener.Fd, nullptr, nullptr));
    send(client.Fd, "0123456789", 10, 0);
    EXPECT_EQ(ReadUpTo(server.Fd, 10, milliseconds(2'000)), "0123456789");
    // For a stream Passed counts pieces and not bytes.
    EXPECT_EQ(link.CountsOf(FaultProxy::Direction::ToServer).Passed, 4) << "3, 3, 3 and 1 bytes";

    const Socket moved(SOCK_STREAM, true);
    // The first listener stays open, so the stream already running could go on to it.
    link.SendTo(moved.Port);
    const Socket second(Socket::Adopt{}, socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(connect(second.Fd, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy), 0);
    // Accepting on moved returns only if the proxy took the new stream there.
    const Socket there(Socket::Adopt{}, accept(moved.Fd, nullptr, nullptr));
    send(second.Fd, "ab", 2, 0);
    EXPECT_EQ(ReadUpTo(there.Fd, 2, milliseconds(2'000)), "ab");
    send(client.Fd, "cd", 2, 0);
    EXPECT_EQ(ReadUpTo(server.Fd, 2, milliseconds(2'000)), "cd") << "the open stream stays";
}

} // namespace
} // namespace corvane
