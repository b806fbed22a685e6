#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "base/token.h"
#include "engine/assets/asset.h"
#include "game/autotest/scenario_tests_runner_base.h"
#include "game/ground/connection/web_socket/web_socket_client.h"

#include <boost/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane {

// Where the test orchestrator is, and whether the device check runs at all. It ships as a built-in resource; a file in
// the temporary cache folder may name another address.
class AutoTestsConfig final : public Asset {
public:
    bool AutoConnect = false;

    static void Describe(Fields<AutoTestsConfig>& f);
    // Null, and logged, when the resource is missing; the next call tries again.
    static Ptr<AutoTestsConfig> Instance();
    static std::string OverrideAddressFile();
    // The whole text of the override file; none without one, or when it cannot be read.
    static std::optional<std::string> GetOverrideLoginServerAddress();

    // The override file's text when it is not empty, else the asset's address.
    std::string Host() const;
    // Writes the override file.
    void SetHost(const std::string& host);

private:
    std::string _host;
    static Ptr<AutoTestsConfig> _instance;
};

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    // Adds the record's keys to the object.
    virtual void Serialize(boost::json::object& json) const = 0;
    // Compact JSON of a new object filled so.
    std::string Serialize() const;
};

class IJsonDeserializable {
public:
    virtual ~IJsonDeserializable() = default;
    virtual void Deserialize(const boost::json::object& json) = 0;
};

// The device check's message. Its own namespace keeps it apart from the platform's description of the hardware.
namespace autotest {
class DeviceInfo final : public IJsonSerializable {
public:
    DeviceInfo(std::string uniqueId, std::string model, std::string name)
        : _uniqueId(std::move(uniqueId)), _model(std::move(model)), _name(std::move(name)) {}
    using IJsonSerializable::Serialize;
    void Serialize(boost::json::object& json) const override;

private:
    std::string _uniqueId;
    std::string _model;
    std::string _name;
};
} // namespace autotest

class RegisterDeviceCommand final : public IJsonSerializable {
public:
    RegisterDeviceCommand(std::string uniqueId, std::string model, std::string name, bool registerDevice)
        : _uniqueId(std::move(uniqueId)), _model(std::move(model)), _name(std::move(name)), _register(registerDevice) {}
    using IJsonSerializable::Serialize;
    void Serialize(boost::json::object& json) const override;

private:
    std::string _uniqueId;
    std::string _model;
    std::string _name;
    bool _register = false;
};

class RunTestsCommand final : public IJsonSerializable {
public:
    using IJsonSerializable::Serialize;
    void Serialize(boost::json::object& json) const override;
};

// One entry of the orchestrator's run list.
class AutoTestInfo final : public IJsonDeserializable {
public:
    std::optional<std::string> Name;
    int32_t Timeout = 0; // Minutes.
    std::optional<boost::json::object> Params;

    // Throws for a "timeout" outside 32 bits and for "params" that are no object.
    void Deserialize(const boost::json::object& json) override;
};

class AutoTestResult final : public IJsonSerializable {
public:
    std::string Name;
    bool Success = false;
    std::optional<std::string> Error;
    std::optional<std::string> StackTrace;
    std::optional<std::string> Payload;

    using IJsonSerializable::Serialize;
    void Serialize(boost::json::object& json) const override;
};

// The link to the orchestrator: JSON text messages over a WebSocket. The events are raised on the main thread.
class IAutoTestClient {
public:
    virtual ~IAutoTestClient() = default;

    Signal<const boost::json::object&> ReplyMessageEvent;
    Signal<const std::vector<AutoTestInfo>&> ScenarioMessageEvent;

    virtual bool Connect(const std::string& host) = 0;
    virtual bool Send(const std::string& message) = 0;
    virtual void Dispose() = 0;
};

class AutoTestClientBase : public IAutoTestClient {
public:
    ~AutoTestClientBase() override { Dispose(); }

    bool Connect(const std::string& host) override;
    bool Send(const std::string& message) override;
    void Dispose() override;

    // Throws for an element that is no object, or whose entry is malformed.
    static std::vector<AutoTestInfo> DeserializeAutoTestInfo(const boost::json::value* json);

    // One text message of the orchestrator: a reply is an object, the run list an array, and any other value is
    // nothing. Throws for text that is no JSON and for a run list that is malformed.
    using Message = std::variant<std::monostate, boost::json::object, std::vector<AutoTestInfo>>;
    static Message ReadMessage(std::string_view text);

private:
    void OnMessage(const std::string& text);

    // The worker connects and sends the first message while the main thread may dispose: a send holds the socket it
    // uses, so that a dispose in the middle only starts the close.
    std::mutex _socketMutex;
    std::shared_ptr<IWebSocketClient> _socket;
    // The handlers post to the main thread through this, so that a post after Dispose reaches nobody.
    std::shared_ptr<IAutoTestClient*> _alive = std::make_shared<IAutoTestClient*>(this);
};

class AutoTestClient final : public AutoTestClientBase {};

// Asks the orchestrator whether this device is to be tested, asks for the run list, plays it through a scenario runner
// and reports each finished scenario. A concrete runner supplies the client, the language and each report's payload.
// Only the first connect and send run on a worker; everything else, the end of a failed check too, comes to the main
// thread.
class AutoTestsRunnerBase : public Object {
public:
    // How long the orchestrator has to answer the device check, in seconds of game time.
    static constexpr float AnswerTimeout = 60;

    ~AutoTestsRunnerBase() override;

    void CheckAndRun(Action runCall, Action endCall);
    void Run(Ptr<ScenarioTestsRunnerBase> scenarioRunner);
    void RegisterDevice(bool value);
    virtual void Dispose();

    bool Running() const { return _running; }

protected:
    virtual std::string GetPayload(IScenarioTest* scenario) = 0;
    // Called on the worker.
    virtual std::unique_ptr<IAutoTestClient> CreateAutoTestClient() = 0;
    virtual DeviceLanguage GetSelectedLanguage() = 0;

private:
    struct Device {
        std::string UniqueId;
        std::string Model;
        std::string Name;
    };

    static Device ThisDevice();
    static std::string Address(const AutoTestsConfig& config);
    // Runs on a worker that holds the runner, and hands that hold back to the main thread at its end, so that the
    // runner is never destroyed on the worker.
    void StartWorker(std::function<void()> work);
    void CheckAndRunInternal(Ptr<AutoTestsConfig> config, autotest::DeviceInfo device, Action runCall, Action endCall);
    void TerminateCheck();
    void EndCheck();
    void RegisterDeviceInternal(Ptr<AutoTestsConfig> config, RegisterDeviceCommand command,
                                std::shared_ptr<IAutoTestClient> client);
    void OnServerReply(const boost::json::object& data);
    void OnAutoTestScenarioMessage(const std::vector<AutoTestInfo>& autoTests);
    void OnScenarioFinished(IScenarioTest* scenario, const std::string& name, const ScenarioFailure* failure);

    Ptr<ScenarioTestsRunnerBase> _scenarioRunner;
    // Shared with the worker while it sends the first message.
    std::shared_ptr<IAutoTestClient> _autoTestClientShared;
    Action _runCall;
    Action _endCall;
    Token _terminateCheck;
    // Counts the checks, so that an arming posted for one that has ended does nothing.
    uint64_t _check = 0;
    std::atomic<bool> _running = false;
};

} // namespace corvane
