#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Shots, Reconnect) {
    for (const std::string language : {"English", "Russian"}) {
        ClientDriver client;
        client.Options.Settings["Device.Language"] = language;
        client.Server().SetGamePortOpen(false);
        client.Launch();
        client.WaitUntil([&] { return client.Lines.Has("[ServerErrorWindow]"); });
        client.Run(2);
        Shot("reconnect-" + language);
    }
}

} // namespace
} // namespace corvane
