/*
 * Requests files from the server's pack folder over raw HTTP and checks status, body and headers.
 * The folder and the server live as long as one test, so files added by a test are seen by that
 * test alone. Raw sockets allow paths, ranges and broken requests that an ordinary client might
 * tidy up before sending.
 */
#include "local_server/local_server.h"
#include "support/client/raw_socket.h"
#include "support/paths.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::HasSubstr;

struct PackHost : testing::Test {
    // The body runs after the server member is built, so this file is written when the server
    // already exists and is still served.
    PackHost() { Folder.Write("packs/configs/a b.bin", "0123456789"); }

    RawHttpAnswer Get(std::string_view target, std::string_view headers = {}) {
        return RawGet(Server.Port(), target, headers);
    }

    // Must stay declared before Server, which takes its paths from it and is destroyed before it.
    TempDir Folder;
    LocalServer Server{{.Package = BuildFolder() / "content", .DataDir = Folder / "data", .Packs = Folder / "packs"}};
};

TEST_F(PackHost, ServesFilesUnderTheAddressThatItGives) {
    EXPECT_EQ(Get("/players/api/configs?platform=Android&version=1").Body, Server.Url() + "/packs/configs");
    // The %20 is decoded to the space in the file's name, and the query is ignored.
    EXPECT_EQ(Get("/packs/configs/a%20b.bin?t=638").Body, "0123456789");

    // The ending "end" would be missing if a large body were cut short.
    const std::string large = std::string(200'000, 'x') + "end";
    Folder.Write("packs/large", large);
    EXPECT_TRUE(Get("/packs/large").Body == large);
}

TEST_F(PackHost, ServesRanges) {
    // The file has 10 bytes and the end of a range is inclusive, so 2-4 gives three. An end past
    // the file is cut to 9, even at the largest 64-bit number, while a start at 10 has nothing to
    // give: 416. A reversed range or several ranges are ignored, and the whole file is sent with
    // 200.
    const std::tuple<std::string, int, std::string, std::string> cases[] = {
        {"2-4", 206, "234", "bytes 2-4/10"}, {"7-", 206, "789", "bytes 7-9/10"},
        {"-2", 206, "89", "bytes 8-9/10"},   {"8-18446744073709551615", 206, "89", "bytes 8-9/10"},
        {"10-", 416, "", "bytes */10"},      {"4-2", 200, "0123456789", ""},
        {"0-1,4-5", 200, "0123456789", ""},
    };
    for (const auto& [range, status, body, stated] : cases) {
        const RawHttpAnswer answer = Get("/packs/configs/a%20b.bin", "Range: bytes=" + range + "\r\n");
        EXPECT_EQ(answer.Status, status) << range;
        EXPECT_EQ(answer.Body, body) << range;
        EXPECT_THAT(answer.Head, HasSubstr(stated));
    }
}

TEST_F(PackHost, NoNameLeavesTheFolder) {
    const std::string secret = Folder.Write("secret", "hidden");
    std::filesystem::create_symlink(secret, Folder / "packs/link");
    // Steps out of the folder, plain and encoded, an absolute path, a link to a file outside, a
    // directory, an empty name and an encoded zero byte all look like missing files.
    for (const std::string name : {"../secret", "%2e%2e%2fsecret", secret.c_str(), "link", "configs", "", "a%00"})
        EXPECT_EQ(Get("/packs/" + name).Status, 404) << name;
    // A cut-off escape is a malformed request and not a missing file.
    EXPECT_EQ(Get("/packs/%2").Status, 400);
}

TEST_F(PackHost, AStalledOrGarbledConnectionHoldsUpNoOther) {
    // Its request is never finished, and the socket stays open until the test ends.
    RawSocket stalled(Server.Port());
    stalled.Write("GET /packs/con");
    RawSocket garbled(Server.Port());
    garbled.Write("\x01\x02 nonsense\r\n\r\n");
    // The garbled connection is closed without an answer.
    EXPECT_EQ(garbled.ReadToEnd(), "");
    EXPECT_EQ(Get("/packs/configs/a%20b.bin").Status, 200);
}

} // namespace
} // namespace corvane
