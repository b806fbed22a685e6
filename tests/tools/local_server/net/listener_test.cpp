#include "local_server/local_server.h"
#include "platform/relay/enet_relay_client.h"
#include "support/paths.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

extern char** environ;

namespace corvane {
namespace {

int ConnectTo(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// What the socket gives within the time: its bytes, "" at its end, nothing if it stays silent.
std::optional<std::string> ReadWithin(int fd, int milliseconds) {
    pollfd polled{fd, POLLIN, 0};
    if (poll(&polled, 1, milliseconds) <= 0)
        return std::nullopt;
    char buffer[4096];
    const ssize_t size = read(fd, buffer, sizeof buffer);
    return size <= 0 ? std::string() : std::string(buffer, static_cast<size_t>(size));
}

// A program started beside the server, as the soak starts its clients, which keeps whatever it inherits.
struct Bystander {
    Bystander() {
        char sleep[] = "sleep", seconds[] = "60";
        char* arguments[] = {sleep, seconds, nullptr};
        if (posix_spawnp(&Pid, "sleep", nullptr, nullptr, arguments, environ) != 0)
            Pid = -1;
    }
    ~Bystander() {
        if (Pid > 0) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }
    pid_t Pid = -1;
};

// The sockets that a process holds, as "socket:[inode]".
std::vector<std::string> SocketsOf(pid_t pid) {
    std::vector<std::string> sockets;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with("socket:"))
            sockets.push_back(target);
    }
    return sockets;
}

// True when a UDP socket can have the port of the loopback address, which nobody else holds then.
bool UdpPortIsFree(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// A server that has gone is gone for its clients too, whatever programs the process started while it ran: its ports
// refuse, the relay's is free again, and what it had open ends, rather than waiting for an answer that never comes. A
// program started while connections are open, a relay client's among them, holds none of them.
TEST(ServerSockets, AStoppedServersPortsAndConnectionsCloseThoughAProgramWasStartedBesideIt) {
    const TempDir folder;
    std::optional<LocalServer> server(ServerOptions{.Package = BuildFolder() / "content", .DataDir = folder.Path()});
    const uint16_t ports[] = {server->Port(), server->GamePort()};

    const int open = ConnectTo(server->Port());
    ASSERT_GE(open, 0);
    constexpr std::string_view ask = "GET /players/api/configs HTTP/1.1\r\nHost: local\r\n\r\n";
    ASSERT_EQ(write(open, ask.data(), ask.size()), static_cast<ssize_t>(ask.size()));
    const std::optional<std::string> answer = ReadWithin(open, 5000);
    ASSERT_TRUE(answer && answer->starts_with("HTTP/1.1 200")) << answer.value_or("no answer");

    const uint16_t relayPort = server->RelayPort();
    EnetRelayClient relay({.MasterAddress = "127.0.0.1:" + std::to_string(relayPort), .PlayerId = 1});
    ASSERT_TRUE(relay.ConnectToMaster());

    const Bystander bystander;
    ASSERT_GT(bystander.Pid, 0);
    EXPECT_EQ(SocketsOf(bystander.Pid), std::vector<std::string>()) << "a started program holds no socket of ours";
    server.reset();

    EXPECT_EQ(ReadWithin(open, 5000), std::string()) << "the open connection has ended";
    close(open);
    for (const uint16_t port : ports) {
        const int fd = ConnectTo(port);
        EXPECT_LT(fd, 0) << "port " << port << " still takes connections";
        if (fd >= 0)
            close(fd);
    }
    EXPECT_TRUE(UdpPortIsFree(relayPort)) << "the relay's port " << relayPort << " is still held";
}

} // namespace
} // namespace corvane
