/*
 * Saves a sample of each message kind in four serialized forms. A request comes in as an object,
 * while a sent message comes as text and is first parsed by the reader made for the constructor's
 * form. Both end in Keep, which names the files after the kind. An Error on the way is logged and
 * goes no further, so the caller carries on.
 */
#include "local_server/core/message_keeper.h"

#include "base/files.h"
#include "base/log.h"
#include "game/ground/connection/serialization/message_names.h"

namespace corvane {
namespace {

struct Form {
    RequestSerializer Kind;
    std::string_view Target;
    std::string_view Extension;
};

constexpr Form Forms[] = {
    {RequestSerializer::Json, "json_message", ".json"},
    {RequestSerializer::GeneratedJson, "json_message", ".gjson"},
    {RequestSerializer::GeneratedBinary, "binary_message", ".bin"},
    {RequestSerializer::GeneratedBinaryWithTypeId, "binary_message", ".binid"},
};

} // namespace

MessageKeeper::MessageKeeper(std::filesystem::path folder, RequestSerializer form)
    : _folder(std::move(folder)), _reader(MakeRequestSerializer(form)) {}

template <typename Write>
void MessageKeeper::Keep(const std::string& name, Write write) {
    // The name is marked before anything is written, so a kind whose writing failed is not tried
    // again by this keeper.
    if (!_kept.insert(name).second)
        return;
    try {
        // An Error in one form ends the loop, and the forms after it are not written either.
        for (const Form& form : Forms) {
            const std::filesystem::path path = _folder / form.Target / (name + std::string(form.Extension));
            if (Files::Exists(path))
                continue;
            ByteData written = write(*MakeRequestSerializer(form.Kind));
            Files::Write(path, written.Content(), Files::Survives::Process);
            ByteDataPool::Release(written);
        }
    } catch (const Error& failure) {
        Log::Error("[Server] Cannot keep {0} in {1}: {2}", name, _folder, failure);
    }
}

void MessageKeeper::Read(const IRequest& request) {
    if (request.request.empty() || dynamic_cast<const UnknownRequest*>(&request))
        return;
    // The prefix keeps a request apart from its answer: for an action X the first form gives
    // request_X.json and answer_X.json, both under json_message.
    Keep("request_" + request.request, [&](const IRequestSerializer& form) { return form.Serialize(request); });
}

// A refusal carries nothing of its kind's own, so a kind is kept from the first answer that it gives in full.
void MessageKeeper::Sent(std::string_view message, std::string_view action) {
    // The answer to an action of no known kind is a bare status, which the client does not read as an answer.
    if (!action.empty() && !MessageNames::FindAnswer(action))
        return;
    Ptr<ResponseBase> read;
    try {
        read = _reader->Deserialize(AsBytes(message)).Message;
    } catch (const Error& failure) {
        Log::Error("[Server] Cannot read back a message that it sent: {0}", failure);
        return;
    }
    // Events are recognised by their class alone, whatever `action` says; an answer also needs an
    // action, since its file is named after it.
    if (const auto* event = dynamic_cast<const EventResponse*>(read.Get())) {
        Keep("event_" + MessageNames::EventName(*event),
             [&](const IRequestSerializer& form) { return form.SerializeEvent(*event); });
    } else if (const auto* answer = dynamic_cast<const RequestResponse*>(read.Get());
               answer && !action.empty() && answer->Status == StatusCode::Ok) {
        Keep("answer_" + std::string(action),
             [&](const IRequestSerializer& form) { return form.SerializeResponse(*answer, action); });
    }
}

} // namespace corvane
