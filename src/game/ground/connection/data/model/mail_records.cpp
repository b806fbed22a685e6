/*
 * Describes mails and their attachments field by field for the serializer, and turns the JSON text
 * in a mail's _params into an ordered map when it is first asked for. Parameters() keeps that map
 * in _dictParams, and DebugText() reads it through the same call. A change to _params after the
 * first call is therefore not seen, so the text must be in place before then.
 */
#include "game/ground/connection/data/model/mail_records.h"

#include "base/log.h"
#include "base/text.h"
#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane::server_data {
namespace {

// Takes all or nothing: one value that is not a text throws FormatError and drops the pairs read
// so far, so {"a":"x","b":3} gives no map at all.
MailParameters ParseParameters(std::string_view text) {
    const JsonDocument document(text);
    const JsonView json = document.Root();
    if (!json.IsObject())
        throw FormatError(Args("Expected an object, got {0}", json.KindName()));
    MailParameters parameters;
    for (size_t i = 0; i < json.Size(); ++i) {
        if (!json.At(i).IsString())
            throw FormatError(Args("Expected a text, got {0}", json.At(i).KindName()));
        parameters.Set(json.KeyAt(i), *json.At(i).AsText());
    }
    return parameters;
}

} // namespace

void Attachment::Describe(Fields<Attachment>& f) {
    f("ResourceId", &Attachment::ResourceId);
    f("Count", &Attachment::Count);
}

void Mail::Describe(Fields<Mail>& f) {
    f("id", &Mail::id);
    f("from", &Mail::from);
    f("to", &Mail::to);
    f("time", &Mail::time);
    f("expire", &Mail::expire);
    f("attachments", &Mail::attachments);
    f("title", &Mail::title);
    f("body", &Mail::body);
    f("read", &Mail::read);
    f("mailResource", &Mail::mailResource);
    // The field is called "params" but is sorted as "_params", the name of the member.
    f("params", &Mail::_params).With(SortedAs{"_params"});
}

// Writes to the mutable _dictParams although it is const, so first calls on one mail must not run
// at the same time.
const MailParameters& Mail::Parameters() const {
    if (_dictParams)
        return *_dictParams;
    try {
        // An absent or empty text means no parameters and is not an error. The check also keeps an
        // absent _params from being dereferenced.
        _dictParams = OrEmpty(_params).empty() ? MailParameters() : ParseParameters(*_params);
    } catch (const FormatError& error) {
        Log::Warning("[Mail] Can't read the parameters of mail {0}: {1}", id, error);
        // The empty map marks the text as tried. Without it, every later call would parse and log
        // again.
        _dictParams.emplace();
    }
    return *_dictParams;
}

std::string Mail::DebugText() const {
    std::vector<std::string> attached;
    for (const Attachment& attachment : OrEmpty(attachments))
        attached.push_back(TextOf(attachment));
    std::vector<std::string> parameters;
    // The key stays readable, but the value of a secret key is replaced before it can reach a log.
    for (const auto& [key, value] : Parameters())
        parameters.push_back(Args("{0}:{1}", key, IsSecretKey(key) ? MaskedSecret : value));
    return Args("(Mail){{ id={0}, from={1}, to={2}, time={3}, expire={4}, attach=[{5}], title={6}, body={7}, read={8}, "
                "mailResource={9}, parameters={{{10}}} }}",
                id, from, to, time, expire, Text::Join(", ", attached), title, body, read, mailResource,
                Text::Join(",", parameters));
}

namespace {

const WireTypes types = {
    WireScope::InServerData,
    Wire<Attachment>(849082273),
    Wire<Mail>(2714909487),
};

} // namespace
} // namespace corvane::server_data
