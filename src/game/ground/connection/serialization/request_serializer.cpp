/*
 * Turns requests, answers and events into message bodies and back, in the form that
 * MakeRequestSerializer is asked for. The two JSON kinds share a base that parses, logs and
 * prints, and leave the mapping of fields to their own form; the binary kind writes a tag and then
 * the content. A client uses Serialize and Deserialize, while the other three methods do the
 * server's half. An empty response body gives an empty result, but a body that cannot be read may
 * throw or just be logged, depending on the kind.
 */
#include "game/ground/connection/serialization/request_serializer.h"

#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/connection/serialization/binary_form.h"
#include "game/ground/connection/serialization/generated_json_form.h"
#include "game/ground/connection/serialization/message_names.h"
#include "game/ground/connection/serialization/plain_json_form.h"

namespace corvane {
namespace {

using MessageNames::ActionKey;
using MessageNames::EventKey;

// Copies the bytes, because callers pass text or buffers that are gone once they return.
ByteData Pooled(ByteSpan bytes) {
    ByteData data = ByteDataPool::Get(static_cast<int>(bytes.size()));
    std::ranges::copy(bytes, data.Buffer().begin());
    return data;
}

// In the generated forms the class tells an answer from an event.
DecodedResponse Classify(const Ptr<Object>& record) {
    // Anything that is not a response is dropped here, so the caller gets an empty result and not
    // a record of the wrong class.
    if (!record.Is<ResponseBase>())
        return {};
    // An event is a ResponseBase as well, so the narrower class has to be tested to tell the two
    // apart.
    return {record.As<ResponseBase>(),
            record.Is<EventResponse>() ? ResponseType::EventResponse : ResponseType::Response};
}

// What the two JSON kinds share: the text of a body, its line in the log, and the keys that name a message.
class JsonSerializerBase : public IRequestSerializer {
public:
    JsonSerializerBase(std::string_view logPrefix, bool logs) : _logPrefix(logPrefix), _logs(logs) {}

    ByteData SerializeResponse(const RequestResponse& response, std::string_view action) const final {
        return SerializeNamed(response, ActionKey, action);
    }

    ByteData SerializeEvent(const EventResponse& event) const final {
        return SerializeNamed(event, EventKey, MessageNames::EventName(event));
    }

    // The view points into the document, so the request has to be read out in full before this
    // returns. Text that is not JSON, or not an object, throws FormatError.
    Ptr<IRequest> DeserializeRequest(ByteSpan body) const final {
        const JsonDocument document(AsText(body));
        return ReadRequest(ReceiveObject(document)).As<IRequest>();
    }

protected:
    // Each form finds the request's class where it finds the request's fields.
    virtual Ptr<Object> ReadRequest(JsonView json) const = 0;
    virtual void WriteResponse(JsonBuilder json, const ResponseBase& response) const = 0;

    ByteData Send(const JsonDocument& document) const {
        if (_logs)
            Log::Info("{0} >>> {1}", _logPrefix, document.Root());
        // ToJson and not ToString, which would send "***" in place of the session and user ids.
        return Pooled(AsBytes(document.Root().ToJson()));
    }

    JsonView Receive(const JsonDocument& document) const {
        if (_logs)
            Log::Info("{0} <<< {1}", _logPrefix, document.Root());
        return document.Root();
    }

    JsonView ReceiveObject(const JsonDocument& document) const {
        // Receive logs the message before its kind is tested, so a refused one still appears in
        // the log.
        if (!Receive(document).IsObject())
            throw FormatError(Args("Expected an object for a message, got {0}", document.Root().KindName()));
        return document.Root();
    }

private:
    ByteData SerializeNamed(const ResponseBase& message, std::string_view key, std::string_view name) const {
        JsonDocument document;
        // The name goes in before the fields, which makes it the first key: an answer to
        // "FooRequest" starts with {"request":"FooRequest". The form then adds its keys to the
        // same root.
        document.Edit()[key].SetText(name);
        WriteResponse(document.Edit(), message);
        return Send(document);
    }

