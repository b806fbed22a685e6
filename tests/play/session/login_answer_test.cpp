#include "base/files.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <regex>

namespace corvane {
namespace {

using testing::HasSubstr;
using testing::Not;

// The answers to the login and the ping as the connection logs them, from their class on and without the time that
// they took, which depends on how busy the machine is.
struct LoggedAnswers {
    std::vector<std::string> Lines;
    ScopedLogSink Sink{[this](LogLevel, std::string_view line) {
        for (const std::string_view answer : {"(LoginResponse)", "(PingResponse)"})
            if (const size_t at = line.find(answer); at != line.npos) {
                const std::string_view logged = line.substr(at);
                Lines.emplace_back(logged.substr(0, logged.rfind(", time=")));
            }
    }};
};

// The same account signs in and pings once in the plain JSON form and once in the binary form with type ids.
TEST(LoginAnswer, GivesTheSameModelInTheJsonAndTheBinaryFormAndIsLoggedWithoutItsSession) {
    const TempDir device;
    std::vector<std::string> runs;
    for (const RequestSerializer serializer : {RequestSerializer::Json, RequestSerializer::GeneratedBinaryWithTypeId}) {
        SCOPED_TRACE(ToString(serializer));
        LoggedAnswers logged;
        ClientDriver client(device / "data");
        client.ServerSetup.Wire = {.Serializer = serializer};
        client.Launch();
        ServerConfig::Instance()->SerializerType = serializer;
        client.WaitUntil(&Runner::Initialized);

        ASSERT_EQ(logged.Lines.size(), 2u);
        EXPECT_THAT(logged.Lines[0], AllOf(HasSubstr("model=("), HasSubstr("sid=***")));
        EXPECT_THAT(logged.Lines[0], Not(HasSubstr(AppController::Login()->Data().session)));
        EXPECT_THAT(logged.Lines[1], HasSubstr("(PingResponse){ status=(ErrorCode){ code=ok"));
        // The first run's start hears of the stores, so the second login counts more events.
        runs.push_back(std::regex_replace(logged.Lines[0], std::regex("lastEvent=[0-9]+"), "lastEvent=N"));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace corvane
