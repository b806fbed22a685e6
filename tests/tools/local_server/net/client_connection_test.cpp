/*
 * Puts the client's Connection against a running local server, and once against a small TLS peer
 * written in the test, to check its transports, its certificate checks, its reading and its
 * threads. Pair holds a client and a connection owner; its Connect logs in over a raw socket first
 * and hands the session and game port to the owner, which then opens the connection under test.
 * The trusted authority travels in SSL_CERT_FILE, which belongs to the whole process, as
 * MainThread's state does, so both are put back after each round.
 */
#include "game/ground/connection/connection_owner.h"
#include "game/ground/connection/scripted_server.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "local_server/net/certificates.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>
#include <openssl/pem.h>

#include <fstream>
#include <set>
#include <thread>

namespace corvane {
namespace {

using enum ServerTransport;
using testing::ElementsAre;
using testing::HasSubstr;

// Distinct enough to be searched for in the log, where it must not turn up.
const std::string UserId = "secret-of-ann";

// The client's Connection against the local server, whose authority it trusts.
struct Pair {
    // The wire is set here because the server takes its setup from ServerSetup, and Connect is the
    // first to ask for that server.
    explicit Pair(WireSetup wire) {
        MainThread::Release();
        Client.ServerSetup.Wire = wire;
    }
    // The connection goes first, while MainThread is still as the connection knew it. The variable
    // is removed so that a later test doesn't trust this server's authority.
    ~Pair() {
        Owner = nullptr;
        MainThread::Release();
        unsetenv("SSL_CERT_FILE");
    }

    // Gives the player's id.
    int32_t Connect(std::string host = ServerOptions::Address) {
        // OpenSSL looks up its default trusted certificates through this variable, so it has to be
        // set before the connection is opened.
        setenv("SSL_CERT_FILE", Client.Server().Authority().c_str(), 1);
        RawPlayer player(Client.Server().Port(), UserId);
        player.Connect();
        Owner->Address = {std::move(host), player.LoginData.at_pointer("/gameServer/port").to_number<uint16_t>()};
        Owner->Session = player.LoginData.at("session").as_string();
        const WireSetup& wire = *Client.ServerSetup.Wire;
        Owner->Open({.Transport = wire.Transport,
                     .ConnectionData = {.SkipSslErrors = SkipSslErrors, .TcpRequestLengthSize = wire.LengthSize}},
                    wire.Serializer);
        Owner->Ping();
        // An error ends the wait as well as an answer, so a refused connection returns here
        // instead of waiting for a ping that can't be answered.
        Client.WaitUntil([&] { return Owner->Answers > 0 || !Owner->Errors.empty(); });
        return player.Uid();
    }

