#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane {

// A test orchestrator on the loopback: one WebSocket connection at a time, every text it receives kept in order, and
// the answers that the test gives for each.
class OrchestratorStandIn {
public:
    // The texts to send back for a received one; none keeps silent.
    using Answers = std::function<std::vector<std::string>(const std::string& received)>;

    explicit OrchestratorStandIn(Answers answers);
    ~OrchestratorStandIn();
    OrchestratorStandIn(const OrchestratorStandIn&) = delete;
    OrchestratorStandIn& operator=(const OrchestratorStandIn&) = delete;

    // "ws://127.0.0.1:port/".
    const std::string& Address() const { return _address; }
    std::vector<std::string> Received() const;
    int Connections() const;
    // Whether a connection is open now.
    bool Connected() const;

private:
    struct Io;

    void Accept();

    Answers _answers;
    std::unique_ptr<Io> _io;
    std::string _address;
    mutable std::mutex _mutex;
    std::vector<std::string> _received;
    int _connections = 0;
    bool _connected = false;
    std::thread _thread;
};

} // namespace corvane