    // Not a copy, so it must outlive the serializer; the derived classes pass string literals.
    std::string_view _logPrefix;
    bool _logs;
};

// The plain JSON form, and the default.
class JsonRequestSerializer final : public JsonSerializerBase {
public:
    explicit JsonRequestSerializer(bool logs) : JsonSerializerBase("[JRS]", logs) {}

    ByteData Serialize(const IRequest& request) const override {
        JsonDocument document;
        PlainJsonForm::Write(document.Edit(), request);
        return Send(document);
    }

    DecodedResponse Deserialize(ByteSpan body) const override {
        if (body.empty())
            return {};
        const JsonDocument document(AsText(body));
        const JsonView json = ReceiveObject(document);
        // The kind is kept even if no class was found. An event with an unknown name thus comes
        // back as a null response of kind EventResponse, so callers must test both parts.
        const auto [type, kind] = GetResponseType(json);
        return {type ? PlainJsonForm::Read(json, *type).As<ResponseBase>() : ReadWithoutClass(json), kind};
    }

private:
    // The action is looked at first, so a message that holds both keys counts as an answer. An
    // empty name is treated like a missing one.
    static std::pair<const WireClass*, ResponseType> GetResponseType(JsonView json) {
        if (const std::string action = json[ActionKey].AsText().value_or(""); !action.empty())
            return {MessageNames::FindAnswer(action), ResponseType::Response};
        if (const std::string event = json[EventKey].AsText().value_or(""); !event.empty())
            return {MessageNames::FindEvent(event), ResponseType::EventResponse};
        return {nullptr, ResponseType::Unknown};
    }

    // It is the presence of a key that counts, not its value: {"status":1,"error":null} is a bare
    // status, but with "request":"" added it is not.
    static bool IsBareStatus(JsonView json) {
        const auto holds = [&](std::string_view key) { return !json[key].IsMissing(); };
        return holds("status") && holds("error") && !holds(ActionKey) && !holds(EventKey);
    }

    // Gets messages without a name as well as those whose name has no class. The first error is
    // logged in either case, even if a bare status is then read as a plain RequestResponse, whose
    // kind stays Unknown.
    static Ptr<ResponseBase> ReadWithoutClass(JsonView json) {
        Log::Error("[JRS] Can't deserialize response with IJsonDeserializer interface!\njson: {0}", json);
        if (IsBareStatus(json))
            return PlainJsonForm::Read(json, WireClass::Of(typeid(RequestResponse))).As<ResponseBase>();
        Log::Error("[JRS] Deserialized object is NOT Response: Object\njson: {0}", json);
        return nullptr;
    }

    Ptr<Object> ReadRequest(JsonView json) const override {
        // An action without a class of its own is read as UnknownRequest, so it does not fail
        // here.
        return PlainJsonForm::Read(json, MessageNames::RequestClass(json));
    }

    void WriteResponse(JsonBuilder json, const ResponseBase& response) const override {
        PlainJsonForm::Write(json, response);
    }
};

// The generated form as JSON. A request's root has no tag, since its action names it.
class GeneratedJsonRequestSerializer final : public JsonSerializerBase {
public:
    GeneratedJsonRequestSerializer(bool logs, bool useTypeId) : JsonSerializerBase("[GJS]", logs), _form(useTypeId) {}

    ByteData Serialize(const IRequest& request) const override {
        JsonDocument document;
        _form.Write(document.Edit(), request);
        return Send(document);
    }

    DecodedResponse Deserialize(ByteSpan body) const override {
        if (body.empty())
            return {};
        // Optional because the document must be built inside the try block and yet outlive it, as
        // the views point into it.
        std::optional<JsonDocument> document;
        try {
            // The try block covers just the parsing. What ReadResponse throws later goes on to the
            // caller.
            document.emplace(AsText(body));
        } catch (const FormatError& error) {
            Log::Error("[GJS] Can't parse json:{0}\njson: ({1} bytes)", error, body.size());
            return {};
        }
        return ReadResponse(Receive(*document));
    }

private:
    DecodedResponse ReadResponse(JsonView json) const {
        // Logged and answered with an empty result, where the plain form throws for the same
        // input.
        if (!json.IsObject()) {
            Log::Error("[GJS] Can't parse json\njson: {0}", json);
            return {};
        }
        const Ptr<Object> record = _form.ReadTagged(json, nullptr);
        if (!record.Is<ResponseBase>())
            Log::Error("[GJS] Deserialized object is NOT Response: {0}\njson: {1}", TextOf(*record), json);
        return Classify(record);
    }

