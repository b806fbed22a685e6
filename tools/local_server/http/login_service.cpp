// The login service: it turns an identity into an account and a session, and says where to play.

#include "base/log.h"
#include "base/numbers.h"
#include "local_server/core/backend.h"
#include "local_server/http/http_route.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

namespace json = boost::json;

// A missing or non-numeric type gives nothing. A missing userId becomes an empty string, and it is
// left to OpensAccount in SignIn to judge the result.
std::optional<Identity> IdentityOf(const HttpCall& call) {
    const std::optional<int32_t> type = TryParse<int32_t>(call.Parameter("type"));
    return type ? std::optional(Identity{SocialNetwork(*type), std::string(call.Parameter("userId"))}) : std::nullopt;
}

// A moment that has passed counts as 0 seconds away, never as a negative number.
int64_t SecondsUntil(const Backend& backend, int64_t time) {
    return std::max<int64_t>(time - backend.Clock.UnixNow(), 0);
}

// A stop whose end has passed is over: reporting it would send the client to a restart without end.
int32_t StateNow(const Backend& backend) {
    const Announcements& news = backend.Announced;
    constexpr int32_t Running = 1, StopWaiting = 3, Stopped = 4;
    const bool stopping = news.State == StopWaiting || news.State == Stopped;
    // States other than the two stops pass through unchanged, whatever the times are. With a stop
    // ending at 1000, the state is reported as announced at 999 and as Running from 1000 on.
    return stopping && news.MaintenanceStop <= backend.Clock.UnixNow() ? Running : news.State;
}

// Reads the ports and announcements anew at each sign-in, so what LocalServer changes in them
// reaches a client the next time it asks.
json::object DescribeGameServer(const Backend& backend) {
    const Announcements& news = backend.Announced;
    return {
        {"instance", "local"},
        {"ip", ServerOptions::Address},
        {"port", backend.GamePort},
        {"maintenance",
         {{"underwayTill", news.MaintenanceStop},
          {"underwaySince", news.MaintenanceStart},
          {"deltaEnd", SecondsUntil(backend, news.MaintenanceStop)},
          {"state", StateNow(backend)}}},
        {"availableUpdate", {{"version", news.NewVersion}, {"force", news.NewVersionIsForced}}},
        {"photonServer",
         {{"use", true},
          {"cloud", false},
          {"address", Args("{0}:{1}", ServerOptions::Address, backend.RelayPort)},
          {"hash", ""}}},
        {"forApproval", false},
    };
}

// The client gets 32-bit numbers, so a ban that ends beyond their range is reported with the
// largest one, 2147483647, and does not wrap to a negative time.
json::object DescribeBan(const Backend& backend, AccountStore::Ban ban) {
    return {
        {"reasonId", ban.ReasonId},
        {"expiresAt", Saturate<int32_t>(ban.Until)},
        {"deltaEnd", Saturate<int32_t>(SecondsUntil(backend, ban.Until))},
    };
}

HttpReply SignIn(Backend& backend, const HttpCall& call) {
    if (backend.Faults.LoginServiceDown)
        return {HttpReply::Unavailable};
    const std::optional<Identity> identity = IdentityOf(call);
    if (!identity || !identity->OpensAccount())
        return {HttpReply::BadRequest};

    AccountStore& store = backend.Store;
    // The deletion, the lookup, a possible new account and the session belong to one transaction.
    // Due accounts are deleted before OwnerOf, so the lookup works on what is left of them.
    Database::Transaction transaction = store.Begin();
    store.DeleteDueAccounts(backend.Clock.UnixNow());
    const int32_t owner = store.OwnerOf(*identity);
    // An owner of 0 means that no account has this identity yet, so the first sign-in creates one.
    const int32_t uid = owner != 0 ? owner : store.Create(*identity);
    const std::string session = store.OpenSession(uid);
    const json::object answer = {
        {"id", std::to_string(uid)},
        {"session", session},
        {"gameServer", DescribeGameServer(backend)},
        {"banInfo", DescribeBan(backend, store.BanAt(uid, backend.Clock.UnixNow()))},
    };
    // The in-memory session is set after the commit: if a step above throws, Sessions still holds
    // the earlier one. The relay checks players against this map, where a new session replaces the
    // player's last.
    transaction.Commit();
    backend.Sessions[uid] = session;
    Log::Info("[Server] Player {0} has a new session", uid);
    return {.Body = json::serialize(answer),
            .Headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}};
}

// The client adds a slash and a file's name.
HttpReply TellConfigsAddress(Backend& backend, const HttpCall&) {
    if (backend.Faults.LoginServiceDown)
        return {HttpReply::Unavailable};
    return {.Body = backend.Url + "/packs/configs"};
}

// Without a closing star the path must match exactly, including its last slash.
const HttpRoute Auth("/players/api/v2/auth/", SignIn);
const HttpRoute ConfigsAddress("/players/api/configs", TellConfigsAddress);

} // namespace
} // namespace corvane
