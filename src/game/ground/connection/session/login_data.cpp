/*
 * Turns the JSON answer of the login service into a LoginData, and that into a log line. Parse
 * wraps the document in Members, which lets a missing object or key pass as default values, while
 * a value of the wrong kind throws. Whatever goes wrong leaves Parse as one FormatError.
 */
#include "game/ground/connection/session/login_data.h"

#include "base/error.h"
#include "base/hash/crypt_utils.h"
#include "game/ground/foundation/launch_settings.h"

#include <boost/json.hpp>
#include <strings.h>

namespace corvane {
namespace {

namespace json = boost::json;

// An object that may be missing.
class Members {
public:
    // A null pointer stands for a missing object, and every lookup in it then finds nothing. A
    // present value that is no object throws here.
    explicit Members(const json::value* value) : _object(value ? &value->as_object() : nullptr) {}

    Members operator[](const char* key) const { return Members(Find(key)); }

    // A missing key gives T(), so 0, false or an empty string. A number is accepted where text is
    // wanted: an id of 123 reads as "123". Other mismatches throw, such as a port of 70000, which
    // does not fit uint16_t.
    template <class T>
    T Get(const char* key) const {
        const json::value* value = Find(key);
        if constexpr (std::same_as<T, std::string>) {
            if (value && value->is_number())
                return json::serialize(*value);
        }
        return value ? json::value_to<T>(*value) : T();
    }

private:
    const json::value* Find(const char* key) const {
        if (!_object)
            return nullptr;
        // Compares without case, so "gameServer" also finds "GameServer". The first match wins,
        // and a JSON null counts as missing.
        const auto found = std::ranges::find_if(
            *_object, [&](const auto& member) { return strcasecmp(member.key_c_str(), key) == 0; });
        return found == _object->end() || found->value().is_null() ? nullptr : &found->value();
    }

    const json::object* _object;
};

LoginData::GameServer ReadGameServer(const Members& server) {
    const Members maintenance = server["maintenance"];
    const Members update = server["availableUpdate"];
    const Members relay = server["photonServer"];
    return {server.Get<std::string>("instance"),
            server.Get<std::string>("ip"),
            server.Get<uint16_t>("port"),
            {maintenance.Get<int64_t>("underwayTill"), maintenance.Get<int64_t>("underwaySince"),
             maintenance.Get<int64_t>("deltaEnd"), maintenance.Get<int32_t>("state")},
            {update.Get<std::string>("version"), update.Get<bool>("force")},
            {relay.Get<bool>("use"), relay.Get<bool>("cloud"), relay.Get<std::string>("address"),
             relay.Get<std::string>("hash")},
            server.Get<bool>("forApproval")};
}

} // namespace

// This is the only place that sets isValid; a default LoginData stays invalid. The network and
// userId are left for the caller to fill in.
LoginData LoginData::Parse(std::string_view body) {
    try {
        const json::value document = json::parse(body);
        const Members root(&document);
        const Members ban = root["banInfo"];
        return {
            .id = root.Get<std::string>("id"),
            .session = root.Get<std::string>("session"),
            .gameServer = ReadGameServer(root["gameServer"]),
            .isValid = true,
            .banInfo = {ban.Get<uint32_t>("reasonId"), ban.Get<int32_t>("expiresAt"), ban.Get<int32_t>("deltaEnd")}};
    } catch (const std::exception&) {
        // Reports only the size, so that the session in the body does not reach the error text.
        throw FormatError(Args("The answer of {0} bytes is no login data", body.size()));
    }
}

// The user id and session are masked because this text goes to the log.
std::string LoginData::ToString() const {
    return Args("(LoginData){{ network={0}, userId=***, id={1}, session=***, instance={2}, address={3}, state={4}, "
                "update={5}, ban={6} }}",
                network, id, gameServer.instance, gameServer.Address(), gameServer.maintenance.state,
                gameServer.availableUpdate.version, banInfo.reasonId);
}

std::optional<std::string> LoginData::GameServer::RealtimeServer::CoopCloudApplicationId() const {
    // Nothing to decode when the relay is off or no hash was sent.
    if (!use || hash.empty())
        return std::nullopt;
    return CryptUtils::DecodeBase64String(hash, AsBytes(LaunchSettings::Text("Coop.DecodeKey", "")));
}

} // namespace corvane
