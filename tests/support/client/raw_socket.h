#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// A blocking connection to a loopback port that shares no code with the client. A read that hangs throws.
class RawSocket {
public:
    explicit RawSocket(uint16_t port);
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    void Write(std::string_view bytes);
    // Gives fewer only if the peer has closed or reset the connection.
    std::string Read(size_t count);
    std::string ReadToEnd();
    void EndWriting();

    int Descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

struct RawHttpAnswer {
    int Status = 0;
    std::string Head;
    std::string Body;
};

// Each of the headers ends in "\r\n".
RawHttpAnswer RawGet(uint16_t port, std::string_view target, std::string_view headers = {});

} // namespace corvane
