/*
 * Serves one connection as a loop that reads a request, has the routes answer it, and writes the
 * head, the body and any file in that order. Each read and each write sets a fresh deadline on the
 * stream, so a stalled peer cannot hold the connection open for good. Files go out in blocks and
 * are never held in memory whole. The loop ends when the request does not ask to keep the
 * connection alive.
 */
#include "local_server/http/http_service.h"

#include "base/error.h"
#include "local_server/http/http_route.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <fstream>

namespace corvane {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

// No route takes a body, and the parser refuses a head of more than 8 KB.
using Incoming = http::request<http::empty_body>;

constexpr std::chrono::seconds Patience{60};
constexpr uint64_t BlockSize = 64 * 1024;

HttpReply Answer(Backend& backend, const Incoming& request) {
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return {.Status = HttpReply::MethodNotAllowed, .Headers = {{"Allow", "GET, HEAD"}}};
    std::optional<HttpCall> call = HttpCall::Parse(request.target());
    if (!call)
        return {HttpReply::BadRequest};
    // Taken from the header, not the target, so Parse cannot fill it; without the header it is
    // empty.
    call->Range = request[http::field::range];
    return HttpRoute::Answer(backend, *call);
}

std::string HeadOf(const HttpReply& reply, const Incoming& request) {
    http::response<http::empty_body> head(static_cast<http::status>(reply.Status), request.version());
    for (const auto& [name, value] : reply.Headers)
        head.set(name, value);
    // The length comes from the reply because this response object has no body of its own. A HEAD
    // thus learns the length a GET would get. A file's length takes precedence over the text's, so
    // a reply should carry one or the other.
    head.content_length(reply.File ? reply.File->Length : reply.Body.size());
    head.keep_alive(request.keep_alive());
    return (std::ostringstream() << head.base()).str();
}

// The view must stay valid until the write is over; callers await it in the same expression that
// makes the text.
asio::awaitable<void> Send(beast::tcp_stream& stream, std::string_view bytes) {
    stream.expires_after(Patience);
    co_await asio::async_write(stream, asio::buffer(bytes), asio::use_awaitable);
}

asio::awaitable<void> SendFile(beast::tcp_stream& stream, HttpReply::FileStretch stretch) {
    std::ifstream file(stretch.Path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(stretch.Offset));
    std::string block;
    for (uint64_t left = stretch.Length; left > 0; left -= block.size()) {
        // A stretch of 150000 bytes goes out as blocks of 65536, 65536 and 18928.
        block.resize(std::min(left, BlockSize));
        // The head has already promised the full length, so a file that ends early can no longer
        // be answered with an error status; throwing ends the connection instead.
        if (!file.read(block.data(), std::ssize(block)))
            throw FileError("Cannot read " + stretch.Path.string());
        co_await Send(stream, block);
    }
}

// Ordinary ways for a connection to end, which ServeHttp treats as a quiet return. Other errors,
// such as a request cut off midway, are thrown.
bool HasLeft(beast::error_code error) {
    return error == http::error::end_of_stream || error == beast::error::timeout ||
           error == asio::error::connection_reset;
}

} // namespace

asio::awaitable<void> ServeHttp(Socket socket, Backend& backend) {
    beast::tcp_stream stream(std::move(socket));
    // Lives as long as the connection, since a read may take in bytes of the next request along
    // with this one.
    beast::flat_buffer buffer;
    for (bool goOn = true; goOn;) {
        Incoming request;
        beast::error_code error;
        stream.expires_after(Patience);
        co_await http::async_read(stream, buffer, request, asio::redirect_error(asio::use_awaitable, error));
        if (HasLeft(error))
            co_return;
        if (error)
            throw FormatError("Not an HTTP request: " + error.message());

        const HttpReply reply = Answer(backend, request);
        const bool wantsBody = request.method() != http::verb::head;
        co_await Send(stream, HeadOf(reply, request) + (wantsBody ? reply.Body : ""));
        if (wantsBody && reply.File)
            co_await SendFile(stream, *reply.File);
        // The head was given the same keep-alive value, so the peer has been told what happens
        // next.
        goOn = request.keep_alive();
    }
}

} // namespace corvane
