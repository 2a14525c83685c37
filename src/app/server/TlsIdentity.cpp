/*
 * Supplies the certificate and key files for the server. EnsureSelfSigned prepares the folder and
 * reuses an existing pair; otherwise Generate makes a P-256 key, builds and signs a certificate
 * for the loopback names, and stores both through WritePem. OpenSSL failures become text through
 * OpenSslError, which draws on the calling thread's error queue, so it has to be called on the
 * thread where the failure happened.
 */
#include "app/server/TlsIdentity.h"

#include "platform/core/AtomicFile.h"
#include "platform/storage/PrivateFolder.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace mew::server {

namespace {
// Makes the free function part of the type, so the smart pointers need no stored function pointer.
template <auto Fn> struct Deleter {
    template <class T> void operator()(T* p) const { Fn(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;

// Adds one extension given in OpenSSL's configuration syntax. The certificate is passed as both
// issuer and subject because it signs itself. The public key must already be set, since the "hash"
// key identifier is computed from it.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext appends a copy, so the extension made here is still ours to free.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// The PEM text is made in memory and written through AtomicFile: a new temporary file beside the
// target (never a planted name or link), synced and renamed, with exactly the given mode.
bool WritePem(const std::filesystem::path& path, mode_t mode, const std::function<bool(FILE*)>& write,
              std::string& why) {
    char* text = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&text, &size);
    if (!memory) {
        why = "out of memory";
        return false;
    }
    const bool made = write(memory);
    // The stream must be closed before `text` and `size` are used, as closing brings them up to
    // date. It is closed even when `write` failed.
    const bool closed = std::fclose(memory) == 0;
    bool ok = made && closed;
    if (!ok) why = "cannot encode " + path.filename().string();
    if (ok) ok = AtomicFile::WriteWhole(path, std::string_view(text, size), why, mode);
    OPENSSL_cleanse(text, size); // the key's text does not stay in freed memory
    std::free(text);
    return ok;
}

// `error` must not be null; it is written without a test on each failure.
bool Generate(const TlsIdentity& id, std::string* error) {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key) {
        *error = "key generation failed: " + OpenSslError();
        return false;
    }
    CertPtr cert(X509_new());
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the 16-byte number positive when it is encoded as a signed
    // integer.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour in the past tolerates a client whose clock runs somewhat behind. The end is
    // 825 days from now, or 71,280,000 seconds.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Mewstack local server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // Self-signed and trusted directly: it is its own CA, limited to serving these loopback names.
    const bool extOk = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
                       AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                       AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
                       AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1") &&
                       AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's length, so 0 means failure.
    if (!extOk || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        *error = "certificate creation failed: " + OpenSslError();
        return false;
    }
    std::string why;
    // The key goes first, and a failure there leaves the certificate file untouched.
    const bool written =
        WritePem(
            id.keyFile, 0600,
            [&](FILE* f) {
                // No cipher and no passphrase: the key is stored unencrypted, and the file mode
                // 0600 is what keeps other users from reading it.
                return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
            },
            why) &&
        WritePem(
            id.certFile, 0644, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; }, why);
    if (!written) {
        *error = fmt::format("cannot write {} / {}: {}", id.certFile.string(), id.keyFile.string(), why);
        return false;
    }
    return true;
}
} // namespace

bool TlsIdentity::EnsureSelfSigned(const std::filesystem::path& dataDir, TlsIdentity* out,
                                   std::string* error) {
    const std::filesystem::path dir = dataDir / "tls";
    std::error_code ec;
    if (!PrivateFolder::Create(dir, error)) return false;
    out->certFile = dir / "cert.pem";
    out->keyFile = dir / "key.pem";
    // If only one file is there, both are made anew, since a new key would not match an old
    // certificate. A failed lookup counts as missing.
    if (std::filesystem::exists(out->certFile, ec) && std::filesystem::exists(out->keyFile, ec)) return true;
    return Generate(*out, error);
}

std::string OpenSslError() {
    const unsigned long e = ERR_get_error();
    if (!e) return "unknown OpenSSL error";
    char buf[256];
    // Cuts a long message to fit the buffer and still ends it with a null.
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

} // namespace mew::server
