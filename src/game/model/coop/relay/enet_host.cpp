#include "game/model/coop/relay/enet_host.h"

#include <sys/socket.h>

#include <cerrno>

namespace corvane {
namespace {

// Destroys the host and gives back null, errno as it was.
ENetHost* Fail(ENetHost* host, ENetSocket socket) {
    const int reason = errno;
    if (socket != ENET_SOCKET_NULL)
        enet_socket_destroy(socket);
    enet_host_destroy(host);
    errno = reason;
    return nullptr;
}

} // namespace

ENetHost* OpenEnetHost(const ENetAddress* address, size_t peers, size_t channels) {
    // ENet opens its own socket without close-on-exec, and binds none when it is given no address: that socket holds no
    // port, and ours, open with close-on-exec in the one call, takes its place before anything is bound or sent.
    ENetHost* host = enet_host_create(nullptr, peers, channels, 0, 0);
    if (!host)
        return nullptr;
    const ENetSocket own = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (own == ENET_SOCKET_NULL)
        return Fail(host, own);
    // As ENet sets its own.
    enet_socket_set_option(own, ENET_SOCKOPT_BROADCAST, 1);
    enet_socket_set_option(own, ENET_SOCKOPT_RCVBUF, ENET_HOST_RECEIVE_BUFFER_SIZE);
    enet_socket_set_option(own, ENET_SOCKOPT_SNDBUF, ENET_HOST_SEND_BUFFER_SIZE);
    if (address && enet_socket_bind(own, address) < 0)
        return Fail(host, own);
    enet_socket_destroy(host->socket);
    host->socket = own;
    if (address && enet_socket_get_address(own, &host->address) < 0)
        host->address = *address;
    return host;
}

} // namespace corvane
