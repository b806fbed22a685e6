/*
 * Links this device to a test orchestrator over a WebSocket: it asks whether the device may be
 * tested, receives a list of scenarios, runs them and reports the results. CheckAndRun connects
 * and sends on a worker, and the answer reaches OnServerReply on the main thread. Run then asks
 * for the list, and OnScenarioFinished sends a result for each finished scenario. The client
 * parses messages on the receiving thread and posts them to the main thread, where the runner sets
 * and clears its link. EndCheck and Dispose drop that link and let another check start.
 */
#include "game/autotest/auto_tests.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/assets/asset_library.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/services/nuvra_manager.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>
#include <utility>

namespace corvane {
namespace {

const Registered<AutoTestsConfig> registered;

boost::json::value OrNull(const std::optional<std::string>& text) {
    return text ? boost::json::value(*text) : boost::json::value(nullptr);
}

// Read leniently: a missing key, or one of another kind, is false.
bool BoolOf(const boost::json::object& json, std::string_view key) {
    // With {"allowed": 1} or {"allowed": "true"} the answer is false, so OnServerReply takes
    // either as a refusal.
    const boost::json::value* value = json.if_contains(key);
    return value && value->is_bool() && value->as_bool();
}

} // namespace

Ptr<AutoTestsConfig> AutoTestsConfig::_instance;

void AutoTestsConfig::Describe(Fields<AutoTestsConfig>& f) {
    f("_host", &AutoTestsConfig::_host);
    f("AutoConnect", &AutoTestsConfig::AutoConnect);
}

Ptr<AutoTestsConfig> AutoTestsConfig::Instance() {
    // Only a successful load is kept, which is why a missing resource is looked up and logged
    // again at each call.
    if (!_instance) {
        _instance = AssetLibrary::Current().LoadResource<AutoTestsConfig>("AutoTestsConfig");
        if (!_instance)
            Log::Error("Not found AutoTestsConfig. For create Assets/Create/AutoTests/AutoTestsConfig.");
    }
    return _instance;
}

std::string AutoTestsConfig::OverrideAddressFile() {
    return PlatformTools::Application().TemporaryCachePath.string() + "/orchestrator_address.data";
}

// Any failure to read gives none, so that Host falls back to the asset's address. The text is not
// trimmed: a line break at the end of the file stays part of the address.
std::optional<std::string> AutoTestsConfig::GetOverrideLoginServerAddress() {
    try {
        const std::filesystem::path file = OverrideAddressFile();
        if (!std::filesystem::exists(file))
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        // An empty file gives an empty string here, not none. Host treats the two alike.
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The file is read again at each call, so an address written by SetHost counts from the next
// connect on.
std::string AutoTestsConfig::Host() const {
    const std::optional<std::string> address = GetOverrideLoginServerAddress();
    return address && !address->empty() ? *address : _host;
}

// The asset's own _host stays as it is. SetHost("") leaves an empty file, and Host then returns
// _host again.
void AutoTestsConfig::SetHost(const std::string& host) {
    std::ofstream out(OverrideAddressFile(), std::ios::binary | std::ios::trunc);
    out << host;
}

// Records.

std::string IJsonSerializable::Serialize() const {
    boost::json::object json;
    Serialize(json);
    return boost::json::serialize(json);
}

// The orchestrator's answer carries the same "device" type, which OnServerReply matches;
// "register" is paired in the same way.
void autotest::DeviceInfo::Serialize(boost::json::object& json) const {
    json["type"] = "device";
    json["unique_id"] = _uniqueId;
    json["model"] = _model;
    json["name"] = _name;
}

void RegisterDeviceCommand::Serialize(boost::json::object& json) const {
    json["type"] = "register";
    json["unique_id"] = _uniqueId;
    json["model"] = _model;
    json["name"] = _name;
    json["register"] = _register;
}

// The answer to this one is an array rather than an object, so it arrives through
// ScenarioMessageEvent and not through OnServerReply.
void RunTestsCommand::Serialize(boost::json::object& json) const {
    json["type"] = "run";
}

// Each field is set or reset, so an object that is filled twice keeps nothing of the first entry.
// A name that is missing or is no text becomes none, while the other two keys are read strictly.
void AutoTestInfo::Deserialize(const boost::json::object& json) {
    const boost::json::value* name = json.if_contains("name");
    Name = name && name->is_string() ? std::optional(std::string(name->as_string())) : std::nullopt;
    // A key that is there holds what it stands for: a null is no more a time limit or a set of parameters than a
    // text is, and the whole list is refused for it, as for any other entry that cannot be read.
    Timeout = 0;
    if (const boost::json::value* timeout = json.if_contains("timeout")) {
        // Reading into 64 bits first lets the range be tested before narrowing. 90 gives 90, 2.5
        // and "5" fail here with an error, and 3000000000 converts but is refused by the range
        // test below.
        boost::system::error_code error;
        const auto minutes = timeout->to_number<int64_t>(error);
        if (error)
            throw FormatError(
                Args("A scenario's time limit is no whole number of minutes: {0}", boost::json::serialize(*timeout)));
        if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max())
            throw FormatError(Args("A time limit of {0} minutes is out of range", minutes));
        Timeout = static_cast<int32_t>(minutes);
    }
    // A missing key leaves no parameters at all, whereas {} gives an object that is present and
    // empty.
    Params.reset();
    if (const boost::json::value* params = json.if_contains("params")) {
        if (!params->is_object())
            throw FormatError(Args("A scenario's parameters are no object: {0}", boost::json::serialize(*params)));
        Params = params->as_object();
    }
}

// The three optional texts are written as null when absent, so their keys are in the message
// either way.
void AutoTestResult::Serialize(boost::json::object& json) const {
    json["type"] = "result";
    json["name"] = Name;
    json["success"] = Success;
    json["error"] = OrNull(Error);
    json["stack_trace"] = OrNull(StackTrace);
    json["payload"] = OrNull(Payload);
}

// The client.

bool AutoTestClientBase::Connect(const std::string& host) {
    Log::Info("[AutoTestClient] Connect to host \"" + host + "\"");
    // An address that is no WebSocket address is refused here, before any connect, and throws to the caller.
    const std::shared_ptr<IWebSocketClient> socket = IWebSocketClient::Create(host);
    {
        // The socket is published before it connects, so that a Dispose on another thread can find
        // and close it meanwhile.
        const std::lock_guard lock(_socketMutex);
        _socket = socket;
    }
    // The handlers are in place before Connect, so that a message arriving right after the opening
    // finds its receiver.
    socket->SetHandlers({
        .Message = [this](const std::string& text) { OnMessage(text); },
        .Open = [] { Log::Info("[AutoTestClient] Open web socket"); },
        .Close = [](const std::string& reason) { Log::Info("[AutoTestClient] Close web socket. Reason: " + reason); },
        .Error =
            [](const std::string& message, const std::string& failure) {
                Log::Error("[AutoTestClient] Web socket error: " + message + " " + failure);
            },
    });
    try {
        socket->Connect();
    } catch (const std::exception& failure) {
        std::cout << failure.what() << '\n';
        Log::Info(std::string("[AutoTestClient] Connect failed. Reason: ") + failure.what());
        return false;
    }
    Log::Info(Args("[AutoTestClient] Connect state: {0}.", ToString(socket->State())));
    // The state is read once, right after Connect returns: a socket that is not open by then
    // counts as a failed connect.
    return socket->State() == WebSocketState::Open;
}

// The lock covers only the copying of the pointer, so a slow send does not hold up a Dispose. That
// copy keeps the socket alive until the send returns.
bool AutoTestClientBase::Send(const std::string& message) {
    Log::Info("[AutoTestClient] Try send message: " + message);
    try {
        std::shared_ptr<IWebSocketClient> socket;
        {
            const std::lock_guard lock(_socketMutex);
            socket = _socket;
        }
        if (!socket)
            throw StateError("The link is not connected");
        socket->Send(message);
        return true;
    } catch (const std::exception& failure) {
        std::cout << failure.what() << '\n';
        Log::Info(std::string("[AutoTestClient] Send message failed. Reason: ") + failure.what());
        return false;
    }
}

// The kind of JSON value alone decides: {"type":"device"} is a reply, [] is a run list with no
// entries, and 5 is neither and gives the empty alternative.
AutoTestClientBase::Message AutoTestClientBase::ReadMessage(std::string_view text) {
    boost::json::value json = boost::json::parse(text);
    if (json.is_object())
        return std::move(json.as_object());
    if (json.is_array())
        return DeserializeAutoTestInfo(&json);
    return {};
}

// On the receiving thread. A malformed message throws out of here, and the socket reports it.
void AutoTestClientBase::OnMessage(const std::string& text) {
    Log::Info("[AutoTestClient] Received message: " + text);
    Message message = ReadMessage(text);
    // The posted action holds no share in the client, only this weak pointer. It expires when the
    // client is destroyed; after a mere Dispose the lock still succeeds, but the events have lost
    // their listeners.
    const std::weak_ptr<IAutoTestClient*> alive = _alive;
    if (auto* reply = std::get_if<boost::json::object>(&message)) {
        MainThread::Post({Owner::None(), [alive, object = std::move(*reply)] {
                              if (const auto client = alive.lock();
                                  client && (*client)->ReplyMessageEvent.HasListeners())
                                  (*client)->ReplyMessageEvent(object);
                          }});
    } else if (auto* runList = std::get_if<std::vector<AutoTestInfo>>(&message)) {
        MainThread::Post({Owner::None(), [alive, list = std::move(*runList)] {
                              if (const auto client = alive.lock();
                                  client && (*client)->ScenarioMessageEvent.HasListeners())
                                  (*client)->ScenarioMessageEvent(list);
                          }});
    } else {
        Log::Warning("[AutoTestClient] Unhandled message");
    }
}

// The socket is taken out under the lock and closed outside it, so a second call, such as the
// destructor's, finds none and does nothing more.
void AutoTestClientBase::Dispose() {
    ReplyMessageEvent.Clear();
    ScenarioMessageEvent.Clear();
    std::shared_ptr<IWebSocketClient> socket;
    {
        const std::lock_guard lock(_socketMutex);
        socket = std::exchange(_socket, nullptr);
    }
    if (socket) {
        // The message handler holds a bare this, so the handlers are emptied before the close
        // begins.
        socket->SetHandlers({});
        socket->CloseAsync();
    }
}

// A null pointer or a JSON null gives an empty list. One malformed entry throws, so the caller
// never gets part of a list.
std::vector<AutoTestInfo> AutoTestClientBase::DeserializeAutoTestInfo(const boost::json::value* json) {
    std::vector<AutoTestInfo> list;
    if (!json || json->is_null())
        return list;
    for (const boost::json::value& element : json->as_array()) {
        if (!element.is_object())
            throw FormatError(Args("A run list's entry is no object: {0}", boost::json::serialize(element)));
        AutoTestInfo& info = list.emplace_back();
        info.Deserialize(element.as_object());
    }
    return list;
}

// The runner.

AutoTestsRunnerBase::~AutoTestsRunnerBase() {
    // Posted actions or a worker may still share the client, so it is disposed explicitly and not
    // merely let go.
    _terminateCheck.Dispose();
    if (_autoTestClientShared)
        _autoTestClientShared->Dispose();
}

AutoTestsRunnerBase::Device AutoTestsRunnerBase::ThisDevice() {
    // Every message is logged, so the device goes by the services' id, never by the player's.
    const std::optional<std::string>& id = NuvraManager::Instance().OpenUDID();
    // A device without an id is sent with an empty one.
    return {.UniqueId = id.value_or(""), .Model = PlatformTools::Device().Model, .Name = PlatformTools::Device().Name};
}

std::string AutoTestsRunnerBase::Address(const AutoTestsConfig& config) {
    return config.Host();
}

// The thread is detached and nobody waits for it; the captured self keeps the runner alive while
// the work uses its this.
void AutoTestsRunnerBase::StartWorker(std::function<void()> work) {
    MainThread::Initialize();
    std::thread([this, self = Ptr<AutoTestsRunnerBase>(this), work = std::move(work)]() mutable {
        try {
            work();
        } catch (const std::exception& failure) {
            // What is left of the link goes, and the next check may start.
            Log::Error(std::string("[AutoTests] The link's worker failed: ") + failure.what());
            MainThread::Post({this, [this] { Dispose(); }});
        }
        // The last hold may be this one: it goes on the main thread, where the runner's fields live.
        MainThread::Post({Owner::None(), [self = std::move(self)] {}});
    }).detach();
}

void AutoTestsRunnerBase::CheckAndRun(Action runCall, Action endCall) {
    const Ptr<AutoTestsConfig> config = AutoTestsConfig::Instance();
    // The device is described before the worker starts, which then uses its own copy.
    const Device device = ThisDevice();
    autotest::DeviceInfo info(device.UniqueId, device.Model, device.Name);
    StartWorker([this, config, info = std::move(info), runCall, endCall]() mutable {
        CheckAndRunInternal(config, std::move(info), runCall, endCall);
    });
}

// On the worker: it connects and sends, and posts the rest.
void AutoTestsRunnerBase::CheckAndRunInternal(Ptr<AutoTestsConfig> config, autotest::DeviceInfo device, Action runCall,
                                              Action endCall) {
    // Calls back this request alone and disposes nothing, so a request turned away because a check
    // is running leaves that check undisturbed.
    const auto end = [this, endCall] {
        MainThread::Post({this, [endCall] {
                              if (endCall)
                                  endCall();
                          }});
    };
    // The exchange comes last, so a missing or switched-off config does not leave _running set.
    // Being atomic, it lets only one of two workers arriving together go on.
    if (!config || !config->AutoConnect || _running.exchange(true))
        return end();
    std::shared_ptr<IAutoTestClient> client = CreateAutoTestClient();
    bool connected = false;
    try {
        connected = client->Connect(Address(*config));
    } catch (const std::exception& failure) {
        // An address that the socket refuses outright ends the check as a failed connect does.
        Log::Error(std::string("[AutoTests] Can't connect to host: ") + failure.what());
    }
    IAutoTestClient* sender = client.get();
    // The arming goes ahead of the message, so that its answer, posted by the receiving thread, comes after it.
    MainThread::Post({this, [this, client, runCall, endCall, connected]() mutable {
                          _runCall = runCall;
                          _endCall = endCall;
                          _autoTestClientShared = client;
                          if (!connected)
                              return EndCheck();
                          client->ReplyMessageEvent.Add(this, &AutoTestsRunnerBase::OnServerReply);
                          // Dispose raises the counter too, so a timer of an ended check no longer
                          // matches. The first check is armed as 1, its Dispose makes it 2, and
                          // the next is armed as 3.
                          const uint64_t check = ++_check;
                          _terminateCheck = ObservableUtils::Timer(AnswerTimeout, {this, [this, check] {
                                                                                       if (check == _check && _running)
                                                                                           TerminateCheck();
                                                                                   }});
                      }});
    // The action posted above already ends a check that failed to connect.
    if (!connected)
        return;
    // Posted after the arming, so that EndCheck finds the end callback already stored.
    if (!sender->Send(device.Serialize()))
        MainThread::Post({this, [this] { EndCheck(); }});
}

void AutoTestsRunnerBase::TerminateCheck() {
    Log::Error("[AutoTests] Server not response. Tests skiped.");
    // The timer has fired, so its token is dropped here and the Dispose inside EndCheck finds an
    // empty one.
    _terminateCheck = {};
    EndCheck();
}

// The callback is copied because it may itself call Dispose, which clears _endCall. It runs before
// the link is dropped, and a check still counts as running meanwhile.
void AutoTestsRunnerBase::EndCheck() {
    if (const Action endCall = _endCall)
        endCall();
    Dispose();
}

// A "type" other than the two below, or one that is no text, is ignored without a log entry.
void AutoTestsRunnerBase::OnServerReply(const boost::json::object& data) {
    const boost::json::value* type = data.if_contains("type");
    if (!type) {
        Log::Error("[AutoTests] Unknown message type");
        return;
    }
    if (*type == "device") {
        // The wait ends before the tests begin. _check and _running stay the same during a run, so
        // a timer left in place would end any run that outlasts AnswerTimeout.
        ObservableUtils::ReleaseToken(_terminateCheck);
        if (BoolOf(data, "allowed")) {
            // Copied for the same reason as in EndCheck: a Dispose within the call clears
            // _runCall.
            if (const Action runCall = _runCall)
                runCall();
        } else {
            EndCheck();
        }
    } else if (*type == "register") {
        const bool success = BoolOf(data, "success");
        const bool registered = BoolOf(data, "register");
        Log::Info(std::string("[AutoTests] Device ") + (registered ? "register" : "unregister") + " " +
                  (success ? "success" : "failed"));
        // The answer closes the link, whether it was opened for the registration or taken over
        // from a check.
        Dispose();
    }
}

void AutoTestsRunnerBase::Run(Ptr<ScenarioTestsRunnerBase> scenarioRunner) {
    // A second run takes the place of the first one's subscriptions, so that each result goes out once.
    if (_scenarioRunner)
        _scenarioRunner->FinishEvent.RemoveAll(this);
    _scenarioRunner = std::move(scenarioRunner);
    _scenarioRunner->FinishEvent.RemoveAll(this);
    _scenarioRunner->FinishEvent.Add(this, &AutoTestsRunnerBase::OnScenarioFinished);
    IAutoTestClient* client = _autoTestClientShared.get();
    // Run needs the link of a check that is still open. Without one, EndCheck also lets go of the
    // scenario runner just stored.
    if (!client)
        return EndCheck();
    // The subscription to the list is made before the request goes out, so that its answer finds a
    // listener.
    client->ScenarioMessageEvent.RemoveAll(this);
    client->ScenarioMessageEvent.Add(this, &AutoTestsRunnerBase::OnAutoTestScenarioMessage);
    if (!client->Send(RunTestsCommand().Serialize()))
        EndCheck();
}

void AutoTestsRunnerBase::OnAutoTestScenarioMessage(const std::vector<AutoTestInfo>& autoTests) {
    if (!_scenarioRunner)
        return;
    // A new list replaces the former one: the current run is stopped and its scripts are cleared
    // before any are added. An entry without a name is added under an empty one.
    _scenarioRunner->Stop();
    _scenarioRunner->ClearScripts();
    for (const AutoTestInfo& test : autoTests)
        _scenarioRunner->AddScript(test.Name.value_or(""), test.Timeout, test.Params);
    _scenarioRunner->Run({GetSelectedLanguage()});
}

void AutoTestsRunnerBase::OnScenarioFinished(IScenarioTest* scenario, const std::string& name,
                                             const ScenarioFailure* failure) {
    // A scenario that finishes after the link is gone is not reported.
    IAutoTestClient* client = _autoTestClientShared.get();
    if (!client)
        return;
    AutoTestResult result;
    result.Name = name;
    // A null failure stands for success, and the error and stack trace then stay absent.
    result.Success = failure == nullptr;
    if (failure) {
        result.Error = failure->Message;
        result.StackTrace = failure->StackTrace;
    }
    result.Payload = GetPayload(scenario);
    if (!client->Send(result.Serialize()))
        EndCheck();
}

void AutoTestsRunnerBase::RegisterDevice(bool value) {
    const Ptr<AutoTestsConfig> config = AutoTestsConfig::Instance();
    const Device device = ThisDevice();
    RegisterDeviceCommand command(device.UniqueId, device.Model, device.Name, value);
    // The open link, if any, is taken here: the main thread alone sets and clears it.
    StartWorker([this, config, command = std::move(command), client = _autoTestClientShared]() mutable {
        RegisterDeviceInternal(config, std::move(command), std::move(client));
    });
}

// Runs on the worker. It uses the link passed in, or opens one of its own; _running is not
// touched, so Running() does not tell of a registration.
void AutoTestsRunnerBase::RegisterDeviceInternal(Ptr<AutoTestsConfig> config, RegisterDeviceCommand command,
                                                 std::shared_ptr<IAutoTestClient> client) {
    if (!client) {
        client = CreateAutoTestClient();
        bool connected = false;
        try {
            // A missing config or a throwing Connect leaves this false, and the branch below
            // handles both like a refused connection.
            connected = config && client->Connect(Address(*config));
        } catch (const std::exception&) {
        }
        if (!connected) {
            Log::Error("[AutoTests] Can't connect to host.");
            MainThread::Post({this, [this] { Dispose(); }});
            return;
        }
        // Posted ahead of the send, as in the device check, so that the reply handler is there
        // before the answer is.
        MainThread::Post({this, [this, client] {
                              _autoTestClientShared = client;
                              client->ReplyMessageEvent.Add(this, &AutoTestsRunnerBase::OnServerReply);
                          }});
    }
    if (!client->Send(command.Serialize()))
        MainThread::Post({this, [this] { Dispose(); }});
}

// Puts the runner back to its idle state and may be repeated, as a further call finds no link and
// no scenario runner.
void AutoTestsRunnerBase::Dispose() {
    ObservableUtils::ReleaseToken(_terminateCheck);
    _runCall = {};
    _endCall = {};
    _running = false;
    ++_check;
    // The member is emptied first, so a nested Dispose finds no link, while the local share keeps
    // the client alive until its listeners are removed and it is closed.
    if (const std::shared_ptr<IAutoTestClient> client = std::exchange(_autoTestClientShared, nullptr)) {
        client->ScenarioMessageEvent.RemoveAll(this);
        client->ReplyMessageEvent.RemoveAll(this);
        client->Dispose();
    }
    if (_scenarioRunner) {
        _scenarioRunner->FinishEvent.RemoveAll(this);
        _scenarioRunner = nullptr;
    }
}

} // namespace corvane
