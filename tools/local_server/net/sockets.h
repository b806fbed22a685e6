#pragma once

// Heavy: only for the few files that move bytes.
#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace corvane {

namespace asio = boost::asio;
using Socket = asio::ip::tcp::socket;

} // namespace corvane