    Ptr<Object> ReadRequest(JsonView json) const override { return _form.ReadRequest(json); }

    void WriteResponse(JsonBuilder json, const ResponseBase& response) const override {
        _form.WriteTagged(json, response);
    }

    GeneratedJsonForm _form;
};

// The generated form as bytes, with names or with type ids for tags.
class GeneratedBinaryRequestSerializer final : public IRequestSerializer {
public:
    explicit GeneratedBinaryRequestSerializer(bool useTypeId) : _useTypeId(useTypeId) {}

    ByteData Serialize(const IRequest& request) const override { return Write(request); }
    // The action's name is not used: the tag that Write puts first tells the reader the class.
    ByteData SerializeResponse(const RequestResponse& response, std::string_view) const override {
        return Write(response);
    }
    ByteData SerializeEvent(const EventResponse& event) const override { return Write(event); }

    DecodedResponse Deserialize(ByteSpan body) const override {
        if (body.empty())
            return {};
        // With no class to fall back on, an unknown tag throws here and is not just logged.
        const Ptr<Object> record = Read(body, nullptr);
        if (!record.Is<ResponseBase>()) // The prefix is what log searches know this line by.
            Log::Error("[GJS] Deserialized object is NOT Response: {0}", TextOf(*record));
        return Classify(record);
    }

    Ptr<IRequest> DeserializeRequest(ByteSpan body) const override {
        // An unknown tag does not fail for a request: the content is then read as an
        // UnknownRequest. A known tag of some other class is refused below.
        const Ptr<Object> record = Read(body, &WireClass::Of(typeid(UnknownRequest)));
        if (!record.Is<IRequest>())
            throw FormatError(WireClass::Of(*record).FullName + " is not a request");
        return record.As<IRequest>();
    }

private:
    static constexpr int InitialCapacity = 1024;

    ByteData Write(const Object& message) const {
        FastBufferWriter buffer(InitialCapacity, true);
        BinarySerializationWriter(_useTypeId, buffer).WriteTagged(message);
        // The buffer is local, so its bytes are copied into pooled data before it goes.
        return Pooled(buffer.ToArray());
    }

    Ptr<Object> Read(ByteSpan body, const WireClass* ifUnknown) const {
        FastBufferReader buffer(body);
        BinarySerializationReader reader(_useTypeId, buffer);
        // The tag has to be read first, since the content follows it in the same buffer and its
        // layout depends on the class.
        const WireClass* tagged = reader.ReadTag();
        if (!tagged && !ifUnknown)
            throw FormatError("Can't find Type for deserialization");
        return reader.ReadObjectContent(tagged ? *tagged : *ifUnknown);
    }

    // Both ends must agree on this, because a name and a type id are read differently.
    bool _useTypeId;
};

} // namespace

std::unique_ptr<IRequestSerializer> MakeRequestSerializer(RequestSerializer kind, bool logs) {
    switch (kind) {
    case RequestSerializer::Json: return std::make_unique<JsonRequestSerializer>(logs);
    case RequestSerializer::GeneratedJson: return std::make_unique<GeneratedJsonRequestSerializer>(logs, false);
    // The binary kinds take no `logs`, so their traffic is not logged whatever the caller asks
    // for.
    case RequestSerializer::GeneratedBinary: return std::make_unique<GeneratedBinaryRequestSerializer>(false);
    case RequestSerializer::GeneratedBinaryWithTypeId: return std::make_unique<GeneratedBinaryRequestSerializer>(true);
    }
    // Reached by a value outside the enum, such as one cast from a number, since each case above
    // returns.
    throw ArgumentError(Args("There is no request serializer {0}", kind));
}

} // namespace corvane