    ClientDriver Client; // Never launched.
    Ptr<ConnectionOwner> Owner = Make<ConnectionOwner>();
    // A set of bits handed on by Connect, so it must be set before that call; -1 has every bit
    // set.
    int SkipSslErrors = 0;
};

// Signs the certificate in the file with the key that lies beside it.
void MakeSelfSigned(const std::filesystem::path& file) {
    const std::unique_ptr<BIO, int (*)(BIO*)> pem(BIO_new_file(file.c_str(), "r+"), BIO_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(PEM_read_bio_X509(pem.get(), {}, {}, {}), X509_free);
    // Reading the certificate moved the position forward, so the file is read from its start again
    // and the key is found on either side of the certificate.
    BIO_reset(pem.get());
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(PEM_read_bio_PrivateKey(pem.get(), {}, {}, {}),
                                                             EVP_PKEY_free);
    // A certificate is self-signed when its issuer is its own subject and its own key signs it.
    // The signature covers the issuer's name, so the name is changed first.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);

    // Opening for writing empties the file, so this waits until both the certificate and the key
    // are in memory. The key is written back without a passphrase.
    const std::unique_ptr<BIO, int (*)(BIO*)> out(BIO_new_file(file.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(out.get(), certificate.get());
    PEM_write_bio_PrivateKey(out.get(), key.get(), {}, {}, 0, {}, {});
}

TEST(ClientConnection, WorksInEveryPairingOfTransportAndSerializer) {
    for (const ServerTransport transport : {Tcp, SslTcp, ThreadedTcp, ThreadedSslTcp}) {
        for (const int serializer : {0, 1, 2, 3}) {
            SCOPED_TRACE(Args("{0} with {1}", transport, RequestSerializer{serializer}));
            // Odd serializers get the full length prefix and even ones the half, so both sizes are
            // met on every transport.
            Pair pair({transport, serializer % 2 ? RequestLengthSize::Full : RequestLengthSize::Half,
                       RequestSerializer{serializer}});
            const int32_t uid = pair.Connect();
            ASSERT_EQ(pair.Owner->Answers, 1);
            // The ping showed that answers arrive; the kick makes the server send something
            // unasked, which must come through as an event.
            pair.Client.Server().Kick(uid);
            pair.Client.WaitUntil([&] { return !pair.Owner->EventIds.empty(); });
            EXPECT_FALSE(pair.Client.Lines.Has(pair.Owner->Session));
            EXPECT_FALSE(pair.Client.Lines.Has(UserId));
        }
    }
}

// Asking to skip every certificate error changes nothing.
TEST(ClientConnection, RefusesASelfSignedCertificateAndOneForAnotherHost) {
    for (const auto [transport, selfSigned, skipSslErrors] :
         {std::tuple{SslTcp, true, 0}, {SslTcp, false, -1}, {ThreadedSslTcp, true, -1}, {ThreadedSslTcp, false, 0}}) {
        SCOPED_TRACE(Args("{0}, skipping {1}", transport, skipSslErrors));
        Pair pair({.Transport = transport});
        pair.SkipSslErrors = skipSslErrors;
        if (selfSigned)
            MakeSelfSigned(Certificates::In(pair.Client.ServerSetup.DataDir / "tls").Server);
        // "127.1" resolves to the loopback address, but is not what the certificate says.
        pair.Connect(selfSigned ? "localhost" : "127.1");
        pair.Client.Run(1);
        EXPECT_THAT(pair.Owner->Errors, ElementsAre(HasSubstr("certificate verify failed")));
        // The connection tries three times and logs each failure, but its owner is told of one
        // error only.
        EXPECT_EQ(pair.Client.Lines.Count("Connect error at try"), 3);
    }
}

// The TLS layer takes in all that the socket holds, so a whole record may wait there while the socket shows nothing
// more. Here the login's answer and an event leave the peer as two records in one piece.
TEST(ClientConnection, TwoRecordsThatArriveTogetherAreBothRead) {
    namespace asio = boost::asio;
    using asio::ip::tcp;
    const TempDir folder;
    const Certificates certificates = Certificates::In(folder.Path());
    for (const ServerTransport transport : {SslTcp, ThreadedSslTcp}) {
        SCOPED_TRACE(ToString(transport));
        MainThread::Release();
        setenv("SSL_CERT_FILE", certificates.Authority.c_str(), 1);
        asio::io_context context;
        asio::ssl::context settings(asio::ssl::context::tls_server);
        settings.use_certificate_chain_file(certificates.Server.string());
        settings.use_private_key_file(certificates.Server.string(), asio::ssl::context::pem);
        // Port 0 lets the system pick a free one. The acceptor listens before the peer's thread
        // starts, so the client can't come too early.
        tcp::acceptor acceptor(context, {asio::ip::make_address("127.0.0.1"), 0});
        std::thread peer([&] {
            asio::ssl::stream<tcp::socket> stream(context, settings);
            acceptor.accept(stream.next_layer());
            boost::system::error_code error;
            stream.handshake(asio::ssl::stream_base::server, error);
            char bytes[4096];
            stream.read_some(asio::buffer(bytes), error); // The login.
            const int native = stream.next_layer().native_handle();
            int cork = 1;
            // While the cork is set, Linux holds back segments that aren't full, so these two
            // small records stay in the kernel until it is cleared below and then leave together.
            setsockopt(native, IPPROTO_TCP, TCP_CORK, &cork, sizeof cork);
            asio::write(stream, asio::buffer(ScriptedServer::Frame(R"({"request":"Login","status":"ok"})")), error);
            asio::write(stream, asio::buffer(ScriptedServer::Frame(R"({"event":"KickedEvent","id":7})")), error);
            cork = 0;
            setsockopt(native, IPPROTO_TCP, TCP_CORK, &cork, sizeof cork);
            // Keeps the socket open until the client leaves, so that the end of the connection
            // can't hide an event left unread.
            while (!error)
                stream.read_some(asio::buffer(bytes), error);
        });

        ClientDriver client; // Never launched.
        auto owner = Make<ConnectionOwner>();
        owner->Address = {"127.0.0.1", acceptor.local_endpoint().port()};
        owner->Open({.Transport = transport, .Compression = CompressionType::None});
        owner->Link->Connect();
        client.Run(1);
        // The event lies in the second record, so its id shows that the client read past the
        // first.
        EXPECT_THAT(owner->EventIds, ElementsAre(7));
        EXPECT_THAT(owner->Errors, testing::IsEmpty());
        // Dropping the owner closes the connection, which ends the peer's read loop; joining
        // before that would wait forever.
        owner = nullptr;
        peer.join();
        MainThread::Release();
        unsetenv("SSL_CERT_FILE");
    }
}

// The names of the process's threads.
std::multiset<std::string> ThreadNames() {
    // A multiset, because threads may share a name and the tests count them. Linux keeps 15
    // characters of a thread's name, which "TRX-WriteThread" just fills.
    std::multiset<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.insert(name);
    }
    return names;
}

// A thread that has been joined may still be listed for a moment while the system lets go of it.
size_t ThreadsAfterTheirEnd(const std::string& name) {
    // Looks up to 100 times, 10 ms apart, so about a second at most. A thread that outlives this
    // is still counted below and fails the test.
    for (int look = 0; look < 100 && ThreadNames().contains(name); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ThreadNames().count(name);
}

TEST(ClientConnection, AThreadedOneReadsAndWritesOnThreadsOfItsOwnThatEndWithIt) {
    for (const ServerTransport transport : {ThreadedTcp, ThreadedSslTcp}) {
        SCOPED_TRACE(ToString(transport));
        Pair pair({transport, RequestLengthSize::Full, RequestSerializer::Json});
        pair.Connect();
        ASSERT_EQ(pair.Owner->Answers, 1);
        EXPECT_EQ(ThreadNames().count("TRX-ReadThread"), 1u);
        EXPECT_EQ(ThreadNames().count("TRX-WriteThread"), 1u);
        EXPECT_TRUE(pair.Client.Lines.Has("Start reading requests..."));
        EXPECT_TRUE(pair.Client.Lines.Has("Send packet to server, "));

        // Only the connection goes; the client stays, since its captured log lines are read below.
        pair.Owner = nullptr;
        EXPECT_EQ(ThreadsAfterTheirEnd("TRX-ReadThread"), 0u);
        EXPECT_EQ(ThreadsAfterTheirEnd("TRX-WriteThread"), 0u);
        EXPECT_TRUE(pair.Client.Lines.Has("Exit write thread"));
        EXPECT_TRUE(pair.Client.Lines.Has("Exit read thread"));
    }
}

} // namespace
} // namespace corvane
