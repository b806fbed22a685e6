#include "game/ground/connection/session/login_data.h"

#include "base/log.h"
#include "game/ground/connection/session/server_status.h"

// The login service's answer, and all that is made of it. Only parsing may fail.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    LoginData login;
    Guarded([&] { login = LoginData::Parse(AsText(ByteSpan(data, size))); });
    login.ToString();
    login.gameServer.realtimeServer.CoopCloudApplicationId();
    ServerStatus::FromLoginData(login).ToString();
    return 0;
}
