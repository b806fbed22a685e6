#pragma once

#include <enet/enet.h>

#include <cstddef>

namespace corvane {

// An ENet host, for either end of the relay, whose UDP socket is kept from the programs that this process starts from
// the moment that it exists: a program that held it would keep the relay's port after the host has gone. Bound to the
// address when one is given, else to a free port when it first sends. Null, with errno telling why, when no socket can
// be had or bound.
ENetHost* OpenEnetHost(const ENetAddress* address, size_t peers, size_t channels);

} // namespace corvane
