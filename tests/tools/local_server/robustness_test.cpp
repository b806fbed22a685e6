/*
 * Feeds the local server split, joined and malformed frames, kills it in mid-burst, and starts it
 * on data folders that are damaged, full or read-only or on ports that are taken. The frame tests
 * use the server of the fixture; the others bring up their own over a TempDir, either in this
 * process or as a forked program. What they check is what a client sees: answers, events, the end
 * of a connection, and what is still there after a new start. Some log lines and error texts are
 * matched as well, so rewording those breaks tests here.
 */
#include "base/files.h"
#include "support/file_size_limit.h"
#include "support/read_only.h"
#include "tools/local_server/server_fixture.h"

#include <boost/asio/ip/tcp.hpp>
#include <enet/enet.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <map>

namespace corvane {
namespace {

using namespace std::string_literals;
using ServerInput = ServerFixture;

TEST_F(ServerInput, SplitAndJoinedFramesAreAnsweredInOrder) {
    RawPlayer bob = Player("bob");
    bob.SignIn();
    // Ann's answer to this Ping is left unread; it is the first of the three taken at the end of
    // the test.
    for (const char byte : Ann.Compose("Ping")) {
        Ann.Socket->Write({&byte, 1});
        ASSERT_EQ(bob.Ask("Ping").at("status"), "ok"); // The server has seen the byte, and is not held up by it.
    }
    // Two whole frames go out in one write, so the server has to find where the first ends.
    const std::string first = Ann.Compose("CustomEventRequest");
    Ann.Socket->Write(first + Ann.Compose("Ping"));
    for (const char* action : {"Ping", "CustomEventRequest", "Ping"})
        EXPECT_EQ(Ann.Receive().at("request"), action);
}

TEST_F(ServerInput, ABadFrameEndsOnlyItsConnectionWithAReason) {
    Watch.Allow("Can't decompress data");
    // The s suffix keeps the zero bytes: a plain literal would end at its first one, and "\0{}"
    // would arrive as an empty string. The last entry does not go through Frame, since it has to
    // be incomplete.
    const std::string frames[] = {
        RawPlayer::Frame(""),
        RawPlayer::Frame("\0not JSON: secret-text"s),
        RawPlayer::Frame("\0[1]"s),
        RawPlayer::Frame("\0{}"s),
        RawPlayer::Frame('\0' + std::string(60'000, '[')),
        RawPlayer::Frame("\1\2\0"s),
        RawPlayer::Frame("\1\xff\xff\xff\x7fnot zlib"s),
        RawPlayer::Frame("\2{}"),
        "\x40\0cut short"s,
    };
    for (const std::string& frame : frames) {
        // The index is right only because the loop takes each frame by reference; a copy would not
        // lie in the array.
        SCOPED_TRACE(&frame - frames);
        RawPlayer bad = Player("bad");
        bad.SignIn();
        // Counted after the sign-in and before the write, so that the difference belongs to this
        // frame alone.
        const int before = Lines.Count("A connection ended");
        bad.Socket->Write(frame);
        // A frame cut short looks like one whose rest is still on its way, and the server would go
        // on waiting. Closing the sending side tells it that nothing more comes.
        if (frame.ends_with("cut short"))
            bad.Socket->EndWriting();
        // A null answer means that the connection has ended.
        EXPECT_TRUE(bad.Receive().is_null());
        EXPECT_EQ(Ann.Ask("Ping").at("status"), "ok");
        EXPECT_EQ(Lines.Count("A connection ended"), before + 1);
    }
    EXPECT_FALSE(Lines.Has("secret-text"));
}

// The real program, so that it can be killed.
class ServerProcess {
public:
    // Returns once the program has printed its port, so a client may connect straight away. If the
    // output ends before that line, Port stays 0.
    explicit ServerProcess(const std::filesystem::path& data) {
        const std::string program = BuildFolder() / "bin/corvane-server";
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        if ((_id = fork()) == 0) {
            // The kernel then kills the server if the test dies without running the destructor.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "--port", "0", "--data-dir", data.c_str(), nullptr);
            // Reached only when execl fails. _exit leaves out the exit handlers and buffered
            // output that the child copied from the test.
            _exit(EXIT_FAILURE);
        }
        // While the parent held a writing end too, fgets would never see the end of the output of
        // a child that died.
        close(ends[1]);
        _output = fdopen(ends[0], "r");
        for (char line[512]; Port == 0 && fgets(line, sizeof line, _output);)
            sscanf(line, "listening on http://127.0.0.1:%hu", &Port);
    }

    ~ServerProcess() {
        // SIGKILL can't be caught, so the server gets no chance to finish or flush anything. The
        // wait makes sure it is gone before the next round opens the same folder.
        kill(_id, SIGKILL);
        waitpid(_id, nullptr, 0);
        fclose(_output);
    }

    uint16_t Port = 0;

private:
    pid_t _id;
    // Stays open as long as the server runs: with no reader left, its next write to the output
    // would raise SIGPIPE.
    FILE* _output;
};

// Each round kills the server in the middle of a burst, and the client then does what the real one would.
TEST(ServerKill, LosesNothingThatWasAnsweredAndAppliesNothingTwice) {
    constexpr int Rounds = 8;
    constexpr int Burst = 20;
    const TempDir data;
    // One player lasts through all the rounds, so its Events gather what every server sent.
    RawPlayer ann(0, "ann");
    // Requests are numbered from 1, so this is both the count of answers read and the highest
    // number answered.
    int answered = 0;
    // The id depends on the number alone, so a request sent again after a kill carries the id it
    // had before.
    const auto request = [&](int number) {
        return ann.Compose("SetNicknameRequest",
                           {{"nickname", Args("Burst {0}", number)}, {"requestId", 1000 + number}});
    };
    for (int round = 0; round <= Rounds; ++round) {
        const ServerProcess server(data.Path());
        ann.LoginPort = server.Port;
        const RawPlayer::Json login = ann.SignIn();
        ASSERT_EQ(login.at("status"), "ok");
        const std::string name(login.at_pointer("/response/model/player/nickname").as_string());
        // The stored number may be higher than the last one answered, as the server can have
        // applied requests whose answers were not read. A lower one would mean that an answered
        // change was lost.
        ASSERT_GE(name.starts_with("Burst ") ? std::stoi(name.substr(6)) : 0, answered);

        std::string burst;
        // Starts again at the first unanswered request. Round 3 begins with 0 + 1 + 2 = 3
        // answered, sends 4 to 23 and reads three answers before the kill.
        for (int number = answered + 1; number <= answered + Burst; ++number)
            burst += request(number);
        ann.Socket->Write(burst);
        // The last round reads its whole burst: 28 answers from the rounds before and 20 more make
        // 48.
        for (int count = round == Rounds ? Burst : round; count > 0; --count, ++answered)
            ASSERT_EQ(ann.Receive().at("status"), "ok");
    }
    // One event for each number, in order: a request applied twice would make the list longer or
    // put a number out of place.
    ASSERT_EQ(std::ssize(ann.Events), answered);
    for (int at = 0; at < answered; ++at)
        EXPECT_EQ(ann.Events[at].at_pointer("/data/playerInfo/nickname").as_string(), Args("Burst {0}", at + 1));
}

ServerOptions InFolder(const std::filesystem::path& folder) {
    return {.Package = BuildFolder() / "content", .DataDir = folder};
}

// Each stored file in turn is overwritten with garbage: the server says which, keeps it and serves again.
TEST(ServerData, ADamagedFileIsKeptAsideAndTheServerStartsAfresh) {
    const std::string garbage = "not what was written";
    for (const char* name : {"accounts.sqlite", "tls/server.pem", "tls/authority.pem"}) {
        SCOPED_TRACE(name);
        const TempDir data;
        {
            // Lives only in this block: it writes the files and is gone before one of them is
            // overwritten.
            const LocalServer first(InFolder(data.Path()));
        }
        Files::WriteText(data / name, garbage);
        const LogCapture log;
        const LocalServer server(InFolder(data.Path()));
        EXPECT_TRUE(log.Has(Args("{0}", data / name)) && log.Has("kept as"));
        EXPECT_EQ(Files::ReadText(data / (name + ".damaged"s)), garbage);
        RawPlayer ann(server.Port(), "ann");
        EXPECT_EQ(ann.SignIn().at("status"), "ok");
    }
}

// What the store holds, by name. The shared-memory index beside the journal is left out: readers write to it, and it
// is made again from the journal.
std::map<std::string, std::string> StoredFiles(const TempDir& data) {
    // Whole contents under relative paths, so comparing two maps shows a file that was added,
    // removed or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file() && !entry.path().string().ends_with("-shm"))
            files[std::filesystem::relative(entry.path(), data.Path())] = AsText(Files::Read(entry.path()));
    return files;
}

// A change that finds the disk full is answered as a failure and leaves the stored files as they were; once there is
// room, the same request is applied.
TEST(ServerData, AFullDiskAnswersAnErrorKeepsTheFilesAndTheServerGoesOn) {
    const TempDir data;
    const LogCapture log;
    ServerOptions options = InFolder(data.Path());
    std::atomic<int> turns = 0; // That the server says it has stored, on its thread.
    // Runs on the server's thread and holds turns by reference, so turns has to be declared before
    // the server and outlive it.
    options.OnStored = [&](const StoredTurn&) { ++turns; };
    const LocalServer server(options);
    RawPlayer ann(server.Port(), "ann");
    ASSERT_EQ(ann.SignIn().at("status"), "ok");
    ASSERT_EQ(ann.Ask("SetAvatarRequest", {{"avatar", 3}}).at("status"), "ok");
    const int turnsBefore = turns.load();
    const std::map<std::string, std::string> stored = StoredFiles(data);
    // Makes sure that the journal is among the files compared below.
    ASSERT_TRUE(stored.contains("accounts.sqlite-wal"));
    const size_t events = ann.Events.size();

    const boost::json::object change = {{"avatar", 4}, {"requestId", 77}};
    // The lambda confines the limit to this one request: it is lifted on return, before the files
    // are read and the request is repeated.
    const RawPlayer::Json refused = [&] {
        const FileSizeLimit full(1024);
        return ann.Ask("SetAvatarRequest", change);
    }();
    ASSERT_FALSE(refused.is_null()) << "the connection ended instead of an answer";
    EXPECT_EQ(refused.at("status"), "error");
    EXPECT_EQ(ann.Events.size(), events) << "an event of what was not stored";
    EXPECT_EQ(turns, turnsBefore) << "a turn that was rolled back is told as stored";
    EXPECT_TRUE(log.Has(Args("The disk of the server's data folder {0} is full", data.Path())));
    EXPECT_TRUE(log.Has("Free some space there"));
    EXPECT_EQ(StoredFiles(data), stored);

    EXPECT_EQ(ann.Ask("SetAvatarRequest", change).at("status"), "ok");
    EXPECT_EQ(ann.Events.size(), events + 1);
    EXPECT_EQ(turns, turnsBefore + 1);
    // Avatar 3 was stored first, so 4 can only come from the repeated request.
    EXPECT_EQ(ann.Restart().at_pointer("/player/avatar"), 4);
}

TEST(ServerData, AReadOnlyFolderIsRefusedWithItsName) {
    const TempDir data;
    // Either outcome comes back as text, so a server that does start fails the match below with
    // "it started".
    const std::string refusal = InReadOnlyFolder(data.Path(), [&] {
        try {
            const LocalServer server(InFolder(data.Path()));
            return std::string("it started");
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    });
    EXPECT_THAT(refusal, testing::HasSubstr(Args("The server cannot keep its accounts in {0}: ", data.Path())));
}

TEST(ServerData, APortInUseIsRefusedWithWhatToDo) {
    boost::asio::io_context io;
    // Port 0 lets the system pick a free one, which holder then occupies until the test ends.
    const boost::asio::ip::tcp::acceptor holder(io, {boost::asio::ip::make_address(ServerOptions::Address), 0});
    const uint16_t port = holder.local_endpoint().port();
    const TempDir data;
    ServerOptions options = InFolder(data.Path());
    options.Port = port;
    EXPECT_THAT(
        [&] { const LocalServer server(options); },
        testing::ThrowsMessage<StateError>(testing::HasSubstr(
            Args("The port {0} of 127.0.0.1 is already in use by another program. Stop that one, or choose", port))));

    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, ServerOptions::Address);
    ENetHost* relay = enet_host_create(&address, 1, 1, 0, 0);
    ASSERT_TRUE(relay);
    ENetAddress bound{};
    // The host was asked for port 0 as well, so the real number has to be read from its socket.
    enet_socket_get_address(relay->socket, &bound);
    // Back to a free TCP port, so that the relay's UDP port is the only one in the way.
    options.Port = 0;
    options.RelayPort = bound.port;
    EXPECT_THAT([&] { const LocalServer server(options); },
                testing::ThrowsMessage<StateError>(testing::HasSubstr("UDP port")));
    enet_host_destroy(relay);
}

} // namespace
} // namespace corvane
