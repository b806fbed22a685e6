/*
 * Supplies a folder's pair of PEM files: an authority certificate, and a server certificate
 * followed by its private key. A pair whose files both parse is returned as it is; otherwise a
 * self-signed authority is issued first and then signs the server's certificate. The authority's
 * key lives only for the length of that call, so one file cannot be replaced without the other.
 */
#include "local_server/net/certificates.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace corvane {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;
using Extensions = std::initializer_list<std::pair<int, const char*>>;

constexpr long Day = 24 * 60 * 60;
// In seconds: 7300 days of 86400 are 630720000, which fits even a 32-bit long.
constexpr long Lifetime = 20 * 365 * Day;

void Require(bool succeeded) {
    if (!succeeded)
        throw StateError("Cannot make the server's certificate");
}

// Each object generates its own key when it is constructed. Either member is null if OpenSSL
// fails, so check both before use.
struct Signed {
    Owned<EVP_PKEY> Key{EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free};
    Owned<X509> Certificate{X509_new(), X509_free};
};

// With no issuer it signs itself.
Signed Issue(const char* name, const Signed* issuer, Extensions extensions) {
    Signed made;
    Require(made.Key && made.Certificate);
    const Signed& signer = issuer ? *issuer : made;
    X509* certificate = made.Certificate.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), issuer ? 2 : 1);
    // Both dates are offsets from now. Starting a day back lets a client whose clock is somewhat
    // slow accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -Day);
    X509_gmtime_adj(X509_getm_notAfter(certificate), Lifetime);
    X509_set_pubkey(certificate, made.Key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC, AsBytes(name).data(), -1, -1, 0);
    // The subject has to be filled in by now: without an issuer, the signer is this same
    // certificate, and its own name is copied here.
    X509_set_issuer_name(certificate, X509_get_subject_name(signer.Certificate.get()));

    X509V3_CTX context{};
    X509V3_set_ctx(&context, signer.Certificate.get(), certificate, nullptr, nullptr, 0);
    for (const auto& [kind, value] : extensions) {
        const Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, kind, value), X509_EXTENSION_free);
        // X509_add_ext adds a copy, so the local extension is still freed here.
        Require(extension && X509_add_ext(certificate, extension.get(), -1));
    }
    // Signing comes last because the signature covers every field set above. It returns the
    // signature's length, or 0 on failure.
    Require(X509_sign(certificate, signer.Key.get(), EVP_sha256()) > 0);
    return made;
}

void WritePem(const std::filesystem::path& file, X509* certificate, EVP_PKEY* key) {
    const Owned<BIO> text(BIO_new(BIO_s_mem()), BIO_free_all);
    Require(text && PEM_write_bio_X509(text.get(), certificate));
    Require(!key || PEM_write_bio_PrivateKey(text.get(), key, nullptr, nullptr, 0, nullptr, nullptr));
    char* begin = nullptr;
    // The bytes stay in the BIO's memory and have no terminator, hence the size.
    const size_t size = BIO_get_mem_data(text.get(), &begin);
    Files::WriteText(file, {begin, size}, Files::Survives::Process);
}

// Whether the file holds a certificate, and the key too if it is asked for.
bool Holds(const std::filesystem::path& file, bool key) {
    const std::string text = Files::ReadText(file);
    // The BIO reads `text` in place, so `text` must outlive it.
    const Owned<BIO> source(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free_all);
    if (!source)
        return false;
    const Owned<X509> certificate(PEM_read_bio_X509(source.get(), nullptr, nullptr, nullptr), X509_free);
    if (!certificate)
        return false;
    // Reading goes on after the certificate, so the key has to follow it, as WritePem writes them.
    return !key || Owned<EVP_PKEY>(PEM_read_bio_PrivateKey(source.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

} // namespace

Certificates Certificates::In(const std::filesystem::path& folder) {
    const Certificates files{folder / "authority.pem", folder / "server.pem"};
    if (Files::Exists(files.Authority) && Files::Exists(files.Server)) {
        const bool authority = Holds(files.Authority, false);
        if (authority && Holds(files.Server, true))
            return files;
        // The server's certificate is signed by the authority, so both are made again, and kept for a look.
        const std::filesystem::path keptAuthority = Files::KeepAside(files.Authority);
        Log::Error("[Server] {0} holds no usable certificate: the pair is kept as {1} and {2}, and a new pair is made",
                   authority ? files.Server : files.Authority, keptAuthority, Files::KeepAside(files.Server));
    }

    const Signed authority =
        Issue("Corvane local authority", nullptr,
              {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign"}});
    const Signed server =
        Issue("localhost", &authority,
              {{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}, {NID_ext_key_usage, "serverAuth"}});
    // In this order a kill never leaves a pair that does not belong together.
    std::filesystem::remove(files.Server);
    // Killed after this line, the folder holds only the authority's file, so the next call fails
    // the existence test and makes both again.
    WritePem(files.Authority, authority.Certificate.get(), nullptr);
    // The folder is closed to other users before the server's key is written into it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    WritePem(files.Server, server.Certificate.get(), server.Key.get());
    return files;
}

} // namespace corvane
